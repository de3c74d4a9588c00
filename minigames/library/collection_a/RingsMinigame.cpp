#include "minigames/library/collection_a/RingsMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/collection_a/TurnAngles.h"
#include "core/reflection/EventCallInfo.h"
#include "minigames/framework/MinigameObject.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Kelvo {

namespace {

constexpr float kInPlaceDegrees = 0.5f;
constexpr float kGlideSeconds = 1.0f;
constexpr float kResetSeconds = 1.0f;
constexpr float kTimeoutMargin = 0.1f;
constexpr float kMaxScrambleTurns = 10.0f;
constexpr uint32_t kLeftButtonKey = 1;

// Into [0, 2π).
float NormalizeAngle(float angle)
{
    return std::fmod(std::fmod(angle, Turns::kFullTurn) + Turns::kFullTurn, Turns::kFullTurn);
}

// The ring number at the position counted from 0, read the standard
// library's way without moving; -1 for any number below 1.
long long ReadRingIndex(const std::string& text, size_t position)
{
    const long long number = std::strtoll(text.c_str() + position, nullptr, 10);
    return number < 1 ? -1 : number - 1;
}

// Past the digits and blanks at the position.
size_t SkipNumber(const std::string& text, size_t position)
{
    while (position < text.size() && (std::isdigit(static_cast<unsigned char>(text[position])) || text[position] == ' '))
        ++position;
    return position;
}

// Past the ";" at the position; npos when there is none.
size_t ExpectSeparator(const std::string& text, size_t position)
{
    if (position >= text.size() || text[position] != ';')
        return std::string::npos;
    return position + 1;
}

} // namespace

bool ParseRingPartners(const std::string& text, size_t ringCount, std::vector<SRingCoupling>& couplings)
{
    size_t cursor = 0;
    while (cursor < text.size()) {
        const long long a = ReadRingIndex(text, cursor);
        cursor = ExpectSeparator(text, SkipNumber(text, cursor));
        if (cursor == std::string::npos)
            return false;
        const long long b = ReadRingIndex(text, cursor);
        cursor = ExpectSeparator(text, SkipNumber(text, cursor));
        if (cursor == std::string::npos)
            return false;
        const float ratio = std::strtof(text.c_str() + cursor, nullptr);
        const size_t slash = text.find('\\', cursor);
        // The backslash and the character after it part the entries.
        cursor = slash == std::string::npos ? text.size() : std::min(slash + 2, text.size());
        const long long count = static_cast<long long>(std::min<size_t>(ringCount, LLONG_MAX));
        // A ratio that is no number would spoil the partner's angle for good.
        if (a < 0 || b < 0 || a >= count || b >= count || a == b || !std::isfinite(ratio))
            return false;
        couplings.push_back({static_cast<size_t>(a), static_cast<size_t>(b), ratio});
    }
    return true;
}

KELVO_REGISTER_CLASS(CRingsMinigame, 0)

bool CRingsMinigame::DeclareClass(CClassDeclaration<CRingsMinigame>& c)
{
    using C = CRingsMinigame;
    c.Field<&C::m_RingsParent>("Rings Parent");
    c.Field<&C::m_PartnersDescription>("Partners description");
    c.Field<&C::m_RingAngleTolerance>("Ring Angle Tolerance");
    c.Field<&C::m_DesiredDegrees>("Desired Degrees").Flags(FIELD_FLAG_DEGREES).Precision(1).Step(0.1f);
    c.Field<&C::m_HighlightWidgets>("Highlight widgets")
        .Describe("Each highlight widget must be child of corresponding ring in order to rotate with it");
    c.Field<&C::m_HighlightFadeTime>("Highlight fade time");
    c.Field<&C::m_RotateSound>("Sound on rotate")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)");
    c.Field<&C::m_SoundInterval>("Time to fire sound");
    c.Field<&C::m_RandomizationTimeout>("Randomization Timeout").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_PerformSkip>("Perform Skip").Flags(FIELD_FLAG_MARKED);
    c.Function("OnRingClick", &C::OnRingClick);
    c.Function("DropHoldObject", &C::DropHoldObject);
    return true;
}

