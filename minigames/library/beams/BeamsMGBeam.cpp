#include "minigames/library/beams/BeamsMGBeam.h"

#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "minigames/library/beams/BeamsMGElements.h"

#include <array>
#include <cmath>

namespace Kelvo {

namespace {

float Distance(const vec2& a, const vec2& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

float SquaredDistance(const vec2& a, const vec2& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

bool IntersectSegments(const vec2& a, const vec2& b, const vec2& c, const vec2& d, vec2& point)
{
    const float r = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    if (r == 0.0f)
        return false;
    const float t = ((d.x - c.x) * (a.y - c.y) - (d.y - c.y) * (a.x - c.x)) / r;
    const float u = ((b.x - a.x) * (a.y - c.y) - (b.y - a.y) * (a.x - c.x)) / r;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f)
        return false;
    point = vec2(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    return true;
}

KELVO_REGISTER_CLASS(CBeamsMGBeam, 0)

bool CBeamsMGBeam::DeclareClass(CClassDeclaration<CBeamsMGBeam>&)
{
    return true;
}

CBeamsMGBeam::CBeamsMGBeam() = default;

CBeamsMGBeam::~CBeamsMGBeam() = default;

void CBeamsMGBeam::SetColorBits(uint8_t red, uint8_t green, uint8_t blue)
{
    m_Bits = {red, green, blue};
    SetColor(color(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue), 1.0f));
}

void CBeamsMGBeam::ResetGeometry()
{
    m_Start = vec2(0.0f, 0.0f);
    m_End = vec2(0.0f, 10.0f);
    const vec2 start = GlobalToParent(m_Start, false);
    SetPosition(start);
    SetWidth(Distance(GlobalToParent(m_End, false), start) + GetHeight() / 2.0f);
    SetVisible(false);
}

void CBeamsMGBeam::UpdateGeometry()
{
    const float height = GetHeight();
    SetPivot(vec2(height / 2.0f, height / 2.0f));
    const vec2 start = GlobalToParent(m_Start, false);
    SetPosition(start);
    const float width = Distance(GlobalToParent(m_End, false), start) + height / 2.0f;
    SetWidth(width);
    for (const std::shared_ptr<CParticleEffect2D>& effect : CollectParticleEffects(GetSelf())) {
        effect->StopEmitters();
        effect->SetGenMapSize(vec2(width, height));
        effect->SetPosition(vec2(width / 2.0f, 0.0f));
        effect->Update(100.0f);
        effect->RestartEmitters();
    }
}

void CBeamsMGBeam::SetEnd(const vec2& point)
{
    m_End = point;
    UpdateGeometry();
}

bool CBeamsMGBeam::IntersectElement(const std::shared_ptr<CBeamsMGElement>& element, vec2& point) const
{
    if (!element)
        return false;
    const std::array<vec2, 4> corners = element->GetGlobalRect();
    return IntersectQuad(m_Start, m_End, corners[0], corners[1], corners[2], corners[3], point);
}

bool CBeamsMGBeam::IntersectQuad(const vec2& a, const vec2& b, const vec2& c0, const vec2& c1, const vec2& c2,
                                 const vec2& c3, vec2& point)
{
    const std::array<std::array<vec2, 2>, 4> edges = {{{c0, c1}, {c1, c3}, {c3, c2}, {c2, c0}}};
    bool found = false;
    float best = 0.0f;
    for (const auto& edge : edges) {
        vec2 crossing;
        if (!IntersectSegments(a, b, edge[0], edge[1], crossing))
            continue;
        const float distance = SquaredDistance(a, crossing);
        if (!found || distance < best) {
            found = true;
            best = distance;
            point = crossing;
        }
    }
    return found;
}

void CBeamsMGBeam::ClearLinks()
{
    m_Origin.reset();
    m_From.reset();
    m_Hit.reset();
}

void CBeamsMGBeam::Destroy()
{
    ClearLinks();
    CPanel::Destroy();
}

} // namespace Kelvo
