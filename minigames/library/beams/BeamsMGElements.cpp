#include "minigames/library/beams/BeamsMGElements.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/SegmentMath.h"
#include "minigames/library/beams/BeamsMGBeam.h"
#include "minigames/library/beams/BeamsMGBoundingBox.h"
#include "minigames/library/beams/BeamsMinigame.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kelvo {

float EdgeLineAngle(const vec2& p1, const vec2& p2)
{
    const float dx = p1.x - p2.x;
    const float dy = p1.y - p2.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float a = std::acos(dx / length);
    const float b = std::asin(dy / length);
    if (std::fabs(a - b) <= 0.01f || std::fabs(a + b) <= 0.01f)
        return b;
    return std::asin(-dy / length);
}

// ---- the common element ----

KELVO_REGISTER_CLASS(CBeamsMGElement, 0)

bool CBeamsMGElement::DeclareClass(CClassDeclaration<CBeamsMGElement>& c)
{
    using C = CBeamsMGElement;
    c.Field<&C::m_CanBeRotated>("Can be rotated");
    c.Field<&C::m_RotationAngle>("Rotation angle").Flags(FIELD_FLAG_DEGREES).Step(1.0f).Precision(0);
    c.Group("Active walls");
    c.Field<&C::m_LeftWall>("Left");
    c.Field<&C::m_TopWall>("Top");
    c.Field<&C::m_RightWall>("Right");
    c.Field<&C::m_BottomWall>("Bottom");
    c.Group("");
    for (const char* name : {"OnStartHit", "OnEndHit"}) {
        c.EventField(name);
        c.Trigger(name);
    }
    return true;
}

CBeamsMGElement::CBeamsMGElement() = default;

CBeamsMGElement::~CBeamsMGElement() = default;

void CBeamsMGElement::RaiseHitEvent(const std::string& name)
{
    FireTrigger(name);
    FireActionList(name);
}

void CBeamsMGElement::AddHittingBeam(const std::shared_ptr<CBeamsMGBeam>& beam)
{
    m_HittingBeams.push_back(beam);
    OnStartHit(beam);
}

void CBeamsMGElement::RemoveHittingBeam(const std::shared_ptr<CBeamsMGBeam>& beam)
{
    if (std::find(m_HittingBeams.begin(), m_HittingBeams.end(), beam) == m_HittingBeams.end())
        return;
    OnEndHit(beam);
    // The reaction may have changed the list: look again.
    auto found = std::find(m_HittingBeams.begin(), m_HittingBeams.end(), beam);
    if (found != m_HittingBeams.end())
        m_HittingBeams.erase(found);
}

void CBeamsMGElement::OnStartHit(const std::shared_ptr<CBeamsMGBeam>&)
{
    RaiseHitEvent("OnStartHit");
}

void CBeamsMGElement::OnEndHit(const std::shared_ptr<CBeamsMGBeam>&)
{
    RaiseHitEvent("OnEndHit");
}

void CBeamsMGElement::OnClick(int32_t kind, const vec2& position)
{
    // Held: the re-trace may release what holds the board.
    std::shared_ptr<CBeamsMGBoundingBox> board = m_Board;
    if (!board)
        return;
    if (std::shared_ptr<CBeamsMinigame> minigame = board->GetMinigame(); minigame && !minigame->IsActive())
        return;
    CPanel::OnClick(kind, position);
    if (!m_CanBeRotated || m_RotationAngle == 0.0f)
        return;
    if (kind == CLICK_LEFT)
        SetRotation(GetRotation() + m_RotationAngle);
    else if (kind == CLICK_RIGHT)
        SetRotation(GetRotation() - m_RotationAngle);
    board->ClearAllBeams();
    board->TraceAllBeams();
}

void CBeamsMGElement::ClearLinks()
{
    m_Board.reset();
    m_HittingBeams.clear();
    m_EmittedBeams.clear();
}

void CBeamsMGElement::Destroy()
{
    ClearLinks();
    CPanel::Destroy();
}

// ---- sources ----

KELVO_REGISTER_CLASS(CBeamsMGSource, 0)

bool CBeamsMGSource::DeclareClass(CClassDeclaration<CBeamsMGSource>& c)
{
    using C = CBeamsMGSource;
    c.Group("Beam Color Components");
    c.Field<&C::m_Red>("Red");
    c.Field<&C::m_Green>("Green");
    c.Field<&C::m_Blue>("Blue");
    return true;
}

CBeamsMGSource::CBeamsMGSource() = default;

CBeamsMGSource::~CBeamsMGSource() = default;

void CBeamsMGSource::EmitBeam()
{
    if (!m_Board)
        return;
    auto self = std::static_pointer_cast<CBeamsMGElement>(GetSelf());
    const CBeamsMGBeam::SColorBits bits{static_cast<uint8_t>(m_Red), static_cast<uint8_t>(m_Green),
                                        static_cast<uint8_t>(m_Blue)};
    m_Board->LaunchBeam(self, self, bits, 0, GetGlobalPosition(), GetRotation());
}

