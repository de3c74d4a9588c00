#include "game/chat/scroller/SceneScroller.h"
#include "game/chat/scroller/SetSceneScrollerAction.h"
#include "game/items/Inventory.h"
#include "game/objects/HUD.h"
#include "scenario/BaseScene2D.h"
#include "scenario/IScene2DProject.h"
#include "tests/game/map/GameMapTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/game/chat/MapPlay.h"
#include "tests/support/ReflectedCalls.h"
#include "widgets/input/WidgetInputFactories.h"

#include <cmath>

namespace Kelvo::test {
namespace {

// The project as a scroller asks it: its scene size and whether it holds the game.
class CScrollerProjectDouble : public CHierarchyObject, public IScene2DProject
{
public:
    const vec2& GetSceneSize() const override { return m_Size; }
    vec2 GetNativeResolution() const override { return {1024.0f, 768.0f}; }
    float GetNativeWidth() const override { return 1024.0f; }
    bool IsWidescreenActive() const override { return false; }
    bool IsSceneDeformationOverridden() const override { return false; }
    bool IsSwitchingMap() const override { return m_Held; }

    vec2 m_Size{1024.0f, 768.0f};
    bool m_Held = false;
};

// A scene of 1024 x 768 with its own zoom rectangle (0, 0, 1024, 768) and
// under it a scroller twice as wide, at (0, 0), on an activated map.
class SceneScrollerTest : public GameMapFixture
{
protected:
    void SetUp() override
    {
        GameMapFixture::SetUp();
        m_Scene = Make<CBaseScene2D>("Scene", "CNonWideScene2D");
        m_Scroller = Make<CSceneScroller>("Scroller", "CSceneScroller", m_Scene);
        Set(m_Scroller, "Width", "2048");
        Set(m_Scroller, "Height", "768");
    }
    void TearDown() override
    {
        m_Map->SetProject(nullptr);
        GameMapFixture::TearDown();
    }

    void Activate() { m_Scroller->OnHierarchyActivated(); }
    void Place(float x, float y) { m_Scroller->SetGlobalPosition({x, y}); }
    float X() { return m_Scroller->GetGlobalPosition().x; }
    float Y() { return m_Scroller->GetGlobalPosition().y; }

    static SGestureEventInfo Gesture(int32_t state, const vec2& position)
    {
        SGestureEventInfo info;
        info.kind = GESTURE_DRAG;
        info.state = state;
        info.position = position;
        return info;
    }
    // A drag through the points, told to the scroller as the widget input
    // manager tells its listeners; widget is what lay under its start.
    void Drag(const std::vector<vec2>& points, const std::shared_ptr<CHierarchyObject>& widget = nullptr)
    {
        SGestureEventInfo start = Gesture(GESTURE_BEGAN, points.front());
        m_Scroller->OnDragStart(widget, &start);
        for (size_t i = 1; i < points.size(); ++i) {
            SGestureEventInfo update = Gesture(GESTURE_UPDATED, points[i]);
            m_Scroller->OnDragUpdate(widget, &update);
        }
        SGestureEventInfo end = Gesture(GESTURE_ENDED, points.back());
        m_Scroller->OnDragEnd(widget, &end);
    }
    // Updates until the scroller has stood still for a few frames; false
    // when it never does.
    bool Settle()
    {
        vec2 last = m_Scroller->GetGlobalPosition();
        int still = 0;
        for (int frame = 0; frame < 1000 && still < 3; ++frame) {
            m_Scroller->Update(1.0f / 60.0f);
            const vec2 now = m_Scroller->GetGlobalPosition();
            still = now.x == last.x && now.y == last.y ? still + 1 : 0;
            last = now;
        }
        return still >= 3;
    }
    void HearScrollFinished()
    {
        auto note = Make<CObjectsJournalAction>("Finished", "CObjectsJournalAction");
        ASSERT_TRUE(m_Scroller->ConnectTrigger("OnScrollFinished", note, "Note"));
    }

