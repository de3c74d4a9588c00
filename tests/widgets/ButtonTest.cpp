#include "widgets/Button.h"

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "platform/input/InputEvent.h"
#include "platform/input/LowLevelInput.h"
#include "platform/input/NewInput.h"
#include "tests/support/CursorStub.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/StartUpClasses.h"
#include "tests/widgets/input/RecordingRenderer.h"
#include "widgets/ButtonsInstall.h"
#include "widgets/Checkbox.h"
#include "widgets/RadioGroup.h"
#include "widgets/ToggleButton.h"
#include "widgets/input/WidgetInputFactories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Kelvo {

std::vector<std::string>& WidgetJournal();
std::string TakeWidgetJournal();

// Journals toggle events with the state they carry: "Toggled(1)".
class CToggleNote : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CToggleNote, CHierarchyObject)

public:
    void Note() { WidgetJournal().push_back(GetName()); }
    void NoteState(bool on) { WidgetJournal().push_back(GetName() + "(" + (on ? "1" : "0") + ")"); }
};

KELVO_REGISTER_CLASS(CToggleNote, 0)

bool CToggleNote::DeclareClass(CClassDeclaration<CToggleNote>& c)
{
    c.Function("Note", &CToggleNote::Note);
    c.Function("NoteState", &CToggleNote::NoteState);
    return true;
}

namespace {

using test::CMeasuredText;
using test::CRecordedDrawable;

class CButtonRenderer : public test::CRecordingRenderer
{
public:
    std::shared_ptr<IGfxText2D> CreateText2D() override
    {
        m_Texts.push_back(std::make_shared<CMeasuredText>());
        return m_Texts.back();
    }
    std::vector<std::shared_ptr<CMeasuredText>> m_Texts;
};

// Keeps the request of each priority by name.
class CRequestCursor : public test::CCursorStub
{
public:
    bool SetCursor(int32_t priority, const std::string& name) override
    {
        m_Calls.push_back(std::to_string(priority) + ":" + name);
        return true;
    }

    std::vector<std::string> m_Calls;
};

class CSoundLog : public IMechanicsSoundsHook
{
public:
    void EnsureSound(const std::string& name) override { m_Registered.push_back(name); }
    bool PlaySound(const std::string& name) override
    {
        m_Played.push_back(name);
        return true;
    }
    std::vector<std::string> m_Registered;
    std::vector<std::string> m_Played;
};

class ButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        MeskServices().m_Renderer = m_Renderer;
        MeskServices().m_Cursor = m_Cursor;
        SetMechanicsSounds(m_Sounds);
        m_Button = std::dynamic_pointer_cast<CButton>(m_Map->CreateObjectEx("B", ClassName(), nullptr));
        ASSERT_NE(m_Button, nullptr);
        ASSERT_EQ(m_Renderer->m_Texts.size(), 1u);
        m_Caption = m_Renderer->m_Texts.front();
    }
    virtual const char* ClassName() const { return "CButton"; }
    void TearDown() override
    {
        TakeWidgetJournal(); // the journal is shared with the other widget tests
        m_Map->Clear();
        SetMechanicsSounds({});
        MeskServices().m_Cursor.reset();
        MeskServices().m_Renderer.reset();
        SetMeskInstance(nullptr);
    }

    // The button's fields sit in the groups "Graphics" and "Logic".
    std::shared_ptr<IProperty> Field(const std::string& name) const
    {
        std::shared_ptr<IProperty> property = m_Button->FindProperty(name, "Graphics");
        return property ? property : m_Button->FindProperty(name, "Logic");
    }
    void Set(const std::string& field, const std::string& value)
    {
        std::shared_ptr<IProperty> property = Field(field);
        ASSERT_NE(property, nullptr) << field;
        property->SetString(value);
    }
    void SetInt(const std::string& field, int32_t value)
    {
        std::shared_ptr<IProperty> property = Field(field);
        ASSERT_NE(property, nullptr) << field;
        property->SetInt(value);
    }
    void SetSounds(bool on)
    {
        const uint32_t flags = m_Button->GetObjectFlags();
        m_Button->SetObjectFlags(on ? flags | OBJECT_FLAG_MECHANICS_SOUNDS : flags & ~OBJECT_FLAG_MECHANICS_SOUNDS);
    }
    // The picture of the one visible state image; "" when none shows, "many" when several do.
    std::string Shown() const
    {
        std::string shown;
        int visible = 0;
        for (const auto& attached : m_Button->GetGfxObjects()) {
            auto drawable = std::dynamic_pointer_cast<CRecordedDrawable>(attached);
            if (drawable && drawable->m_Visible) {
                shown = drawable->m_Image;
                ++visible;
            }
        }
        return visible > 1 ? "many" : shown;
    }
    void NoteEvents(const std::vector<std::string>& events)
    {
        for (const std::string& event : events) {
            auto note = m_Map->CreateObjectEx(event, "CWidgetEventNote", nullptr);
            ASSERT_TRUE(m_Button->ConnectTrigger(event, note, event == "OnClick" ? "NoteAt" : "Note")) << event;
        }
    }
    SGestureEventInfo Press(vec2 where = {5, 5}) const
    {
        SGestureEventInfo info;
        info.targetCode = GESTURE_TARGET_TOUCH;
        info.kind = GESTURE_PRESS;
        info.position = where;
        return info;
    }

    CMesk m_Core;
    std::shared_ptr<CButtonRenderer> m_Renderer = std::make_shared<CButtonRenderer>();
    std::shared_ptr<CRequestCursor> m_Cursor = std::make_shared<CRequestCursor>();
    std::shared_ptr<CSoundLog> m_Sounds = std::make_shared<CSoundLog>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CButton> m_Button;
    std::shared_ptr<CMeasuredText> m_Caption;
};

