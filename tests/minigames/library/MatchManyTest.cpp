// The match-many board headless: its grid from laid-out tiles, generated
// tiles, gem groups and the click's destruction wave, shields, the piece's
// states and slide, the gem's pulse, refilling, ghosts and the win.
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

#include "core/base/Random.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/minigames_xi/match_many/MMGem.h"
#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"
#include "minigames/library/minigames_xi/match_many/MMShield.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "tests/minigames/library/MatchManyBoardFixture.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

TEST_F(MatchManyBoard, AMissingColumnStaysAnEmptyColumnAndAMissingRowCloses)
{
    Lay({"AA.A", "AA.A"});
    m_Board->BuildGrid();
    ASSERT_EQ(m_Board->GetGrid().size(), 2u);
    ASSERT_EQ(m_Board->GetGrid()[0].size(), 4u) << "80 > 2 x 40 - 20";
    EXPECT_FALSE(Tile(0, 2));
    EXPECT_TRUE(Tile(1, 3));

    StartOver();
    SetUp();
    Lay({"AA", "AA", "..", "AA"});
    m_Board->BuildGrid();
    ASSERT_EQ(m_Board->GetGrid().size(), 3u) << "80 <= 2 x 40 + 20";
    EXPECT_TRUE(Tile(2, 0)) << "the row below the gap follows at once";
}

TEST_F(MatchManyBoard, GeneratingTilesMakesNamedTilesInRowsAndResetsTheAction)
{
    const std::string group = "Tiles generation";
    SetLibraryField(m_Board, "Rows count", "2", &group);
    SetLibraryField(m_Board, "Columns count", "3", &group);
    LibraryField(m_Board, "Generate tiles", &group)->SetBool(true);
    const char* names[] = {"tile_0_0", "tile_0_1", "tile_0_2", "tile_1_0", "tile_1_1", "tile_1_2"};
    const vec2 places[] = {{0, 0}, {25, 0}, {50, 0}, {0, 25}, {25, 25}, {50, 25}};
    ASSERT_EQ(m_Tiles->GetChildCount(), 6);
    for (int i = 0; i < 6; ++i) {
        auto tile = std::dynamic_pointer_cast<CMMTile>(m_Tiles->GetChild(i));
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->GetName(), names[i]);
        EXPECT_EQ(tile->GetPosition(), places[i]) << names[i];
        EXPECT_EQ(tile->GetWidth(), 25.0f);
        EXPECT_EQ(tile->GetTextureName(), "tile_template.png");
    }
    EXPECT_EQ(LibraryField(m_Board, "Generate tiles", &group)->GetText(), "0");
}

// The counts are stored: a damaged one makes no more tiles than a side holds
// and is told, where it made tiles until memory ran out.
TEST_F(MatchManyBoard, GeneratedTilesAreBoundedWhateverTheStoredCounts)
{
    const std::string group = "Tiles generation";
    for (const auto& [rows, columns, made] : {std::tuple{"2000000000", "1", 64}, std::tuple{"3", "2147483647", 192},
                                              std::tuple{"-5", "4", 0}}) {
        SCOPED_TRACE(std::string(rows) + " x " + columns);
        while (m_Tiles->GetChildCount() > 0)
            m_Tiles->RemoveChildAt(0);
        SetLibraryField(m_Board, "Rows count", rows, &group);
        SetLibraryField(m_Board, "Columns count", columns, &group);
        Kelvo::Test::CLogCapture log;
        LibraryField(m_Board, "Generate tiles", &group)->SetBool(true);
        EXPECT_EQ(m_Tiles->GetChildCount(), made);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("at most 64 a side are made"), std::string::npos) << log.Lines()[0];
    }
}