    std::shared_ptr<CBaseScene2D> m_Scene;
    std::shared_ptr<CSceneScroller> m_Scroller;
};

TEST_F(SceneScrollerTest, ListensToDragsOnceActivatedWithScrollingEnabled)
{
    Activate();
    EXPECT_TRUE(m_Scroller->IsRegistered());
    SGestureEventInfo start = Gesture(GESTURE_BEGAN, {500.0f, 300.0f});
    m_Widgets->OnGestureBegin(POINTER_KEY_MOUSE, &start);
    SGestureEventInfo update = Gesture(GESTURE_UPDATED, {400.0f, 300.0f});
    m_Widgets->OnGestureUpdate(POINTER_KEY_MOUSE, &update);
    EXPECT_FLOAT_EQ(X(), -100.0f) << "a drag anywhere on the screen";

    m_Scroller->OnHierarchyDeactivated();
    EXPECT_FALSE(m_Scroller->IsRegistered());
    m_Widgets->OnGestureUpdate(POINTER_KEY_MOUSE, &update);
    SGestureEventInfo again = Gesture(GESTURE_UPDATED, {300.0f, 300.0f});
    m_Widgets->OnGestureUpdate(POINTER_KEY_MOUSE, &again);
    EXPECT_FLOAT_EQ(X(), -100.0f) << "no longer told";
}

TEST_F(SceneScrollerTest, WithScrollingDisabledTakesNoDragUntilInputIsEnabled)
{
    Set(m_Scroller, "Enable Scrolling", "0");
    Activate();
    EXPECT_FALSE(m_Scroller->IsRegistered());
    Drag({{500.0f, 300.0f}, {400.0f, 300.0f}});
    EXPECT_FLOAT_EQ(X(), 0.0f);

    ASSERT_TRUE(Kelvo::Test::CallByName(m_Scroller, "EnableInput"));
    EXPECT_TRUE(m_Scroller->IsRegistered());
    Drag({{500.0f, 300.0f}, {400.0f, 300.0f}});
    EXPECT_FLOAT_EQ(X(), -100.0f);
    ASSERT_TRUE(Kelvo::Test::CallByName(m_Scroller, "DisableInput"));
    EXPECT_FALSE(m_Scroller->IsRegistered());
}

TEST_F(SceneScrollerTest, DragsStayWithinTheSceneAndNeverMoveItVertically)
{
    Activate();
    Drag({{500.0f, 300.0f}, {800.0f, 500.0f}});
    EXPECT_FLOAT_EQ(X(), 0.0f) << "the left edge";
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    Drag({{900.0f, 300.0f}, {600.0f, 100.0f}});
    EXPECT_FLOAT_EQ(X(), -300.0f);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    Drag({{1000.0f, 300.0f}, {0.0f, 300.0f}, {-1000.0f, 300.0f}});
    EXPECT_FLOAT_EQ(X(), -1024.0f) << "the right edge";
    Place(-500.0f, 40.0f);
    Drag({{500.0f, 300.0f}, {500.0f, 301.0f}});
    EXPECT_FLOAT_EQ(Y(), 0.0f) << "brought back to 0";
}

struct SMultiplierCase
{
    const char* m_Name;
    const char* m_Multiplier;
    float m_PointerMove;
    float m_Expected;
};

class SceneScrollerMultiplier : public SceneScrollerTest, public ::testing::WithParamInterface<SMultiplierCase>
{
};

TEST_P(SceneScrollerMultiplier, ScalesTheDragOrSwitchesItOff)
{
    Place(-500.0f, 0.0f);
    Set(m_Scroller, "Scroll Range Multiplier", GetParam().m_Multiplier);
    Activate();
    SGestureEventInfo start = Gesture(GESTURE_BEGAN, {500.0f, 300.0f});
    m_Scroller->OnDragStart(nullptr, &start);
    SGestureEventInfo update = Gesture(GESTURE_UPDATED, {500.0f + GetParam().m_PointerMove, 300.0f});
    m_Scroller->OnDragUpdate(nullptr, &update);
    EXPECT_FLOAT_EQ(X(), GetParam().m_Expected);
    EXPECT_EQ(m_Scroller->IsDragging(), GetParam().m_Expected != -500.0f);
}

INSTANTIATE_TEST_SUITE_P(SceneScroller, SceneScrollerMultiplier,
                         ::testing::Values(SMultiplierCase{"DefaultFollowsThePointer", "2", -100.0f, -600.0f},
                                           SMultiplierCase{"Doubled", "4", -100.0f, -700.0f},
                                           SMultiplierCase{"NegativeAgainstTheDrag", "-2", 100.0f, -600.0f},
                                           SMultiplierCase{"Zero", "0", -100.0f, -500.0f},
                                           SMultiplierCase{"AtTheSmallest", "0.001", -100.0f, -500.0f},
                                           SMultiplierCase{"NegativeAtTheSmallest", "-0.001", -100.0f, -500.0f}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST_F(SceneScrollerTest, TakesNoDragWhileTheProjectHoldsTheGame)
{
    auto project = std::make_shared<CScrollerProjectDouble>();
    project->m_Held = true;
    m_Map->SetProject(project);
    Activate();
    Drag({{500.0f, 300.0f}, {400.0f, 300.0f}});
    EXPECT_FLOAT_EQ(X(), 0.0f);
    project->m_Held = false;
    Drag({{500.0f, 300.0f}, {400.0f, 300.0f}});
    EXPECT_FLOAT_EQ(X(), -100.0f);
}

TEST_F(SceneScrollerTest, IgnoresADragStartingOnTheInventory)
{
    auto inventory = Make<CInventory>("Inventory", "CInventory");
    ASSERT_EQ(CInventory::GetInstance(), inventory);
    Set(inventory, "Position", "0:668");
    Set(inventory, "Width", "1024");
    Set(inventory, "Height", "100");
    Activate();
    Drag({{500.0f, 700.0f}, {400.0f, 700.0f}});
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FALSE(m_Scroller->IsDragging());
    Drag({{500.0f, 300.0f}, {400.0f, 700.0f}});
    EXPECT_FLOAT_EQ(X(), -100.0f) << "a drag that only ends there";
}

TEST_F(SceneScrollerTest, IgnoresADragStartingOnAWidgetOfTheHudsScene)
{
    auto hudScene = Make<CBaseScene2D>("HudScene", "CNonWideScene2D");
    auto hud = Make<CHUD>("HUD", "CHUD", hudScene);
    hud->OnLoad();
    ASSERT_EQ(CHUD::GetInstance(), hud);
    auto button = Make<CWidget>("Button", "CWidget", hudScene);
    auto sceneWidget = Make<CWidget>("Rock", "CWidget", m_Scroller);
    Activate();
    Drag({{500.0f, 300.0f}, {400.0f, 300.0f}}, button);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Drag({{500.0f, 300.0f}, {400.0f, 300.0f}}, sceneWidget);
    EXPECT_FLOAT_EQ(X(), -100.0f);
}

TEST_F(SceneScrollerTest, GlidesBackToWhereTheFirstDragBeganAfterEveryDrag)
{
    HearScrollFinished();
    Place(-200.0f, 0.0f);
    Activate();
    Drag({{500.0f, 300.0f}, {200.0f, 300.0f}});
    EXPECT_FLOAT_EQ(X(), -500.0f);
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(X(), -200.0f);

    Drag({{500.0f, 300.0f}, {700.0f, 300.0f}});
    EXPECT_FLOAT_EQ(X(), 0.0f);
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(X(), -200.0f);
    EXPECT_TRUE(TakeMapJournal().empty()) << "returns after drags report no arrival";
}

TEST_F(SceneScrollerTest, GlidesToCentreItsTargetAfterADrag)
{
    auto target = Make<CHierarchyObject2D>("Target", "CHierarchyObject2D", m_Scroller);
    target->SetGlobalPosition({1312.0f, 100.0f});
    SetRef(m_Scroller, "Autocenter Target", target);
    Activate();
    Drag({{500.0f, 300.0f}, {600.0f, 300.0f}});
    EXPECT_FLOAT_EQ(m_Scroller->GetDestination().x, -800.0f);
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(X(), -800.0f);
    EXPECT_FLOAT_EQ(target->GetGlobalPosition().x, 512.0f);
}

TEST_F(SceneScrollerTest, CentringWithoutATargetBeforeAnyDragGoesToTheOrigin)
{
    Place(-300.0f, 0.0f);
    Activate();
    ASSERT_TRUE(Kelvo::Test::CallByName(m_Scroller, "AutocenterScreen"));
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Drag({{500.0f, 300.0f}, {400.0f, 300.0f}});
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(X(), 0.0f) << "the origin is no longer captured";
}

// One frame of the glide from a given distance left of the destination 0.
struct SGlideCase
{
    const char* m_Name;
    float m_Distance;
    float m_After;
};

class SceneScrollerGlide : public SceneScrollerTest, public ::testing::WithParamInterface<SGlideCase>
{
};

TEST_P(SceneScrollerGlide, TakesTheStepOfItsRange)
{
    Activate();
    // From pointer x 0, so that the distance reaches the scroller unrounded.
    Drag({{0.0f, 300.0f}, {-GetParam().m_Distance, 300.0f}});
    ASSERT_FLOAT_EQ(X(), -GetParam().m_Distance);
    m_Scroller->Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(X(), GetParam().m_After);
}

// Far: (1.3 - 1.0) / 5 of the way at the start of a glide of "Duration" 1.
INSTANTIATE_TEST_SUITE_P(
    SceneScroller, SceneScrollerGlide,
    ::testing::Values(SGlideCase{"FarEasesByTheRemainingTime", 100.0f, -100.0f * (1.0f - 0.06f)},
                      SGlideCase{"DistanceTenIsNear", 10.0f, -8.0f},
                      SGlideCase{"JustBeyondTenIsFar", std::nextafter(10.0f, 11.0f),
                                 -std::nextafter(10.0f, 11.0f) * (1.0f - 0.06f)},
                      SGlideCase{"SquaredThreeSnaps", std::sqrt(3.0f), 0.0f},
                      SGlideCase{"JustBeyondSquaredThreeIsNear", std::nextafter(std::sqrt(3.0f), 2.0f),
                                 -std::nextafter(std::sqrt(3.0f), 2.0f) * 0.8f}),
    [](const auto& info) { return std::string(info.param.m_Name); });

TEST_F(SceneScrollerTest, TheGlideNeitherRunsNorListensInAToolsMap)
{
    auto tools = CHierarchy::Create(true);
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(tools->CreateObjectEx("Scene", "CNonWideScene2D", nullptr));
    auto scroller =
        std::dynamic_pointer_cast<CSceneScroller>(tools->CreateObjectEx("Scroller", "CSceneScroller", scene));
    ASSERT_TRUE(scroller);
    scroller->SetGlobalPosition({-300.0f, 0.0f});
    scroller->OnHierarchyActivated();
    EXPECT_FALSE(scroller->IsRegistered());
    scroller->AutocenterScreen();
    scroller->Update(0.1f);
    EXPECT_FALSE(scroller->IsCentring());
    EXPECT_FLOAT_EQ(scroller->GetGlobalPosition().x, -300.0f);
    tools->Clear();
}

class SetSceneScrollerActionTest : public SceneScrollerTest
{
protected:
    std::shared_ptr<CSetSceneScrollerAction> Action(const std::shared_ptr<CWidget>& widget)
    {
        auto action = Make<CSetSceneScrollerAction>("Scroll", "CSetSceneScrollerAction");
        SetRef(action, "Target Scroller", m_Scroller);
        if (widget)
            SetRef(action, "Target Widget", widget);
        AddJournalAction(action, "On Finished Actions", "Arrived");
        return action;
    }
};

TEST_F(SetSceneScrollerActionTest, RunsItsFinishedActionsOnceWhenTheGlideArrives)
{
    auto widget = Make<CWidget>("Door", "CWidget", m_Scene);
    widget->SetGlobalPosition({812.0f, 384.0f});
    auto action = Action(widget);
    ASSERT_TRUE(action->Fire());
    ASSERT_TRUE(action->Fire());
    EXPECT_TRUE(TakeMapJournal().empty());
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(X(), -300.0f);
    EXPECT_EQ(TakeMapJournal(), std::vector<std::string>{"Arrived"});
    m_Scroller->FireTrigger("OnScrollFinished");
    EXPECT_TRUE(TakeMapJournal().empty()) << "the connection went with the arrival";
}

TEST_F(SetSceneScrollerActionTest, EveryActionWaitingForOneGlideAndEveryLaterListenerHearTheArrival)
{
    auto widget = Make<CWidget>("Door", "CWidget", m_Scene);
    widget->SetGlobalPosition({812.0f, 384.0f});
    auto first = Action(widget);
    auto second = Make<CSetSceneScrollerAction>("Scroll again", "CSetSceneScrollerAction");
    SetRef(second, "Target Scroller", m_Scroller);
    SetRef(second, "Target Widget", widget);
    AddJournalAction(second, "On Finished Actions", "Arrived too");
    ASSERT_TRUE(first->Fire());
    ASSERT_TRUE(second->Fire());
    // Connected behind both actions, which leave during the raise.
    HearScrollFinished();
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(X(), -300.0f);
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"Arrived", "Arrived too", "note:Finished"}));
}

TEST_F(SetSceneScrollerActionTest, AGlideABoundStopsCountsAsArrived)
{
    auto widget = Make<CWidget>("Window", "CWidget", m_Scene);
    widget->SetGlobalPosition({100.0f, 384.0f});
    ASSERT_TRUE(Action(widget)->Fire());
    m_Scroller->Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_EQ(TakeMapJournal(), std::vector<std::string>{"Arrived"});
}

TEST_F(SetSceneScrollerActionTest, SwitchesDraggingAndConstantCentring)
{
    Set(m_Scroller, "Enable Scrolling", "0");
    Activate();
    auto action = Action(nullptr);
    ASSERT_TRUE(action->Fire());
    EXPECT_TRUE(m_Scroller->IsRegistered()) << "enabled by the action";
    Set(action, "Disable Scrolling", "1");
    Set(action, "AutoScrolling", "1");
    ASSERT_TRUE(action->Fire());
    EXPECT_FALSE(m_Scroller->IsRegistered());
    EXPECT_EQ(LibraryField(m_Scroller, "Constant Autocenter")->GetText(), "1");
    Set(action, "AutoScrolling", "2");
    ASSERT_TRUE(action->Fire());
    EXPECT_EQ(LibraryField(m_Scroller, "Constant Autocenter")->GetText(), "0");
}

TEST_F(SetSceneScrollerActionTest, DoesNothingWithoutAScroller)
{
    auto action = Make<CSetSceneScrollerAction>("Scroll", "CSetSceneScrollerAction");
    AddJournalAction(action, "On Finished Actions", "Arrived");
    EXPECT_FALSE(action->Fire());
    m_Scroller->Update(0.1f);
    EXPECT_TRUE(TakeMapJournal().empty());
}

TEST_F(SceneScrollerTest, ConstantCentringFollowsTheTargetWithoutReportingArrival)
{
    HearScrollFinished();
    // Under the scroller, so that it moves with the scene it stands in.
    auto target = Make<CHierarchyObject2D>("Walker", "CHierarchyObject2D", m_Scroller);
    Set(target, "Position", "612:384");
    SetRef(m_Scroller, "Autocenter Target", target);
    Set(m_Scroller, "Constant Autocenter", "1");
    Activate();
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(X(), -100.0f);
    Set(target, "Position", "812:384");
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(X(), -300.0f);
    EXPECT_TRUE(TakeMapJournal().empty());
}

// The drag as the player makes it: the pointer through the input service's
// queue, a frame of the activated map after each event.
class SceneScrollerPlayTest : public SceneScrollerTest
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        SceneScrollerTest::SetUp();
        m_Play.m_Map = m_Map;
        ASSERT_TRUE(m_Play.Install());
    }
    void TearDown() override
    {
        m_Map->Deactivate();
        m_Play.Uninstall();
        SceneScrollerTest::TearDown();
    }
    void Play(float seconds) { m_Play.Play(seconds); }

    CMapPlay m_Play;
};

