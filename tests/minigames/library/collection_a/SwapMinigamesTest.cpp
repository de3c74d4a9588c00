// The two swap puzzles: boards built and re-laid out from their fields, the
// exchange rules (shared features of near tiles; side neighbours), slides
// that end in the win test, hit tests on home cells, shuffles by random
// exchanges, selection by clicks, drops and skips.
#include "minigames/library/collection_a/SwapNeighboursMinigame.h"
#include "minigames/library/collection_a/SwapSimilarMinigame.h"

#include "core/base/Random.h"
#include "effects/particles/ParticleEffect2D.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kSwapFrame = 1.0f / 60.0f;

class SwapBoards : public MinigameTest
{
protected:
    // Built by the board builder on creation, then cut to the size.
    std::shared_ptr<CSwapSimilarMinigame> MakeSimilar(int columns, int rows)
    {
        auto game = Make<CSwapSimilarMinigame>("Similar", m_Scene);
        SetLibraryField(game, "Board Columns", std::to_string(columns));
        SetLibraryField(game, "Board Rows", std::to_string(rows));
        ListActions(game, {"OnFinished"});
        return game;
    }
    std::shared_ptr<CSwapNeighboursMinigame> MakeNeighbours(int columns, int rows)
    {
        auto game = Make<CSwapNeighboursMinigame>("Neighbours", m_Scene);
        SetLibraryField(game, "Board Columns", std::to_string(columns));
        SetLibraryField(game, "Board Rows", std::to_string(rows));
        ListActions(game, {"OnFinished"});
        return game;
    }
    static void SetFeatures(const std::shared_ptr<CSwapSimilarMGElement>& tile, const std::vector<std::string>& values)
    {
        SetLibraryTexts(tile, "Features", values);
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kSwapFrame)
            m_Map->Update(kSwapFrame);
    }
    template <class Tile>
    static std::vector<vec2> Homes(const std::vector<std::shared_ptr<Tile>>& tiles)
    {
        std::vector<vec2> homes;
        for (const auto& tile : tiles)
            homes.push_back(tile->Motion().home);
        return homes;
    }
    static void Drag(const std::shared_ptr<CWidget>& tile, const vec2& from, const vec2& to)
    {
        SDragGestureEventInfo info;
        info.position = from;
        tile->OnDragStart(info);
        info.position = to;
        tile->OnDragUpdate(info);
        tile->OnDragEnd(info);
    }
};

TEST_F(SwapBoards, TheDefaultBoardIsNineNamedTilesAndFollowsTheColumnCount)
{
    auto game = Make<CSwapSimilarMinigame>("Similar", m_Scene);
    const auto& tiles = game->GetElements();
    ASSERT_EQ(tiles.size(), 9u);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const auto& tile = tiles[static_cast<size_t>(3 * r + c)];
            EXPECT_EQ(tile->GetName(), "SwapSimilarElement_" + std::to_string(c) + " " + std::to_string(r));
            EXPECT_EQ(tile->GetParent(), game);
            // Placed on the cell's corner, then centred on it by the pivot.
            EXPECT_EQ(tile->GetPosition(),
                      vec2(50.0f * static_cast<float>(c) + 25.0f, 50.0f * static_cast<float>(r) + 25.0f));
            EXPECT_EQ(tile->GetWidth(), 50.0f);
            EXPECT_EQ(tile->GetPivot(), vec2(25.0f, 25.0f)) << "pivot in the centre";
            EXPECT_EQ(tile->GetFeatures(), std::vector<int32_t>{0});
        }
    }
    const auto kept = tiles;
    SetLibraryField(game, "Board Columns", "2");
    ASSERT_EQ(game->GetElements().size(), 6u);
    EXPECT_EQ(game->GetElements()[2], kept[3]) << "row-major after the last column left";
    EXPECT_FALSE(kept[2]->GetHierarchy()) << "a removed tile leaves the map";
    SetLibraryField(game, "Board Columns", "3");
    ASSERT_EQ(game->GetElements().size(), 9u);
    EXPECT_EQ(game->GetElements()[4], kept[4]) << "only the missing tiles are made";
    EXPECT_EQ(game->GetElements()[5]->GetName(), "SwapSimilarElement_2 1");
    SetLibraryField(game, "Board Rows", "1");
    EXPECT_EQ(game->GetElements().size(), 3u);
}

TEST_F(SwapBoards, ANewCellSizeKeepsEveryTileInItsCell)
{
    auto game = Make<CSwapNeighboursMinigame>("Neighbours", m_Scene);
    ASSERT_EQ(game->GetElements().size(), 9u);
    EXPECT_EQ(game->GetElements()[0]->GetName(), "SwapNeighboursElement_0 0");
    SetLibraryField(game, "Element Size", "60:40");
    const auto& tile = game->GetElements()[5];  // column 2, row 1
    EXPECT_EQ(tile->GetWidth(), 60.0f);
    EXPECT_EQ(tile->GetPosition(), vec2(120.0f + 30.0f, 40.0f + 20.0f));
    EXPECT_EQ(game->GetElements()[0]->GetPosition(), vec2(30.0f, 20.0f)) << "the first cell stays the first";
}

