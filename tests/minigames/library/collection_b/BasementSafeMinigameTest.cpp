// The basement safe with the cipher's slide fields as digits: the dial's
// turn angle and time, the digits moved once a turn ends, the code judged
// after the last digit, busy turns ignored, the reset and the skip.
#include "minigames/library/collection_b/BasementSafeMinigame.h"

#include "minigames/library/minigames_x/CipherSlideField.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "logic/actions/MinigameActions.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test::safe_digit_recording {

// The cipher's slide field as the safe's digit, noting the safe's calls.
class CRecordingSafeDigit : public CCipherSlideField
{
    KELVO_DECLARE_CLASS(CRecordingSafeDigit, CCipherSlideField)

public:
    void SlideDigitUp(int steps) override
    {
        m_Calls.push_back("up " + std::to_string(steps));
        CCipherSlideField::SlideDigitUp(steps);
    }
    void SlideDigitDown(int steps) override
    {
        m_Calls.push_back("down " + std::to_string(steps));
        CCipherSlideField::SlideDigitDown(steps);
    }
    void MoveDigitToStart() override
    {
        const int from = GetCurrent();
        CCipherSlideField::MoveDigitToStart();
        m_Calls.push_back("to start " + std::to_string(std::abs(GetTarget() - from)));
    }
    void MoveDigitToSolution() override
    {
        const int from = GetCurrent();
        CCipherSlideField::MoveDigitToSolution();
        m_Calls.push_back("to solution " + std::to_string(std::abs(GetTarget() - from)));
    }
    void FadeDigitIn() override { m_Calls.push_back("fade in"); }
    void FadeDigitOut() override { m_Calls.push_back("fade out"); }
    void HideDigit() override { m_Calls.push_back("hide"); }
    void FinishDigitAnimations() override
    {
        m_Calls.push_back("finish");
        CCipherSlideField::FinishDigitAnimations();
    }

    std::vector<std::string> m_Calls;
};

KELVO_REGISTER_CLASS(CRecordingSafeDigit, 0)

bool CRecordingSafeDigit::DeclareClass(CClassDeclaration<CRecordingSafeDigit>&)
{
    return true;
}

} // namespace Kelvo::test::safe_digit_recording

namespace Kelvo::test {
namespace {

using CSafeDigitStandIn = safe_digit_recording::CRecordingSafeDigit;
constexpr float kSafePi = 3.1415927f;

class BasementSafe : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        MeskServices().m_SoundManager = m_SafeSounds;
        m_SafeSounds->m_Calls.clear();
        m_Digits.clear();
        m_Button.reset();
        m_Safe = Make<CBasementSafeMinigame>("Safe", m_Scene);
        m_Wheel = Make<CPanel>("Wheel", m_Scene);
        m_Cipher = Make<CPanel>("Cipher", m_Scene);
        ASSERT_TRUE(m_Safe && m_Wheel && m_Cipher);
        Refer(m_Safe, "Wheel", m_Wheel);
        Refer(m_Safe, "Cipher parent", m_Cipher);
        ListActions(m_Safe, {"OnGoodCode", "OnBadCode", "OnFinished"});
    }
    void TearDown() override
    {
        MinigamePlayTest::TearDown();
        MeskServices().m_SoundManager.reset();
    }
    std::shared_ptr<CSafeDigitStandIn> AddDigit(int accepted, const std::shared_ptr<CHierarchyObject>& parent = {})
    {
        auto digit = Make<CSafeDigitStandIn>("Digit" + std::to_string(m_Digits.size()), parent ? parent : m_Cipher);
        SetLibraryField(digit, "Solution position", std::to_string(accepted));
        m_Digits.push_back(digit);
        return digit;
    }
    void ClearWheel()
    {
        std::shared_ptr<IProperty> property = m_Safe->FindProperty("Wheel", "");
        ASSERT_TRUE(property);
        property->SetId(MESK_GUID{});
    }
    void Start()
    {
        m_Safe->StartMinigame();
        ASSERT_TRUE(m_Safe->IsActive());
        TakeMinigameLog();
        m_SafeSounds->m_Calls.clear();
        for (const auto& digit : m_Digits)
            digit->m_Calls.clear();
    }
    void Frames(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            m_Map->Update(0.05f);
    }
    // Frames until the dial and the digits rest.
    void Settle()
    {
        for (int frame = 0; frame < 200 && m_Safe->IsSafeBusy(); ++frame)
            m_Map->Update(0.05f);
        ASSERT_FALSE(m_Safe->IsSafeBusy());
    }
    static size_t CountOf(const Log& log, const std::string& entry)
    {
        return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
    }
    // Through the reflected function, as a map's button calls it.
    void Call(const char* name)
    {
        if (!m_Button)
            m_Button = Make<CWidget>("TurnButton", m_Scene);
        m_Button->RemoveTrigger("OnClick");
        ASSERT_TRUE(m_Button->ConnectTrigger("OnClick", m_Safe, name)) << name;
        m_Button->FireTrigger("OnClick");
    }

