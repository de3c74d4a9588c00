#include "platform/win32/FrameTimer.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

// A counter of 1000 counts per second that the test moves.
class FrameTimerTest : public ::testing::Test
{
protected:
    struct Reading
    {
        double sinceStart;
        double absolute;
        double step;
    };

    Reading Tick()
    {
        Reading reading{};
        m_Timer.Tick(reading.sinceStart, reading.absolute, reading.step);
        return reading;
    }

    int64_t m_Now = 5000;
    CFrameTimer m_Timer{[this] { return m_Now; }, 1000};
};

TEST_F(FrameTimerTest, ANewTimerStandsStillUntilStarted)
{
    EXPECT_TRUE(m_Timer.IsPaused());
    m_Now += 700;
    EXPECT_EQ(Tick().step, 0.0);
    m_Timer.Start();
    EXPECT_FALSE(m_Timer.IsPaused());
    m_Now += 250;
    const Reading reading = Tick();
    EXPECT_DOUBLE_EQ(reading.step, 0.25);
    EXPECT_DOUBLE_EQ(reading.sinceStart, 0.25);
    EXPECT_DOUBLE_EQ(reading.absolute, 5.95);
}

TEST_F(FrameTimerTest, PausedTimeDoesNotCount)
{
    m_Timer.Start();
    m_Now += 100;
    Tick();
    m_Timer.Pause();
    m_Timer.Pause(); // a second pause changes nothing
    m_Now += 4000;
    EXPECT_EQ(Tick().step, 0.0);
    m_Timer.Resume();
    m_Timer.Resume();
    m_Now += 50;
    const Reading reading = Tick();
    EXPECT_DOUBLE_EQ(reading.step, 0.05);
    EXPECT_DOUBLE_EQ(reading.sinceStart, 0.15);
}

TEST_F(FrameTimerTest, ACounterThatGoesBackGivesNoStep)
{
    m_Timer.Start();
    m_Now -= 300;
    EXPECT_EQ(Tick().step, 0.0);
    m_Now += 20;
    EXPECT_DOUBLE_EQ(Tick().step, 0.02);
}

TEST_F(FrameTimerTest, ACounterAtZeroStillPauses)
{
    m_Now = 0;
    m_Timer.Start();
    m_Timer.Pause();
    EXPECT_TRUE(m_Timer.IsPaused());
    m_Now += 100;
    EXPECT_EQ(Tick().step, 0.0);
}

} // namespace
} // namespace Kelvo
