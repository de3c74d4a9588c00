#include "scenario/Object2DSinFlight.h"
#include "tests/scenario/ScenarioTestSupport.h"

#include "core/hierarchy/HierarchyObject2D.h"

#include <cmath>

namespace Kelvo::Test {
namespace {

class SinFlightTest : public TimelineTest
{
protected:
    // Starts a wave flight from (0, 0) to (300, 0) lasting 2 s.
    std::shared_ptr<CHierarchyObject2D> Fly(float amplitude, int repetitions)
    {
        auto object = Make<CHierarchyObject2D>("Flyer");
        EXPECT_TRUE(object->StartFlight({0, 0}, {300, 0}, 2.0f, false, 0,
                                        std::make_shared<CObject2DSinFlight>(amplitude, repetitions)));
        return object;
    }
};

TEST_F(SinFlightTest, OneRepetitionIsOneArcReachingTheAmplitudeHalfWay)
{
    auto object = Fly(10.0f, 1);
    m_Map->Update(0.5f);
    // The wave lies on the (d.y, -d.x) side: below the line for a way to the right.
    EXPECT_NEAR(object->GetPosition().x, 75.0f, 1e-3f);
    EXPECT_NEAR(object->GetPosition().y, -10.0f * std::sin(0.25f * 3.14159265f), 1e-3f);
    m_Map->Update(0.5f);
    EXPECT_NEAR(object->GetPosition().x, 150.0f, 1e-3f);
    EXPECT_NEAR(object->GetPosition().y, -10.0f, 1e-3f);
    m_Map->Update(1.0f);
    EXPECT_EQ(object->GetPosition(), vec2(300, 0));
    EXPECT_FALSE(object->IsFlying());
}

TEST_F(SinFlightTest, TwoRepetitionsCrossTheLineHalfWayAndANegativeAmplitudeMirrors)
{
    auto object = Fly(10.0f, 2);
    m_Map->Update(0.5f);
    EXPECT_NEAR(object->GetPosition().y, -10.0f, 1e-3f);
    m_Map->Update(0.5f);
    EXPECT_NEAR(object->GetPosition().x, 150.0f, 1e-3f);
    EXPECT_NEAR(object->GetPosition().y, 0.0f, 1e-3f);
    m_Map->Update(0.5f);
    EXPECT_NEAR(object->GetPosition().y, 10.0f, 1e-3f);

    auto mirrored = Fly(-10.0f, 2);
    m_Map->Update(0.5f);
    EXPECT_NEAR(mirrored->GetPosition().y, 10.0f, 1e-3f);
}

TEST_F(SinFlightTest, SpeedModeAddsTheWaveToTheWay)
{
    const struct
    {
        float amplitude;
        int repetitions;
        vec2 end;
        float duration;
    } cases[] = {
        {10.0f, 1, {300, 0}, (300.0f + 14.142136f) / 100.0f},
        {-10.0f, 1, {300, 0}, (300.0f + 14.142136f) / 100.0f},
        {10.0f, 2, {0, 300}, (300.0f + 28.284271f) / 100.0f},
        {0.0f, 3, {300, 0}, 3.0f},
        // No direction: the object waits on the start point for the wave's share.
        {10.0f, 1, {0, 0}, 0.14142136f},
    };
    for (const auto& c : cases) {
        auto object = Make<CHierarchyObject2D>("Flyer");
        EXPECT_TRUE(object->StartFlight({0, 0}, c.end, 100.0f, false, 1,
                                        std::make_shared<CObject2DSinFlight>(c.amplitude, c.repetitions)));
        EXPECT_NEAR(object->GetFlightDuration(), c.duration, 1e-4f) << c.amplitude << " " << c.repetitions;
    }
    auto still = Make<CHierarchyObject2D>("Still");
    still->SetPosition({5, 5});
    EXPECT_TRUE(still->StartFlight({5, 5}, {5, 5}, 100.0f, false, 1, std::make_shared<CObject2DSinFlight>(10.0f, 1)));
    m_Map->Update(0.1f);
    EXPECT_EQ(still->GetPosition(), vec2(5, 5));
    EXPECT_TRUE(still->IsFlying());
    m_Map->Update(0.1f);
    EXPECT_FALSE(still->IsFlying());

    // The same rules as the straight flight refuse a mode or speed.
    auto refused = Make<CHierarchyObject2D>("Refused");
    EXPECT_FALSE(refused->StartFlight({0, 0}, {1, 0}, 0.0f, false, 1, std::make_shared<CObject2DSinFlight>(10.0f, 1)));
    EXPECT_FALSE(refused->StartFlight({0, 0}, {1, 0}, 1.0f, false, 2, std::make_shared<CObject2DSinFlight>(10.0f, 1)));
    EXPECT_FALSE(refused->IsFlying());
}

} // namespace
} // namespace Kelvo::Test