    std::shared_ptr<Kelvo::Test::CFakeSoundManager> m_SafeSounds = std::make_shared<Kelvo::Test::CFakeSoundManager>();
    std::shared_ptr<CBasementSafeMinigame> m_Safe;
    std::shared_ptr<CPanel> m_Wheel, m_Cipher;
    std::shared_ptr<CWidget> m_Button;
    std::vector<std::shared_ptr<CSafeDigitStandIn>> m_Digits;
};

TEST_F(BasementSafe, ATurnAngleIsAStepOfTheDialPerSymbolAtWheelSpeed)
{
    struct STurnCase
    {
        const char* letterCount;
        const char* function;
        float angle;
        float seconds;
        const char* sound;
    };
    const STurnCase cases[] = {
        {"12", "Rotate2Right", kSafePi / 3.0f, 0.6667f, "play(minigame_BasementSafe_RotateWheel_2.snd)"},
        {"12", "Rotate3Left", -kSafePi / 2.0f, 1.0f, "play(minigame_BasementSafe_RotateWheel_3.snd)"},
        {"8", "Rotate7Right", 7.0f * kSafePi / 4.0f, 3.5f, "play(minigame_BasementSafe_RotateWheel_7.snd)"},
        {"12", "Rotate4Left", -2.0f * kSafePi / 3.0f, 1.3333f, "play(minigame_BasementSafe_RotateWheel_4.snd)"},
    };
    for (const STurnCase& c : cases) {
        SCOPED_TRACE(c.function);
        StartOver();
        AddDigit(0);
        SetLibraryField(m_Safe, "Letter count", c.letterCount);
        Start();
        Call(c.function);
        EXPECT_EQ(m_SafeSounds->m_Calls, std::vector<std::string>{c.sound});
        // The digit starts to slide in the frame the dial stops.
        const float frame = 1.0f / 60.0f;
        float elapsed = 0.0f;
        while (!m_Digits[0]->IsDigitMoving() && elapsed < 5.0f) {
            m_Map->Update(frame);
            elapsed += frame;
        }
        EXPECT_NEAR(elapsed, c.seconds, 1.5f * frame);
        EXPECT_NEAR(m_Wheel->GetRotation(), c.angle, 1e-4f);
    }
}

TEST_F(BasementSafe, TheDigitsMoveOnlyOnceTheDialStops)
{
    AddDigit(0);
    Start();
    Call("Rotate3Right");
    Frames(0.5f);
    EXPECT_TRUE(m_Digits[0]->m_Calls.empty()) << "the dial still turns";
    Frames(0.6f);
    EXPECT_EQ(m_Digits[0]->m_Calls, (std::vector<std::string>{"up 3", "fade in"}));
    EXPECT_EQ(m_Digits[0]->GetTarget(), 3);
}

TEST_F(BasementSafe, TurnsWhileTheDialTurnsOrADigitSlidesAreIgnored)
{
    AddDigit(0);
    AddDigit(0);
    Start();
    Call("Rotate2Right");
    Call("Rotate7Left");
    EXPECT_EQ(m_SafeSounds->m_Calls.size(), 1u) << "the dial still turns";
    Frames(0.7f);
    ASSERT_TRUE(m_Digits[1]->IsDigitMoving());
    Call("Rotate3Left");
    EXPECT_EQ(m_SafeSounds->m_Calls.size(), 1u) << "a digit still slides";
    EXPECT_EQ(m_Safe->GetCurrentDigitIndex(), 1u);
    Settle();
    Call("Rotate3Left");
    EXPECT_EQ(m_SafeSounds->m_Calls.size(), 2u);
}

TEST_F(BasementSafe, EachTurnMovesTheDigitsNotYetSetAndSetsTheFirstOfThem)
{
    for (int i = 0; i < 3; ++i)
        AddDigit(0);
    Start();
    Call("Rotate3Right");
    Settle();
    Call("Rotate2Left");
    Settle();
    Call("Rotate4Right");
    Settle();
    m_Map->Update(0.05f);
    EXPECT_EQ(m_Digits[0]->GetCurrent(), 3);
    EXPECT_EQ(m_Digits[1]->GetCurrent(), 1);
    EXPECT_EQ(m_Digits[2]->GetCurrent(), 5);
    EXPECT_EQ(m_Digits[1]->m_Calls, (std::vector<std::string>{"up 3", "down 2", "fade in"}));
    EXPECT_EQ(CountOf(MinigameLog(), "OnBadCode"), 1u) << "judged once the last is set";
    EXPECT_EQ(m_Safe->GetCurrentDigitIndex(), 0u);
    EXPECT_EQ(m_Digits[2]->GetCurrent(), 5) << "the digits keep their symbols";
}

