// Crossed wires: switches adding and taking connections, the points'
// cross-fades that lock the switches, the exceeded scenario and the reset
// after it, the win after the last fade, the skip and the input gate.
#include "minigames/library/collection_b/CrossedWiresMinigame.h"

#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class WiresBoard : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Wires = Make<CCrossedWiresMinigame>("Wires", m_Scene);
        ASSERT_TRUE(m_Wires);
        ListActions(m_Wires, {"OnFinished"});
    }
    std::shared_ptr<CCrossedWiresMGElement> MakePoint(const std::string& name, uint32_t maximum, size_t pictures,
                                                      float fade = 0.1f)
    {
        auto point = Make<CCrossedWiresMGElement>(name, m_Wires);
        for (size_t i = 0; i < pictures; ++i)
            point->StateTextures().push_back(name + std::to_string(i) + ".png");
        point->SetMaxConnections(maximum);
        point->SetFadeTime(fade);
        return point;
    }
    std::shared_ptr<CCrossedWiresMGButton> MakeSwitch(const std::string& name,
                                                      const std::vector<std::shared_ptr<CCrossedWiresMGElement>>& points)
    {
        auto button = Make<CCrossedWiresMGButton>(name, m_Wires);
        for (const auto& point : points)
            button->ConnectedElements().emplace_back(point);
        return button;
    }
    void Start()
    {
        m_Wires->StartMinigame();
        ASSERT_TRUE(m_Wires->IsActive());
    }
    static void Click(const std::shared_ptr<CCrossedWiresMGButton>& button) { button->OnClick(CLICK_LEFT, vec2()); }
    // Frames of 0.05 seconds until no cross-fade is pending.
    void Settle()
    {
        for (int frame = 0; frame < 100 && m_Wires->GetPendingFades() > 0; ++frame)
            m_Map->Update(0.05f);
        ASSERT_EQ(m_Wires->GetPendingFades(), 0);
    }
    size_t FinishedCount() const
    {
        size_t count = 0;
        for (const std::string& entry : MinigameLog())
            count += entry == "OnFinished" ? 1 : 0;
        return count;
    }

    std::shared_ptr<CCrossedWiresMinigame> m_Wires;
};

TEST_F(WiresBoard, ASwitchIsACheckBoxAndAddsThenTakesAConnectionWithACrossFade)
{
    auto point = MakePoint("P", 2, 3);
    auto button = MakeSwitch("S", {point});
    EXPECT_TRUE(std::dynamic_pointer_cast<CCheckbox>(button));
    EXPECT_FALSE(std::dynamic_pointer_cast<CPanel>(std::static_pointer_cast<CHierarchyObject>(button)));
    Start();
    ASSERT_TRUE(point->GetFadePanel());
    EXPECT_EQ(point->GetFadePanel()->GetName(), CCrossedWiresMGElement::kFadePanelName);
    EXPECT_EQ(point->GetFadePanel()->GetParent(), point);

    Click(button);
    EXPECT_TRUE(button->IsChecked());
    EXPECT_EQ(point->GetActiveConnections(), 1u);
    EXPECT_EQ(point->GetTextureName(), "P1.png");
    EXPECT_EQ(point->GetFadePanel()->GetTextureName(), "P0.png");
    EXPECT_EQ(m_Wires->GetPendingFades(), 1);
    Settle();
    Click(button);
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(point->GetActiveConnections(), 0u);
    EXPECT_EQ(point->GetTextureName(), "P0.png");
}

TEST_F(WiresBoard, ClicksDuringAFadeDoNothingAndTheSwitchTakesInputAgainAfterIt)
{
    auto point = MakePoint("P", 2, 3);
    auto button = MakeSwitch("S", {point});
    auto other = MakeSwitch("T", {point});
    Start();
    EXPECT_EQ(other->IsFree(), true);
    Click(button);
    EXPECT_FALSE(other->IsFree());
    GestureKindSet kinds;
    other->GetExpectedGestures(kinds);
    EXPECT_TRUE(kinds.empty());
    Click(other);
    EXPECT_FALSE(other->IsChecked());
    EXPECT_EQ(point->GetActiveConnections(), 1u);
    Settle();
    other->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_PRESS, GESTURE_TAP}));
    Click(other);
    EXPECT_TRUE(other->IsChecked());
    EXPECT_EQ(point->GetActiveConnections(), 2u);
}

