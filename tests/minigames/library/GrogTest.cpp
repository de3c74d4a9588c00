// Symbol tracing, headless: the drag over pieces in order, the resets, the
// phases after the last piece, the random next symbol, and the ladle that
// is taken up, followed, flown back and put down.
#include "minigames/library/minigames_xi/GrogLadleObject.h"
#include "minigames/library/minigames_xi/GrogMinigame.h"

#include "core/base/Random.h"
#include "core/reflection/EventCallInfo.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kGrogPieceSize = 40.0f;

class Grog : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_SymbolCount = 0;
        // The map finds objects only under a pointer inside the window.
        m_Input->transformer.SetValidRect(vec2(0.0f, 0.0f), vec2(1000.0f, 1000.0f));
        m_Input->transformer.Transform(vec2(10.0f, 10.0f));
        m_Grog = Make<CGrogMinigame>("Grog", m_Scene);
        ASSERT_TRUE(m_Grog);
        m_Grog->SetWidth(400.0f);
        m_Grog->SetHeight(400.0f);
        ListActions(m_Grog, {"OnFinished", "OnFirstSymbolSet", "OnSymbolComplete"});
        m_Symbols = Make<CPanel>("Symbols", m_Grog);
        Refer(m_Grog, "Symbols parent", m_Symbols);
    }
    // A symbol child holding focus objects of the given orders (type 1), in
    // a row 50 apart; a type below 0 in the list makes a mask.
    std::vector<std::shared_ptr<CGrogFocusObject>> AddSymbol(const std::vector<int>& orders, int type = 1)
    {
        auto group = Make<CPanel>("S" + std::to_string(m_SymbolCount++), m_Symbols);
        std::vector<std::shared_ptr<CGrogFocusObject>> pieces;
        for (size_t i = 0; i < orders.size(); ++i) {
            auto piece = Make<CGrogFocusObject>("P" + std::to_string(i), group);
            SetLibraryField(piece, "Order number", std::to_string(orders[i]));
            SetLibraryField(piece, "Type", std::to_string(type));
            piece->SetPosition(vec2(10.0f + 50.0f * static_cast<float>(i), 10.0f));
            piece->SetWidth(kGrogPieceSize);
            piece->SetHeight(kGrogPieceSize);
            pieces.push_back(piece);
        }
        return pieces;
    }
    std::shared_ptr<CGrogFocusObject> AddMask(const std::shared_ptr<CGrogFocusObject>& besides)
    {
        auto mask = Make<CGrogFocusObject>("Mask", besides->GetParent());
        SetLibraryField(mask, "Type", "0");
        return mask;
    }
    void Start()
    {
        m_Grog->OnLoad();
        SetLibraryField(m_Grog, "FirstTimeInitialized", "0");
        m_Grog->StartMinigame();
        ASSERT_TRUE(m_Grog->IsActive());
        TakeMinigameLog();
    }
    std::shared_ptr<CPanel> Group(int index) const
    {
        return std::dynamic_pointer_cast<CPanel>(m_Symbols->GetChild(index));
    }
    static vec2 Centre(const std::shared_ptr<CGrogFocusObject>& piece)
    {
        return piece->GetGlobalPosition() + vec2(kGrogPieceSize / 2.0f, kGrogPieceSize / 2.0f);
    }
    void DragOver(const vec2& point)
    {
        SDragGestureEventInfo info;
        info.position = point;
        m_Grog->HandleDragUpdate(info);
    }
    static std::vector<bool> Traced(const std::vector<std::shared_ptr<CGrogFocusObject>>& pieces)
    {
        std::vector<bool> traced;
        for (const auto& piece : pieces)
            traced.push_back(piece->IsTraced());
        return traced;
    }

    std::shared_ptr<CGrogMinigame> m_Grog;
    std::shared_ptr<CPanel> m_Symbols;
    int m_SymbolCount = 0;
};

TEST_F(Grog, ADragOverThePiecesInOrderLightsThemAndWinsAfterTheDelayAndTheFade)
{
    auto pieces = AddSymbol({2, 0, 1});
    Start();
    EXPECT_EQ(m_Grog->GetActiveSymbol(), 0);
    EXPECT_TRUE(Group(0)->IsVisibleFlagSet());
    for (int order : {0, 1, 2}) {
        auto piece = pieces[static_cast<size_t>((order + 1) % 3)];
        DragOver(Centre(piece));
        EXPECT_TRUE(piece->IsTraced()) << order;
        EXPECT_FLOAT_EQ(piece->GetColor().a, 1.0f);
    }
    EXPECT_EQ(MinigameLogOf("OnFirst"), Log{"OnFirstSymbolSet"});
    EXPECT_EQ(m_Grog->GetPhase(), CGrogMinigame::PHASE_WAITING);
    m_Grog->Update(1.0f);
    EXPECT_EQ(m_Grog->GetPhase(), CGrogMinigame::PHASE_WAITING) << "the delay must be passed, not reached";
    m_Grog->Update(0.01f);
    EXPECT_EQ(m_Grog->GetPhase(), CGrogMinigame::PHASE_FADING_OUT);
    m_Grog->Update(0.98f);
    EXPECT_FALSE(m_Grog->IsFinished());
    m_Grog->Update(0.02f);
    EXPECT_TRUE(m_Grog->IsFinished());
    EXPECT_EQ(m_Grog->GetActiveSymbol(), -1);
    EXPECT_FALSE(Group(0)->IsVisibleFlagSet());
    const Log log = TakeMinigameLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnFinished"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnSymbolComplete"), 0);
}