TEST_F(SceneScrollerPlayTest, TheSceneFollowsThePointerOverFramesAndGlidesBackWhenLetGo)
{
    HearScrollFinished();
    Place(-200.0f, 0.0f);
    m_Map->Activate();
    ASSERT_TRUE(m_Scroller->IsRegistered());

    CQueuedPointer pointer = m_Play.Pointer();
    pointer.Move({600.0f, 300.0f});
    pointer.Down({600.0f, 300.0f});
    for (const vec2& at : CQueuedPointer::Line({600.0f, 300.0f}, {300.0f, 360.0f}, 10))
        pointer.Move(at);
    EXPECT_FLOAT_EQ(X(), -500.0f) << "as far as the pointer went";
    EXPECT_FLOAT_EQ(Y(), 0.0f) << "a scene of the view's height does not move up or down";
    pointer.Up({300.0f, 360.0f});
    Play(0.1f);
    EXPECT_GT(X(), -500.0f) << "gliding back";
    Play(2.0f);
    EXPECT_FLOAT_EQ(X(), -200.0f) << "where the drag began";
    EXPECT_TRUE(TakeMapJournal().empty()) << "a return after a drag reports no arrival";

    // Left once the map is left.
    m_Map->Deactivate();
    EXPECT_FALSE(m_Scroller->IsRegistered());
    pointer.Drag(CQueuedPointer::Line({600.0f, 300.0f}, {300.0f, 300.0f}, 10));
    EXPECT_FLOAT_EQ(X(), -200.0f);
}

} // namespace
} // namespace Kelvo::test
