// The lantern, headless and seeded: parts collected after the load, the
// first set-up away from home, turns of one state at the part's speed, the
// win once all parts are home, the skip, the hover cursor and the guards
// for parts with under two states.
#include "minigames/library/lantern/LanternMinigame.h"

#include "core/base/Random.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kLanternPi = std::numbers::pi_v<float>;

class Lantern : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        m_Lantern = Make<CLanternMinigame>("Lantern", m_Scene);
        ASSERT_TRUE(m_Lantern);
        ListActions(m_Lantern, {"OnFinished"});
    }
    void TearDown() override
    {
        m_Library.reset();
        MinigameTest::TearDown();
    }
    std::shared_ptr<CLanternPart> AddPart(const std::string& name, int states = 6,
                                          const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto part = Make<CLanternPart>(name, parent ? parent : m_Lantern);
        SetLibraryField(part, "States count", std::to_string(states));
        m_Parts.push_back(part);
        return part;
    }
    void LoadAndStart()
    {
        m_Lantern->OnLoad();
        m_Lantern->StartMinigame();
        ASSERT_TRUE(m_Lantern->IsActive());
        TakeMinigameLog();
    }
    // Frames of the map: the parts and the minigame.
    void Frame(float seconds)
    {
        for (const auto& part : m_Parts)
            part->Update(seconds);
        m_Lantern->Update(seconds);
    }
    void TurnOnce(const std::shared_ptr<CLanternPart>& part)
    {
        part->OnClick(CLICK_LEFT, vec2());
        for (int i = 0; i < 100 && part->IsTurning(); ++i)
            Frame(0.05f);
    }
    size_t LanternFinishes() const { return MinigameLogOf("OnFinished").size(); }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CLanternMinigame> m_Lantern;
    std::vector<std::shared_ptr<CLanternPart>> m_Parts;
};

TEST_F(Lantern, ATurnIsOneStepAtTheDefaultSpeedAndNeverOvershoots)
{
    auto part = AddPart("P");
    LoadAndStart();
    part->PlaceInState(1);
    part->OnClick(CLICK_LEFT, vec2());
    EXPECT_NEAR(part->GetCurrentRotate(), kLanternPi / 3.0f, 1e-6f);
    part->Update(1.0f / 6.0f);
    EXPECT_NEAR(part->GetRotation(), kLanternPi / 3.0f + kLanternPi / 6.0f, 1e-5f) << "half way at 180 a second";
    EXPECT_EQ(part->GetCurrentPosition(), 1) << "the state moves only when the turn ends";
    part->OnClick(CLICK_LEFT, vec2());
    EXPECT_NEAR(part->GetCurrentRotate(), kLanternPi / 6.0f, 1e-5f) << "a click during a turn is ignored";
    part->Update(5.0f);
    EXPECT_NEAR(part->GetRotation(), 2.0f * kLanternPi / 3.0f, 1e-5f) << "a long frame is cut to what remains";
    EXPECT_EQ(part->GetCurrentPosition(), 2);
    EXPECT_FALSE(part->IsTurning());
}

TEST_F(Lantern, APartTurningOutOfHomeStillCountsAsHome)
{
    auto a = AddPart("A");
    auto b = AddPart("B");
    LoadAndStart();
    a->PlaceInState(0);
    b->PlaceInState(5);
    a->OnClick(CLICK_LEFT, vec2());
    b->OnClick(CLICK_LEFT, vec2());
    b->Update(1.0f);
    a->Update(0.1f);
    ASSERT_TRUE(a->IsTurning());
    m_Lantern->Update(0.0f);
    EXPECT_TRUE(m_Lantern->IsFinished()) << "the state changes only when a turn ends";
    EXPECT_EQ(LanternFinishes(), 1u);
}

TEST_F(Lantern, OnlyLeftClicksAndTouchesTurn)
{
    auto part = AddPart("P");
    LoadAndStart();
    for (int kind : {CLICK_RIGHT, CLICK_MIDDLE}) {
        part->OnClick(kind, vec2());
        EXPECT_FALSE(part->IsTurning()) << kind;
    }
    part->OnClick(CLICK_TOUCH, vec2());
    EXPECT_TRUE(part->IsTurning());
}

