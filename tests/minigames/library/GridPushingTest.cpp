// The grid-pushing puzzle: the board built from its layout text, planning of
// walks and pushes, the walk itself with its turns, pushes and escapes, the
// traps' attacks, the win and the minigame that drives the board.
#include "minigames/library/grid_pushing/SokobanBoard.h"
#include "minigames/library/grid_pushing/SokobanCell.h"
#include "minigames/library/grid_pushing/SokobanMinigame.h"
#include "minigames/library/grid_pushing/SokobanObject.h"
#include "minigames/library/grid_pushing/SokobanTrap.h"

#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "effects/particles/ParticleEffect2D.h"
#include "logic/actions/MinigameActions.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kCell = 64.0f;
constexpr float kPi = 3.1415927f;

// A grid-pushing minigame in the scene; boards of 64 x 64 pixel cells.
class GridPushing : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Sokoban = Make<CSokobanMinigame>("Sokoban", m_Scene);
    }

    static void SizeBoard(const std::shared_ptr<CSokobanBoard>& board, const std::string& layout)
    {
        const SSokobanBoardText grid = ReadSokobanBoardText(layout);
        board->SetWidth(kCell * static_cast<float>(grid.columns));
        board->SetHeight(kCell * static_cast<float>(grid.rows));
    }
    // Parsed by its first update.
    std::shared_ptr<CSokobanBoard> MakeBoard(const std::string& layout, const std::string& name = "Board")
    {
        auto board = Make<CSokobanBoard>(name, m_Sokoban);
        SetLibraryField(board, "Board Layout", layout);
        SizeBoard(board, layout);
        board->Update(0.0f);
        m_Board = board;
        return board;
    }
    // Blocks made at run time lose "Is Movable"; a map would bring it back.
    template <class T>
    std::shared_ptr<T> Place(const std::string& name, int32_t x, int32_t y, bool movable = true)
    {
        auto object = Make<T>(name, m_Board);
        SetLibraryField(object, "Initial coordinate (X)", std::to_string(x));
        SetLibraryField(object, "Initial coordinate (Y)", std::to_string(y));
        SetLibraryField(object, "Is Movable", movable ? "1" : "0");
        return object;
    }
    std::shared_ptr<CSokobanTrap> PlaceTrap(const std::string& name, int32_t x, int32_t y, const std::string& layout)
    {
        auto trap = Place<CSokobanTrap>(name, x, y);
        SetLibraryField(trap, "Trap Layout", layout);
        return trap;
    }

    vec2 GlobalOf(int32_t x, int32_t y) const
    {
        return m_Board->LocalToGlobal(m_Board->CellCentre(x, y), true);
    }
    void Click(int32_t x, int32_t y) { m_Board->OnClick(0, GlobalOf(x, y)); }
    void Drag(SokobanOffset from, SokobanOffset to)
    {
        SDragGestureEventInfo info;
        info.kind = GESTURE_DRAG;
        info.layer = 13;
        info.position = GlobalOf(from.first, from.second);
        m_Board->HandleDragStart(info);
        EXPECT_EQ(info.layer, CSokobanBoard::kDragLayer);
        info.position = GlobalOf(to.first, to.second);
        m_Board->HandleDragEnd(info);
    }
    // Frames of 0.05 s until the move ends (or the time is up).
    void Play(float seconds = 5.0f)
    {
        for (float t = 0.0f; t < seconds && m_Board->IsMoving(); t += 0.05f)
            m_Board->Update(0.05f);
        EXPECT_FALSE(m_Board->IsMoving());
    }
    std::shared_ptr<CSokobanCell> CellAt(int32_t x, int32_t y) const { return m_Board->GetCell(x, y); }
    static SokobanOffset At(const std::shared_ptr<CSokobanObject>& object) { return object->GetCoordinate(); }

    // Logs "<prefix> <event>" when the object raises the trigger.
    void Watch(const std::shared_ptr<CHierarchyObject>& object, const std::string& prefix,
               const std::vector<std::string>& events)
    {
        for (const std::string& name : events)
            object->ConnectTrigger(name, Make<CLoggingAction>(prefix + " " + name), "Note");
    }
    void WatchPieces(const std::shared_ptr<CSokobanObject>& player, const std::shared_ptr<CSokobanObject>& block)
    {
        Watch(player, "player", {"OnMoveBegin", "OnMoveEnd", "OnEscape", "OnPushBegin", "OnPushEnd", "OnAttacked"});
        if (block)
            Watch(block, "block", {"OnPushBegin", "OnPushEnd", "OnAttacked", "OnDeactivate"});
    }
    void WatchTrap(const std::shared_ptr<CSokobanTrap>& trap)
    {
        Watch(trap, "trap",
              {"OnTriggerBegin", "OnTriggerEnd", "OnAttackBegin", "OnAttackEnd", "OnScarePlayer"});
    }
    // The watched entries, in order.
    static Log Watched()
    {
        Log out;
        for (const std::string& entry : TakeMinigameLog())
            for (const char* prefix : {"player ", "block ", "trap ", "board ", "Minigame finished"})
                if (entry.starts_with(prefix))
                    out.push_back(entry);
        return out;
    }

    std::shared_ptr<CSokobanMinigame> m_Sokoban;
    std::shared_ptr<CSokobanBoard> m_Board;
};

// ---- the board and its cells ----

TEST_F(GridPushing, TheDefaultLayoutMakesSevenBySevenCellsUnderACellsGroup)
{
    auto board = Make<CSokobanBoard>("Board", m_Sokoban);
    board->SetWidth(7 * kCell);
    board->SetHeight(8 * kCell);
    EXPECT_TRUE(board->IsLayoutPending());
    EXPECT_TRUE(board->GetCells().empty()) << "nothing is parsed before the first update";
    board->Update(0.0f);
    m_Board = board;

    EXPECT_EQ(board->GetColumns(), 7);
    EXPECT_EQ(board->GetRows(), 8);
    ASSERT_EQ(board->GetCells().size(), 56u);
    std::shared_ptr<CHierarchyObject> group = board->FindChild("Cells");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetTypeInfo()->GetName(), "CGroup");
    EXPECT_EQ(group->GetChildCount(), 56);
    EXPECT_TRUE(CellAt(3, 0)->IsFinal());
    EXPECT_TRUE(CellAt(2, 3)->IsPlayerTarget());
    EXPECT_FALSE(CellAt(6, 1)->IsFloor());
    EXPECT_TRUE(CellAt(5, 1)->IsFloor());
    EXPECT_EQ(CellAt(3, 0)->GetPosition(), vec2(3.5f * kCell, 0.5f * kCell));
    EXPECT_EQ(CellAt(3, 0)->GetCoordinate(), SokobanOffset(3, 0));
    EXPECT_FALSE(CellAt(3, 0)->IsMovable()) << "cells made at run time are pinned";
    EXPECT_EQ(board->GetCellAtPoint(vec2(3.9f * kCell, 0.1f)), CellAt(3, 0));
    EXPECT_FALSE(board->GetCell(7, 0));
    EXPECT_FALSE(board->GetCell(-1, 0));
}

