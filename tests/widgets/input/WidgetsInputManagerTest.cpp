#include "widgets/input/WidgetsInputManager.h"

#include "core/engine/IOManager.h"
#include "core/engine/interface/MeskServices.h"
#include "core/engine/XMLNodeEx.h"
#include "core/hierarchy/MapFileServices.h"
#include "platform/input/InputDebug.h"
#include "platform/input/InputEvent.h"
#include "RecordingRenderer.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/WidgetInputTestSupport.h"
#include "widgets/input/InputEventsProxy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Widget centres.
const vec2 kOnA{60, 60};
const vec2 kOnB{260, 60};
const vec2 kOnC{460, 60};
const vec2 kNowhere{700, 500};

// Where a pointer that grabbed a widget at its centre is while the widget's
// corner lies over the centre of another.
vec2 Over(const vec2& centre)
{
    return centre + vec2{50, 50};
}

class WidgetsInputManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetHierarchyInputHook(m_Manager->GetHierarchyHook());
        m_A = m_World.Add("A", {10, 10});
        m_B = m_World.Add("B", {210, 10});
        m_C = m_World.Add("C", {410, 10});
        m_Listener = m_World.AddListener("L");
        m_Manager->AddListener(m_Listener, {});
        m_Manager->SetInputRoot(m_World.m_Map);
    }
    void TearDown() override { SetHierarchyInputHook({}); }

    // As the input service hands over one button press or release.
    void Press(const vec2& p, uint32_t button = MOUSE_LEFT, uint32_t modifiers = 0)
    {
        m_Manager->OnPointerMove(p, modifiers);
        m_Manager->OnPointerDown(p, button, modifiers);
    }
    void Release(const vec2& p, uint32_t button = MOUSE_LEFT, uint32_t modifiers = 0)
    {
        m_Manager->OnPointerMove(p, modifiers);
        m_Manager->OnPointerUp(p, button, modifiers);
    }
    // As the drag recogniser reports: one record, reused for the whole drag.
    void Drag(int32_t state, const vec2& p)
    {
        m_LastDrag.kind = GESTURE_DRAG;
        m_LastDrag.state = state;
        m_LastDrag.position = p;
        m_Manager->OnGestureUpdate(POINTER_KEY_MOUSE, &m_LastDrag);
    }
    // Widget entries only, without hover.
    std::vector<std::string> ButtonsOf(const std::string& name)
    {
        std::vector<std::string> out;
        for (const auto& entry : LogOf(name + ":"))
            if (entry.find("Enter") == std::string::npos && entry.find("Leave") == std::string::npos &&
                entry.find(":Over") == std::string::npos)
                out.push_back(entry);
        return out;
    }
    std::vector<std::string> ListenerButtons()
    {
        std::vector<std::string> out;
        for (const auto& entry : LogOf("L:"))
            if (entry.rfind("L:Move", 0) != 0)
                out.push_back(entry);
        return out;
    }

    ScopedInputService m_Service;
    CWidgetMap m_World;
    std::shared_ptr<CWidgetsInputManager> m_Manager = std::make_shared<CWidgetsInputManager>();
    std::shared_ptr<CRecordingWidget> m_A, m_B, m_C;
    std::shared_ptr<CRecordingListener> m_Listener;
    SDragGestureEventInfo m_LastDrag;
};

TEST_F(WidgetsInputManagerTest, PlainButtonIsPressedReleasedAndClickedInOrder)
{
    Press(kOnA, MOUSE_LEFT, MODIFIER_CTRL);
    Release(kOnA, MOUSE_LEFT, MODIFIER_CTRL);

    EXPECT_THAT(ButtonsOf("A"), ElementsAre("A:Down 1", "A:Up 1", "A:Click"));
    EXPECT_THAT(ListenerButtons(),
                ElementsAre("L:Press A 60,60 1 4", "L:Release A 60,60 1 4", "L:ClickAnywhere A 60,60 1 4"));
}

