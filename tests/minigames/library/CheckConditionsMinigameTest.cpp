// The check-conditions minigame finishes in the first active frame in which
// the conditions of its list hold, all of them or any one; it has no board,
// no skip and no reset of its own.
#include "minigames/library/minigames2/CheckConditionsMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "logic/conditions/Condition.h"
#include "logic/conditions/ObjectConditions.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/ToggleButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// A condition whose answer the test sets.
class CSettableMinigameCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CSettableMinigameCondition, CCondition)

public:
    bool m_Holds = false;

protected:
    bool Evaluate() override { return m_Holds; }
};

KELVO_REGISTER_CLASS(CSettableMinigameCondition, 0)

bool CSettableMinigameCondition::DeclareClass(CClassDeclaration<CSettableMinigameCondition>&)
{
    return true;
}

namespace {

class CheckConditionsMinigame : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Checker = Make<CCheckConditionsMinigame>("Checker", m_Scene);
        ASSERT_TRUE(m_Checker);
        ListActions(m_Checker, {"OnFinished", "OnSkipped"});
    }
    std::shared_ptr<CSettableMinigameCondition> AddCondition(const std::string& name, bool holds)
    {
        auto condition = Make<CSettableMinigameCondition>("Conditions_" + name, m_Checker);
        if (condition)
            condition->m_Holds = holds;
        return condition;
    }
    void SetAll(bool all) { m_Checker->FindProperty("All conditions must be true", "")->SetBool(all); }
    // Starts the minigame and forgets what the start logged.
    void Start()
    {
        m_Checker->StartMinigame();
        ASSERT_TRUE(m_Checker->IsActive());
        TakeMinigameLog();
    }

    std::shared_ptr<CCheckConditionsMinigame> m_Checker;
};

TEST_F(CheckConditionsMinigame, AllModeIsOffByDefaultAndTheListTakesConditions)
{
    EXPECT_FALSE(m_Checker->AllConditionsMustHold());
    SetAll(true);
    EXPECT_TRUE(m_Checker->AllConditionsMustHold());
    EXPECT_EQ(m_Checker->GetObjectFlags() & CHECK_CONDITIONS_FLAG_ALL, CHECK_CONDITIONS_FLAG_ALL);
    auto property = m_Checker->FindProperty("Conditions", "");
    ASSERT_TRUE(property);
    EXPECT_EQ(property->GetField()->GetDescription(), "When those Conditions are fulfilled, the minigame is solved.");
}

TEST_F(CheckConditionsMinigame, AFailingConditionKeepsItRunningUntilItHolds)
{
    for (bool all : {true, false}) {
        SCOPED_TRACE(all ? "all" : "any");
        StartOver();
        SetAll(all);
        auto condition = AddCondition("Lever", false);
        Start();
        m_Checker->Update(0.1f);
        m_Checker->Update(0.1f);
        EXPECT_TRUE(m_Checker->IsActive());
        EXPECT_FALSE(m_Checker->IsFinished());

        condition->m_Holds = true;
        m_Checker->Update(0.1f);
        EXPECT_TRUE(m_Checker->IsFinished());
        m_Checker->Update(0.1f);
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    }
}

TEST_F(CheckConditionsMinigame, TheFlagChoosesBetweenEveryAndAnyCondition)
{
    struct SCase
    {
        const char* what;
        std::vector<bool> answers;
        bool finishesAll;
        bool finishesAny;
    };
    const std::vector<SCase> cases = {
        {"one of two holds", {false, true}, false, true},
        {"both hold", {true, true}, true, true},
        {"none holds", {false, false}, false, false},
        {"no entries", {}, true, true},
    };
    for (const SCase& c : cases) {
        for (bool all : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (all ? " (all)" : " (any)"));
            StartOver();
            SetAll(all);
            for (size_t i = 0; i < c.answers.size(); ++i)
                AddCondition(std::to_string(i), c.answers[i]);
            Start();
            m_Checker->Update(0.016f);
            EXPECT_EQ(m_Checker->IsFinished(), all ? c.finishesAll : c.finishesAny);
        }
    }
}

TEST_F(CheckConditionsMinigame, EntriesThatAreNoConditionsFinishInAllModeAndNeverInAnyMode)
{
    for (bool all : {true, false}) {
        SCOPED_TRACE(all ? "all" : "any");
        StartOver();
        SetAll(all);
        Make<CLoggingAction>("Conditions_Note", m_Checker);
        Start();
        m_Checker->Update(0.016f);
        m_Checker->Update(0.016f);
        EXPECT_EQ(m_Checker->IsFinished(), all);
        // The entries are only looked at, never run.
        EXPECT_EQ(MinigameLogOf("Conditions"), Log{});
    }
}