TEST_F(GridPushing, ARebuildKeepsCellsAndTheirFlagsAndRemovesCellsThatLeftTheGrid)
{
    const std::string layout = "#####\\n#@$ #\\n#####";
    MakeBoard(layout);
    ASSERT_EQ(m_Board->GetCells().size(), 3u);
    const std::shared_ptr<CSokobanCell> final = CellAt(1, 0);
    EXPECT_TRUE(final->IsFinal());
    EXPECT_TRUE(CellAt(0, 0)->IsPlayerTarget());

    // "$" written as floor: the flag stays; the cell object too.
    SetLibraryField(m_Board, "Board Layout", "#####\\n#@  #\\n#####");
    EXPECT_EQ(CellAt(1, 0), final);
    EXPECT_TRUE(final->IsFinal());

    SetLibraryField(m_Board, "Board Layout", "####\\n# #\\n####");
    EXPECT_EQ(m_Board->GetColumns(), 2);
    EXPECT_EQ(m_Board->GetCells().size(), 2u);
    EXPECT_EQ(m_Board->FindChild("Cells")->GetChildCount(), 2);
    EXPECT_FALSE(CellAt(1, 0)->IsFloor());
}

TEST_F(GridPushing, TheRegisterKeepsDuplicatesTheFirstPlayerAndForgetsEveryCopy)
{
    MakeBoard("#####\\n#   #\\n#####");
    auto player = Place<CSokobanPlayer>("Player", 0, 0);
    auto second = Place<CSokobanPlayer>("Second", 1, 0);
    auto block = Place<CSokobanBlock>("Block", 2, 0);
    EXPECT_EQ(m_Board->GetPlayer(), player);
    EXPECT_EQ(m_Board->GetObjects().size(), 6u) << "three cells and three objects";

    m_Board->RegisterObject(block);
    EXPECT_EQ(m_Board->GetBlocks().size(), 2u);
    m_Board->UnregisterObject(block);
    EXPECT_TRUE(m_Board->GetBlocks().empty());
    EXPECT_EQ(m_Board->GetObjects().size(), 5u);
    EXPECT_FALSE(CellAt(2, 0)->GetOccupant());

    m_Board->UnregisterObject(player);
    EXPECT_FALSE(m_Board->GetPlayer()) << "a second player does not step in";
    EXPECT_EQ(CellAt(1, 0)->GetOccupant(), second);
}

TEST_F(GridPushing, TheGridStaysOnTheBoardsRectangleWhereverItsPivotGoes)
{
    MakeBoard("#####\\n#   #\\n#   #\\n#####");
    m_Board->SetPosition({100.0f, 50.0f});
    auto player = Place<CSokobanPlayer>("Player", 2, 1);
    auto drawnOn = [this](const std::shared_ptr<CSokobanObject>& object, int32_t x, int32_t y) {
        return object->GetGlobalPosition() == m_Board->LocalToGlobal(m_Board->CellCentre(x, y), true);
    };
    ASSERT_TRUE(drawnOn(player, 2, 1));
    m_Board->SetPivotInCenter(true);
    EXPECT_EQ(m_Board->GetPivot(), vec2(1.5f * kCell, kCell));
    EXPECT_EQ(m_Board->LocalToGlobal({0.0f, 0.0f}, true), vec2(100.0f, 50.0f)) << "the board is drawn where it was";
    EXPECT_TRUE(drawnOn(player, 2, 1)) << "and so are its pieces";
    EXPECT_TRUE(drawnOn(CellAt(0, 1), 0, 1));
    m_Board->SetPivot({10.0f, 20.0f});
    EXPECT_TRUE(drawnOn(player, 2, 1));
    m_Board->SetWidth(6.0f * kCell);
    EXPECT_TRUE(drawnOn(player, 2, 1)) << "wider cells, from the same corner";
    EXPECT_TRUE(drawnOn(CellAt(2, 0), 2, 0));
    Click(0, 0);
    Play();
    EXPECT_EQ(At(player), SokobanOffset(0, 0));
    EXPECT_TRUE(drawnOn(player, 0, 0));
}

TEST_F(GridPushing, SpeedsEnteredAtOrBelowZeroBecomeOne)
{
    MakeBoard("###\\n# #\\n###");
    SetLibraryField(m_Board, "Walk Speed", "-2");
    SetLibraryField(m_Board, "Rotation Speed", "0");
    EXPECT_EQ(m_Board->GetWalkSpeed(), 1.0f);
    EXPECT_EQ(m_Board->GetRotationSpeed(), 1.0f);
    SetLibraryField(m_Board, "Walk Speed", "3");
    EXPECT_EQ(m_Board->GetWalkSpeed(), 3.0f);
}

// ---- planning ----

class GridPushingPlans : public GridPushing
{
protected:
    void SetUp() override
    {
        GridPushing::SetUp();
        // Walls at (2, 0) and (3, 0), a block target at (5, 2) that keeps
        // the board unsolved; the rest floor.
        MakeBoard("########\\n#  ##  #\\n#      #\\n#     .#\\n########");
        m_Player = Place<CSokobanPlayer>("Player", 0, 1);
        m_Block = Place<CSokobanBlock>("Block", 2, 1);
    }
    std::shared_ptr<CSokobanPlayer> m_Player;
    std::shared_ptr<CSokobanBlock> m_Block;
};

TEST_F(GridPushingPlans, ClicksOnThePlayerOrOnAFarBlockDoNothing)
{
    Click(0, 1);
    EXPECT_FALSE(m_Board->IsMoving());
    Click(2, 1);
    EXPECT_FALSE(m_Board->IsMoving()) << "two cells away: no push, and the block's cell is not free";
    EXPECT_TRUE(m_Board->GetPath().empty());
    Drag({2, 1}, {3, 2});
    EXPECT_FALSE(m_Board->IsMoving()) << "a diagonal drag from a block";
}