std::vector<std::shared_ptr<CMinigameObject>> CRingsMinigame::LockRings() const
{
    std::vector<std::shared_ptr<CMinigameObject>> rings;
    for (const SRing& record : m_Rings)
        rings.push_back(record.ring.lock());
    return rings;
}

float CRingsMinigame::TargetOf(size_t index) const
{
    return index < m_DesiredDegrees.size() ? m_DesiredDegrees[index] : 0.0f;
}

void CRingsMinigame::InitMinigame()
{
    auto root = std::dynamic_pointer_cast<CHierarchyObject>(m_RingsParent.Get());
    std::vector<std::shared_ptr<CMinigameObject>> rings;
    CollectMinigameObjects(rings, root ? root : GetSelf());
    std::shared_ptr<CRttiClass> self = LockSelf();
    for (size_t i = 0; i < rings.size(); ++i) {
        rings[i]->SetPieceFlagA(true);
        rings[i]->SetMoveWithDrag(false);
        rings[i]->SetDragDefaultRenderGroup(true);
        rings[i]->ConnectTriggerOnce("OnDragStart", self, "OnRingClick");
        rings[i]->ConnectTriggerOnce("OnDragEnd", self, "DropHoldObject");
        if (i < m_HighlightWidgets.size())
            if (std::shared_ptr<CWidget> highlight = m_HighlightWidgets[i].Get())
                highlight->FadeOut(0.0f);
    }
    std::stable_sort(rings.begin(), rings.end(),
                     [](const auto& a, const auto& b) { return a->GetWidth() > b->GetWidth(); });
    m_Rings.clear();
    for (const auto& ring : rings)
        m_Rings.push_back({ring, {}});
    ParsePartners();
    if (IsFirstTimeInitialized())
        Randomize(0.0f);
}

bool CRingsMinigame::ParsePartners()
{
    std::vector<SRingCoupling> couplings;
    const bool whole = ParseRingPartners(m_PartnersDescription, m_Rings.size(), couplings);
    for (const SRingCoupling& coupling : couplings)
        m_Rings[coupling.from].partners.push_back({m_Rings[coupling.to].ring, coupling.ratio});
    return whole;
}

void CRingsMinigame::Destroy()
{
    m_Rings.clear();
    m_HeldRing.reset();
    CBaseMinigame::Destroy();
}

void CRingsMinigame::OnMinigameStart()
{
    for (const auto& ring : LockRings())
        if (ring)
            ring->SetOverCursorState(CMinigameObject::kCursorHand);
}

void CRingsMinigame::FinishMinigame()
{
    for (const auto& ring : LockRings())
        if (ring)
            ring->ResetOverCursorState();
    CBaseMinigame::FinishMinigame();
}

// ---- turning ----

void CRingsMinigame::TurnObject(const std::shared_ptr<CMinigameObject>& object, float angle, float duration)
{
    if (!object)
        return;
    if (duration > 0.0f)
        RotateObject(object, angle, duration, 0.0f);
    else
        object->RotateBy(angle);
}

void CRingsMinigame::RotateRing(const std::shared_ptr<CMinigameObject>& ring, float angle, float duration)
{
    TurnObject(ring, angle, duration);
    auto record = std::find_if(m_Rings.rbegin(), m_Rings.rend(),
                               [&ring](const SRing& entry) { return entry.ring.lock() == ring; });
    if (record == m_Rings.rend())
        return;
    for (const SPartner& partner : record->partners)
        TurnObject(partner.ring.lock(), partner.ratio * angle, duration);
}

void CRingsMinigame::Randomize(float duration)
{
    m_RandomizationTimeout = duration + kTimeoutMargin;
    for (const auto& ring : LockRings()) {
        const float share = static_cast<float>(std::rand() % 10000) / 10000.0f;
        RotateRing(ring, share * kMaxScrambleTurns * Turns::kFullTurn, duration);
    }
}

bool CRingsMinigame::AreRingsInPlace(float toleranceDegrees) const
{
    const float tolerance = toleranceDegrees * Turns::kHalfTurn / 180.0f;
    const std::vector<std::shared_ptr<CMinigameObject>> rings = LockRings();
    for (size_t i = 0; i < rings.size(); ++i) {
        if (!rings[i])
            continue;
        float difference = std::fabs(NormalizeAngle(rings[i]->GetRotation()) - NormalizeAngle(TargetOf(i)));
        if (difference > Turns::kHalfTurn)
            difference = Turns::kFullTurn - difference;
        if (difference > tolerance)
            return false;
    }
    return true;
}

