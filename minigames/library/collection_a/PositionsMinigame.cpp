#include "minigames/library/collection_a/PositionsMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "minigames/framework/SoundFileFilter.h"
#include "platform/input/GestureEventInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Kelvo {

KELVO_REGISTER_CLASS(CPositionsMinigameElement, 0)
KELVO_REGISTER_CLASS(CPositionsMinigame, 0)
KELVO_REGISTER_CLASS(CPositionMGCheckStateAction, 0)

namespace {

constexpr color kPositionsDebugColor{1.0f, 1.0f, 0.0f, 1.0f};
// A drag point this much nearer one side's path point than the element is
// decides the side by the pointer instead.
constexpr float kSideMargin = 5.0f;
// Nearer than this to its slot, an element stands on it.
constexpr float kOnSlot = 0.01f;
// Past this share of a step the element belongs to the next slot.
constexpr float kSlotHandOver = 0.55f;
constexpr float kStepsPerSecond = 0.5f;
constexpr float kMarkHalfSize = 2.5f;
constexpr int kCurvePieces = 10;
constexpr size_t kStateTextureCount = 4;

float Distance(const vec2& a, const vec2& b)
{
    return (b - a).Length();
}

// Zero stays zero.
vec2 Normalised(const vec2& v)
{
    const float length = v.Length();
    return length > 0.0f ? vec2(v.x / length, v.y / length) : vec2(0.0f, 0.0f);
}

std::shared_ptr<IGfxRenderer> PositionsRenderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

void PlayNamedSound(const std::string& name)
{
    if (!name.empty())
        PlaySoundByName(name);
}

} // namespace

// ---- the element ----

bool CPositionsMinigameElement::DeclareClass(CClassDeclaration<CPositionsMinigameElement>& c)
{
    using C = CPositionsMinigameElement;
    c.Field<&C::m_StartingPosition>("Starting position")
        .Describe("Only used if 'Randomize Starting Positions' is set to false");
    c.Field<&C::m_FinalPosition>("Final position").Describe("Only used if 'Randomize Solution' is set to false");
    c.Field<&C::m_BezierPath>("Bezier path")
        .Describe("If set to true element will move along Bezier curve. In other case straight lines will be used");
    c.Field<&C::m_AnimateMove>("Animate move")
        .Describe("When set to false element will only jump from slot to slot rather than move along path");
    c.Field<&C::m_Slots>("Slots").Describe("List of slots defining correct positons for this element");
    c.Field<&C::m_CurrentTexture>("Current texture").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Minigame>("Minigame").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnCheckState");
    return true;
}

bool CPositionsMinigameElement::IsSlot(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_Slots.size();
}

vec2 CPositionsMinigameElement::GetSlot(uint32_t index) const
{
    return index < m_Slots.size() ? m_Slots[index] : vec2(0.0f, 0.0f);
}

void CPositionsMinigameElement::SetMinigame(const std::shared_ptr<CPositionsMinigame>& minigame)
{
    m_Minigame = minigame;
}

std::shared_ptr<CPositionsMinigame> CPositionsMinigameElement::PlayingMinigame() const
{
    std::shared_ptr<CPositionsMinigame> minigame = m_Minigame.Get();
    return minigame && minigame->IsActive() && !minigame->IsChecking() ? minigame : nullptr;
}

int32_t CPositionsMinigameElement::RandomizeSolution()
{
    if (m_Slots.empty()) {
        m_FinalPosition = -1;
        return m_FinalPosition;
    }
    const int count = static_cast<int>(m_Slots.size());
    if (count == 1) {
        m_FinalPosition = 0;
        return m_FinalPosition;
    }
    do
        m_FinalPosition = NextRandom() % count;
    while (m_FinalPosition == m_StartingPosition);
    return m_FinalPosition;
}

int32_t CPositionsMinigameElement::RandomizeStartingPosition()
{
    if (m_Slots.empty()) {
        m_StartingPosition = -1;
        return m_StartingPosition;
    }
    m_StartingPosition = NextRandom() % static_cast<int>(m_Slots.size());
    MoveToSlot(static_cast<uint32_t>(m_StartingPosition), true);
    return m_StartingPosition;
}

