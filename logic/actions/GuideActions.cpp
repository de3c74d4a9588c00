#include "logic/actions/GuideActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/GuideTargets.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CInvokeHLAction, 0)
KELVO_REGISTER_CLASS(CCloseHLAction, 0)
KELVO_REGISTER_CLASS(CHideTutorialAction, 0)
KELVO_REGISTER_CLASS(CEnableMapElementsAction, 0)
KELVO_REGISTER_CLASS(CCollectAchievementAction, 0)

namespace {

// Either kind of highlight; empty for anything else.
std::shared_ptr<IHighlight> AsHighlight(const std::shared_ptr<IHierarchyObject>& object)
{
    auto target = std::dynamic_pointer_cast<CHierarchyObject>(object);
    if (auto plain = TargetAs<IHighlight>(target, "CHighLight"))
        return plain;
    return TargetAs<IHighlight>(target, "CHighLightEx");
}

} // namespace

bool CInvokeHLAction::DeclareClass(CClassDeclaration<CInvokeHLAction>& c)
{
    c.Field<&CInvokeHLAction::m_Highlight>("Highlight").Describe("Target Highlight object to be shown by this action.");
    return true;
}

bool CInvokeHLAction::Execute()
{
    std::shared_ptr<IHierarchyObject> target = m_Highlight.Get();
    if (!target)
        return false;
    if (std::shared_ptr<IHighlight> highlight = AsHighlight(target))
        highlight->Invoke();
    return true;
}

bool CCloseHLAction::DeclareClass(CClassDeclaration<CCloseHLAction>& c)
{
    c.Field<&CCloseHLAction::m_Highlight>("Highlight").Describe("Target Highlight object to be closed by this action.");
    return true;
}

bool CCloseHLAction::Execute()
{
    std::shared_ptr<IHierarchyObject> target = m_Highlight.Get();
    if (!target)
        return false;
    if (std::shared_ptr<IHighlight> highlight = AsHighlight(target))
        highlight->Close();
    return true;
}

bool CHideTutorialAction::DeclareClass(CClassDeclaration<CHideTutorialAction>& c)
{
    using C = CHideTutorialAction;
    c.Field<&C::m_Tutorial>("Tutorial");
    c.Field<&C::m_Finish>("Finish");
    c.Field<&C::m_Show>("Show").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CHideTutorialAction::PreloadResources(bool fromFile)
{
    CActionLogic::PreloadResources(fromFile);
    if (!fromFile)
        m_Show = false;
}

bool CHideTutorialAction::Execute()
{
    auto tutorial = TargetAs<ITutorialDisplay>(m_Tutorial.Get(), "CTutorialObject");
    if (!tutorial)
        return false;
    if (m_Show)
        tutorial->Show();
    else
        tutorial->Hide(m_Finish);
    return true;
}

bool CEnableMapElementsAction::DeclareClass(CClassDeclaration<CEnableMapElementsAction>& c)
{
    using C = CEnableMapElementsAction;
    c.Field<&C::m_MapObjects>("Map Objects Reference");
    c.Field<&C::m_Map>("Map Reference");
    c.Field<&C::m_Enable>("Enable");
    c.Field<&C::m_MarkAsVisited>("Mark As Visited");
    return true;
}

bool CEnableMapElementsAction::Execute()
{
    if (auto map = TargetAs<IMapElements>(m_Map.Get(), "CGameMap"))
        map->SetElementsEnabled(m_Enable, m_MapObjects.Get(), m_MarkAsVisited);
    return true;
}

bool CCollectAchievementAction::DeclareClass(CClassDeclaration<CCollectAchievementAction>& c)
{
    c.Field<&CCollectAchievementAction::m_Achievement>("Achievement")
        .Describe("Select EventAchievement object which should be collected while this action is fired.");
    return true;
}

bool CCollectAchievementAction::Execute()
{
    auto achievement = TargetAs<ICollectableAchievement>(m_Achievement.Get(), "CEventAchievement");
    if (!achievement)
        return false;
    achievement->Collect();
    return true;
}

} // namespace Kelvo
