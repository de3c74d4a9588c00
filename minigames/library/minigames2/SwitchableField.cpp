#include "minigames/library/minigames2/SwitchableField.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "platform/input/GestureEventInfo.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CSwitchableField, 0)

namespace {

// A flick slows by this many units per second each second, starts at most
// this fast and ends once slower than the last figure.
constexpr float kFlickDeceleration = 1000.0f;
constexpr float kMaxFlickSpeed = 750.0f;
constexpr float kFlickEndSpeed = 5.0f;
// A drag that ends at least this fast flicks.
constexpr float kFlickThreshold = 15.0f;
// A tall symbol scrolls up to this many times its overhang.
constexpr float kScrollRangeFactor = 3.0f;
// The map's finish reason bit that asks every field to be solved.
constexpr int32_t kFinishReasonSolveFields = 0x8;
// The render group of the field's drags.
constexpr int32_t kDragLayer = 7;
// A straight flight whose value is its duration.
constexpr int kFlightByDuration = 0;

} // namespace

bool CSwitchableField::DeclareClass(CClassDeclaration<CSwitchableField>& c)
{
    using C = CSwitchableField;
    c.Field<&C::m_CursorUp>("Cursor up").Flags(FIELD_FLAG_EDITOR_HINT).Tag(0);
    c.Field<&C::m_CursorDown>("Cursor down").Flags(FIELD_FLAG_EDITOR_HINT).Tag(0);
    c.Field<&C::m_Objects>("Objects").Describe("List of objects to use as switchable symbols.");
    c.Field<&C::m_InitialObject>("Initial Object").Describe("The number of the object to be shown initially.");
    c.Field<&C::m_WidgetStore>("Widget Store")
        .Describe("Select the Widget to use as a location for inactive objects.");
    c.Field<&C::m_StartCollapsed>("Start Collapsed")
        .Describe("When selected, the field will not move initial widget from the store.");
    c.Field<&C::m_SwitchDuration>("Switch Duration").Describe("Duration of the switch, in seconds.");
    c.Field<&C::m_CurrentPosition>("Current Position").Flags(FIELD_FLAG_MARKED).Describe("Current position.");
    c.Field<&C::m_Started>("Started").Flags(FIELD_FLAG_MARKED).Describe("Specifies if the field was moved at least once.");
    c.Field<&C::m_ValidObjects>("Valid Objects").Describe("List of valid objects.");
    c.EventField("OnSwitchSymbol");
    c.EventField("OnSymbolSwitched");
    c.EventField("OnSolved");
    c.Function("SwitchToPrev", &C::SwitchToPrev);
    c.Function("SwitchToNext", &C::SwitchToNext);
    c.Function("Solve", &C::Solve);
    c.Function("IsSolved", &C::IsSolved);
    // Declared for maps that connect to it; the field itself only runs the action list.
    c.Trigger("OnSolved");
    return true;
}

CSwitchableField::CSwitchableField() = default;

CSwitchableField::~CSwitchableField() = default;

// ---- positions and switches ----

bool CSwitchableField::InRange(int32_t position) const
{
    return position >= 0 && static_cast<size_t>(position) < m_Objects.size();
}

std::shared_ptr<CHierarchyObject2D> CSwitchableField::SymbolAt(int32_t position) const
{
    return InRange(position) ? m_Objects[static_cast<size_t>(position)].Get() : nullptr;
}

void CSwitchableField::SetCurrentPositionValue(int32_t position)
{
    m_CurrentPosition = position;
    NotifyPropertyChanged(FieldOf<&CSwitchableField::m_CurrentPosition>());
}

void CSwitchableField::SetStarted()
{
    m_Started = true;
    NotifyPropertyChanged(FieldOf<&CSwitchableField::m_Started>());
}

void CSwitchableField::Solve()
{
    if (!m_ValidObjects.empty())
        SwitchTo(m_ValidObjects.front());
}

bool CSwitchableField::IsSolved()
{
    if (m_Busy || m_Switching || (m_StartCollapsed && !m_Started))
        return false;
    return std::find(m_ValidObjects.begin(), m_ValidObjects.end(), m_CurrentPosition) != m_ValidObjects.end();
}

void CSwitchableField::SwitchToNext()
{
    SwitchTo(m_CurrentPosition + 1);
}

void CSwitchableField::SwitchToPrev()
{
    SwitchTo(m_CurrentPosition - 1);
}

void CSwitchableField::SetCurrentPosition(int32_t index, bool silent)
{
    if (m_Objects.empty() || m_Switching)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    const auto count = static_cast<int64_t>(m_Objects.size());
    // Wider arithmetic: a position one past the int range still wraps.
    int64_t wrapped = static_cast<int64_t>(index) % count;
    if (wrapped < 0)
        wrapped += count;
    m_PreviousPosition = m_CurrentPosition;
    m_Switching = true;
    SetCurrentPositionValue(static_cast<int32_t>(wrapped));
    if (!silent) {
        AnimateObjects();
        FireActionList("OnSwitchSymbol");
    }
    if (!m_Started)
        SetStarted();
}