TEST_F(WiresBoard, OnlyTheLeftButtonPressReachesTheCheckBox)
{
    auto button = MakeSwitch("S", {});
    Start();
    button->OnMouseButtonDown(2);
    EXPECT_FALSE(button->IsPressed());
    button->OnMouseButtonDown(1);
    EXPECT_TRUE(button->IsPressed());
}

TEST_F(WiresBoard, ACountBeyondThePicturesChangesWithoutAFadeOrAReset)
{
    auto point = MakePoint("P", 2, 3);
    // Unwired and never at its maximum: the board is not won on the way.
    MakePoint("Q", 1, 2);
    std::vector<std::shared_ptr<CCrossedWiresMGButton>> buttons;
    for (const char* name : {"A", "B", "C"})
        buttons.push_back(MakeSwitch(name, {point}));
    Start();
    for (size_t i = 0; i < 2; ++i) {
        Click(buttons[i]);
        Settle();
    }
    Click(buttons[2]);
    EXPECT_EQ(point->GetActiveConnections(), 3u);
    EXPECT_EQ(m_Wires->GetPendingFades(), 0) << "no picture, no fade";
    EXPECT_EQ(point->GetTextureName(), "P2.png");
    m_Map->Update(0.5f);
    EXPECT_TRUE(buttons[2]->IsChecked()) << "no reset";
    EXPECT_FALSE(m_Wires->IsResetPending());
}

TEST_F(WiresBoard, AnExceededPointPlaysItsScenarioAndTheResetWaitsForFadesAndScenario)
{
    auto point = MakePoint("P", 1, 3, 0.1f);
    auto slow = MakePoint("Q", 5, 6, 0.4f);
    auto scenario = MakeTimedScenario("Exceeded", 0.3f);
    point->SetExceededScenario(scenario);
    auto first = MakeSwitch("A", {point});
    auto second = MakeSwitch("B", {point, slow});
    Start();
    Click(first);
    Settle();
    Click(second);
    EXPECT_EQ(point->GetActiveConnections(), 2u);
    EXPECT_EQ(m_Wires->GetPendingFades(), 2);
    m_Map->Update(0.15f);
    EXPECT_TRUE(scenario->IsPlaying()) << "the point's own fade has ended";
    EXPECT_EQ(m_Wires->GetRunningScenarios(), 1);
    EXPECT_TRUE(m_Wires->IsResetPending());
    EXPECT_TRUE(first->IsChecked()) << "the slow fade still runs";
    m_Map->Update(0.3f);
    EXPECT_EQ(m_Wires->GetPendingFades(), 0);
    for (int frame = 0; frame < 20 && m_Wires->GetRunningScenarios() > 0; ++frame)
        m_Map->Update(0.05f);
    EXPECT_EQ(m_Wires->GetRunningScenarios(), 0);
    EXPECT_FALSE(first->IsChecked());
    EXPECT_FALSE(second->IsChecked());
    EXPECT_EQ(point->GetActiveConnections(), 0u);
    EXPECT_EQ(slow->GetActiveConnections(), 0u);
    EXPECT_EQ(point->GetTextureName(), "P0.png");
    EXPECT_FALSE(m_Wires->IsResetPending());
}

TEST_F(WiresBoard, AnExceededPointWithoutAScenarioResetsAtTheEndOfItsFade)
{
    auto point = MakePoint("P", 0, 2);
    auto button = MakeSwitch("S", {point});
    Start();
    Click(button);
    Settle();
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(point->GetActiveConnections(), 0u);
    EXPECT_FALSE(m_Wires->IsFinished());
}

