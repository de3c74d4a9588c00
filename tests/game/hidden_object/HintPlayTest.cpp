// A hint asked for the way a player asks it: the hint button clicked through
// the input queue in a running hidden-object scene, the map's frames playing
// the effect to its end, turning the compass and running the recharge.
#include "game/hidden_object/HintSystem.h"

#include <cmath>
#include <numbers>

#include "core/base/Random.h"
#include "game/hidden_object/HOMinigameBackground.h"
#include "game/hidden_object/HOReliefMinigame.h"
#include "game/hidden_object/HintCompass.h"
#include "game/objects/HUD.h"
#include "game/project/CustomMapNodes.h"
#include "platform/input/InputEvent.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"
#include "tests/game/hidden_object/HintTestSupport.h"
#include "tests/support/HOTestSupport.h"
#include "tests/support/MapForms.h"
#include "tests/support/PlayScript.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

class HintPlayTest : public HOTest
{
protected:
    void SetUp() override
    {
        HOTest::SetUp();
        m_Hud = Make<CHUD>("HUD", "CHUD");
        ASSERT_TRUE(m_Hud);
        m_Hud->OnLoad();
        MakeList();
        m_Scene = MakeScene("Scene", 2);
        m_Cup = MakeItem("Cup", "Cup", m_Scene, {0.0f, 0.0f});
        m_Key = MakeItem("Key", "Key", m_Scene, {400.0f, 0.0f});
        AddToScene();
        m_Scene->OnLoad();

        m_Hints = Make<CHintSystem>("Hints", "CHintSystem");
        m_Button = Make<CWidget>("HintButton", "CWidget");
        m_Compass = Make<CHintCompass>("Compass", "CHintCompass");
        m_Arrow = Make<CPanel>("Arrow", "CPanel", m_Compass);
        m_Sparkle = MakeEffectScenario("Sparkle");
        ASSERT_TRUE(m_Hints && m_Button && m_Compass && m_Arrow && m_Sparkle);
        m_Button->SetPosition({600.0f, 500.0f});
        m_Button->SetWidth(80.0f);
        m_Button->SetHeight(40.0f);
        m_Compass->SetPosition({100.0f, 300.0f});
        Refer(m_Compass, "Arrow panel", m_Arrow);
        Refer(m_Hints, "Hint button", m_Button);
        Refer(m_Hints, "Recharge hint scenario", MakeEffectScenario("Recharge"));
        Refer(m_Hints, "HO hint scenario", m_Sparkle);
        Refer(m_Hints, "Hint compass", m_Compass);
        // The effects' stand-ins take no clicks from the scene.
        for (const char* name : {"SparkleStandIn", "RechargeStandIn"})
            std::dynamic_pointer_cast<CWidget>(m_Root->FindChild(name))->SetNoInput(true);
        m_Hints->OnLoad();
        Hear(m_Hints, "Hint invoked");

        m_Map->Activate();
        m_Scene->StartHoGame();
        ASSERT_TRUE(m_Scene->IsActive());
        TakeJournal();
    }
    void TearDown() override
    {
        m_Hints.reset();
        if (m_Loaded)
            m_Loaded->Clear();
        HOTest::TearDown();
    }
    // What the project does to save: the map settles and is left, then is
    // written compiled; the save is read into a new map of the same project.
    void SaveAndLoad()
    {
        m_Map->FinishAnimations(2);
        m_Map->Deactivate();
        m_Map->FinishAnimations(4);
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
        ASSERT_FALSE(bytes.empty());
        m_Map->Clear();
        m_Lists.clear();
        m_Loaded = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled, false, m_Project);
    }
    // Frames of a tenth of a second: the queued input, then the map's update;
    // the loaded map's once there is one.
    void Play(float seconds)
    {
        const std::shared_ptr<CHierarchy> map = m_Loaded ? m_Loaded : m_Map;
        for (long frame = std::lround(seconds * 10.0f); frame > 0; --frame) {
            m_Input->ProcessInput(map);
            map->Update(0.1f);
        }
    }
    void ClickButton()
    {
        Click({640.0f, 520.0f}, MOUSE_LEFT);
        Play(0.1f);
    }
    std::vector<std::shared_ptr<CScenario>> Copies() { return HintEffectCopies(*m_Hints); }
    // What a fixture adds to the scene before it loads.
    virtual void AddToScene() {}

    std::shared_ptr<CHUD> m_Hud;
    std::shared_ptr<CHOInstance> m_Scene;
    std::shared_ptr<CHOItem> m_Cup;
    std::shared_ptr<CHOItem> m_Key;
    std::shared_ptr<CHintSystem> m_Hints;
    std::shared_ptr<CWidget> m_Button;
    std::shared_ptr<CHintCompass> m_Compass;
    std::shared_ptr<CPanel> m_Arrow;
    std::shared_ptr<CScenario> m_Sparkle;
    std::shared_ptr<CHierarchy> m_Loaded;
};

