#include "game/objects/ActiveElement.h"
#include "core/reflection/ClassField.h"
#include "logic/actions/ActionProbe.h"
#include "tests/game/objects/ElementTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kelvo::Test {
namespace {

using Entries = std::vector<std::string>;

class ActiveElementTest : public ElementFixture
{
protected:
    // A 100 x 50 element with the cursor type given and a noting action in
    // every click list.
    std::shared_ptr<CActiveElement> MakeDoor(const std::string& cursorType = "Use")
    {
        auto door = Make<CActiveElement>("Door", "CActiveElement");
        if (!door)
            return nullptr;
        SetText(door, "Cursor type", cursorType);
        door->SetWidth(100.0f);
        door->SetHeight(50.0f);
        for (const char* list : {"OnUse", "OnClickWithNoItem", "OnCloseUp", "OnSpeech"})
            AddListAction(door, list, "Note");
        ItemsJournal().clear();
        return door;
    }

    std::shared_ptr<CActiveElementState> AddState(const std::shared_ptr<CActiveElement>& door, const std::string& name,
                                                  const std::string& stateName, const std::string& image)
    {
        auto state = Make<CActiveElementState>("States_" + name, "CActiveElementState", door);
        if (state) {
            SetText(state, "State Name", stateName);
            Field(state, "State Image")->SetString(image);
        }
        return state;
    }
};

TEST_F(ActiveElementTest, AClickRunsTheListOfItsCursorTypeThenOnClickWithNoItem)
{
    struct SCase
    {
        const char* cursorType;
        Entries expected;
    };
    const SCase cases[] = {
        {"Close Up", {"OnCloseUp_Note", "sound Close_up", "OnClickWithNoItem_Note"}},
        {"Speech", {"OnSpeech_Note", "OnClickWithNoItem_Note"}},
        {"Use", {"OnUse_Note", "OnClickWithNoItem_Note"}},
        // Names are compared exactly.
        {"Close up", {"OnUse_Note", "OnClickWithNoItem_Note"}},
        {"speech", {"OnUse_Note", "OnClickWithNoItem_Note"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.cursorType);
        auto door = MakeDoor(c.cursorType);
        ASSERT_TRUE(door);
        door->OnClick(CLICK_LEFT, {0.0f, 0.0f});
        Entries expected{"comments hidden", "comments hidden"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(TakeItemsJournal(), expected);
        door->OnClick(CLICK_RIGHT, {0.0f, 0.0f});
        EXPECT_EQ(TakeItemsJournal(), Entries{}) << "a right click only raises the widget's events";
        m_Map->RemoveObject(door);
    }
}

TEST_F(ActiveElementTest, AProbedClickRunsOnlyTheProbeOfItsFirstListAndPlaysNothing)
{
    auto door = MakeDoor("Close Up");
    ASSERT_TRUE(door);
    SetActionProbeMode(true);
    ResetActionProbe();
    door->TestUseObject();
    EXPECT_TRUE(GetActionProbeResult());
    EXPECT_EQ(TakeItemsJournal(), Entries{"OnCloseUp_Note probe"});
}

TEST_F(ActiveElementTest, TheHeldItemRunsTheListOfItsKindWhateverItemTheCallNames)
{
    auto door = MakeDoor();
    ASSERT_TRUE(door);
    AddListAction(door, "OnUseItem", "Note");
    AddListAction(door, "OnUseStaticItem", "Note");
    auto other = MakeItem("Other");
    Hold("Key", true);
    ItemsJournal().clear();
    ASSERT_TRUE(UseByName(door, other)) << "the inventory reaches the element by name with an item";
    EXPECT_EQ(TakeItemsJournal(), (Entries{"comments hidden", "OnUseItem_Note"}));
    Hold("Gear", false);
    ItemsJournal().clear();
    door->UseOnObject(nullptr);
    EXPECT_EQ(TakeItemsJournal(), (Entries{"comments hidden", "OnUseStaticItem_Note"}));
    m_Inventory->m_Held.reset();
    door->UseOnObject(other);
    EXPECT_EQ(TakeItemsJournal(), Entries{"comments hidden"}) << "nothing held, nothing runs";
}

TEST_F(ActiveElementTest, TheWrongItemReactionComesOnceWhenItemActionsExistAndNoneAcceptsOutsideProbes)
{
    struct SCase
    {
        const char* name;
        std::vector<bool> actions;
        bool probe;
        bool reaction;
    };
    const SCase cases[] = {
        {"every action refuses", {false, false}, false, true},
        {"one action accepts", {false, true}, false, false},
        {"no item actions", {}, false, false},
        {"a probe", {false, false}, true, false},
    };
    auto hud = MakeHudWithBadUse();
    ASSERT_TRUE(hud);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto door = MakeDoor();
        ASSERT_TRUE(door);
        for (size_t i = 0; i < c.actions.size(); ++i)
            AddListAction(door, "OnUseItem", std::to_string(i), c.actions[i]);
        Hold("Key", true);
        ItemsJournal().clear();
        if (c.probe) {
            SetActionProbeMode(true);
            door->TestUseOnObject();
            SetActionProbeMode(false);
        } else {
            door->UseHeldItem(false);
        }
        const Entries journal = TakeItemsJournal();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "bad use"), c.reaction ? 1 : 0);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound Item_Wrong_Use"), c.reaction ? 1 : 0);
        m_Map->RemoveObject(door);
    }
}