TEST_F(GridPushingPlans, AClickOnANeighbouringBlockPushesItOneCellAndRightClicksWalkToo)
{
    Click(1, 2);
    EXPECT_TRUE(m_Board->IsMoving());
    Play();
    EXPECT_EQ(At(m_Player), SokobanOffset(1, 2));
    m_Board->OnClick(1, GlobalOf(1, 1));
    Play();
    EXPECT_EQ(At(m_Player), SokobanOffset(1, 1));
    Click(2, 1);
    Play();
    EXPECT_EQ(At(m_Player), SokobanOffset(2, 1));
    EXPECT_EQ(At(m_Block), SokobanOffset(3, 1));
    EXPECT_EQ(CellAt(3, 1)->GetOccupant(), m_Block);
    EXPECT_EQ(CellAt(2, 1)->GetOccupant(), m_Player);
}

// The settle a save or a leave makes ends a move as its frames would: a push
// that begins on the way's last cell is made, the player facing the push,
// though no frame of the walk was played.
TEST_F(GridPushingPlans, ASettleMakesThePushOfTheLastCellAndTurnsThePlayerWithTheMove)
{
    Click(1, 1);
    Play();
    ASSERT_EQ(At(m_Player), SokobanOffset(1, 1));
    Click(2, 1);
    ASSERT_TRUE(m_Board->IsMoving());
    m_Board->FinishAnimations();
    EXPECT_FALSE(m_Board->IsMoving());
    EXPECT_EQ(At(m_Player), SokobanOffset(2, 1));
    EXPECT_EQ(At(m_Block), SokobanOffset(3, 1)) << "pushed";
    EXPECT_EQ(CellAt(3, 1)->GetOccupant(), m_Block);
    EXPECT_NEAR(m_Player->GetRotation(), 1.5707964f, 1e-4f) << "facing the push";
}