TEST_F(BasementSafe, DigitsAreFoundInTheCipherSubtreeDepthFirstAndHiddenAtTheFirstSetUp)
{
    auto group = Make<CPanel>("Group", m_Cipher);
    auto inner = AddDigit(0, group);
    auto outer = AddDigit(0);
    auto nested = AddDigit(0, inner);
    m_Safe->StartMinigame();
    ASSERT_EQ(m_Safe->GetDigits().size(), 3u);
    EXPECT_EQ(m_Safe->GetDigits()[0], std::dynamic_pointer_cast<ISafeDigit>(inner));
    EXPECT_EQ(m_Safe->GetDigits()[1], std::dynamic_pointer_cast<ISafeDigit>(nested));
    EXPECT_EQ(m_Safe->GetDigits()[2], std::dynamic_pointer_cast<ISafeDigit>(outer));
    for (const auto& digit : m_Digits)
        EXPECT_EQ(digit->m_Calls, std::vector<std::string>{"hide"});
}

TEST_F(BasementSafe, TheRightCodeRaisesOnGoodCodeWhoseFinishActionFinishesOnce)
{
    AddDigit(3);
    AddDigit(1);
    auto finish = Make<CFinishMinigameAction>("OnGoodCode_Finish", m_Safe);
    Refer(finish, "Target", m_Safe);
    Start();
    Call("Rotate3Right");
    Settle();
    Call("Rotate2Left");
    Settle();
    Frames(0.5f);
    EXPECT_EQ(m_Digits[0]->GetCurrent(), 3);
    EXPECT_EQ(m_Digits[1]->GetCurrent(), 1);
    EXPECT_EQ(CountOf(MinigameLog(), "OnGoodCode"), 1u);
    EXPECT_EQ(CountOf(MinigameLog(), "OnBadCode"), 0u);
    EXPECT_EQ(CountOf(MinigameLog(), "OnFinished"), 1u);
    EXPECT_TRUE(m_Safe->IsFinished());
}

TEST_F(BasementSafe, ASafeWithoutDigitsPassesAtEveryUpdate)
{
    Start();
    m_Map->Update(0.05f);
    m_Map->Update(0.05f);
    EXPECT_EQ(CountOf(MinigameLog(), "OnGoodCode"), 2u);
    Call("Rotate2Right");
    EXPECT_TRUE(m_SafeSounds->m_Calls.empty()) << "no digit is left to set";
}

TEST_F(BasementSafe, NoWheelOrNoSymbolsMakeTheTurnsDoNothing)
{
    AddDigit(0);
    ClearWheel();
    Start();
    Call("Rotate2Right");
    EXPECT_TRUE(m_SafeSounds->m_Calls.empty());

    Refer(m_Safe, "Wheel", m_Wheel);
    SetLibraryField(m_Safe, "Letter count", "0");
    Call("Rotate2Right");
    EXPECT_TRUE(m_SafeSounds->m_Calls.empty());
    EXPECT_FALSE(m_Safe->IsSafeBusy());
    EXPECT_EQ(m_Wheel->GetRotation(), 0.0f);
}

TEST_F(BasementSafe, AWheelSpeedOfZeroTurnsAtOnce)
{
    AddDigit(0);
    SetLibraryField(m_Safe, "Wheel Speed", "0");
    Start();
    Call("Rotate3Right");
    Frames(0.05f);
    EXPECT_NEAR(m_Wheel->GetRotation(), kSafePi / 2.0f, 1e-4f);
    EXPECT_EQ(m_Digits[0]->GetTarget(), 3);
}

