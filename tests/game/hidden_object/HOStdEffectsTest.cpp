#include "game/hidden_object/HOStdEffects.h"

#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Trigger.h"
#include "scenario/Track.h"
#include "tests/game/hidden_object/HOEffectsTestSupport.h"
#include "tests/support/PlayScript.h"
#include "tests/support/QueuedPointer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kelvo::test {
namespace {

constexpr color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

class HOStdEffectsTest : public HOEffectsTest
{
protected:
    void PrepareKeysAndCup()
    {
        PrepareScene({"Key", "Key", "Cup"});
        m_List->FindProperty("Not found items color", "")->SetColor(kGrey);
        m_List->FindProperty("Found items color", "")->SetColor(kGreen);
        Refer(m_List, "Inv Item found scenario", MakeEffectScenario("Done"));
    }
    std::vector<bool> PlayingUnderTemp()
    {
        std::vector<bool> playing;
        for (const auto& scenario : ScenariosUnder("TempObjectsParent"))
            playing.push_back(scenario->IsPlaying());
        return playing;
    }
};

TEST_F(HOStdEffectsTest, OneLabelPerNameCountsTheCopiesFoundAndArrived)
{
    PrepareKeysAndCup();
    StartScene();
    auto labels = Labels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->GetName(), "mojLabel");
    // Measured with a zero count of the same room, shown with the real one.
    EXPECT_EQ(labels[0]->GetWidth(), 70.0f);
    EXPECT_EQ(labels[0]->GetText(), "Key 0/2");
    EXPECT_EQ(labels[1]->GetText(), "Cup");
    EXPECT_TRUE(labels[1]->IsTranslated());
    EXPECT_EQ(labels[0]->GetColor(), kGrey);
    EXPECT_TRUE(PlayingUnderTemp().empty());

    Find(m_Items[0]);
    EXPECT_EQ(labels[0]->GetText(), "Key 1/2");
    EXPECT_EQ(labels[0]->GetColor(), kGrey);
    EXPECT_TRUE(PlayingUnderTemp().empty()) << "a name not complete plays nothing";

    Find(m_Items[1]);
    EXPECT_EQ(labels[0]->GetText(), "Key 2/2");
    EXPECT_EQ(labels[0]->GetColor(), kGreen);
    EXPECT_EQ(PlayingUnderTemp(), (std::vector<bool>{true})) << "the completed name plays animated";
    EXPECT_EQ(m_Scene->GetFoundItems(), 2) << "counted at once, while its scenario plays";

    // A later update replays the completed name at its end at once.
    m_List->GetEffects()->UpdateList(m_List->GetItems(), m_Items[2], {});
    EXPECT_EQ(PlayingUnderTemp(), (std::vector<bool>{false})) << "without the Cup found the Key plays instantly";
}

TEST_F(HOStdEffectsTest, ANameArrivesOnlyWithItsItem)
{
    PrepareKeysAndCup();
    StartScene();
    // Found but not yet in the list: still remaining.
    m_Items[2]->SetObjectFlags(m_Items[2]->GetObjectFlags() | HO_ITEM_FLAG_FOUND);
    Effects()->UpdateList(m_List->GetItems(), nullptr, {});
    EXPECT_EQ(Labels()[1]->GetColor(), kGrey);
    EXPECT_TRUE(PlayingUnderTemp().empty());
}

TEST_F(HOStdEffectsTest, LabelsAreMadeReusedAndDeleted)
{
    PrepareScene({"Key", ""});
    StartScene();
    auto labels = Labels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[1]->GetText(), "HO NO NAME");
    auto extra = Make<CLabel>("Extra", "CLabel", m_Area);
    Effects()->UpdateList(m_List->GetItems(), nullptr, {});
    auto after = Labels();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], labels[0]);
    EXPECT_EQ(after[1], labels[1]);
    EXPECT_FALSE(extra->GetHierarchy()) << "the third label left its map";
}

TEST_F(HOStdEffectsTest, LabelsAreLaidOutInTheArea)
{
    PrepareScene({"Alpha", "Gamma"});
    StartScene();
    auto labels = Labels();
    ASSERT_EQ(labels.size(), 2u);
    // Two labels 50 wide in 700 x 300: two columns 300 apart, one line centred.
    const float top = std::trunc((300.0f - labels[0]->GetHeight()) / 2.0f + 0.5f);
    EXPECT_EQ(labels[0]->GetPosition(), (vec2{150.0f, top}));
    EXPECT_EQ(labels[1]->GetPosition(), (vec2{500.0f, top}));
    EXPECT_EQ(labels[0]->GetHorizontalAlign(), HALIGN_LEFT);
}