TEST_F(MatchManyBoard, HoverLiftsGroupsOfThreeOnlyAlongEdges)
{
    Lay({"ABA", "ABB", "AAB"});
    Begin();
    auto hover = [](const std::shared_ptr<CMMGem>& gem) { gem->OnMouseEnter(gem, vec2()); };
    hover(GemAt(0, 0));
    for (auto [r, c] : {std::pair{0, 0}, {1, 0}, {2, 0}, {2, 1}})
        EXPECT_FLOAT_EQ(GemAt(r, c)->GetScale().x, 1.15f) << r << c;
    EXPECT_FLOAT_EQ(GemAt(0, 2)->GetScale().x, 1.0f) << "a lone A of another group";
    GemAt(0, 0)->OnMouseLeave(GemAt(0, 0), vec2());
    EXPECT_FLOAT_EQ(GemAt(2, 1)->GetScale().x, 1.0f);

    StartOver();
    SetUp();
    Lay({"ABA", "BAB", "ABB"});
    Begin();
    hover(GemAt(1, 1));
    EXPECT_TRUE(GemAt(1, 1)->GetMatchGroup().empty()) << "diagonal neighbours are no group";
    Tile(1, 2)->ClearTile();
    hover(GemAt(2, 2));
    EXPECT_TRUE(GemAt(2, 2)->GetMatchGroup().empty()) << "two B: no highlight";
    EXPECT_FLOAT_EQ(GemAt(2, 2)->GetScale().x, 1.0f);
}

TEST_F(MatchManyBoard, AClickDestroysTheGroupInAWaveFromTheClickedGem)
{
    Lay({"AB", "AB", "AB"}, 100.0f);
    Begin();
    GemAt(1, 1)->OnClick(CLICK_RIGHT, vec2());
    EXPECT_EQ(GemAt(1, 1)->GetState(), 0) << "right clicks do nothing";
    GemAt(0, 1)->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(GemAt(0, 1)->GetState(), 1);
    EXPECT_FLOAT_EQ(GemAt(0, 1)->GetDestructionDelay(), 0.0f);
    EXPECT_FLOAT_EQ(GemAt(1, 1)->GetDestructionDelay(), 0.25f);
    EXPECT_FLOAT_EQ(GemAt(2, 1)->GetDestructionDelay(), 0.5f) << "200 px at 400 px/s";
    EXPECT_EQ(GemAt(0, 0)->GetState(), 0);
}

TEST_F(MatchManyBoard, ASpecialPieceJoinsATouchingGroupOnceButDoesNotCarryIt)
{
    m_Others.push_back(MakeTemplate<CMMHOPickItem>("Pick"));
    Lay({"AA0A", "A0AA", "AAAB"});
    Begin();
    std::vector<std::shared_ptr<CMMObject>> marked;
    std::vector<std::shared_ptr<CMMObject>> scanned;
    m_Board->CollectMatchGroup(GemAt(0, 0), marked);
    m_Board->CollectMatchGroupByScan(GemAt(0, 0), scanned);
    EXPECT_EQ(marked, scanned) << "the bitmap keeps the reference's order";
    const std::vector<std::shared_ptr<CMMObject>> expected = {
        GemAt(0, 0), GemAt(1, 0), GemAt(2, 0), GemAt(2, 1), Tile(1, 1)->GetCurrentGem(), GemAt(2, 2),
        GemAt(1, 2), Tile(0, 2)->GetCurrentGem(), GemAt(1, 3), GemAt(0, 3), GemAt(0, 1)};
    EXPECT_EQ(marked, expected) << "up, left, down, right, depth first; specials end the walk";
    GemAt(0, 0)->OnClick(CLICK_TOUCH, vec2());
    EXPECT_EQ(Tile(1, 1)->GetCurrentGem()->GetState(), 1) << "the touching pick item is hit too";
    EXPECT_EQ(GemAt(2, 3)->GetState(), 0);
}

TEST_F(MatchManyBoard, AShieldedGemIgnoresHoverAndClickAndTakesItsShieldAlong)
{
    Lay({"A", "A", "A"});
    auto shield = MakeTemplate<CMMShield>("S");
    Refer(m_Tiles->GetChild(0), "Shield", shield);
    Begin();
    std::shared_ptr<CMMShield> cover = Tile(0, 0)->GetCurrentShield();
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->IsNoInput());
    GemAt(0, 0)->OnMouseEnter(GemAt(0, 0), vec2());
    EXPECT_FALSE(GemAt(0, 0)->IsMarked());
    GemAt(0, 0)->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(GemAt(1, 0)->GetState(), 0);
    GemAt(1, 0)->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(GemAt(0, 0)->GetState(), 1) << "collected through its neighbour";
    EXPECT_EQ(cover->GetState(), 1);
    EXPECT_FALSE(Tile(0, 0)->GetShieldTemplate());
}