void CRingsMinigame::RotateRingsToSolution()
{
    m_Solving = true;
    const std::vector<std::shared_ptr<CMinigameObject>> rings = LockRings();
    for (size_t i = 0; i < rings.size(); ++i) {
        if (!rings[i])
            continue;
        const float target = NormalizeAngle(TargetOf(i));
        // The ring's own angle, as the in-place test reads it: under a turned
        // parent the global one is off by the parent's turn.
        const float current = NormalizeAngle(rings[i]->GetRotation());
        const float difference = std::fmod(current - target + Turns::kFullTurn, Turns::kFullTurn);
        // The shorter way round.
        RotateObject(rings[i], difference > Turns::kHalfTurn ? Turns::kFullTurn - difference : -difference, kGlideSeconds, 0.0f);
    }
}

// ---- the player's hand ----

void CRingsMinigame::FadeHighlight(const std::shared_ptr<CMinigameObject>& ring, bool in)
{
    const std::vector<std::shared_ptr<CMinigameObject>> rings = LockRings();
    auto found = std::find(rings.begin(), rings.end(), ring);
    if (!ring || found == rings.end())
        return;
    const auto index = static_cast<size_t>(found - rings.begin());
    if (index >= m_HighlightWidgets.size())
        return;
    if (std::shared_ptr<CWidget> highlight = m_HighlightWidgets[index].Get()) {
        if (in)
            highlight->FadeIn(m_HighlightFadeTime);
        else
            highlight->FadeOut(m_HighlightFadeTime);
    }
}

void CRingsMinigame::OnRingClick(const SEventCallInfo& call)
{
    if (!IsActive() || m_Solving)
        return;
    auto ring = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
    if (!ring)
        return;
    m_HeldRing = ring;
    m_PreviousPoint = ring->GetLastDragPoint();
    FadeHighlight(ring, true);
}

void CRingsMinigame::DropHoldObject()
{
    CBaseMinigame::DropHoldObject();
    FadeHighlight(m_HeldRing, false);
    m_HeldRing.reset();
}

// ---- frame ----

void CRingsMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (!IsActive() || IsInToolsMap() || IsFinished())
        return;
    if (m_HeldRing) {
        const vec2 center = m_HeldRing->GetGlobalPosition();
        const vec2 point = m_HeldRing->GetLastDragPoint();
        const vec2 previous = m_PreviousPoint;
        m_PreviousPoint = point;
        const vec2 now = Turns::Direction(point - center);
        const vec2 before = Turns::Direction(previous - center);
        float delta = std::atan2(before.x, before.y) - std::atan2(now.x, now.y);
        if (std::fabs(delta) > Turns::kHalfTurn)
            delta += delta > 0.0f ? -Turns::kFullTurn : Turns::kFullTurn;
        RotateRing(m_HeldRing, delta, 0.0f);
        if (delta != 0.0f)
            m_SoundTimer += seconds;
        if (m_SoundInterval <= m_SoundTimer) {
            m_SoundTimer = 0.0f;
            PlaySoundByName(m_RotateSound);
        }
        std::shared_ptr<IInput> input = GetCurrentInput();
        if (input && input->WasReleased(kLeftButtonKey))
            DropHoldObject();
        return;
    }
    if (m_RandomizationTimeout > 0.0f) {
        m_RandomizationTimeout -= seconds;
        return;
    }
    if (m_PerformSkip) {
        m_PerformSkip = false;
        RotateRingsToSolution();
    }
    m_SoundTimer = 0.0f;
    if (AreRingsInPlace(kInPlaceDegrees))
        FinishMinigame();
    else if (!m_Solving && AreRingsInPlace(m_RingAngleTolerance))
        RotateRingsToSolution();
}

void CRingsMinigame::PerformSkip()
{
    if (m_RandomizationTimeout > 0.0f)
        m_PerformSkip = true;
    else
        RotateRingsToSolution();
}

void CRingsMinigame::ResetMinigame()
{
    if (IsActive() && !IsFinished() && !m_Solving)
        Randomize(kResetSeconds);
}

} // namespace Kelvo
