// The switch, switch-target and close-up counter actions against the real
// hierarchy switcher, project map nodes, close-ups and close-up switchers.

#include "game/project/HierarchyNodes.h"
#include "game/zoom/ZoomContent.h"
#include "game/zoom/ZoomSwitcher.h"
#include "logic/actions/ActionProbe.h"
#include "logic/actions/DecZoomCounterAction.h"
#include "logic/actions/SwitchActions.h"
#include "scenario/Scenario.h"
#include "tests/logic/actions/RecordingSwitcher.h"
#include "tests/logic/actions/ZoomTargetFakes.h"

namespace Kelvo::Test {
namespace {

class SwitchActionsTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        EnsureZoomTargetClasses();
        EnsureRecordingSwitcherClass();
    }

    // Points the named reference field at the object, as the editor does.
    void Aim(const std::shared_ptr<CHierarchyObject>& action, const std::string& field,
             const std::shared_ptr<CHierarchyObject>& target)
    {
        Property(action, field)->SetId(target->GetGUID());
    }
    // A reference to an object that was removed from the map.
    void AimAtGone(const std::shared_ptr<CHierarchyObject>& action, const std::string& field)
    {
        auto gone = Make<CProject_Hierarchy>("Gone");
        Aim(action, field, gone);
        m_Map->RemoveObject(gone);
    }
    // A close-up with the expiry counter.
    std::shared_ptr<CZoomContent> Content(const std::string& name, int counter,
                                          const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto content = Make<CZoomContent>(name, parent);
        Property(content, "Expired Counter")->SetInt(counter);
        return content;
    }
    static bool Flagged(const std::shared_ptr<CHierarchyObject>& object, uint32_t flag)
    {
        return (object->GetObjectFlags() & flag) != 0;
    }
};

TEST_F(SwitchActionsTest, SwitchActionSwitchesAndMarksOnlyASwitchThatIsActive)
{
    // A switch scenario keeps "Active" off until it ends.
    const struct
    {
        bool switchScenario;
        const char* allowOnSave;
        const char* journal;
        bool active;
        bool markedForSave;
    } cases[] = {
        {false, "true", "Switcher:switch Switcher:mark", true, true},
        {false, "false", "Switcher:switch", true, false},
        {true, "true", "Switcher:switch Switcher:mark", false, false},
        {true, "false", "Switcher:switch", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.switchScenario ? "scenario " : "") + c.allowOnSave);
        auto switcher = Make<CRecordingSwitcher>("Switcher");
        std::shared_ptr<CScenario> scenario;
        if (c.switchScenario) {
            scenario = Make<CScenario>("Leaving");
            Property(scenario, "Force scenario time")->SetText("1");
            Property(scenario, "Forced scenario time")->SetText("2");
            Aim(switcher, "On Switch Target Scenario", scenario);
        }
        auto action = Make<CSwitchAction>("Switch");
        Aim(action, "Target", switcher);
        Property(action, "Allow Switch On Save")->SetText(c.allowOnSave);
        Journal().clear();
        EXPECT_TRUE(action->Fire());
        EXPECT_EQ(JournalText(), c.journal);
        EXPECT_EQ(switcher->IsSwitchActive(), c.active);
        EXPECT_EQ(switcher->IsActiveSwitchMarked(), c.markedForSave);
        m_Map->RemoveObject(action);
        m_Map->RemoveObject(switcher);
        if (scenario)
            m_Map->RemoveObject(scenario);
    }
}

TEST_F(SwitchActionsTest, SwitchActionOpensACloseUpSwitcherAndRefusesAnythingElse)
{
    auto action = Make<CSwitchAction>("Switch");
    Property(action, "Allow Switch On Save")->SetText("true");
    // A shut close-up outside any scene: the switcher asks it to show and
    // runs its "OnCloseUp" list.
    auto switcher = Make<CZoomSwitcher>("CloseUp");
    auto content = Content("Content", -1);
    content->SetVisible(false);
    Aim(switcher, "Target", content);
    Listed(switcher, "OnCloseUp", "Opened");
    Aim(action, "Target", switcher);
    EXPECT_TRUE(action->Fire());
    EXPECT_EQ(JournalText(), "Opened:execute");

    Journal().clear();
    Aim(action, "Target", Make<CActionHolder>("Plain"));
    EXPECT_FALSE(action->Fire());
    AimAtGone(action, "Target");
    EXPECT_FALSE(action->Fire());
    action->m_Target.Reset();
    EXPECT_FALSE(action->Fire());
    EXPECT_EQ(JournalText(), "");
}

TEST_F(SwitchActionsTest, ProbingASwitchHitsWhenItsTargetResolvesAndSwitchesNothing)
{
    auto action = Make<CSwitchAction>("Switch");
    Property(action, "Allow Switch On Save")->SetText("true");
    const struct
    {
        const char* what;
        std::shared_ptr<CHierarchyObject> target;
        bool hit;
    } cases[] = {
        {"switcher", Make<CRecordingSwitcher>("Switcher"), true},
        {"close-up switcher", Make<CZoomSwitcher>("CloseUp"), true},
        {"any object", Make<CActionHolder>("Plain"), true},
        {"nothing", nullptr, false},
    };
    SetActionProbeMode(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.target)
            Aim(action, "Target", c.target);
        else
            action->m_Target.Reset();
        ResetActionProbe();
        action->Fire();
        EXPECT_EQ(GetActionProbeResult(), c.hit);
    }
    SetActionProbeMode(false);
    EXPECT_EQ(JournalText(), "");
}