TEST_F(GridPushingPlans, ADragFromABlockWalksBehindItAndPushesItAlongItsRow)
{
    Drag({2, 1}, {5, 1});
    ASSERT_TRUE(m_Board->IsMoving());
    std::vector<SokobanOffset> path;
    for (const auto& cell : m_Board->GetPath())
        path.push_back(cell->GetCoordinate());
    EXPECT_EQ(path, (std::vector<SokobanOffset>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    Play();
    EXPECT_EQ(At(m_Block), SokobanOffset(5, 1));
    EXPECT_EQ(At(m_Player), SokobanOffset(4, 1));
}

TEST_F(GridPushingPlans, APushStopsWithTheBlockOnTheFirstAttackedCell)
{
    PlaceTrap("Trap", 4, 3, "O\\n\\n;gap\\n");
    auto trap = PlaceTrap("Spike", 4, 3, "X\\nX\\nO");
    ASSERT_TRUE(CellAt(4, 1)->IsUnderAttack());
    EXPECT_FALSE(CellAt(3, 1)->IsUnderAttack());
    Drag({2, 1}, {5, 1});
    Play();
    EXPECT_EQ(At(m_Block), SokobanOffset(4, 1));
    EXPECT_EQ(At(m_Player), SokobanOffset(3, 1));
    EXPECT_TRUE(m_Block->IsActiveOnBoard()) << "blocks are immune by default";
    EXPECT_FALSE(trap->IsTriggered()) << "the attack has ended";
}

TEST_F(GridPushingPlans, ADragBetweenTwoWallsPutsTheBoardBack)
{
    Click(5, 2);
    Play();
    ASSERT_EQ(At(m_Player), SokobanOffset(5, 2));
    Drag({2, 0}, {2, 0});
    EXPECT_EQ(At(m_Player), SokobanOffset(5, 2)) << "the same wall twice";
    Drag({2, 0}, {3, 0});
    EXPECT_EQ(At(m_Player), SokobanOffset(0, 1));
    EXPECT_EQ(m_Board->GetFacingDirection(), SokobanOffset(0, -1));
}

TEST_F(GridPushingPlans, ProtectedCellsRefuseClicksButRoutesStillCrossThem)
{
    CellAt(1, 1)->SetProtected(true);
    Click(1, 1);
    EXPECT_FALSE(m_Board->IsMoving());
    Click(1, 2);
    EXPECT_TRUE(m_Board->IsMoving());
}

TEST_F(GridPushing, RoutesCrossAnAttackedCellOnlyWhenNoOtherWayIsOpen)
{
    // A ring around a wall: the short way passes (1, 0), the long way the
    // bottom row.
    MakeBoard("#######\\n#     #\\n# ### #\\n#     #\\n#######");
    auto player = Place<CSokobanPlayer>("Player", 0, 0);
    PlaceTrap("Trap", 2, 1, "X\\nO");
    ASSERT_TRUE(CellAt(2, 0)->IsUnderAttack());
    CSokobanBoard::CellList route;
    ASSERT_TRUE(m_Board->FindPath(CellAt(0, 0), CellAt(4, 0), route, false));
    EXPECT_EQ(route.size(), 8u) << "round the bottom";
    EXPECT_EQ(route.front(), CellAt(0, 1));
    EXPECT_EQ(route.back(), CellAt(4, 0));
    for (const auto& cell : route)
        EXPECT_FALSE(cell->IsUnderAttack());

    CellAt(2, 2)->SetFloor(false);
    route.clear();
    ASSERT_TRUE(m_Board->FindPath(CellAt(0, 0), CellAt(4, 0), route, true));
    EXPECT_EQ(route.size(), 5u) << "through the attacked cell";
    EXPECT_EQ(route.front(), CellAt(0, 0));
    CSokobanBoard::CellList scanned;
    ASSERT_TRUE(m_Board->FindPathByScan(CellAt(0, 0), CellAt(4, 0), scanned, true));
    EXPECT_EQ(scanned, route);

    route.clear();
    EXPECT_FALSE(m_Board->FindPath(CellAt(0, 0), CellAt(2, 1), route, true)) << "a wall is never reached";
    EXPECT_TRUE(route.empty());
}

// ---- walking ----

TEST_F(GridPushing, AHalfTurnGoesTheNegativeWayAndEveryTurnTakesOneOverTheRotationSpeed)
{
    MakeBoard("####\\n#  #\\n#  #\\n# .#\\n####");
    auto player = Place<CSokobanPlayer>("Player", 0, 0);
    Click(0, 2);
    ASSERT_TRUE(m_Board->IsTurning());
    m_Board->Update(0.05f);
    EXPECT_NEAR(m_Board->GetFacingAngle(), -kPi / 2.0f, 1e-5f) << "half way it faces left";
    EXPECT_NEAR(player->GetRotation(), -kPi / 2.0f, 1e-5f);
    EXPECT_EQ(At(player), SokobanOffset(0, 0));
    m_Board->Update(0.05f);
    EXPECT_FALSE(m_Board->IsTurning());
    EXPECT_NEAR(player->GetRotation(), kPi, 1e-5f);
    EXPECT_EQ(m_Board->GetFacingDirection(), SokobanOffset(0, 1));

    // A quarter turn takes as long.
    Play();
    Click(1, 2);
    m_Board->Update(0.05f);
    EXPECT_TRUE(m_Board->IsTurning());
    EXPECT_NEAR(m_Board->GetFacingAngle(), kPi - kPi / 4.0f, 1e-5f) << "from down to right the short way";
    m_Board->Update(0.05f);
    EXPECT_FALSE(m_Board->IsTurning());
}

TEST_F(GridPushing, AFrameCrossesWalkSpeedTimesItsLengthInSegments)
{
    MakeBoard("####\\n#  #\\n#  #\\n#  #\\n#  #\\n#. #\\n####");
    SetLibraryField(m_Board, "Walk Speed", "25");
    auto player = Place<CSokobanPlayer>("Player", 1, 4);
    Click(1, 0);
    ASSERT_FALSE(m_Board->IsTurning()) << "already facing up";
    m_Board->Update(0.1f);
    EXPECT_TRUE(m_Board->IsMoving());
    EXPECT_NEAR(player->GetPosition().y, 2.0f * kCell, 1e-3f) << "half way from row 2 to row 1";
    EXPECT_NEAR(player->GetPosition().x, 1.5f * kCell, 1e-3f);
    EXPECT_EQ(At(player), SokobanOffset(1, 2));
    m_Board->Update(0.1f);
    EXPECT_FALSE(m_Board->IsMoving());
    EXPECT_EQ(At(player), SokobanOffset(1, 0));
}

TEST_F(GridPushing, AtACornerTheCurveCutsAcrossFromSevenEighthsInToOneEighthOut)
{
    // One way only: right, then down.
    MakeBoard("#####\\n#  ##\\n## ##\\n#####");
    Place<CSokobanPlayer>("Player", 0, 0);
    Click(1, 1);
    ASSERT_EQ(m_Board->GetPath().size(), 3u);
    vec2 tangent;
    const vec2 point = m_Board->GetPathPoint(1, 0.0f, &tangent);
    EXPECT_NEAR(point.x, (0.5f + 7.0f / 8.0f) * kCell, 1e-3f);
    EXPECT_NEAR(point.y, (0.5f + 1.0f / 8.0f) * kCell, 1e-3f);
    // On a straight run the curve is the line.
    const vec2 straight = m_Board->GetPathPoint(0, 0.25f);
    EXPECT_NEAR(straight.x, 0.75f * kCell, 1e-3f);
    EXPECT_NEAR(straight.y, 0.5f * kCell, 1e-3f);
}

TEST_F(GridPushing, StepsTowardsAnAttackedCellTurnBackWithAScareAndAnEscape)
{
    MakeBoard("#######\\n#     #\\n#######");
    auto player = Place<CSokobanPlayer>("Player", 4, 0);
    auto trap = PlaceTrap("Trap", 0, 0, "OXXX");
    WatchPieces(player, nullptr);
    WatchTrap(trap);
    TakeMinigameLog();
    Click(3, 0);
    Play();
    EXPECT_EQ(At(player), SokobanOffset(4, 0));
    EXPECT_EQ(Watched(), (Log{"player OnMoveBegin", "trap OnTriggerBegin", "trap OnScarePlayer", "player OnEscape",
                              "player OnMoveEnd", "trap OnTriggerEnd"}))
        << "the target cell is empty when the attack comes";
    EXPECT_TRUE(player->IsActiveOnBoard());
}

// ---- traps ----

class GridPushingTraps : public GridPushing
{
protected:
    void SetUp() override
    {
        GridPushing::SetUp();
        MakeBoard("#######\\n#     #\\n#     #\\n#######");
        m_Player = Place<CSokobanPlayer>("Player", 3, 0);
        m_Trap = PlaceTrap("Trap", 0, 0, "OXXX\\n X");
        WatchPieces(m_Player, nullptr);
        WatchTrap(m_Trap);
        TakeMinigameLog();
    }
    std::shared_ptr<CParticleEffect2D> GiveEffect()
    {
        auto effect = Make<CParticleEffect2D>("Spark", m_Scene);
        Refer(m_Trap, "Attack Particle Effect", effect);
        return effect;
    }
    std::shared_ptr<CParticleEffect2D> FlyingCopy() const
    {
        std::vector<std::shared_ptr<CParticleEffect2D>> effects;
        m_Trap->CollectDescendants(effects);
        return effects.empty() ? nullptr : effects.front();
    }
    std::shared_ptr<CSokobanPlayer> m_Player;
    std::shared_ptr<CSokobanTrap> m_Trap;
};

TEST_F(GridPushingTraps, ReachStopsAtBlockersOnTheRowButNotOffIt)
{
    EXPECT_EQ(m_Trap->GetTrapOffsets(), (std::vector<SokobanOffset>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}}));
    EXPECT_TRUE(m_Trap->CanReach({3, 0}));
    EXPECT_FALSE(m_Trap->CanReach({0, 0})) << "its own shape";
    EXPECT_FALSE(m_Trap->CanReach({4, 0})) << "not listed";
    auto block = Place<CSokobanBlock>("Block", 1, 0);
    EXPECT_FALSE(m_Trap->CanReach({3, 0}));
    EXPECT_TRUE(m_Trap->CanReach({1, 0})) << "the target's own occupant does not matter";
    EXPECT_TRUE(m_Trap->CanReach({1, 1})) << "off the row: whatever stands between";
    SetLibraryField(block, "Is Blocker", "0");
    EXPECT_TRUE(m_Trap->CanReach({3, 0}));
    SetLibraryField(m_Trap, "Object Layout", "OX");
    EXPECT_FALSE(m_Trap->CanReach({1, 0})) << "the shape covers it";
    SetLibraryField(m_Trap, "Trap Layout", "O X");
    EXPECT_TRUE(m_Trap->GetTrapOffsets().empty());
    EXPECT_FALSE(CellAt(3, 0)->IsUnderAttack());
}

TEST_F(GridPushingTraps, WithoutAnEffectTheWholeAttackHappensInOneCall)
{
    m_Trap->Trigger(CellAt(3, 0));
    EXPECT_TRUE(m_Trap->IsTriggered());
    m_Trap->Attack();
    EXPECT_EQ(Watched(), (Log{"trap OnTriggerBegin", "trap OnAttackBegin", "player OnAttacked", "trap OnAttackEnd",
                              "trap OnTriggerEnd"}));
    EXPECT_FALSE(m_Trap->IsAttacking());
    EXPECT_FALSE(m_Trap->IsTriggered());
    EXPECT_TRUE(m_Player->IsActiveOnBoard()) << "immune by default";
}

