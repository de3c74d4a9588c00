// The meter: a strip scrolled by whole steps, one second a move, driven by
// sliders; each move that ends on the next proper value counts it and the
// minigame finishes once the last is counted.
#include "minigames/library/collection_a/MeterMinigame.h"

#include "core/engine/interface/MeskServices.h"
#include "scenario/Scenario.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/ReflectedCalls.h"
#include "tests/widgets/input/RecordingRenderer.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kMeterFrame = 1.0f / 60.0f;

// An image that keeps the last texture rectangle it was given.
class CWindowDrawable : public CRecordedDrawable
{
public:
    bool SetTexRect(float left, float top, float right, float bottom) override
    {
        m_Window = {left, top, right, bottom};
        return true;
    }
    std::array<float, 4> m_Window{};
};

class CWindowRenderer : public CRecordingRenderer
{
public:
    std::shared_ptr<IGfxImage2D> CreateImage2D() override { return std::make_shared<CWindowDrawable>(); }
};

class Meter : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_Renderer = m_Renderer;
    }
    void TearDown() override
    {
        MeskServices().m_Renderer.reset();
        MinigameTest::TearDown();
    }
    // A textured meter of the steps and proper values, loaded.
    std::shared_ptr<CMeter> MakeMeter(const std::vector<std::string>& proper, const std::string& steps = "100",
                                      bool textured = true)
    {
        auto meter = Make<CMeter>("Meter", m_Scene);
        if (textured)
            meter->SetTextureName("strip.png");
        SetLibraryField(meter, "Number of Steps", steps);
        SetLibraryTexts(meter, "Proper Steps Values", proper);
        meter->OnLoad();
        return meter;
    }
    static const std::array<float, 4>& Window(const std::shared_ptr<CMeter>& meter)
    {
        return dynamic_cast<const CWindowDrawable&>(*meter->GetImage()).m_Window;
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kMeterFrame)
            m_Map->Update(kMeterFrame);
    }
    // Moves the meter to the step and lets the move end.
    void MoveTo(const std::shared_ptr<CMeter>& meter, uint32_t step)
    {
        const uint32_t now = meter->GetCurrentStep();
        ASSERT_TRUE(meter->ScrollBySteps(step > now ? step - now : now - step, step < now));
        Run(1.1f);
        ASSERT_EQ(meter->GetCurrentStep(), step);
    }

    std::shared_ptr<CWindowRenderer> m_Renderer = std::make_shared<CWindowRenderer>();
};

TEST_F(Meter, EveryMoveScrollsTheWindowForOneSecond)
{
    for (uint32_t steps : {5u, 1u, 50u}) {
        SCOPED_TRACE(steps);
        StartOver();
        MeskServices().m_Renderer = m_Renderer;
        auto meter = MakeMeter({"7"});
        EXPECT_EQ(meter->GetStepSize(), 1.0f);
        ASSERT_TRUE(meter->ScrollBySteps(steps, false));
        EXPECT_FALSE(meter->ScrollBySteps(1, false)) << "one move at a time";
        Run(0.5f);
        EXPECT_NEAR(meter->GetScrollPosition(), 0.5f * static_cast<float>(steps), 0.02f * static_cast<float>(steps));
        EXPECT_EQ(meter->GetCurrentStep(), 0u) << "the step changes when the move ends";
        Run(0.5f);
        m_Map->Update(kMeterFrame);
        EXPECT_FALSE(meter->IsScrolling());
        EXPECT_FLOAT_EQ(meter->GetScrollPosition(), static_cast<float>(steps));
        EXPECT_EQ(meter->GetCurrentStep(), steps);
        EXPECT_FLOAT_EQ(Window(meter)[0], static_cast<float>(steps) / 100.0f);
        EXPECT_FLOAT_EQ(Window(meter)[2], 1.0f + static_cast<float>(steps) / 100.0f);
        EXPECT_EQ(Window(meter)[3], 1.0f) << "only the horizontal coordinates move";
    }
}

TEST_F(Meter, ALongFrameEndsTheMoveOnItsTarget)
{
    auto meter = MakeMeter({"3"});
    ASSERT_TRUE(meter->ScrollBySteps(3, false));
    m_Map->Update(5.0f);
    EXPECT_EQ(meter->GetScrollPosition(), 3.0f);
    EXPECT_TRUE(meter->IsSolved());
    ASSERT_TRUE(meter->ScrollBySteps(2, true));
    m_Map->Update(5.0f);
    EXPECT_EQ(meter->GetScrollPosition(), 1.0f);
    EXPECT_EQ(meter->GetCurrentStep(), 1u);
}

