#include "logic/actions/CursorAnimationAction.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/ImageActionTargets.h"
#include "logic/actions/ItemTargets.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/Scenario.h"
#include "widgets/Widget.h"
#include "widgets/input/ActiveWidgetsFilter.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CPlayCursorAnimationAction, 0)

namespace {

constexpr int32_t kUnsavedLayer = 7;

// The following widget stays put while an item is in the player's hand and
// the inventory is in another state than following it.
bool HeldItemKeepsWidget()
{
    std::shared_ptr<IInventoryExchange> exchange = GetInventoryExchange();
    return GetHeldItem() && exchange &&
           exchange->GetState() != IInventoryExchange::kInventoryStateFollowing;
}

} // namespace

bool CPlayCursorAnimationAction::DeclareClass(CClassDeclaration<CPlayCursorAnimationAction>& c)
{
    using C = CPlayCursorAnimationAction;
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_FollowingWidget>("Cursor Following widget");
    c.Field<&C::m_FollowCursor>("Follow the cursor");
    c.Field<&C::m_BlockItemDrop>("Block Item Drop");
    c.Field<&C::m_BlockScreen>("Block screen");
    c.Flag<&C::m_ObjectFlags, CURSOR_ANIMATION_FLAG_REVERSE>("Reverse Animation");
    c.Field<&C::m_AffectedObjects>("Affected Objects");
    c.Field<&C::m_Playing>("Playing").Flags(FIELD_FLAG_MARKED);
    c.Function("ShowCursor", &C::ShowCursor);
    return true;
}

void CPlayCursorAnimationAction::PlaceWidgetAtPointer(CWidget& widget)
{
    if (HeldItemKeepsWidget())
        return;
    if (std::shared_ptr<IInput> input = GetCurrentInput())
        widget.SetGlobalPosition(input->GetPointerPosition());
}

bool CPlayCursorAnimationAction::Execute()
{
    std::shared_ptr<CScenario> scenario = m_Target.Get();
    if (!scenario)
        return false;
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetRequestVisible(kCursorPriority, false);
    scenario->ConnectTriggerOnce("OnEnd", shared_from_this(), "ShowCursor");
    if ((GetObjectFlags() & CURSOR_ANIMATION_FLAG_REVERSE) != 0)
        scenario->PlayBackward();
    else
        scenario->PlayForward();
    m_Playing = true;

    if (std::shared_ptr<CWidget> widget = m_FollowingWidget.Get()) {
        widget->ShowDirect();
        PlaceWidgetAtPointer(*widget);
    }
    if (m_BlockItemDrop)
        if (std::shared_ptr<IInventoryExchange> inventory = GetInventoryExchange())
            inventory->SetCursorAnimationFlag(false);
    if (m_BlockScreen)
        if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
            filter->AddBlockedClass("CWidget", kFilterKey);

    m_SavedLayers.resize(m_AffectedObjects.size(), kUnsavedLayer);
    for (size_t i = 0; i < m_AffectedObjects.size(); ++i) {
        if (std::shared_ptr<CHierarchyObject2D> object = m_AffectedObjects[i].Get()) {
            m_SavedLayers[i] = object->GetLayer();
            object->SetLayer(kLiftedLayer);
        }
    }
    return true;
}

void CPlayCursorAnimationAction::ShowCursor()
{
    m_Playing = false;
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->RemoveRequest(kCursorPriority);
    if (std::shared_ptr<CWidget> widget = m_FollowingWidget.Get())
        widget->Hide();
    if (m_BlockItemDrop)
        if (std::shared_ptr<IInventoryExchange> inventory = GetInventoryExchange())
            inventory->SetCursorAnimationFlag(true);
    if (m_BlockScreen)
        if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
            filter->ClearEntry(kFilterKey);
    for (size_t i = 0; i < m_AffectedObjects.size() && i < m_SavedLayers.size(); ++i)
        if (std::shared_ptr<CHierarchyObject2D> object = m_AffectedObjects[i].Get())
            object->SetLayer(m_SavedLayers[i]);
}

void CPlayCursorAnimationAction::Update(float seconds)
{
    CActionLogic::Update(seconds);
    if (!m_Playing || !m_FollowCursor)
        return;
    if (std::shared_ptr<CWidget> widget = m_FollowingWidget.Get())
        PlaceWidgetAtPointer(*widget);
}

bool CPlayCursorAnimationAction::ExecuteProbe()
{
    std::shared_ptr<CScenario> scenario = m_Target.Get();
    if (!scenario)
        return false;
    scenario->FireStartAndEndActions();
    return true;
}

} // namespace Kelvo