TEST_F(GridPushingTraps, AnEffectFliesAttackSpeedCellsPerSecondToTheVictim)
{
    GiveEffect();
    SetLibraryField(m_Trap, "Attack Speed", "2");
    SetLibraryField(m_Player, "Is Immune", "0");
    m_Trap->Trigger(CellAt(3, 0));
    m_Trap->Attack();
    std::shared_ptr<CParticleEffect2D> copy = FlyingCopy();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsFlying());
    EXPECT_NEAR(copy->GetFlightDuration(), 1.5f, 1e-4f) << "192 pixels at 128 pixels per second";
    EXPECT_TRUE(m_Trap->IsAttacking());
    EXPECT_EQ(Watched(), (Log{"trap OnTriggerBegin", "trap OnAttackBegin"}));

    m_Board->Update(1.0f);
    EXPECT_TRUE(m_Trap->IsAttacking());
    EXPECT_TRUE(m_Player->IsActiveOnBoard());
    m_Board->Update(0.6f);
    EXPECT_NEAR(copy->GetPosition().x, 192.0f, 1e-3f);
    EXPECT_FALSE(m_Trap->IsAttacking());
    EXPECT_EQ(Watched(), (Log{"player OnAttacked", "trap OnAttackEnd", "trap OnTriggerEnd"}));
    EXPECT_FALSE(m_Player->IsActiveOnBoard()) << "not immune";
    EXPECT_FALSE(CellAt(3, 0)->GetOccupant()) << "a deactivated victim leaves its cells";
}

TEST_F(GridPushingTraps, AnAttackSpeedOfZeroStrikesAtOnce)
{
    GiveEffect();
    SetLibraryField(m_Trap, "Attack Speed", "0");
    m_Trap->Trigger(CellAt(3, 0));
    m_Trap->Attack();
    EXPECT_EQ(Watched(), (Log{"trap OnTriggerBegin", "trap OnAttackBegin", "player OnAttacked", "trap OnAttackEnd",
                              "trap OnTriggerEnd"}));
    EXPECT_FALSE(FlyingCopy());
    EXPECT_FALSE(m_Trap->IsAttacking());
}

TEST_F(GridPushingTraps, TheFirstBlockerOnTheLineIsTheVictimAndTargetsOffTheLineHitNothing)
{
    auto block = Place<CSokobanBlock>("Block", 1, 0);
    Watch(block, "block", {"OnAttacked"});
    m_Trap->Trigger(CellAt(3, 0));
    m_Trap->Trigger(CellAt(1, 0));
    EXPECT_EQ(m_Trap->GetTargetCell(), CellAt(3, 0)) << "the first offered cell wins";
    m_Trap->Attack();
    EXPECT_EQ(Watched(), (Log{"trap OnTriggerBegin", "trap OnAttackBegin", "block OnAttacked", "trap OnAttackEnd",
                              "trap OnTriggerEnd"}));
    EXPECT_TRUE(block->IsActiveOnBoard());

    // Off the row and column: only the trap's own cell, which holds the trap.
    m_Board->MoveObjectToCoordinate(m_Player, {1, 1}, true);
    m_Trap->Trigger(CellAt(1, 1));
    m_Trap->Attack();
    EXPECT_EQ(Watched(), (Log{"trap OnTriggerBegin", "trap OnTriggerEnd"}));
}

// ---- the whole puzzle ----

std::shared_ptr<IXMLNode> ParseSource(const std::vector<uint8_t>& bytes)
{
    auto document = std::make_shared<CXMLNodeEx>();
    document->Load(std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size())), 0);
    return document;
}

TEST_F(GridPushing, OneClickPushesTheBlockHomeAndTheSolvedBoardFinishesTheMinigameOnce)
{
    // The board is written as a source map and loaded: stored "Is Movable"
    // values come back as they were.
    const std::string layout = "#####\\n#  .#\\n#####";
    {
        std::shared_ptr<CHierarchy> scratch = CHierarchy::Create(false);
        auto board = std::dynamic_pointer_cast<CSokobanBoard>(
            scratch->CreateObject("Board", CSokobanBoard::GetStaticTypeInfo(), nullptr));
        ASSERT_TRUE(board);
        SetLibraryField(board, "Board Layout", layout);
        SizeBoard(board, layout);
        auto player = scratch->CreateObject("Player", CSokobanPlayer::GetStaticTypeInfo(), board);
        auto block = scratch->CreateObject("Block", CSokobanBlock::GetStaticTypeInfo(), board);
        SetLibraryField(block, "Initial coordinate (X)", "1");
        SetLibraryField(block, "Is Movable", "1");
        auto writer = std::make_shared<CMemoryStreamWriter>();
        ASSERT_TRUE(scratch->SaveXmlDocument(writer));
        scratch->Clear();
        m_Map->LoadSourceDocument(ParseSource(writer->GetData()), m_Sokoban);
    }
    m_Board = std::dynamic_pointer_cast<CSokobanBoard>(m_Sokoban->FindChild("Board"));
    ASSERT_TRUE(m_Board);
    auto player = std::dynamic_pointer_cast<CSokobanObject>(m_Board->FindChild("Player"));
    auto block = std::dynamic_pointer_cast<CSokobanObject>(m_Board->FindChild("Block"));
    ASSERT_TRUE(player && block);
    EXPECT_TRUE(block->IsMovable()) << "a loaded block keeps its stored value";
    ASSERT_EQ(m_Board->GetObjects().size(), 2u) << "registered once each";
    auto finish = Make<CFinishMinigameAction>("OnSolved_Finish", m_Board);
    Refer(finish, "Target", m_Sokoban);
    m_Board->Update(0.0f);
    ASSERT_EQ(m_Board->GetCells().size(), 3u);

    m_Sokoban->StartMinigame();
    ASSERT_TRUE(m_Sokoban->IsActive());
    WatchTriggers(m_Sokoban);
    WatchPieces(player, block);
    Watch(m_Board, "board", {"OnSolved", "OnReset"});
    TakeMinigameLog();

    Click(1, 0);
    Play();
    EXPECT_EQ(At(block), SokobanOffset(2, 0));
    EXPECT_EQ(At(player), SokobanOffset(1, 0));
    EXPECT_EQ(Watched(), (Log{"player OnMoveBegin", "block OnPushBegin", "player OnPushBegin", "block OnPushEnd",
                              "player OnPushEnd", "player OnMoveEnd", "board OnSolved", "Minigame finished"}));
    EXPECT_TRUE(m_Sokoban->IsFinished());
    EXPECT_TRUE(m_Board->IsSkipping()) << "the finish locks the board";
    Click(0, 0);
    EXPECT_FALSE(m_Board->IsMoving());
}

