// The switchable field: one symbol shown at a time, switches that fly the old
// symbol to the store and the new one in, the events of a switch, the solved
// answer, drags that flick or scroll a tall symbol, and completing at once.
#include "minigames/library/minigames2/SwitchableField.h"

#include "core/reflection/Property.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

const std::vector<std::string> kFieldEvents = {"OnSwitchSymbol", "OnSymbolSwitched", "OnSolved"};
const vec2 kFieldPlace{100.0f, 100.0f};
const vec2 kStorePlace{600.0f, 40.0f};

class SwitchableField : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Field = Make<CSwitchableField>("Field", m_Scene);
        m_Store = Make<CHierarchyObject2D>("Store", m_Scene);
        ASSERT_TRUE(m_Field && m_Store);
        m_Field->SetPosition(kFieldPlace);
        m_Field->SetWidth(100.0f);
        m_Field->SetHeight(100.0f);
        m_Store->SetPosition(kStorePlace);
        for (int i = 0; i < 3; ++i) {
            auto symbol = Make<CHierarchyObject2D>("Symbol" + std::to_string(i), m_Scene);
            ASSERT_TRUE(symbol);
            symbol->SetWidth(100.0f);
            symbol->SetHeight(100.0f);
            symbol->SetPosition(vec2(300.0f + 10.0f * static_cast<float>(i), 300.0f));
            m_Symbols.push_back(symbol);
            AddSymbol(symbol);
        }
        Refer(m_Field, "Widget Store", m_Store);
        SetValid({2});
        Property("Switch Duration")->SetFloat(0.1f);
        ListActions(m_Field, kFieldEvents);
        TakeMinigameLog();
    }
    std::shared_ptr<IProperty> Property(const std::string& name)
    {
        std::shared_ptr<IProperty> property = m_Field->FindProperty(name, "");
        EXPECT_TRUE(property) << name;
        return property;
    }
    void AddSymbol(const std::shared_ptr<CHierarchyObject2D>& symbol)
    {
        std::shared_ptr<IProperty> objects = Property("Objects");
        ASSERT_TRUE(objects->InsertElementId(objects->GetElementCount(), symbol->GetGUID()));
    }
    void SetValid(const std::vector<int>& positions)
    {
        std::shared_ptr<IProperty> valid = Property("Valid Objects");
        ASSERT_TRUE(valid->ResizeElements(static_cast<int>(positions.size())));
        for (size_t i = 0; i < positions.size(); ++i)
            ASSERT_TRUE(valid->SetElementText(static_cast<int>(i), std::to_string(positions[i])));
    }
    // Loads the field and lets the load's own switch end.
    void LoadAndSettle()
    {
        ASSERT_TRUE(m_Field->IsFirstEnter());
        m_Field->OnLoad();
        Settle();
        TakeMinigameLog();
    }
    // Lets any switch in flight end.
    void Settle()
    {
        m_Field->Update(0.2f);
        for (const auto& symbol : m_Symbols)
            symbol->FinishAnimations();
    }
    static SDragGestureEventInfo Drag(const vec2& position, const vec2& velocity = vec2())
    {
        SDragGestureEventInfo info;
        info.kind = GESTURE_DRAG;
        info.position = position;
        info.velocity = velocity;
        info.layer = 0;
        return info;
    }
    static SGestureEventInfo TouchPress()
    {
        SGestureEventInfo info;
        info.targetCode = GESTURE_TARGET_TOUCH;
        info.kind = GESTURE_PRESS;
        return info;
    }

    std::shared_ptr<CSwitchableField> m_Field;
    std::shared_ptr<CHierarchyObject2D> m_Store;
    std::vector<std::shared_ptr<CHierarchyObject2D>> m_Symbols;
};

TEST_F(SwitchableField, TheLoadFliesTheInitialSymbolInFromTheStore)
{
    m_Field->OnLoad();
    EXPECT_EQ(TakeMinigameLog(), Log{"OnSwitchSymbol"});
    EXPECT_TRUE(m_Field->IsStarted());
    EXPECT_FALSE(m_Field->IsSwitching()) << "the load's switch takes the next request";
    EXPECT_TRUE(m_Field->IsHeldBusy());
    EXPECT_EQ(m_Symbols[1]->GetGlobalPosition(), m_Store->GetGlobalPosition());
    EXPECT_EQ(m_Symbols[2]->GetGlobalPosition(), m_Store->GetGlobalPosition());
    EXPECT_TRUE(m_Symbols[0]->IsFlying());
    Settle();
    EXPECT_EQ(TakeMinigameLog(), Log{"OnSymbolSwitched"}) << "symbol 0 is not valid";
    EXPECT_EQ(m_Symbols[0]->GetGlobalPosition(), m_Field->GetGlobalPosition());
}