TEST_F(BasementSafe, AResetTurnsTheDialBackTheShortWayAndHidesTheDigitsAtTheirStarts)
{
    AddDigit(0);
    AddDigit(0);
    Start();
    Call("Rotate7Right");
    Settle();
    m_Wheel->SetRotation(5.0f);
    for (const auto& digit : m_Digits)
        digit->m_Calls.clear();
    m_Safe->ResetMinigame();
    EXPECT_EQ(m_SafeSounds->m_Calls.back(), "play(minigame_BasementSafe_RotateWheel_4.snd)");
    EXPECT_EQ(m_Safe->GetCurrentDigitIndex(), 0u);
    for (const auto& digit : m_Digits) {
        EXPECT_EQ(digit->GetTarget(), 0);
        EXPECT_EQ(digit->m_Calls, (std::vector<std::string>{"finish", "to start 7", "fade out"}));
    }
    Settle();
    EXPECT_NEAR(m_Wheel->GetRotation(), 2.0f * kSafePi, 1e-4f) << "5 is -1.28: on by 1.28, the short way";
    EXPECT_EQ(m_Digits[0]->m_Calls.size(), 3u) << "the turn back moves no digit";

    m_SafeSounds->m_Calls.clear();
    m_Safe->ResetMinigame();
    EXPECT_EQ(m_SafeSounds->m_Calls, std::vector<std::string>{"play(minigame_BasementSafe_RotateWheel_4.snd)"})
        << "a reset at index 0 still plays";
}

TEST_F(BasementSafe, ASkipShowsTheSolutionAndTheCodePassesOnceTheDigitsStop)
{
    AddDigit(4);
    AddDigit(2);
    Start();
    m_Safe->PerformSkip();
    EXPECT_EQ(m_Digits[0]->m_Calls, (std::vector<std::string>{"finish", "to solution 4", "fade in"}));
    EXPECT_EQ(m_Safe->GetCurrentDigitIndex(), 2u);
    m_Map->Update(0.05f);
    EXPECT_EQ(CountOf(MinigameLog(), "OnGoodCode"), 0u) << "the digits still slide";
    Settle();
    m_Map->Update(0.05f);
    EXPECT_EQ(CountOf(MinigameLog(), "OnGoodCode"), 1u);
}

// The safe as a player meets it: the map's turn buttons clicked through the
// input queue, with the cipher's own slide fields as digits and the game
// saved and loaded between the two turns.
TEST_F(BasementSafe, ACodeDialledByButtonsAroundASaveOpensTheSafe)
{
    m_Cipher->SetPosition({600.0f, 100.0f});
    for (const char* name : {"Digit0", "Digit1"}) {
        auto digit = Make<CCipherSlideField>(name, m_Cipher);
        SetLibraryField(digit, "Symbol count", "10");
        // 2 up for both, then 3 down for the second: 2 and 9.
        SetLibraryField(digit, "Solution position", name == std::string("Digit0") ? "2" : "9");
    }
    auto button = [this](const std::string& name, const vec2& at, const char* function) {
        auto widget = Make<CWidget>(name, m_Scene);
        widget->SetPosition(at);
        widget->SetWidth(60.0f);
        widget->SetHeight(60.0f);
        ASSERT_TRUE(widget->ConnectTrigger("OnClick", m_Safe, function));
    };
    button("TwoRight", {200.0f, 500.0f}, "Rotate2Right");
    button("ThreeLeft", {300.0f, 500.0f}, "Rotate3Left");
    WireRoom(m_Safe);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    ASSERT_TRUE(Find<CBasementSafeMinigame>("Scene.Safe")->IsActive());

    Click({230.0f, 530.0f});
    MinigamePlayTest::Frames(150);
    EXPECT_EQ(Find<CCipherSlideField>("Scene.Cipher.Digit0")->GetCurrent(), 2);
    EXPECT_EQ(Find<CCipherSlideField>("Scene.Cipher.Digit1")->GetCurrent(), 2);

    SaveAndLoad();
    Enter();
    m_Safe = Find<CBasementSafeMinigame>("Scene.Safe");
    ASSERT_TRUE(m_Safe && m_Safe->IsActive());
    TakeMinigameLog();
    Click({330.0f, 530.0f});
    MinigamePlayTest::Frames(150);
    EXPECT_EQ(Find<CCipherSlideField>("Scene.Cipher.Digit0")->GetCurrent(), 2) << "already set";
    EXPECT_EQ(Find<CCipherSlideField>("Scene.Cipher.Digit1")->GetCurrent(), 9);
    EXPECT_EQ(MinigameLogOf("On"), Log{"OnGoodCode"});
}