TEST_F(GridPushing, SkipOnAnUnsolvedBoardMovesNothingAndResetNeverReArmsOnSolved)
{
    MakeBoard("######\\n#   .#\\n######");
    auto player = Place<CSokobanPlayer>("Player", 0, 0);
    auto block = Place<CSokobanBlock>("Block", 2, 0);
    Watch(m_Board, "board", {"OnSolved", "OnReset"});
    TakeMinigameLog();

    m_Board->Skip();
    EXPECT_TRUE(Watched().empty());
    EXPECT_EQ(At(block), SokobanOffset(2, 0));
    Click(1, 0);
    EXPECT_FALSE(m_Board->IsMoving()) << "no input while skipping";

    m_Board->Reset();
    EXPECT_EQ(Watched(), (Log{"board OnReset"}));
    Click(1, 0);
    Play();
    Click(2, 0);
    Play();
    ASSERT_EQ(At(block), SokobanOffset(3, 0));
    EXPECT_EQ(Watched(), (Log{"board OnSolved"}));
    m_Board->Reset();
    EXPECT_EQ(At(block), SokobanOffset(2, 0));
    Click(1, 0);
    Play();
    Click(2, 0);
    Play();
    EXPECT_EQ(At(block), SokobanOffset(3, 0));
    EXPECT_TRUE(m_Board->GetSolved());
    EXPECT_EQ(Watched(), (Log{"board OnReset"})) << "\"OnSolved\" is spent";
}

TEST_F(GridPushing, ASolvingMoveWalksToTheFinalCellBeforeItsMoveEnd)
{
    MakeBoard("######\\n#  .$#\\n######");
    auto player = Place<CSokobanPlayer>("Player", 0, 0);
    auto block = Place<CSokobanBlock>("Block", 1, 0);
    WatchPieces(player, nullptr);
    Watch(m_Board, "board", {"OnSolved"});
    TakeMinigameLog();
    Click(1, 0);
    Play();
    // The block on (2, 0) blocks the way to the final cell: not visited.
    EXPECT_EQ(At(player), SokobanOffset(1, 0));
    EXPECT_EQ(Watched(), (Log{"player OnMoveBegin", "player OnPushBegin", "player OnPushEnd", "player OnMoveEnd",
                              "board OnSolved"}));
}

TEST_F(GridPushing, ASolvingMoveWalksOnToAFreeFinalCellWithoutASecondMoveBegin)
{
    MakeBoard("######\\n#$ @ #\\n######");
    auto player = Place<CSokobanPlayer>("Player", 3, 0);
    WatchPieces(player, nullptr);
    Watch(m_Board, "board", {"OnSolved"});
    TakeMinigameLog();
    Click(2, 0);
    Play();
    EXPECT_EQ(At(player), SokobanOffset(0, 0)) << "on to the final cell";
    EXPECT_EQ(Watched(), (Log{"player OnMoveBegin", "player OnMoveEnd", "board OnSolved"}));
}

// ---- objects ----

TEST_F(GridPushing, ActivationRaisesItsEventAndShowsOrHidesAsTheObjectSays)
{
    MakeBoard("####\\n#  #\\n####");
    auto block = Place<CSokobanBlock>("Block", 0, 0);
    Watch(block, "block", {"OnActivate", "OnDeactivate"});
    TakeMinigameLog();
    block->Activate();
    EXPECT_TRUE(Watched().empty()) << "already active";

    SetLibraryField(block, "Hide While Deactivating", "1");
    block->Deactivate();
    EXPECT_EQ(Watched(), (Log{"block OnDeactivate"}));
    EXPECT_FALSE(block->IsVisibleFlagSet()) << "hidden at once";
    EXPECT_FALSE(CellAt(0, 0)->GetOccupant());

    block->Activate();
    EXPECT_EQ(Watched(), (Log{"block OnActivate"}));
    EXPECT_FALSE(block->IsVisibleFlagSet()) << "\"Show While Activating\" is clear";
    EXPECT_EQ(CellAt(0, 0)->GetOccupant(), block);
    SetLibraryField(block, "Show While Activating", "1");
    SetLibraryField(block, "Hide Duration", "2");
    block->Deactivate();
    block->Activate();
    EXPECT_TRUE(block->IsVisibleFlagSet());

    block->Deactivate();
    EXPECT_TRUE(block->IsVisibleFlagSet()) << "fading out over two seconds";
    block->Update(2.1f);
    EXPECT_FALSE(block->IsVisibleFlagSet());

    TakeMinigameLog();
    SetLibraryField(block, "Is Initially Active", "0");
    EXPECT_FALSE(block->IsActiveOnBoard());
    SetLibraryField(block, "Is Initially Active", "1");
    EXPECT_TRUE(block->IsActiveOnBoard());
    EXPECT_TRUE(Watched().empty()) << "an edit raises nothing";
}

TEST_F(GridPushing, ObjectsWithoutABoardStillSwitchTheirActivity)
{
    auto loose = Make<CSokobanBlock>("Loose", m_Scene);
    Watch(loose, "block", {"OnDeactivate"});
    TakeMinigameLog();
    loose->Deactivate();
    EXPECT_FALSE(loose->IsActiveOnBoard());
    EXPECT_FALSE(loose->IsUnderAttack());
    EXPECT_EQ(Watched(), (Log{"block OnDeactivate"}));
}

// ---- the minigame ----

TEST_F(GridPushing, TheMinigameDrivesTheFirstBoardAndRunsWithoutOne)
{
    m_Sokoban->StartMinigame();
    EXPECT_FALSE(m_Sokoban->GetBoard());
    m_Sokoban->SkipMinigame();
    EXPECT_TRUE(m_Sokoban->IsFinished());

    StartOver();
    m_Sokoban = Make<CSokobanMinigame>("Sokoban", m_Scene);
    SetLibraryField(m_Sokoban, "Create hidden", "1");
    SetLibraryField(m_Sokoban, "Hide while finishing", "1");
    auto first = MakeBoard("####\\n#  #\\n####", "First");
    auto second = MakeBoard("####\\n#  #\\n####", "Second");
    m_Board = first;
    auto player = Place<CSokobanPlayer>("Player", 0, 0);
    Watch(first, "board", {"OnReset"});
    TakeMinigameLog();
    m_Sokoban->StartMinigame();
    EXPECT_EQ(m_Sokoban->GetBoard(), first);
    EXPECT_FALSE(m_Sokoban->IsVisibleFlagSet()) << "created hidden";
    EXPECT_EQ(Watched(), (Log{"board OnReset"}));

    Click(1, 0);
    Play();
    m_Sokoban->ResetMinigame();
    EXPECT_EQ(At(player), SokobanOffset(0, 0));
    m_Sokoban->SkipMinigame();
    EXPECT_TRUE(first->IsSkipping());
    EXPECT_FALSE(second->IsSkipping());
    EXPECT_TRUE(m_Sokoban->IsFinished());
}