void CSwitchableField::ArrangeObjects(bool instant)
{
    std::shared_ptr<CHierarchyObject2D> current = SymbolAt(m_CurrentPosition);
    std::shared_ptr<CHierarchyObject2D> previous = SymbolAt(m_PreviousPosition);
    std::shared_ptr<CHierarchyObject2D> store = m_WidgetStore.Get();
    if (!current || !previous || !store)
        return;
    const vec2 storePlace = store->GetGlobalPosition();
    const vec2 fieldPlace = GetGlobalPosition();
    if (instant) {
        // A flight still running would carry a symbol off its place again.
        previous->StopFlight();
        current->StopFlight();
        previous->SetGlobalPosition(storePlace);
        current->SetGlobalPosition(fieldPlace);
        m_SwitchTimeLeft = 0.0f;
        m_Switching = false;
        return;
    }
    previous->StartFlight(previous->GetGlobalPosition(), storePlace, m_SwitchDuration, true, kFlightByDuration);
    current->StartFlight(current->GetGlobalPosition(), fieldPlace, m_SwitchDuration, true, kFlightByDuration);
    m_SwitchTimeLeft = m_SwitchDuration;
    m_Busy = true;
}

// ---- frames ----

void CSwitchableField::Update(float seconds)
{
    CGameObject::Update(seconds);
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    if (m_SwitchTimeLeft > 0.0f) {
        m_SwitchTimeLeft -= seconds;
        if (m_SwitchTimeLeft <= 0.0f) {
            m_SwitchTimeLeft = 0.0f;
            m_Switching = false;
            m_Busy = false;
            FireActionList("OnSymbolSwitched");
            if (IsSolved())
                FireActionList("OnSolved");
        }
    }
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if ((map && map->IsEditorHierarchy()) || !m_Flicking)
        return;
    m_FlickTime += seconds;
    const float t = m_FlickTime;
    const float offset = m_FlickStartOffset + m_FlickDirection * (m_FlickSpeed * t - 0.5f * kFlickDeceleration * t * t);
    if (!SetScrollOffset(offset) || m_FlickSpeed - kFlickDeceleration * t < kFlickEndSpeed) {
        StopFlick();
        SwitchToNext();
    }
}

bool CSwitchableField::IsBusy(float& key)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && (map->GetFinishReason() & kFinishReasonSolveFields) != 0 && !IsSolved())
        return true;
    return CGameObject::IsBusy(key);
}

void CSwitchableField::FinishAnimations()
{
    CGameObject::FinishAnimations();
    if (m_ValidObjects.empty())
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    const int32_t solution = m_ValidObjects.front();
    if (m_CurrentPosition != solution)
        FireActionList("OnSwitchSymbol");
    SetStarted();
    // A switch under way ends here: otherwise the solution would be refused
    // and "OnSolved" would run on a symbol that does not solve the field.
    m_Switching = false;
    SetCurrentPosition(solution, true);
    ArrangeObjects(true);
    m_Flicking = false;
    m_Dragging = false;
    m_Busy = false;
    m_Switching = false;
    m_SwitchTimeLeft = 0.0f;
    FireActionList("OnSymbolSwitched");
    FireActionList("OnSolved");
}

// ---- loading and editing ----

void CSwitchableField::OnLoad()
{
    CGameObject::OnLoad();
    // A field that has moved, or one restored from a saved game, keeps its
    // symbols where they were loaded.
    if (!IsFirstEnter() || m_Started)
        return;
    std::shared_ptr<CHierarchyObject2D> store = m_WidgetStore.Get();
    if (!store)
        return;
    const vec2 storePlace = store->GetGlobalPosition();
    for (const auto& reference : m_Objects)
        if (std::shared_ptr<CHierarchyObject2D> symbol = reference.Get())
            symbol->SetGlobalPosition(storePlace);
    SetCurrentPosition(m_InitialObject, m_StartCollapsed);
    m_Switching = false;
}

void CSwitchableField::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CGameObject::OnPropertyChanged(field);
    if (!IsField<&CSwitchableField::m_InitialObject>(field) || m_Objects.empty())
        return;
    const auto count = static_cast<int32_t>(m_Objects.size());
    if (m_InitialObject >= count) {
        m_InitialObject %= count;
        NotifyPropertyChanged(FieldOf<&CSwitchableField::m_InitialObject>());
    }
    if (m_InitialObject != m_CurrentPosition)
        SwitchTo(m_InitialObject);
}

// ---- clicks and presses ----

void CSwitchableField::OnClick(int32_t kind, const vec2& position)
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CGameObject::OnClick(kind, position);
    SwitchToNext();
}

