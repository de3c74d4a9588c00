#include "game/items/InventoryGrabWidget.h"
#include "game/items/InventorySlideArea.h"
#include "game/items/NoInputButton.h"

#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/ClassDeclaration.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputPositionsTransformer.h"
#include "tests/game/items/ItemsTestSupport.h"
#include "tests/support/InputServiceDouble.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::Test {

std::vector<std::string>& WidgetJournal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

// Notes its name when its list fires.
class CItemsTestJournalAction : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CItemsTestJournalAction, CHierarchyObject)

public:
    bool Fire() override
    {
        WidgetJournal().push_back("action " + GetName());
        return true;
    }
};

// Notes the pointer notifications it gets.
class CItemsTestHoverButton : public CNoInputButton
{
    KELVO_DECLARE_CLASS(CItemsTestHoverButton, CNoInputButton)

public:
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override
    {
        WidgetJournal().push_back("enter");
        CNoInputButton::OnMouseEnter(sender, position);
    }
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override
    {
        WidgetJournal().push_back("leave");
        CNoInputButton::OnMouseLeave(sender, position);
    }
    void OnMouseMoveOver(const vec2& position) override
    {
        WidgetJournal().push_back("over");
        CNoInputButton::OnMouseMoveOver(position);
    }
};

KELVO_REGISTER_CLASS(CItemsTestJournalAction, 0)
KELVO_REGISTER_CLASS(CItemsTestHoverButton, 0)

bool CItemsTestJournalAction::DeclareClass(CClassDeclaration<CItemsTestJournalAction>&)
{
    return true;
}

bool CItemsTestHoverButton::DeclareClass(CClassDeclaration<CItemsTestHoverButton>&)
{
    return true;
}

namespace {

using Notes = std::vector<std::string>;

Notes TakeWidgetNotes()
{
    Notes taken;
    taken.swap(WidgetJournal());
    return taken;
}

// The pointer at a window position, inside the 800 x 600 game area or not.
class CPointerInput : public test::FakeInput
{
public:
    CPointerInput() { m_Transformer.SetValidRect({0.0f, 0.0f}, {800.0f, 600.0f}); }
    IInputPositionsTransformer& GetPositionsTransformer() override { return m_Transformer; }
    bool HasTouch() override { return m_Touch; }
    void PointAt(const vec2& position) { pointer = m_Transformer.Transform(position); }

    bool m_Touch = false;

private:
    CInputPositionsTransformer m_Transformer;
};

// Notes who listens for which gestures.
class CListenerRegister : public IWidgetsInputManager
{
public:
    IActiveWidgetsFilter& GetActiveWidgetsFilter() override { return m_Filter; }
    void SetInputRoot(std::shared_ptr<IHierarchy>) override {}
    std::shared_ptr<IHierarchy> GetInputRoot() override { return {}; }
    void AddListener(std::shared_ptr<CHierarchyObject> listener, const GestureKindSet& kinds) override
    {
        m_Listeners.push_back(listener);
        m_Kinds = kinds;
    }
    void RemoveListener(std::shared_ptr<CHierarchyObject> listener) override { std::erase(m_Listeners, listener); }
    bool StartTracking(std::shared_ptr<CWidget>) override { return false; }
    void RequestReset() override {}
    void ForgetObject(std::shared_ptr<CHierarchyObject>) override {}
    void AskGesturesAnew(std::shared_ptr<CHierarchyObject>) override {}
    void Lock() override {}
    void ApplyPending() override {}
    void Reset() override {}
    int32_t BeginPointer(const vec2&, bool) override { return 0; }
    void UpdatePointerTargets(int32_t, GestureKindSet&) override {}
    bool IsPointerActive(int32_t) override { return false; }
    void EndPointer(int32_t) override {}
    void DescribeState() override {}
    void OnKeyDown(uint32_t, uint32_t) override {}
    void OnKeyUp(uint32_t, uint32_t) override {}
    void OnCharacter(uint32_t) override {}
    void OnPointerDown(const vec2&, uint32_t, uint32_t) override {}
    void OnPointerUp(const vec2&, uint32_t, uint32_t) override {}
    void OnPointerMove(const vec2&, uint32_t) override {}
    void OnMouseWheel(const vec2&, float, uint32_t) override {}
    void OnTap(int32_t, const vec2&) override {}
    void OnGestureBegin(int32_t, SGestureEventInfo*) override {}
    void OnGestureUpdate(int32_t, SGestureEventInfo*) override {}
    void OnGestureEnd(int32_t, SGestureEventInfo*) override {}
    void OnGestureCancel(int32_t, SGestureEventInfo*) override {}
    void OnGestureOther(int32_t, SGestureEventInfo*) override {}
    void UpdateHover(uint32_t) override {}