// The puzzle as the game meets it: a stored map whose room starts the
// minigame, the board tapped through the input queue, the project's leaving
// and a compiled save.
class GridPushingPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto sokoban = Make<CSokobanMinigame>("Sokoban", m_Scene);
        auto board = Make<CSokobanBoard>("Board", sokoban);
        ASSERT_TRUE(sokoban && board);
        Dress(sokoban, board);
        Refer(Make<CFinishMinigameAction>("OnSolved_Finish", board), "Target", sokoban);
        ListActions(sokoban, {"OnFinished"});
        WireRoom(sokoban);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        FindPieces();
    }
    // The board's layout and pieces as the map's author laid them out.
    virtual void Dress(const std::shared_ptr<CSokobanMinigame>&, const std::shared_ptr<CSokobanBoard>& board)
    {
        // Three cells: two of floor and the block's target on the right.
        SetLibraryField(board, "Board Layout", "#####\\n#  .#\\n#####");
        board->SetPosition({100.0f, 100.0f});
        board->SetWidth(3.0f * kCell);
        board->SetHeight(kCell);
        auto player = Make<CSokobanPlayer>("Player", board);
        auto block = Make<CSokobanBlock>("Block", board);
        SetLibraryField(block, "Initial coordinate (X)", "1");
        SetLibraryField(block, "Is Movable", "1");
        // Taps go through the pieces to the board, as through its cells.
        player->SetNoInput(true);
        block->SetNoInput(true);
    }
    void FindPieces()
    {
        m_Sokoban = Find<CSokobanMinigame>("Scene.Sokoban");
        m_Board = Find<CSokobanBoard>("Scene.Sokoban.Board");
        m_Player = Find<CSokobanObject>("Scene.Sokoban.Board.Player");
        m_Block = Find<CSokobanObject>(m_BlockPath);
    }
    void Tap(int32_t x, int32_t y) { Click(m_Board->LocalToGlobal(m_Board->CellCentre(x, y), true)); }
    // Where the cell is drawn, and the pointer aimed there.
    vec2 Drawn(int32_t x, int32_t y) const
    {
        std::shared_ptr<CSokobanCell> cell = m_Board->GetCell(x, y);
        EXPECT_TRUE(cell) << x << ", " << y;
        return cell ? cell->GetGlobalPosition() : vec2();
    }
    void TapDrawn(int32_t x, int32_t y)
    {
        Click(Drawn(x, y));
        Frames(60);
    }
    void DragDrawn(SokobanOffset from, SokobanOffset to)
    {
        MouseDrag(Line(Drawn(from.first, from.second), Drawn(to.first, to.second), 6));
        Frames(90);
    }
    // Saved as the project saves, loaded and the room entered again.
    void SaveBetweenSteps()
    {
        LeaveToSave();
        SaveAndLoad();
        Enter();
        FindPieces();
        Frame();
    }
    // What the project does before an ordinary save.
    void LeaveToSave()
    {
        m_Map->FinishAnimations(2);
        m_Map->Deactivate();
        m_Map->FinishAnimations(4);
        m_Map->StopObjects();
    }

    std::shared_ptr<CSokobanMinigame> m_Sokoban;
    std::shared_ptr<CSokobanBoard> m_Board;
    std::shared_ptr<CSokobanObject> m_Player, m_Block;
    std::string m_BlockPath = "Scene.Sokoban.Board.Block";
};

// The lock the finish puts on the board lives only while the map runs: a
// finished puzzle saved and loaded must not take moves again.
TEST_F(GridPushingPlay, ATappedPushSolvesAndTheFinishedBoardStaysLockedAfterASave)
{
    ASSERT_TRUE(m_Sokoban && m_Sokoban->IsActive());
    Tap(1, 0);
    Frames(60);
    EXPECT_EQ(m_Block->GetCoordinate(), SokobanOffset(2, 0));
    ASSERT_TRUE(m_Sokoban->IsFinished());

    LeaveToSave();
    SaveAndLoad();
    Enter();
    FindPieces();
    ASSERT_TRUE(m_Sokoban->IsFinished());
    Frames(2);
    const SokobanOffset player = m_Player->GetCoordinate();
    Tap(player.first == 0 ? 1 : 0, 0);
    Frames(60);
    EXPECT_EQ(m_Player->GetCoordinate(), player) << "a finished puzzle takes no moves";
    EXPECT_TRUE(m_Board->IsSkipping());
}

// The board and its minigame centre their pivots at positions of their own;
// the pointer aims at the cells where they are drawn.
class GridPushingPivotPlay : public GridPushingPlay
{
protected:
    void SetUp() override
    {
        GridPushingPlay::SetUp();
        Frame();
    }
    void Dress(const std::shared_ptr<CSokobanMinigame>& sokoban, const std::shared_ptr<CSokobanBoard>& board) override
    {
        // Two rows of five: the block starts on (1, 1), its target is (3, 1).
        SetLibraryField(board, "Board Layout", "#######\\n#     #\\n#   . #\\n#######");
        Centre(*sokoban, {400.0f, 300.0f}, {500.0f, 350.0f});
        Centre(*board, {5.0f * kCell, 2.0f * kCell}, {30.0f, -20.0f});
        // The block stands in a group of the board's with a pivot of its own.
        auto pieces = Make<CWidget>("Pieces", board);
        Centre(*pieces, {100.0f, 100.0f}, {-40.0f, 10.0f});
        pieces->SetNoInput(true);
        auto player = Make<CSokobanPlayer>("Player", board);
        auto block = Make<CSokobanBlock>("Block", pieces);
        SetLibraryField(block, "Initial coordinate (X)", "1");
        SetLibraryField(block, "Initial coordinate (Y)", "1");
        SetLibraryField(block, "Is Movable", "1");
        player->SetNoInput(true);
        block->SetNoInput(true);
        m_BlockPath = "Scene.Sokoban.Board.Pieces.Block";
    }
    static void Centre(CHierarchyObject2D& object, const vec2& size, const vec2& position)
    {
        object.SetWidth(size.x);
        object.SetHeight(size.y);
        object.SetPivotInCenter(true);
        object.SetPosition(position);
    }
};