void CSwitchableField::HandleGestureStart(SGestureEventInfo& info)
{
    CGameObject::HandleGestureStart(info);
    if (IsTouchPress(info))
        m_Busy = true;
}

void CSwitchableField::HandleGestureEnd(SGestureEventInfo& info)
{
    CGameObject::HandleGestureEnd(info);
    if (IsTouchPress(info))
        m_Busy = false;
}

void CSwitchableField::GetExpectedGestures(GestureKindSet& kinds)
{
    CGameObject::GetExpectedGestures(kinds);
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_PRESS);
}

// ---- scrolling ----

bool CSwitchableField::SymbolExtent(vec2& top, vec2& bottom)
{
    std::shared_ptr<CHierarchyObject2D> symbol = SymbolAt(m_CurrentPosition);
    if (!symbol)
        return false;
    top = GlobalToLocal(symbol->LocalToGlobal(vec2(0.0f, 0.0f), true), true);
    bottom = GlobalToLocal(symbol->LocalToGlobal(vec2(symbol->GetWidth(), symbol->GetHeight()), true), true);
    return true;
}

float CSwitchableField::GetScrollOffset()
{
    vec2 top;
    vec2 bottom;
    if (!SymbolExtent(top, bottom))
        return 0.0f;
    return (bottom.y - top.y) - GetHeight() > 0.0f ? -top.y : 0.0f;
}

bool CSwitchableField::SetScrollOffset(float offset)
{
    vec2 top;
    vec2 bottom;
    if (!SymbolExtent(top, bottom))
        return false;
    const float range = kScrollRangeFactor * ((bottom.y - top.y) - GetHeight());
    if (!(range > 0.0f))
        return false;
    bool inside = true;
    if (offset < -GetPivot().y) {
        offset = -GetPivot().y;
        inside = false;
    } else if (offset > range) {
        offset = range;
        inside = false;
    }
    // Placed in the same corner space the offset is read in, so that a set
    // offset reads back unchanged and the symbol never drifts sideways.
    std::shared_ptr<CHierarchyObject2D> symbol = SymbolAt(m_CurrentPosition);
    const vec2 place = LocalToGlobal(vec2(top.x, -offset), true);
    symbol->SetPosition(symbol->GlobalToParent(place, true));
    return inside;
}

void CSwitchableField::ResetFlick()
{
    m_Flicking = false;
    m_FlickStartOffset = 0.0f;
    m_FlickSpeed = 0.0f;
    m_FlickTime = 0.0f;
    m_FlickDirection = 1.0f;
}

void CSwitchableField::StartFlick(float velocity)
{
    m_Flicking = true;
    m_FlickStartOffset = GetScrollOffset();
    m_FlickSpeed = std::min(std::fabs(velocity), kMaxFlickSpeed);
    m_FlickTime = 0.0f;
    m_FlickDirection = velocity < 0.0f ? -1.0f : (velocity > 0.0f ? 1.0f : 0.0f);
}

void CSwitchableField::StopFlick()
{
    ResetFlick();
    SetScrollOffset(GetScrollOffset());
}

// ---- dragging ----

void CSwitchableField::HandleDragStart(SDragGestureEventInfo& info)
{
    CGameObject::HandleDragStart(info);
    info.layer = kDragLayer;
    if (!BlocksInput() || !ContainsPoint(info.position))
        return;
    m_DragStartPoint = GlobalToLocal(info.position, true);
    m_DragStartOffset = GetScrollOffset();
    m_Dragging = true;
}

void CSwitchableField::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (!m_Dragging)
        return;
    const vec2 point = GlobalToLocal(info.position, true);
    m_DragVelocity = GlobalToLocalVector(info.velocity);
    ResetFlick();
    SetScrollOffset(m_DragStartOffset - (point.y - m_DragStartPoint.y));
}

void CSwitchableField::HandleDragEnd(SDragGestureEventInfo& info)
{
    if (!m_Dragging)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    FinishDrag(GlobalToLocal(info.position, true), m_DragVelocity);
    m_Dragging = false;
}

void CSwitchableField::FinishDrag(const vec2& point, const vec2& velocity)
{
    const float v = -velocity.y;
    if (std::fabs(v) >= kFlickThreshold) {
        StartFlick(v);
    } else {
        ResetFlick();
        SetScrollOffset(m_DragStartOffset - (point.y - m_DragStartPoint.y));
        AnimateObjects();
    }
    m_DragStartOffset = 0.0f;
    m_DragStartPoint = vec2();
}

void CSwitchableField::HandleDragCancel(SDragGestureEventInfo&)
{
    if (!m_Dragging)
        return;
    StopFlick();
    m_DragStartOffset = 0.0f;
    m_DragStartPoint = vec2();
    AnimateObjects();
    m_Dragging = false;
}

} // namespace Kelvo
