#include "game/items/InventoryBase.h"

#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/DropDownList.h"
#include "game/items/InvOpenBehavior.h"
#include "game/items/SlotBase.h"
#include "logic/actions/ActionLogic.h"
#include "scenario/Scenario.h"
#include "sound/music/MapSwitchState.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CInventoryBase, 0)

namespace {

constexpr const char* kOpenBehaviorList = "Open Behavior";
constexpr const char* kOpenSound = "Inventory_up";
constexpr const char* kCloseSound = "Inventory_down";
// Above this progress the items may be taken (an items-block behaviour may say otherwise).
constexpr float kItemsEnabledProgress = 0.01f;
// A drag released beyond half-way opens the bar, else it closes.
constexpr float kDragOpensAbove = 0.5f;

// What the editor offers for the bar's open behaviours.
std::shared_ptr<CDropDownList> OpenBehaviorChoices()
{
    return ClassNameChoices("CInvOpenBehavior");
}

} // namespace

bool CInventoryBase::DeclareClass(CClassDeclaration<CInventoryBase>& c)
{
    using C = CInventoryBase;
    c.Field<&C::m_SlotsPanel>("Slots panel");
    c.Field<&C::m_FullHideScenario>("Full Hide effect scenario");
    c.Field<&C::m_RevertFullHideScenario>("Revert Full Hide effect scenario");
    c.Field<&C::m_SlotsSlideSpeed>("Slots slide speed");
    c.Field<&C::m_SlotsDistance>("Slots distance");
    c.Field<&C::m_AutoHideDelay>("Auto hide delay");
    c.Field<&C::m_SlideLeftButton>("Slide Left Button");
    c.Field<&C::m_SlideRightButton>("Slide Right Button");
    c.Field<&C::m_CanBeClosed>("Can Be Closed");
    DeclareListField(c.Type(), kOpenBehaviorList, reinterpret_cast<uintptr_t>(&OpenBehaviorChoices));
    c.Field<&C::m_ShowScenario>("Show effect scenario");
    c.Field<&C::m_HideScenario>("Hide effect scenario");
    c.Field<&C::m_ItemFlightRoot>("Item Flight Root");
    c.Field<&C::m_StaticItemFlightRoot>("Static Item Flight Root");
    c.Field<&C::m_MouseOver>("m_MouseOver").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Counter>("Counter").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SlotsOffset>("Slots Offset").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_RefSlot>("Ref Slot").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_TimeToHide>("Time to hide").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_InventoryHidden>("Inventory Hidden").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnCollected");
    c.Function("SlideForward", &C::SlideForward);
    c.Function("SlideBackward", &C::SlideBackward);
    c.Function("Open", &C::Open);
    c.Function("Close", &C::Close);
    c.Function("TimedOpen", &C::TimedOpen, 1);
    c.Function("NotifyOnMouseEnter", &C::NotifyOnMouseEnter);
    c.Function("NotifyOnMouseLeave", &C::NotifyOnMouseLeave);
    return true;
}

CInventoryBase::CInventoryBase() = default;

CInventoryBase::~CInventoryBase() = default;

// ---- guards ----

bool CInventoryBase::IsQuiet() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsFinishingAnimations())
        return true;
    std::shared_ptr<CHierarchyObject> project = GetOwnerProject();
    auto* switching = dynamic_cast<const IMapSwitchState*>(project.get());
    return switching && switching->IsSwitchingMap();
}

bool CInventoryBase::IsLocked()
{
    return IsBlocked() || m_Frozen || !m_CanBeClosed;
}

bool CInventoryBase::IsToolsMap() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && map->IsEditorHierarchy();
}

// ---- opening and closing ----

void CInventoryBase::Open()
{
    if (IsQuiet() || IsLocked())
        return;
    if ((m_Moving && m_Velocity > 0.0f) || m_Progress >= 1.0f)
        return;
    m_Velocity = m_OpenRate;
    m_Moving = true;
    m_TimeToHide = 0.0f;
    m_Counter = false;
    PlayMechanicsSound(kOpenSound);
}

