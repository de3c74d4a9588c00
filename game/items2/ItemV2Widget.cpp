#include "game/items2/ItemV2Widget.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/items2/ItemV2Appearance.h"
#include "game/items2/ItemV2CurveFlight.h"
#include "game/items2/ItemV2Def.h"
#include "game/items2/ItemV2Instance.h"
#include "game/items2/ItemV2Owner.h"
#include "game/objects/GameObject.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/CursorContextDisplay.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemV2Widget, 0)

bool CItemV2Widget::DeclareClass(CClassDeclaration<CItemV2Widget>& c)
{
    using C = CItemV2Widget;
    c.Field<&C::m_Instance>("Instance").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Appearance>("Appearance").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SelectedAppearance>("Selected Appearance").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_AppearanceVisible>("Appearance Visible").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_AllowDrag>("Allow Drag").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_AllowGrab>("Allow Grab").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_AllowClick>("Allow Click").Flags(FIELD_FLAG_MARKED);
    return true;
}

namespace {

// A flight covers 500 pixels a second, and lasts at least a third of one.
constexpr float kFlightPixelsPerSecond = 500.0f;
constexpr float kFastestFlightSpeed = 3.0f;
constexpr const char* kHandCursor = "Hand";

} // namespace

CItemV2Widget::CItemV2Widget() = default;

CItemV2Widget::~CItemV2Widget() = default;

// ---- instance and appearance ----

std::shared_ptr<CItemV2Appearance> CItemV2Widget::CopyAppearance(const std::shared_ptr<CItemV2Appearance>& appearance)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return nullptr;
    std::shared_ptr<CHierarchyObject> copy = map->CloneObjectArgs(appearance, GetSelf());
    auto typed = std::dynamic_pointer_cast<CItemV2Appearance>(copy);
    if (!typed && copy)
        map->RemoveObject(copy);
    if (typed)
        typed->SetPosition({0.0f, 0.0f});
    return typed;
}

bool CItemV2Widget::SetInstance(const std::shared_ptr<CItemV2Instance>& instance)
{
    if (!instance)
        return false;
    ClearInstance();
    m_Instance = reference_ptr<CItemV2Instance>(instance);
    std::shared_ptr<CItemV2Def> definition = instance->GetItemDefinition();
    std::shared_ptr<CItemV2Appearance> appearance = definition ? definition->GetDefaultAppearance() : nullptr;
    if (!appearance)
        return true;
    std::shared_ptr<CItemV2Appearance> copy = CopyAppearance(appearance);
    if (copy)
        m_Appearance = reference_ptr<CItemV2Appearance>(copy);
    m_SelectedAppearance = 0;
    if (copy)
        copy->SetVisible(m_AppearanceVisible);
    FitAppearance();
    return true;
}

bool CItemV2Widget::SetAppearanceState(int state)
{
    std::shared_ptr<CItemV2Instance> instance = GetInstance();
    if (!instance)
        return false;
    if (state == m_SelectedAppearance) {
        FitAppearance();
        return true;
    }
    std::shared_ptr<CItemV2Def> definition = instance->GetItemDefinition();
    std::shared_ptr<CItemV2Appearance> appearance = definition ? definition->GetAppearance(state) : nullptr;
    if (!appearance)
        return false;
    ClearAppearance();
    m_SelectedAppearance = state;
    if (std::shared_ptr<CItemV2Appearance> copy = CopyAppearance(appearance)) {
        m_Appearance = reference_ptr<CItemV2Appearance>(copy);
        copy->SetVisible(m_AppearanceVisible);
    }
    FitAppearance();
    return true;
}

void CItemV2Widget::SetAppearanceVisible(bool visible)
{
    m_AppearanceVisible = visible;
    if (std::shared_ptr<CItemV2Appearance> copy = m_Appearance.Get())
        copy->SetVisible(visible);
}

std::shared_ptr<CItemV2Instance> CItemV2Widget::GetInstance()
{
    return m_Instance.Get();
}

std::shared_ptr<CItemV2Owner> CItemV2Widget::GetOwner()
{
    std::shared_ptr<CItemV2Instance> instance = GetInstance();
    return instance ? instance->GetOwner() : nullptr;
}

void CItemV2Widget::FitAppearance()
{
    std::shared_ptr<CItemV2Appearance> copy = m_Appearance.Get();
    if (!copy)
        return;
    const float copyWidth = copy->GetWidth();
    const float copyHeight = copy->GetHeight();
    copy->SetScale({copyWidth != 0.0f ? GetWidth() / copyWidth : 1.0f,
                    copyHeight != 0.0f ? GetHeight() / copyHeight : 1.0f});
    copy->SetPosition({0.0f, 0.0f});
}