std::vector<vec2> CPositionsMinigameElement::BuildPath(int32_t from, int32_t to) const
{
    if (!IsSlot(from) || !IsSlot(to))
        return {};
    const vec2 start = m_Slots[static_cast<size_t>(from)];
    const vec2 end = m_Slots[static_cast<size_t>(to)];
    if (!m_BezierPath)
        return {start, end};
    const float length = Distance(start, end);
    const int32_t step = to - from;
    const vec2 before = IsSlot(from - step) ? m_Slots[static_cast<size_t>(from - step)] : start;
    const vec2 after = IsSlot(to + step) ? m_Slots[static_cast<size_t>(to + step)] : end;
    const float reach = length * m_TangentFactor;
    const vec2 towardEnd = Normalised(end - before);
    const vec2 towardStart = Normalised(start - after);
    return {start, vec2(start.x + towardEnd.x * reach, start.y + towardEnd.y * reach),
            vec2(end.x + towardStart.x * reach, end.y + towardStart.y * reach), end};
}

vec2 CPositionsMinigameElement::EvaluatePath(const std::vector<vec2>& points, float t) const
{
    if (!m_BezierPath) {
        if (points.size() != 2)
            return {0.0f, 0.0f};
        return {points[0].x + t * (points[1].x - points[0].x), points[0].y + t * (points[1].y - points[0].y)};
    }
    if (points.size() != 4)
        return {0.0f, 0.0f};
    const float u = 1.0f - t;
    const float a = u * u * u;
    const float b = 3.0f * u * u * t;
    const float c = 3.0f * u * t * t;
    const float d = t * t * t;
    return {a * points[0].x + b * points[1].x + c * points[2].x + d * points[3].x,
            a * points[0].y + b * points[1].y + c * points[2].y + d * points[3].y};
}

vec2 CPositionsMinigameElement::GetPathPoint(int32_t from, int32_t to, float t) const
{
    return EvaluatePath(BuildPath(from, to), t);
}

float CPositionsMinigameElement::ProjectOnPath(int32_t from, int32_t to, const vec2& point) const
{
    const std::vector<vec2> path = BuildPath(from, to);
    if (path.size() != (m_BezierPath ? 4u : 2u))
        return -1.0f;
    const vec2 a = path.front();
    const vec2 chord = path.back() - a;
    const float length = chord.Length();
    // The line's point at one coordinate of the pointer; a coordinate outside
    // the step's range stands for the point a whole step behind the start.
    // On a straight run the step behind then never matches the pointer.
    const auto pointAt = [&a, &chord](float p, float start, float extent) {
        const float lower = std::min(start, start + extent);
        const float upper = std::max(start, start + extent);
        if (!(lower < upper) || p < lower || p > upper)
            return a - chord;
        return a + chord * ((p - start) / extent);
    };
    const vec2 direction = Normalised(chord);
    const auto fraction = [&](const vec2& q) {
        const vec2 offset = q - a;
        const float along = std::clamp(offset.x * direction.x + offset.y * direction.y, -length, length);
        return length > 0.0f ? along / length : along;
    };
    const float byY = fraction(pointAt(point.y, a.y, chord.y));
    const float byX = fraction(pointAt(point.x, a.x, chord.x));
    if (byY > 0.0f && byX > 0.0f)
        return std::fabs(chord.y) > std::fabs(chord.x) ? byY : byX;
    return std::max(byY, byX);
}

void CPositionsMinigameElement::MoveToSlot(uint32_t index, bool atOnce)
{
    if (index >= m_Slots.size())
        return;
    if (atOnce || !m_AnimateMove) {
        SetPosition(m_Slots[index]);
        m_Progress = 1.0f;
        m_StartingPosition = static_cast<int32_t>(index);
        m_TargetSlot = static_cast<int32_t>(index);
        m_Moving = false;
        if (std::shared_ptr<CPositionsMinigame> minigame = m_Minigame.Get())
            minigame->PlayEndMoveSound();
        return;
    }
    m_TargetSlot = static_cast<int32_t>(index);
    m_Progress = -1.0f;
    m_Moving = true;
}

