#include "minigames/library/minigames2/GearsLabyrinthPathAndHandle.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/framework/Pathpoint.h"
#include "platform/input/GestureEventInfo.h"

namespace Kelvo {

// ---- the path point ----

KELVO_REGISTER_CLASS(CGLPathpoint, 0)

bool CGLPathpoint::DeclareClass(CClassDeclaration<CGLPathpoint>& c)
{
    using C = CGLPathpoint;
    c.Field<&C::m_NextPathpoints>("Next pathpoints");
    c.Field<&C::m_StartPathpoint>("Start pathpoint");
    c.Field<&C::m_EndPathpoint>("End pathpoint");
    c.Field<&C::m_Special>("Special pathpoint");
    c.Field<&C::m_Checkpoint>("Checkpoint pathpoint");
    c.Field<&C::m_Blocked>("Blocked");
    c.Field<&C::m_Progress>("Progress");
    c.Function("Block", &C::Block);
    c.Function("Unblock", &C::Unblock);
    c.EventField("OnPathpointPassed");
    c.EventField("OnPathpointPassedForward");
    c.EventField("OnPathpointPassedBackward");
    return true;
}

CGLPathpoint::~CGLPathpoint()
{
    m_NextPathpoints.clear();
    m_LinkedPathpoints.Clear();
}

void CGLPathpoint::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    ApplyPathpointMarkerLook(*this);
}

void CGLPathpoint::OnLoad()
{
    CPanel::OnLoad();
    // A pair naming each other may list one twice; the minigame still makes
    // one segment of it.
    m_LinkedPathpoints.LinkBothWays(m_NextPathpoints, SelfAs<CGLPathpoint>());
    ShowPathpointMarkerInEditorOnly(*this);
}

void CGLPathpoint::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (IsField<&CGLPathpoint::m_NextPathpoints>(field))
        m_LinkedPathpoints.LinkForward(m_NextPathpoints);
}

void CGLPathpoint::Update(float seconds)
{
    CPanel::Update(seconds);
    CPathpointLinks<CGLPathpoint>::DrawLines(*this, m_NextPathpoints, KelvoMinigamesObjectsLibrary::GetCore());
}

// ---- the handle ----

KELVO_REGISTER_CLASS(CGearsLabyrinthHandle, 0)

bool CGearsLabyrinthHandle::DeclareClass(CClassDeclaration<CGearsLabyrinthHandle>& c)
{
    using C = CGearsLabyrinthHandle;
    c.Field<&C::m_SkipPathpoint>("Skip pathpoint");
    return true;
}

CGearsLabyrinthHandle::~CGearsLabyrinthHandle()
{
    m_SkipPathpoint = reference_ptr<CGLPathpoint>();
}

void CGearsLabyrinthHandle::MoveToSkipPathpoint()
{
    if (std::shared_ptr<CGLPathpoint> target = m_SkipPathpoint.Get())
        SetGlobalPosition(target->GetGlobalPosition());
}

void CGearsLabyrinthHandle::HandleDragStart(SDragGestureEventInfo& info)
{
    OnDragBegin(info);
    m_Dragging = true;
}

void CGearsLabyrinthHandle::HandleDragEnd(SDragGestureEventInfo& info)
{
    OnDragFinish(info);
    m_Dragging = false;
}

void CGearsLabyrinthHandle::HandleDragCancel(SDragGestureEventInfo& info)
{
    OnDragAbort(info);
    m_Dragging = false;
}

void CGearsLabyrinthHandle::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_DRAG);
    SetMoveWithDrag(false);
}

} // namespace Kelvo