TEST_F(WiresBoard, HeadlessOneSwitchOnTwoPointsFinishesOnceAfterBothFades)
{
    auto left = MakePoint("L", 1, 2, 0.1f);
    auto right = MakePoint("R", 1, 2, 0.1f);
    auto button = MakeSwitch("S", {left, right});
    Start();
    Click(button);
    EXPECT_TRUE(m_Wires->IsAllConnected());
    EXPECT_EQ(m_Wires->GetPendingFades(), 2);
    EXPECT_FALSE(m_Wires->IsFinished()) << "the finish waits for the fades";
    for (int frame = 0; frame < 10; ++frame)
        m_Map->Update(0.05f);
    EXPECT_TRUE(m_Wires->IsFinished());
    EXPECT_EQ(FinishedCount(), 1u);
}

// Played as a player meets it: switches clicked through the input queue;
// the room is left while a cross-fade runs and entered again. Leaving ends
// the fade, so the switches take the next click and the board is won.
TEST_F(WiresBoard, ACrossFadeCutShortByLeavingTheRoomFreesTheSwitches)
{
    auto point = MakePoint("P", 2, 3, 0.5f);
    auto first = MakeSwitch("S1", {point});
    auto second = MakeSwitch("S2", {point});
    point->SetPosition(vec2(350.0f, 450.0f));
    first->SetPosition(vec2(300.0f, 300.0f));
    second->SetPosition(vec2(400.0f, 300.0f));
    for (const std::shared_ptr<CWidget>& widget : std::vector<std::shared_ptr<CWidget>>{point, first, second}) {
        widget->SetWidth(50.0f);
        widget->SetHeight(50.0f);
    }
    WireRoom(m_Wires);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    m_Wires = Find<CCrossedWiresMinigame>("Scene.Wires");
    ASSERT_TRUE(m_Wires && m_Wires->IsActive());
    MinigamePlayTest::Click(vec2(325.0f, 325.0f));
    Frames(2);
    ASSERT_EQ(m_Wires->GetPendingFades(), 1) << "the fade runs";
    EXPECT_TRUE(Find<CCrossedWiresMGButton>("Scene.Wires.S1")->IsChecked());

    // The project's leave, then the way back.
    m_Map->FinishAnimations(2);
    Leave();
    EXPECT_EQ(m_Wires->GetPendingFades(), 0);
    Enter();
    ASSERT_TRUE(m_Wires->IsActive());
    MinigamePlayTest::Click(vec2(425.0f, 325.0f));
    EXPECT_TRUE(Find<CCrossedWiresMGButton>("Scene.Wires.S2")->IsChecked());
    EXPECT_EQ(Find<CCrossedWiresMGElement>("Scene.Wires.P")->GetActiveConnections(), 2u);
    Frames(40);
    EXPECT_TRUE(m_Wires->IsFinished());
    EXPECT_EQ(FinishedCount(), 1u);
}

TEST_F(WiresBoard, ResetSwitchesEveryButtonOffWithoutSteppingAnyPoint)
{
    auto point = MakePoint("P", 2, 3);
    auto button = MakeSwitch("S", {point});
    Start();
    Click(button);
    Settle();
    m_Wires->ResetMinigame();
    EXPECT_FALSE(button->IsChecked());
    EXPECT_EQ(point->GetActiveConnections(), 0u);
    EXPECT_EQ(m_Wires->GetPendingFades(), 0);
    EXPECT_EQ(point->GetTextureName(), "P0.png");
}