TEST_F(ButtonTest, JoinsTheStartUpClassListOnce)
{
    InstallButtons();
    InstallButtons();
    for (const auto& [name, base] : {std::pair{"CButton", "CWidget"}, std::pair{"CToggleButton", "CButton"},
                                     std::pair{"CRadioGroup", "CWidget"}}) {
        EXPECT_EQ(Kelvo::Test::CountInStartUpList(name), 1) << name;
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(name);
        ASSERT_TRUE(type && type->GetBaseType()) << name;
        EXPECT_EQ(type->GetBaseType()->GetName(), base);
    }
    // Not on the start-up list; found by name like every class.
    EXPECT_TRUE(FindClassByName("CCheckbox"));
}

// Integers picked from a list show as a list in the editor, as on panels and labels.
TEST_F(ButtonTest, IntegersChosenFromAListAreMarkedSo)
{
    const std::pair<const char*, const char*> fields[] = {
        {"CButton", "Horizontal Align"}, {"CButton", "Vertical Align"}, {"CButton", "Alpha Blend Mode"},
        {"CToggleButton", "Alpha Blend Mode"}, {"CCheckbox", "Alpha Blend Mode"}, {"CPanel", "Alpha Blend Mode"},
    };
    for (const auto& [className, fieldName] : fields) {
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
        ASSERT_TRUE(type) << className;
        std::shared_ptr<CClassField> field;
        for (const char* group : {"Graphics", ""})
            if (!field)
                field = type->FindField(fieldName, group);
        ASSERT_TRUE(field) << className << " " << fieldName;
        EXPECT_TRUE(field->GetFlags() & FIELD_FLAG_EDITOR_HINT) << className << " " << fieldName;
    }
}

TEST_F(ButtonTest, RegistersItsSoundsAndTakesTapsAndPresses)
{
    EXPECT_EQ(m_Sounds->m_Registered, (std::vector<std::string>{"Button_Click", "Button_Over"}));
    GestureKindSet kinds;
    m_Button->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_TAP, GESTURE_PRESS}));
}

struct SStateImageCase
{
    const char* up;
    const char* down;
    const char* over;
    // Shown when idle, hovered, and pressed under the pointer.
    const char* idle;
    const char* hovered;
    const char* pressed;
};