TEST_F(ActiveElementTest, WithoutTheHudsReactionAWrongItemGivesNoSound)
{
    auto door = MakeDoor();
    ASSERT_TRUE(door);
    AddListAction(door, "OnUseItem", "Refuses", false);
    Hold("Key", true);
    ItemsJournal().clear();
    door->UseHeldItem(false);
    EXPECT_EQ(TakeItemsJournal(), Entries{"OnUseItem_Refuses"});
}

TEST_F(ActiveElementTest, TheDefaultStateTakesTheDefaultTextureAndSizeUnlessBothAreZero)
{
    auto door = MakeDoor();
    ASSERT_TRUE(door);
    SetText(door, "Default Texture", "door.png");
    Field(door, "Def Tex Width")->SetFloat(40.0f);
    Field(door, "Def Tex Height")->SetFloat(80.0f);
    EXPECT_TRUE(door->SetState("Default", true));
    EXPECT_EQ(door->GetTextureName(), "door.png");
    EXPECT_EQ(door->GetWidth(), 40.0f);
    EXPECT_EQ(door->GetHeight(), 80.0f);
    EXPECT_EQ(door->GetCurrentState(), "Default");

    Field(door, "Def Tex Width")->SetFloat(0.0f);
    Field(door, "Def Tex Height")->SetFloat(0.0f);
    door->SetWidth(100.0f);
    EXPECT_TRUE(door->SetState("Default", true));
    EXPECT_EQ(door->GetWidth(), 100.0f) << "both sizes 0 leave the size alone";
}

TEST_F(ActiveElementTest, NamedStatesAreFoundExactlyTheFirstOfTwoWinsAndAnUnknownOneChangesNothing)
{
    auto door = MakeDoor();
    ASSERT_TRUE(door);
    Entries names;
    door->GetStateNames(names);
    EXPECT_EQ(names, Entries{"Default"});

    AddState(door, "A", "Open", "door_open.png");
    AddState(door, "B", "Open", "door.png");
    AddState(door, "C", "Broken", "missing.png");
    names.clear();
    door->GetStateNames(names);
    EXPECT_EQ(names, (Entries{"Default", "Open", "Open", "Broken"}));

    EXPECT_TRUE(door->SetState("Open", true));
    EXPECT_EQ(door->GetTextureName(), "door_open.png");
    EXPECT_EQ(door->GetWidth(), 64.0f) << "the measured size of the first state";
    EXPECT_EQ(door->GetHeight(), 32.0f);

    EXPECT_FALSE(door->SetState("open", true));
    EXPECT_FALSE(door->SetState("Missing", true));
    EXPECT_EQ(door->GetTextureName(), "door_open.png");
    EXPECT_EQ(door->GetCurrentState(), "Open");

    Field(door, "Def Tex Width")->SetFloat(12.0f);
    Field(door, "Def Tex Height")->SetFloat(24.0f);
    EXPECT_TRUE(door->SetState("Broken", true));
    EXPECT_EQ(door->GetTextureName(), "missing.png");
    EXPECT_EQ(door->GetWidth(), 12.0f) << "an unmeasured state takes the default size";
    EXPECT_EQ(door->GetHeight(), 24.0f);
}