TEST_F(WiresBoard, ASkipShowsEveryMaximumPictureAndEverySwitchAsTheSolutionWants)
{
    auto point = MakePoint("P", 2, 3);
    auto none = MakePoint("N", 0, 2);
    auto on = MakeSwitch("On", {point});
    auto off = MakeSwitch("Off", {point});
    on->SetRequiredForSolution(true);
    Start();
    Click(off);
    Settle();
    m_Wires->SkipMinigame();
    EXPECT_TRUE(m_Wires->IsFinished());
    EXPECT_EQ(FinishedCount(), 1u);
    EXPECT_EQ(point->GetActiveConnections(), 2u);
    EXPECT_EQ(point->GetTextureName(), "P2.png");
    EXPECT_EQ(point->GetFadePanel()->GetTextureName(), "P1.png") << "cross-faded from the count below";
    EXPECT_EQ(none->GetActiveConnections(), 0u);
    EXPECT_EQ(none->GetTextureName(), "N0.png");
    EXPECT_TRUE(on->IsChecked());
    EXPECT_FALSE(off->IsChecked());
}

TEST_F(WiresBoard, EditingTheStateTexturesShowsTheFirstOrNothing)
{
    auto point = MakePoint("P", 1, 2);
    const std::shared_ptr<CClassField> field = CCrossedWiresMGElement::GetStaticTypeInfo()->FindField("State Textures");
    point->OnPropertyChanged(field);
    EXPECT_EQ(point->GetTextureName(), "P0.png");
    point->StateTextures()[0].clear();
    point->OnPropertyChanged(field);
    EXPECT_EQ(point->GetTextureName(), "");
}

TEST_F(WiresBoard, ASkipCrossFadesAPointWithoutConnectionsToItsFirstPictureLikeTheOthers)
{
    auto point = MakePoint("P", 1, 2);
    auto none = MakePoint("N", 0, 2);
    MakeSwitch("On", {point})->SetRequiredForSolution(true);
    Start();
    m_Wires->SkipMinigame();
    EXPECT_EQ(point->GetFadePanel()->GetTextureName(), "P0.png");
    EXPECT_EQ(point->GetTextureName(), "P1.png");
    EXPECT_EQ(none->GetActiveConnections(), 0u);
    EXPECT_EQ(none->GetFadePanel()->GetTextureName(), "N0.png") << "faded from the picture it showed";
    EXPECT_EQ(none->GetTextureName(), "N0.png");
    EXPECT_EQ(m_Wires->GetPendingFades(), 2) << "both points fade";
    Settle();
    EXPECT_EQ(none->GetActiveConnections(), 0u);
    EXPECT_EQ(none->GetTextureName(), "N0.png");
    EXPECT_EQ(FinishedCount(), 1u);
}

// Played as a player meets it: the map written and read back and saved
// between the clicks, the switch clicked through the input queue.
class WiresPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto wires = Make<CCrossedWiresMinigame>("Wires", m_Scene);
        auto lamp = Make<CCrossedWiresMGElement>("Lamp", wires);
        auto button = Make<CCrossedWiresMGButton>("Switch", wires);
        ASSERT_TRUE(wires && lamp && button);
        lamp->StateTextures() = {"off.png", "on.png"};
        lamp->SetMaxConnections(1);
        lamp->SetFadeTime(0.1f);
        lamp->SetWidth(50.0f);
        lamp->SetHeight(50.0f);
        button->ConnectedElements().emplace_back(lamp);
        button->SetPosition({200.0f, 200.0f});
        button->SetWidth(40.0f);
        button->SetHeight(40.0f);
        ListActions(wires, {"OnFinished"});
        WireRoom(wires);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
    }
};