TEST_F(WidgetsInputManagerTest, ReleaseOverAnotherWidgetGivesNoClick)
{
    Press(kOnA);
    Release(kOnB);

    EXPECT_THAT(ButtonsOf("A"), ElementsAre("A:Down 1", "A:Up 1"));
    EXPECT_THAT(ButtonsOf("B"), IsEmpty());
    EXPECT_THAT(ListenerButtons(),
                ElementsAre("L:Press A 60,60 1 0", "L:Release A 260,60 1 0", "L:ClickAnywhere - 260,60 1 0"));
    // The pressed widget kept the mouse until the release, then B got the hover.
    Release(kOnB);
    EXPECT_THAT(LogOf("B:Enter"), ElementsAre("B:Enter"));
}

TEST_F(WidgetsInputManagerTest, HoverEntersMovesAndLeaves)
{
    m_Manager->OnPointerMove(kOnA, 0);
    m_Manager->OnPointerMove(kOnA + vec2{1, 1}, 0);
    m_Manager->OnPointerMove(kOnB, 0);
    m_Manager->OnPointerMove(kNowhere, 0);

    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Enter", "A:Over", "A:Leave"));
    EXPECT_THAT(LogOf("B:"), ElementsAre("B:Enter", "B:Leave"));
    EXPECT_THAT(LogOf("L:"), ElementsAre("L:Move A 60,60 0", "L:Move A 61,61 0", "L:Move B 260,60 0",
                                         "L:Move - 700,500 0"));
}

TEST_F(WidgetsInputManagerTest, DraggableWidgetClicksThroughTheTapOnly)
{
    m_A->m_Expected = {GESTURE_TAP, GESTURE_DRAG};
    Press(kOnA);
    Release(kOnA);
    EXPECT_THAT(LogOf("A:Click"), IsEmpty());
    EXPECT_THAT(LogOf("L:ClickAnywhere"), IsEmpty());

    m_Manager->OnTap(POINTER_KEY_MOUSE, kOnA);
    EXPECT_THAT(LogOf("A:Click"), ElementsAre("A:Click"));
    EXPECT_THAT(LogOf("L:ClickAnywhere"), ElementsAre("L:ClickAnywhere A 60,60 1 0"));
}

TEST_F(WidgetsInputManagerTest, DragNeverClicksAndRightClickClicksAtRelease)
{
    m_A->m_Expected = {GESTURE_TAP, GESTURE_DRAG};
    Press(kOnA);
    Drag(GESTURE_BEGAN, kOnA);
    Drag(GESTURE_UPDATED, kOnA + vec2{5, 0});
    Drag(GESTURE_ENDED, kOnA + vec2{5, 0});
    Release(kOnA + vec2{5, 0});
    EXPECT_THAT(ButtonsOf("A"), ElementsAre("A:Down 1", "A:DragStart", "A:DragUpdate", "A:DragEnd", "A:Up 1"));

    InputLog().clear();
    Press(kOnA, MOUSE_RIGHT);
    Release(kOnA, MOUSE_RIGHT);
    EXPECT_THAT(ButtonsOf("A"), ElementsAre("A:Down 2", "A:Up 2", "A:Click 1"));
}

TEST_F(WidgetsInputManagerTest, ClickGrabPicksUpAndNextClickAnywhereDrops)
{
    m_A->m_Expected = {GESTURE_TAP, GESTURE_GRAB};
    Press(kOnA);
    Release(kOnA);
    EXPECT_THAT(LogOf("A:Grab"), ElementsAre("A:GrabStart"));
    EXPECT_EQ(m_A->GetLayer(), 13);
    EXPECT_THAT(LogOf("L:ClickAnywhere"), IsEmpty());

    InputLog().clear();
    m_Manager->OnPointerMove(kOnB, 0);
    m_Manager->OnPointerMove(kOnC, 0);
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:GrabUpdate", "A:GrabUpdate"));
    EXPECT_THAT(LogOf("B:Enter"), IsEmpty());
    EXPECT_THAT(LogOf("L:Move"), IsEmpty());

    Press(kOnC);
    Release(kOnC);
    EXPECT_THAT(LogOf("A:Grab"), ElementsAre("A:GrabUpdate", "A:GrabUpdate", "A:GrabUpdate", "A:GrabUpdate",
                                             "A:GrabEnd"));
    EXPECT_THAT(LogOf("C:Down"), IsEmpty());
    EXPECT_EQ(m_A->GetLayer(), 7);
}

