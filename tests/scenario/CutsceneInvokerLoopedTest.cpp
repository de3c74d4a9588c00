#include "tests/scenario/CutsceneTestSupport.h"

namespace Kelvo::test {
namespace {

class CutsceneLoopedTest : public CutsceneTest
{
protected:
    // Steps S1 .. Sn, those marked looping.
    void AddSteps(std::initializer_list<bool> looping)
    {
        MakeInvoker<CCutsceneInvokerLooped>();
        int number = 0;
        for (bool loops : looping)
            AddScenarioStep("S" + std::to_string(++number))->SetAutoLoop(loops);
        m_Invoker->Prepare();
    }
};

TEST_F(CutsceneLoopedTest, AClickStopsTheLoopingAndStepsOnAtOnce)
{
    AddSteps({true, false});
    m_Invoker->Play();
    m_Invoker->Update(25.0f);
    EXPECT_TRUE(m_Steps[0]->IsPlaying()) << "a looping step plays on";
    m_Invoker->OnClick(kLeft, {0, 0});
    EXPECT_FALSE(m_Steps[0]->IsAutoLoop());
    EXPECT_FALSE(m_Steps[0]->IsPlaying()) << "wound to its end";
    EXPECT_EQ(m_Invoker->GetCurrentStep(), 1u);
    EXPECT_TRUE(m_Steps[1]->IsPlaying());
}

TEST_F(CutsceneLoopedTest, WithoutStepForwardOnClickTheStepEndsAfterItsPass)
{
    AddSteps({true, false});
    m_Invoker->m_StepForwardOnClick = false;
    m_Invoker->Play();
    m_Invoker->OnClick(kTouch, {0, 0});
    EXPECT_FALSE(m_Steps[0]->IsAutoLoop());
    EXPECT_TRUE(m_Steps[0]->IsPlaying());
    EXPECT_EQ(m_Invoker->GetCurrentStep(), 0u);
    m_Steps[0]->Update(11.0f);
    EXPECT_EQ(m_Invoker->GetCurrentStep(), 1u) << "the pass's end steps on through ScenarioFinished";
    EXPECT_TRUE(m_Steps[1]->IsPlaying());
}

TEST_F(CutsceneLoopedTest, RightClicksLeaveALoopingStepLooping)
{
    AddSteps({true, false});
    m_Invoker->Play();
    m_Invoker->OnClick(kRight, {0, 0});
    EXPECT_TRUE(m_Steps[0]->IsAutoLoop());
    EXPECT_EQ(m_Invoker->GetCurrentStep(), 0u);
}

TEST_F(CutsceneLoopedTest, AClickOnAPlainStepAlsoPassesALoopingNextStep)
{
    const struct
    {
        std::initializer_list<bool> looping;
        uint32_t stepAfterClick;
    } cases[] = {{{false, true, false}, 2u}, {{true, true, false}, 1u}, {{false, false, false}, 1u}};
    for (const auto& c : cases) {
        AddSteps(c.looping);
        m_Invoker->Play();
        m_Invoker->OnClick(kLeft, {0, 0});
        EXPECT_EQ(m_Invoker->GetCurrentStep(), c.stepAfterClick);
        EXPECT_TRUE(m_Steps[c.stepAfterClick]->IsPlaying());
        for (uint32_t i = 0; i < c.stepAfterClick; ++i)
            EXPECT_FALSE(m_Steps[i]->IsPlaying()) << i;
        m_Invoker->SkipCutscene();
        StartOver();
    }
}

TEST_F(CutsceneLoopedTest, SkippingStopsEveryLoopAndWindsTheStepsToTheirEnd)
{
    AddSteps({true, true, true});
    m_Invoker->Play();
    TakeCutsceneJournal();
    m_Invoker->SkipCutscene();
    for (const auto& step : m_Steps) {
        EXPECT_FALSE(step->IsAutoLoop());
        EXPECT_FALSE(step->IsPlaying());
    }
    EXPECT_FALSE(m_Invoker->IsPlaying());
    const std::string journal = TakeCutsceneJournal();
    EXPECT_EQ(journal.substr(0, journal.find(' ')), "comments:forbid");
    EXPECT_EQ(journal.substr(journal.rfind(' ') + 1), "Invoker.OnSkip");
    EXPECT_NE(journal.find("S3.OnEnd"), std::string::npos) << journal;
}

} // namespace
} // namespace Kelvo::test