TEST_F(ButtonTest, ShowsTheImageThatFitsTheStateWithItsFallbacks)
{
    const SStateImageCase cases[] = {
        {"up.png", "down.png", "over.png", "up.png", "over.png", "down.png"},
        {"up.png", "", "", "up.png", "up.png", "up.png"},
        {"up.png", "", "over.png", "up.png", "over.png", "over.png"},
        {"", "down.png", "", "down.png", "down.png", "down.png"},
        {"up.png", "button_down.png", "over.png", "up.png", "over.png", "over.png"},
        {"up.png", "button_down.png", "", "up.png", "up.png", "up.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.up) + "|" + c.down + "|" + c.over);
        Set("Texture Name (up)", c.up);
        Set("Texture Name (down)", c.down);
        Set("Texture Name (over)", c.over);
        EXPECT_EQ(Shown(), c.idle);
        m_Button->OnMouseEnter(nullptr, {5, 5});
        EXPECT_EQ(Shown(), c.hovered);
        m_Button->OnMouseButtonDown(1);
        EXPECT_EQ(Shown(), c.pressed);
        m_Button->OnMouseLeave(nullptr, {500, 5});
        EXPECT_FALSE(m_Button->IsPressedLook());
        EXPECT_EQ(Shown(), c.idle);
    }
}

TEST_F(ButtonTest, ThePressedFlagShowsTheDownImageOnlyWithHover)
{
    Set("Texture Name (up)", "up.png");
    Set("Texture Name (down)", "down.png");
    m_Button->SetObjectFlags(m_Button->GetObjectFlags() | OBJECT_FLAG_PRESSED);
    m_Button->SelectStateTexture();
    EXPECT_EQ(Shown(), "up.png");
    m_Button->OnMouseButtonDown(1); // not hovered: nothing more
    m_Button->OnMouseButtonUp(1);
    EXPECT_FALSE(m_Button->IsPressedLook());
    m_Button->OnMouseButtonDown(1);
    EXPECT_FALSE(m_Button->IsPressedLook());
}

TEST_F(ButtonTest, AShortTouchPressHoldsTheDownImageForTwoUpdatesAndEndsInOneLeftClick)
{
    Set("Texture Name (up)", "up.png");
    Set("Texture Name (down)", "down.png");
    SetSounds(true);
    NoteEvents({"OnMouseLeftClick", "OnTouchClick"});
    SGestureEventInfo press = Press();
    m_Button->ProcessGestureStart(press);
    EXPECT_EQ(Shown(), "down.png");
    m_Button->ProcessGestureEnd(press);
    EXPECT_EQ(TakeWidgetJournal(), "OnMouseLeftClick");
    EXPECT_EQ(m_Sounds->m_Played, (std::vector<std::string>{"Button_Click"}));
    EXPECT_EQ(Shown(), "down.png");
    m_Button->Update(0.016f);
    EXPECT_EQ(Shown(), "down.png");
    m_Button->Update(0.016f);
    EXPECT_EQ(Shown(), "up.png");
}

TEST_F(ButtonTest, ACancelledPressEndsWithoutAClick)
{
    Set("Texture Name (up)", "up.png");
    NoteEvents({"OnMouseLeftClick"});
    SGestureEventInfo press = Press();
    m_Button->ProcessGestureStart(press);
    m_Button->ProcessGestureCancel(press);
    EXPECT_FALSE(m_Button->IsPressedLook());
    EXPECT_FALSE(m_Button->IsHovered());
    EXPECT_EQ(TakeWidgetJournal(), "");
}

TEST_F(ButtonTest, ClicksRaiseTheirEventsAndOnlyLeftClicksSound)
{
    struct SCase
    {
        int32_t kind;
        const char* events;
        size_t sounds;
    };
    const SCase cases[] = {
        {0, "OnMouseClick OnMouseLeftClick", 1},
        {1, "OnMouseClick OnMouseRightClick", 0},
        {3, "", 0},
    };
    SetSounds(true);
    NoteEvents({"OnMouseClick", "OnMouseLeftClick", "OnMouseRightClick", "OnTouchClick"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        m_Sounds->m_Played.clear();
        m_Button->OnClick(c.kind, {5, 5});
        EXPECT_EQ(TakeWidgetJournal(), c.events);
        EXPECT_EQ(m_Sounds->m_Played.size(), c.sounds);
        EXPECT_FALSE(m_Button->IsPressedLook());
    }
}

TEST_F(ButtonTest, EntryPlaysTheOverSoundOnlyWithSoundsOn)
{
    m_Button->OnMouseEnter(nullptr, {5, 5});
    m_Button->OnMouseLeave(nullptr, {500, 5});
    EXPECT_TRUE(m_Sounds->m_Played.empty());
    SetSounds(true);
    m_Button->OnMouseEnter(nullptr, {5, 5});
    EXPECT_EQ(m_Sounds->m_Played, (std::vector<std::string>{"Button_Over"}));
}

struct SLayoutCase
{
    int32_t horizontal;
    int32_t vertical;
    vec2 offset;
    float x;
    float y;
};

TEST_F(ButtonTest, LaysOutTheCaptionByItsAlignmentAndOffset)
{
    // Width 100, height 50, text width 41, font height 20.
    const SLayoutCase cases[] = {
        {2, 2, {0, 0}, 30, 15},  {0, 1, {0, 0}, 0, 0},   {1, 3, {0, 0}, 59, 30},
        {7, 0, {0, 0}, 30, 15},  {0, 1, {3, 4}, 3, 4},   {2, 2, {-0.6f, 0.4f}, 29, 15},
    };
    m_Button->SetWidth(100);
    m_Button->SetHeight(50);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.horizontal) + "/" + std::to_string(c.vertical));
        SetInt("Horizontal Align", c.horizontal);
        SetInt("Vertical Align", c.vertical);
        Field("Caption offset")->SetVec2(c.offset);
        const matrix4& place = m_Caption->GetTransform();
        EXPECT_FLOAT_EQ(place.m[3][0], c.x);
        EXPECT_FLOAT_EQ(place.m[3][1], c.y);
    }
}