TEST_F(WiresPlay, APointKeepsOneFadeLayerAcrossSavesAndItsFadeStillEndsTheGame)
{
    for (int save = 0; save < 2; ++save) {
        SaveAndLoad();
        Enter();
    }
    auto lamp = Find<CCrossedWiresMGElement>("Scene.Wires.Lamp");
    auto wires = Find<CCrossedWiresMinigame>("Scene.Wires");
    ASSERT_TRUE(lamp && wires && wires->IsActive());
    EXPECT_EQ(lamp->GetChildCount(), 1) << "the fade layer the map brought back, no other";
    Click({220.0f, 220.0f});
    EXPECT_EQ(lamp->GetActiveConnections(), 1u);
    Frames(20);
    EXPECT_EQ(wires->GetPendingFades(), 0);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Points P (at most 1) and Q (at most 2); switch A wired to both, B to
// both, C to Q alone. A and B together push P past its maximum: its
// scenario plays and the board resets. Then A and C win it.
const bool kCrossedWiresPlayed = AddBoardPlay({
    "CrossedWires",
    [](BoardPlayTest& t) {
        auto wires = t.Make<CCrossedWiresMinigame>("Wires", t.Scene());
        ASSERT_TRUE(wires);
        wires->SetPosition({100.0f, 100.0f});
        wires->SetWidth(300.0f);
        wires->SetHeight(200.0f);
        auto panel = t.Placed<CWidget>("Panel", wires, {20.0f, 20.0f}, {260.0f, 160.0f});
        t.ListActions(wires, {"OnFinished"});
        auto point = [&t, &panel](const char* name, uint32_t maximum, const vec2& at) {
            auto made = t.Make<CCrossedWiresMGElement>(name, panel);
            for (int i = 0; i < 3; ++i)
                made->StateTextures().push_back(name + std::to_string(i) + ".png");
            made->SetMaxConnections(maximum);
            made->SetFadeTime(0.1f);
            made->SetPosition(at);
            made->SetWidth(40.0f);
            made->SetHeight(40.0f);
            return made;
        };
        auto p = point("P", 1, {20.0f, 100.0f});
        auto q = point("Q", 2, {160.0f, 100.0f});
        p->SetExceededScenario(t.MakeTimedScenario("Exceeded", 0.3f, wires));
        const std::pair<const char*, std::vector<std::shared_ptr<CCrossedWiresMGElement>>> switches[] = {
            {"A", {p, q}}, {"B", {p, q}}, {"C", {q}}};
        float x = 20.0f;
        for (const auto& [name, points] : switches) {
            auto button = t.Make<CCrossedWiresMGButton>(name, panel);
            for (const auto& wired : points)
                button->ConnectedElements().emplace_back(wired);
            button->SetPosition({x, 20.0f});
            button->SetWidth(40.0f);
            button->SetHeight(40.0f);
            x += 80.0f;
        }
        t.WireRoom(wires);
    },
    {"Scene.Wires", "Scene.Wires.Panel"},
    [](BoardPlayTest& t) {
        auto counts = [&t](const char* what, uint32_t p, uint32_t q) {
            return Kelvo::Test::SPlayStep{
                what, [&t, p, q] {
                    EXPECT_EQ(t.At<CCrossedWiresMGElement>("Scene.Wires.Panel.P")->GetActiveConnections(), p);
                    EXPECT_EQ(t.At<CCrossedWiresMGElement>("Scene.Wires.Panel.Q")->GetActiveConnections(), q);
                    EXPECT_FALSE(t.At<CCrossedWiresMinigame>("Scene.Wires")->IsFinished());
                }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Wires.Panel.A"),
            Kelvo::Test::Wait(20, "the cross-fades"),
            BoardPlayTest::ClickStep(t, "Scene.Wires.Panel.B"),
            Kelvo::Test::Wait(60, "P exceeded: its scenario, then the reset"),
            counts("every switch off", 0, 0),
            BoardPlayTest::ClickStep(t, "Scene.Wires.Panel.A"),
            Kelvo::Test::Wait(20, "the cross-fades"),
            counts("A on", 1, 1),
            BoardPlayTest::ClickStep(t, "Scene.Wires.Panel.C"),
            Kelvo::Test::Wait(20, "the cross-fade"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CCrossedWiresMGButton>("Scene.Wires.Panel.A")->IsChecked());
        EXPECT_FALSE(t.At<CCrossedWiresMGButton>("Scene.Wires.Panel.B")->IsChecked());
        EXPECT_TRUE(t.At<CCrossedWiresMGButton>("Scene.Wires.Panel.C")->IsChecked());
        EXPECT_TRUE(t.At<CCrossedWiresMinigame>("Scene.Wires")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
