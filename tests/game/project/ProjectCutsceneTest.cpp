// The project answers cut-scenes: the width they cover and the host's calls
// at their start and end.
#include "game/project/interface/IKelvoApp.h"
#include "logic/actions/CutsceneAction.h"
#include "scenario/CutsceneInvoker.h"
#include "scenario/ICutsceneProject.h"
#include "scenario/Scenario.h"
#include "tests/game/project/ProjectTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

class CCutsceneHost : public IKelvoApp
{
public:
    void Hook2() override { ++m_Starts; }
    void Hook3() override { ++m_Ends; }

    int m_Starts = 0;
    int m_Ends = 0;
};

class ProjectCutscenes : public ProjectMapsTest
{
protected:
    void SetUp() override
    {
        ProjectMapsTest::SetUp();
        m_Map = NewMap();
        m_Invoker = std::dynamic_pointer_cast<CCutsceneInvoker>(
            m_Map->CreateObject("Invoker", CCutsceneInvoker::GetStaticTypeInfo(), nullptr));
        ASSERT_TRUE(m_Invoker);
        m_Invoker->m_ShowBlackbars = false;
        auto scenario = m_Map->CreateObject("Scene", CScenario::GetStaticTypeInfo(), nullptr);
        auto step = std::dynamic_pointer_cast<CInvokeCutsceneAction>(
            m_Map->CreateObject("Scenarios_1", CInvokeCutsceneAction::GetStaticTypeInfo(), m_Invoker));
        ASSERT_TRUE(step);
        step->m_Target = reference_ptr<IHierarchyObject>(std::shared_ptr<IHierarchyObject>(scenario));
        m_Invoker->Prepare();
    }

    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CCutsceneInvoker> m_Invoker;
};

TEST_F(ProjectCutscenes, ACutsceneCoversTheNativeWidthAndTheCutsceneHeight)
{
    // A project that is not widescreen is 1024 wide.
    ICutsceneProject* project = m_Project.get();
    EXPECT_FLOAT_EQ(project->GetNativeWidth(), 1024.0f);
    EXPECT_FLOAT_EQ(m_Invoker->GetWidth(), 1024.0f);
    EXPECT_FLOAT_EQ(m_Invoker->GetHeight(), 768.0f);
}

TEST_F(ProjectCutscenes, TheHostHearsOnceOfEachStartAndEnd)
{
    CCutsceneHost host;
    m_Project->SetHost(&host);
    m_Invoker->Play();
    EXPECT_EQ(host.m_Starts, 1);
    EXPECT_EQ(host.m_Ends, 0);
    m_Invoker->SkipCutscene();
    EXPECT_EQ(host.m_Starts, 1);
    EXPECT_EQ(host.m_Ends, 1);
    m_Project->SetHost(nullptr);
}

TEST_F(ProjectCutscenes, WithoutAHostACutsceneStillRunsToItsEnd)
{
    m_Invoker->Play();
    EXPECT_TRUE(m_Invoker->IsPlaying());
    m_Invoker->SkipCutscene();
    EXPECT_FALSE(m_Invoker->IsPlaying());
    EXPECT_FALSE(m_Invoker->IsVisibleFlagSet());
}

} // namespace
} // namespace Kelvo