TEST_F(ActiveElementTest, AStateImageIsMeasuredThroughItsElementOnlyBelowOne)
{
    auto door = MakeDoor();
    ASSERT_TRUE(door);
    SetText(door, "Texture Name", "door.png");
    auto open = AddState(door, "A", "Open", "door_open.png");
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->IsSizeOk());
    EXPECT_EQ(open->GetMeasuredWidth(), 64.0f);
    EXPECT_EQ(open->GetMeasuredHeight(), 32.0f);
    EXPECT_EQ(door->GetTextureName(), "door.png") << "the element's own texture is set back";

    Field(open, "State Image")->SetString("missing.png");
    EXPECT_FALSE(open->IsSizeOk());
    EXPECT_EQ(open->GetMeasuredWidth(), 64.0f);

    auto loose = Make<CActiveElementState>("Loose", "CActiveElementState");
    ASSERT_TRUE(loose);
    Field(loose, "State Image")->SetString("door_open.png");
    EXPECT_TRUE(loose->IsSizeOk());
    EXPECT_EQ(loose->GetMeasuredWidth(), 10.0f) << "without an element nothing is measured";
}

TEST_F(ActiveElementTest, InPlayTheDefaultLookKeepsItsStoredTextureAndSize)
{
    auto door = MakeDoor();
    ASSERT_TRUE(door);
    SetText(door, "Default Texture", "door.png");
    Field(door, "Def Tex Width")->SetFloat(40.0f);
    Field(door, "Def Tex Height")->SetFloat(80.0f);
    AddState(door, "A", "Open", "door_open.png");
    ASSERT_TRUE(door->SetState("Open", true));
    Field(door, "Width")->SetFloat(70.0f);
    SetText(door, "Texture Name", "other.png");
    ASSERT_TRUE(door->SetState("Default", true));
    EXPECT_EQ(door->GetTextureName(), "door.png");
    EXPECT_EQ(door->GetWidth(), 40.0f) << "a state's size never becomes the default one in play";
    EXPECT_EQ(door->GetHeight(), 80.0f);
}

TEST_F(ActiveElementTest, InAToolsMapTheDefaultLookFollowsTheElementAndItsSoundsAreRegistered)
{
    std::shared_ptr<CHierarchy> tools = CHierarchy::Create(true);
    auto door = std::dynamic_pointer_cast<CActiveElement>(tools->CreateObjectEx("Door", "CActiveElement", nullptr));
    ASSERT_TRUE(door);
    SetText(door, "Texture Name", "door.png");
    Field(door, "Width")->SetFloat(70.0f);
    Field(door, "Height")->SetFloat(35.0f);
    EXPECT_EQ(Field(door, "Default Texture")->GetText(), "door.png");
    EXPECT_EQ(Field(door, "Def Tex Width")->GetFloatValue(), 70.0f);
    EXPECT_EQ(Field(door, "Def Tex Height")->GetFloatValue(), 35.0f);
    m_JournalSounds->m_Prepared.clear();
    door->PreloadResources(false);
    EXPECT_EQ(m_JournalSounds->m_Prepared, (Entries{"Item_Wrong_Use", "Close_up"}));
    tools->Clear();
}

TEST_F(ActiveElementTest, HoveringRequestsTheCursorAndShowsTheContextTextWhichLeavingTakesBack)
{
    struct SCase
    {
        const char* cursorType;
        const char* customUse;
        Entries enter;
    };
    const SCase cases[] = {
        {"Use", "", {"cursor 5 Use", "context show DOOR_CONTEXT"}},
        {"Use", "Key", {"cursor 5 Key", "context show DOOR_CONTEXT"}},
        {"Speech", "Key", {"cursor 5 Speech", "context show DOOR_CONTEXT"}},
        {"", "", {"context show DOOR_CONTEXT"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.cursorType) + "/" + c.customUse);
        auto door = MakeDoor(c.cursorType);
        ASSERT_TRUE(door);
        SetText(door, "Custom Use Cursor", c.customUse);
        SetText(door, "Cursor Context", "DOOR_CONTEXT");
        ItemsJournal().clear();
        door->OnMouseEnter(door, {0.0f, 0.0f});
        EXPECT_TRUE(door->IsHovered());
        EXPECT_EQ(TakeItemsJournal(), c.enter);
        door->OnMouseLeave(door, {0.0f, 0.0f});
        EXPECT_EQ(TakeItemsJournal(), (Entries{"cursor 5 ", "context hide"}));
        m_Map->RemoveObject(door);
    }
}