TEST_F(ButtonTest, StateChangesDoNotMoveTheCaption)
{
    m_Button->LayoutCaption();
    const matrix4 before = m_Caption->GetTransform();
    m_Caption->m_Width = 10; // a later layout would move it
    m_Button->OnMouseEnter(nullptr, {5, 5});
    m_Button->OnMouseButtonDown(1);
    EXPECT_EQ(m_Caption->GetTransform(), before);
    m_Button->Update(0.016f);
    EXPECT_NE(m_Caption->GetTransform(), before);
}

TEST_F(ButtonTest, TheCaptionShowsTheKeyWithoutADictionary)
{
    m_Button->SetCaption("MENU_PLAY");
    EXPECT_EQ(m_Button->GetCaption(), "MENU_PLAY");
    EXPECT_EQ(m_Caption->m_Text, "MENU_PLAY");
}

TEST_F(ButtonTest, AsksForItsCursorOnlyWhenItNamesAnother)
{
    m_Button->OnMouseEnter(nullptr, {5, 5});
    m_Button->OnMouseLeave(nullptr, {500, 5});
    EXPECT_TRUE(m_Cursor->m_Calls.empty());
    Set("Cursor", "Hand");
    m_Button->OnMouseEnter(nullptr, {5, 5});
    m_Button->OnMouseLeave(nullptr, {500, 5});
    EXPECT_EQ(m_Cursor->m_Calls, (std::vector<std::string>{"3:Hand", "3:"}));
}

TEST_F(ButtonTest, ImagesAndCaptionTakeTheirColoursTimesTheButtons)
{
    Set("Texture Name (up)", "up.png");
    Field("Image Color")->SetColor({0.5f, 1.0f, 1.0f, 1.0f});
    Field("Text Color")->SetColor({1.0f, 0.5f, 1.0f, 1.0f});
    m_Button->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    m_Button->ApplyColorToGfxObjects();
    const color image = m_Renderer->m_Drawables.front()->m_Color;
    EXPECT_FLOAT_EQ(image.r, 0.5f);
    EXPECT_FLOAT_EQ(image.a, 0.5f);
    EXPECT_FLOAT_EQ(m_Caption->m_Color.g, 0.5f);
    EXPECT_FLOAT_EQ(m_Caption->m_Color.a, 0.5f);
}

TEST_F(ButtonTest, AnEmptyTextureNameReleasesItsImage)
{
    Set("Texture Name (over)", "over.png");
    ASSERT_NE(m_Button->GetOverImage(), nullptr);
    std::weak_ptr<IGfxImage2D> over = m_Button->GetOverImage();
    Set("Texture Name (over)", "");
    EXPECT_EQ(m_Button->GetOverImage(), nullptr);
    m_Renderer->m_Drawables.clear();
    EXPECT_TRUE(over.expired());
}

class ToggleButtonTest : public ButtonTest
{
protected:
    const char* ClassName() const override { return "CToggleButton"; }
    void SetUp() override
    {
        ButtonTest::SetUp();
        m_Toggle = std::dynamic_pointer_cast<CToggleButton>(m_Button);
        ASSERT_NE(m_Toggle, nullptr);
        Set("Texture Name (up)", "up.png");
        Set("Texture Name (down)", "down.png");
        Set("Texture Name (over)", "over.png");
        NoteEvents({"OnMouseClick", "OnMouseLeftClick", "OnMouseRightClick"});
        auto toggled = m_Map->CreateObject("Toggled", CToggleNote::GetStaticTypeInfo(), nullptr);
        ASSERT_TRUE(m_Button->ConnectTrigger("OnButtonToggled", toggled, "Note"));
        auto state = m_Map->CreateObject("State", CToggleNote::GetStaticTypeInfo(), nullptr);
        ASSERT_TRUE(m_Button->ConnectTrigger("OnCheckboxToggled", state, "NoteState"));
    }
    void MouseClick(int32_t key, int32_t kind)
    {
        m_Button->OnMouseButtonDown(key);
        m_Button->OnMouseButtonUp(key);
        m_Button->OnClick(kind, {5, 5});
    }

