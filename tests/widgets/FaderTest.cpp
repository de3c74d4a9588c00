#include "widgets/Fader.h"

#include "core/base/Random.h"
#include "tests/widgets/PanelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kelvo {
namespace {

class FaderTest : public test::PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        m_Fader = Make<CFader>("F", "CFader");
        ASSERT_NE(m_Fader, nullptr);
        Set(m_Fader, "Min Fade", "0.2");
        Set(m_Fader, "Max Fade", "0.8");
        m_Fader->OnLoad();
    }
    float Alpha() const { return m_Fader->GetColor().a; }
    void Run(float seconds, int steps)
    {
        for (int i = 0; i < steps; ++i)
            m_Fader->Update(seconds / static_cast<float>(steps));
    }

    std::shared_ptr<CFader> m_Fader;
};

TEST_F(FaderTest, StartsActiveWithItsDefaults)
{
    auto fresh = std::make_shared<CFader>();
    EXPECT_TRUE(fresh->IsActive());
    EXPECT_EQ(fresh->GetObjectFlags() & (OBJECT_FLAG_AUTOSTART_ONCE | OBJECT_FLAG_LOOPED | OBJECT_FLAG_AUTOSTART),
              OBJECT_FLAG_AUTOSTART_ONCE);
    EXPECT_EQ(fresh->GetMaxFade(), 1.0f);
    EXPECT_EQ(fresh->GetAmplitudeFactor(), 0.0f);
}

TEST_F(FaderTest, APureSineReachesTheMaximumAtAQuarterAndTheMinimumAtThreeQuarters)
{
    Run(0.25f, 5);
    EXPECT_NEAR(Alpha(), 0.8f, 1e-4f);
    Run(0.5f, 10);
    EXPECT_NEAR(Alpha(), 0.2f, 1e-4f);
    EXPECT_NEAR(m_Fader->GetActiveTime(), 0.75f, 1e-5f);
    // Red, green and blue stay.
    EXPECT_EQ(m_Fader->GetColor().r, 1.0f);
}

TEST_F(FaderTest, RandomWavesStayWithinTheRange)
{
    SeedRandom(7);
    Set(m_Fader, "Randomize", "1");
    m_Fader->OnLoad();
    EXPECT_NEAR(m_Fader->GetAmplitudeFactor(), 1.0f / 3.0f, 1e-6f);
    for (int i = 0; i < 400; ++i) {
        m_Fader->Update(0.013f);
        ASSERT_GE(Alpha(), 0.2f - 1e-5f) << i;
        ASSERT_LE(Alpha(), 0.8f + 1e-5f) << i;
    }
}

TEST_F(FaderTest, LeavesTheAlphaAloneWhenIdle)
{
    const color before = m_Fader->GetColor();
    // Frequency 0.
    Set(m_Fader, "Frequency", "0");
    Run(0.25f, 5);
    EXPECT_EQ(Alpha(), before.a);
    Set(m_Fader, "Frequency", "1");
    // Inactive.
    m_Fader->SetActive(false);
    Run(0.25f, 5);
    EXPECT_EQ(Alpha(), before.a);
    m_Fader->SetActive(true);
    // An empty range.
    m_Fader->SetMaxFade(0.2f);
    Run(0.25f, 5);
    EXPECT_EQ(Alpha(), before.a);
    EXPECT_EQ(m_Fader->GetActiveTime(), 0.0f);
}

TEST_F(FaderTest, NeverRunsInAMapLoadedForTheTools)
{
    std::shared_ptr<CHierarchy> tools = CHierarchy::Create(true);
    ASSERT_TRUE(tools->IsEditorHierarchy());
    auto fader = std::dynamic_pointer_cast<CFader>(tools->CreateObjectEx("T", "CFader", nullptr));
    ASSERT_NE(fader, nullptr);
    fader->OnLoad();
    const float before = fader->GetColor().a;
    fader->Update(0.25f);
    EXPECT_EQ(fader->GetColor().a, before);
    EXPECT_EQ(fader->GetActiveTime(), 0.0f);
    tools->Clear();
}

TEST_F(FaderTest, DampingHalvesTheSwingAndThenStops)
{
    m_Fader->SetDampingTime(2.0f);
    // At a wave top the alpha is the minimum plus the swing damped by the time before the step.
    Run(1.25f, 25);
    EXPECT_NEAR(Alpha(), 0.2f + 0.6f * (1.0f - 1.2f / 2.0f), 1e-3f);
    Run(1.0f, 20);
    const float settled = Alpha();
    const float time = m_Fader->GetActiveTime();
    Run(1.0f, 20);
    EXPECT_EQ(Alpha(), settled);
    EXPECT_EQ(m_Fader->GetActiveTime(), time);
    // A longer damping time lets it run again.
    m_Fader->SetDampingTime(10.0f);
    Run(0.1f, 2);
    EXPECT_GT(m_Fader->GetActiveTime(), time);
}

TEST_F(FaderTest, TheEditorClampsTheRangeButTheSettersDoNot)
{
    Set(m_Fader, "Max Fade", "1.5");
    EXPECT_EQ(m_Fader->GetMaxFade(), 1.0f);
    Set(m_Fader, "Min Fade", "-1");
    EXPECT_EQ(m_Fader->GetMinFade(), 0.0f);
    m_Fader->SetMaxFade(1.5f);
    EXPECT_EQ(m_Fader->GetMaxFade(), 1.5f);
}

TEST_F(FaderTest, AFaderMadeAtRunTimeFlickersWithoutALoad)
{
    auto made = Make<CFader>("Made", "CFader");
    EXPECT_EQ(made->GetAmplitudeFactor(), 1.0f);
    made->Update(0.25f);
    EXPECT_NEAR(made->GetColor().a, 1.0f, 1e-4f);
    made->Update(0.5f);
    EXPECT_NEAR(made->GetColor().a, 0.0f, 1e-4f);
}

TEST_F(FaderTest, TheAmplitudeFactorIsComputedAgainAtLoad)
{
    Set(m_Fader, "Randomize", "0.5");
    Set(m_Fader, "Ampl Multipler", "5");
    EXPECT_EQ(m_Fader->GetAmplitudeFactor(), 5.0f);
    m_Fader->OnLoad();
    EXPECT_NEAR(m_Fader->GetAmplitudeFactor(), 1.0f / 1.75f, 1e-6f);
}

TEST_F(FaderTest, OnlyAPlainFaderTakesNoInputInTheEditor)
{
    m_Fader->ConfigureEditorFields();
    EXPECT_TRUE(m_Fader->IsNoInput());
}

} // namespace
} // namespace Kelvo