TEST_F(MatchManyBoard, ADelayedPieceWaitsUntilTheSummedFramesPassIt)
{
    Lay({"A"});
    Begin();
    std::shared_ptr<CMMGem> gem = GemAt(0, 0);
    gem->StartDestruction(0.25f);
    Frames(5);
    EXPECT_EQ(gem->GetState(), 1) << "0.25 s not yet passed";
    Frames(1);
    EXPECT_NE(gem->GetState(), 1);
}

TEST_F(MatchManyBoard, SlidingTurnsTowardsTheCellOrigin)
{
    Lay({"A"});
    Begin();
    std::shared_ptr<CMMGem> gem = GemAt(0, 0);
    for (auto [x, speed] : {std::pair{-10.0f, 200.0f}, {0.0f, -200.0f}}) {
        gem->SetState(0);
        gem->SetPosition(vec2(x, -40.0f));
        gem->SetState(4);
        EXPECT_EQ(gem->GetVelocity().x, speed) << x;
        gem->SetVelocity(vec2(7.0f, 0.0f));
        gem->SetState(4);
        EXPECT_EQ(gem->GetVelocity().x, 7.0f) << "the same state again changes nothing";
    }
}

TEST_F(MatchManyBoard, APulseShrinksChangesKindAndEndsWhole)
{
    Lay({"A"});
    Begin();
    std::shared_ptr<CMMGem> gem = GemAt(0, 0);
    EXPECT_FALSE(gem->StartPulse(nullptr));
    ASSERT_TRUE(gem->StartPulse(m_B));
    Frames(5);
    EXPECT_NEAR(gem->GetScale().x, 1.0f - CatmullRom(-0.1f, 0.0f, 1.0f, 1.1f, 0.5f), 1e-4f);
    EXPECT_EQ(gem->GetTemplateObject(), m_A);
    Frames(5);
    EXPECT_NEAR(gem->GetScale().x, 0.0f, 1e-4f) << "smallest at 0.5 s";
    EXPECT_EQ(gem->GetTemplateObject(), m_B) << "the kind changes at its smallest";
    EXPECT_EQ(gem->GetTextureName(), "B.png");
    Frames(11);
    EXPECT_EQ(gem->GetState(), 0);
    EXPECT_EQ(gem->GetScale(), vec2(1.0f, 1.0f));
    EXPECT_EQ(gem->GetRotation(), 0.0f);
}

TEST_F(MatchManyBoard, ATopTileGetsARandomGemOneTileAboveFalling)
{
    Lay({"A", "A"});
    Begin();
    Tile(0, 0)->ClearTile();
    std::shared_ptr<CMMObject> fresh = m_Board->GenerateGem(Tile(0, 0));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->GetParent(), Tile(0, 0));
    EXPECT_EQ(fresh->GetPosition(), vec2(0.0f, -40.0f));
    EXPECT_EQ(fresh->GetState(), 4);
    const auto source = fresh->GetTemplateObject();
    EXPECT_TRUE(source == m_A || source == m_B);
}

TEST_F(MatchManyBoard, APieceThatIsNoGemBlocksItsColumnAndDiagonals)
{
    m_Others.push_back(MakeTemplate<CMMObject>("Rock"));
    Lay({"A0A", "AAA"});
    Begin();
    Tile(1, 1)->ClearTile();
    EXPECT_FALSE(m_Board->GenerateGem(Tile(1, 1))) << "not even diagonally";
}

TEST_F(MatchManyBoard, AboveLeftWaitsForAnEmptyLeftTile)
{
    Lay({"AA.", "AAA"});
    SetLibraryField(m_Tiles->FindChild("tile_1_2"), "Is Gem Drop Target", "0");
    Begin();
    Tile(1, 2)->ClearTile();
    Tile(1, 1)->ClearTile();
    Tile(0, 1)->ClearTile();
    EXPECT_FALSE(m_Board->GenerateGem(Tile(1, 2))) << "above-left refused while the left tile is empty";
    std::shared_ptr<CMMGem> left = GemAt(0, 0);
    std::shared_ptr<CMMObject> given = m_Board->GenerateGem(Tile(1, 1));
    EXPECT_EQ(given, left) << "above-left taken";
    EXPECT_EQ(given->GetState(), 4);
}