TEST_F(SwapBoards, TilesAreSimilarOnlyWithAnEqualFeatureAtTheSameIndex)
{
    struct SCase
    {
        std::vector<std::string> a, b;
        bool similar;
    };
    const SCase cases[] = {
        {{"1", "2"}, {"1", "3"}, true},
        {{"1", "2"}, {"3", "2"}, true},
        {{"1", "2"}, {"2", "1"}, false},
        {{"4", "4"}, {"5", "6"}, false},
    };
    for (const SCase& c : cases) {
        StartOver();
        auto game = MakeSimilar(2, 1);
        SetLibraryField(game, "Element features", "2");
        const auto& tiles = game->GetElements();
        ASSERT_EQ(tiles.size(), 2u);
        SetFeatures(tiles[0], c.a);
        SetFeatures(tiles[1], c.b);
        EXPECT_EQ(game->AreSimilarNeighbours(tiles[0], tiles[1]), c.similar) << c.a[0] << c.a[1] << c.b[0] << c.b[1];
        EXPECT_FALSE(game->AreSimilarNeighbours(tiles[0], tiles[0])) << "never with itself";
    }
}

TEST_F(SwapBoards, DiagonalTilesAreNeverExchangedAndTinyCellsMakeNoNeighbours)
{
    auto similar = MakeSimilar(2, 2);
    const auto& tiles = similar->GetElements();
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_TRUE(similar->AreSimilarNeighbours(tiles[0], tiles[1]));
    EXPECT_TRUE(similar->AreSimilarNeighbours(tiles[0], tiles[2]));
    EXPECT_FALSE(similar->AreSimilarNeighbours(tiles[0], tiles[3])) << "1.414 cells away";
    SetLibraryField(similar, "Max Dist to Neighbour", "1.5");
    EXPECT_TRUE(similar->AreSimilarNeighbours(tiles[0], tiles[3]));
    EXPECT_EQ(similar->GetTileDistance(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
    SetLibraryField(similar, "Element Tile Size", "0.5:50");
    EXPECT_EQ(similar->GetTileDistance(0.0f, 0.0f, 0.0f, 0.0f), 10000.0f);
    EXPECT_FALSE(similar->AreSimilarNeighbours(tiles[0], tiles[1]));

    auto neighbours = MakeNeighbours(2, 2);
    const auto& cells = neighbours->GetElements();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_TRUE(neighbours->AreNeighbours(cells[0], cells[1]));
    EXPECT_TRUE(neighbours->AreNeighbours(cells[2], cells[0]));
    EXPECT_FALSE(neighbours->AreNeighbours(cells[0], cells[3])) << "exactly the cell diagonal";
    EXPECT_FALSE(neighbours->AreNeighbours(cells[1], cells[1]));
}

TEST_F(SwapBoards, HitTestsReadHomeCellsAndOnlyTheNeighboursCountTheEdge)
{
    auto similar = MakeSimilar(2, 1);
    auto neighbours = MakeNeighbours(2, 1);
    EXPECT_EQ(similar->FindElementAt(35.0f, 10.0f), similar->GetElements()[0]);
    EXPECT_EQ(similar->FindElementAt(50.0f, 25.0f), nullptr) << "half a width from both homes";
    EXPECT_EQ(neighbours->FindElementAt(50.0f, 25.0f), neighbours->GetElements()[0]) << "the edge counts";
    EXPECT_EQ(neighbours->FindElementAt(100.0f, 50.0f), neighbours->GetElements()[1]);
    EXPECT_EQ(neighbours->FindElementAt(200.0f, 25.0f), nullptr);
    neighbours->GetElements()[1]->SetPosition(vec2(500.0f, 500.0f));
    EXPECT_EQ(neighbours->FindElementAt(75.0f, 25.0f), neighbours->GetElements()[1]) << "the drawn place does not count";
    neighbours->GetElements()[1]->Motion().moving = true;
    EXPECT_EQ(neighbours->FindElementAt(85.0f, 25.0f), nullptr) << "a sliding tile is no partner";
    EXPECT_FALSE(neighbours->TrySwap(neighbours->GetElements()[0], neighbours->GetElements()[1]));
}

TEST_F(SwapBoards, ShufflesMakeTheirCountOfAttemptsOfTwoDraws)
{
    auto similar = MakeSimilar(3, 3);
    auto neighbours = MakeNeighbours(3, 3);
    similar->InitMinigame();
    neighbours->InitMinigame();
    struct SCase
    {
        std::string steps;
        int similarDraws, neighbourDraws;
    };
    // A count beyond the bound makes the bound's attempts.
    const int most = 2 * static_cast<int>(kMaxShuffleAttempts);
    for (const SCase& c : {SCase{"100", 200, 198}, SCase{"1", 2, 0}, SCase{"0", 0, 0},
                           SCase{"65537", most, most}, SCase{"2147483647", most, most}}) {
        SetLibraryField(similar, "Shuffle steps", c.steps);
        SetLibraryField(neighbours, "Number of shuffle steps", c.steps);
        for (int which = 0; which < 2; ++which) {
            SeedRandom(77);
            if (which == 0)
                similar->ShuffleElements();
            else
                neighbours->ShuffleElements();
            const int next = NextRandom();
            SeedRandom(77);
            for (int i = 0; i < (which == 0 ? c.similarDraws : c.neighbourDraws); ++i)
                NextRandom();
            EXPECT_EQ(next, NextRandom()) << c.steps << " " << which;
        }
    }
}

TEST_F(SwapBoards, CountsBeyondTheirBoundsAreHeldWithALogLine)
{
    auto game = MakeSimilar(2, 1);
    const auto tiles = game->GetElements();
    SetFeatures(tiles[0], {"4"});
    SetFeatures(tiles[1], {"5"});
    Kelvo::Test::CLogCapture log;
    SetLibraryField(game, "Element features", "2147483647");
    EXPECT_EQ(game->GetElementFeatures(), CSwapSimilarMinigame::kMaxElementFeatures);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("2147483647 element features"), std::string::npos) << log.Lines()[0];
    for (const auto& tile : tiles) {
        EXPECT_EQ(tile->GetFeatures().size(), CSwapSimilarMinigame::kMaxElementFeatures);
    }
    EXPECT_EQ(tiles[0]->GetFeatures()[0], 4) << "kept entries stay";
    EXPECT_TRUE(game->AreSimilarNeighbours(tiles[0], tiles[1])) << "the new zero entries are shared";
    SetLibraryField(game, "Shuffle steps", "2147483647");
    game->StartMinigame();
    EXPECT_TRUE(game->IsActive());
    EXPECT_NE(log.Lines().back().find("2147483647 shuffle attempts"), std::string::npos) << log.Lines().back();

    // A board beyond the bound is not built: the tiles there stay.
    log.Clear();
    SetLibraryField(game, "Board Rows", "65536");
    EXPECT_EQ(game->GetElements(), tiles);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("2 x 65536 tiles is too large"), std::string::npos) << log.Lines()[0];
    SetLibraryField(game, "Board Rows", "2");
    EXPECT_EQ(game->GetElements().size(), 4u) << "a size within the bound builds again";
}