TEST_F(HOStdEffectsTest, CentredLabelsTakeTheirColumnsWidth)
{
    PrepareScene({"Alpha", "Bee"});
    SetField(m_List, "Center horizontal labels", "1");
    SetField(m_List, "Max label columns count", "1");
    StartScene();
    for (const auto& label : Labels()) {
        EXPECT_EQ(label->GetWidth(), 50.0f);
        EXPECT_EQ(label->GetHorizontalAlign(), HALIGN_CENTRE);
    }
}

TEST_F(HOStdEffectsTest, ALabelScenarioAnimatesTheLabelAndLaysItsOtherTracksOverIt)
{
    StartScene({"Alpha"});
    auto scenario = MakeEffectScenario("Done");
    auto overlay = Make<CWidget>("Glow", "CWidget");
    auto track = Make<CTrack>("Glowing", "CTrack", scenario);
    track->SetTargetObject(overlay->GetGUID());
    SetField(track, "Property", "Position");
    auto key = Make<CHierarchyObject>("GlowKey", "CKeyVec2", track);
    auto label = Labels().at(0);
    label->SetPosition({100.0f, 40.0f});
    ASSERT_TRUE(Effects()->PlayEffectScenario(reference_ptr<CScenario>(scenario), label, false, {}));
    auto copies = ScenariosUnder("TempObjectsParent");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->GetTrack(0)->GetTargetObject(), label);
    const vec2 centre = label->GetGlobalPosition() + vec2{label->GetWidth() * 0.5f, label->GetHeight() * 0.5f};
    vec2 value;
    ASSERT_TRUE(copies[0]->GetTrack(1)->GetKeyVec2(0, value));
    EXPECT_EQ(value, centre);
    EXPECT_EQ(overlay->GetWidth(), label->GetWidth());
    EXPECT_EQ(overlay->GetPosition(), centre);
    EXPECT_TRUE(copies[0]->IsPlaying());
}

class HOImageHintTest : public HOStdEffectsTest
{
protected:
    void SetUp() override
    {
        HOStdEffectsTest::SetUp();
        PrepareScene({"Key", "Cup"});
        m_Panel = Make<CPanel>("Hint", "CPanel");
        m_Background = Make<CPanel>("Behind", "CPanel");
        Refer(m_List, "Image Hint Panel", m_Panel);
        Refer(m_List, "Image Hint Label Background", m_Background);
        m_List->FindProperty("Image Hint Panel Size", "")->SetVec2({80.0f, 60.0f});
        m_List->FindProperty("Image Hint Panel Color", "")->SetColor(kGreen);
        m_Items[0]->SetWidth(200.0f);
        m_Items[0]->SetHeight(100.0f);
        SetField(m_Items[0], "Hint image", "key_hint.png");
        m_Items[1]->SetWidth(50.0f);
        m_Items[1]->SetHeight(100.0f);
        m_Items[1]->SetTextureName("cup.png");
        StartScene();
        m_Labels = Labels();
        ASSERT_EQ(m_Labels.size(), 2u);
    }
    void Enter(size_t k) { m_List->OnHoItemLabelMouseEnter({m_Labels[k], nullptr}); }
    void Leave(size_t k) { m_List->OnHoItemLabelMouseLeave({m_Labels[k], nullptr}); }

    std::shared_ptr<CPanel> m_Panel;
    std::shared_ptr<CPanel> m_Background;
    std::vector<std::shared_ptr<CLabel>> m_Labels;
};

TEST_F(HOImageHintTest, TheSilhouetteKeepsTheItemsProportionsWithinTheSize)
{
    Enter(0);
    EXPECT_TRUE(m_Panel->IsVisibleFlagSet());
    EXPECT_EQ(m_Panel->GetWidth(), 80.0f);
    EXPECT_EQ(m_Panel->GetHeight(), 40.0f);
    EXPECT_EQ(m_Panel->GetTextureName(), "key_hint.png");
    EXPECT_EQ(m_Panel->GetColor(), kGreen);
    EXPECT_TRUE(m_Background->IsVisibleFlagSet());
    EXPECT_EQ(m_Background->GetWidth(), m_Labels[0]->GetWidth());

    Enter(1);
    EXPECT_EQ(m_Panel->GetWidth(), 30.0f);
    EXPECT_EQ(m_Panel->GetHeight(), 60.0f);
    EXPECT_EQ(m_Panel->GetTextureName(), "cup.png") << "without a hint image, the item's own";
}

