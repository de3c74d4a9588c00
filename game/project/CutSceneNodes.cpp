#include "game/project/CutSceneNodes.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "core/hierarchy/IHierarchy.h"
#include "game/project/Project.h"
#include "game/project/ZoomGroupLoading.h"
#include "game/project/ZoomNode.h"
#include "game/project/interface/IZoomSceneHook.h"
#include "logic/actions/ActionLogic.h"
#include "widgets/Widget.h"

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

void CProject_StrategyGuide::Activate(const std::shared_ptr<CProject_GameContent>&)
{
    if (m_Prepared)
        return;
    std::shared_ptr<CProject> project = GetContextObject();
    std::shared_ptr<IHierarchy> map =
        project ? project->GetHierarchyInstance(SelfAs<CHierarchyObject>()) : nullptr;
    LoadZoomGroups(map);
    std::vector<std::shared_ptr<CHierarchyObject>> scenes = ObjectsOfClassInMap(map, "CZoomScene");
    if (auto* scene = scenes.empty() ? nullptr : dynamic_cast<IZoomSceneHook*>(scenes.front().get()))
        scene->AttachContent();
    m_Prepared = true;
}

void CProject_StrategyGuide::LoadZoomGroups(const std::shared_ptr<IHierarchy>& map)
{
    if (!map)
        return;
    const int count = GetChildCount();
    for (int index = 0; index < count; ++index) {
        auto zoom = std::dynamic_pointer_cast<CProject_Zoom>(GetChild(index));
        const std::string fileName = zoom ? zoom->GetFileName() : std::string();
        if (fileName.empty())
            continue;
        std::shared_ptr<CHierarchyObject> group = LoadZoomGroup(*map, fileName, nullptr, fileName);
        // The guide opens its pop-up itself.
        std::shared_ptr<CHierarchyObject> link = group && group->GetChildCount() > 0 ? group->GetChild(0) : nullptr;
        while (link && link->GetClassName() != "CPopUpContent")
            link = link->GetChildCount() > 0 ? link->GetChild(0) : nullptr;
        if (auto popUp = std::dynamic_pointer_cast<CWidget>(link))
            popUp->SetVisible(false);
    }
}

} // namespace Kelvo
