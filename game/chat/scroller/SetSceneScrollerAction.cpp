#include "game/chat/scroller/SetSceneScrollerAction.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/TypeInfo.h"

namespace Kelvo {

namespace {

constexpr const char* kScrollFinished = "OnScrollFinished";
constexpr const char* kActionEnded = "OnActionEnded";
constexpr const char* kFinishedActions = "On Finished Actions";

std::shared_ptr<CDropDownList> AutoScrollingChoices()
{
    std::shared_ptr<CDropDownList> list = CreateDropDownList(TYPE_ID_INT32);
    if (!list)
        return list;
    list->AddInt(CSetSceneScrollerAction::AUTO_SCROLLING_UNCHANGED, "Unchanged");
    list->AddInt(CSetSceneScrollerAction::AUTO_SCROLLING_ON, "Enable");
    list->AddInt(CSetSceneScrollerAction::AUTO_SCROLLING_OFF, "Disable");
    return list;
}

} // namespace

KELVO_REGISTER_CLASS(CSetSceneScrollerAction, 0)

bool CSetSceneScrollerAction::DeclareClass(CClassDeclaration<CSetSceneScrollerAction>& c)
{
    using C = CSetSceneScrollerAction;
    c.Field<&C::m_TargetScroller>("Target Scroller").Describe("The Scroller to set.");
    c.Field<&C::m_TargetWidget>("Target Widget")
        .Describe("If set, the Scroller will center on specified object, instead of default.");
    c.Field<&C::m_DisableScrolling>("Disable Scrolling")
        .Describe("If set, the Scroller will not respond to input, and will have to be enabled by this action.");
    c.Field<&C::m_AutoScrolling>("AutoScrolling")
        .Tag(reinterpret_cast<uintptr_t>(&AutoScrollingChoices))
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("Allows to select Constant Autocenter behavior in SceneScroller.");
    DeclareListField(c.Type(), kFinishedActions, ActionListTag());
    c.Function(kActionEnded, &C::OnActionEnded);
    return true;
}

bool CSetSceneScrollerAction::Execute()
{
    std::shared_ptr<CWidget> widget = m_TargetWidget.Get();
    std::shared_ptr<CSceneScroller> scroller = m_TargetScroller.Get();
    if (!scroller)
        return false;
    if (m_DisableScrolling)
        scroller->DisableInput();
    else
        scroller->EnableInput();
    if (m_AutoScrolling == AUTO_SCROLLING_OFF)
        scroller->DisableConstant();
    else if (m_AutoScrolling == AUTO_SCROLLING_ON)
        scroller->EnableConstant();
    // Firing again before the arrival keeps the one connection.
    scroller->ConnectTriggerOnce(kScrollFinished, GetSelf(), kActionEnded);
    if (widget)
        scroller->CenterOnPoint(true, widget->GetGlobalPosition());
    else
        scroller->Autocenter(true);
    return true;
}

void CSetSceneScrollerAction::OnActionEnded(const SEventCallInfo& call)
{
    if (call.m_Sender)
        call.m_Sender->DisconnectTrigger(kScrollFinished, GetSelf(), kActionEnded);
    FireActionList(kFinishedActions);
}

} // namespace Kelvo