void CPositionsMinigameElement::Update(float seconds)
{
    CPanel::Update(seconds);
    if (!m_Moving)
        return;
    // A move that starts off the track (a slot index from the map that is no
    // slot) lands on its target at once instead of running from nowhere.
    if (!IsSlot(m_StartingPosition) || !IsSlot(m_TargetSlot)) {
        m_Moving = false;
        MoveToSlot(static_cast<uint32_t>(std::max(m_TargetSlot, 0)), true);
        return;
    }
    const int32_t next = m_StartingPosition + (m_TargetSlot > m_StartingPosition   ? 1
                                               : m_TargetSlot < m_StartingPosition ? -1
                                                                                    : 0);
    float progress = m_Progress;
    if (progress == -1.0f)
        progress = std::max(0.0f, ProjectOnPath(m_StartingPosition, next, GetPosition()));
    const float growth = kStepsPerSecond * seconds;
    const std::vector<vec2> path = BuildPath(m_StartingPosition, next);
    if (growth > 1.0f - progress) {
        SetPosition(path.back());
        m_StartingPosition = next;
        if (next == m_TargetSlot)
            m_Moving = false;
        m_Progress = 1.0f;
    } else {
        SetPosition(EvaluatePath(path, progress + growth));
        m_Progress = progress + growth;
    }
}

bool CPositionsMinigameElement::IsBusy(float& key)
{
    return m_Moving || CPanel::IsBusy(key);
}

void CPositionsMinigameElement::FinishAnimations()
{
    CPanel::FinishAnimations();
    if (!m_Moving)
        return;
    m_Moving = false;
    if (!IsSlot(m_TargetSlot))
        return;
    SetPosition(m_Slots[static_cast<size_t>(m_TargetSlot)]);
    m_StartingPosition = m_TargetSlot;
    m_Progress = 1.0f;
}

bool CPositionsMinigameElement::ChooseForwardSide(const vec2& point, float tp, float tn) const
{
    const int32_t i = m_StartingPosition;
    const vec2 back = GetPathPoint(i, i - 1, tp);
    const vec2 ahead = GetPathPoint(i, i + 1, tn);
    const vec2 here = GetPosition();
    float toBack = Distance(here, back);
    float toAhead = Distance(here, ahead);
    // An element still on its slot (a jumping one always is) has taken no
    // side yet, and at a corner the candidate of the step the pointer leaves
    // is often that slot itself: only the pointer tells the sides apart.
    const bool onSlot = IsSlot(i) && Distance(here, m_Slots[static_cast<size_t>(i)]) < kOnSlot;
    if (onSlot || toBack - toAhead < kSideMargin) {
        toBack = Distance(point, back);
        toAhead = Distance(point, ahead);
    }
    return toAhead < toBack && tn >= 0.0f;
}

void CPositionsMinigameElement::HandleDragStart(SDragGestureEventInfo& info)
{
    (void)info;
    std::shared_ptr<CPositionsMinigame> minigame = PlayingMinigame();
    if (!minigame)
        return;
    ShowTexture(STATE_DEFAULT);
    minigame->PlayStartMoveSound();
}

void CPositionsMinigameElement::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (!PlayingMinigame())
        return;
    info.position = GlobalToParent(info.position, false);
    const vec2 point = info.position;
    const int32_t i = m_StartingPosition;
    const float tp = ProjectOnPath(i, i - 1, point);
    const float tn = ProjectOnPath(i, i + 1, point);
    const bool forward = ChooseForwardSide(point, tp, tn);
    if (!forward && tp < 0.0f) {
        if (i >= 0)
            MoveToSlot(static_cast<uint32_t>(i), true);
        return;
    }
    const int32_t neighbour = forward ? i + 1 : i - 1;
    float t = forward ? tn : tp;
    if (!m_AnimateMove)
        t = std::floor(t + 0.5f);
    SetPosition(GetPathPoint(i, neighbour, t));
    if (t >= kSlotHandOver)
        m_StartingPosition = neighbour;
}