TEST_F(WidgetsInputManagerTest, GrabKeptByItsEndHandlerStaysRaisedUntilTheNextClick)
{
    m_A->m_Expected = {GESTURE_TAP, GESTURE_GRAB};
    m_A->m_HookOn = "GrabEnd";
    int ends = 0;
    m_A->m_Hook = [&](CRecordingWidget&, SGestureEventInfo* info) {
        static_cast<SGrabGestureEventInfo*>(info)->keepGrabbing = ++ends == 1;
    };
    Press(kOnA);
    Release(kOnA);
    Press(kOnB);
    Release(kOnB);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(m_A->GetLayer(), 13);
    EXPECT_TRUE(m_Manager->GetMouseAdaptor()->IsGestureActive(GESTURE_GRAB));

    Press(kOnB);
    Release(kOnB);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(m_A->GetLayer(), 7);
    EXPECT_FALSE(m_Manager->GetMouseAdaptor() && m_Manager->GetMouseAdaptor()->IsGestureActive(GESTURE_GRAB));
}

struct SLayerCase
{
    int32_t startLayer; // what the start handler sets; 0 leaves it
    int32_t endState;
    int32_t raised;
};

class DragLayerTest : public WidgetsInputManagerTest, public ::testing::WithParamInterface<SLayerCase>
{
};

TEST_P(DragLayerTest, DragLiftsTheWidgetAndPutsItBack)
{
    const SLayerCase c = GetParam();
    m_A->m_Expected = {GESTURE_DRAG};
    m_A->SetLayer(4);
    m_A->m_HookOn = "DragStart";
    m_A->m_Hook = [&](CRecordingWidget&, SGestureEventInfo* info) {
        if (c.startLayer)
            static_cast<SDragGestureEventInfo*>(info)->layer = c.startLayer;
    };
    Press(kOnA);
    Drag(GESTURE_BEGAN, kOnA);
    EXPECT_EQ(m_A->GetLayer(), c.raised);
    Drag(GESTURE_UPDATED, kOnA + vec2{3, 0});
    EXPECT_EQ(m_A->GetLayer(), c.raised);
    Drag(c.endState, kOnA + vec2{3, 0});
    EXPECT_EQ(m_A->GetLayer(), 4);
}

INSTANTIATE_TEST_SUITE_P(Layers, DragLayerTest,
                         ::testing::Values(SLayerCase{0, GESTURE_ENDED, 13}, SLayerCase{20, GESTURE_ENDED, 20},
                                           SLayerCase{0, GESTURE_CANCELLED, 13},
                                           SLayerCase{20, GESTURE_CANCELLED, 20}));

TEST_F(WidgetsInputManagerTest, DragOverFollowsTheWidgetsBeneathAndNamesTheDropTarget)
{
    // D lies on top of everything it is dragged over: the filter must refuse it.
    auto dragged = m_World.Add("D", {10, 210});
    dragged->m_Expected = {GESTURE_DRAG};
    const vec2 grab{60, 260};
    Press(grab);
    Drag(GESTURE_BEGAN, grab);
    Drag(GESTURE_UPDATED, Over(kOnB));
    Drag(GESTURE_UPDATED, Over(kOnB) + vec2{1, 0});
    Drag(GESTURE_UPDATED, Over(kOnC));
    Drag(GESTURE_ENDED, Over(kOnC));

    EXPECT_THAT(LogOf("B:"), ElementsAre("B:DragOverEnter D", "B:DragOverMove D", "B:DragOverLeave D"));
    EXPECT_THAT(LogOf("C:"), ElementsAre("C:DragOverEnter D", "C:DragOverEnd D"));
    EXPECT_EQ(m_LastDrag.dropTarget, m_C);
    EXPECT_EQ(m_LastDrag.widgetUnder, nullptr);
    // No longer dragged, D can be picked again.
    EXPECT_EQ(m_World.m_Map->FindObjectAt(grab, false), dragged);
}