void CInventoryBase::TimedOpen()
{
    if (IsQuiet() || IsLocked())
        return;
    if (m_Progress >= 1.0f) {
        // Open without a countdown (by hover or Open) stays so.
        if (m_Counter)
            m_TimeToHide = m_AutoHideDelay;
        return;
    }
    Open();
    m_ClosePending = true;
    m_Counter = true;
    m_TimeToHide = m_AutoHideDelay;
}

void CInventoryBase::SetOpenProgress(float progress)
{
    if (IsQuiet() || IsLocked())
        return;
    m_Moving = false;
    const float held = ClampProgress(progress);
    if (held == m_Progress)
        return;
    m_Velocity = m_Progress < held ? m_OpenRate : -m_OpenRate;
    if (m_Progress < 0.0f)
        PlayMechanicsSound(kOpenSound);
    else if (m_Progress >= 1.0f)
        PlayMechanicsSound(kCloseSound);
    m_Progress = held;
    m_TimeToHide = 0.0f;
    m_Counter = false;
    ApplyOpenBehaviours(held);
}

void CInventoryBase::ResumeMotion()
{
    m_Moving = true;
}

void CInventoryBase::Close()
{
    if (!m_CanBeClosed || IsQuiet())
        return;
    if (m_Moving && m_Velocity < 0.0f)
        return;
    if (IsBlocked() || CanAutoClose()) {
        m_Counter = false;
        m_TimeToHide = 0.0f;
        m_Moving = false;
        m_ClosePending = false;
        if (m_Progress > 0.0f) {
            m_Velocity = -m_OpenRate;
            m_Moving = true;
            PlayMechanicsSound(kCloseSound);
        }
        return;
    }
    m_ClosePending = true;
    m_TimeToHide = m_AutoHideDelay;
    m_Counter = true;
}

float CInventoryBase::GetOpenProgress()
{
    return m_Progress;
}

void CInventoryBase::SetAutoHiding(bool enable)
{
    m_CanBeClosed = enable;
    if (!enable && m_Progress < 1.0f) {
        m_Velocity = m_OpenRate;
        m_Moving = true;
    }
}

bool CInventoryBase::CanAutoClose()
{
    return !m_MouseOver && !AreSlotsMoving() && !m_Frozen && m_CanBeClosed;
}

void CInventoryBase::NotifyOnMouseEnter()
{
    m_MouseOver = true;
    Open();
}

void CInventoryBase::NotifyOnMouseLeave()
{
    m_MouseOver = false;
    Close();
}

// ---- dragging ----

bool CInventoryBase::CanDrag()
{
    return m_MoveBehaviour && !IsQuiet() && !IsLocked();
}

float CInventoryBase::DraggedProgress(const SDragGestureEventInfo& info, const std::shared_ptr<CWidget>& handle)
{
    const vec2 handlePosition = handle ? handle->GetGlobalPosition() : GetGlobalPosition();
    const vec2 origin = info.position + info.grabOffset + GetGlobalPosition() - handlePosition;
    return m_MoveBehaviour->ProgressFromPosition(origin, GetSelf());
}

void CInventoryBase::OnGrabStart(SDragGestureEventInfo& info, const std::shared_ptr<CWidget>& handle)
{
    if (!CanDrag())
        return;
    m_Moving = false;
    m_Counter = false;
    m_TimeToHide = 0.0f;
    // A close left pending by a timed open would pull the bar from under the
    // finger between the drag's moves; the release decides anew.
    m_ClosePending = false;
    m_Progress = DraggedProgress(info, handle);
    ApplyOpenBehaviours(m_Progress);
}

void CInventoryBase::OnGrabMove(SDragGestureEventInfo& info, const std::shared_ptr<CWidget>& handle)
{
    if (!CanDrag())
        return;
    m_Moving = false;
    m_Progress = DraggedProgress(info, handle);
    ApplyOpenBehaviours(m_Progress);
}

