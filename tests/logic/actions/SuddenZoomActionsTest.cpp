// The sudden-zoom action's animation of a 2D object's scale, and the action
// that starts a sudden-zoom object.

#include "core/hierarchy/HierarchyObject2D.h"
#include "logic/actions/SuddenZoomActions.h"
#include "tests/logic/actions/ZoomTargetFakes.h"

#include <limits>

namespace Kelvo::Test {
namespace {

class SuddenZoomActionsTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        EnsureZoomTargetClasses();
        m_Target = Make<CHierarchyObject2D>("Picture");
        m_Action = Make<CSuddenZoomAction>("Zoom");
        m_Action->m_ZoomTarget = reference_ptr<CHierarchyObject2D>(m_Target);
    }

    void ExpectScale(float expected)
    {
        EXPECT_NEAR(m_Target->GetScale().x, expected, 1e-5f);
        EXPECT_NEAR(m_Target->GetScale().y, expected, 1e-5f);
    }
    float ZoomTimeField() const
    {
        float time = -1.0f;
        Property(m_Action, "Zoom time")->GetFloat(time);
        return time;
    }

    std::shared_ptr<CHierarchyObject2D> m_Target;
    std::shared_ptr<CSuddenZoomAction> m_Action;
};

TEST_F(SuddenZoomActionsTest, ScalesLinearlyFromStartToEndOverTheZoomTime)
{
    Property(m_Action, "Zoom time")->SetText("1");
    m_Target->SetScale({5, 5});
    EXPECT_TRUE(m_Action->Fire());
    // Untouched until the next frame.
    ExpectScale(5.0f);
    EXPECT_TRUE(m_Action->IsRunning());
    const struct
    {
        float step;
        float scale;
        bool running;
    } frames[] = {{0.25f, 1.25f, true}, {0.5f, 1.75f, true}, {0.5f, 2.0f, false}};
    for (const auto& frame : frames) {
        m_Action->Update(frame.step);
        ExpectScale(frame.scale);
        EXPECT_EQ(m_Action->IsRunning(), frame.running);
    }
    // Ended: later frames leave the scale alone.
    m_Target->SetScale({3, 3});
    m_Action->Update(0.25f);
    ExpectScale(3.0f);
}

TEST_F(SuddenZoomActionsTest, PerAxisScalesAndTheLastStepSetsExactlyTheEnd)
{
    Property(m_Action, "Start scale")->SetText("1:4");
    Property(m_Action, "End scale")->SetText("3:0.5");
    Property(m_Action, "Zoom time")->SetText("0.3");
    EXPECT_TRUE(m_Action->Fire());
    m_Action->Update(0.15f);
    EXPECT_NEAR(m_Target->GetScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(m_Target->GetScale().y, 2.25f, 1e-5f);
    m_Action->Update(1.0f);
    EXPECT_EQ(m_Target->GetScale(), (vec2{3.0f, 0.5f}));
    EXPECT_FLOAT_EQ(m_Action->GetElapsed(), 0.3f);
}

TEST_F(SuddenZoomActionsTest, ATooShortZoomTimeIsRaisedInTheFieldItself)
{
    for (float time : {0.0f, -2.0f, 0.001f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(time);
        m_Action->m_ZoomTime = time;
        EXPECT_TRUE(m_Action->Fire());
        EXPECT_FLOAT_EQ(ZoomTimeField(), 0.01f);
        m_Action->Update(0.005f);
        ExpectScale(1.5f);
        m_Action->Update(0.005f);
        ExpectScale(2.0f);
        EXPECT_FALSE(m_Action->IsRunning());
    }
    // A time long enough stays as it is.
    Property(m_Action, "Zoom time")->SetText("0.02");
    EXPECT_TRUE(m_Action->Fire());
    EXPECT_FLOAT_EQ(ZoomTimeField(), 0.02f);
}

TEST_F(SuddenZoomActionsTest, AZoomTimeEditedToZeroWhileRunningEndsTheAnimation)
{
    Property(m_Action, "Zoom time")->SetText("1");
    EXPECT_TRUE(m_Action->Fire());
    m_Action->Update(0.25f);
    Property(m_Action, "Zoom time")->SetText("0");
    m_Action->Update(0.25f);
    EXPECT_EQ(m_Target->GetScale(), (vec2{2.0f, 2.0f}));
    EXPECT_FALSE(m_Action->IsRunning());
}

TEST_F(SuddenZoomActionsTest, FiringAgainWhileRunningStartsOver)
{
    Property(m_Action, "Zoom time")->SetText("1");
    EXPECT_TRUE(m_Action->Fire());
    m_Action->Update(0.5f);
    ExpectScale(1.5f);
    EXPECT_TRUE(m_Action->Fire());
    EXPECT_EQ(m_Action->GetElapsed(), 0.0f);
    ExpectScale(1.5f);
    m_Action->Update(0.25f);
    ExpectScale(1.25f);
    EXPECT_TRUE(m_Action->IsRunning());
}

TEST_F(SuddenZoomActionsTest, WithoutItsTargetNothingRunsOrScales)
{
    auto lone = Make<CSuddenZoomAction>("Lone");
    EXPECT_FALSE(lone->Fire());
    EXPECT_FALSE(lone->IsRunning());

    // A target that goes away mid-animation ends it.
    EXPECT_TRUE(m_Action->Fire());
    m_Action->Update(0.1f);
    m_Map->RemoveObject(m_Target);
    m_Action->Update(0.1f);
    EXPECT_FALSE(m_Action->IsRunning());
}

TEST_F(SuddenZoomActionsTest, TheActionsChildrenAreUpdatedToo)
{
    auto inner = Make<CSuddenZoomAction>("Inner", m_Action);
    auto other = Make<CHierarchyObject2D>("Other");
    inner->m_ZoomTarget = reference_ptr<CHierarchyObject2D>(other);
    Property(inner, "Zoom time")->SetText("1");
    EXPECT_TRUE(inner->Fire());
    m_Action->Update(0.5f);
    EXPECT_NEAR(other->GetScale().x, 1.5f, 1e-5f);
    ExpectScale(1.0f);
}

TEST_F(SuddenZoomActionsTest, StartSuddenZoomAnswersWithTheSuddenZoomsOwnAnswer)
{
    auto suddenZoom = Make<CSuddenZoomStandIn>("Sudden");
    auto action = Make<CStartSuddenZoomAction>("Start");
    Property(action, "Target")->SetId(suddenZoom->GetGUID());
    EXPECT_TRUE(action->Fire());
    // Already running.
    EXPECT_FALSE(action->Fire());
    EXPECT_EQ(JournalText(), "Sudden:start Sudden:start");

    Journal().clear();
    Property(action, "Target")->SetId(Make<CActionHolder>("Plain")->GetGUID());
    EXPECT_FALSE(action->Fire());
    action->m_Target.Reset();
    EXPECT_FALSE(action->Fire());
    EXPECT_EQ(JournalText(), "");
}

} // namespace
} // namespace Kelvo::Test