TEST_F(WidgetsInputManagerTest, HoverFollowsAWidgetMovingUnderARestingPointer)
{
    m_Service.input->pointer = kOnA;
    m_Manager->UpdateHover(0);
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Enter"));
    m_Manager->UpdateHover(0);
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Enter"));

    m_A->SetPosition({10, 300});
    m_B->SetPosition({10, 10});
    m_Manager->UpdateHover(0);
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Enter", "A:Leave"));
    EXPECT_THAT(LogOf("B:"), ElementsAre("B:Enter"));
}

TEST_F(WidgetsInputManagerTest, FingersFormOneSequenceAimedAtTheWidgetUnderTheFirst)
{
    EXPECT_EQ(m_Manager->BeginPointer(kOnA, false), POINTER_KEY_TOUCH);
    EXPECT_EQ(m_Manager->BeginPointer(kOnB, false), POINTER_KEY_TOUCH);
    EXPECT_TRUE(m_Manager->IsPointerActive(POINTER_KEY_TOUCH));

    m_Manager->OnTap(POINTER_KEY_TOUCH, kOnB);
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Click 3"));
    EXPECT_THAT(LogOf("B:"), IsEmpty());
    EXPECT_THAT(LogOf("L:"), ElementsAre("L:Tap A 260,60"));

    m_Manager->EndPointer(POINTER_KEY_TOUCH);
    EXPECT_FALSE(m_Manager->IsPointerActive(POINTER_KEY_TOUCH));
}

TEST_F(WidgetsInputManagerTest, TouchTapClicksOnlyWidgetsExpectingTap)
{
    m_A->m_Expected = {GESTURE_DRAG};
    m_Manager->BeginPointer(kOnA, false);
    m_Manager->OnTap(POINTER_KEY_TOUCH, kOnA);
    EXPECT_THAT(LogOf("A:"), IsEmpty());
    EXPECT_THAT(LogOf("L:"), ElementsAre("L:Tap A 60,60"));
}

TEST_F(WidgetsInputManagerTest, PointerTargetsJoinWidgetAndListenerKindsWithoutMouseGrab)
{
    m_A->m_Expected = {GESTURE_TAP, GESTURE_GRAB};
    m_Manager->AddListener(m_Listener, {GESTURE_PINCH});

    GestureKindSet touch;
    m_Manager->BeginPointer(kOnA, false);
    m_Manager->UpdatePointerTargets(POINTER_KEY_TOUCH, touch);
    EXPECT_EQ(touch, (GestureKindSet{GESTURE_TAP, GESTURE_GRAB, GESTURE_PINCH}));

    GestureKindSet mouse;
    m_Manager->BeginPointer(kOnA, true);
    m_Manager->UpdatePointerTargets(POINTER_KEY_MOUSE, mouse);
    EXPECT_EQ(mouse, (GestureKindSet{GESTURE_TAP, GESTURE_PINCH}));
}

