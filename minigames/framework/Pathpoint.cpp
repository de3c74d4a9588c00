#include "minigames/framework/Pathpoint.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxRenderer.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CPathpoint, 0)

bool CPathpoint::DeclareClass(CClassDeclaration<CPathpoint>& c)
{
    using C = CPathpoint;
    c.Field<&C::m_NextPathpoints>("Next pathpoints");
    c.Field<&C::m_StartPathpoint>("Start pathpoint");
    c.Field<&C::m_EndPathpoint>("End pathpoint");
    c.Field<&C::m_SpecialPathpoint>("Special pathpoint");
    c.Field<&C::m_CheckpointPathpoint>("Checkpoint pathpoint");
    c.Field<&C::m_Blocked>("Blocked");
    c.Field<&C::m_Progress>("Progress");
    c.Function("Block", &C::Block);
    c.Function("Unblock", &C::Unblock);
    c.EventField("OnPathpointPassed");
    c.EventField("OnPathpointPassedForward");
    c.EventField("OnPathpointPassedBackward");
    return true;
}

CPathpoint::CPathpoint() = default;

CPathpoint::~CPathpoint() = default;

std::shared_ptr<CPathpoint> CPathpoint::GetNextPathpoint(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_Linked.size())
        return nullptr;
    return m_Linked[static_cast<size_t>(index)].Get();
}

void CPathpoint::AddLinkedPathpoint(const std::shared_ptr<CPathpoint>& other)
{
    if (!other)
        return;
    for (const reference_ptr<CPathpoint>& link : m_Linked)
        if (link.Get() == other)
            return;
    m_Linked.emplace_back(other);
}

bool CPathpoint::InEditorMap() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && map->IsEditorHierarchy();
}

void ApplyPathpointMarkerLook(CPanel& point)
{
    // Recentring the pivot moves the object to keep its drawing in place; a
    // path point's place is the graph's, so it stays (else every load would
    // shift it by half the marker).
    const vec2 position = point.GetPosition();
    point.SetTextureName(CPathpoint::kMarkerTexture);
    point.SetWidth(CPathpoint::kMarkerSize);
    point.SetHeight(CPathpoint::kMarkerSize);
    point.SetPivotInCenter(true);
    point.SetPosition(position);
}

void CPathpoint::ApplyMarkerLook()
{
    ApplyPathpointMarkerLook(*this);
}

void CPathpoint::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    ApplyMarkerLook();
}

void CPathpoint::OnLoad()
{
    CPanel::OnLoad();
    std::shared_ptr<CPathpoint> self = std::static_pointer_cast<CPathpoint>(GetSelf());
    for (const reference_ptr<CPathpoint>& next : m_NextPathpoints) {
        std::shared_ptr<CPathpoint> point = next.Get();
        if (!point)
            continue;
        // No duplicate test here: two points naming each other leave the
        // second loaded holding the first twice.
        m_Linked.push_back(next);
        point->AddLinkedPathpoint(self);
    }
    if (!InEditorMap()) {
        SetVisible(false);
        return;
    }
    ApplyMarkerLook();
}

void CPathpoint::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (!IsField<&CPathpoint::m_NextPathpoints>(field))
        return;
    // Forward links only: the back links come back with the next load.
    m_Linked.clear();
    for (const reference_ptr<CPathpoint>& next : m_NextPathpoints)
        if (next.Get())
            m_Linked.push_back(next);
}

void CPathpoint::Update(float seconds)
{
    CPanel::Update(seconds);
    if (!InEditorMap())
        return;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (!renderer)
        return;
    const vec2 from = GetGlobalPosition();
    for (const reference_ptr<CPathpoint>& next : m_NextPathpoints)
        if (std::shared_ptr<CPathpoint> point = next.Get())
            renderer->DrawDebugLine(from, point->GetGlobalPosition(), color(1.0f, 1.0f, 1.0f, 1.0f));
}

} // namespace Kelvo