TEST_F(MatchManyBoard, RefillHaltsWhileTheBoardIsPaused)
{
    Lay({"A", "A"});
    Begin();
    Tile(0, 0)->ClearTile();
    m_Board->SetHudVisible(true);
    Frames(2);
    EXPECT_FALSE(Tile(0, 0)->GetCurrentGem());
    m_Board->SetHudVisible(false);
    Frames(1);
    EXPECT_TRUE(Tile(0, 0)->GetCurrentGem());
}

TEST_F(MatchManyBoard, WithoutGarbageNoGhostsAndLeavingPiecesGoUpThreeLevels)
{
    Refer(m_A, "Destroy scenario", MakeTimedScenario("Boom", 1.0f, m_A));
    Lay({"A", "A", "A"});
    SetLibraryField(m_A, "Destruction type", "2");
    Begin();
    EXPECT_EQ(m_Board->GetGhostPoolSize(), 0u);
    std::shared_ptr<CMMGem> gem = GemAt(0, 0);
    gem->StartDestruction(0.0f);
    m_Board->SetHudVisible(true);
    Frames(1);
    EXPECT_EQ(gem->GetState(), 1) << "pieces freeze while paused";
    m_Board->SetHudVisible(false);
    m_Map->Update(0.01f);
    ASSERT_EQ(gem->GetState(), 2);
    std::shared_ptr<CScenario> own = gem->GetDestroyScenarioRef().Get();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->GetParent(), gem) << "the copy plays its own copy of the scenario";
    EXPECT_TRUE(own->IsPlaying());
    m_Map->Update(0.01f);
    EXPECT_EQ(gem->GetState(), 3);
    EXPECT_NE(Tile(0, 0)->GetCurrentGem(), gem) << "released";
    EXPECT_EQ(gem->GetParent(), m_Board) << "the tile's grandparent takes it";
    Frames(25);
    EXPECT_FALSE(m_Map->FindObjectById(gem->GetGUID())) << "removed once its scenario ended";
}

TEST_F(MatchManyBoard, GhostsArePooledAndFlyToTheTarget)
{
    auto garbage = Make<CWidget>("Garbage", m_Board);
    auto target = Make<CWidget>("Target", m_Board);
    target->SetPosition(vec2(300.0f, 100.0f));
    Refer(m_Board, "Garbage", garbage);
    Refer(m_A, "Ghost target", target);
    Lay({"A", "A", "A"});
    Begin();
    ASSERT_EQ(m_Board->GetGhostPoolSize(), 3u);
    EXPECT_EQ(garbage->GetChild(2)->GetName(), "ghost_2");
    GemAt(0, 0)->OnClick(CLICK_LEFT, vec2());
    m_Map->Update(0.01f);
    m_Map->Update(0.01f);
    EXPECT_EQ(m_Board->GetGhostPoolSize(), 2u) << "one ghost flies";
    auto ghost = std::dynamic_pointer_cast<CMMGhost>(target->GetChild(0));
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(ghost->IsFlying());
    EXPECT_EQ(ghost->GetTarget(), target->GetGlobalPosition());
}

TEST_F(MatchManyBoard, AWinWithoutPickedItemClearsTheBoardAndReportsAtOnce)
{
    auto garbage = Make<CWidget>("Garbage", m_Board);
    Refer(m_Board, "Garbage", garbage);
    Refer(m_Board, "Win scenario", MakeTimedScenario("Win", 1.0f));
    ListActions(m_Board, {"OnFinished"});
    Lay({"AB", "AB"});
    Begin();
    m_Board->HoNotifyA();
    EXPECT_FALSE(m_Board->IsGameActive());
    EXPECT_TRUE(m_Board->IsWinReported()) << "no pick item found anything: nothing to hand over";
    EXPECT_TRUE(m_Board->IsHudVisible());
    EXPECT_EQ(garbage->GetChildCount(), 0);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(Tile(r, c)->GetChildCount(), 0);
    EXPECT_TRUE(MinigameLogOf("OnFinished").empty());
}

} // namespace
} // namespace Kelvo::test