    std::vector<std::shared_ptr<CHierarchyObject>> m_Listeners;
    GestureKindSet m_Kinds;

private:
    CActiveWidgetsFilter m_Filter;
};

// A slide area 300 x 50 at (100, 500), wired to the game's inventory bar as
// a map wires it.
class InventoryInputTest : public InventoryFixture
{
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        WidgetJournal().clear();
        m_Input->widgets = m_Widgets;
        MeskServices().m_Input = m_Input;
        RemakeBar("CInventory");
        ASSERT_TRUE(m_Bar);
        Load();
        SetPlayerInventory(std::dynamic_pointer_cast<IPlayerInventory>(m_Bar));
    }
    void TearDown() override
    {
        MeskServices().m_Input.reset();
        InventoryFixture::TearDown();
    }
    std::shared_ptr<CInventorySlideArea> MakeArea()
    {
        auto area = Make<CInventorySlideArea>("Area", "CInventorySlideArea");
        area->SetPosition({100.0f, 500.0f});
        area->SetWidth(300.0f);
        area->SetHeight(50.0f);
        EXPECT_TRUE(area->ConnectTrigger("OnMouseEnter", m_Bar, "NotifyOnMouseEnter"));
        EXPECT_TRUE(area->ConnectTrigger("OnMouseLeave", m_Bar, "NotifyOnMouseLeave"));
        for (const char* list : {"OnMouseEnter", "OnMouseLeave"})
            MakeObject(std::string(list) + "_note", "CItemsTestJournalAction", area);
        return area;
    }
    void PointAt(const vec2& position)
    {
        m_Input->PointAt(position);
        Step(0.0f);
    }
    static SFlickGestureEventInfo Flick(const vec2& position, const vec2& velocity)
    {
        SFlickGestureEventInfo flick;
        flick.kind = GESTURE_FLICK;
        flick.state = GESTURE_REPORTED;
        flick.position = position;
        flick.velocity = velocity;
        return flick;
    }

    std::shared_ptr<CPointerInput> m_Input = std::make_shared<CPointerInput>();
    std::shared_ptr<CListenerRegister> m_Widgets = std::make_shared<CListenerRegister>();
};

TEST_F(InventoryInputTest, ANoInputButtonTakesNoInputAndFollowsThePointerItself)
{
    auto button = Make<CItemsTestHoverButton>("Button", "CItemsTestHoverButton");
    button->SetPosition({10.0f, 10.0f});
    button->SetWidth(50.0f);
    button->SetHeight(50.0f);
    EXPECT_FALSE(button->IsNoInput());
    m_Input->PointAt({500.0f, 500.0f});
    Step(0.1f);
    EXPECT_TRUE(button->IsNoInput()) << "set after the first update";
    EXPECT_EQ(TakeWidgetNotes(), Notes{});
    PointAt({20.0f, 20.0f});
    PointAt({30.0f, 20.0f});
    PointAt({100.0f, 20.0f});
    PointAt({120.0f, 20.0f});
    EXPECT_EQ(TakeWidgetNotes(), (Notes{"enter", "over", "leave"}));
    EXPECT_TRUE(button->IsNoInput());
}

TEST_F(InventoryInputTest, APointerOutsideTheGameAreaIsOverNoButton)
{
    auto button = Make<CItemsTestHoverButton>("Button", "CItemsTestHoverButton");
    button->SetPosition({780.0f, 10.0f});
    button->SetWidth(50.0f);
    PointAt({790.0f, 20.0f});
    PointAt({810.0f, 20.0f});
    EXPECT_EQ(TakeWidgetNotes(), (Notes{"enter", "leave"})) << "the button reaches past the window's edge";
}