    std::shared_ptr<CToggleButton> m_Toggle;
};

TEST_F(ToggleButtonTest, AMouseClickTogglesAtTheButtonDownAndTheDownImageOutlivesThePointer)
{
    m_Button->OnMouseEnter(nullptr, {5, 5});
    m_Button->OnMouseButtonDown(1);
    EXPECT_EQ(TakeWidgetJournal(), "Toggled State(1)");
    EXPECT_TRUE(m_Toggle->IsToggled());
    m_Button->OnMouseButtonUp(1);
    m_Button->OnClick(0, {5, 5});
    EXPECT_EQ(TakeWidgetJournal(), "OnMouseClick OnMouseLeftClick");
    EXPECT_EQ(Shown(), "down.png");
    m_Button->OnMouseLeave(nullptr, {500, 5});
    EXPECT_EQ(Shown(), "down.png");

    m_Button->OnMouseEnter(nullptr, {5, 5});
    MouseClick(1, 0);
    EXPECT_EQ(TakeWidgetJournal(), "Toggled State(0) OnMouseClick OnMouseLeftClick");
    EXPECT_FALSE(m_Toggle->IsToggled());
    EXPECT_EQ(Shown(), "over.png");
}

TEST_F(ToggleButtonTest, ATouchPressRaisesTheClickBeforeTheToggle)
{
    SGestureEventInfo press = Press();
    m_Button->ProcessGestureStart(press);
    m_Button->ProcessGestureEnd(press);
    EXPECT_EQ(TakeWidgetJournal(), "OnMouseClick OnMouseLeftClick Toggled State(1)");
    EXPECT_EQ(Shown(), "down.png");
}

TEST_F(ToggleButtonTest, ARightClickLeavesTheState)
{
    m_Button->OnMouseEnter(nullptr, {5, 5});
    MouseClick(2, 1);
    EXPECT_EQ(TakeWidgetJournal(), "OnMouseClick OnMouseRightClick");
    EXPECT_FALSE(m_Toggle->IsToggled());
}

TEST_F(ToggleButtonTest, StateOperationsRaiseEventsOnlyWhenTheStateChanges)
{
    struct SStep
    {
        void (*operation)(CToggleButton&);
        bool toggled;
        const char* events;
    };
    const SStep steps[] = {
        {[](CToggleButton& b) { b.PressOut(); }, false, ""},
        {[](CToggleButton& b) { b.SetToggled(true); }, true, "Toggled State(1)"},
        {[](CToggleButton& b) { b.PressIn(); }, true, ""},
        {[](CToggleButton& b) { b.PressInSilent(); }, true, ""},
        {[](CToggleButton& b) { b.Toggle(); }, false, "Toggled State(0)"},
        {[](CToggleButton& b) { b.ToggleSilent(); }, true, ""},
        {[](CToggleButton& b) { b.SetToggledSilent(false); }, false, ""},
        {[](CToggleButton& b) { b.PressIn(); }, true, "Toggled State(1)"},
    };
    int index = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(index++);
        step.operation(*m_Toggle);
        EXPECT_EQ(m_Toggle->IsToggled(), step.toggled);
        EXPECT_EQ(m_Toggle->IsPressedLook(), step.toggled);
        EXPECT_EQ(Shown(), step.toggled ? "down.png" : "up.png");
        EXPECT_EQ(TakeWidgetJournal(), step.events);
    }
}

TEST_F(ToggleButtonTest, WithOnlyAnUpImageEveryStateShowsIt)
{
    Set("Texture Name (down)", "");
    Set("Texture Name (over)", "");
    m_Button->OnMouseEnter(nullptr, {5, 5});
    EXPECT_EQ(Shown(), "up.png");
    m_Button->OnMouseButtonDown(1);
    EXPECT_EQ(Shown(), "up.png");
    m_Button->OnMouseLeave(nullptr, {500, 5});
    EXPECT_EQ(Shown(), "up.png");
}