TEST_F(Lantern, SeededSetUpLeavesNoPartHomeAndTurningEachHomeFinishesOnce)
{
    SeedRandom(3);
    for (int i = 0; i < 5; ++i)
        AddPart("P" + std::to_string(i));
    auto group = Make<CLanternPart>("Nested parent", m_Lantern);
    m_Parts.push_back(group);
    AddPart("Nested", 6, group);
    LoadAndStart();
    ASSERT_EQ(m_Lantern->GetParts().size(), 7u) << "every part below the minigame, at any depth";
    EXPECT_TRUE(m_Lantern->IsLoaded());
    for (const auto& part : m_Parts) {
        const int state = part->GetCurrentPosition();
        EXPECT_GE(state, 1);
        EXPECT_LE(state, 5);
        EXPECT_NEAR(part->GetRotation(), static_cast<float>(state) * kLanternPi / 3.0f, 1e-5f);
        EXPECT_FLOAT_EQ(part->GetInitialPos(), part->GetRotation());
    }
    for (const auto& part : m_Parts) {
        for (int n = 6 - part->GetCurrentPosition(); n > 0; --n) {
            EXPECT_EQ(LanternFinishes(), 0u);
            TurnOnce(part);
        }
    }
    EXPECT_TRUE(m_Lantern->IsFinished());
    EXPECT_EQ(LanternFinishes(), 1u);
    EXPECT_TRUE(m_Lantern->GetParts().empty());
    EXPECT_FALSE(m_Parts[0]->IsNoInput()) << "the list was emptied before the finish";
    Frame(0.1f);
    EXPECT_EQ(LanternFinishes(), 1u);
}

TEST_F(Lantern, TwoStatesAlwaysStartAtOneAndALoadedMinigameKeepsItsStates)
{
    SeedRandom(9);
    auto a = AddPart("A", 2);
    auto b = AddPart("B", 2);
    LoadAndStart();
    EXPECT_EQ(a->GetCurrentPosition(), 1);
    EXPECT_EQ(b->GetCurrentPosition(), 1);
    EXPECT_NEAR(a->GetRotation(), kLanternPi, 1e-5f);

    StartOver();
    m_Parts.clear();
    m_Lantern = Make<CLanternMinigame>("Lantern", m_Scene);
    auto kept = AddPart("Kept");
    SetLibraryField(m_Lantern, "Is loaded", "1");
    SetLibraryField(kept, "Current position", "4");
    LoadAndStart();
    EXPECT_EQ(kept->GetCurrentPosition(), 4) << "no new set-up once loaded";
}

TEST_F(Lantern, SkipTurnsEveryPartForwardHomeInOneTurn)
{
    auto a = AddPart("A");
    auto b = AddPart("B");
    auto c = AddPart("C");
    LoadAndStart();
    a->PlaceInState(2);
    b->PlaceInState(0);
    c->PlaceInState(5);
    c->OnClick(CLICK_LEFT, vec2());
    c->Update(0.1f);
    m_Lantern->PerformSkip();
    EXPECT_FALSE(m_Lantern->IsFinished()) << "the skip only turns";
    EXPECT_EQ(a->GetCurrentPosition(), 5);
    EXPECT_NEAR(a->GetCurrentRotate(), 4.0f * kLanternPi / 3.0f, 1e-5f) << "(6 - 2) steps in one turn";
    EXPECT_FALSE(b->IsTurning()) << "a part at home is left alone";
    EXPECT_FALSE(c->IsTurning()) << "a running turn into home ends at once";
    EXPECT_EQ(c->GetCurrentPosition(), 0);
    EXPECT_NEAR(c->GetRotation(), 2.0f * kLanternPi, 1e-5f);
    for (int i = 0; i < 20; ++i)
        Frame(0.1f);
    EXPECT_NEAR(a->GetRotation(), 2.0f * kLanternPi, 1e-4f);
    EXPECT_TRUE(m_Lantern->IsFinished());
    EXPECT_EQ(LanternFinishes(), 1u);
}

TEST_F(Lantern, AFinishFromElsewhereTakesThePartsInput)
{
    auto a = AddPart("A");
    LoadAndStart();
    // A map action, say, finishes the minigame while the parts are listed.
    m_Lantern->FinishMinigame();
    EXPECT_TRUE(m_Lantern->IsFinished());
    EXPECT_TRUE(a->IsNoInput());
}

TEST_F(Lantern, PartsUnderTwoStatesStayHomeAndIgnoreClicks)
{
    auto one = AddPart("One", 1);
    auto none = AddPart("None", 0);
    auto six = AddPart("Six");
    LoadAndStart();
    for (const auto& part : {one, none}) {
        EXPECT_EQ(part->GetCurrentPosition(), 0);
        part->OnClick(CLICK_LEFT, vec2());
        EXPECT_FALSE(part->IsTurning());
        EXPECT_TRUE(std::isfinite(part->GetRotation()));
    }
    for (int n = 6 - six->GetCurrentPosition(); n > 0; --n)
        TurnOnce(six);
    EXPECT_TRUE(m_Lantern->IsFinished());
}

TEST_F(Lantern, TheHoverCursorIsAskedForAndWithdrawnAtPrioritySix)
{
    auto plain = AddPart("Plain");
    auto hand = AddPart("Hand");
    SetLibraryField(hand, "Over cursor", "2");
    LoadAndStart();
    plain->OnMouseEnter(plain, vec2());
    plain->OnMouseLeave(plain, vec2());
    hand->OnMouseEnter(hand, vec2());
    hand->OnMouseLeave(hand, vec2());
    EXPECT_EQ(MinigameLogOf("cursor"), (Log{"cursor 6 id 2", "cursor 6 cleared"}));
}


