#include "scenario/ProgressScenario.h"

#include "core/reflection/Property.h"
#include "scenario/Scenario.h"
#include "tests/scenario/ScenarioTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class ProgressScenarioTest : public TimelineTest
{
protected:
    void SetUp() override
    {
        TimelineTest::SetUp();
        m_Target = Make<CScenario>("Target");
        auto track = Make<CTrack>("Alpha", m_Target);
        track->SetTargetObject(m_Probe->GetGUID());
        track->FindProperty("Property", "")->SetString("Alpha");
        AddKey<CKeyFloat>(track, 0.0f, "Position", 0.0f);
        AddKey<CKeyFloat>(track, 4.0f, "Position", 40.0f);
        m_Progress = Make<CProgressScenario>("Progress");
        ASSERT_TRUE(m_Progress);
    }
    void Aim(const std::shared_ptr<CHierarchyObject>& target)
    {
        std::shared_ptr<IProperty> property = m_Progress->FindProperty("Target Scenario", "");
        ASSERT_TRUE(property);
        property->SetId(target ? target->GetGUID() : MESK_GUID{});
    }

    std::shared_ptr<CScenario> m_Target;
    std::shared_ptr<CProgressScenario> m_Progress;
};

TEST_F(ProgressScenarioTest, TheValuePosesTheTargetWithoutPlayingIt)
{
    Aim(m_Target);
    m_Progress->SetValue(0.75f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 30.0f);
    EXPECT_FALSE(m_Target->IsPlaying());
    EXPECT_FLOAT_EQ(m_Target->GetTime(), 0.0f);
    // Clamped before posing.
    m_Progress->SetValue(3.0f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 40.0f);
    m_Progress->SetValue(-1.0f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 0.0f);
}

TEST_F(ProgressScenarioTest, LoadingAndAimingPoseAtTheCurrentValue)
{
    m_Progress->SetValue(0.5f);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 0.0f);
    Aim(m_Target);
    m_Progress->OnLoad();
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 20.0f);

    m_Progress->SetValue(0.25f);
    m_Probe->m_Alpha = -1.0f;
    m_Progress->NotifyPropertyChanged(m_Progress->GetTypeInfo()->FindField("Target Scenario"));
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 10.0f);
}

TEST_F(ProgressScenarioTest, WithoutALiveScenarioTargetNothingHappens)
{
    for (const std::shared_ptr<CHierarchyObject>& target : {std::shared_ptr<CHierarchyObject>(),
                                                             std::shared_ptr<CHierarchyObject>(m_Probe)}) {
        Aim(target);
        m_Probe->m_Alpha = -1.0f;
        m_Progress->SetValue(0.5f);
        EXPECT_FLOAT_EQ(m_Probe->m_Alpha, -1.0f);
    }
}

} // namespace
} // namespace Kelvo::Test