TEST_F(InventoryInputTest, AButtonThatIsHiddenOrDisabledAboveReportsOneLeaveThenStaysQuiet)
{
    auto holder = Make<CWidget>("Holder", "CWidget");
    auto button = Make<CItemsTestHoverButton>("Button", "CItemsTestHoverButton", holder);
    button->SetWidth(50.0f);
    button->SetHeight(50.0f);
    PointAt({20.0f, 20.0f});
    EXPECT_EQ(TakeWidgetNotes(), Notes{"enter"});
    holder->SetEnabled(false);
    PointAt({21.0f, 20.0f});
    PointAt({22.0f, 20.0f});
    EXPECT_EQ(TakeWidgetNotes(), Notes{"leave"});
    holder->SetEnabled(true);
    PointAt({23.0f, 20.0f});
    EXPECT_EQ(TakeWidgetNotes(), Notes{"enter"}) << "enabled again";
    button->Hide();
    PointAt({24.0f, 20.0f});
    PointAt({25.0f, 20.0f});
    EXPECT_EQ(TakeWidgetNotes(), Notes{"leave"}) << "hidden";
}

TEST_F(InventoryInputTest, TheSlideAreaOpensTheBarOnHoverAndKeepsItWhileThePointerIsBelow)
{
    auto area = MakeArea();
    PointAt({150.0f, 520.0f});
    EXPECT_TRUE(m_Bar->IsMouseOver());
    EXPECT_TRUE(m_Bar->IsMoving());
    EXPECT_EQ(TakeWidgetNotes(), Notes{"action OnMouseEnter_note"});
    EXPECT_EQ(m_Sounds->TakePlayed(), Notes{"Inventory_up"}) << "the connection runs once";
    for (const vec2& below : {vec2{150.0f, 590.0f}, vec2{390.0f, 700.0f}}) {
        PointAt(below);
        EXPECT_TRUE(area->IsPointerInside()) << below.x << "," << below.y;
    }
    EXPECT_EQ(TakeWidgetNotes(), Notes{});
    for (const vec2& away : {vec2{50.0f, 700.0f}, vec2{150.0f, 480.0f}}) {
        PointAt(away);
        EXPECT_FALSE(area->IsPointerInside());
        EXPECT_EQ(TakeWidgetNotes(), Notes{"action OnMouseLeave_note"});
        PointAt({150.0f, 520.0f});
        TakeWidgetNotes();
    }
    Step(0.5f);
    PointAt({150.0f, 480.0f});
    EXPECT_FALSE(m_Bar->IsMouseOver());
    EXPECT_LT(m_Bar->GetVelocity(), 0.0f) << "leaving closes the bar";
}

struct SFlickCase
{
    vec2 velocity;
    const char* outcome; // "timed open", "close" or "none"
};

TEST_F(InventoryInputTest, OnlyVerticalFlicksOnTheAreaMoveTheBar)
{
    auto area = MakeArea();
    const SFlickCase cases[] = {
        {{100.0f, -200.0f}, "timed open"}, {{300.0f, -200.0f}, "none"}, {{-199.0f, -200.0f}, "timed open"},
        {{0.0f, 250.0f}, "close"},          {{-300.0f, 250.0f}, "none"}, {{0.0f, 0.0f}, "none"},
    };
    for (const SFlickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.velocity.x << "," << c.velocity.y);
        m_Bar->SetOpenProgress(0.5f);
        SFlickGestureEventInfo flick = Flick({150.0f, 520.0f}, c.velocity);
        area->OnGesture(nullptr, &flick);
        const std::string outcome = !m_Bar->IsMoving()             ? "none"
                                    : m_Bar->GetVelocity() < 0.0f ? "close"
                                    : m_Bar->IsCountingDown()      ? "timed open"
                                                                   : "open";
        EXPECT_EQ(outcome, c.outcome);
        m_Bar->SetOpenProgress(0.0f);
    }
    SFlickGestureEventInfo outside = Flick({50.0f, 520.0f}, {0.0f, -300.0f});
    area->OnGesture(nullptr, &outside);
    SGestureEventInfo tap;
    tap.kind = GESTURE_TAP;
    tap.position = {150.0f, 520.0f};
    area->OnGesture(nullptr, &tap);
    EXPECT_FALSE(m_Bar->IsMoving()) << "flicks beside the area and other gestures";
}

TEST_F(InventoryInputTest, ATapOnTheAreaOpensTheBarForAWhile)
{
    auto area = MakeArea();
    area->OnTap(nullptr, {50.0f, 520.0f});
    EXPECT_FALSE(m_Bar->IsMoving());
    area->OnTap(nullptr, {150.0f, 520.0f});
    EXPECT_TRUE(m_Bar->IsMoving());
    EXPECT_TRUE(m_Bar->IsCountingDown());
}