TEST_F(SwapBoards, AShuffleExchangesTilesAtOnceAndAResetShufflesAgain)
{
    auto game = MakeNeighbours(3, 1);
    SetLibraryField(game, "Number of shuffle steps", "50");
    SeedRandom(5);
    game->StartMinigame();
    const auto& tiles = game->GetElements();
    std::vector<vec2> homes = Homes(tiles);
    std::vector<vec2> sorted = homes;
    std::sort(sorted.begin(), sorted.end(), [](const vec2& a, const vec2& b) { return a.x < b.x; });
    EXPECT_EQ(sorted, (std::vector<vec2>{{25.0f, 25.0f}, {75.0f, 25.0f}, {125.0f, 25.0f}})) << "places exchanged, none lost";
    for (const auto& tile : tiles) {
        EXPECT_EQ(tile->GetPosition(), tile->Motion().home);
        EXPECT_FALSE(tile->Motion().moving);
    }
    game->ResetMinigame();
    for (const auto& tile : tiles)
        EXPECT_EQ(tile->GetPosition(), tile->Motion().home);
}

TEST_F(SwapBoards, SimilarHeadlessTwoClicksSlideTheTilesAndTheSecondExchangeWinsOnce)
{
    auto game = MakeSimilar(2, 1);
    SetLibraryField(game, "Shuffle steps", "0");
    const auto tiles = game->GetElements();
    SetFeatures(tiles[0], {"1"});
    SetFeatures(tiles[1], {"1"});
    game->StartMinigame();
    ASSERT_TRUE(game->IsActive());
    EXPECT_EQ(tiles[1]->GetCorrectLocation(), vec2(75.0f, 25.0f)) << "recorded without an effect";

    for (int exchange = 0; exchange < 2; ++exchange) {
        tiles[0]->OnClick(CLICK_LEFT, vec2());
        EXPECT_EQ(game->GetSelectedElement(), tiles[0]);
        tiles[1]->OnClick(CLICK_LEFT, vec2());
        EXPECT_EQ(game->GetSelectedElement(), nullptr);
        EXPECT_TRUE(tiles[0]->Motion().moving && tiles[1]->Motion().moving);
        EXPECT_EQ(tiles[0]->GetLayer(), 13);
        Run(0.25f - kSwapFrame);
        EXPECT_TRUE(tiles[0]->Motion().moving) << "50 pixels at 200 per second";
        EXPECT_FALSE(game->IsFinished());
        Run(2 * kSwapFrame);
        EXPECT_FALSE(tiles[0]->Motion().moving);
        EXPECT_EQ(tiles[0]->GetLayer(), 7);
        EXPECT_EQ(tiles[0]->GetPosition(), vec2(exchange == 0 ? 75.0f : 25.0f, 25.0f));
        EXPECT_EQ(game->IsFinished(), exchange == 1);
    }
    Run(0.1f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(SwapBoards, SimilarWithoutAnimationExchangesAndTestsAtOnce)
{
    auto game = MakeSimilar(2, 1);
    SetLibraryField(game, "Shuffle steps", "0");
    SetLibraryField(game, "Animate Move", "false");
    const auto tiles = game->GetElements();
    game->StartMinigame();
    EXPECT_TRUE(game->TrySwap(tiles[0], tiles[1]));
    EXPECT_EQ(tiles[0]->GetPosition(), vec2(75.0f, 25.0f));
    EXPECT_EQ(tiles[0]->Motion().home, vec2(75.0f, 25.0f));
    EXPECT_FALSE(game->IsFinished());
    EXPECT_TRUE(game->TrySwap(tiles[1], tiles[0]));
    EXPECT_TRUE(game->IsFinished());
}

TEST_F(SwapBoards, ClicksSelectDeselectAndMoveTheSelection)
{
    auto game = MakeSimilar(3, 1);
    SetLibraryField(game, "Shuffle steps", "0");
    const auto tiles = game->GetElements();
    SetFeatures(tiles[1], {"7"});
    tiles[0]->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(game->GetSelectedElement(), nullptr) << "not active yet";
    GestureKindSet kinds;
    tiles[0]->GetExpectedGestures(kinds);
    EXPECT_TRUE(kinds.empty());
    game->StartMinigame();
    tiles[0]->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_TAP, GESTURE_DRAG}));
    tiles[0]->OnClick(CLICK_RIGHT, vec2());
    EXPECT_EQ(game->GetSelectedElement(), nullptr);
    tiles[0]->OnClick(CLICK_TOUCH, vec2());
    EXPECT_EQ(game->GetSelectedElement(), tiles[0]);
    tiles[0]->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(game->GetSelectedElement(), nullptr) << "the selected tile again deselects";
    tiles[0]->OnClick(CLICK_LEFT, vec2());
    tiles[1]->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(game->GetSelectedElement(), tiles[1]) << "a tile that is not similar takes the selection";
    EXPECT_FALSE(tiles[0]->Motion().moving);
    tiles[2]->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(game->GetSelectedElement(), tiles[2]);
}

