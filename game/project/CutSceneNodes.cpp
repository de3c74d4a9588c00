#include "game/project/CutSceneNodes.h"

#include "core/reflection/ClassDeclaration.h"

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

bool CProject_StrategyGuide::DeclareClass(CClassDeclaration<CProject_StrategyGuide>&)
{
    return true;
}

} // namespace Kelvo
