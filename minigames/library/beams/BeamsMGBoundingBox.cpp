#include "minigames/library/beams/BeamsMGBoundingBox.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "minigames/library/beams/BeamsMGElements.h"
#include "minigames/library/beams/BeamsMinigame.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBeamsMGBoundingBox, 0)

namespace {

constexpr const char* kBeamRootName = "Beam Root";

} // namespace

bool CBeamsMGBoundingBox::DeclareClass(CClassDeclaration<CBeamsMGBoundingBox>& c)
{
    using C = CBeamsMGBoundingBox;
    c.Field<&C::m_BeamTemplate>("Beam Template");
    c.Field<&C::m_BeamGenerationHitmap>("Beam Generation Hitmap")
        .Flags(FIELD_FLAG_FILE_NAME)
        .FileFilter("Hitmap BMP (*.bmp)");
    return true;
}

CBeamsMGBoundingBox::CBeamsMGBoundingBox() = default;

CBeamsMGBoundingBox::~CBeamsMGBoundingBox() = default;

void CBeamsMGBoundingBox::InitBoard()
{
    CollectElements(m_Elements);
    auto self = std::static_pointer_cast<CBeamsMGBoundingBox>(GetSelf());
    for (const std::shared_ptr<CBeamsMGElement>& element : m_Elements)
        element->SetBoard(self);
    if (std::shared_ptr<CBeamsMGBeam> beamTemplate = m_BeamTemplate.Get())
        beamTemplate->SetVisible(false);
    // The beams are saved with the map: a loaded board takes its root back
    // and pools the beams it holds, hidden until a trace lays them out anew.
    if (m_BeamRoot || !(m_BeamRoot = FindChild(kBeamRootName)))
        return;
    for (int i = 0; i < m_BeamRoot->GetChildCount(); ++i)
        if (auto beam = std::dynamic_pointer_cast<CBeamsMGBeam>(m_BeamRoot->GetChild(i))) {
            beam->ResetGeometry();
            m_FreeBeams.push_back(beam);
        }
}

void CBeamsMGBoundingBox::CollectElements(std::vector<std::shared_ptr<CBeamsMGElement>>& out)
{
    CollectDescendants(out);
}

bool CBeamsMGBoundingBox::IsMinigameStopped() const
{
    std::shared_ptr<CBeamsMinigame> minigame = m_Minigame.lock();
    return minigame && !minigame->IsActive();
}

std::shared_ptr<CBeamsMGBeam> CBeamsMGBoundingBox::MakeBeam()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return {};
    if (std::shared_ptr<CBeamsMGBeam> beamTemplate = m_BeamTemplate.Get()) {
        std::shared_ptr<CHierarchyObject> copy = map->CloneObjectArgs(beamTemplate, m_BeamRoot);
        if (auto beam = std::dynamic_pointer_cast<CBeamsMGBeam>(copy)) {
            for (const std::shared_ptr<CParticleEffect2D>& effect : CollectParticleEffects(GetSelf()))
                effect->SetGenMapName(m_BeamGenerationHitmap);
            beam->SetVisible(true);
            return beam;
        }
        // A copy that is no beam is of no use: the default beam stands in.
        if (copy)
            map->RemoveObject(copy);
    }
    auto beam = std::dynamic_pointer_cast<CBeamsMGBeam>(map->CreateObjectEx("Beam", "CBeamsMGBeam", m_BeamRoot));
    if (!beam)
        return {};
    beam->SetTextureName("_whiteTex.png");
    beam->SetColor(color(0.0f, 1.0f, 0.0f, 1.0f));
    beam->SetHeight(5.0f);
    return beam;
}

std::shared_ptr<CBeamsMGBeam> CBeamsMGBoundingBox::AcquireBeam()
{
    if (!m_BeamRoot) {
        if (std::shared_ptr<IHierarchy> map = GetHierarchy())
            m_BeamRoot = map->CreateObjectEx(kBeamRootName, "CGroup", GetSelf());
        // First among the board's children, drawn below the elements.
        while (m_BeamRoot && m_BeamRoot->MoveUpInParent()) {
        }
    }
    if (!m_FreeBeams.empty()) {
        std::shared_ptr<CBeamsMGBeam> beam = m_FreeBeams.front();
        m_FreeBeams.pop_front();
        m_ActiveBeams.push_back(beam);
        beam->SetVisible(true);
        return beam;
    }
    std::shared_ptr<CBeamsMGBeam> beam = MakeBeam();
    if (beam)
        m_ActiveBeams.push_back(beam);
    return beam;
}

void CBeamsMGBoundingBox::ReleaseBeam(const std::shared_ptr<CBeamsMGBeam>& beam)
{
    auto found = std::find(m_ActiveBeams.begin(), m_ActiveBeams.end(), beam);
    if (found == m_ActiveBeams.end())
        return;
    m_ActiveBeams.erase(found);
    beam->ResetGeometry();
    // The pool keeps the beams in the order they were made, as a loaded
    // board pools them: every trace draws its paths with the same beams,
    // whether the game was saved, left or played on.
    auto made = [this](const std::shared_ptr<CBeamsMGBeam>& of) {
        return m_BeamRoot ? m_BeamRoot->GetChildIndex(of) : -1;
    };
    const int order = made(beam);
    auto before = std::find_if(m_FreeBeams.begin(), m_FreeBeams.end(),
                               [&](const std::shared_ptr<CBeamsMGBeam>& pooled) { return made(pooled) > order; });
    m_FreeBeams.insert(before, beam);
}