TEST_F(SwitchableField, TwoSwitchesRunTheirEventsAndTheSecondSolves)
{
    LoadAndSettle();
    m_Field->SwitchToNext();
    EXPECT_EQ(TakeMinigameLog(), Log{"OnSwitchSymbol"});
    EXPECT_EQ(m_Field->GetCurrentPosition(), 1);
    EXPECT_FALSE(m_Field->IsSolved());
    m_Field->Update(0.05f);
    EXPECT_EQ(TakeMinigameLog(), Log{});
    m_Field->Update(0.06f);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnSymbolSwitched"});
    EXPECT_FALSE(m_Field->IsSolved());

    m_Field->SwitchToNext();
    EXPECT_EQ(m_Field->GetCurrentPosition(), 2);
    EXPECT_FALSE(m_Field->IsSolved()) << "while switching";
    Settle();
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnSwitchSymbol", "OnSymbolSwitched", "OnSolved"}));
    EXPECT_TRUE(m_Field->IsSolved());
    EXPECT_EQ(m_Symbols[2]->GetGlobalPosition(), m_Field->GetGlobalPosition());
    EXPECT_EQ(m_Symbols[1]->GetGlobalPosition(), m_Store->GetGlobalPosition());

    SGestureEventInfo press = TouchPress();
    m_Field->HandleGestureStart(press);
    EXPECT_FALSE(m_Field->IsSolved()) << "while a press is held";
    SGestureEventInfo release = TouchPress();
    m_Field->HandleGestureCancel(release);
    EXPECT_TRUE(m_Field->IsSolved());
}

// Clicked with the mouse through the input queue: each click switches once,
// and once the last switch has flown the field answers solved.
TEST_F(SwitchableField, ClickedThroughTheInputQueueItSwitchesAndSolves)
{
    LoadAndSettle();
    PlayThroughInput();
    m_Map->Activate();
    Frame();
    const vec2 middle = m_Field->LocalToGlobal({50.0f, 50.0f}, true);

    Click(middle);
    Frames(10);
    EXPECT_EQ(Property("Current Position")->GetIntValue(), 1);
    EXPECT_FALSE(m_Field->IsSolved());
    Click(middle);
    Frames(10);
    EXPECT_EQ(Property("Current Position")->GetIntValue(), 2);
    EXPECT_TRUE(m_Field->IsSolved());
    EXPECT_EQ(m_Symbols[2]->GetGlobalPosition(), m_Field->GetGlobalPosition());
    EXPECT_EQ(m_Symbols[1]->GetGlobalPosition(), m_Store->GetGlobalPosition());
}

TEST_F(SwitchableField, PositionsWrapAroundBothEnds)
{
    m_Field->SwitchToPrev();
    EXPECT_EQ(m_Field->GetCurrentPosition(), 2);
    EXPECT_EQ(m_Field->GetPreviousPosition(), 0);
    Settle();
    m_Field->SwitchToNext();
    EXPECT_EQ(m_Field->GetCurrentPosition(), 0);
    Settle();
    m_Field->SwitchTo(-7);
    EXPECT_EQ(m_Field->GetCurrentPosition(), 2);
    Settle();
    m_Field->SwitchTo(2147483647);
    EXPECT_EQ(m_Field->GetCurrentPosition(), 2147483647 % 3);
}

TEST_F(SwitchableField, EveryClickKindSwitchesButNotDuringASwitch)
{
    LoadAndSettle();
    int expected = 0;
    for (int kind : {0, 1, 2, 3}) {
        SCOPED_TRACE(kind);
        m_Field->OnClick(kind, kFieldPlace);
        expected = (expected + 1) % 3;
        EXPECT_EQ(m_Field->GetCurrentPosition(), expected);
        m_Field->OnClick(kind, kFieldPlace);
        EXPECT_EQ(m_Field->GetCurrentPosition(), expected) << "a click while switching";
        Settle();
    }
    EXPECT_EQ(MinigameLogOf("OnSwitchSymbol").size(), 4u);
}