void CItemV2Widget::ClearInstance()
{
    m_Instance.Reset();
    ClearAppearance();
}

void CItemV2Widget::ClearAppearance()
{
    if (std::shared_ptr<CItemV2Appearance> copy = m_Appearance.Get()) {
        if (std::shared_ptr<IHierarchy> map = copy->GetHierarchy())
            map->RemoveObject(copy);
    }
    m_Appearance.Reset();
    m_SelectedAppearance = 0;
}

// ---- drops and flights ----

void CItemV2Widget::DropOn(const std::shared_ptr<CHierarchyObject>& target)
{
    if (target && target->IsKindOfType(CItemV2Owner::GetStaticTypeInfo()))
        std::static_pointer_cast<CItemV2Owner>(target)->DropInstance(GetInstance());
    else if (auto object = std::dynamic_pointer_cast<CGameObject>(target))
        object->UseItem(GetInstance());
    // The drop may have used the item up, which clears the dragged instance.
    if (CItemV2Instance::GetActiveInstance())
        FlyBack();
}

void CItemV2Widget::RemoveAnimation()
{
    std::shared_ptr<CItemV2Animation> animation = m_Animation.Get();
    m_Animation.Reset();
    if (!animation)
        return;
    if (std::shared_ptr<IHierarchy> map = animation->GetHierarchy())
        map->RemoveObject(animation);
}

void CItemV2Widget::StartFlight(const vec2& destScale)
{
    SetAppearanceVisible(true);
    RemoveAnimation();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    auto flight = map ? std::dynamic_pointer_cast<CItemV2CurveFlight>(
                            map->CreateObjectEx("__Flight", "CItemV2CurveFlight", GetSelf()))
                      : nullptr;
    if (!flight)
        return;
    flight->Start(SelfAs<CItemV2Widget>(), 0.0f, destScale, {0.0f, 0.0f});
    float distance = flight->GetDistance();
    if (distance == 0.0f)
        distance = 1.0f;
    flight->SetProgressSpeed(std::min(kFlightPixelsPerSecond / distance, kFastestFlightSpeed));
    m_Animation = reference_ptr<CItemV2Animation>(flight);
    m_Flying = true;
    SetEnabled(false);
    SetLayerRecursive(kCarriedLayer);
}

void CItemV2Widget::FlyBack()
{
    StartFlight({1.0f, 1.0f});
}

void CItemV2Widget::FlyToOwner()
{
    vec2 destScale{1.0f, 1.0f};
    std::shared_ptr<CItemV2Instance> instance = GetInstance();
    std::shared_ptr<CItemV2Owner> owner = GetOwner();
    std::shared_ptr<CItemV2Def> definition = instance ? instance->GetItemDefinition() : nullptr;
    if (owner && definition && GetWidth() != 0.0f && GetHeight() != 0.0f) {
        if (std::shared_ptr<CItemV2Appearance> appearance = definition->GetAppearance(owner->GetAppearanceState())) {
            appearance->SetScale({1.0f, 1.0f});
            // A template without a size keeps the scale rather than dividing by zero.
            if (appearance->GetWidth() != 0.0f && appearance->GetHeight() != 0.0f)
                destScale = {GetWidth() / appearance->GetWidth(), GetHeight() / appearance->GetHeight()};
        }
    }
    StartFlight(destScale);
}

void CItemV2Widget::Update(float seconds)
{
    CWidget::Update(seconds);
    if (!m_Flying)
        return;
    std::shared_ptr<CItemV2Animation> animation = m_Animation.Get();
    if (animation && !animation->IsFinished())
        return;
    Land();
}

bool CItemV2Widget::IsBusy(float& key)
{
    if (m_Flying)
        return true;
    return CWidget::IsBusy(key);
}

void CItemV2Widget::FinishAnimations()
{
    CWidget::FinishAnimations();
    if (!m_Flying)
        return;
    if (std::shared_ptr<CItemV2Animation> animation = m_Animation.Get())
        animation->FinishAnimations();
    Land();
}

void CItemV2Widget::Land()
{
    RemoveAnimation();
    m_Flying = false;
    SetEnabled(true);
    SetLayerRecursive(kRestingLayer);
    if (std::shared_ptr<CItemV2Owner> owner = GetOwner())
        owner->FitWidget(SelfAs<CItemV2Widget>());
}