// Both boards select alike: a click selects, the same tile again drops the
// selection, a tile that is no partner takes it, a partner exchanges with
// the selected tile and drops it, and a drag drops it too.
TEST_F(SwapBoards, BothBoardsSelectByClicksExchangeWithAPartnerAndDropTheSelectionOnADrag)
{
    auto play = [](const auto& game, const auto& tiles) {
        game->StartMinigame();
        ASSERT_TRUE(game->IsActive());
        tiles[0]->OnClick(CLICK_LEFT, vec2());
        EXPECT_EQ(game->GetSelectedElement(), tiles[0]);
        tiles[0]->OnClick(CLICK_TOUCH, vec2());
        EXPECT_EQ(game->GetSelectedElement(), nullptr) << "the selected tile again";
        tiles[0]->OnClick(CLICK_LEFT, vec2());
        tiles[2]->OnClick(CLICK_LEFT, vec2());
        EXPECT_EQ(game->GetSelectedElement(), tiles[2]) << "no partner takes the selection";
        EXPECT_FALSE(tiles[0]->Motion().moving || tiles[2]->Motion().moving);
        tiles[0]->OnClick(CLICK_LEFT, vec2());
        tiles[1]->OnClick(CLICK_LEFT, vec2());
        EXPECT_EQ(game->GetSelectedElement(), nullptr) << "a partner exchanges";
        EXPECT_TRUE(tiles[0]->Motion().moving && tiles[1]->Motion().moving);
        EXPECT_EQ(tiles[0]->Motion().target, tiles[1]->Motion().home);
        tiles[2]->OnClick(CLICK_LEFT, vec2());
        ASSERT_EQ(game->GetSelectedElement(), tiles[2]);
        Drag(tiles[2], tiles[2]->GetGlobalPosition(), tiles[2]->GetGlobalPosition() + vec2(0.0f, 300.0f));
        EXPECT_EQ(game->GetSelectedElement(), nullptr) << "a drag drops the selection";
        EXPECT_FALSE(tiles[2]->Motion().moving);
    };
    // Three in a row: the outer two are neither neighbours nor similar.
    auto neighbours = MakeNeighbours(3, 1);
    SetLibraryField(neighbours, "Number of shuffle steps", "0");
    play(neighbours, neighbours->GetElements());
    auto similar = MakeSimilar(3, 1);
    SetLibraryField(similar, "Shuffle steps", "0");
    const auto tiles = similar->GetElements();
    SetFeatures(tiles[0], {"1"});
    SetFeatures(tiles[1], {"1"});
    SetFeatures(tiles[2], {"2"});
    play(similar, tiles);
}