void CBeamsMGSource::ClearBeams()
{
    if (!m_Board || m_EmittedBeams.empty())
        return;
    std::shared_ptr<CBeamsMGBeam> beam = m_EmittedBeams.front();
    if (std::shared_ptr<CBeamsMGElement> hit = beam->GetHitElement())
        hit->RemoveHittingBeam(beam);
    m_EmittedBeams.clear();
    m_Board->ReleaseBeam(beam);
}

// ---- mirrors ----

KELVO_REGISTER_CLASS(CBeamsMGMirror, 0)

bool CBeamsMGMirror::DeclareClass(CClassDeclaration<CBeamsMGMirror>&)
{
    return true;
}

CBeamsMGMirror::CBeamsMGMirror() = default;

CBeamsMGMirror::~CBeamsMGMirror() = default;

void CBeamsMGMirror::OnStartHit(const std::shared_ptr<CBeamsMGBeam>& beam)
{
    if (!m_Board || beam->GetGeneration() > kLastReflectedGeneration)
        return;
    const vec2 end = beam->GetEnd();
    const std::array<vec2, 4> c = GetGlobalRect();
    struct SEdge
    {
        vec2 from, to;
        bool active;
    };
    // The wall named "Left" guards the edge at x = Width, "Right" the one at x = 0.
    const std::array<SEdge, 4> edges = {{{c[0], c[1], m_TopWall},
                                         {c[1], c[3], m_LeftWall},
                                         {c[3], c[2], m_BottomWall},
                                         {c[2], c[0], m_RightWall}}};
    const SEdge* edge = nullptr;
    for (const SEdge& candidate : edges) {
        if (IsPointOnSegment(candidate.from.x, candidate.from.y, candidate.to.x, candidate.to.y, end.x, end.y)) {
            edge = &candidate;
            break;
        }
    }
    if (!edge || !edge->active)
        return;
    constexpr float kFullTurn = 6.2831855f;
    // The reflection is found among global angles, but a beam is turned
    // within its board: a turned board's own turn comes off.
    float angle = 2.0f * EdgeLineAngle(edge->from, edge->to) - beam->GetGlobalRotation() - m_Board->GetGlobalRotation();
    angle = std::fmod(angle, kFullTurn);
    if (angle < 0.0f)
        angle += kFullTurn;
    auto self = std::static_pointer_cast<CBeamsMGElement>(GetSelf());
    // Held: the cascade below may change what else holds the mirror's board.
    std::shared_ptr<CBeamsMGBoundingBox> board = m_Board;
    board->LaunchBeam(self, beam->GetOrigin(), beam->GetColorBits(), beam->GetGeneration() + 1, end, angle);
    RaiseHitEvent("OnStartHit");
}

void CBeamsMGMirror::OnEndHit(const std::shared_ptr<CBeamsMGBeam>& beam)
{
    auto reflection = std::find_if(m_EmittedBeams.begin(), m_EmittedBeams.end(), [&](const auto& emitted) {
        return emitted->GetOrigin() == beam->GetOrigin() && emitted->GetGeneration() == beam->GetGeneration() + 1;
    });
    if (reflection == m_EmittedBeams.end())
        return;
    std::shared_ptr<CBeamsMGBeam> withdrawn = *reflection;
    if (std::shared_ptr<CBeamsMGElement> hit = withdrawn->GetHitElement())
        hit->RemoveHittingBeam(withdrawn);
    if (m_Board)
        m_Board->ReleaseBeam(withdrawn);
    // The cascade may have changed the list: look again.
    auto kept = std::find(m_EmittedBeams.begin(), m_EmittedBeams.end(), withdrawn);
    if (kept != m_EmittedBeams.end())
        m_EmittedBeams.erase(kept);
    RaiseHitEvent("OnEndHit");
}

// ---- targets ----

KELVO_REGISTER_CLASS(CBeamsMGTarget, 0)

bool CBeamsMGTarget::DeclareClass(CClassDeclaration<CBeamsMGTarget>& c)
{
    using C = CBeamsMGTarget;
    c.Field<&C::m_RequiredSources>("Required beam sources");
    c.Field<&C::m_RequiredColors>("Required beam colors");
    return true;
}

CBeamsMGTarget::CBeamsMGTarget() = default;

CBeamsMGTarget::~CBeamsMGTarget() = default;

bool CBeamsMGTarget::IsSatisfied() const
{
    for (const auto& entry : m_RequiredSources) {
        std::shared_ptr<CBeamsMGElement> source = entry.Get();
        const bool arrives = source && std::any_of(m_HittingBeams.begin(), m_HittingBeams.end(),
                                                   [&](const auto& beam) { return beam->GetOrigin() == source; });
        if (!arrives)
            return false;
    }
    for (const color& wanted : m_RequiredColors) {
        const bool arrives = std::any_of(m_HittingBeams.begin(), m_HittingBeams.end(), [&](const auto& beam) {
            const color got = beam->GetColor();
            return got.r == wanted.r && got.g == wanted.g && got.b == wanted.b;
        });
        if (!arrives)
            return false;
    }
    return true;
}

} // namespace Kelvo
