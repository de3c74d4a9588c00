#include "core/hierarchy/HierarchyObject2D.h"
#include "scenario/SceneGameHooks.h"
#include "tests/support/Scene2DDoubles.h"
#include "widgets/input/WidgetsInputManager.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvo::test {
namespace {

struct SGameState : ISceneCloseUps, ISceneInventory, ISceneHiddenObjects, ISceneDiary, ISceneHighlight
{
    bool IsZoomOpen() override { return zoomOpen; }
    bool IsHoldingDraggedItem() override { return holding; }
    bool RefusesSceneGestures() override { return hiddenObjectRefuses; }
    bool IsShown() override { return diaryShown; }
    bool IsHighlightShown() override { return highlightShown; }

    bool zoomOpen = false;
    bool holding = false;
    bool hiddenObjectRefuses = false;
    bool diaryShown = false;
    bool highlightShown = false;
};

class Scene2DInputTest : public Scene2DTest
{
protected:
    void SetUp() override
    {
        Scene2DTest::SetUp();
        m_Scene = MakeZoomableScene("Scene", 4.0f);
        SceneGameHook<ISceneCloseUps>() = m_State;
        SceneGameHook<ISceneInventory>() = m_State;
        SceneGameHook<ISceneHiddenObjects>() = m_State;
        SceneGameHook<ISceneDiary>() = m_State;
    }

    // Zoomed in twice around the centre: (256, 192) to (768, 576).
    void ZoomIn() { m_Scene->ZoomTo({512, 384}, 0.0f, {2, 2}, true); }

    void Drag(const std::shared_ptr<CHierarchyObject>& carried, const vec2& delta)
    {
        SDragGestureEventInfo info;
        info.kind = GESTURE_DRAG;
        info.state = GESTURE_BEGAN;
        m_Scene->OnDragStart(carried, &info);
        info.state = GESTURE_UPDATED;
        info.delta = delta;
        m_Scene->OnDragUpdate(carried, &info);
    }

    // A pinch beginning at the screen point, then at the scale.
    void Pinch(const vec2& position, float scale)
    {
        SPinchGestureEventInfo pinch;
        pinch.kind = GESTURE_PINCH;
        pinch.state = GESTURE_BEGAN;
        pinch.position = position;
        m_Scene->OnDragStart(nullptr, &pinch);
        pinch.state = GESTURE_UPDATED;
        pinch.scale = scale;
        m_Scene->OnDragUpdate(nullptr, &pinch);
    }

    void Block(const std::string& what)
    {
        if (what == "locked")
            m_Scene->SetUserInputLocked(true);
        else if (what == "switching maps")
            m_Project->m_SwitchingMap = true;
        else if (what == "close-up")
            m_State->zoomOpen = true;
        else if (what == "hidden-object scene")
            m_State->hiddenObjectRefuses = true;
        else if (what == "diary")
            m_State->diaryShown = true;
        else if (what == "animation")
            m_Scene->ZoomTo({300, 300}, 1.0f, {2, 2}, true);
    }

    void ExpectOffset(const vec2& offset)
    {
        EXPECT_NEAR(m_Scene->GetViewportOffset().x, offset.x, 0.01f);
        EXPECT_NEAR(m_Scene->GetViewportOffset().y, offset.y, 0.01f);
    }

    // Half into the margin: half the speed, 150 units a second.
    void ExpectHalfSpeedEdgeScroll(int32_t zone, const vec2& offsetAfterOneSecond)
    {
        EXPECT_EQ(m_Scene->GetEdgeScrollZone(), zone);
        EXPECT_NEAR(m_Scene->GetEdgeScrollFactor(), zone == EDGE_SCROLL_NONE ? 0.0f : 0.5f, 0.001f);
        m_Scene->Update(1.0f);
        ExpectOffset(offsetAfterOneSecond);
    }

