#include "minigames/library/minigames2/GearsLabyrinthPathAndHandle.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/framework/Pathpoint.h"
#include "platform/input/GestureEventInfo.h"

namespace Kelvo {

namespace {

constexpr color kPathpointLinkColour{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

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
    m_LinkedPathpoints.clear();
}

std::shared_ptr<CGLPathpoint> CGLPathpoint::GetLinkedPathpoint(int index) const
{
    if (index < 0 || index >= GetLinkedCount())
        return {};
    return m_LinkedPathpoints[static_cast<size_t>(index)].Get();
}

void CGLPathpoint::AddLinkedPathpoint(const std::shared_ptr<CGLPathpoint>& pathpoint)
{
    if (!pathpoint)
        return;
    for (const reference_ptr<CGLPathpoint>& entry : m_LinkedPathpoints)
        if (entry.Get() == pathpoint)
            return;
    m_LinkedPathpoints.emplace_back(pathpoint);
}

void CGLPathpoint::ApplyMarkerLook()
{
    ApplyPathpointMarkerLook(*this);
}

void CGLPathpoint::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    ApplyMarkerLook();
}

void CGLPathpoint::OnLoad()
{
    CPanel::OnLoad();
    const std::shared_ptr<CGLPathpoint> self = SelfAs<CGLPathpoint>();
    for (const reference_ptr<CGLPathpoint>& entry : m_NextPathpoints) {
        std::shared_ptr<CGLPathpoint> next = entry.Get();
        if (!next)
            continue;
        // No test for an entry already there: a pair naming each other may
        // list one twice; the minigame still makes one segment of it.
        m_LinkedPathpoints.push_back(entry);
        next->AddLinkedPathpoint(self);
    }
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsEditorHierarchy())
        ApplyMarkerLook();
    else
        SetVisible(false);
}

void CGLPathpoint::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (!IsField<&CGLPathpoint::m_NextPathpoints>(field))
        return;
    m_LinkedPathpoints.clear();
    for (const reference_ptr<CGLPathpoint>& entry : m_NextPathpoints)
        if (entry.Get())
            m_LinkedPathpoints.push_back(entry);
}

void CGLPathpoint::Update(float seconds)
{
    CPanel::Update(seconds);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (!map || !map->IsEditorHierarchy() || !renderer)
        return;
    const vec2 from = GetGlobalPosition();
    for (const reference_ptr<CGLPathpoint>& entry : m_NextPathpoints)
        if (std::shared_ptr<CGLPathpoint> next = entry.Get())
            renderer->DrawDebugLine(from, next->GetGlobalPosition(), kPathpointLinkColour);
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