void CInventoryBase::OnGrabEnd(SDragGestureEventInfo& info, const std::shared_ptr<CWidget>& handle)
{
    if (!CanDrag())
        return;
    m_Progress = DraggedProgress(info, handle);
    for (const auto& behaviour : std::vector(m_Behaviours))
        behaviour->SetProgress(m_Progress, GetSelf());
    const bool opens = m_Progress > kDragOpensAbove;
    m_Velocity = opens ? m_OpenRate : -m_OpenRate;
    m_ClosePending = opens;
    m_TimeToHide = opens ? m_AutoHideDelay : 0.0f;
    m_Counter = opens;
    m_Moving = true;
}

// ---- locks ----

void CInventoryBase::Freeze(bool freeze, bool open)
{
    if (freeze == m_Frozen || IsBlocked() || !m_CanBeClosed)
        return;
    m_Frozen = false;
    if (freeze && open)
        TimedOpen();
    else
        Close();
    m_Frozen = freeze;
}

void CInventoryBase::FullHide()
{
    Close();
    if (m_InventoryHidden)
        return;
    if (std::shared_ptr<CScenario> scenario = m_FullHideScenario.Get()) {
        PlayEffectScenario(scenario);
        m_InventoryHidden = true;
    }
}

void CInventoryBase::FullShow()
{
    Close();
    // A bar that cannot be closed shows itself fully open again.
    if (!m_CanBeClosed)
        ApplyOpenBehaviours(1.0f);
    if (!m_InventoryHidden)
        return;
    PlayEffectScenario(m_RevertFullHideScenario.Get());
    m_InventoryHidden = false;
}

void CInventoryBase::Block(const std::shared_ptr<CHierarchyObject>& blocker)
{
    if (!blocker)
        return;
    for (const auto& entry : m_Blockers)
        if (entry.lock() == blocker)
            return;
    m_Blockers.push_back(blocker);
}

void CInventoryBase::Unblock(const std::shared_ptr<CHierarchyObject>& blocker)
{
    auto found = std::find_if(m_Blockers.begin(), m_Blockers.end(),
                              [&](const std::weak_ptr<CHierarchyObject>& entry) { return entry.lock() == blocker; });
    if (blocker && found != m_Blockers.end())
        m_Blockers.erase(found);
}

bool CInventoryBase::IsBlocked()
{
    // A blocker that is gone can never lift its block: it no longer counts.
    std::erase_if(m_Blockers, [](const std::weak_ptr<CHierarchyObject>& entry) { return entry.expired(); });
    return !m_Blockers.empty() || m_InventoryHidden;
}

bool CInventoryBase::IsInventoryHidden()
{
    return m_InventoryHidden;
}

bool CInventoryBase::AreItemsEnabled()
{
    return m_ItemsEnabled;
}

void CInventoryBase::SetItemsEnabled(bool enabled)
{
    m_ItemsEnabled = enabled;
}

// ---- effects and behaviours ----

void CInventoryBase::PlayEffectScenario(const std::shared_ptr<CScenario>& scenario)
{
    if (!scenario)
        return;
    if (m_EffectScenario)
        m_EffectScenario->Stop();
    scenario->ResetInitState();
    scenario->Play();
    m_EffectScenario = scenario;
}

void CInventoryBase::ApplyOpenBehaviours(float progress)
{
    m_ItemsEnabled = progress > kItemsEnabledProgress;
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    for (const auto& behaviour : std::vector(m_Behaviours))
        behaviour->SetProgress(progress, self);
}

void CInventoryBase::ScrubEffectScenario()
{
    std::shared_ptr<CScenario> show = m_ShowScenario.Get();
    std::shared_ptr<CScenario> hide = m_HideScenario.Get();
    if (!show || !hide)
        return;
    const std::shared_ptr<CScenario>& scrubbed = m_Progress > 0.0f ? show : hide;
    scrubbed->Play();
    scrubbed->SetTime(scrubbed->GetDuration() * m_Progress);
    // Setting the time poses no keyed track: the frame is shown here.
    scrubbed->EvaluateAtTime(scrubbed->GetTime());
    scrubbed->Stop();
}