void CPositionsMinigameElement::HandleDragEnd(SDragGestureEventInfo& info)
{
    if (!PlayingMinigame())
        return;
    info.position = GlobalToParent(info.position, false);
    const vec2 point = info.position;
    const int32_t i = m_StartingPosition;
    const float tp = ProjectOnPath(i, i - 1, point);
    const float tn = ProjectOnPath(i, i + 1, point);
    if (!(tp > 0.0f) && !(tn > 0.0f))
        return;
    bool forward = ChooseForwardSide(point, tp, tn);
    // Never toward a side without a slot: the element would glide from nowhere.
    if (!forward && !IsSlot(i - 1))
        forward = true;
    else if (forward && !IsSlot(i + 1))
        forward = false;
    const int32_t neighbour = forward ? i + 1 : i - 1;
    const float along = forward ? tn : tp;
    const float back = ProjectOnPath(neighbour, i, point);
    if (along > back) {
        MoveToSlot(static_cast<uint32_t>(neighbour), false);
    } else {
        m_StartingPosition = neighbour;
        MoveToSlot(static_cast<uint32_t>(i), false);
    }
}

void CPositionsMinigameElement::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_DRAG);
}

void CPositionsMinigameElement::ShowTexture(int32_t index)
{
    std::shared_ptr<CPositionsMinigame> minigame = m_Minigame.Get();
    if (!minigame)
        return;
    SetTextureName(minigame->GetElementTexture(index));
    m_CurrentTexture = index;
}

void CPositionsMinigameElement::UpdateStateTexture()
{
    std::shared_ptr<CPositionsMinigame> minigame = m_Minigame.Get();
    if (!minigame)
        return;
    const int64_t distance = std::llabs(static_cast<int64_t>(m_StartingPosition) - m_FinalPosition);
    if (distance == 0)
        ShowTexture(STATE_CORRECT);
    else if (distance <= minigame->GetNearDistance())
        ShowTexture(STATE_NEAR);
    else
        ShowTexture(STATE_WRONG);
}

bool CPositionsMinigameElement::CheckState(bool show)
{
    if (show) {
        UpdateStateTexture();
        FireActionList("OnCheckState");
    }
    return m_StartingPosition == m_FinalPosition;
}

void CPositionsMinigameElement::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (!IsInToolsMap())
        return;
    using C = CPositionsMinigameElement;
    const CClassField* changed = field.get();
    if (IsField<&C::m_Position>(changed)) {
        // The track moves with the element.
        const vec2 start = IsSlot(m_StartingPosition) ? m_Slots[static_cast<size_t>(m_StartingPosition)] : GetPosition();
        const vec2 shift = GetPosition() - start;
        for (vec2& slot : m_Slots)
            slot = slot + shift;
    } else if (IsField<&C::m_StartingPosition>(changed) || IsField<&C::m_Slots>(changed)) {
        if (IsSlot(m_StartingPosition)) {
            const vec2 slot = m_Slots[static_cast<size_t>(m_StartingPosition)];
            if (slot.x != 0.0f || slot.y != 0.0f)
                SetPosition(slot);
        }
    }
}

void CPositionsMinigameElement::PrepareRender()
{
    CPanel::PrepareRender();
    if (!IsInToolsMap())
        return;
    std::shared_ptr<IGfxRenderer> renderer = PositionsRenderer();
    if (!renderer)
        return;
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        const vec2 at = ParentToGlobal(m_Slots[i], false);
        renderer->DrawDebugLine(at - vec2(kMarkHalfSize, 0.0f), at + vec2(kMarkHalfSize, 0.0f), kPositionsDebugColor);
        renderer->DrawDebugLine(at - vec2(0.0f, kMarkHalfSize), at + vec2(0.0f, kMarkHalfSize), kPositionsDebugColor);
        if (i + 1 == m_Slots.size())
            break;
        const std::vector<vec2> path = BuildPath(static_cast<int32_t>(i), static_cast<int32_t>(i + 1));
        const int pieces = m_BezierPath ? kCurvePieces : 1;
        vec2 from = at;
        for (int k = 1; k <= pieces; ++k) {
            const vec2 to = ParentToGlobal(EvaluatePath(path, static_cast<float>(k) / static_cast<float>(pieces)), false);
            renderer->DrawDebugLine(from, to, kPositionsDebugColor);
            from = to;
        }
    }
}