TEST_F(Meter, AStoredLastProperStepAtTheIntMaximumEndsAMoveWithoutOverflow)
{
    auto meter = MakeMeter({"3", "5"});
    SetLibraryField(meter, "To Last Proper Step", "2147483647");
    MoveTo(meter, 3);
    EXPECT_EQ(meter->GetLastProperStep(), 2147483647) << "no proper value lies beyond it";
    EXPECT_TRUE(meter->IsSolved());
    meter->PlayRemainingStepScenarios();
}

TEST_F(Meter, OnlyMovesEndingOnTheNextProperValueCountIt)
{
    auto meter = MakeMeter({"10", "20"});
    MoveTo(meter, 20);
    EXPECT_EQ(meter->GetLastProperStep(), -1) << "20 is not next yet";
    MoveTo(meter, 5);
    MoveTo(meter, 15);
    EXPECT_EQ(meter->GetLastProperStep(), -1) << "10 was only passed";
    MoveTo(meter, 10);
    EXPECT_EQ(meter->GetLastProperStep(), 0);
    EXPECT_FALSE(meter->IsSolved());
    MoveTo(meter, 20);
    EXPECT_EQ(meter->GetLastProperStep(), 1);
    EXPECT_TRUE(meter->IsSolved());
}

TEST_F(Meter, TheSameValueTwiceNeedsTwoMoves)
{
    auto meter = MakeMeter({"10", "10"});
    MoveTo(meter, 10);
    EXPECT_FALSE(meter->IsSolved());
    MoveTo(meter, 12);
    MoveTo(meter, 10);
    EXPECT_TRUE(meter->IsSolved());
}

TEST_F(Meter, MovesPastEitherEndAreRefused)
{
    auto meter = MakeMeter({}, "10");
    EXPECT_FALSE(meter->ScrollBySteps(11, false));
    EXPECT_FALSE(meter->ScrollBySteps(1, true)) << "below step 0";
    EXPECT_FALSE(meter->IsScrolling());
    MoveTo(meter, 10);
    EXPECT_FALSE(meter->IsSolved()) << "without proper values nothing is counted, so nothing solves";
    EXPECT_FALSE(meter->ScrollBySteps(1, false));
    EXPECT_FALSE(meter->ScrollBySteps(11, true));

    StartOver();
    MeskServices().m_Renderer = m_Renderer;
    auto none = MakeMeter({}, "0");
    EXPECT_EQ(none->GetStepSize(), 0.0f) << "no steps: no step size";
    EXPECT_FALSE(none->ScrollBySteps(1, false));
}

TEST_F(Meter, AMeterWithoutAnImageNeverEndsItsMove)
{
    auto meter = MakeMeter({"5"}, "100", false);
    ASSERT_TRUE(meter->ScrollBySteps(5, false));
    Run(2.0f);
    EXPECT_TRUE(meter->IsScrolling());
    EXPECT_EQ(meter->GetCurrentStep(), 0u);
    EXPECT_FALSE(meter->ScrollBySteps(1, false));
}

class MeterPlay : public Meter
{
protected:
    void SetUp() override
    {
        Meter::SetUp();
        m_Minigame = Make<CMeterMinigame>("MeterGame", m_Scene);
        ListActions(m_Minigame, {"OnFinished"});
        m_Meter = MakeMeter({"5", "10"});
        m_Slider = Make<CMeterSlider>("Slider", m_Scene);
        Refer(m_Slider, "Connected Meter", m_Meter);
        SetLibraryField(m_Slider, "Connected Meter Steps", "5");
        SetLibraryField(m_Slider, "Number of Steps", "4");
        SetLibraryField(m_Slider, "Distance Between Steps", "30");
        m_Slider->OnLoad();
        m_Minigame->StartMinigame();
        ASSERT_TRUE(m_Minigame->IsActive());
        ASSERT_EQ(m_Minigame->GetMeter(), m_Meter);
        TakeMinigameLog();
    }
    void Call(const char* function)
    {
        ASSERT_TRUE(Kelvo::Test::CallByName(m_Slider, function));
    }

    std::shared_ptr<CMeterMinigame> m_Minigame;
    std::shared_ptr<CMeter> m_Meter;
    std::shared_ptr<CMeterSlider> m_Slider;
};