    std::shared_ptr<CBaseScene2D> m_Scene;
    std::shared_ptr<SGameState> m_State = std::make_shared<SGameState>();
};

TEST_F(Scene2DInputTest, DraggingNeedsAViewSmallerThanTheZoomRectangle)
{
    const struct
    {
        vec2 size;
        bool canDrag;
    } cases[] = {{{1024, 768}, false}, {{1023.7f, 767.8f}, false}, {{1023, 768}, true}, {{512, 384}, true}};
    for (const auto& c : cases) {
        m_Scene->SetViewportOffset({0, 0});
        m_Scene->SetViewportSize(c.size);
        EXPECT_EQ(m_Scene->CanUserDrag(), c.canDrag) << c.size.x;
    }
    m_Scene->ResetZoom(0.0f);
    Drag(nullptr, {100, 100});
    ExpectOffset({0, 0});
}

TEST_F(Scene2DInputTest, TheViewFollowsTheFingerInSceneUnits)
{
    ZoomIn();
    Drag(nullptr, {100, -40});
    ExpectOffset({206, 212});
    // Clamped inside the zoom rectangle.
    SDragGestureEventInfo info;
    info.kind = GESTURE_DRAG;
    info.state = GESTURE_UPDATED;
    info.delta = {2000, 0};
    m_Scene->OnDragUpdate(nullptr, &info);
    ExpectOffset({0, 212});
}

TEST_F(Scene2DInputTest, ADraggedObjectNearAnEdgeScrollsTheView)
{
    const struct
    {
        vec2 objectTopLeft;
        int32_t zone;
        vec2 offsetAfterOneSecond;
    } cases[] = {
        {{462, 38.4f}, EDGE_SCROLL_TOP, {256, 42}},
        {{462, 629.6f}, EDGE_SCROLL_BOTTOM, {256, 342}},
        {{51.2f, 334}, EDGE_SCROLL_LEFT, {106, 192}},
        {{872.8f, 334}, EDGE_SCROLL_RIGHT, {406, 192}},
        {{462, 334}, EDGE_SCROLL_NONE, {256, 192}},
    };
    for (const auto& c : cases) {
        ZoomIn();
        auto object = Make<CHierarchyObject2D>("Dragged");
        object->SetPosition(c.objectTopLeft);
        Drag(object, {10, 10});
        ExpectHalfSpeedEdgeScroll(c.zone, c.offsetAfterOneSecond);
        SDragGestureEventInfo end;
        end.kind = GESTURE_DRAG;
        end.state = GESTURE_ENDED;
        m_Scene->OnDragEnd(object, &end);
        EXPECT_EQ(m_Scene->GetEdgeScrollZone(), EDGE_SCROLL_NONE);
        m_Map->RemoveObject(object);
    }
}

TEST_F(Scene2DInputTest, AGrabScrollsAtTheEdgeNearTheObjectOrNearThePointerWhileTheInventoryHoldsTheItem)
{
    ZoomIn();
    auto object = Make<CHierarchyObject2D>("Grabbed");
    object->SetPosition({462, 38.4f});
    SGrabGestureEventInfo grab;
    grab.kind = GESTURE_GRAB;
    grab.state = GESTURE_BEGAN;
    m_Scene->OnDragStart(object, &grab);
    grab.state = GESTURE_UPDATED;
    m_Scene->OnDragUpdate(object, &grab);
    EXPECT_EQ(m_Scene->GetEdgeScrollZone(), EDGE_SCROLL_TOP);
    grab.state = GESTURE_ENDED;
    m_Scene->OnDragEnd(object, &grab);
    EXPECT_EQ(m_Scene->GetEdgeScrollZone(), EDGE_SCROLL_NONE);

    // With the inventory holding the item, the location under it never pans
    // with the grab: the pointer, not the object at the top, nears an edge.
    m_State->holding = true;
    const struct
    {
        vec2 pointer;
        int32_t zone;
        vec2 offsetAfterOneSecond;
    } cases[] = {
        {{972.8f, 384}, EDGE_SCROLL_RIGHT, {406, 192}},
        {{512, 384}, EDGE_SCROLL_NONE, {256, 192}},
    };
    for (const auto& c : cases) {
        ZoomIn();
        grab.state = GESTURE_BEGAN;
        grab.position = c.pointer;
        m_Scene->OnDragStart(object, &grab);
        grab.state = GESTURE_UPDATED;
        grab.delta = {100, 0};
        m_Scene->OnDragUpdate(object, &grab);
        ExpectOffset({256, 192});
        ExpectHalfSpeedEdgeScroll(c.zone, c.offsetAfterOneSecond);
        grab.state = GESTURE_ENDED;
        m_Scene->OnDragEnd(object, &grab);
    }
}

TEST_F(Scene2DInputTest, GameStatesAndOptionsStopThePlayersDraggingAndZooming)
{
    const char* cases[] = {"locked", "switching maps", "close-up", "hidden-object scene", "diary", "animation"};
    for (const auto& c : cases) {
        ZoomIn();
        ASSERT_TRUE(m_Scene->CanUserDrag());
        ASSERT_TRUE(m_Scene->CanUserZoom());
        Block(c);
        EXPECT_FALSE(m_Scene->CanUserDrag()) << c;
        EXPECT_FALSE(m_Scene->CanUserZoom()) << c;
        m_Scene->SetUserInputLocked(false);
        m_Project->m_SwitchingMap = false;
        *m_State = SGameState();
        m_Scene->ZoomTo({512, 384}, 0.0f, {2, 2}, true);
    }
    // The rectangle's own permissions.
    ZoomIn();
    SetField(m_Scene, "Allow user dragging", "false");
    EXPECT_FALSE(m_Scene->CanUserDrag());
    EXPECT_TRUE(m_Scene->CanUserZoom());
    SetField(m_Scene, "Allow user zooming", "false");
    EXPECT_FALSE(m_Scene->CanUserZoom());
}

TEST_F(Scene2DInputTest, AShownHighlightStopsDragScrollingButNotPinching)
{
    ZoomIn();
    m_Scene->AddHighlight(m_State);
    m_Scene->AddHighlight(m_State);
    m_State->highlightShown = true;
    Drag(nullptr, {100, 0});
    ExpectOffset({256, 192});
    Pinch({512, 384}, 2.0f);
    EXPECT_NEAR(m_Scene->GetViewportSize().x, 256.0f, 0.01f);
    // Removed, the highlight no longer stops anything.
    m_Scene->RemoveHighlight(m_State);
    Drag(nullptr, {100, 0});
    EXPECT_NEAR(m_Scene->GetViewportOffset().x, 384.0f - 25.0f, 0.01f);
}

TEST_F(Scene2DInputTest, APinchZoomsAroundItsStartingPoint)
{
    Pinch({256, 192}, 2.0f);
    EXPECT_NEAR(m_Scene->GetViewportSize().x, 512.0f, 0.01f);
    EXPECT_NEAR(m_Scene->SceneToScreen({256, 192}).x, 256.0f, 0.01f);
    EXPECT_NEAR(m_Scene->SceneToScreen({256, 192}).y, 192.0f, 0.01f);
    SPinchGestureEventInfo pinch;
    pinch.kind = GESTURE_PINCH;
    pinch.state = GESTURE_ENDED;
    m_Scene->OnDragEnd(nullptr, &pinch);
    pinch.state = GESTURE_UPDATED;
    pinch.scale = 4.0f;
    m_Scene->OnDragUpdate(nullptr, &pinch);
    EXPECT_NEAR(m_Scene->GetViewportSize().x, 512.0f, 0.01f);
}

TEST_F(Scene2DInputTest, APinchDoesNotStartWithoutRoomToZoomOrOnAnObject)
{
    auto object = Make<CHierarchyObject2D>("Object");
    EXPECT_FALSE(m_Scene->BeginPinchZoom(object, {512, 384}));
    EXPECT_TRUE(m_Scene->BeginPinchZoom(nullptr, {512, 384}));
    SetField(m_Scene, "Max zoom", "0");
    EXPECT_FALSE(m_Scene->CanUserZoom());
    EXPECT_FALSE(m_Scene->BeginPinchZoom(nullptr, {512, 384}));
}

TEST_F(Scene2DInputTest, AnOpenCloseUpHoldsTheViewAnimation)
{
    m_Scene->ZoomTo({512, 384}, 1.0f, {2, 2}, true);
    m_State->zoomOpen = true;
    m_Scene->Update(0.5f);
    EXPECT_NEAR(m_Scene->GetViewportSize().x, 1024.0f, 0.01f);
    m_State->zoomOpen = false;
    m_Scene->Update(0.5f);
    EXPECT_NEAR(m_Scene->GetViewportSize().x, 768.0f, 0.01f);
}

TEST_F(Scene2DInputTest, AnActiveSceneHearsTheWidgetInputsDragsUntilDeactivated)
{
    auto manager = std::make_shared<CWidgetsInputManager>();
    m_Input->widgets = manager;
    m_Map->Activate();
    ZoomIn();
    SDragGestureEventInfo info;
    info.kind = GESTURE_DRAG;
    info.state = GESTURE_BEGAN;
    manager->OnGestureBegin(POINTER_KEY_MOUSE, &info);
    info.state = GESTURE_UPDATED;
    info.delta = {100, 0};
    manager->OnGestureUpdate(POINTER_KEY_MOUSE, &info);
    ExpectOffset({206, 192});

    // Deactivation stops listening and shows the whole rectangle again.
    m_Map->Deactivate();
    ExpectOffset({0, 0});
    m_Scene->ZoomTo({512, 384}, 0.0f, {2, 2}, true);
    manager->OnGestureUpdate(POINTER_KEY_MOUSE, &info);
    ExpectOffset({256, 192});
}

} // namespace
} // namespace Kelvo::test