std::shared_ptr<CBeamsMGBeam> CBeamsMGBoundingBox::LaunchBeam(const std::shared_ptr<CBeamsMGElement>& from,
                                                              const std::shared_ptr<CBeamsMGElement>& origin,
                                                              CBeamsMGBeam::SColorBits bits, int32_t generation,
                                                              const vec2& start, float rotation)
{
    std::shared_ptr<CBeamsMGBeam> beam = AcquireBeam();
    if (!beam)
        return {};
    from->AddEmittedBeam(beam);
    beam->SetOrigin(origin);
    beam->SetFromElement(from);
    // A pooled beam may still name the element its last path ended on.
    beam->SetHitElement(nullptr);
    beam->SetGeneration(generation);
    beam->SetColorBits(bits.red, bits.green, bits.blue);
    beam->SetStart(start);
    beam->UpdateGeometry();
    beam->SetRotation(rotation);
    beam->SetEnd(ComputeExitPoint(beam));
    vec2 point;
    if (std::shared_ptr<CBeamsMGElement> hit = FindNearestHit(beam, point).lock()) {
        beam->SetEnd(point);
        beam->SetHitElement(hit);
        hit->AddHittingBeam(beam);
    }
    return beam;
}

vec2 CBeamsMGBoundingBox::ComputeExitPoint(const std::shared_ptr<CBeamsMGBeam>& beam)
{
    const vec2 p = GlobalToLocal(beam->GetStart(), false);
    const float width = GetWidth();
    const float height = GetHeight();
    const float angle = beam->GetGlobalRotation() - GetGlobalRotation();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    vec2 local;
    if (s == 0.0f) {
        local = vec2(c > 0.0f ? width : 0.0f, p.y);
    } else if (c == 0.0f) {
        local = vec2(p.x, s > 0.0f ? height : 0.0f);
    } else {
        const float tL = -p.x / c;
        const float tT = -p.y / s;
        const float tR = (width - p.x) / c;
        const float tB = (height - p.y) / s;
        float t = tB;
        if (tL > 0.0f && (tL < tT || tT < 0.0f) && (tL < tB || tB < 0.0f))
            t = tL;
        else if (tT > 0.0f && (tT < tR || tR < 0.0f))
            t = tT;
        else if (tR > 0.0f && (tR < tB || tB < 0.0f))
            t = tR;
        local = vec2(p.x + c * t, p.y + s * t);
    }
    return LocalToGlobal(local, false);
}

std::weak_ptr<CBeamsMGElement> CBeamsMGBoundingBox::FindNearestHit(const std::shared_ptr<CBeamsMGBeam>& beam,
                                                                   vec2& point) const
{
    const vec2 start = beam->GetStart();
    const vec2 end = beam->GetEnd();
    auto squared = [&start](const vec2& q) {
        const float dx = q.x - start.x;
        const float dy = q.y - start.y;
        return dx * dx + dy * dy;
    };
    point = end;
    float best = squared(end);
    std::shared_ptr<CBeamsMGElement> nearest;
    const std::shared_ptr<CBeamsMGElement> from = beam->GetFromElement();
    for (const std::shared_ptr<CBeamsMGElement>& element : m_Elements) {
        if (element == from)
            continue;
        vec2 crossing;
        if (beam->IntersectElement(element, crossing) && squared(crossing) < best) {
            best = squared(crossing);
            point = crossing;
            nearest = element;
        }
    }
    return nearest;
}

void CBeamsMGBoundingBox::TraceAllBeams()
{
    if (IsMinigameStopped())
        return;
    // Held: a finish may run scripts that drop the board.
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    const std::vector<std::shared_ptr<CBeamsMGElement>> elements = m_Elements;
    for (const std::shared_ptr<CBeamsMGElement>& element : elements)
        if (element->GetClassName() == "CBeamsMGSource")
            std::static_pointer_cast<CBeamsMGSource>(element)->EmitBeam();
    std::shared_ptr<CBeamsMinigame> minigame = m_Minigame.lock();
    if (!minigame)
        return;
    for (const std::shared_ptr<CBeamsMGElement>& element : elements)
        if (element->GetClassName() == "CBeamsMGTarget" &&
            !std::static_pointer_cast<CBeamsMGTarget>(element)->IsSatisfied())
            return;
    minigame->FinishMinigame();
}

void CBeamsMGBoundingBox::ClearAllBeams()
{
    if (IsMinigameStopped())
        return;
    const std::vector<std::shared_ptr<CBeamsMGElement>> elements = m_Elements;
    for (const std::shared_ptr<CBeamsMGElement>& element : elements)
        if (element->GetClassName() == "CBeamsMGSource")
            std::static_pointer_cast<CBeamsMGSource>(element)->ClearBeams();
}

void CBeamsMGBoundingBox::Destroy()
{
    for (const std::shared_ptr<CBeamsMGElement>& element : m_Elements)
        element->ClearLinks();
    for (const auto* list : {&m_ActiveBeams, &m_FreeBeams})
        for (const std::shared_ptr<CBeamsMGBeam>& beam : *list)
            beam->ClearLinks();
    m_Elements.clear();
    m_ActiveBeams.clear();
    m_FreeBeams.clear();
    m_BeamRoot.reset();
    m_Minigame.reset();
    CPanel::Destroy();
}

} // namespace Kelvo