TEST_F(HintPlayTest, TheButtonShowsTheItemLeftPlaysTheEffectToItsEndAndTurnsTheCompass)
{
    SetDifficulty(1);
    Click({50.0f, 50.0f}, MOUSE_LEFT);
    Play(0.1f);
    ASSERT_TRUE(m_Cup->IsItemFound()) << "the player found the cup";
    TakeJournal();

    ClickButton();
    ASSERT_FALSE(m_Hints->GetLastHint().empty()) << "the button's click asks for a hint";
    const SHintData& step = *m_Hints->GetLastHint().back();
    EXPECT_EQ(step.m_Kind, SHintData::KIND_HO_ITEM);
    EXPECT_EQ(step.m_HOInstance, m_Scene);
    EXPECT_EQ(step.m_HOItem, m_Key) << "the item not found yet";
    EXPECT_EQ(TakeEvents(), "msg 6 6 Hint invoked");
    EXPECT_TRUE(m_Button->IsNoInput()) << "advanced players wait for the recharge";

    std::vector<std::shared_ptr<CScenario>> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0]->IsPlaying());
    EXPECT_FALSE(m_Sparkle->IsPlaying()) << "the authored effect itself never plays";
    auto marker = std::dynamic_pointer_cast<CHierarchyObject2D>(copies[0]->GetTrack(0)->GetTargetObject());
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->GetGlobalPosition(), m_Key->GetGlobalPosition()) << "the effect sits on the key";

    ClickButton();
    EXPECT_EQ(TakeEvents(), "") << "the button takes no click while it recharges";
    EXPECT_EQ(Copies().size(), 1u);

    Play(1.0f);
    EXPECT_TRUE(Copies().empty()) << "the effect's copy goes when it has played";
    // From (100, 300) the key at (400, 0) lies up and to the right.
    EXPECT_NEAR(m_Arrow->GetRotation(), std::numbers::pi_v<float> / 4.0f, 1e-4f);

    Play(1.5f);
    EXPECT_FALSE(m_Button->IsNoInput()) << "the recharge's end frees the button";
    ClickButton();
    EXPECT_EQ(TakeEvents(), "msg 6 6 Hint invoked");
    EXPECT_EQ(m_Hints->GetLastHint().back()->m_HOItem, m_Key);
}

TEST_F(HintPlayTest, AGameSavedWhileTheButtonRechargesLoadsWithTheButtonUsableAndNoEffectLeft)
{
    SetDifficulty(2);
    ClickButton();
    ASSERT_TRUE(m_Button->IsNoInput()) << "expert players wait for the recharge";
    ASSERT_EQ(Copies().size(), 1u);
    m_Hints->SetGlimmeringEnabled(false);
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());

    auto hints = std::dynamic_pointer_cast<CHintSystem>(m_Loaded->FindObjectByPath("Hints"));
    auto button = std::dynamic_pointer_cast<CWidget>(m_Loaded->FindObjectByPath("HintButton"));
    auto recharge = std::dynamic_pointer_cast<CScenario>(m_Loaded->FindObjectByPath("Recharge"));
    ASSERT_TRUE(hints && button && recharge);
    EXPECT_EQ(CHintSystem::GetInstance(), hints);
    EXPECT_TRUE(hints->IsEnabled());
    EXPECT_FALSE(hints->IsGlimmeringEnabled()) << "glimmering switched off stays off";
    EXPECT_FALSE(button->IsNoInput()) << "the loaded button is usable";
    EXPECT_FALSE(recharge->IsPlaying());
    std::shared_ptr<CHierarchyObject> parent = hints->GetPresenter().GetTempObjectsParent();
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->GetHierarchy(), m_Loaded);
    for (int i = 0; i < parent->GetChildCount(); ++i)
        EXPECT_FALSE(std::dynamic_pointer_cast<CScenario>(parent->GetChild(i))) << "no hint effect is saved";
}