TEST_F(WidgetsInputManagerTest, WhileAClickGrabRunsTheMousesKindsAreTheGrabbedWidgetsWhateverLiesUnder)
{
    m_A->m_Expected = {GESTURE_TAP, GESTURE_DRAG, GESTURE_GRAB};
    m_B->m_Expected = {GESTURE_PINCH};
    // A widget that also drags is grabbed by the tap.
    Press(kOnA);
    Release(kOnA);
    m_Manager->OnTap(POINTER_KEY_MOUSE, kOnA);
    ASSERT_TRUE(m_Manager->GetMouseAdaptor()->IsGestureActive(GESTURE_GRAB));
    // The tap that lets go of the widget must be recognised over nothing
    // and over a widget that takes no taps alike.
    for (const vec2& at : {kNowhere, kOnB}) {
        GestureKindSet mouse;
        m_Manager->BeginPointer(at, true);
        m_Manager->UpdatePointerTargets(POINTER_KEY_MOUSE, mouse);
        EXPECT_EQ(mouse, (GestureKindSet{GESTURE_TAP, GESTURE_DRAG})) << at.x;
        m_Manager->EndPointer(POINTER_KEY_MOUSE);
        EXPECT_TRUE(m_Manager->GetMouseAdaptor()->IsGestureActive(GESTURE_GRAB)) << at.x;
    }
}

TEST_F(WidgetsInputManagerTest, GestureReportsReachTheTargetAndListenersWithTheTargetCode)
{
    m_Manager->BeginPointer(kOnA, false);
    SGestureEventInfo longPress;
    longPress.kind = GESTURE_LONG_PRESS;
    longPress.state = GESTURE_REPORTED;
    m_Manager->OnGestureOther(POINTER_KEY_TOUCH, &longPress);
    EXPECT_EQ(longPress.targetCode, GESTURE_TARGET_TOUCH);
    // A does not expect long presses: only the listeners hear it, with no target.
    EXPECT_THAT(LogOf("A:"), IsEmpty());
    EXPECT_THAT(LogOf("L:"), ElementsAre("L:Gesture - 7"));

    m_A->m_Expected = {GESTURE_LONG_PRESS};
    m_Manager->EndPointer(POINTER_KEY_TOUCH);
    m_Manager->BeginPointer(kOnA, false);
    m_Manager->OnGestureOther(POINTER_KEY_TOUCH, &longPress);
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Gesture 7"));
    EXPECT_THAT(LogOf("L:"), ElementsAre("L:Gesture - 7", "L:Gesture A 7"));
}

TEST_F(WidgetsInputManagerTest, ResetAskedForInAClickHandlerWaitsForTheEndOfTheDrain)
{
    m_A->m_HookOn = "Click";
    m_A->m_Hook = [&](CRecordingWidget&, SGestureEventInfo*) { m_Manager->Reset(); };
    m_Manager->Lock();
    Press(kOnA);
    Release(kOnA);
    EXPECT_THAT(LogOf("A:Leave"), IsEmpty());
    m_Manager->ApplyPending();
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Enter", "A:Down 1", "A:Over", "A:Up 1", "A:Click", "A:Leave"));
    EXPECT_EQ(m_Manager->GetMouseAdaptor(), nullptr);
}

TEST_F(WidgetsInputManagerTest, ReleaseOverAWidgetWhoseAdaptorWasDroppedRaisesNothing)
{
    m_Manager->OnPointerMove(kOnA, 0);
    m_Manager->OnPointerMove(kNowhere, 0);
    m_Manager->OnPointerUp(kOnA, MOUSE_LEFT, 0);
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Enter", "A:Leave"));
    EXPECT_THAT(LogOf("L:Release"), ElementsAre("L:Release - 60,60 1 0"));
}

TEST_F(WidgetsInputManagerTest, ScheduledGrabPicksUpAWidgetAwayFromThePointer)
{
    m_B->m_Expected = {GESTURE_GRAB};
    EXPECT_FALSE(m_Manager->StartTracking(m_A));
    EXPECT_TRUE(m_Manager->StartTracking(m_B));
    m_Manager->Lock();
    m_Manager->ApplyPending();
    EXPECT_THAT(LogOf("B:"), ElementsAre("B:GrabStart"));
    EXPECT_EQ(m_B->GetLayer(), 13);

    // A reset asked for in the same drain drops the scheduled grab.
    EXPECT_TRUE(m_Manager->StartTracking(m_B));
    m_Manager->RequestReset();
    m_Manager->ApplyPending();
    EXPECT_THAT(LogOf("B:"), ElementsAre("B:GrabStart", "B:GrabCancel"));
}