// A radio group with members made below it; the group binds them on Load.
class RadioGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        MeskServices().m_Renderer = m_Renderer;
        m_Group = std::dynamic_pointer_cast<CRadioGroup>(m_Map->CreateObjectEx("G", "CRadioGroup", nullptr));
        ASSERT_NE(m_Group, nullptr);
        TakeWidgetJournal();
    }
    void TearDown() override
    {
        TakeWidgetJournal(); // the journal is shared with the other widget tests
        m_Map->Clear();
        MeskServices().m_Renderer.reset();
        SetMeskInstance(nullptr);
    }
    template <class T>
    std::shared_ptr<T> Member(const std::string& name, const char* className,
                              const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto member = std::dynamic_pointer_cast<T>(m_Map->CreateObjectEx(name, className, parent ? parent : m_Group));
        EXPECT_NE(member, nullptr) << name;
        const bool box = std::string(className) == "CCheckbox";
        for (const char* event : box ? std::vector<const char*>{"OnCheck", "OnUncheck"}
                                     : std::vector<const char*>{"OnButtonToggled"}) {
            auto note = m_Map->CreateObject(name + ":" + (event + 2), CToggleNote::GetStaticTypeInfo(), nullptr);
            EXPECT_TRUE(member->ConnectTrigger(event, note, "Note"));
        }
        auto state = m_Map->CreateObject(name + ":State", CToggleNote::GetStaticTypeInfo(), nullptr);
        EXPECT_TRUE(member->ConnectTrigger("OnCheckboxToggled", state, "NoteState"));
        return member;
    }
    void SetTexture(CCheckbox& box, const std::string& field, const std::string& value)
    {
        std::shared_ptr<IProperty> property = box.FindProperty(field, "");
        ASSERT_NE(property, nullptr) << field;
        property->SetString(value);
    }
    // The pictures of the box's visible images, in attachment order.
    static std::string Shown(const CCheckbox& box)
    {
        std::string shown;
        for (const auto& attached : box.GetGfxObjects()) {
            auto drawable = std::dynamic_pointer_cast<CRecordedDrawable>(attached);
            if (drawable && drawable->m_Visible)
                shown += (shown.empty() ? "" : " ") + drawable->m_Image;
        }
        return shown;
    }

    CMesk m_Core;
    std::shared_ptr<CButtonRenderer> m_Renderer = std::make_shared<CButtonRenderer>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CRadioGroup> m_Group;
};

TEST_F(RadioGroupTest, LoadingKeepsTheFirstToggledButtonInTreeOrderAndFindsNestedOnes)
{
    auto first = Member<CToggleButton>("A", "CToggleButton");
    auto panel = m_Map->CreateObjectEx("Panel", "CWidget", m_Group);
    auto inner = m_Map->CreateObjectEx("Inner", "CWidget", panel);
    auto nested = Member<CToggleButton>("B", "CToggleButton", inner);
    first->SetToggledSilent(true);
    nested->SetToggledSilent(true);
    m_Group->OnLoad();
    EXPECT_EQ(m_Group->GetButtons(), (std::vector<std::shared_ptr<CToggleButton>>{first, nested}));
    EXPECT_EQ(TakeWidgetJournal(), "B:ButtonToggled B:State(0)");
    EXPECT_TRUE(first->IsToggled());
    EXPECT_FALSE(nested->IsToggled());
}

TEST_F(RadioGroupTest, ActivatingAnotherMemberPressesOutTheSelectedOneAndTheSelectedOneStays)
{
    auto a = Member<CToggleButton>("A", "CToggleButton");
    auto b = Member<CToggleButton>("B", "CToggleButton");
    m_Group->OnLoad();
    a->OnMouseButtonDown(1);
    EXPECT_EQ(TakeWidgetJournal(), "A:ButtonToggled A:State(1)");
    b->OnMouseButtonDown(1);
    EXPECT_EQ(TakeWidgetJournal(), "A:ButtonToggled A:State(0) B:ButtonToggled B:State(1)");
    b->OnMouseButtonDown(1);
    EXPECT_EQ(TakeWidgetJournal(), "");
    EXPECT_TRUE(b->IsToggled());
    a->SetToggled(true); // code, not the user: the group is not asked
    EXPECT_TRUE(b->IsToggled());
    TakeWidgetJournal();
    m_Group->Reset();
    EXPECT_EQ(TakeWidgetJournal(), "A:ButtonToggled A:State(0) B:ButtonToggled B:State(0)");
}