// The key, at (400, 0) from the compass at (100, 300), is an eighth of a
// circle clockwise from up: some 0.6 seconds of turning at the default speed
// from where the arrow trembled to, then a second of standing still.
TEST_F(HintPlayTest, ACompassSavedMidTurnTurnsOnToTheHintAfterTheLoadThenStandsStillItsTimeLeft)
{
    SetDifficulty(1);
    Click({50.0f, 50.0f}, MOUSE_LEFT);
    Play(0.1f);
    ASSERT_TRUE(m_Cup->IsItemFound());
    ClickButton();
    const float turning = m_Compass->GetTurnDuration();
    ASSERT_GT(turning, 0.4f);
    Play(0.2f);
    const float eighth = std::numbers::pi_v<float> / 4.0f;
    ASSERT_GT(std::fabs(m_Arrow->GetRotation() - eighth), 0.1f) << "saved mid-turn";
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    m_Loaded->Activate();
    auto arrow = std::dynamic_pointer_cast<CPanel>(m_Loaded->FindObjectByPath("Compass.Arrow"));
    ASSERT_TRUE(arrow);

    // The turn's frames left, the click's and the two before the save counted.
    Play(std::ceil((turning - 0.3f) * 10.0f) / 10.0f);
    EXPECT_NEAR(arrow->GetRotation(), eighth, 1e-4f) << "the loaded compass turned on to the key";
    Play(0.9f);
    EXPECT_NEAR(arrow->GetRotation(), eighth, 1e-4f) << "and stands still the second it had left";
    Play(0.5f);
    EXPECT_GT(std::fabs(arrow->GetRotation() - eighth), 1e-4f) << "then it trembles";
}

// A leave with an effect still playing settles the map in passes of no time,
// while the compass trembles: the game's next random choice (the item of the
// next hint) stays the one the unbroken play makes.
TEST_F(HintPlayTest, ALeaveOfTheLocationWhileTheCompassTremblesDrawsNothingFromTheGamesRandomSequence)
{
    SetDifficulty(1);
    ClickButton();
    Play(2.0f);
    const float trembled = m_Arrow->GetRotation();
    Play(0.1f);
    ASSERT_NE(m_Arrow->GetRotation(), trembled) << "the compass trembles";
    std::shared_ptr<CScenario> effect = MakeEffectScenario("Effect");
    ASSERT_TRUE(effect);
    effect->Play();
    Play(0.1f);
    float key = 0.0f;
    ASSERT_TRUE(effect->IsBusy(key)) << "the effect still plays";

    const float rotation = m_Arrow->GetRotation();
    SeedRandom(7);
    const int next = NextRandom();
    SeedRandom(7);
    Kelvo::Test::LeaveForSwitchAndStart(*m_Map);
    m_Map->Activate();
    EXPECT_EQ(m_Arrow->GetRotation(), rotation) << "a leave takes no time";
    EXPECT_EQ(NextRandom(), next);
}