void CPositionsMinigameElement::ReportSlotErrors(std::vector<std::string>& errors) const
{
    vec2 previous(-100.0f, -100.0f);
    for (const vec2& slot : m_Slots) {
        if (slot.x == previous.x && slot.y == previous.y) {
            errors.push_back(GetName() + ": slots have identical position");
            return;
        }
        previous = slot;
    }
}

// ---- the minigame ----

bool CPositionsMinigame::DeclareClass(CClassDeclaration<CPositionsMinigame>& c)
{
    using C = CPositionsMinigame;
    c.Field<&C::m_RandomizeStartingPositions>("Randomize Starting Positions");
    c.Field<&C::m_RandomizeSolution>("Randomize Solution");
    c.Field<&C::m_NearDistance>("Near Distance").Describe("Number of slots where position is considered 'near correct slot'.");
    c.Field<&C::m_DisplayErrors>("Display Errors").Describe("Configuration errors will be shown in editor");
    c.Field<&C::m_StartMoveSound>("Start Move Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_EndMoveSound>("End Move Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_OnCheckFx>("OnCheck FX").EditAs(FIELD_FLAG_FILE_NAME).FileFilter("Effect (*.kelvoeffect)");
    c.Field<&C::m_ElementTextures>("Element textures")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .Describe("Textures used by element to display diffrent states. Default,Correct, Near, Wrong");
    c.Field<&C::m_Elements>("Elements").Describe("List of elements connected with this Minigame");
    c.Function("PerformCheck", &C::PerformCheck);
    return true;
}

CPositionsMinigame::CPositionsMinigame() = default;

CPositionsMinigame::~CPositionsMinigame() = default;

std::string CPositionsMinigame::GetElementTexture(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_ElementTextures.size())
        return {};
    return m_ElementTextures[static_cast<size_t>(index)];
}

void CPositionsMinigame::PlayStartMoveSound()
{
    PlayNamedSound(m_StartMoveSound);
}

void CPositionsMinigame::PlayEndMoveSound()
{
    PlayNamedSound(m_EndMoveSound);
}

void CPositionsMinigame::PlayCheckEffect(const vec2& position)
{
    if (std::shared_ptr<CParticleEffect2D> effect = m_OnCheckFx.Get()) {
        effect->SetPosition(position);
        effect->RestartEmitters();
    }
}

void CPositionsMinigame::StartCheck()
{
    if (!IsActive())
        return;
    m_AllCorrect = true;
    m_Checking = true;
    m_CheckIndex = 0;
    PerformCheck();
}

void CPositionsMinigame::PerformCheck()
{
    // The effect's stop steps the check; a stop outside a check does nothing.
    if (!m_Checking)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    while (m_CheckIndex < m_Elements.size()) {
        std::shared_ptr<CPositionsMinigameElement> element = m_Elements[m_CheckIndex++].Get();
        // An empty entry is passed over: waiting on it would stall the check.
        if (!element)
            continue;
        if (!element->CheckState(true))
            m_AllCorrect = false;
        if (m_OnCheckFx.Get()) {
            PlayCheckEffect(element->GetPosition());
            return;
        }
    }
    if (m_AllCorrect)
        FinishMinigame();
    m_Checking = false;
}

void CPositionsMinigame::InitElements()
{
    if (m_Initialised)
        return;
    std::shared_ptr<CPositionsMinigame> self = SelfAs<CPositionsMinigame>();
    for (const auto& entry : m_Elements) {
        std::shared_ptr<CPositionsMinigameElement> element = entry.Get();
        if (!element)
            continue;
        element->SetMinigame(self);
        if (element->GetStartingPosition() >= 0)
            element->MoveToSlot(static_cast<uint32_t>(element->GetStartingPosition()), true);
        element->SetTextureName(GetElementTexture(element->GetCurrentTexture()));
    }
    // The connection is stored with the map: a second one after a load would
    // step the check twice per stop.
    if (std::shared_ptr<CParticleEffect2D> effect = m_OnCheckFx.Get())
        effect->ConnectTriggerOnce("OnStop", self, "PerformCheck");
    m_Initialised = true;
}