TEST_F(InventoryInputTest, WithoutTheInventoryTheAreaMovesNothing)
{
    auto area = MakeArea();
    SetPlayerInventory(nullptr);
    area->OnTap(nullptr, {150.0f, 520.0f});
    SFlickGestureEventInfo flick = Flick({150.0f, 520.0f}, {0.0f, -300.0f});
    area->OnGesture(nullptr, &flick);
    EXPECT_FALSE(m_Bar->IsMoving());
}

TEST_F(InventoryInputTest, TheAreaListensForTapsAndFlicksOnlyOnTouchDevicesWhileItsMapIsActive)
{
    auto area = MakeArea();
    m_Map->Activate();
    EXPECT_TRUE(m_Widgets->m_Listeners.empty()) << "no touch";
    m_Map->Deactivate();
    m_Input->m_Touch = true;
    m_Map->Activate();
    EXPECT_EQ(m_Widgets->m_Listeners, std::vector<std::shared_ptr<CHierarchyObject>>{area});
    EXPECT_EQ(m_Widgets->m_Kinds, (GestureKindSet{GESTURE_TAP, GESTURE_FLICK}));
    m_Map->Deactivate();
    EXPECT_TRUE(m_Widgets->m_Listeners.empty());
    m_Map->Activate();
    m_Map->RemoveObject(area);
    EXPECT_TRUE(m_Widgets->m_Listeners.empty()) << "removed with the area";
}

class GrabWidgetTest : public InventoryInputTest
{
protected:
    void SetUp() override
    {
        InventoryInputTest::SetUp();
        m_Handle = Make<CInventoryGrabWidget>("Handle", "CInventoryGrabWidget", m_Bar);
        m_Handle->SetPosition({20.0f, 0.0f});
        Refer(m_Handle, "Inventory", m_Bar);
    }

    std::shared_ptr<CInventoryGrabWidget> m_Handle;
};

TEST_F(GrabWidgetTest, ATapClosesABarHalfOpenOrMoreAndOpensItForAWhileBelow)
{
    const std::pair<float, bool> cases[] = {{0.5f, false}, {0.4f, true}, {1.0f, false}, {0.0f, true}};
    for (const auto& [progress, opens] : cases) {
        m_Bar->SetOpenProgress(progress);
        m_Handle->OnClick(CLICK_TOUCH, {0.0f, 0.0f});
        EXPECT_EQ(m_Bar->GetVelocity() > 0.0f, opens) << progress;
        EXPECT_EQ(m_Bar->IsCountingDown(), opens) << progress;
        EXPECT_TRUE(m_Bar->IsMoving()) << progress;
    }
    GestureKindSet kinds;
    m_Handle->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_TAP, GESTURE_DRAG}));
}

TEST_F(GrabWidgetTest, DragsMoveTheBarAndNotTheHandle)
{
    auto move = MakeObject("Open Behavior_Move", "CInvOpenBehaviorMove", m_Bar);
    Field(move, "Start")->SetVec2({0.0f, 600.0f});
    Field(move, "End")->SetVec2({0.0f, 500.0f});
    Field(move, "Linear")->SetBool(true);
    Load();
    SDragGestureEventInfo drag;
    drag.position = {20.0f, 600.0f};
    m_Handle->OnDragStart(drag);
    drag.position = {20.0f, 560.0f};
    m_Handle->OnDragUpdate(drag);
    EXPECT_NEAR(m_Bar->GetOpenProgress(), 0.4f, 1e-4f);
    EXPECT_EQ(m_Handle->GetPosition(), (vec2{20.0f, 0.0f}));
    drag.position = {20.0f, 520.0f};
    m_Handle->OnDragCancel(drag);
    EXPECT_NEAR(m_Bar->GetOpenProgress(), 0.8f, 1e-4f);
    EXPECT_TRUE(m_Bar->IsMoving()) << "a cancel ends the drag like a release";
    EXPECT_TRUE(m_Bar->IsCountingDown());
}

TEST_F(GrabWidgetTest, AHandleWithoutItsBarDoesNothing)
{
    Refer(m_Handle, "Inventory", nullptr);
    m_Handle->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    SDragGestureEventInfo drag;
    m_Handle->OnDragStart(drag);
    m_Handle->OnDragEnd(drag);
    EXPECT_FALSE(m_Bar->IsMoving());
}

} // namespace
} // namespace Kelvo::Test