TEST_F(SwapBoards, NeighboursHeadlessADragSlidesTheTilesAndTheSecondWinsOnce)
{
    auto game = MakeNeighbours(2, 1);
    SetLibraryField(game, "Number of shuffle steps", "1");
    SetLibraryField(game, "Move Speed", "100");
    const auto tiles = game->GetElements();
    game->StartMinigame();
    for (int exchange = 0; exchange < 2; ++exchange) {
        const auto& dragged = tiles[exchange];
        const auto& partner = tiles[1 - exchange];
        Drag(dragged, dragged->GetGlobalPosition(), partner->GetGlobalPosition());
        EXPECT_TRUE(dragged->Motion().moving && partner->Motion().moving);
        EXPECT_FALSE(dragged->Motion().dragging);
        Run(0.5f - kSwapFrame);
        EXPECT_FALSE(game->IsFinished());
        Run(2 * kSwapFrame);
        EXPECT_FALSE(partner->Motion().moving);
        EXPECT_EQ(game->IsFinished(), exchange == 1);
    }
    EXPECT_EQ(tiles[0]->Motion().home, vec2(25.0f, 25.0f));
    Run(0.1f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(SwapBoards, ADropWithoutAPartnerPutsTheTileBackHome)
{
    auto game = MakeNeighbours(3, 1);
    SetLibraryField(game, "Number of shuffle steps", "1");
    const auto tiles = game->GetElements();
    game->StartMinigame();
    Drag(tiles[0], tiles[0]->GetGlobalPosition(), tiles[0]->GetGlobalPosition() + vec2(0.0f, 300.0f));
    EXPECT_EQ(tiles[0]->GetPosition(), vec2(25.0f, 25.0f));
    Drag(tiles[0], tiles[0]->GetGlobalPosition(), tiles[2]->GetGlobalPosition());
    EXPECT_EQ(tiles[0]->GetPosition(), vec2(25.0f, 25.0f)) << "two cells away is no neighbour";
    EXPECT_FALSE(tiles[2]->Motion().moving);
}

TEST_F(SwapBoards, ASkipPutsEveryTileOnItsCorrectLocationAndKeepsTheHomes)
{
    for (int which = 0; which < 2; ++which) {
        StartOver();
        std::shared_ptr<CBaseMinigame> game;
        std::vector<std::shared_ptr<CPanel>> tiles;
        std::vector<vec2> homes;
        SeedRandom(11);
        if (which == 0) {
            auto similar = MakeSimilar(3, 2);
            similar->StartMinigame();
            game = similar;
            tiles = AsPanels(similar->GetElements());
            homes = Homes(similar->GetElements());
        } else {
            auto neighbours = MakeNeighbours(3, 2);
            neighbours->StartMinigame();
            game = neighbours;
            tiles = AsPanels(neighbours->GetElements());
            homes = Homes(neighbours->GetElements());
        }
        game->SkipMinigame();
        EXPECT_TRUE(game->IsFinished());
        for (size_t i = 0; i < tiles.size(); ++i) {
            const vec2 expected(50.0f * static_cast<float>(i % 3) + 25.0f, 50.0f * static_cast<float>(i / 3) + 25.0f);
            EXPECT_EQ(tiles[i]->GetPosition(), expected) << which << " " << i;
        }
        if (which == 1) {
            EXPECT_EQ(Homes(std::dynamic_pointer_cast<CSwapNeighboursMinigame>(game)->GetElements()), homes);
        }
    }
}

TEST_F(SwapBoards, EffectCopiesPlayOnTheChosenTilesPartnersOnly)
{
    auto effect = Make<CParticleEffect2D>("Sparkle", m_Scene);
    auto game = MakeSimilar(3, 1);
    SetLibraryField(game, "Shuffle steps", "0");
    Refer(game, "Is Similar FX", effect);
    const auto tiles = game->GetElements();
    SetFeatures(tiles[2], {"3"});
    game->StartMinigame();
    std::vector<std::shared_ptr<CParticleEffect2D>> copies;
    for (const auto& tile : tiles) {
        auto found = CollectParticleEffects(tile);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->GetName(), "IsSimilarFX");
        EXPECT_EQ(found[0]->GetParent(), tile);
        EXPECT_EQ(found[0]->GetPosition(), vec2());
        copies.push_back(found[0]);
    }
    for (const auto& copy : copies)
        copy->Stop();
    tiles[1]->OnClick(CLICK_LEFT, vec2());
    EXPECT_TRUE(copies[0]->IsPlaying());
    EXPECT_EQ(copies[0]->GetLayer(), 13);
    EXPECT_FALSE(copies[1]->IsPlaying()) << "not on the chosen tile itself";
    EXPECT_FALSE(copies[2]->IsPlaying()) << "no shared feature";

    auto neighbourFx = Make<CParticleEffect2D>("Ring", m_Scene);
    auto selectedFx = Make<CParticleEffect2D>("Glow", m_Scene);
    auto neighbours = MakeNeighbours(3, 1);
    SetLibraryField(neighbours, "Number of shuffle steps", "0");
    Refer(neighbours, "Neighbour Particle Effect", neighbourFx);
    Refer(neighbours, "Selected Element Particle Effect", selectedFx);
    neighbours->StartMinigame();
    const auto cells = neighbours->GetElements();
    for (const auto& cell : cells)
        for (const auto& copy : CollectParticleEffects(cell))
            copy->Stop();
    cells[0]->OnClick(CLICK_LEFT, vec2());
    auto named = [](const std::shared_ptr<CHierarchyObject>& cell, const std::string& name) {
        for (const auto& copy : CollectParticleEffects(cell))
            if (copy->GetName() == name)
                return copy;
        return std::shared_ptr<CParticleEffect2D>();
    };
    ASSERT_TRUE(named(cells[0], "SelectedElementEffect"));
    EXPECT_TRUE(named(cells[0], "SelectedElementEffect")->IsPlaying());
    EXPECT_TRUE(named(cells[1], "NeighbourhoodElementEffect")->IsPlaying());
    EXPECT_FALSE(named(cells[2], "NeighbourhoodElementEffect")->IsPlaying());
    EXPECT_FALSE(named(cells[1], "SelectedElementEffect")->IsPlaying());
}

// Played as in a map: the room starts the board and the pointer goes
// through the input queue.
class SwapPlay : public MinigamePlayTest
{
protected:
    // A board of the class, two tiles in a row at (100, 100) and unshuffled,
    // entered as stored; at the move speed when one is given.
    std::shared_ptr<CBaseMinigame> EnterTwoTiles(const std::string& className, const char* moveSpeed = nullptr)
    {
        auto game = std::dynamic_pointer_cast<CBaseMinigame>(MakeNamed(className, "Board", m_Scene));
        EXPECT_TRUE(game);
        if (!game)
            return nullptr;
        game->SetPosition(vec2(100.0f, 100.0f));
        SetLibraryField(game, "Board Columns", "2");
        SetLibraryField(game, "Board Rows", "1");
        if (moveSpeed)
            SetLibraryField(game, "Move Speed", moveSpeed);
        for (const char* shuffle : {"Shuffle steps", "Number of shuffle steps"})
            if (game->FindProperty(shuffle, ""))
                SetLibraryField(game, shuffle, "0");
        ListActions(game, {"OnFinished"});
        WireRoom(game);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        game = Find<CBaseMinigame>("Scene.Board");
        EXPECT_TRUE(game && game->IsActive());
        TakeMinigameLog();
        return game;
    }
    static vec2 CellCentre(CBaseMinigame& game, int cell)
    {
        return game.LocalToGlobal(vec2(25.0f + 50.0f * static_cast<float>(cell), 25.0f), false);
    }
};

TEST_F(SwapPlay, SimilarTilesDraggedOntoEachOtherExchangeAndTheWayBackWinsOnce)
{
    auto game = std::dynamic_pointer_cast<CSwapSimilarMinigame>(EnterTwoTiles("CSwapSimilarMinigame"));
    ASSERT_TRUE(game && game->IsActive());
    const auto tiles = game->GetElements();
    ASSERT_EQ(tiles.size(), 2u);
    const auto centre = [&](int cell) { return CellCentre(*game, cell); };
    for (int exchange = 0; exchange < 2; ++exchange) {
        MouseDrag(Line(centre(0), centre(1), 6));
        ASSERT_TRUE(tiles[0]->Motion().moving || tiles[1]->Motion().moving) << exchange;
        Frames(30);
        EXPECT_EQ(game->IsFinished(), exchange == 1);
    }
    EXPECT_EQ(tiles[0]->GetPosition(), vec2(25.0f, 25.0f));
    EXPECT_EQ(tiles[1]->GetPosition(), vec2(75.0f, 25.0f));
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// A won board keeps its tiles, also under a pointer that rested on a tile
// since before the win: the tile's input took its gestures while the board
// played. Each board of two tiles in a row, entered as stored.
TEST_F(SwapPlay, AWonBoardTakesNoDragFromAPointerThatRestedOnATileSinceThePlay)
{
    struct SBoardKind
    {
        const char* className;
        const char* tilePrefix;
    };
    for (const SBoardKind& kind : {SBoardKind{"CSwapSimilarMinigame", "SwapSimilarElement_"},
                                   SBoardKind{"CSwapNeighboursMinigame", "SwapNeighboursElement_"}}) {
        SCOPED_TRACE(kind.className);
        StartOver();
        auto game = EnterTwoTiles(kind.className, "600");
        ASSERT_TRUE(game && game->IsActive());
        const auto centre = [&](int cell) { return CellCentre(*game, cell); };
        // Out and back: the second exchange wins, the pointer on the tile it let go.
        for (int exchange = 0; exchange < 2; ++exchange) {
            MouseDrag(Line(centre(0), centre(1), 6));
            Frames(30);
        }
        ASSERT_TRUE(game->IsFinished());
        MouseDrag(Line(centre(1), centre(0), 6));
        Frames(30);
        for (int cell = 0; cell < 2; ++cell) {
            auto tile = Find<CWidget>("Scene.Board." + std::string(kind.tilePrefix) + std::to_string(cell) + " 0");
            ASSERT_TRUE(tile);
            EXPECT_EQ(tile->GetPosition(), vec2(25.0f + 50.0f * static_cast<float>(cell), 25.0f)) << cell;
        }
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    }
}

// A board of three tiles in a row met in its room: the map written and read
// back, clicks through the input queue, the room left and entered again and
// a save, with the effects copied into the tiles.
class SwapRoom : public MinigamePlayTest
{
protected:
    static constexpr vec2 kBoard{100.0f, 100.0f};

    template <class Game>
    void Build(const std::shared_ptr<Game>& game, const std::vector<std::string>& effectFields)
    {
        ASSERT_TRUE(game);
        game->SetPosition(kBoard);
        for (const std::string& field : effectFields)
            Refer(game, field, Make<CParticleEffect2D>(field + " Source", m_Scene));
        ListActions(game, {"OnFinished"});
        WireRoom(game);
        // A deal that the first exchange does not solve.
        SeedRandom(4);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
    }
    // The tile positions and correct locations, in tile order.
    template <class Game>
    static std::vector<vec2> Layout(const Game& game)
    {
        std::vector<vec2> layout;
        for (const auto& tile : game.GetElements())
            layout.insert(layout.end(), {tile->GetPosition(), tile->GetCorrectLocation()});
        return layout;
    }
    // How many effects named so each tile holds.
    template <class Game>
    static std::vector<size_t> EffectCopies(const Game& game, const std::string& name)
    {
        std::vector<size_t> copies;
        for (const auto& tile : game.GetElements()) {
            size_t count = 0;
            for (const auto& effect : CollectParticleEffects(tile))
                count += effect->GetName() == name ? 1 : 0;
            copies.push_back(count);
        }
        return copies;
    }
    // Three tiles in a row, shuffled by seven attempts at the start.
    template <class Game>
    std::shared_ptr<Game> MakeRowOfThree(const std::string& name, const std::string& shuffleField)
    {
        auto game = Make<Game>(name, m_Scene);
        if (game) {
            SetLibraryField(game, "Board Columns", "3");
            SetLibraryField(game, "Board Rows", "1");
            SetLibraryField(game, shuffleField, "7");
        }
        return game;
    }
    void ClickFirstTwoCells()
    {
        Click(kBoard + vec2(25.0f, 25.0f));
        Click(kBoard + vec2(75.0f, 25.0f));
    }
    // The first two cells clicked in turn, and the slide let end.
    void ExchangeFirstTwoCells()
    {
        ClickFirstTwoCells();
        Frames(30);
    }
    template <class Game>
    void ExpectKeptAcrossLeavingAndASave(const std::string& path, const std::vector<std::string>& effectNames)
    {
        auto game = Find<Game>(path);
        ASSERT_TRUE(game && game->IsActive());
        ASSERT_EQ(game->GetElements().size(), 3u);
        const std::vector<vec2> dealt = Layout(*game);
        ExchangeFirstTwoCells();
        const std::vector<vec2> played = Layout(*game);
        ASSERT_NE(played, dealt) << "the clicks exchanged two tiles";
        ASSERT_FALSE(game->IsFinished()) << "not solved by it";

        Leave();
        Enter();
        EXPECT_EQ(Layout(*game), played) << "entered again";
        for (const std::string& name : effectNames)
            EXPECT_EQ(EffectCopies(*game, name), (std::vector<size_t>{1, 1, 1})) << name;

        Leave();
        SaveAndLoad();
        Enter();
        game = Find<Game>(path);
        ASSERT_TRUE(game && game->IsActive());
        EXPECT_EQ(Layout(*game), played) << "loaded";
        for (const std::string& name : effectNames)
            EXPECT_EQ(EffectCopies(*game, name), (std::vector<size_t>{1, 1, 1})) << name;
    }
};

TEST_F(SwapRoom, SimilarTilesKeepTheirGoalAndPlacesAcrossLeavingAndASave)
{
    auto game = MakeRowOfThree<CSwapSimilarMinigame>("Similar", "Shuffle steps");
    ASSERT_TRUE(game);
    for (const auto& tile : game->GetElements())
        SetLibraryTexts(tile, "Features", {"1"});
    Build(game, {"Is Similar FX"});
    ExpectKeptAcrossLeavingAndASave<CSwapSimilarMinigame>("Scene.Similar", {"IsSimilarFX"});
}

TEST_F(SwapRoom, NeighbourTilesKeepTheirGoalAndPlacesAcrossLeavingAndASave)
{
    auto game = MakeRowOfThree<CSwapNeighboursMinigame>("Neighbours", "Number of shuffle steps");
    ASSERT_TRUE(game);
    SetLibraryField(game, "Move Speed", "200");
    Build(game, {"Selected Element Particle Effect", "Neighbour Particle Effect"});
    ExpectKeptAcrossLeavingAndASave<CSwapNeighboursMinigame>("Scene.Neighbours",
                                                            {"SelectedElementEffect", "NeighbourhoodElementEffect"});
}

// Slides of the default speed take seconds; leaving the room settles the
// map's busy objects before a save, so a tile saved mid-slide is stored on
// its new cell and the loaded board can still be won.
TEST_F(SwapRoom, ASlideUnderWayWhenTheRoomIsLeftForASaveEndsOnItsCell)
{
    auto game = MakeRowOfThree<CSwapNeighboursMinigame>("Neighbours", "Number of shuffle steps");
    ASSERT_TRUE(game);
    Build(game, {});
    game = Find<CSwapNeighboursMinigame>("Scene.Neighbours");
    ASSERT_TRUE(game && game->IsActive());
    std::vector<vec2> expected = Layout(*game);
    const auto first = game->FindElementAt(25.0f, 25.0f);
    const auto second = game->FindElementAt(75.0f, 25.0f);
    ASSERT_TRUE(first && second);
    for (size_t t = 0; t < game->GetElements().size(); ++t) {
        if (game->GetElements()[t] == first)
            expected[2 * t] = vec2(75.0f, 25.0f);
        if (game->GetElements()[t] == second)
            expected[2 * t] = vec2(25.0f, 25.0f);
    }
    ClickFirstTwoCells();
    Frames(10);
    ASSERT_TRUE(first->Motion().moving) << "50 pixels at 10 a second";

    // As the project leaves a map before it saves.
    m_Map->FinishAnimations(2);
    Leave();
    SaveAndLoad();
    Enter();
    game = Find<CSwapNeighboursMinigame>("Scene.Neighbours");
    ASSERT_TRUE(game);
    EXPECT_EQ(Layout(*game), expected);
    for (const auto& tile : game->GetElements())
        EXPECT_EQ(tile->Motion().home, tile->GetPosition());
}

// A board of two tiles in a frame, dealt in order: the two tiles dragged
// onto each other slide apart from the solution, and dragged back win.
template <class Game, class Tile>
SBoardPlay SwapPlayOf(const char* name, const char* shuffleField)
{
    return {
        name,
        [shuffleField](BoardPlayTest& t) {
            auto frame = t.Placed<CWidget>("Frame", t.Scene(), {100.0f, 100.0f}, {300.0f, 200.0f});
            auto game = t.Make<Game>("Swap", frame);
            game->SetPosition({50.0f, 50.0f});
            SetLibraryField(game, "Board Columns", "2");
            SetLibraryField(game, "Board Rows", "1");
            SetLibraryField(game, shuffleField, "0");
            SetLibraryField(game, "Move Speed", "200");
            t.ListActions(game, {"OnFinished"});
            t.WireRoom(game);
        },
        {"Scene.Frame", "Scene.Frame.Swap"},
        [](BoardPlayTest& t) {
            auto exchange = [&t](const char* what) {
                return Kelvo::Test::SPlayStep{what, [&t] {
                                                  const auto tiles = t.At<Game>("Scene.Frame.Swap")->GetElements();
                                                  ASSERT_EQ(tiles.size(), 2u);
                                                  t.MouseDrag(t.Line(Kelvo::Test::DrawnCentre(*tiles[0]),
                                                                     Kelvo::Test::DrawnCentre(*tiles[1]), 6));
                                              }};
            };
            return std::vector<Kelvo::Test::SPlayStep>{
                exchange("the tiles exchanged"),
                Kelvo::Test::Wait(40, "the tiles slide"),
                {"out of order", [&t] { EXPECT_FALSE(t.At<Game>("Scene.Frame.Swap")->IsFinished()); }},
                exchange("the tiles exchanged back"),
                Kelvo::Test::Wait(40, "the tiles slide"),
            };
        },
        [](BoardPlayTest& t) {
            auto game = t.At<Game>("Scene.Frame.Swap");
            // Read from the map: a won board collects no tiles after a load.
            std::vector<float> columns;
            for (int i = 0; i < game->GetChildCount(); ++i)
                if (auto tile = std::dynamic_pointer_cast<Tile>(game->GetChild(i)))
                    columns.push_back(tile->GetPosition().x);
            std::sort(columns.begin(), columns.end());
            EXPECT_EQ(columns, (std::vector<float>{25.0f, 75.0f})) << "each tile on its cell";
            EXPECT_TRUE(game->IsFinished());
            EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
        },
    };
}

const bool kSwapSimilarPlayed = AddBoardPlay(SwapPlayOf<CSwapSimilarMinigame, CSwapSimilarMGElement>("SwapSimilar", "Shuffle steps"));
const bool kSwapNeighboursPlayed =
    AddBoardPlay(SwapPlayOf<CSwapNeighboursMinigame, CSwapNeighboursMGElement>("SwapNeighbours", "Number of shuffle steps"));

} // namespace
} // namespace Kelvo::test