TEST_F(SwitchableField, ASwitchWithoutItsStoreStaysAcceptedUntilCompleted)
{
    StartOver();
    Property("Widget Store")->SetId(MESK_GUID());
    m_Field->SwitchToNext();
    EXPECT_TRUE(m_Field->IsSwitching());
    Settle();
    EXPECT_EQ(TakeMinigameLog(), Log{"OnSwitchSymbol"});
    m_Field->SwitchToNext();
    EXPECT_EQ(m_Field->GetCurrentPosition(), 1) << "dropped";
    EXPECT_FALSE(m_Field->IsSolved());
    m_Field->FinishAnimations();
    EXPECT_FALSE(m_Field->IsSwitching());
    EXPECT_EQ(m_Field->GetCurrentPosition(), 2) << "completing ends the stuck switch on the solution";
    m_Field->SwitchToNext();
    EXPECT_EQ(m_Field->GetCurrentPosition(), 0);
}

TEST_F(SwitchableField, AnEmptyListIgnoresEverySwitch)
{
    StartOver();
    Property("Objects")->ResizeElements(0);
    SetValid({0});
    m_Field->SwitchToNext();
    m_Field->OnClick(0, kFieldPlace);
    EXPECT_EQ(m_Field->GetCurrentPosition(), 0);
    EXPECT_FALSE(m_Field->IsStarted());
    EXPECT_TRUE(m_Field->IsSolved());
    Property("Initial Object")->SetInt(5);
    EXPECT_EQ(Property("Initial Object")->GetIntValue(), 5);
}

TEST_F(SwitchableField, AFreshFieldWithItsDefaultsIsSolved)
{
    StartOver();
    SetValid({0});
    EXPECT_TRUE(m_Field->IsSolved());
    SetValid({});
    EXPECT_FALSE(m_Field->IsSolved());
}

TEST_F(SwitchableField, AFlickOnAShortSymbolSwitchesInTheNextFrameEitherWay)
{
    for (float velocity : {-15.0f, 40.0f, -900.0f}) {
        SCOPED_TRACE(velocity);
        StartOver();
        LoadAndSettle();
        SDragGestureEventInfo start = Drag(kFieldPlace + vec2(50.0f, 50.0f));
        m_Field->HandleDragStart(start);
        EXPECT_EQ(start.layer, 7);
        ASSERT_TRUE(m_Field->IsDragging());
        SDragGestureEventInfo move = Drag(kFieldPlace + vec2(50.0f, 45.0f), vec2(0.0f, velocity));
        m_Field->HandleDragUpdate(move);
        m_Field->HandleDragEnd(move);
        EXPECT_FALSE(m_Field->IsDragging());
        EXPECT_TRUE(m_Field->IsFlicking());
        EXPECT_EQ(m_Field->GetCurrentPosition(), 0);
        m_Field->Update(0.016f);
        EXPECT_FALSE(m_Field->IsFlicking());
        EXPECT_EQ(m_Field->GetCurrentPosition(), 1);
    }
}

TEST_F(SwitchableField, ASlowDragSettlesTheSymbolsAndEndsWithTheSwitchEvents)
{
    SetValid({0});
    LoadAndSettle();
    SDragGestureEventInfo start = Drag(kFieldPlace + vec2(50.0f, 50.0f));
    m_Field->HandleDragStart(start);
    SDragGestureEventInfo move = Drag(kFieldPlace + vec2(50.0f, 40.0f), vec2(0.0f, -14.0f));
    m_Field->HandleDragUpdate(move);
    m_Field->HandleDragEnd(move);
    EXPECT_FALSE(m_Field->IsFlicking());
    EXPECT_EQ(m_Symbols[0]->GetGlobalPosition(), m_Field->GetGlobalPosition()) << "a short symbol does not scroll";
    EXPECT_TRUE(m_Field->IsHeldBusy());
    EXPECT_FALSE(m_Field->IsSolved());
    // A click during the settle flight is taken.
    m_Field->Update(0.2f);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnSymbolSwitched", "OnSolved"}));
    EXPECT_EQ(m_Field->GetCurrentPosition(), 0);
}