TEST_F(RadioGroupTest, CheckingABoxUnchecksTheOthersFirst)
{
    auto a = Member<CCheckbox>("A", "CCheckbox");
    auto b = Member<CCheckbox>("B", "CCheckbox");
    m_Group->OnLoad();
    a->OnClick(0, {5, 5});
    EXPECT_EQ(TakeWidgetJournal(), "A:Check A:State(1)");
    b->OnClick(0, {5, 5});
    EXPECT_EQ(TakeWidgetJournal(), "A:Uncheck A:State(0) B:Check B:State(1)");
    b->OnClick(0, {5, 5}); // a checked member stays checked
    EXPECT_EQ(TakeWidgetJournal(), "");
    EXPECT_TRUE(b->IsChecked());
    a->SetChecked(true);
    EXPECT_EQ(TakeWidgetJournal(), "");
    EXPECT_TRUE(a->IsChecked());
    EXPECT_TRUE(b->IsChecked());
}

TEST_F(RadioGroupTest, AFreeBoxTogglesBothWaysOnLeftClicksAndPresses)
{
    auto box = Member<CCheckbox>("Free", "CCheckbox");
    box->OnClick(0, {5, 5});
    box->OnClick(1, {5, 5}); // right: no toggle
    EXPECT_TRUE(box->IsChecked());
    SGestureEventInfo press;
    press.targetCode = GESTURE_TARGET_TOUCH;
    press.kind = GESTURE_PRESS;
    box->ProcessGestureStart(press);
    EXPECT_TRUE(box->IsPressed());
    box->ProcessGestureEnd(press);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(TakeWidgetJournal(), "Free:Check Free:State(1) Free:Uncheck Free:State(0)");
}

TEST_F(RadioGroupTest, ABoxShowsTheImagesOfItsStateAndDisablingClearsHover)
{
    auto box = Member<CCheckbox>("Box", "CCheckbox");
    for (const auto& [field, image] : {std::pair{"Bkg Disabled Texture", "bkg_off.png"},
                                       std::pair{"Bkg Enabled Texture", "bkg_on.png"},
                                       std::pair{"Over Or Press Texture", "over.png"},
                                       std::pair{"Mark Disabled Texture", "mark_off.png"},
                                       std::pair{"Mark Enabled Texture", "mark_on.png"}})
        SetTexture(*box, field, image);
    box->OnLoad();
    EXPECT_EQ(Shown(*box), "bkg_on.png");
    box->OnMouseEnter(nullptr, {5, 5});
    EXPECT_EQ(Shown(*box), "bkg_on.png over.png");
    box->OnMouseButtonDown(2); // a right press shows the highlight but its click does not toggle
    box->OnMouseButtonUp(2);
    box->OnClick(1, {5, 5});
    EXPECT_FALSE(box->IsChecked());
    box->SetChecked(true);
    EXPECT_EQ(Shown(*box), "bkg_on.png over.png mark_on.png");

    box->OnMouseButtonDown(1);
    box->FindProperty("Enabled", "")->SetBool(false);
    EXPECT_FALSE(box->IsHovered());
    EXPECT_FALSE(box->IsPressed());
    EXPECT_EQ(Shown(*box), "bkg_off.png mark_off.png");
    box->FindProperty("Enabled", "")->SetBool(true);
    EXPECT_EQ(Shown(*box), "bkg_on.png mark_on.png");
}

TEST_F(RadioGroupTest, ADestroyedGroupAndItsMembersAreFreed)
{
    std::weak_ptr<CToggleButton> button = Member<CToggleButton>("A", "CToggleButton");
    std::weak_ptr<CCheckbox> box = Member<CCheckbox>("B", "CCheckbox");
    m_Group->OnLoad();
    std::weak_ptr<CRadioGroup> group = m_Group;
    m_Group.reset();
    m_Map->Clear();
    EXPECT_TRUE(group.expired());
    EXPECT_TRUE(button.expired());
    EXPECT_TRUE(box.expired());
}

