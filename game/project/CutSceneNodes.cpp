#include "game/project/CutSceneNodes.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "game/project/Project.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_CutScene, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_CutSceneWorkingThread, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CProject_StrategyGuide, CLASS_FLAG_PROJECT_NODE)

bool CProject_CutScene::DeclareClass(CClassDeclaration<CProject_CutScene>&)
{
    return true;
}

bool CProject_CutSceneWorkingThread::DeclareClass(CClassDeclaration<CProject_CutSceneWorkingThread>& c)
{
    using C = CProject_CutSceneWorkingThread;
    c.Field<&C::m_JobType>("Job Type").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_Content>("Content");
    c.Field<&C::m_ProgressBar>("Progress bar");
    c.EventField("OnJobCompleted");
    c.Function("NotifyJobCompleted", &C::NotifyJobCompleted);
    return true;
}

std::shared_ptr<CProject_GameContent> CProject_CutSceneWorkingThread::GetContent() const
{
    return m_Content.Get();
}

std::shared_ptr<CBaseProgressBar> CProject_CutSceneWorkingThread::GetProgressBar() const
{
    return m_ProgressBar.Get();
}

void CProject_CutSceneWorkingThread::Activate(const std::shared_ptr<CProject_GameContent>& current)
{
    std::shared_ptr<CProject> project = GetContextObject();
    if (!project)
        return;
    std::shared_ptr<CProject_GameContent> content = m_JobType == JOB_LOAD ? GetContent() : current;
    if (!content) {
        NotifyJobCompleted(SEventCallInfo{});
        return;
    }
    const char* poll = nullptr;
    if (m_JobType == JOB_LOAD)
        poll = "PollAsyncLoading";
    else if (m_JobType == JOB_SAVE)
        poll = "PollAsyncSaving";
    if (!poll)
        return;
    project->ConnectTrigger("UpdateWorkingThread", content, poll);
    content->ConnectTrigger("JobCompleted", SelfAs<CProject_CutSceneWorkingThread>(), "NotifyJobCompleted");
}

void CProject_CutSceneWorkingThread::NotifyJobCompleted(const SEventCallInfo& call)
{
    if (call.m_Sender)
        call.m_Sender->DisconnectTrigger("JobCompleted", SelfAs<CProject_CutSceneWorkingThread>(),
                                         "NotifyJobCompleted");
    FireActionList("OnJobCompleted");
}

void CProject_CutSceneWorkingThread::Update(float seconds)
{
    std::shared_ptr<CProject_GameContent> content = GetContextObject() ? GetContent() : nullptr;
    const float progress = content ? content->GetProgress() : 0.0f;
    if (std::shared_ptr<CBaseProgressBar> bar = GetProgressBar())
        bar->SetValue(progress);
    CProject_CutScene::Update(seconds);
}

bool CProject_StrategyGuide::DeclareClass(CClassDeclaration<CProject_StrategyGuide>&)
{
    return true;
}

} // namespace Kelvo