TEST_F(GridPushingPivotPlay, TapsAndDragsOnTheDrawnCellsWalkAndPushTheBlockHome)
{
    // The board's corner, where its picture and its hit area start.
    const vec2 corner = m_Board->LocalToGlobal({0.0f, 0.0f}, true);
    ASSERT_EQ(corner, vec2(370.0f, 266.0f));
    EXPECT_EQ(Drawn(0, 0), corner + vec2(0.5f * kCell, 0.5f * kCell)) << "the grid fills the board's rectangle";
    EXPECT_EQ(m_Block->GetGlobalPosition(), Drawn(1, 1)) << "the block is drawn on its cell";
    TapDrawn(0, 1);
    EXPECT_EQ(m_Player->GetCoordinate(), SokobanOffset(0, 1));
    EXPECT_EQ(m_Player->GetGlobalPosition(), Drawn(0, 1));
    TapDrawn(1, 1);
    EXPECT_EQ(m_Block->GetCoordinate(), SokobanOffset(2, 1)) << "a tap on the drawn block pushes it";
    EXPECT_EQ(m_Block->GetGlobalPosition(), Drawn(2, 1));
    DragDrawn({2, 1}, {3, 1});
    EXPECT_EQ(m_Block->GetCoordinate(), SokobanOffset(3, 1)) << "a drag from the drawn block pushes it";
    EXPECT_TRUE(m_Sokoban->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// The game saved and loaded after every step and in the middle of a walk
// goes on from the player's arrangement to the win.
TEST_F(GridPushingPivotPlay, AGameSavedAfterEveryStepGoesOnFromThePlayersArrangement)
{
    auto expectAt = [this](SokobanOffset player, SokobanOffset block) {
        EXPECT_EQ(m_Player->GetCoordinate(), player);
        EXPECT_EQ(m_Block->GetCoordinate(), block);
        EXPECT_EQ(m_Player->GetGlobalPosition(), Drawn(player.first, player.second));
        EXPECT_EQ(m_Block->GetGlobalPosition(), Drawn(block.first, block.second));
        EXPECT_EQ(m_Board->GetCell(block.first, block.second)->GetOccupant(), m_Block);
    };
    TapDrawn(2, 0);
    SaveBetweenSteps();
    expectAt({2, 0}, {1, 1});
    const float facing = m_Player->GetRotation();
    EXPECT_NEAR(facing, 3.1415927f / 2.0f, 1e-5f) << "facing right, where the walk went";

    // Saved while the player walks down and back along the bottom row: the
    // walk ends as the game is saved.
    Click(Drawn(0, 1));
    Frames(3);
    ASSERT_TRUE(m_Board->IsMoving());
    SaveBetweenSteps();
    EXPECT_FALSE(m_Board->IsMoving());
    expectAt({0, 1}, {1, 1});

    TapDrawn(1, 1);
    SaveBetweenSteps();
    expectAt({1, 1}, {2, 1});
    EXPECT_FALSE(m_Sokoban->IsFinished());
    DragDrawn({2, 1}, {3, 1});
    EXPECT_EQ(m_Block->GetCoordinate(), SokobanOffset(3, 1));
    EXPECT_TRUE(m_Sokoban->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    SaveBetweenSteps();
    expectAt({2, 1}, {3, 1});
    EXPECT_TRUE(m_Sokoban->IsFinished());
}

// A trap strikes a block that is not immune once the push ends; its spark
// is in the air when the game is saved.
class GridPushingTrapPlay : public GridPushingPlay
{
protected:
    void Dress(const std::shared_ptr<CSokobanMinigame>&, const std::shared_ptr<CSokobanBoard>& board) override
    {
        // The player's target is (0, 1); the trap on (2, 1) watches (2, 0).
        SetLibraryField(board, "Board Layout", "######\\n#    #\\n#@   #\\n######");
        board->SetPosition({100.0f, 100.0f});
        board->SetWidth(4.0f * kCell);
        board->SetHeight(2.0f * kCell);
        auto player = Make<CSokobanPlayer>("Player", board);
        auto block = Make<CSokobanBlock>("Block", board);
        auto trap = Make<CSokobanTrap>("Trap", board);
        SetLibraryField(block, "Initial coordinate (X)", "1");
        SetLibraryField(block, "Is Movable", "1");
        SetLibraryField(block, "Is Immune", "0");
        SetLibraryField(block, "Hide While Deactivating", "1");
        SetLibraryField(block, "Hide Duration", "0.5");
        SetLibraryField(trap, "Initial coordinate (X)", "2");
        SetLibraryField(trap, "Initial coordinate (Y)", "1");
        SetLibraryField(trap, "Trap Layout", "X\\nO");
        Refer(trap, "Attack Particle Effect", Make<CParticleEffect2D>("Spark", m_Scene));
        for (const auto& piece : {std::static_pointer_cast<CSokobanObject>(player),
                                  std::static_pointer_cast<CSokobanObject>(block),
                                  std::static_pointer_cast<CSokobanObject>(trap)})
            piece->SetNoInput(true);
    }
    std::shared_ptr<CSokobanTrap> Trap() const { return Find<CSokobanTrap>("Scene.Sokoban.Board.Trap"); }
    size_t Sparks() const
    {
        std::vector<std::shared_ptr<CParticleEffect2D>> sparks;
        Trap()->CollectDescendants(sparks);
        return sparks.size();
    }
    size_t ObjectsUnderTheRoot() const
    {
        std::vector<std::shared_ptr<CHierarchyObject>> objects;
        m_Map->GetRoot()->CollectDescendants(objects);
        return objects.size();
    }
};

TEST_F(GridPushingTrapPlay, ABlockStruckAsTheGameIsSavedStaysOffTheBoardAfterTheLoad)
{
    Frame();
    Click(Drawn(1, 0));
    Frames(20);
    ASSERT_EQ(m_Block->GetCoordinate(), SokobanOffset(2, 0));
    ASSERT_EQ(Sparks(), 1u) << "the spark flies to the block";
    ASSERT_TRUE(m_Block->IsActiveOnBoard());
    const size_t objects = ObjectsUnderTheRoot();
    SaveBetweenSteps();
    EXPECT_FALSE(m_Block->IsActiveOnBoard()) << "struck as the spark landed";
    EXPECT_FALSE(m_Block->IsVisibleFlagSet()) << "and hidden";
    EXPECT_FALSE(m_Board->GetCell(2, 0)->GetOccupant());
    EXPECT_FALSE(Trap()->IsTriggered());
    EXPECT_EQ(Sparks(), 0u) << "no spark comes back with the load";
    EXPECT_EQ(ObjectsUnderTheRoot(), objects - 1) << "the spark's copy goes when it lands";
    EXPECT_EQ(m_Player->GetCoordinate(), SokobanOffset(1, 0));
    TapDrawn(0, 1);
    EXPECT_TRUE(m_Sokoban->IsFinished());
}

} // namespace
} // namespace Kelvo::test