TEST_F(MeterPlay, TwoSlidesToTheProperValuesFinishOnceAfterTheSecondMove)
{
    Call("SlideLeft");
    EXPECT_EQ(m_Slider->GetCurrentStep(), 0u) << "at step 0 sliding left does nothing";
    EXPECT_FALSE(m_Meter->IsScrolling());

    Call("SlideRight");
    EXPECT_EQ(m_Slider->GetCurrentStep(), 1u);
    EXPECT_TRUE(m_Slider->IsFlying());
    Call("SlideRight");
    EXPECT_EQ(m_Slider->GetCurrentStep(), 1u) << "not during the flight";
    Run(1.0f);
    m_Map->Update(kMeterFrame);
    EXPECT_EQ(m_Meter->GetLastProperStep(), 0);
    EXPECT_NEAR(m_Slider->GetPosition().x, 30.0f, 1e-3f);
    Call("SlideRight");
    EXPECT_EQ(m_Slider->GetCurrentStep(), 2u);
    Run(0.5f);
    EXPECT_FALSE(m_Minigame->IsFinished());
    Run(0.5f);
    m_Map->Update(kMeterFrame);
    m_Map->Update(kMeterFrame);
    EXPECT_TRUE(m_Minigame->IsFinished());
    Run(0.5f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(MeterPlay, ASkipPlaysTheScenariosStillAheadAndFinishes)
{
    std::vector<std::shared_ptr<CScenario>> scenarios;
    for (int i = 0; i < 2; ++i) {
        scenarios.push_back(MakeTimedScenario("Proper" + std::to_string(i), 5.0f));
        AppendLibraryReference(m_Meter, "Proper Steps Scenarios", scenarios.back());
    }
    Call("SlideRight");
    Run(1.1f);
    EXPECT_TRUE(scenarios[0]->IsPlaying()) << "the first proper value plays its scenario";
    scenarios[0]->Stop();
    m_Minigame->PerformSkip();
    EXPECT_FALSE(scenarios[0]->IsPlaying());
    EXPECT_TRUE(scenarios[1]->IsPlaying());
    EXPECT_TRUE(m_Minigame->IsFinished());
    EXPECT_EQ(m_Meter->GetCurrentStep(), 5u) << "the meter itself stays";
}

// The meter met in its room: a button whose click calls the slider's
// "SlideRight", the map written and read back, the clicks through the input
// queue.
class MeterRoom : public MinigamePlayTest
{
protected:
    // The minigame stands before its meter, so it sees a move's end in the
    // frame after the one in which the meter counted the value.
    void Build(const std::vector<std::string>& proper)
    {
        auto minigame = Make<CMeterMinigame>("MeterGame", m_Scene);
        auto meter = Make<CMeter>("Meter", m_Scene);
        auto slider = Make<CMeterSlider>("Slider", m_Scene);
        auto button = Make<CWidget>("Right", m_Scene);
        ASSERT_TRUE(minigame && meter && slider && button);
        ListActions(minigame, {"OnFinished"});
        meter->SetTextureName("strip.png");
        SetLibraryTexts(meter, "Proper Steps Values", proper);
        Refer(slider, "Connected Meter", meter);
        SetLibraryField(slider, "Number of Steps", "4");
        button->SetPosition(kButton);
        button->SetWidth(40.0f);
        button->SetHeight(40.0f);
        button->ConnectTrigger("OnClick", slider, "SlideRight");
        WireRoom(minigame);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        ASSERT_TRUE(Minigame()->IsActive());
    }
    std::shared_ptr<CMeterMinigame> Minigame() const { return Find<CMeterMinigame>("Scene.MeterGame"); }
    std::shared_ptr<CMeter> TheMeter() const { return Find<CMeter>("Scene.Meter"); }
    void PressRight() { Click(kButton + vec2(20.0f, 20.0f)); }

    static constexpr vec2 kButton{600.0f, 500.0f};
};

// A move saved half-way ends after the load and counts its value.
TEST_F(MeterRoom, AMoveSavedHalfWayEndsAfterTheLoadAndCounts)
{
    Build({"5", "10"});
    PressRight();
    Frames(30);
    ASSERT_TRUE(TheMeter()->IsScrolling());
    SaveAndLoad();
    Enter();
    EXPECT_TRUE(TheMeter()->IsScrolling());
    Frames(40);
    EXPECT_FALSE(TheMeter()->IsScrolling());
    EXPECT_EQ(TheMeter()->GetCurrentStep(), 5u);
    EXPECT_FLOAT_EQ(TheMeter()->GetScrollPosition(), 5.0f);
    EXPECT_EQ(TheMeter()->GetLastProperStep(), 0);
    PressRight();
    Frames(70);
    EXPECT_TRUE(Minigame()->IsFinished());
}

// The last value counted, and the game saved before the minigame saw it:
// the loaded meter is still solved.
TEST_F(MeterRoom, AMeterSavedRightAfterItsLastValueFinishesAfterTheLoad)
{
    Build({"5"});
    PressRight();
    for (int frame = 0; frame < 120 && TheMeter()->IsScrolling(); ++frame)
        Frame();
    ASSERT_TRUE(TheMeter()->IsSolved());
    ASSERT_FALSE(Minigame()->IsFinished());
    Leave();
    SaveAndLoad();
    Enter();
    Frames(2);
    EXPECT_TRUE(Minigame()->IsFinished());
}

// Without proper values a move counts nothing: the game plays on, whether
// the minigame sees the move's end straight away or after a save and a load
// (the solved flag is not stored), and only a skip finishes it.
TEST_F(MeterRoom, WithoutProperValuesAMoveFinishesNothingWithOrWithoutASave)
{
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved after the move" : "straight");
        StartOver();
        Build({});
        PressRight();
        for (int frame = 0; frame < 120 && TheMeter()->IsScrolling(); ++frame)
            Frame();
        ASSERT_FALSE(TheMeter()->IsScrolling());
        ASSERT_EQ(TheMeter()->GetCurrentStep(), 5u);
        if (saved) {
            Leave();
            SaveAndLoad();
            Enter();
        }
        Frames(3);
        EXPECT_FALSE(TheMeter()->IsSolved());
        EXPECT_FALSE(Minigame()->IsFinished());
        Minigame()->SkipMinigame();
        EXPECT_TRUE(Minigame()->IsFinished());
    }
}

// A meter with its slider and two buttons on a panel, the values 5 and 10
// to reach in turn: right to 5 counts it, left back to 0 and right to 5
// again count nothing, and right on to 10 wins.
const bool kMeterPlayed = AddBoardPlay({
    "Meter",
    [](BoardPlayTest& t) {
        auto minigame = t.Make<CMeterMinigame>("MeterGame", t.Scene());
        auto panel = t.Placed<CWidget>("Panel", t.Scene(), {100.0f, 100.0f}, {500.0f, 300.0f});
        auto meter = t.Make<CMeter>("Meter", panel);
        meter->SetPosition({50.0f, 50.0f});
        meter->SetTextureName("strip.png");
        SetLibraryTexts(meter, "Proper Steps Values", {"5", "10"});
        auto slider = t.Placed<CMeterSlider>("Slider", panel, {50.0f, 200.0f}, {20.0f, 20.0f});
        t.Refer(slider, "Connected Meter", meter);
        SetLibraryField(slider, "Number of Steps", "4");
        const char* buttons[][2] = {{"Left", "SlideLeft"}, {"Right", "SlideRight"}};
        for (int i = 0; i < 2; ++i) {
            auto button = t.Placed<CWidget>(buttons[i][0], panel,
                                            {300.0f + 60.0f * static_cast<float>(i), 200.0f}, {40.0f, 40.0f});
            button->ConnectTrigger("OnClick", slider, buttons[i][1]);
        }
        t.ListActions(minigame, {"OnFinished"});
        t.WireRoom(minigame);
    },
    {"Scene.Panel"},
    [](BoardPlayTest& t) {
        auto meter = [&t](const char* what, uint32_t step, int lastProper) {
            return Kelvo::Test::SPlayStep{what, [&t, step, lastProper] {
                                              auto shown = t.At<CMeter>("Scene.Panel.Meter");
                                              EXPECT_FALSE(shown->IsScrolling());
                                              EXPECT_EQ(shown->GetCurrentStep(), step);
                                              EXPECT_EQ(shown->GetLastProperStep(), lastProper);
                                              EXPECT_FALSE(t.At<CMeterMinigame>("Scene.MeterGame")->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Panel.Right"),
            Kelvo::Test::Wait(70, "the meter scrolls"),
            meter("5 counted", 5, 0),
            BoardPlayTest::ClickStep(t, "Scene.Panel.Left"),
            Kelvo::Test::Wait(70, "the meter scrolls"),
            meter("back at 0", 0, 0),
            BoardPlayTest::ClickStep(t, "Scene.Panel.Right"),
            Kelvo::Test::Wait(70, "the meter scrolls"),
            meter("5 again counts nothing", 5, 0),
            BoardPlayTest::ClickStep(t, "Scene.Panel.Right"),
            Kelvo::Test::Wait(70, "the meter scrolls"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CMeter>("Scene.Panel.Meter")->GetCurrentStep(), 10u);
        EXPECT_TRUE(t.At<CMeterMinigame>("Scene.MeterGame")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
