#include "logic/actions/FlyToActions.h"
#include "tests/logic/actions/ActionTestSupport.h"

#include <algorithm>

namespace Kelvo::Test {
namespace {

class FlyToActionsTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        m_Flyer = Make<CHierarchyObject2D>("Flyer");
        m_Flyer->SetPosition({0, 0});
        m_End = Make<CHierarchyObject2D>("End");
        m_End->SetPosition({300, 0});
        ASSERT_TRUE(m_Flyer->ConnectTrigger("OnFlightFinished", Make<CActionHolder>("Landed"), "Ping"));
        Journal().clear();
    }

    template <class T>
    std::shared_ptr<T> MakeAction(const char* type, const char* value)
    {
        auto action = Make<T>("Fly");
        action->m_Target = reference_ptr<CHierarchyObject2D>(m_Flyer);
        action->m_EndPosition = reference_ptr<CHierarchyObject2D>(m_End);
        Property(action, "Type")->SetString(type);
        Property(action, "Type Value")->SetString(value);
        return action;
    }
    long Landings() const { return std::count(Journal().begin(), Journal().end(), "Landed:ping"); }

    std::shared_ptr<CHierarchyObject2D> m_Flyer;
    std::shared_ptr<CHierarchyObject2D> m_End;
};

TEST_F(FlyToActionsTest, ADurationFlightLandsExactlyOnTheEndInTheUpdateItsTimeRunsOut)
{
    auto action = MakeAction<CFlyToAction>("0", "2");
    ASSERT_TRUE(action->Fire());
    EXPECT_TRUE(m_Flyer->IsFlying());
    // The end object moving later does not change the way.
    m_End->SetPosition({600, 0});
    for (int step = 0; step < 19; ++step)
        m_Map->Update(0.1f);
    EXPECT_TRUE(m_Flyer->IsFlying());
    EXPECT_LT(m_Flyer->GetPosition().x, 300.0f);
    EXPECT_EQ(Landings(), 0);
    m_Map->Update(0.1f);
    EXPECT_EQ(m_Flyer->GetPosition(), vec2(300, 0));
    EXPECT_FALSE(m_Flyer->IsFlying());
    EXPECT_EQ(Landings(), 1);
    m_Map->Update(1.0f);
    EXPECT_EQ(Landings(), 1);
}

TEST_F(FlyToActionsTest, FlightsFlyBetweenGlobalPositions)
{
    auto parent = Make<CHierarchyObject2D>("Parent");
    parent->SetPosition({100, 100});
    auto child = Make<CHierarchyObject2D>("Child", parent);
    child->SetPosition({10, 10});
    auto action = MakeAction<CFlyToAction>("0", "1");
    action->m_Target = reference_ptr<CHierarchyObject2D>(child);
    m_End->SetPosition({300, 200});
    ASSERT_TRUE(action->Fire());
    m_Map->Update(0.5f);
    EXPECT_EQ(child->GetGlobalPosition(), vec2(205, 155));
    m_Map->Update(0.5f);
    EXPECT_EQ(child->GetPosition(), vec2(200, 100));
}

TEST_F(FlyToActionsTest, SpeedSetsTheDurationAndTheWaveLengthensIt)
{
    auto straight = MakeAction<CFlyToAction>("1", "100");
    ASSERT_TRUE(straight->Fire());
    EXPECT_FLOAT_EQ(m_Flyer->GetFlightDuration(), 3.0f);

    auto wave = MakeAction<CFlyToSinAction>("1", "100");
    EXPECT_EQ(Property(wave, "Amplitude")->GetFloatValue(), 10.0f);
    EXPECT_EQ(Property(wave, "Amplitude")->GetPrecision(), 2);
    EXPECT_EQ(Property(wave, "Amplitude")->GetStep(), 0.5f);
    EXPECT_EQ(Property(wave, "Repetitions")->GetIntValue(), 1);
    ASSERT_TRUE(wave->Fire());
    EXPECT_NEAR(m_Flyer->GetFlightDuration(), (300.0f + 14.142136f) / 100.0f, 1e-4f);
    // A step longer than the whole flight finishes it at once.
    m_Map->Update(10.0f);
    EXPECT_EQ(m_Flyer->GetPosition(), vec2(300, 0));
    EXPECT_EQ(Landings(), 1);
}

TEST_F(FlyToActionsTest, WaveFlightsCrossTheLineHalfWayWithTwoRepetitions)
{
    auto wave = MakeAction<CFlyToSinAction>("0", "2");
    Property(wave, "Repetitions")->SetString("2");
    ASSERT_TRUE(wave->Fire());
    m_Map->Update(0.5f);
    EXPECT_NEAR(m_Flyer->GetPosition().y, -10.0f, 1e-3f);
    m_Map->Update(0.5f);
    EXPECT_NEAR(m_Flyer->GetPosition().x, 150.0f, 1e-3f);
    EXPECT_NEAR(m_Flyer->GetPosition().y, 0.0f, 1e-3f);
    m_Map->Update(1.0f);
    EXPECT_EQ(m_Flyer->GetPosition(), vec2(300, 0));
}

TEST_F(FlyToActionsTest, MissingObjectsAnswerFalseAndFlightsThatCannotStartStillAnswerTrue)
{
    auto noEnd = MakeAction<CFlyToAction>("0", "2");
    noEnd->m_EndPosition.Reset();
    EXPECT_FALSE(noEnd->Fire());
    auto noTarget = MakeAction<CFlyToSinAction>("0", "2");
    noTarget->m_Target.Reset();
    EXPECT_FALSE(noTarget->Fire());
    EXPECT_FALSE(m_Flyer->IsFlying());

    const struct
    {
        const char* type;
        const char* value;
    } refused[] = {{"2", "1"}, {"1", "0"}, {"1", "-5"}, {"0", "0"}, {"0", "-1"}};
    for (const auto& c : refused) {
        auto action = MakeAction<CFlyToAction>(c.type, c.value);
        EXPECT_TRUE(action->Fire()) << c.type << " " << c.value;
        EXPECT_FALSE(m_Flyer->IsFlying()) << c.type << " " << c.value;
    }
    m_Map->Update(1.0f);
    EXPECT_EQ(m_Flyer->GetPosition(), vec2(0, 0));
    EXPECT_EQ(Landings(), 0);
}

} // namespace
} // namespace Kelvo::Test