TEST_F(HOImageHintTest, LeavingALabelHidesTheBackgroundAtOnceAndTheSilhouetteLater)
{
    Enter(0);
    Leave(0);
    EXPECT_FALSE(m_Background->IsVisibleFlagSet());
    EXPECT_TRUE(m_Panel->IsVisibleFlagSet());
    Frame(0.6f);
    EXPECT_TRUE(m_Panel->IsVisibleFlagSet());
    Frame(0.6f);
    EXPECT_FALSE(m_Panel->IsVisibleFlagSet());
}

TEST_F(HOImageHintTest, EachRefreshLeavesOneHoverConnectionPerLabel)
{
    Effects()->UpdateList(m_List->GetItems(), nullptr, {});
    Effects()->UpdateList(m_List->GetItems(), nullptr, {});
    for (const auto& label : m_Labels) {
        EXPECT_FALSE(label->IsNoInput());
        for (const char* event : {"OnMouseEnter", "OnMouseLeave"}) {
            std::shared_ptr<CTrigger> trigger = label->FindTrigger(event);
            ASSERT_TRUE(trigger) << event;
            EXPECT_EQ(trigger->GetConnectionCount(), 1) << event;
        }
    }
    // The label's own event reaches the list.
    m_Labels[1]->OnMouseEnter(m_Labels[1], {});
    EXPECT_EQ(m_Panel->GetTextureName(), "cup.png");
}

TEST_F(HOImageHintTest, AFoundNameTakesNoInput)
{
    Find(m_Items[0]);
    EXPECT_TRUE(m_Labels[0]->IsNoInput());
    EXPECT_FALSE(m_Labels[1]->IsNoInput());
}

// The pointer moved by the player over a label and away, through the input
// queue and the map's frames.
TEST_F(HOImageHintTest, ThePointerOnALabelShowsTheSilhouetteUntilAfterItLeaves)
{
    for (const auto& panel : {m_Panel, m_Background}) {
        panel->SetPosition({900.0f, 900.0f});
        panel->Hide();
    }
    const std::shared_ptr<CLabel>& label = m_Labels[0];
    const vec2 on = label->GetGlobalPosition() + vec2{label->GetWidth() * 0.5f, label->GetHeight() * 0.5f};
    CQueuedPointer(m_Input).Move(on);
    Frame();
    EXPECT_TRUE(m_Panel->IsVisibleFlagSet()) << "the pointer on the key's label";
    EXPECT_EQ(m_Panel->GetTextureName(), "key_hint.png");
    EXPECT_TRUE(m_Background->IsVisibleFlagSet());

    CQueuedPointer(m_Input).Move({700.0f, 700.0f});
    Frame();
    EXPECT_FALSE(m_Background->IsVisibleFlagSet()) << "leaving hides the background at once";
    EXPECT_TRUE(m_Panel->IsVisibleFlagSet());
    Frame(0.6f);
    EXPECT_TRUE(m_Panel->IsVisibleFlagSet());
    Frame(0.6f);
    EXPECT_FALSE(m_Panel->IsVisibleFlagSet()) << "the silhouette goes after its show time";
}

// A leave and entry of the location ends the hover with the map's input;
// the pointer resting on the label finds it again in the first frame, so the
// silhouette stays past its show time.
TEST_F(HOImageHintTest, AnEntryWithThePointerOnALabelKeepsTheSilhouette)
{
    const std::shared_ptr<CLabel>& label = m_Labels[0];
    CQueuedPointer(m_Input).Move(label->GetGlobalPosition() +
                                 vec2{label->GetWidth() * 0.5f, label->GetHeight() * 0.5f});
    Frame();
    ASSERT_TRUE(m_Panel->IsVisibleFlagSet());

    Kelvo::Test::LeaveForSwitchAndStart(*m_Map);
    m_Map->Activate();
    Frame(1.5f);
    EXPECT_TRUE(m_Panel->IsVisibleFlagSet()) << "the pointer still rests on the key's label";
    EXPECT_EQ(m_Panel->GetTextureName(), "key_hint.png");
}

} // namespace
} // namespace Kelvo::test