TEST_F(SwitchActionsTest, SetSwitchTargetWritesThroughTheSwitchersProperty)
{
    auto switcher = Make<CRecordingSwitcher>("Switcher");
    auto node = Make<CProject_Hierarchy>("Cellar");
    auto action = Make<CSetSwitchTargetAction>("Retarget");
    Aim(action, "Switcher", switcher);
    Aim(action, "New Target", node);
    EXPECT_TRUE(action->Fire());
    EXPECT_EQ(switcher->GetTargetReference(), node);
    // The switcher heard of the change as of an edit.
    EXPECT_EQ(JournalText(), "Switcher:changed(Target)");
}

TEST_F(SwitchActionsTest, SetSwitchTargetWithoutBothEndsAnswersFalseAndChangesNothing)
{
    auto switcher = Make<CRecordingSwitcher>("Switcher");
    auto first = Make<CProject_Hierarchy>("First");
    switcher->SetTarget(first);
    auto node = Make<CProject_Hierarchy>("Cellar");
    const struct
    {
        const char* what;
        std::shared_ptr<CHierarchyObject> switcher;
        std::shared_ptr<CHierarchyObject> target;
    } cases[] = {
        {"no new target", switcher, nullptr},
        {"a gone new target", switcher, Make<CProject_Hierarchy>("Gone")},
        {"a new target of another class", switcher, Make<CActionHolder>("Plain")},
        {"no switcher", nullptr, node},
        {"a close-up switcher", Make<CZoomSwitcher>("CloseUp"), node},
    };
    m_Map->RemoveObject(cases[1].target);
    Journal().clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto action = Make<CSetSwitchTargetAction>("Retarget");
        if (c.switcher)
            Aim(action, "Switcher", c.switcher);
        if (c.target)
            Aim(action, "New Target", c.target);
        EXPECT_FALSE(action->Fire());
        EXPECT_EQ(switcher->GetTargetReference(), first);
        m_Map->RemoveObject(action);
    }
    EXPECT_EQ(JournalText(), "");
}

TEST_F(SwitchActionsTest, DecZoomCounterCountsTheEnclosingCloseUpDown)
{
    auto content = Content("Content", 2);
    Listed(content, "OnExpired", "Expired");
    auto action = Make<CDecZoomCounterAction>("Dec", Make<CActionHolder>("Inner", content));
    EXPECT_TRUE(action->Fire());
    EXPECT_EQ(content->GetExpiredCounter(), 1);
    EXPECT_EQ(JournalText(), "");
    EXPECT_TRUE(action->Fire());
    EXPECT_EQ(content->GetExpiredCounter(), 0);
    EXPECT_EQ(JournalText(), "Expired:execute");
}

TEST_F(SwitchActionsTest, DecZoomCounterWithATargetCountsOnlyThatOne)
{
    auto enclosing = Content("Enclosing", 2);
    auto other = Content("Other", 2);
    auto action = Make<CDecZoomCounterAction>("Dec", enclosing);
    Aim(action, "Target", other);
    EXPECT_TRUE(action->Fire());
    EXPECT_EQ(other->GetExpiredCounter(), 1);

    // A set target that does not resolve, or is no close-up, does not fall back.
    Journal().clear();
    Aim(action, "Target", Make<CActionHolder>("Plain"));
    EXPECT_FALSE(action->Fire());
    AimAtGone(action, "Target");
    EXPECT_FALSE(action->Fire());
    EXPECT_EQ(JournalText(), "");
    EXPECT_EQ(enclosing->GetExpiredCounter(), 2);
    EXPECT_EQ(other->GetExpiredCounter(), 1);
}

TEST_F(SwitchActionsTest, DecZoomCounterOutsideAnyCloseUpAnswersFalse)
{
    auto action = Make<CDecZoomCounterAction>("Dec", Make<CActionHolder>("Holder"));
    EXPECT_FALSE(action->Fire());
    EXPECT_EQ(JournalText(), "");
}

TEST_F(SwitchActionsTest, ProbingDecZoomCounterFiresExpiryOnlyAtTheLastCount)
{
    const struct
    {
        int counter;
        const char* journal;
    } cases[] = {
        {1, "Expired:probe"},
        {2, ""},
    };
    auto content = Content("Content", 2);
    Listed(content, "OnExpired", "Expired");
    auto action = Make<CDecZoomCounterAction>("Dec", content);
    SetActionProbeMode(true);
    for (const auto& c : cases) {
        Property(content, "Expired Counter")->SetInt(c.counter);
        Journal().clear();
        ResetActionProbe();
        EXPECT_TRUE(action->Fire());
        EXPECT_EQ(JournalText(), c.journal);
        EXPECT_EQ(content->GetExpiredCounter(), c.counter);
    }
    // Without a close-up the probe still answers true and asks nothing.
    auto outside = Make<CDecZoomCounterAction>("Outside");
    Journal().clear();
    EXPECT_TRUE(outside->Fire());
    EXPECT_EQ(JournalText(), "");
    SetActionProbeMode(false);
}

} // namespace
} // namespace Kelvo::Test