TEST_F(WidgetsInputManagerTest, ForgottenObjectsAndNewRootsEndWhatWasBegun)
{
    Press(kOnA);
    m_Manager->ForgetObject(m_A);
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Enter", "A:Down 1", "A:Leave", "A:Up 1"));

    auto other = std::make_unique<CWidgetMap>();
    InputLog().clear();
    m_Manager->BeginPointer(kOnB, false);
    m_Manager->OnPointerMove(kOnC, 0);
    m_Manager->SetInputRoot(other->m_Map);
    EXPECT_THAT(LogOf("C:"), ElementsAre("C:Enter", "C:Leave"));
    EXPECT_FALSE(m_Manager->IsPointerActive(POINTER_KEY_TOUCH));
}

TEST_F(WidgetsInputManagerTest, ObjectsABackgroundLoadRemovesAreForgottenByTheNextInputFrame)
{
    InstallMapFileServices();
    // The stored map replaces the world's root, and with it A, B and C.
    CWidgetMap stored;
    stored.Add("D", {10, 10});
    auto document = std::make_shared<CXMLNodeEx>();
    stored.m_Map->SaveXmlNode(document);
    Press(kOnA);
    const int32_t touch = m_Manager->BeginPointer(kOnB, false);
    ASSERT_NE(m_Manager->GetMouseAdaptor(), nullptr);
    ASSERT_TRUE(m_Manager->IsPointerActive(touch));

    std::shared_ptr<IIOManager> loader = CIOManager::GetInstance();
    ASSERT_TRUE(loader->LoadHierarchyFromStream(m_World.m_Map, document, false));
    // The main thread goes on using the manager (as the end of each input
    // frame does) while the loader removes the old tree from the map.
    while (loader->IsBusy())
        m_Manager->ApplyPending();
    loader->WaitUntilIdle();
    // The next input frame forgets what the load removed.
    m_Manager->Lock();
    m_Manager->ApplyPending();
    EXPECT_EQ(m_World.m_Map->FindObjectByPath("D")->GetParent(), m_World.m_Map->GetRoot());
    EXPECT_EQ(m_Manager->GetMouseAdaptor(), nullptr);
    EXPECT_FALSE(m_Manager->IsPointerActive(touch));
    Kelvo::Test::ClearInstalledSlots();
}

TEST_F(WidgetsInputManagerTest, WheelKeysAndCharactersReachWidgetsAndListeners)
{
    m_Manager->OnMouseWheel(kOnA, 2.0f, MODIFIER_SHIFT);
    m_Manager->OnKeyDown(KEY_A, MODIFIER_ALT);
    m_Manager->OnCharacter('x');
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Wheel 2,0", "A:Key 36"));
    EXPECT_THAT(LogOf("L:"), ElementsAre("L:Wheel A 2,0 2", "L:KeyDown 36 1", "L:Char 120"));
}

TEST_F(WidgetsInputManagerTest, WithoutARootOnlyListenersHearThePointer)
{
    m_Manager->SetInputRoot(nullptr);
    Press(kOnA);
    Release(kOnA);
    EXPECT_THAT(LogOf("A:"), IsEmpty());
    EXPECT_THAT(ListenerButtons(),
                ElementsAre("L:Press - 60,60 1 0", "L:Release - 60,60 1 0", "L:ClickAnywhere - 60,60 1 0"));
}