// The safe as the map wires it: its turn buttons below the dial, a wrong
// code that the map answers with a reset, and the right one that finishes.
// Digits of 10 symbols accepting 2 and 9: 3 left and 2 right set 7 and 9,
// which is wrong; 2 right and 3 left set 2 and 9. A second turn pressed
// while the dial turns is refused.
const bool kBasementSafePlayed = AddBoardPlay({
    "BasementSafe",
    [](BoardPlayTest& t) {
        auto safe = t.Placed<CBasementSafeMinigame>("Safe", t.Scene(), {100.0f, 80.0f}, {700.0f, 500.0f});
        ASSERT_TRUE(safe);
        auto wheel = t.Placed<CPanel>("Wheel", safe, {50.0f, 50.0f}, {200.0f, 200.0f});
        auto cipher = t.Placed<CPanel>("Cipher", safe, {300.0f, 50.0f}, {200.0f, 200.0f});
        for (const char* name : {"Digit0", "Digit1"}) {
            auto digit = t.Placed<CCipherSlideField>(name, cipher, {name == std::string("Digit0") ? 0.0f : 60.0f, 0.0f},
                                                     {40.0f, 160.0f});
            ASSERT_TRUE(digit);
            SetLibraryField(digit, "Symbol count", "10");
            SetLibraryField(digit, "Solution position", name == std::string("Digit0") ? "2" : "9");
            SetLibraryField(digit, "Switch time", "0.25");
        }
        auto buttons = t.Placed<CPanel>("Buttons", safe, {50.0f, 350.0f}, {400.0f, 100.0f});
        auto button = [&t, &safe, &buttons](const std::string& name, float x, const char* function) {
            auto made = t.Placed<CPanel>(name, buttons, {x, 20.0f}, {80.0f, 60.0f});
            ASSERT_TRUE(made && made->ConnectTrigger("OnClick", safe, function)) << name;
        };
        button("TwoRight", 20.0f, "Rotate2Right");
        button("ThreeLeft", 200.0f, "Rotate3Left");
        t.Refer(safe, "Wheel", wheel);
        t.Refer(safe, "Cipher parent", cipher);
        SetLibraryField(safe, "Wheel Speed", "360");
        t.ListActions(safe, {"OnGoodCode", "OnBadCode", "OnFinished"});
        t.Refer(t.Make<CFinishMinigameAction>("OnGoodCode_Finish", safe), "Target", safe);
        t.Refer(t.Make<CResetMGAction>("OnBadCode_Reset", safe), "Minigame", safe);
        t.WireRoom(safe);
    },
    {"Scene.Safe", "Scene.Safe.Buttons", "Scene.Safe.Cipher", "Scene.Safe.Wheel"},
    [](BoardPlayTest& t) {
        auto turn = [&t](const char* button, int frames) {
            return Kelvo::Test::SPlayStep{std::string("turn ") + button,
                                          [&t, button] { t.ClickOn(std::string("Scene.Safe.Buttons.") + button); },
                                          frames};
        };
        auto digits = [&t](const char* what, int first, int second, uint32_t index) {
            return Kelvo::Test::SPlayStep{what, [&t, first, second, index] {
                                              EXPECT_EQ(t.At<CCipherSlideField>("Scene.Safe.Cipher.Digit0")->GetCurrent(),
                                                        first);
                                              EXPECT_EQ(t.At<CCipherSlideField>("Scene.Safe.Cipher.Digit1")->GetCurrent(),
                                                        second);
                                              EXPECT_EQ(t.At<CBasementSafeMinigame>("Scene.Safe")->GetCurrentDigitIndex(),
                                                        index);
                                              EXPECT_FALSE(t.At<CBasementSafeMinigame>("Scene.Safe")->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            {"3 left, and 2 right while the dial turns",
             [&t] {
                 t.ClickOn("Scene.Safe.Buttons.ThreeLeft");
                 t.ClickOn("Scene.Safe.Buttons.TwoRight");
             },
             40},
            digits("the first digit set to 7", 7, 7, 1u),
            turn("TwoRight", 60),
            {"the wrong code reset the safe",
             [&t] {
                 EXPECT_EQ(MinigameLogOf("OnBadCode"), Log{"OnBadCode"});
                 EXPECT_NEAR(t.At<CWidget>("Scene.Safe.Wheel")->GetRotation(), 0.0f, 1e-4f);
             }},
            digits("the digits back at their start", 0, 0, 0u),
            turn("TwoRight", 40),
            digits("the first digit set to 2", 2, 2, 1u),
            turn("ThreeLeft", 40),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CCipherSlideField>("Scene.Safe.Cipher.Digit0")->GetCurrent(), 2);
        EXPECT_EQ(t.At<CCipherSlideField>("Scene.Safe.Cipher.Digit1")->GetCurrent(), 9);
        EXPECT_TRUE(t.At<CBasementSafeMinigame>("Scene.Safe")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnGoodCode"), Log{"OnGoodCode"});
        EXPECT_EQ(MinigameLogOf("OnBadCode"), Log{"OnBadCode"});
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