// The scene names a minigame map whose relief the scene binds when the map
// arrives; the relief takes no hints, so the scene keeps showing its items.
class HintReliefPlayTest : public HintPlayTest
{
protected:
    void AddToScene() override
    {
        m_MinigameMap = Make<CProject_CustomMap>("ReliefMap", "CProject_CustomMap");
        m_Target = Make<CWidget>("ReliefTarget", "CWidget");
        ASSERT_TRUE(m_MinigameMap && m_Target);
        m_Target->SetPosition({0.0f, 300.0f});
        Refer(m_Scene, "Minigame hierarchy", m_MinigameMap);
        Refer(m_Scene, "Minigame target node", m_Target);
    }
    // The minigame map's content arrives in the target node and the map node
    // reports its load, as its loader does once the read ends.
    void ArriveRelief()
    {
        auto source = Make<CWidget>("Source", "CWidget", m_Target);
        auto background = Make<CHoMinigameBackground>("Panel", "CHoMinigameBackground", source);
        auto node = Make<CWidget>("Node", "CWidget", background);
        auto config = Make<CHOReliefMinigameConfig>("Config", "CHOReliefMinigameConfig", background);
        m_Relief = Make<CHOReliefMinigame>("Relief", "CHOReliefMinigame", m_Target);
        ASSERT_TRUE(source && background && node && config && m_Relief);
        Refer(background, "Minigame Attach Node", node);
        // Shown beside the scene's items, which stay in sight.
        SetField(background, "Hide HO When Game Shown ", "0");
        m_Relief->SetWidth(200.0f);
        m_Relief->SetHeight(200.0f);
        for (const char* field : {"Horizontal Pieces", "Vertical Pieces"})
            SetField(m_Relief, field, "2");
        // Saved unsolved, so it neither shuffles nor wins at once.
        SetField(m_Relief, "Randomize On Create", "1");
        SetField(m_Relief, "Save String", "257:256:1:0");
        Refer(m_Relief, "Background Object", background);
        Refer(m_Relief, "Config Object", config);
        m_Relief->OnLoad();
        m_MinigameMap->FireTrigger("OnLoad");
        ASSERT_EQ(m_Scene->GetHoMinigame(), m_Relief) << "the scene binds the arrived relief";
    }

    std::shared_ptr<CProject_CustomMap> m_MinigameMap;
    std::shared_ptr<CWidget> m_Target;
    std::shared_ptr<CHOReliefMinigame> m_Relief;
};

TEST_F(HintReliefPlayTest, WhileTheReliefPlaysTheButtonStillShowsAnItemLeft)
{
    SetDifficulty(1);
    ASSERT_NO_FATAL_FAILURE(ArriveRelief());
    // The scene's launch button shows and starts the relief.
    ASSERT_TRUE(m_Scene->ShowHoMinigame());
    Play(0.5f);
    ASSERT_TRUE(m_Relief->IsMinigameActive());
    ASSERT_TRUE(m_Scene->IsActive()) << "the scene runs on under the relief";
    ASSERT_TRUE(m_Scene->IsLinkedMinigameRunning());
    EXPECT_FALSE(m_Scene->HandsHintsToMinigame()) << "the relief takes no hints";
    TakeEvents();

    ClickButton();
    ASSERT_FALSE(m_Hints->GetLastHint().empty()) << "the button's click asks for a hint";
    const SHintData& step = *m_Hints->GetLastHint().back();
    EXPECT_EQ(step.m_Kind, SHintData::KIND_HO_ITEM);
    EXPECT_EQ(step.m_HOInstance, m_Scene);
    EXPECT_TRUE(step.m_HOItem == m_Cup || step.m_HOItem == m_Key) << "an item left is shown";
    EXPECT_EQ(TakeEvents(), "msg 6 6 Hint invoked");
    std::vector<std::shared_ptr<CScenario>> copies = Copies();
    ASSERT_EQ(copies.size(), 1u) << "the player sees the hint's effect";
    EXPECT_TRUE(copies[0]->IsPlaying());
    auto marker = std::dynamic_pointer_cast<CHierarchyObject2D>(copies[0]->GetTrack(0)->GetTargetObject());
    ASSERT_TRUE(marker && step.m_HOItem);
    EXPECT_EQ(marker->GetGlobalPosition(), step.m_HOItem->GetGlobalPosition()) << "the effect sits on the item";
}

} // namespace
} // namespace Kelvo::test
