// The player's dragging, pinch zooming and edge scrolling of a 2D scene.
#include "scenario/BaseScene2D.h"

#include "core/hierarchy/HierarchyObject2D.h"
#include "platform/input/GestureEventInfo.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/IScene2DProject.h"
#include "scenario/SceneGameHooks.h"

#include <algorithm>

namespace Kelvo {

namespace {

// The share of the screen along each edge that scrolls the scene.
constexpr float kEdgeMargin = 0.1f;

struct SEdgeScroll
{
    int32_t zone = EDGE_SCROLL_NONE;
    float factor = 0.0f;
};

// The first edge the box reaches into, tested top, bottom, left, right.
SEdgeScroll EdgeScrollOf(const SViewRect& box, const vec2& screen)
{
    const vec2 margin = screen * kEdgeMargin;
    if (box.topLeft.y < margin.y)
        return {EDGE_SCROLL_TOP, 1.0f - box.topLeft.y / margin.y};
    if (box.bottomRight.y > screen.y - margin.y)
        return {EDGE_SCROLL_BOTTOM, (box.bottomRight.y - (screen.y - margin.y)) / margin.y};
    if (box.topLeft.x < margin.x)
        return {EDGE_SCROLL_LEFT, 1.0f - box.topLeft.x / margin.x};
    if (box.bottomRight.x > screen.x - margin.x)
        return {EDGE_SCROLL_RIGHT, (box.bottomRight.x - (screen.x - margin.x)) / margin.x};
    return {};
}

// The object's box on the screen; the fallback point for objects without a place.
SViewRect ScreenBoxOf(CHierarchyObject& object, const vec2& fallback)
{
    auto* placed = dynamic_cast<CHierarchyObject2D*>(&object);
    if (!placed)
        return {fallback, fallback};
    const auto corners = placed->GetGlobalRect();
    SViewRect box{corners[0], corners[0]};
    for (const vec2& corner : corners) {
        box.topLeft = {std::min(box.topLeft.x, corner.x), std::min(box.topLeft.y, corner.y)};
        box.bottomRight = {std::max(box.bottomRight.x, corner.x), std::max(box.bottomRight.y, corner.y)};
    }
    return box;
}

} // namespace

bool CBaseScene2D::AreUserGesturesBlocked()
{
    if (IsZoomOpen() || m_UserInputLocked || m_Animating)
        return true;
    // The device always lets the player move scenes on this platform.
    if (IScene2DProject* project = GetScene2DProject(); project && project->IsSwitchingMap())
        return true;
    if (auto hiddenObjects = FindSceneGameHook<ISceneHiddenObjects>(); hiddenObjects && hiddenObjects->RefusesSceneGestures())
        return true;
    auto diary = FindSceneGameHook<ISceneDiary>();
    return diary && diary->IsShown();
}

bool CBaseScene2D::CanUserDrag()
{
    // Dragging needs a view smaller than the zoom rectangle by more than half a unit.
    const SZoomRectangle& zoom = ResolveZoomRect();
    const vec2 difference = zoom.GetSize() - m_ViewportSize;
    if (difference.x * difference.x + difference.y * difference.y <= 0.25f)
        return false;
    return zoom.m_AllowUserDragging && !AreUserGesturesBlocked();
}

bool CBaseScene2D::CanUserZoom()
{
    if (GetMaximumZoom() <= 1.0f)
        return false;
    return ResolveZoomRect().m_AllowUserZooming && !AreUserGesturesBlocked();
}

bool CBaseScene2D::BeginPinchZoom(const std::shared_ptr<CHierarchyObject>& carried, const vec2& position)
{
    if (carried || !CanUserZoom())
        return false;
    m_PinchBaseScale = Div(ResolveZoomRect().GetSize(), m_ViewportSize);
    m_PinchAnchor = ScreenToScene(position);
    return true;
}

bool CBaseScene2D::IsHighlightShown()
{
    std::erase_if(m_Highlights, [](const std::weak_ptr<ISceneHighlight>& entry) { return entry.expired(); });
    return std::any_of(m_Highlights.begin(), m_Highlights.end(), [](const std::weak_ptr<ISceneHighlight>& entry) {
        std::shared_ptr<ISceneHighlight> highlight = entry.lock();
        return highlight && highlight->IsHighlightShown();
    });
}

void CBaseScene2D::AddHighlight(const std::shared_ptr<ISceneHighlight>& highlight)
{
    if (!highlight)
        return;
    for (const auto& entry : m_Highlights)
        if (entry.lock() == highlight)
            return;
    m_Highlights.push_back(highlight);
}

void CBaseScene2D::RemoveHighlight(const std::shared_ptr<ISceneHighlight>& highlight)
{
    std::erase_if(m_Highlights, [&](const std::weak_ptr<ISceneHighlight>& entry) {
        return entry.expired() || entry.lock() == highlight;
    });
}

void CBaseScene2D::ShowClamped(SViewRect rect)
{
    ClampVisibleRect(rect, {0.5f, 0.5f});
    AnimateViewport(rect.topLeft, rect.GetSize(), 0.0f);
}

void CBaseScene2D::DragViewport(bool edgeMode, const std::shared_ptr<CHierarchyObject>& carried, const vec2& pointer,
                                const vec2& delta)
{
    if (IsHighlightShown())
        return;
    if (edgeMode) {
        if (carried)
            SetEdgeScrollFromBox(ScreenBoxOf(*carried, pointer));
        else
            SetEdgeScrollFromPoint(pointer);
        return;
    }
    // The content follows the finger.
    SViewRect rect = GetViewRect();
    rect.MoveBy(Div(Mul(delta, m_ViewportSize), GetSceneSizeOrProject()) * -1.0f);
    ShowClamped(rect);
}

void CBaseScene2D::SetEdgeScrollFromPoint(const vec2& screenPoint)
{
    SetEdgeScrollFromBox({screenPoint, screenPoint});
}

void CBaseScene2D::SetEdgeScrollFromBox(const SViewRect& screenBox)
{
    const vec2 screen = GetInputSourceClientSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return;
    const SEdgeScroll edge = EdgeScrollOf(screenBox, screen);
    m_EdgeScrollZone = edge.zone;
    m_EdgeScrollFactor = edge.factor;
}

void CBaseScene2D::ClearEdgeScroll()
{
    m_EdgeScrollZone = EDGE_SCROLL_NONE;
    m_EdgeScrollFactor = 0.0f;
}

void CBaseScene2D::UpdateEdgeScroll(float seconds)
{
    if (m_EdgeScrollZone == EDGE_SCROLL_NONE || !CanUserDrag())
        return;
    static constexpr vec2 kDirections[] = {{0.0f, 0.0f}, {0.0f, -1.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}};
    const vec2 direction = kDirections[std::clamp(m_EdgeScrollZone, 0, 4)];
    SViewRect rect = GetViewRect();
    rect.MoveBy(direction * (kEdgeScrollSpeed * m_EdgeScrollFactor * seconds));
    ShowClamped(rect);
}

void CBaseScene2D::OnDragStart(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info)
{
    if (!info)
        return;
    switch (info->kind) {
    case GESTURE_DRAG:
    case GESTURE_GRAB:
        m_DragActive = CanUserDrag();
        break;
    case GESTURE_PINCH:
        m_PinchActive = BeginPinchZoom(target, info->position);
        break;
    default:
        break;
    }
}

void CBaseScene2D::OnDragUpdate(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info)
{
    if (!info)
        return;
    if (info->kind == GESTURE_DRAG && m_DragActive) {
        // A drag that carries an object scrolls at the edges; the view must
        // not slide away under the object.
        DragViewport(target != nullptr, target, info->position, static_cast<SDragGestureEventInfo*>(info)->delta);
    } else if (info->kind == GESTURE_GRAB && info->state == GESTURE_UPDATED && m_DragActive) {
        // A grab always scrolls at the edges; while the inventory holds the
        // item the pointer stands for it, and the location under it stays.
        auto inventory = FindSceneGameHook<ISceneInventory>();
        const bool holding = inventory && inventory->IsHoldingDraggedItem();
        const vec2& delta = static_cast<SGrabGestureEventInfo*>(info)->delta;
        DragViewport(true, holding ? nullptr : target, info->position, delta);
    } else if (info->kind == GESTURE_PINCH && m_PinchActive) {
        const float scale = static_cast<SPinchGestureEventInfo*>(info)->scale;
        ZoomAround(m_PinchAnchor, 0.0f, m_PinchBaseScale * scale, true);
    }
}

void CBaseScene2D::OnDragEnd(const std::shared_ptr<CHierarchyObject>&, SGestureEventInfo* info)
{
    if (!info)
        return;
    if (info->kind == GESTURE_DRAG || info->kind == GESTURE_GRAB) {
        m_DragActive = false;
        ClearEdgeScroll();
    } else if (info->kind == GESTURE_PINCH) {
        m_PinchActive = false;
    }
}

void CBaseScene2D::OnDragCancel(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info)
{
    OnDragEnd(target, info);
}

} // namespace Kelvo