TEST_F(SwitchableField, AClickDuringASettleFlightIsTaken)
{
    LoadAndSettle();
    SDragGestureEventInfo start = Drag(kFieldPlace + vec2(50.0f, 50.0f));
    m_Field->HandleDragStart(start);
    SDragGestureEventInfo cancel = Drag(kFieldPlace + vec2(50.0f, 50.0f));
    m_Field->HandleDragCancel(cancel);
    EXPECT_FALSE(m_Field->IsDragging());
    EXPECT_TRUE(m_Field->IsHeldBusy());
    m_Field->OnClick(0, kFieldPlace);
    EXPECT_EQ(m_Field->GetCurrentPosition(), 1);
}

TEST_F(SwitchableField, ATallSymbolScrollsWithinItsRange)
{
    m_Symbols[0]->SetHeight(300.0f);
    m_Field->SetPivot(vec2(0.0f, 10.0f));
    LoadAndSettle();
    // At rest the symbol's corner sits on the field's pivot: the lower end.
    EXPECT_FLOAT_EQ(m_Field->GetScrollOffset(), -10.0f);

    EXPECT_TRUE(m_Field->SetScrollOffset(120.0f));
    EXPECT_FLOAT_EQ(m_Field->GetScrollOffset(), 120.0f);
    const float x = m_Symbols[0]->GetGlobalPosition().x;
    EXPECT_FALSE(m_Field->SetScrollOffset(-50.0f));
    EXPECT_FLOAT_EQ(m_Field->GetScrollOffset(), -10.0f) << "down to minus the field's pivot";
    EXPECT_FALSE(m_Field->SetScrollOffset(5000.0f));
    EXPECT_FLOAT_EQ(m_Field->GetScrollOffset(), 600.0f) << "up to three times the overhang";
    EXPECT_FLOAT_EQ(m_Symbols[0]->GetGlobalPosition().x, x) << "no sideways drift";

    // A drag scrolls by its vertical movement.
    ASSERT_TRUE(m_Field->SetScrollOffset(100.0f));
    SDragGestureEventInfo start = Drag(m_Field->LocalToGlobal(vec2(50.0f, 80.0f), true));
    m_Field->HandleDragStart(start);
    SDragGestureEventInfo move = Drag(m_Field->LocalToGlobal(vec2(50.0f, 40.0f), true));
    m_Field->HandleDragUpdate(move);
    EXPECT_NEAR(m_Field->GetScrollOffset(), 140.0f, 1e-3f);
}

TEST_F(SwitchableField, AShortSymbolDoesNotScroll)
{
    LoadAndSettle();
    const vec2 before = m_Symbols[0]->GetGlobalPosition();
    EXPECT_FALSE(m_Field->SetScrollOffset(30.0f));
    EXPECT_EQ(m_Symbols[0]->GetGlobalPosition(), before);
    EXPECT_FLOAT_EQ(m_Field->GetScrollOffset(), 0.0f);
}

TEST_F(SwitchableField, CompletingAtOnceShowsTheFirstValidSymbol)
{
    LoadAndSettle();
    m_Field->FinishAnimations();
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnSwitchSymbol", "OnSymbolSwitched", "OnSolved"}));
    EXPECT_EQ(m_Field->GetCurrentPosition(), 2);
    EXPECT_EQ(m_Symbols[2]->GetGlobalPosition(), m_Field->GetGlobalPosition());
    EXPECT_EQ(m_Symbols[0]->GetGlobalPosition(), m_Store->GetGlobalPosition());
    EXPECT_TRUE(m_Field->IsSolved());

    m_Field->FinishAnimations();
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnSymbolSwitched", "OnSolved"}));

    SetValid({});
    m_Field->FinishAnimations();
    EXPECT_EQ(TakeMinigameLog(), Log{});
}