void CInventoryBase::CollectOpenBehaviours()
{
    m_Behaviours.clear();
    m_MoveBehaviour.reset();
    float longest = 0.0f;
    std::shared_ptr<CHierarchyObjectCollection> listed = FindObjectsByNamePrefixOfType(
        GetSelf(), GetTypeInfo()->FindField(kOpenBehaviorList, ""), CInvOpenBehavior::GetStaticTypeInfo());
    for (const auto& object : listed->GetObjects()) {
        auto behaviour = std::dynamic_pointer_cast<CInvOpenBehavior>(object);
        // Inactive ones are left out for the bar's life.
        if (!behaviour || !behaviour->IsActive())
            continue;
        longest = std::max(longest, behaviour->GetDuration());
        m_Behaviours.push_back(behaviour);
        if (auto move = std::dynamic_pointer_cast<CInvOpenBehaviorMove>(behaviour))
            m_MoveBehaviour = move;
    }
    // A bar comes in at its start position and answers as a bar standing
    // there does, whatever the flag held before; a bar that cannot be closed
    // counts as open even with nothing to move it.
    m_ItemsEnabled = !m_CanBeClosed || m_Progress > kItemsEnabledProgress;
    if (m_Behaviours.empty())
        return;
    if (longest == 0.0f)
        longest = 1.0f;
    m_Moving = false;
    m_OpenRate = 1.0f / longest;
    m_Progress = m_CanBeClosed ? 0.0f : 1.0f;
    m_Velocity = -m_OpenRate;
    ApplyOpenBehaviours(m_Progress);
}

// ---- life cycle ----

void CInventoryBase::OnLoad()
{
    CLogicObject::OnLoad();
    // A map read with fresh ids attaches the template before its reference
    // is rewritten to it, so the template may have joined the strip.
    if (std::shared_ptr<CSlotBase> ref = m_RefSlot.Get())
        RemoveSlot(ref);
    CollectOpenBehaviours();
}

void CInventoryBase::OnHierarchyActivated()
{
    CLogicObject::OnHierarchyActivated();
    m_MouseOver = false;
    if (!IsToolsMap())
        SetUpSlotStrip();
}

void CInventoryBase::PreloadResources(bool fromFile)
{
    CLogicObject::PreloadResources(fromFile);
    // The tools list the sounds the bar plays with the project's sounds.
    if (IsToolsMap()) {
        RequestMechanicsSound(kOpenSound);
        RequestMechanicsSound(kCloseSound);
    }
}

void CInventoryBase::Destroy()
{
    m_Slots.clear();
    m_Behaviours.clear();
    m_MoveBehaviour.reset();
    m_EffectScenario.reset();
    CLogicObject::Destroy();
}

void CInventoryBase::Update(float seconds)
{
    CLogicObject::Update(seconds);
    if (IsToolsMap())
        return;
    SortSlots();
    if (std::shared_ptr<CWidget> left = m_SlideLeftButton.Get())
        left->SetVisible(CanSlideForward());
    if (std::shared_ptr<CWidget> right = m_SlideRightButton.Get())
        right->SetVisible(CanSlideBackward());
    if (m_Counter && !m_Moving && CanAutoClose()) {
        m_TimeToHide -= seconds;
        if (m_TimeToHide <= 0.0f) {
            Close();
            m_Counter = false;
        }
    }
    if (m_ScrollHold > 0.0f)
        m_ScrollHold = std::max(0.0f, m_ScrollHold - seconds);
    const bool sliding = AreSlotsMoving();
    UpdateSlotVisibility(!sliding);
    if (!sliding) {
        ProcessSlideQueue();
        // An empty visible end pulls the strip back to the right.
        if (!m_Slots.empty() && !IsSlotInView(m_Slots.front(), true)) {
            std::shared_ptr<CSlotBase> lastInView = GetLastSlotInView(true);
            if (lastInView && !lastInView->HasItem())
                SlideBackward();
        }
        if (m_ClosePending && !m_MouseOver && !m_Counter)
            Close();
    }
    if (m_Moving) {
        m_Progress += m_Velocity * seconds;
        m_Moving = m_Velocity > 0.0f ? m_Progress < 1.0f : m_Progress > 0.0f;
        ScrubEffectScenario();
        ApplyOpenBehaviours(m_Progress);
    }
}

} // namespace Kelvo