void CPositionsMinigame::ShowSolution()
{
    for (const auto& entry : m_Elements) {
        std::shared_ptr<CPositionsMinigameElement> element = entry.Get();
        // An empty entry is passed over, as the check does: the elements after it still take their places.
        if (!element)
            continue;
        if (element->GetStartingPosition() != element->GetFinalPosition() && element->GetFinalPosition() >= 0)
            element->MoveToSlot(static_cast<uint32_t>(element->GetFinalPosition()), true);
        element->UpdateStateTexture();
    }
}

void CPositionsMinigame::FinishMinigame()
{
    if (!IsActive())
        return;
    ShowSolution();
    CBaseMinigame::FinishMinigame();
}

void CPositionsMinigame::OnMinigameStart()
{
    // Dealt when the minigame is first met: a start after the room was left,
    // or after a load, must not take the player's moves away.
    const bool deal = IsFirstTimeStarted();
    for (const auto& entry : m_Elements) {
        std::shared_ptr<CPositionsMinigameElement> element = entry.Get();
        if (!element)
            continue;
        if (deal && m_RandomizeStartingPositions)
            element->RandomizeStartingPosition();
        if (deal && m_RandomizeSolution)
            element->RandomizeSolution();
    }
    InitElements();
}

void CPositionsMinigame::PerformSkip()
{
    if (IsActive())
        FinishMinigame();
}

void CPositionsMinigame::ResetMinigame()
{
    if (IsActive())
        CBaseMinigame::ResetMinigame();
}

void CPositionsMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    if (!IsField<&CPositionsMinigame::m_ElementTextures>(field.get()) || m_ElementTextures.empty())
        return;
    for (const auto& entry : m_Elements)
        if (std::shared_ptr<CPositionsMinigameElement> element = entry.Get())
            element->SetTextureName(GetElementTexture(0));
}

std::vector<std::shared_ptr<CPositionsMinigameElement>> CPositionsMinigame::CollectMapElements()
{
    return FindSubtreeObjectsOfType<CPositionsMinigameElement>(GetSelf());
}

std::vector<std::string> CPositionsMinigame::CollectConfigurationErrors()
{
    std::vector<std::string> errors;
    const std::vector<std::shared_ptr<CPositionsMinigameElement>> found = CollectMapElements();
    if (found.empty()) {
        errors.emplace_back("No elements have been found in minigame hierarchy");
    } else {
        for (const auto& entry : m_Elements)
            if (!entry.Get())
                errors.emplace_back("Minigame contains empty place for elements");
        for (const auto& element : found) {
            const bool listed = std::any_of(m_Elements.begin(), m_Elements.end(),
                                            [&](const reference_ptr<CPositionsMinigameElement>& entry) {
                                                return entry.Get() == element;
                                            });
            if (!listed)
                errors.push_back(element->GetName() + " not connected to minigame");
        }
    }
    for (const auto& element : found)
        element->ReportSlotErrors(errors);
    if (m_ElementTextures.size() < kStateTextureCount ||
        std::any_of(m_ElementTextures.begin(), m_ElementTextures.end(),
                    [](const std::string& texture) { return texture.empty(); }))
        errors.emplace_back("One of state textures has not been defined");
    return errors;
}

void CPositionsMinigame::ReportConfigurationErrors()
{
    if (!IsInToolsMap())
        return;
    std::shared_ptr<IGfxRenderer> renderer = PositionsRenderer();
    if (!renderer)
        return;
    for (const std::string& error : CollectConfigurationErrors())
        renderer->DrawDebugText(error, kPositionsDebugColor);
}

void CPositionsMinigame::PrepareRender()
{
    CBaseMinigame::PrepareRender();
    InitElements();
    ReportConfigurationErrors();
}

// ---- the check action ----

bool CPositionMGCheckStateAction::DeclareClass(CClassDeclaration<CPositionMGCheckStateAction>& c)
{
    c.Field<&CPositionMGCheckStateAction::m_Minigame>("Minigame");
    return true;
}

bool CPositionMGCheckStateAction::Execute()
{
    if (std::shared_ptr<CPositionsMinigame> minigame = m_Minigame.Get())
        minigame->StartCheck();
    return true;
}

} // namespace Kelvo