// The three pressable widgets driven as a player does: through the input
// service's queue, the widget input manager and the gesture sequences.
class PressInputTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        MeskServices().m_Input = m_Input;
        MeskServices().m_Renderer = m_Renderer;
        SetMeskInstance(&m_Core);
        SetMechanicsSounds(m_Sounds);
        m_Input->SetLowLevelInputSource(m_Source);
        TakeWidgetJournal();
    }
    void TearDown() override
    {
        TakeWidgetJournal(); // the journal is shared with the other widget tests
        m_Input->SetLowLevelInputSource(nullptr);
        m_Map->Clear();
        SetMechanicsSounds({});
        SetMeskInstance(nullptr);
        MeskServices() = SMeskServices();
    }
    // A widget of the class at (10, 10), 100 x 100, that journals its left
    // clicks as "Click" and its toggles as "State(0|1)".
    std::shared_ptr<CWidget> Place(const char* className)
    {
        auto widget = std::dynamic_pointer_cast<CWidget>(m_Map->CreateObjectEx("W", className, nullptr));
        EXPECT_NE(widget, nullptr) << className;
        if (!widget)
            return nullptr;
        widget->SetPosition({10, 10});
        widget->SetObjectFlags(widget->GetObjectFlags() | OBJECT_FLAG_MECHANICS_SOUNDS);
        auto click = m_Map->CreateObject("Click", CToggleNote::GetStaticTypeInfo(), nullptr);
        EXPECT_TRUE(widget->ConnectTrigger("OnMouseLeftClick", click, "Note"));
        // Plain buttons have no toggle trigger.
        auto state = m_Map->CreateObject("State", CToggleNote::GetStaticTypeInfo(), nullptr);
        widget->ConnectTrigger("OnCheckboxToggled", state, "NoteState");
        return widget;
    }
    static bool ShowsPressed(CWidget& widget)
    {
        if (auto* box = dynamic_cast<CCheckbox*>(&widget))
            return box->IsPressed();
        return static_cast<CButton&>(widget).IsPressedLook();
    }
    void Frame() { m_Input->ProcessInput(m_Map); }
    CLowLevelInput& Queue() { return *static_cast<CNewInput&>(*m_Input).GetQueue(); }

    CMesk m_Core;
    std::shared_ptr<IInput> m_Input = CNewInput::Create();
    std::shared_ptr<test::FakeSource> m_Source = std::make_shared<test::FakeSource>();
    std::shared_ptr<CButtonRenderer> m_Renderer = std::make_shared<CButtonRenderer>();
    std::shared_ptr<CSoundLog> m_Sounds = std::make_shared<CSoundLog>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

enum class EPress
{
    Mouse,
    Touch,
    CancelledTouch,
};

const char* const kPressNames[] = {"mouse click", "touch press", "cancelled touch press"};

TEST_F(PressInputTest, EveryPressClicksOrTogglesOnceWhateverFedIt)
{
    struct SCase
    {
        const char* className;
        EPress press;
        // The journal after the press, and the number of "Button_Click" sounds.
        const char* events;
        size_t clickSounds;
    };
    const SCase cases[] = {
        {"CButton", EPress::Mouse, "Click", 1},
        {"CButton", EPress::Touch, "Click", 1},
        {"CButton", EPress::CancelledTouch, "", 0},
        // The mouse toggles at the button-down, touch after the click.
        {"CToggleButton", EPress::Mouse, "State(1) Click", 1},
        {"CToggleButton", EPress::Touch, "Click State(1)", 1},
        {"CToggleButton", EPress::CancelledTouch, "", 0},
        // A check box's touch press toggles without click events.
        {"CCheckbox", EPress::Mouse, "Click State(1)", 0},
        {"CCheckbox", EPress::Touch, "State(1)", 0},
        {"CCheckbox", EPress::CancelledTouch, "", 0},
    };
    const vec2 on{50, 50};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.className) + ", " + kPressNames[static_cast<int>(c.press)]);
        m_Map->Clear();
        m_Map = CHierarchy::Create(false);
        m_Sounds->m_Played.clear();
        std::shared_ptr<CWidget> widget = Place(c.className);
        ASSERT_TRUE(widget);
        Frame();
        if (c.press == EPress::Mouse) {
            Queue().OnMouseMove(on, 0);
            Queue().OnMouseDown(on, MOUSE_LEFT, 0);
        } else {
            Queue().OnTouchDown(1, on, true);
        }
        Frame();
        EXPECT_TRUE(ShowsPressed(*widget));
        if (c.press == EPress::Mouse)
            Queue().OnMouseUp(on, MOUSE_LEFT, 0);
        else if (c.press == EPress::Touch)
            Queue().OnTouchUp(1, on, true);
        else
            Queue().OnTouchCancel(1, on, true);
        Frame();
        if (c.press == EPress::CancelledTouch) {
            EXPECT_FALSE(ShowsPressed(*widget));
        }
        Frame();
        EXPECT_FALSE(m_Input->HasActivePointer());
        EXPECT_EQ(TakeWidgetJournal(), c.events);
        EXPECT_EQ(std::count(m_Sounds->m_Played.begin(), m_Sounds->m_Played.end(), "Button_Click"),
                  static_cast<std::ptrdiff_t>(c.clickSounds));
    }
}

} // namespace
} // namespace Kelvo