TEST_F(ActiveElementTest, ANewCursorTypeShowsAtOnceOnlyOnAnActiveElement)
{
    auto door = MakeDoor();
    ASSERT_TRUE(door);
    door->OnMouseEnter(door, {0.0f, 0.0f});
    ItemsJournal().clear();
    door->SetCursorType("Speech");
    EXPECT_EQ(TakeItemsJournal(), Entries{"cursor 5 Speech"});
    door->Deactivate();
    door->SetCursorType("Close Up");
    EXPECT_EQ(door->GetCursorType(), "Close Up");
    EXPECT_EQ(TakeItemsJournal(), Entries{});
}

TEST_F(ActiveElementTest, TheGlowFadesInAndOutByTheSettingsAndFollowsTheElementsColour)
{
    EnableGlow(CObjectHighlightSettings::ACTIVE_ELEMENT, 0.0f, 1.0f, 0.5f);
    auto door = MakeDoor();
    ASSERT_TRUE(door);
    door->OnMouseEnter(door, {0.0f, 0.0f});
    EXPECT_FALSE(door->GetGlow().GetImage()) << "no texture, no glow";
    door->OnMouseLeave(door, {0.0f, 0.0f});

    SetText(door, "Texture Name", "door.png");
    door->SetColor({1.0f, 0.5f, 1.0f, 0.8f});
    door->OnMouseEnter(door, {0.0f, 0.0f});
    auto glow = std::dynamic_pointer_cast<test::CRecordedDrawable>(door->GetGlow().GetImage());
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->m_Image, "door.png");
    EXPECT_EQ(glow->m_BlendMode, CElementGlow::kBlendMode);
    EXPECT_EQ(glow->m_Scale, (vec2{100.0f, 50.0f}));
    door->Update(0.016f);
    EXPECT_EQ(door->GetGlow().GetLevel(), 1.0f) << "a fade-in time of 0 ends within a frame";
    EXPECT_EQ(door->GetGlow().GetFade(), GLOW_STEADY);
    EXPECT_FLOAT_EQ(glow->m_Color.a, 0.8f * 0.5f);
    EXPECT_EQ(glow->m_Color.g, 0.5f);

    door->OnMouseLeave(door, {0.0f, 0.0f});
    door->Update(0.25f);
    EXPECT_FLOAT_EQ(door->GetGlow().GetLevel(), 0.75f);
    EXPECT_FLOAT_EQ(glow->m_Color.a, 0.8f * 0.5f * 0.75f);
    door->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    door->ApplyColorToGfxObjects();
    EXPECT_FLOAT_EQ(glow->m_Color.a, 0.5f * 0.75f) << "a colour change recolours the glow";
    door->Update(1.0f);
    EXPECT_EQ(door->GetGlow().GetLevel(), 0.0f);
    EXPECT_EQ(door->GetGlow().GetImage(), glow) << "the glow is kept for the next hover";

    Field(door, "Width")->SetFloat(30.0f);
    EXPECT_EQ(glow->m_Scale, (vec2{30.0f, 50.0f}));
}

TEST_F(ActiveElementTest, ItsHintAndContextTextsAreReportedWithTheirFonts)
{
    auto door = MakeDoor();
    ASSERT_TRUE(door);
    SetText(door, "GPAction Hint", "HINT");
    SetText(door, "Hint text on switcher", "SWITCH");
    SetText(door, "Cursor Context", "CONTEXT");
    std::vector<std::string> keys;
    EXPECT_TRUE(door->CollectTextKeys("GPAction Hint", 1, keys));
    EXPECT_TRUE(door->CollectTextKeys("Hint text on switcher", 0, keys));
    EXPECT_TRUE(door->CollectTextKeys("Cursor Context", 2, keys));
    EXPECT_EQ(keys, (Entries{"BlackBar_CE", "BlackBar_SE", "CursorContext_Extras"}));
    FontTextList texts;
    door->CollectFontTexts(texts);
    const FontTextList expected{{"MinorFont", "HINT"}, {"MinorFont", "SWITCH"}, {"HudFont", "CONTEXT"}};
    EXPECT_EQ(texts, expected);
}

} // namespace
} // namespace Kelvo::Test
