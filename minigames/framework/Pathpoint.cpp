#include "minigames/framework/Pathpoint.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"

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

void ShowPathpointMarkerInEditorOnly(CPanel& point)
{
    std::shared_ptr<IHierarchy> map = point.GetHierarchy();
    if (map && map->IsEditorHierarchy())
        ApplyPathpointMarkerLook(point);
    else
        point.SetVisible(false);
}

void CPathpoint::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    ApplyPathpointMarkerLook(*this);
}

void CPathpoint::OnLoad()
{
    CPanel::OnLoad();
    m_Linked.LinkBothWays(m_NextPathpoints, SelfAs<CPathpoint>());
    ShowPathpointMarkerInEditorOnly(*this);
}

void CPathpoint::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (IsField<&CPathpoint::m_NextPathpoints>(field))
        m_Linked.LinkForward(m_NextPathpoints);
}

void CPathpoint::Update(float seconds)
{
    CPanel::Update(seconds);
    CPathpointLinks<CPathpoint>::DrawLines(*this, m_NextPathpoints, GetMeskInstance());
}

} // namespace Kelvo