TEST_F(CheckConditionsMinigame, NothingIsCheckedBeforeTheStartOrAfterAStop)
{
    AddCondition("Open", true);
    m_Checker->Update(0.016f);
    EXPECT_FALSE(m_Checker->IsFinished());
    m_Checker->FinishMinigame();
    EXPECT_FALSE(m_Checker->IsFinished()) << "a minigame that never started does not finish";

    Start();
    m_Checker->StopMinigame();
    m_Checker->Update(0.016f);
    EXPECT_FALSE(m_Checker->IsFinished());
    m_Checker->StartMinigame();
    m_Checker->Update(0.016f);
    EXPECT_TRUE(m_Checker->IsFinished());
}

TEST_F(CheckConditionsMinigame, ASkipAloneDoesNotFinishButTheMapsAnswerToItDoes)
{
    auto condition = AddCondition("Door", false);
    Start();
    m_Checker->SkipMinigame();
    EXPECT_EQ(MinigameLogOf("OnSkipped"), Log{"OnSkipped"});
    EXPECT_TRUE(m_Checker->IsActive());
    EXPECT_FALSE(m_Checker->IsFinished());
    m_Checker->Update(0.016f);
    EXPECT_FALSE(m_Checker->IsFinished());

    // What the map's "OnSkipped" actions would do.
    condition->m_Holds = true;
    m_Checker->Update(0.016f);
    EXPECT_TRUE(m_Checker->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(CheckConditionsMinigame, AResetChangesNothingAndSaysNothing)
{
    AddCondition("Door", false);
    Start();
    m_Checker->ResetMinigame();
    EXPECT_EQ(TakeMinigameLog(), Log{});
    EXPECT_TRUE(m_Checker->IsActive());
    EXPECT_FALSE(m_Checker->IsFinished());
}

TEST_F(CheckConditionsMinigame, ItIsNeverBusyOfItsOwn)
{
    Start();
    float key = 0.0f;
    EXPECT_FALSE(m_Checker->IsAnimating(key));
    EXPECT_FALSE(m_Checker->IsBusy(key));
    m_Checker->FinishAnimations();
    EXPECT_TRUE(m_Checker->IsActive());
}

// Two switches of the map and a checker that needs both on: switching one
// on and off again, then the other, finishes nothing; the first frame in
// which both are on finishes it.
const bool kCheckConditionsPlayed = AddBoardPlay({
    "CheckConditions",
    [](BoardPlayTest& t) {
        auto checker = t.Make<CCheckConditionsMinigame>("Checker", t.Scene());
        checker->FindProperty("All conditions must be true", "")->SetBool(true);
        auto switches = t.Make<CWidget>("Switches", t.Scene());
        switches->SetPosition({300.0f, 200.0f});
        switches->SetWidth(200.0f);
        switches->SetHeight(80.0f);
        for (const char* name : {"Left", "Right"}) {
            auto button = t.Make<CToggleButton>(name, switches);
            button->SetPosition({name[0] == 'L' ? 10.0f : 110.0f, 10.0f});
            button->SetWidth(60.0f);
            button->SetHeight(60.0f);
            t.Refer(t.Make<CIsToggledCondition>(std::string("Conditions_") + name, checker), "Toggle button", button);
        }
        t.ListActions(checker, {"OnFinished"});
        t.WireRoom(checker);
    },
    {"Scene.Switches", "Scene.Switches.Left", "Scene.Switches.Right"},
    [](BoardPlayTest& t) {
        auto running = [&t](const char* what) {
            return Kelvo::Test::SPlayStep{what, [&t] {
                                              EXPECT_TRUE(t.At<CCheckConditionsMinigame>("Scene.Checker")->IsActive());
                                              EXPECT_FALSE(
                                                  t.At<CCheckConditionsMinigame>("Scene.Checker")->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Switches.Left"),
            running("one switch on"),
            BoardPlayTest::ClickStep(t, "Scene.Switches.Left"),
            BoardPlayTest::ClickStep(t, "Scene.Switches.Right"),
            running("the other switch on alone"),
            BoardPlayTest::ClickStep(t, "Scene.Switches.Left"),
            Kelvo::Test::Wait(2, "the check"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CToggleButton>("Scene.Switches.Left")->IsToggled());
        EXPECT_TRUE(t.At<CToggleButton>("Scene.Switches.Right")->IsToggled());
        EXPECT_TRUE(t.At<CCheckConditionsMinigame>("Scene.Checker")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