// Widgets and listeners destroyed inside their own handlers.
TEST_F(WidgetsInputManagerTest, WidgetRemovedInItsClickHandlerIsForgottenSafely)
{
    m_A->m_HookOn = "Click";
    m_A->m_Hook = [&](CRecordingWidget& self, SGestureEventInfo*) {
        m_World.m_Map->RemoveObject(self.GetSelf());
    };
    std::weak_ptr<CRecordingWidget> gone = m_A;
    m_A.reset();
    Press(kOnA);
    Release(kOnA);
    m_Manager->OnPointerMove(kOnB, 0);
    Press(kOnB);
    Release(kOnB);
    EXPECT_TRUE(gone.expired());
    // The removal forgot the adaptor at once: the leave came before the click's own entry.
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Enter", "A:Down 1", "A:Over", "A:Up 1", "A:Leave", "A:Click"));
    EXPECT_THAT(ButtonsOf("B"), ElementsAre("B:Down 1", "B:Up 1", "B:Click"));
}

TEST_F(WidgetsInputManagerTest, WidgetRemovedWhileDraggedHasItsDragCancelled)
{
    m_A->m_Expected = {GESTURE_DRAG};
    m_A->m_HookOn = "DragUpdate";
    m_A->m_Hook = [&](CRecordingWidget& self, SGestureEventInfo*) {
        m_World.m_Map->RemoveObject(self.GetSelf());
    };
    m_A.reset();
    Press(kOnA);
    Drag(GESTURE_BEGAN, kOnA);
    Drag(GESTURE_UPDATED, Over(kOnB));
    Drag(GESTURE_UPDATED, Over(kOnC));
    Drag(GESTURE_ENDED, Over(kOnC));
    Release(Over(kOnC));
    // Forgetting A inside its update handler cancelled the drag before the
    // handler's own entry; nothing reached A after that.
    EXPECT_THAT(LogOf("A:Drag"), ElementsAre("A:DragStart", "A:DragCancel", "A:DragUpdate"));
    EXPECT_THAT(LogOf("B:Drag"), ElementsAre("B:DragOverEnter A", "B:DragOverLeave A"));
}

TEST_F(WidgetsInputManagerTest, ListenerRemovedDuringANotificationIsSkippedAfterwards)
{
    auto second = m_World.AddListener("M");
    m_Manager->AddListener(second, {});
    std::weak_ptr<CHierarchyObject> victim = second;
    m_Listener->m_Hook = [&](CRecordingListener&) { m_World.m_Map->RemoveObject(victim.lock()); };
    second.reset();
    m_Manager->OnKeyDown(KEY_A, 0);
    m_Manager->OnKeyDown(KEY_A, 0);
    EXPECT_THAT(LogOf("M:"), IsEmpty());
    EXPECT_THAT(LogOf("L:"), ElementsAre("L:KeyDown 36 0", "L:KeyDown 36 0"));
}

TEST_F(WidgetsInputManagerTest, PicksAskTheFilterThroughTheMapHook)
{
    m_Manager->GetActiveWidgetsFilter().AddBlockedClass("CRecordingWidget", 1);
    m_Manager->GetActiveWidgetsFilter().AddAllowedObject(m_B, 1);
    EXPECT_EQ(m_World.m_Map->FindObjectAt(kOnA, false), nullptr);
    EXPECT_EQ(m_World.m_Map->FindObjectAt(kOnB, false), m_B);
}

TEST_F(WidgetsInputManagerTest, DescribesThePickAndItsAdaptorsWhileDebugIsOn)
{
    auto renderer = std::make_shared<CRecordingRenderer>();
    MeskServices().m_Renderer = renderer;
    m_Service.input->lastInput = kOnB;
    m_Manager->OnPointerMove(kOnA, 0);
    m_Manager->BeginPointer(kOnC, false);
    m_Manager->DescribeState();
    EXPECT_THAT(renderer->m_Lines, IsEmpty());

    SetInputDebugOn(true);
    m_Manager->DescribeState();
    SetInputDebugOn(false);
    MeskServices().m_Renderer.reset();
    const std::vector<std::string> lines = renderer->Texts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Last input pos widget: " + m_B->GetFullName());
    EXPECT_EQ(renderer->m_Lines.front().colour, (color{1, 1, 1, 1}));
    EXPECT_EQ(lines.back(), "Mouse over: " + m_A->GetFullName() + " 10:10");
}

} // namespace
} // namespace Kelvo::test
