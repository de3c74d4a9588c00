#include "game/map/GestureTutorialObject.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <algorithm>
#include <cstdlib>

namespace Kelvo {

KELVO_REGISTER_CLASS(CGestureTutorialObject, 0)

bool CGestureTutorialObject::DeclareClass(CClassDeclaration<CGestureTutorialObject>& c)
{
    using C = CGestureTutorialObject;
    c.Field<&C::m_GestureNames>("Gesture Names").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_PinchType>("Pinch Type").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_ExcludedObjects>("Excluded Objects").Describe("Objects which should process all gestures during tutorial");
    c.EventField("OnGestureRecognized");
    c.Field<&C::m_BlockIfDialogOpened>("Block If Dialog Opened")
        .Describe("If set to true gesture tutorial will not react on any events when any dialog is opened");
    return true;
}

CGestureTutorialObject::CGestureTutorialObject() = default;
CGestureTutorialObject::~CGestureTutorialObject() = default;

bool CGestureTutorialObject::IsListed(int32_t kind) const
{
    return std::find(m_GestureNames.begin(), m_GestureNames.end(), kind) != m_GestureNames.end();
}

bool CGestureTutorialObject::CountsPinch(float scale) const
{
    switch (m_PinchType) {
    case PINCH_ANY:
        return true;
    case PINCH_SPREAD:
        return scale > 1.0f;
    case PINCH_CLOSE:
        return scale < 1.0f;
    default:
        return false;
    }
}

void CGestureTutorialObject::HandleGesture(const std::shared_ptr<CHierarchyObject>& object)
{
    if (m_BlockIfDialogOpened) {
        auto map = std::dynamic_pointer_cast<CHierarchy>(GetHierarchy());
        if (map && map->GetTopModal())
            return;
    }
    if (GetTargets().empty()) {
        if (!object)
            FireActionList("OnGestureRecognized");
        return;
    }
    SEventCallInfo info;
    info.m_Sender = object;
    for (const std::shared_ptr<CWidget>& target : ResolvedTargets()) {
        if (target != object)
            continue;
        TargetClicked(info);
        FireActionList("OnGestureRecognized");
        return;
    }
}

void CGestureTutorialObject::OnTap(const std::shared_ptr<CHierarchyObject>& target, const vec2&)
{
    if (IsListed(GESTURE_TAP))
        HandleGesture(target);
}

void CGestureTutorialObject::OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info)
{
    if (info && IsListed(info->kind))
        HandleGesture(target);
}

void CGestureTutorialObject::OnDragEnd(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info)
{
    if (!info || !IsListed(info->kind))
        return;
    if (info->kind == GESTURE_PINCH && !CountsPinch(static_cast<SPinchGestureEventInfo*>(info)->scale))
        return;
    HandleGesture(target);
}

void CGestureTutorialObject::OnDragCancel(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info)
{
    if (info && info->kind == GESTURE_PINCH)
        OnDragEnd(target, info);
}

void CGestureTutorialObject::ActivateTutorial()
{
    CTutorialObject::ActivateTutorial();
    GestureKindSet requested;
    if (GetTargets().empty())
        for (int32_t kind : m_GestureNames)
            if (kind != GESTURE_GRAB)
                requested.insert(kind);
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
        widgets->AddListener(GetSelf(), requested);
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    if (!filter)
        return;
    filter->SetAllowedGestures(GestureKindSet(m_GestureNames.begin(), m_GestureNames.end()), kFilterKey);
    for (const reference_ptr<CWidget>& reference : m_ExcludedObjects) {
        if (std::shared_ptr<CWidget> excluded = reference.Get()) {
            filter->AddAllowedObject(excluded, kFilterKey);
            filter->AddGestureExemptObject(excluded, kFilterKey);
        }
    }
}

void CGestureTutorialObject::DeactivateTutorial()
{
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
        widgets->RemoveListener(GetSelf());
    CTutorialObject::DeactivateTutorial();
}

bool CGestureTutorialObject::LoadLegacyProperty(const std::string& name, const std::string& group,
                                                const std::string& text)
{
    if (name != "Gesturename")
        return false;
    m_GestureNames = {static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10))};
    (void)group;
    return true;
}

} // namespace Kelvo