void CItemV2Widget::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (!fromFile)
        SetPivotInCenter(true);
}

void CItemV2Widget::OnLoad()
{
    CWidget::OnLoad();
    // A save written without settling the map (the content's own save) keeps
    // the flight below the widget but not the widget's hold on it, nor the
    // curve it ran on: the flight is taken up again and ended, and the next
    // update lands the widget as a finished flight does.
    if (m_Flying)
        return;
    for (int i = 0; i < GetChildCount(); ++i) {
        auto flight = std::dynamic_pointer_cast<CItemV2Animation>(GetChild(i));
        if (!flight || flight->GetWidget().get() != this)
            continue;
        m_Animation = reference_ptr<CItemV2Animation>(flight);
        m_Flying = true;
        flight->FinishAnimations();
        return;
    }
}

// ---- input ----

void CItemV2Widget::GetExpectedGestures(GestureKindSet& kinds)
{
    std::shared_ptr<CItemV2Owner> owner = GetOwner();
    if (!owner || !owner->IsUsable())
        return;
    if (m_AllowDrag)
        kinds.insert(GESTURE_DRAG);
    if (m_AllowGrab)
        kinds.insert(GESTURE_GRAB);
    kinds.insert(GESTURE_TAP);
}

void CItemV2Widget::OnClick(int32_t kind, const vec2& position)
{
    CWidget::OnClick(kind, position);
    if (std::shared_ptr<CItemV2Owner> owner = GetOwner())
        owner->OnWidgetClicked(SelfAs<CItemV2Widget>());
}

void CItemV2Widget::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseEnter(sender, position);
    std::shared_ptr<CItemV2Owner> owner = GetOwner();
    if (!owner || !owner->IsUsable())
        return;
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kCursorPriority, kHandCursor);
    std::shared_ptr<CItemV2Instance> instance = GetInstance();
    if (std::shared_ptr<ICursorContextDisplay> display = GetCursorContextDisplay(); display && instance)
        display->ShowCursorContext(instance->GetItemName(), color{1.0f, 1.0f, 1.0f, 1.0f}, "");
}

void CItemV2Widget::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CWidget::OnMouseLeave(sender, position);
    RemoveCursorRequest();
    HideCursorContext();
}

void CItemV2Widget::HideCursorContext()
{
    if (std::shared_ptr<ICursorContextDisplay> display = GetCursorContextDisplay())
        display->HideCursorContext();
}

void CItemV2Widget::RemoveCursorRequest()
{
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kCursorPriority, "");
}

void CItemV2Widget::CarryStarts()
{
    SetLayerRecursive(kCarriedLayer);
    CItemV2Instance::SetDraggedInstance(GetInstance());
    HideCursorContext();
}

void CItemV2Widget::CarryEnds()
{
    CItemV2Instance::SetDraggedInstance(nullptr);
}

void CItemV2Widget::HandleDragStart(SDragGestureEventInfo& info)
{
    CWidget::HandleDragStart(info);
    CarryStarts();
}

void CItemV2Widget::HandleDragEnd(SDragGestureEventInfo& info)
{
    CWidget::HandleDragEnd(info);
    SetLayerRecursive(kRestingLayer);
    DropOn(info.dropTarget);
    CarryEnds();
}

void CItemV2Widget::HandleDragCancel(SDragGestureEventInfo& info)
{
    CWidget::HandleDragCancel(info);
    SetLayerRecursive(kRestingLayer);
    FlyBack();
    CarryEnds();
}

void CItemV2Widget::HandleGrabStart(SGrabGestureEventInfo& info)
{
    CWidget::HandleGrabStart(info);
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetRequestVisible(kCursorPriority, false);
    CarryStarts();
}

void CItemV2Widget::HandleGrabEnd(SGrabGestureEventInfo& info)
{
    CWidget::HandleGrabEnd(info);
    SetLayerRecursive(kRestingLayer);
    DropOn(info.dropTarget);
    RemoveCursorRequest();
    CarryEnds();
}

void CItemV2Widget::HandleGrabCancel(SGrabGestureEventInfo& info)
{
    CWidget::HandleGrabCancel(info);
    SetLayerRecursive(kRestingLayer);
    FlyBack();
    RemoveCursorRequest();
    CarryEnds();
}

std::shared_ptr<CItemV2Appearance> CItemV2Widget::GetAppearanceCopy() const
{
    return m_Appearance.Get();
}

std::shared_ptr<CItemV2Animation> CItemV2Widget::GetAnimation() const
{
    return m_Animation.Get();
}

} // namespace Kelvo