TEST_F(Grog, OutOfOrderPiecesADragEndAndMovingOffResetTheAttempt)
{
    struct Case
    {
        const char* name;
        std::vector<int> orders;
        // Indices of pieces entered one after another, -1 for nothing under
        // the drag, -2 for the drag's end.
        std::vector<int> path;
        std::vector<bool> traced;
    };
    const Case cases[] = {
        {"skipping a piece", {0, 1, 2, 3}, {0, 2}, {false, false, false, false}},
        {"re-entering a lit piece", {0, 1, 2, 3}, {0, 1, 2, 1}, {false, false, false, false}},
        {"re-entering the first focus restarts", {0, 1, 2}, {0, 1, 0}, {true, false, false}},
        {"the drag's end", {0, 1, 2}, {0, 1, -2}, {false, false, false}},
        {"nothing under the drag", {0, 1, 2}, {0, -1}, {false, false, false}},
        {"a missing predecessor", {0, 2, 3}, {0, 1}, {false, false, false}},
        {"in order", {0, 1, 2, 3}, {0, 1, 2}, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        StartOver();
        auto pieces = AddSymbol(c.orders);
        Start();
        for (int step : c.path) {
            if (step == -2) {
                SDragGestureEventInfo info;
                m_Grog->HandleDragEnd(info);
            } else {
                DragOver(step == -1 ? vec2(300.0f, 300.0f) : Centre(pieces[static_cast<size_t>(step)]));
            }
        }
        EXPECT_EQ(Traced(pieces), c.traced) << c.name;
    }
}

TEST_F(Grog, ASymbolOfOnePieceIsNeverCompleted)
{
    auto pieces = AddSymbol({0});
    Start();
    DragOver(Centre(pieces[0]));
    EXPECT_TRUE(pieces[0]->IsTraced());
    m_Grog->Update(5.0f);
    EXPECT_EQ(m_Grog->GetPhase(), CGrogMinigame::PHASE_TRACING);
    EXPECT_FALSE(m_Grog->IsFinished());
}

TEST_F(Grog, WithTwoSymbolsEachNewSymbolIsTheOther)
{
    SeedRandom(7);
    auto first = AddSymbol({0, 1});
    auto second = AddSymbol({0, 1});
    SetLibraryField(m_Grog, "Symbols to generate", "4");
    Start();
    for (int round = 0; round < 3; ++round) {
        const int32_t active = m_Grog->GetActiveSymbol();
        auto& pieces = active == 0 ? first : second;
        pieces[0]->EnterFocus();
        pieces[1]->EnterFocus();
        m_Grog->Update(1.5f);
        m_Grog->Update(1.0f);
        EXPECT_EQ(m_Grog->GetActiveSymbol(), 1 - active) << round;
        EXPECT_EQ(m_Grog->GetCompleted(), round + 1);
        EXPECT_FALSE(Group(active)->IsVisibleFlagSet());
        m_Grog->Update(1.0f);
        EXPECT_EQ(m_Grog->GetPhase(), CGrogMinigame::PHASE_TRACING);
    }
    EXPECT_EQ(MinigameLogOf("OnSymbol").size(), 3u);
    EXPECT_FALSE(m_Grog->IsFinished());
}

TEST_F(Grog, FromAMaskStraightOntoTheNextPieceTheAttemptEndsReset)
{
    auto pieces = AddSymbol({0, 1});
    auto mask = AddMask(pieces[0]);
    mask->SetPosition(vec2(200.0f, 200.0f));
    mask->SetWidth(kGrogPieceSize);
    mask->SetHeight(kGrogPieceSize);
    Start();
    DragOver(Centre(mask));
    DragOver(Centre(pieces[0]));
    EXPECT_FALSE(pieces[0]->IsTraced()) << "the piece lights first, then the left mask resets";
    EXPECT_EQ(MinigameLogOf("OnFirst"), Log{"OnFirstSymbolSet"});
}

TEST_F(Grog, SendersThatAreNoFocusObjectsAreIgnored)
{
    auto pieces = AddSymbol({0, 1});
    Start();
    pieces[0]->EnterFocus();
    SEventCallInfo call;
    call.m_Sender = m_Symbols;
    m_Grog->OnPieceEnter(call);
    EXPECT_TRUE(pieces[0]->IsTraced());
}

TEST_F(Grog, FinishingTheAnimationsWinsAnActiveMinigameWithoutTheFinishEvents)
{
    AddSymbol({0, 1});
    Start();
    m_Grog->FinishAnimations();
    EXPECT_TRUE(m_Grog->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_TRUE(MinigameLogOf("event Finish").empty());
}

TEST_F(Grog, ASymbolWithoutFocusObjectsShowsAndHidesNothing)
{
    Make<CPanel>("Empty", m_Symbols);
    Start();
    EXPECT_EQ(m_Grog->GetActiveSymbol(), 0);
    m_Grog->FinishAnimations();
    EXPECT_TRUE(m_Grog->IsFinished());
}

// ---- the ladle ----

class GrogLadle : public Grog
{
protected:
    void SetUp() override
    {
        Grog::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        m_Ladle = Make<CGrogLadleObject>("Ladle", m_Grog);
        ASSERT_TRUE(m_Ladle);
        m_Ladle->SetPosition(vec2(300.0f, 300.0f));
        Refer(m_Grog, "Ladle", m_Ladle);
        ListActions(m_Ladle, {"OnLadleTaken", "OnLadlePutDown", "OnDragStart", "OnDragEnd"});
    }
    void StartWithLadle()
    {
        m_Pieces = AddSymbol({0, 1, 2});
        Start();
        m_Ladle->OnLoad();
    }
    bool Expects(const std::shared_ptr<CWidget>& widget, int32_t kind)
    {
        GestureKindSet kinds;
        widget->GetExpectedGestures(kinds);
        return kinds.count(kind) != 0;
    }
    void DragLadleOver(const std::shared_ptr<CHierarchyObject>& under)
    {
        SDragGestureEventInfo info;
        info.position = vec2(100.0f, 100.0f);
        info.widgetUnder = under;
        m_Ladle->HandleDragUpdate(info);
    }

    void TearDown() override
    {
        m_Library.reset();
        Grog::TearDown();
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CGrogLadleObject> m_Ladle;
    std::vector<std::shared_ptr<CGrogFocusObject>> m_Pieces;
};

TEST_F(GrogLadle, DragsWaitForTheClickThenFollowAndFlyBackResetting)
{
    StartWithLadle();
    EXPECT_FALSE(Expects(m_Grog, GESTURE_DRAG)) << "the minigame leaves drags to the ladle";
    EXPECT_FALSE(Expects(m_Ladle, GESTURE_DRAG));
    m_Ladle->OnClick(CLICK_LEFT, vec2());
    EXPECT_TRUE(m_Ladle->IsTaken());
    EXPECT_TRUE(Expects(m_Ladle, GESTURE_DRAG));
    EXPECT_FALSE(Expects(m_Ladle, GESTURE_GRAB));
    EXPECT_EQ(MinigameLogOf("OnLadle"), Log{"OnLadleTaken"});

    SDragGestureEventInfo start;
    start.position = vec2(300.0f, 300.0f);
    m_Ladle->HandleDragStart(start);
    DragLadleOver(m_Pieces[0]);
    DragLadleOver(m_Pieces[1]);
    EXPECT_EQ(Traced(m_Pieces), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(m_Ladle->GetGlobalPosition(), vec2(100.0f, 100.0f));
    SDragGestureEventInfo end;
    end.position = vec2(100.0f, 100.0f);
    m_Ladle->HandleDragEnd(end);
    EXPECT_TRUE(m_Ladle->IsFlying());
    EXPECT_FLOAT_EQ(m_Ladle->GetFlightDuration(), 0.33f);
    EXPECT_EQ(Traced(m_Pieces), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(MinigameLogOf("OnDrag"), (Log{"OnDragStart", "OnDragEnd"}));
}

TEST_F(GrogLadle, ARightButtonReleaseOrASecondClickPutsItDown)
{
    StartWithLadle();
    for (bool byClick : {false, true}) {
        m_Ladle->TakeUp();
        m_Pieces[0]->EnterFocus();
        TakeMinigameLog();
        if (byClick) {
            m_Ladle->OnClick(CLICK_TOUCH, vec2());
        } else {
            m_Input->m_Released.insert(CBaseMinigame::kRightButtonKey);
            m_Ladle->Update(0.0f);
            m_Input->m_Released.clear();
        }
        EXPECT_FALSE(m_Ladle->IsTaken()) << byClick;
        EXPECT_FALSE(m_Pieces[0]->IsTraced()) << byClick;
        EXPECT_FALSE(Expects(m_Ladle, GESTURE_DRAG)) << byClick;
        EXPECT_EQ(MinigameLogOf("OnLadle"), Log{"OnLadlePutDown"}) << byClick;
    }
}

TEST_F(GrogLadle, OtherClicksAndClicksOnAnInactiveMinigameNeverTakeItUp)
{
    StartWithLadle();
    m_Ladle->OnClick(CLICK_RIGHT, vec2());
    EXPECT_FALSE(m_Ladle->IsTaken());
    m_Grog->FinishAnimations();
    m_Ladle->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(m_Ladle->IsTaken());
}

TEST_F(GrogLadle, WithoutCancelOutOfBoundsGestureEndsKeepTheAttempt)
{
    SetLibraryField(m_Ladle, "Cancel when out of bounds", "0");
    StartWithLadle();
    m_Ladle->TakeUp();
    DragLadleOver(m_Pieces[0]);
    DragLadleOver(nullptr);
    SDragGestureEventInfo end;
    m_Ladle->HandleDragCancel(end);
    EXPECT_TRUE(m_Pieces[0]->IsTraced());
    DragLadleOver(m_Pieces[1]);
    EXPECT_TRUE(m_Pieces[1]->IsTraced());
}

TEST_F(GrogLadle, EnteringTheNewFocusComesBeforeLeavingTheOld)
{
    m_Pieces = AddSymbol({0, 1, 2, 3});
    auto mask = AddMask(m_Pieces[0]);
    Start();
    m_Ladle->OnLoad();
    m_Ladle->TakeUp();
    DragLadleOver(m_Pieces[0]);
    DragLadleOver(m_Pieces[1]);
    EXPECT_TRUE(m_Pieces[1]->IsTraced()) << "the first focus leaves after the second entered";
    DragLadleOver(mask);
    DragLadleOver(m_Pieces[2]);
    EXPECT_EQ(Traced(m_Pieces), (std::vector<bool>{false, false, false, false}));
}

TEST_F(GrogLadle, AGrabHoldsTheLadleUpAgainstPutDown)
{
    SetLibraryField(m_Ladle, "Use drag", "0");
    StartWithLadle();
    m_Ladle->TakeUp();
    EXPECT_TRUE(Expects(m_Ladle, GESTURE_GRAB));
    SGrabGestureEventInfo grab;
    m_Ladle->HandleGrabStart(grab);
    m_Ladle->PutDown();
    EXPECT_TRUE(m_Ladle->IsTaken());
    m_Ladle->HandleGrabEnd(grab);
    m_Ladle->PutDown();
    EXPECT_FALSE(m_Ladle->IsTaken());
}

TEST_F(GrogLadle, ALadleOutsideTheMinigameIgnoresClicksAndCalls)
{
    StartWithLadle();
    auto stray = Make<CGrogLadleObject>("Stray", m_Scene);
    stray->OnLoad();
    stray->OnClick(CLICK_LEFT, vec2());
    stray->TakeUp();
    EXPECT_FALSE(stray->IsTaken());
    stray->PutDown();
    stray->CancelPattern(true);
}

TEST_F(GrogLadle, GestureModeAcceptsDragsFromTheStartAndIgnoresClicks)
{
    SetLibraryField(m_Ladle, "Override OnClick behavior", "1");
    StartWithLadle();
    EXPECT_TRUE(Expects(m_Ladle, GESTURE_DRAG));
    m_Ladle->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(m_Ladle->IsTaken());
    m_Input->m_Released.insert(CBaseMinigame::kRightButtonKey);
    m_Ladle->TakeUp();
    m_Ladle->Update(0.0f);
    EXPECT_TRUE(m_Ladle->IsTaken()) << "the right button does nothing in gesture mode";
}

TEST_F(GrogLadle, CursorRequestsOfHoverTakingAndPuttingDown)
{
    SetLibraryField(m_Ladle, "Cursor", "Hand");
    StartWithLadle();
    m_Ladle->OnMouseEnter(m_Ladle, vec2());
    m_Ladle->OnMouseLeave(m_Ladle, vec2());
    EXPECT_EQ(MinigameLogOf("cursor 3"), (Log{"cursor 3 Hand", "cursor 3 cleared"}));
    TakeMinigameLog();
    m_Ladle->TakeUp();
    EXPECT_EQ(MinigameLogOf("cursor 8 hidden"), Log{"cursor 8 hidden"});
    TakeMinigameLog();
    m_Ladle->PutDown();
    EXPECT_EQ(MinigameLogOf("cursor 8 removed"), Log{"cursor 8 removed"});

    SetLibraryField(m_Ladle, "Cursor", "Default");
    TakeMinigameLog();
    m_Ladle->OnMouseEnter(m_Ladle, vec2());
    EXPECT_TRUE(MinigameLogOf("cursor 3").empty()) << "\"Default\" leaves the cursor alone";
}

} // namespace
} // namespace Kelvo::test