// Played through the input queue on a map read back; the save is made the
// way the project makes it while a part turns. A turning part is not busy,
// so it is stored half-way with the angle it still has to go.
class LanternPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        auto lantern = Make<CLanternMinigame>("Lantern", m_Scene);
        ASSERT_TRUE(lantern);
        ListActions(lantern, {"OnFinished"});
        // Two states: the set-up puts the part in state 1, half a turn away.
        auto part = Make<CLanternPart>("Part", lantern);
        SetLibraryField(part, "States count", "2");
        part->SetWidth(100.0f);
        part->SetHeight(100.0f);
        part->SetPivot({50.0f, 50.0f});
        part->SetPosition({200.0f, 200.0f});
        WireRoom(lantern);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        ASSERT_TRUE(Find<CLanternMinigame>("Scene.Lantern")->IsActive());
        TakeMinigameLog();
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
};

TEST_F(LanternPlay, APartSavedMidTurnEndsItsTurnAfterTheLoadAndWinsOnce)
{
    auto part = Find<CLanternPart>("Scene.Lantern.Part");
    ASSERT_EQ(part->GetCurrentPosition(), 1);
    Click({200.0f, 200.0f});
    Frames(30);
    ASSERT_TRUE(part->IsTurning());

    LeaveToSave();
    SaveAndLoad();
    Enter();
    part = Find<CLanternPart>("Scene.Lantern.Part");
    EXPECT_EQ(part->GetCurrentPosition(), 1) << "no new set-up after the load";
    EXPECT_TRUE(part->IsTurning());
    Frames(40);
    EXPECT_FALSE(part->IsTurning());
    EXPECT_EQ(part->GetCurrentPosition(), 0);
    EXPECT_NEAR(std::remainder(part->GetRotation(), 2.0f * kLanternPi), 0.0f, 1e-4f);
    EXPECT_TRUE(Find<CLanternMinigame>("Scene.Lantern")->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished").size(), 1u);
}

// Two parts of three states in a frame, set away from home by the seeded
// start: each clicked round until it is home, every turn waited out.
const bool kLanternPlayed = AddBoardPlay({
    "Lantern",
    [](BoardPlayTest& t) {
        auto lantern = t.Make<CLanternMinigame>("Lantern", t.Scene());
        lantern->SetPosition({50.0f, 50.0f});
        lantern->SetWidth(500.0f);
        lantern->SetHeight(400.0f);
        auto frame = t.Make<CWidget>("Frame", lantern);
        frame->SetPosition({100.0f, 100.0f});
        frame->SetWidth(300.0f);
        frame->SetHeight(200.0f);
        const char* names[] = {"A", "B"};
        for (int i = 0; i < 2; ++i) {
            auto part = t.Make<CLanternPart>(names[i], frame);
            SetLibraryField(part, "States count", "3");
            part->SetWidth(100.0f);
            part->SetHeight(100.0f);
            part->SetPivot({50.0f, 50.0f});
            part->SetPosition({80.0f + 150.0f * static_cast<float>(i), 100.0f});
        }
        t.ListActions(lantern, {"OnFinished"});
        t.WireRoom(lantern);
    },
    {"Scene.Lantern", "Scene.Lantern.Frame"},
    [](BoardPlayTest& t) {
        std::vector<Kelvo::Test::SPlayStep> steps;
        for (const char* name : {"A", "B"}) {
            const std::string path = std::string("Scene.Lantern.Frame.") + name;
            auto part = t.At<CLanternPart>(path);
            EXPECT_NE(part->GetCurrentPosition(), 0) << "the start sets every part away from home";
            for (int32_t state = part->GetCurrentPosition(); state != 0; state = (state + 1) % 3) {
                steps.push_back(BoardPlayTest::ClickStep(t, path));
                steps.push_back(Kelvo::Test::Wait(45, "the part turns"));
            }
            steps.push_back({std::string(name) + " at home", [&t, path] {
                                 EXPECT_EQ(t.At<CLanternPart>(path)->GetCurrentPosition(), 0);
                             }});
        }
        return steps;
    },
    [](BoardPlayTest& t) {
        for (const char* name : {"A", "B"}) {
            auto part = t.At<CLanternPart>(std::string("Scene.Lantern.Frame.") + name);
            EXPECT_EQ(part->GetCurrentPosition(), 0) << name;
            EXPECT_FALSE(part->IsTurning()) << name;
            EXPECT_NEAR(std::remainder(part->GetRotation(), 2.0f * kLanternPi), 0.0f, 1e-4f) << name;
        }
        EXPECT_TRUE(t.At<CLanternMinigame>("Scene.Lantern")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
    3,
});

} // namespace
} // namespace Kelvo::test