TEST_F(SwitchableField, CompletingDuringASwitchEndsOnTheSolutionAndSolvesOnce)
{
    LoadAndSettle();
    m_Field->SwitchToNext();
    ASSERT_TRUE(m_Field->IsSwitching());
    ASSERT_TRUE(m_Symbols[1]->IsFlying());
    TakeMinigameLog();
    m_Field->FinishAnimations();
    EXPECT_EQ(m_Field->GetCurrentPosition(), 2);
    EXPECT_TRUE(m_Field->IsSolved());
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnSwitchSymbol", "OnSymbolSwitched", "OnSolved"}));
    EXPECT_EQ(m_Symbols[2]->GetGlobalPosition(), m_Field->GetGlobalPosition());
    EXPECT_EQ(m_Symbols[1]->GetGlobalPosition(), m_Store->GetGlobalPosition());
    EXPECT_FALSE(m_Symbols[1]->IsFlying());

    // The switch's own timer does not end it a second time.
    m_Field->Update(0.2f);
    EXPECT_EQ(TakeMinigameLog(), Log{});
}

TEST_F(SwitchableField, LoadingCollapsedKeepsEverySymbolAtTheStore)
{
    Property("Start Collapsed")->SetBool(true);
    EXPECT_FALSE(m_Field->IsSolved()) << "collapsed and never switched";
    // The editor's change of "Initial Object" switches at once; a map file
    // brings the value without that, as here after undoing the switch.
    Property("Initial Object")->SetInt(2);
    Settle();
    Property("Started")->SetBool(false);
    Property("Current Position")->SetInt(0);
    for (const auto& symbol : m_Symbols)
        symbol->SetPosition(vec2(300.0f, 300.0f));
    TakeMinigameLog();

    m_Field->OnLoad();
    EXPECT_EQ(TakeMinigameLog(), Log{});
    for (const auto& symbol : m_Symbols)
        EXPECT_EQ(symbol->GetGlobalPosition(), m_Store->GetGlobalPosition());
    EXPECT_TRUE(m_Field->IsStarted());
    EXPECT_EQ(m_Field->GetCurrentPosition(), 2);
    EXPECT_FALSE(m_Field->IsSwitching());
    EXPECT_TRUE(m_Field->IsSolved()) << "the initial object is valid";
}

TEST_F(SwitchableField, AStartedFieldKeepsItsSymbolsAtLoad)
{
    Property("Started")->SetBool(true);
    const vec2 before = m_Symbols[1]->GetGlobalPosition();
    m_Field->OnLoad();
    EXPECT_EQ(m_Symbols[1]->GetGlobalPosition(), before);
    EXPECT_EQ(TakeMinigameLog(), Log{});
}

TEST_F(SwitchableField, EditingTheInitialObjectWrapsItAndSwitches)
{
    Property("Initial Object")->SetInt(4);
    EXPECT_EQ(Property("Initial Object")->GetIntValue(), 1);
    EXPECT_EQ(m_Field->GetCurrentPosition(), 1);
    EXPECT_EQ(MinigameLogOf("OnSwitchSymbol"), Log{"OnSwitchSymbol"});
}

TEST_F(SwitchableField, TheMapsFinishSolvesTheFieldOnlyWhenItsReasonAsks)
{
    LoadAndSettle();
    float key = 0.0f;
    EXPECT_FALSE(m_Field->IsBusy(key));
    m_Map->FinishAnimations(0);
    EXPECT_EQ(m_Field->GetCurrentPosition(), 0);
    EXPECT_EQ(TakeMinigameLog(), Log{});

    m_Map->FinishAnimations(0x8);
    EXPECT_EQ(m_Field->GetCurrentPosition(), 2);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnSwitchSymbol", "OnSymbolSwitched", "OnSolved"}));
    EXPECT_EQ(m_Symbols[2]->GetGlobalPosition(), m_Field->GetGlobalPosition());
}

TEST_F(SwitchableField, TheFieldAsksForDragsAndPresses)
{
    GestureKindSet kinds;
    m_Field->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds.count(GESTURE_DRAG), 1u);
    EXPECT_EQ(kinds.count(GESTURE_PRESS), 1u);
}

TEST_F(SwitchableField, TheMapReachesItsFunctionsByName)
{
    LoadAndSettle();
    m_Game->ConnectTrigger("Minigame started", m_Field, "Solve");
    m_Game->ConnectTrigger("Minigame stopped", m_Field, "SwitchToPrev");
    m_Game->StartMinigame();
    EXPECT_EQ(m_Field->GetCurrentPosition(), 2);
    Settle();
    m_Game->StopMinigame();
    EXPECT_EQ(m_Field->GetCurrentPosition(), 1);
}

} // namespace
} // namespace Kelvo::test
