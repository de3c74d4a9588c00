// Mahjong inside a hidden-object scene: the level description, placement,
// the free and matching rules, generation that clears in pair order, the
// play through a real scene, reshuffles, the tiles' moves and fades, the
// shuffle button and the piece kinds' hit maps.
#include "minigames/library/minigames_x/MahjongMinigame.h"
#include "minigames/library/minigames_x/MahjongTile.h"
#include "minigames/library/minigames_x/MahjongTileKind.h"
#include "minigames/library/minigames_x/MahjongShuffleButton.h"

#include "core/base/Log.h"
#include "core/base/Random.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/Property.h"
#include "effects/particles/ParticleEffect2D.h"
#include "resources/interface/ImageData.h"
#include "scenario/HitmapImage.h"
#include "scenario/Track.h"
#include "scenario/ValueKeys.h"
#include "tests/minigames/framework/HOSceneSaveSupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/HOTestSupport.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/PlayScript.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestData.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Piece = std::shared_ptr<CMahjongPiece>;

// Both fixtures' maps build kinds and hand-made tiles the same way.
std::shared_ptr<CMahjongPieceType> AddMahjongKind(CHierarchy& map, const std::shared_ptr<CMahjongMinigame>& board,
                                                  const std::string& name, const std::vector<std::string>& textures,
                                                  bool ho, bool special)
{
    auto kind = std::dynamic_pointer_cast<CMahjongPieceType>(
        map.CreateObject(name, CMahjongPieceType::GetStaticTypeInfo(), board));
    EXPECT_TRUE(kind) << name;
    SetLibraryTexts(kind, "Textures", textures);
    SetLibraryField(kind, "HO item", ho ? "1" : "0");
    SetLibraryField(kind, "Special final item", special ? "1" : "0");
    return kind;
}

Piece AddMahjongTile(CHierarchy& map, CMahjongMinigame& board, const std::shared_ptr<CHierarchyObject>& tiles,
                     int& made, int32_t layer, int32_t row, int32_t column, const std::string& texture)
{
    auto piece = std::dynamic_pointer_cast<CMahjongPiece>(
        map.CreateObject("t" + std::to_string(++made), CMahjongPiece::GetStaticTypeInfo(), tiles));
    EXPECT_TRUE(piece);
    board.PlacePiece(piece, column, row, layer);
    piece->SetTextureName(texture);
    return piece;
}

// The board takes the hand-made tiles into its cells.
void RebuildMahjongBoard(CMahjongMinigame& board)
{
    board.CollectPieceTypes();
    board.RebuildBoardFromPieces();
}

void RunMapFrames(CHierarchy& map, float seconds, int count)
{
    for (int i = 0; i < count; ++i)
        map.Update(seconds);
}

class MahjongTest : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        SeedRandom(7);
        MakeBoard();
    }
    void TearDown() override
    {
        m_Library.reset();
        MinigameTest::TearDown();
    }
    void MakeBoard()
    {
        // The scene's board target holds the board only.
        m_Holder = Make<CWidget>("BoardHolder", m_Scene);
        m_Board = Make<CMahjongMinigame>("Board", m_Holder);
        m_Tiles = Make<CWidget>("Tiles", m_Board);
        ASSERT_TRUE(m_Holder && m_Board && m_Tiles);
        Refer(m_Board, "Piece parent", m_Tiles);
    }
    std::shared_ptr<CMahjongPieceType> Kind(const std::string& name, const std::vector<std::string>& textures,
                                            bool ho = false, bool special = false)
    {
        return AddMahjongKind(*m_Map, m_Board, name, textures, ho, special);
    }
    void Level(const std::vector<std::string>& layers) { SetLibraryTexts(m_Board, "Level description", layers); }
    bool Generate()
    {
        m_Board->CollectPieceTypes();
        return m_Board->ParseLevelDescription() && m_Board->GenerateBoard();
    }
    Piece At(int32_t layer, int32_t row, int32_t column) const
    {
        return m_Board->GetBoard().at(static_cast<size_t>(layer)).at(static_cast<size_t>(row)).at(
            static_cast<size_t>(column)).lock();
    }
    // A hand-made tile in the cell, with the picture.
    Piece Tile(int32_t layer, int32_t row, int32_t column, const std::string& texture)
    {
        return AddMahjongTile(*m_Map, *m_Board, m_Tiles, m_Made, layer, row, column, texture);
    }
    // The board takes the hand-made tiles into its cells.
    void Rebuild() { RebuildMahjongBoard(*m_Board); }
    void Frames(float seconds, int count) { RunMapFrames(*m_Map, seconds, count); }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CWidget> m_Holder;
    std::shared_ptr<CMahjongMinigame> m_Board;
    std::shared_ptr<CWidget> m_Tiles;
    int m_Made = 0;
};

// ---- level description and placement ----

TEST_F(MahjongTest, TheLevelDescriptionIsMeasuredAndChecked)
{
    const struct
    {
        std::vector<std::string> layers;
        bool accepted;
        int32_t columns, rows, layerCount, pieces;
    } cases[] = {
        {{"XX\\nXX"}, true, 2, 2, 1, 4},
        {{"XX\nX."}, false, 2, 2, 1, 3},
        {{"XXX"}, false, 3, 1, 1, 3},
        {{"X.X\\n.XX", "...\\n.X."}, false, 3, 2, 2, 5},
        {{"XX\\nXX", "XX\\nX"}, false, 0, 0, 0, 0},
        {{"XX\\nXX", "XX\\nXX\\nXX"}, false, 0, 0, 0, 0},
        {{"XX\\nXX", "X.\\n..."}, false, 0, 0, 0, 0},
        {{}, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        StartOver();
        Level(c.layers);
        EXPECT_EQ(m_Board->ParseLevelDescription(), c.accepted) << ::testing::PrintToString(c.layers);
        if (c.columns == 0)
            continue;
        EXPECT_EQ(m_Board->GetColumnCount(), c.columns);
        EXPECT_EQ(m_Board->GetRowCount(), c.rows);
        EXPECT_EQ(m_Board->GetLayerCount(), c.layerCount);
        EXPECT_EQ(m_Board->GetPieceCount(), c.pieces);
    }
    EXPECT_EQ(m_Board->GetLevelDescription(), std::vector<std::string>{}) << "the last case was empty";
    Level({"XX\\nXX"});
    m_Board->ParseLevelDescription();
    EXPECT_EQ(m_Board->GetLevelDescription().front(), "XX\nXX") << "the typed breaks stay converted";
}

TEST_F(MahjongTest, TilesAreCentredOnTheReferencePointWithoutAContextObject)
{
    auto loose = CHierarchy::Create(false);
    m_OtherMaps.push_back(loose);
    auto board = std::dynamic_pointer_cast<CMahjongMinigame>(
        loose->CreateObject("Loose", CMahjongMinigame::GetStaticTypeInfo(), nullptr));
    auto tiles = loose->CreateObject("Tiles", CWidget::GetStaticTypeInfo(), board);
    ASSERT_TRUE(board && tiles);
    Refer(board, "Piece parent", tiles);
    auto kind = std::dynamic_pointer_cast<CMahjongPieceType>(
        loose->CreateObject("Kind", CMahjongPieceType::GetStaticTypeInfo(), board));
    SetLibraryTexts(kind, "Textures", {"a.png"});
    SetLibraryTexts(board, "Level description", {"XX\\nXX", "X.\\n.."});
    board->CollectPieceTypes();
    ASSERT_FALSE(board->ParseLevelDescription()) << "five tiles";
    SetLibraryTexts(board, "Level description", {"XX\\nXX"});
    ASSERT_TRUE(board->ParseLevelDescription());
    ASSERT_TRUE(board->GenerateBoard());
    auto first = board->GetBoard()[0][0][0].lock();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetPosition(), (vec2{585.0f, 309.0f}));
    EXPECT_EQ(board->GetBoard()[0][1][1].lock()->GetPosition(), (vec2{640.0f, 384.0f}));
    EXPECT_EQ(first->GetWidth(), 60.0f);
    EXPECT_EQ(first->GetAlphaBlendMode(), 1);
    EXPECT_EQ(first->GetName(), "piece0");
    EXPECT_EQ(board->GetBoard()[0][1][0].lock()->GetName(), "piece1") << "columns first, then rows";

    // With a context object the grid centres on the origin; a layer moves
    // up and left by a margin plus its offset.
    SetLibraryField(m_Board, "Layer offset X", "2");
    Level({"XX\\nXX", "XX\\nXX"});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    auto piece = Make<CMahjongPiece>("p", m_Tiles);
    m_Board->PlacePiece(piece, 0, 0, 1);
    EXPECT_EQ(piece->GetPosition(), (vec2{-55.0f - 5.0f + 2.0f, -75.0f - 5.0f}));
    EXPECT_EQ(piece->GetCellLayer(), 1);
}

// ---- free tests, matching and counting ----

TEST_F(MahjongTest, ATileIsFreeWithAnOpenSideAndNothingOnTop)
{
    Level({"XXX.\\n....", "....\\n...."});
    ASSERT_FALSE(m_Board->ParseLevelDescription()) << "three tiles";
    const Piece left = Tile(0, 0, 0, "a");
    const Piece middle = Tile(0, 0, 1, "b");
    const Piece right = Tile(0, 0, 2, "c");
    const Piece lower = Tile(0, 1, 3, "d");
    const Piece upper = Tile(1, 1, 3, "e");
    const Piece upRight = Tile(1, 0, 3, "f");
    Rebuild();
    EXPECT_TRUE(m_Board->IsPieceFree(left)) << "column 0, though its right neighbour exists";
    EXPECT_FALSE(m_Board->IsPieceFree(middle)) << "between two tiles";
    EXPECT_TRUE(m_Board->IsPieceFree(right)) << "its right cell is empty; the tile up and right does not cover";
    EXPECT_FALSE(m_Board->IsPieceFree(lower)) << "covered by the tile above";
    EXPECT_TRUE(m_Board->IsPieceFree(upper));
    EXPECT_TRUE(m_Board->IsPieceFree(upRight));

    left->StartCollect(nullptr, nullptr);
    EXPECT_TRUE(m_Board->IsPieceFree(middle)) << "a collected neighbour opens the side";
    EXPECT_FALSE(m_Board->IsPieceFree(left)) << "collected";
    upper->StartCollect(nullptr, nullptr);
    EXPECT_TRUE(m_Board->IsPieceFree(lower));

    right->SetLocked(true, "", nullptr);
    EXPECT_FALSE(m_Board->IsPieceFree(right)) << "locked";
    EXPECT_FALSE(m_Board->IsPieceFreeOrMoving(right));
    EXPECT_TRUE(m_Board->IsPieceFreeInSimulation(right)) << "the simulation ignores locks";

    right->SetLocked(false, "", nullptr);
    right->SetNewCell(0, 2, 0);
    right->StartMoveToNewCell();
    EXPECT_FALSE(m_Board->IsPieceFree(right)) << "moving";
    EXPECT_TRUE(m_Board->IsPieceFreeOrMoving(right));
}

TEST_F(MahjongTest, TheSimulationCountsMarkedTilesAsGone)
{
    Level({"XXX.\n....", "....\n...."});
    m_Board->ParseLevelDescription();
    const Piece left = Tile(0, 0, 0, "a");
    const Piece middle = Tile(0, 0, 1, "b");
    const Piece right = Tile(0, 0, 2, "c");
    const Piece above = Tile(1, 0, 1, "d");
    Rebuild();
    right->SetCell(0, 0, 2);
    EXPECT_FALSE(m_Board->IsPieceFreeInSimulation(middle));
    above->m_SimRemoved = true;
    EXPECT_FALSE(m_Board->IsPieceFreeInSimulation(middle)) << "both sides still closed";
    left->m_SimRemoved = true;
    EXPECT_TRUE(m_Board->IsPieceFreeInSimulation(middle));
    EXPECT_FALSE(m_Board->IsPieceFree(middle)) << "the play ignores the marks";
    std::vector<Piece> free;
    m_Board->CollectSimulationFreePieces({left, middle, right, above}, free, false);
    EXPECT_EQ(free, (std::vector<Piece>{left, middle, right, above}));
}

TEST_F(MahjongTest, TexturesOfOneRegularKindMatchButHiddenObjectKindsMatchByPictureOnly)
{
    Kind("Bamboo", {"b1", "b2", "b3"});
    Kind("Birds", {"h1", "h2"}, true);
    Level({"XXXXXX"});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    const Piece b1 = Tile(0, 0, 0, "b1");
    const Piece b3 = Tile(0, 0, 1, "b3");
    const Piece h1 = Tile(0, 0, 2, "h1");
    const Piece h2 = Tile(0, 0, 3, "h2");
    const Piece h1Again = Tile(0, 0, 4, "h1");
    Rebuild();
    EXPECT_TRUE(m_Board->ArePiecesMatching(b1, b3));
    EXPECT_FALSE(m_Board->ArePiecesMatching(b1, b1)) << "never itself";
    EXPECT_FALSE(m_Board->ArePiecesMatching(h1, h2));
    EXPECT_TRUE(m_Board->ArePiecesMatching(h1, h1Again));
    EXPECT_FALSE(m_Board->ArePiecesMatching(b1, h1));
}

TEST_F(MahjongTest, FreeTilesOfOnePicturePairUpInOrder)
{
    Level({"X.X.X.X\\n......."});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    std::vector<Piece> tiles;
    for (int32_t column : {0, 2, 4})
        tiles.push_back(Tile(0, 0, column, "same"));
    Rebuild();
    EXPECT_EQ(m_Board->CountAvailablePairs(), 1) << "three free tiles of one picture";
    tiles.push_back(Tile(0, 0, 6, "same"));
    Rebuild();
    EXPECT_EQ(m_Board->CountAvailablePairs(), 2) << "four";
    std::vector<CMahjongMinigame::PairSlot> slots;
    m_Board->PairUpPieces(tiles, slots);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0], (CMahjongMinigame::PairSlot{tiles[0], tiles[1]}));
    EXPECT_EQ(slots[1], (CMahjongMinigame::PairSlot{tiles[2], tiles[3]}));
    tiles[3]->SetLocked(true, "", nullptr);
    EXPECT_EQ(m_Board->CountAvailablePairs(), 1) << "a locked tile is not counted";
    const auto pair = m_Board->PickRandomAvailablePair();
    EXPECT_EQ(pair, (CMahjongMinigame::PairSlot{tiles[0], tiles[1]}));
    EXPECT_EQ(m_Board->CountRemainingPieces(), 4);
}

// ---- generation ----

TEST_F(MahjongTest, AFourTextureKindFillsTwoPairsWhenThereIsRoom)
{
    Kind("Winds", {"w1", "w2", "w3", "w4"});
    Level({"XXXXXX"});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    m_Board->CollectPieceTypes();
    m_Board->BuildTypeSequence(0);
    EXPECT_EQ(m_Board->GetTypeSequence().size(), 3u) << "twice, then once for the last pair";

    auto kind = Kind("Three", {"a", "b", "c"});
    std::vector<std::string> handed;
    for (int i = 0; i < 5; ++i)
        handed.push_back(kind->NextTexture());
    EXPECT_EQ(handed, (std::vector<std::string>{"a", "b", "c", "a", "b"}));
}

TEST_F(MahjongTest, GeneratedBoardsClearInTheOrderTheirPairsWereGiven)
{
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        StartOver();
        Kind("Winds", {"w1", "w2", "w3", "w4"});
        Kind("Dots", {"d1", "d2"});
        Kind("Final", {"final.png", "lock.png"}, false, true);
        Level({"XXXXXX\\nXXXXXX\\nXXXXXX", ".XXXX.\\n.XXXX.\\n......", "..XX..\\n..XX..\\n......"});
        SeedRandom(seed);
        ASSERT_TRUE(Generate()) << seed;
        const auto order = m_Board->GetClearingOrder();
        ASSERT_EQ(order.size(), 15u) << seed;
        for (size_t i = 0; i < order.size(); ++i) {
            const auto& [first, second] = order[i];
            const bool last = i + 1 == order.size();
            EXPECT_EQ(first->IsLocked(), last) << seed << " pair " << i;
            if (last) {
                ASSERT_EQ(m_Board->CountRemainingPieces(), 2) << seed;
                first->SetLocked(false, "", nullptr);
                second->SetLocked(false, "", nullptr);
                // A last pair stacked in one cell is taken apart first.
                if (m_Board->UnstackLastPieces()) {
                    first->FinishAnimations();
                    second->FinishAnimations();
                }
            }
            EXPECT_TRUE(m_Board->IsPieceFree(first)) << seed << " pair " << i;
            EXPECT_TRUE(m_Board->IsPieceFree(second)) << seed << " pair " << i;
            EXPECT_TRUE(m_Board->ArePiecesMatching(first, second)) << seed << " pair " << i;
            first->StartCollect(nullptr, nullptr);
            second->StartCollect(nullptr, nullptr);
        }
        EXPECT_EQ(m_Board->CountRemainingPieces(), 0) << seed;
    }
}

TEST_F(MahjongTest, TheFinalPairShowsTheSpecialPictureLockedUnderItsSecond)
{
    Kind("Dots", {"d1", "d2"});
    Kind("Final", {"final.png", "lock.png"}, false, true);
    Level({"XXXX"});
    ASSERT_TRUE(Generate());
    const auto last = m_Board->GetClearingOrder().back();
    for (const Piece& piece : {last.first, last.second}) {
        EXPECT_EQ(piece->GetTextureName(), "final.png");
        EXPECT_TRUE(piece->IsLocked());
        EXPECT_TRUE(piece->IsHOPicker());
        auto lock = piece->GetLockPanel();
        ASSERT_TRUE(lock);
        EXPECT_EQ(lock->GetTextureName(), "lock.png");
        EXPECT_EQ(lock->GetParent(), piece);
    }
    EXPECT_EQ(m_Board->CountAvailablePairs(), 1);
}

// A board of one pair is its last pair from the start: locked, it could
// never be taken, since only taking a pair unlocks the final one.
TEST_F(MahjongTest, AFinalPairAloneOnTheBoardIsNotLocked)
{
    Kind("Final", {"final.png", "lock.png"}, false, true);
    Level({"XX"});
    ASSERT_TRUE(Generate());
    ASSERT_EQ(m_Board->CountRemainingPieces(), 2);
    for (const Piece& piece : m_Board->RemainingPieces()) {
        EXPECT_EQ(piece->GetTextureName(), "final.png");
        EXPECT_FALSE(piece->IsLocked());
        EXPECT_TRUE(m_Board->IsPieceFree(piece));
    }
    EXPECT_EQ(m_Board->CountAvailablePairs(), 1);
}

// Only taking a pair moves the top of a last stack down beside it, so a
// board that is one stack from the start begins with its top beside it.
TEST_F(MahjongTest, ABoardOfOneStackBeginsWithItsTopBesideIt)
{
    Kind("Dots", {"d1", "d2"});
    Level({"X.", "X."});
    ASSERT_TRUE(Generate());
    const std::vector<Piece> tiles = m_Board->RemainingPieces();
    ASSERT_EQ(tiles.size(), 2u);
    for (const Piece& piece : tiles) {
        EXPECT_EQ(piece->GetCellLayer(), 0) << piece->GetName();
        EXPECT_EQ(piece->GetState(), CMahjongPiece::STATE_IDLE) << piece->GetName();
        EXPECT_EQ(piece->GetPosition(), m_Board->CellPosition(piece->GetWidth(), piece->GetHeight(),
                                                               piece->GetCellColumn(), piece->GetCellRow(), 0))
            << piece->GetName();
        EXPECT_TRUE(m_Board->IsPieceFree(piece)) << piece->GetName();
    }
    EXPECT_NE(tiles[0]->GetCellColumn(), tiles[1]->GetCellColumn());
    EXPECT_EQ(m_Board->CountAvailablePairs(), 1);
}

TEST_F(MahjongTest, BoardsThatCannotBeGeneratedMakeNoTiles)
{
    Level({"XX"});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    m_Board->CollectPieceTypes();
    EXPECT_FALSE(m_Board->GenerateBoard()) << "no regular kind";
    Kind("Dots", {"d1"});
    Level({"..\\n.."});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    m_Board->CollectPieceTypes();
    EXPECT_FALSE(m_Board->GenerateBoard()) << "no tiles";
    EXPECT_EQ(m_Tiles->GetChildCount(), 0);

    m_Board = Make<CMahjongMinigame>("Bare", m_Scene);
    Kind("Dots", {"d1"});
    Level({"XX"});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    m_Board->CollectPieceTypes();
    EXPECT_FALSE(m_Board->GenerateBoard()) << "no piece parent";
}

// ---- play inside a hidden-object scene ----

// The board in a real hidden-object scene of two items, the map of the
// hidden-object tests.
class MahjongSceneTest : public HOTest
{
protected:
    void SetUp() override
    {
        HOTest::SetUp();
        SeedRandom(7);
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        m_List = MakeList();
        m_HOScene = MakeScene("HOScene", 2);
        SetField(m_HOScene, "Built in location", "1");
        MakeItem("Cup", "Cup", m_HOScene, {0.0f, 0.0f});
        MakeItem("Key", "Key", m_HOScene, {200.0f, 0.0f});
        m_Target = Make<CWidget>("BoardTarget", "CWidget");
        m_Board = Make<CMahjongMinigame>("Board", "CMahjongMinigame", m_Target);
        m_Tiles = Make<CWidget>("Tiles", "CWidget", m_Board);
        ASSERT_TRUE(m_Target && m_Board && m_Tiles);
        Refer(m_Board, "Piece parent", m_Tiles);
        AddAction(m_Board, "OnFinished", "BoardFinished");
        Kind("Winds", {"w1", "w2", "w3", "w4"});
        Kind("Dots", {"d1", "d2"});
        Kind("Birds", {"bird.png"}, true);
        Kind("Final", {"final.png", "lock.png"}, false, true);
        Level({"XXXX\\nXXXX\\nXXXX\\nXXXX", "....\\n.XX.\\n.XX.\\n...."});
        Refer(m_HOScene, "Minigame hierarchy", m_Target);
        Refer(m_HOScene, "Minigame target node", m_Target);
        m_HOScene->OnLoad();
        Hear(m_HOScene, "On HO Instance Finished");
        m_Map->Activate();
        Frame();
        m_HOScene->StartHoGame();
        HOJournal().clear();
    }
    void TearDown() override
    {
        HOTest::TearDown();
        m_Library.reset();
    }
    std::shared_ptr<CMahjongPieceType> Kind(const std::string& name, const std::vector<std::string>& textures,
                                            bool ho = false, bool special = false)
    {
        return AddMahjongKind(*m_Map, m_Board, name, textures, ho, special);
    }
    void Level(const std::vector<std::string>& layers) { SetLibraryTexts(m_Board, "Level description", layers); }
    Piece Tile(int32_t layer, int32_t row, int32_t column, const std::string& texture)
    {
        return AddMahjongTile(*m_Map, *m_Board, m_Tiles, m_Made, layer, row, column, texture);
    }
    void Rebuild() { RebuildMahjongBoard(*m_Board); }
    void Frames(float seconds, int count) { RunMapFrames(*m_Map, seconds, count); }
    // A scenario whose one track lasts the seconds.
    std::shared_ptr<CScenario> TimedScenario(const std::string& name, float seconds)
    {
        auto scenario = Make<CScenario>(name, "CScenario", m_Target);
        auto track = Make<CTrack>(name + "Track", "CTrack", scenario);
        for (float time : {0.0f, seconds})
            if (auto key = Make<CKeyFloat>(name + "Key" + std::to_string(time), "CKeyFloat", track))
                key->SetTimeOffset(time);
        scenario->UpdateDuration();
        return scenario;
    }
    // The board loads in the running scene and the scene shows it.
    void LoadAndShow()
    {
        m_Board->OnLoad();
        m_HOScene->ShowLinkedMinigame(true);
        ASSERT_TRUE(m_Board->IsActive());
        ASSERT_FALSE(m_Board->QueryHoState());
    }
    // The last unlocked hidden-object pair of the clearing order.
    CMahjongMinigame::PairSlot HiddenObjectPair() const
    {
        CMahjongMinigame::PairSlot found;
        for (const auto& pair : m_Board->GetClearingOrder())
            if (pair.first->IsHOPicker() && !pair.first->IsLocked())
                found = pair;
        return found;
    }
    static size_t Count(const std::string& entry)
    {
        return static_cast<size_t>(std::count(HOJournal().begin(), HOJournal().end(), entry));
    }
    // Lays the stack and the birds by hand and takes the birds.
    void LayStackAndBirds(const std::vector<std::string>& stack);

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CHOInventory> m_List;
    std::shared_ptr<CHOInstance> m_HOScene;
    std::shared_ptr<CWidget> m_Target;
    std::shared_ptr<CMahjongMinigame> m_Board;
    std::shared_ptr<CWidget> m_Tiles;
    int m_Made = 0;
};

TEST_F(MahjongSceneTest, ClickingEachHintedPairEmptiesTheBoardAndTheSceneFinishesOnce)
{
    ASSERT_EQ(m_HOScene->GetItemsLeftToFind(), 2);
    LoadAndShow();
    ASSERT_EQ(m_Board->CountRemainingPieces(), 20);
    int hoPairs = 0;
    for (const auto& [first, second] : m_Board->GetClearingOrder())
        hoPairs += first->IsHOPicker() ? 1 : 0;
    EXPECT_EQ(hoPairs, 2) << "one hidden-object pair and the final pair";

    int itemsFound = 0;
    for (int guard = 0; guard < 40 && m_Board->CountRemainingPieces() > 0; ++guard) {
        const int32_t before = m_Board->CountRemainingPieces();
        const auto [first, second] = m_Board->PickRandomAvailablePair();
        ASSERT_TRUE(first && second) << before << " tiles left";
        for (const Piece& piece : m_Board->RemainingPieces()) {
            if (piece->IsLocked()) {
                EXPECT_GT(before, 2) << "the final pair is locked until the last two";
            }
        }
        const int32_t foundBefore = m_HOScene->GetFoundItems();
        const bool hoPair = first->IsHOPicker();
        first->OnClick(CLICK_LEFT, {});
        EXPECT_EQ(m_Board->GetSelectedPiece(), first);
        second->OnClick(CLICK_LEFT, {});
        EXPECT_TRUE(first->IsCollected() && second->IsCollected());
        if (hoPair) {
            ++itemsFound;
            EXPECT_EQ(m_HOScene->GetFoundItems(), foundBefore + 1) << "one item per hidden-object pair";
        }
        if (before == 4) {
            EXPECT_FALSE(m_Board->RemainingPieces().front()->IsLocked()) << "unlocked when two remain";
        }
        Frames(0.55f, 3);
    }
    EXPECT_EQ(m_Board->CountRemainingPieces(), 0);
    EXPECT_EQ(itemsFound, 2);
    Frames(0.1f, 3);
    Frame(0.1f);
    EXPECT_EQ(Count("On HO Instance Finished"), 1u);
    EXPECT_EQ(Count("BoardFinished"), 0u) << "the board never finishes through the framework";
}

// Layouts ending in one stack of four or more: the play moves a last stack's
// top down beside it, so generation pairs a stack's top two first and leaves
// its bottom two for the locked final pair. Pairing the bottom two first left
// the locked pair as the only free tiles. Each is played by clicks to the end,
// generated by the kept free set and by the plain scans.
struct SStackLayout
{
    const char* name;
    // Under testdata/mahjong/, or the layers themselves split at '|'.
    const char* file;
    const char* layers;
    bool plain;
};

class MahjongStackPlay : public MahjongSceneTest, public ::testing::WithParamInterface<SStackLayout>
{
};

TEST_P(MahjongStackPlay, IsPlayedToTheEnd)
{
    const SStackLayout& layout = GetParam();
    const std::vector<uint8_t> bytes =
        layout.file ? Kelvo::Test::TestDataBytes(std::string("mahjong/") + layout.file)
                    : std::vector<uint8_t>(layout.layers, layout.layers + std::char_traits<char>::length(layout.layers));
    ASSERT_FALSE(bytes.empty());
    // Layers are split at '|', as the level's fuzz target reads them.
    std::vector<std::string> layers(1);
    for (uint8_t c : bytes)
        if (c == '|')
            layers.emplace_back();
        else
            layers.back() += static_cast<char>(c);
    Level(layers);
    m_Board->SetPlainScans(layout.plain);
    LoadAndShow();
    const int32_t tiles = m_Board->CountRemainingPieces();
    ASSERT_GE(tiles, 4);
    for (int guard = 0; guard < tiles && m_Board->CountRemainingPieces() > 0; ++guard) {
        const auto [first, second] = m_Board->PickRandomAvailablePair();
        ASSERT_TRUE(first && second) << m_Board->CountRemainingPieces() << " tiles left, no pair to take";
        first->OnClick(CLICK_LEFT, {});
        second->OnClick(CLICK_LEFT, {});
        ASSERT_TRUE(first->IsCollected() && second->IsCollected());
        Frames(0.55f, 3);
    }
    EXPECT_EQ(m_Board->CountRemainingPieces(), 0);
    Frames(0.1f, 3);
    EXPECT_EQ(Count("On HO Instance Finished"), 1u);
}

const SStackLayout kStackLayouts[] = {
    {"StackOfFourIn2x1", "mahjong-one-stack-of-4-in-2x1-stuck-11-bytes.txt", nullptr, false},
    {"StackOfFourIn2x1PlainScans", "mahjong-one-stack-of-4-in-2x1-stuck-11-bytes.txt", nullptr, true},
    {"FuzzerStackUnderAPair", "mahjong-fuzzer-abort-99d0d927-17-bytes.bin", nullptr, false},
    {"FuzzerStackUnderAPairPlainScans", "mahjong-fuzzer-abort-99d0d927-17-bytes.bin", nullptr, true},
    {"StackOfSix", nullptr, "X.|X.|X.|X.|X.|X.", false},
    {"StackOfSixPlainScans", nullptr, "X.|X.|X.|X.|X.|X.", true},
    {"StackOfFiveBesideOne", nullptr, "XX|X.|X.|X.|X.", false},
};

INSTANTIATE_TEST_SUITE_P(Layouts, MahjongStackPlay, ::testing::ValuesIn(kStackLayouts),
                         [](const ::testing::TestParamInfo<SStackLayout>& info) { return std::string(info.param.name); });

TEST_F(MahjongSceneTest, ClicksSelectDeselectAndIgnoreTilesThatAreNotFree)
{
    LoadAndShow();
    const auto pair = m_Board->PickRandomAvailablePair();
    ASSERT_TRUE(pair.first && pair.second);
    Piece other;
    for (const Piece& piece : m_Board->RemainingPieces())
        if (m_Board->IsPieceFree(piece) && !m_Board->ArePiecesMatching(piece, pair.first) && piece != pair.first)
            other = piece;
    ASSERT_TRUE(other);
    Piece covered;
    for (const Piece& piece : m_Board->RemainingPieces())
        if (!m_Board->IsPieceFree(piece) && !piece->IsLocked())
            covered = piece;
    ASSERT_TRUE(covered);

    covered->OnClick(CLICK_LEFT, {});
    EXPECT_FALSE(m_Board->GetSelectedPiece()) << "not free";
    pair.first->OnClick(CLICK_RIGHT, {});
    EXPECT_FALSE(m_Board->GetSelectedPiece()) << "right clicks never reach the board";
    pair.first->OnClick(CLICK_TOUCH, {});
    EXPECT_EQ(m_Board->GetSelectedPiece(), pair.first);
    EXPECT_TRUE(pair.first->IsSelected());
    other->OnClick(CLICK_LEFT, {});
    EXPECT_FALSE(m_Board->GetSelectedPiece()) << "a non-matching click deselects";
    EXPECT_FALSE(pair.first->IsSelected());
    EXPECT_FALSE(other->IsSelected());
    pair.first->OnClick(CLICK_LEFT, {});
    pair.first->OnClick(CLICK_LEFT, {});
    EXPECT_FALSE(m_Board->GetSelectedPiece()) << "the selected tile clicked again";
}

TEST_F(MahjongSceneTest, SurplusHiddenObjectPairsBecomeOrdinary)
{
    Level({"XXXXXXXX"});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    m_Board->CollectPieceTypes();
    for (int32_t column = 0; column < 6; ++column)
        Tile(0, 0, column, "bird.png")->SetHOPicker(true);
    for (int32_t column : {6, 7}) {
        Piece locked = Tile(0, 0, column, "final.png");
        locked->SetHOPicker(true);
        locked->SetLocked(true, "", nullptr);
    }
    Rebuild();
    ASSERT_EQ(m_HOScene->GetItemsLeftToFind(), 2);
    m_Board->LimitHOPickerPairs();
    const std::vector<Piece> tiles = m_Board->RemainingPieces();
    ASSERT_EQ(tiles.size(), 8u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(tiles[i]->IsHOPicker()) << i;
        EXPECT_NE(tiles[i]->GetTextureName(), "bird.png") << i;
    }
    EXPECT_TRUE(m_Board->ArePiecesMatching(tiles[0], tiles[1]));
    EXPECT_TRUE(m_Board->ArePiecesMatching(tiles[2], tiles[3]));
    for (size_t i = 4; i < 8; ++i)
        EXPECT_TRUE(tiles[i]->IsHOPicker()) << "one hidden-object pair stays beside the locked pair " << i;
}

TEST_F(MahjongSceneTest, AFlightCarriesAHiddenObjectPairToItsItem)
{
    auto flight = TimedScenario("Flight", 0.5f);
    Refer(m_Board, "Collection scenario", flight);
    Level({"XX\\nXX"});
    LoadAndShow();
    const auto [first, second] = HiddenObjectPair();
    ASSERT_TRUE(first);
    first->OnClick(CLICK_LEFT, {});
    second->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(m_HOScene->GetFoundItems(), 1);
    EXPECT_EQ(std::static_pointer_cast<CHierarchyObject2D>(first)->GetLayer(), CMahjongMinigame::kFlightLayer);
    EXPECT_EQ(std::static_pointer_cast<CHierarchyObject2D>(second)->GetLayer(), CMahjongMinigame::kFlightLayer);
    EXPECT_GT(first->GetColor().a, 0.0f) << "the flight carries it";
    Frames(0.3f, 3);
    EXPECT_EQ(first->GetColor().a, 0.0f) << "transparent when the flight ends";
    EXPECT_EQ(m_Board->CountRemainingPieces(), 2);
}

// ---- reshuffles and the tiles' animations ----

TEST_F(MahjongSceneTest, AReshuffleMovesEveryTileForOneEasedSecondAndStillClearsInOrder)
{
    LoadAndShow();
    HOJournal().clear();
    m_Board->Reshuffle(false);
    EXPECT_EQ(Count("msg 9 9"), 1u) << "a reshuffle after the start is told to the project";
    const std::vector<Piece> tiles = m_Board->RemainingPieces();
    ASSERT_EQ(tiles.size(), 20u);
    Piece mover;
    for (const Piece& piece : tiles)
        if (piece->GetPosition() != piece->GetTargetPosition())
            mover = piece;
    ASSERT_TRUE(mover);
    EXPECT_EQ(mover->GetState(), CMahjongPiece::STATE_MOVING);
    EXPECT_TRUE(mover->IsNoInput());
    const vec2 start = mover->GetPosition();
    const vec2 target = mover->GetTargetPosition();

    std::vector<vec2> cells;
    for (const Piece& piece : tiles)
        cells.push_back(piece->GetTargetPosition());
    m_Board->Reshuffle(false);
    for (size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(tiles[i]->GetTargetPosition(), cells[i]) << "a reshuffle during a move does nothing";

    mover->Update(0.5f);
    const vec2 half = start + (target - start) * 0.5625f;
    EXPECT_NEAR(mover->GetPosition().x, half.x, 1e-3f);
    EXPECT_NEAR(mover->GetPosition().y, half.y, 1e-3f);
    mover->Update(0.5f);
    EXPECT_EQ(mover->GetState(), CMahjongPiece::STATE_MOVING) << "exactly one second is not past it";
    mover->Update(0.01f);
    EXPECT_EQ(mover->GetPosition(), target);
    EXPECT_EQ(mover->GetState(), CMahjongPiece::STATE_IDLE);
    EXPECT_FALSE(mover->IsNoInput());
    for (const Piece& piece : tiles)
        piece->FinishAnimations();

    const auto order = m_Board->GetClearingOrder();
    ASSERT_EQ(order.size(), 10u);
    EXPECT_TRUE(order.back().first->IsLocked()) << "the locked pair gets the cells freed last";
    for (const auto& [first, second] : order) {
        if (first->IsLocked()) {
            first->SetLocked(false, "", nullptr);
            second->SetLocked(false, "", nullptr);
        }
        EXPECT_TRUE(m_Board->IsPieceFree(first) && m_Board->IsPieceFree(second));
        first->StartCollect(nullptr, nullptr);
        second->StartCollect(nullptr, nullptr);
    }
}

// The board's own tiles give way to a stack of four at the top left and a
// pair of birds below it; the stack's pictures from the bottom up.
void MahjongSceneTest::LayStackAndBirds(const std::vector<std::string>& stack)
{
    for (int i = m_Tiles->GetChildCount() - 1; i >= 0; --i)
        m_Map->RemoveObject(m_Tiles->GetChild(i));
    Level({"X..\\n.XX", "X..\\n...", "X..\\n...", "X..\\n..."});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    for (size_t layer = 0; layer < stack.size(); ++layer)
        Tile(static_cast<int32_t>(layer), 0, 0, stack[layer]);
    std::vector<Piece> birds;
    for (int32_t column : {1, 2}) {
        birds.push_back(Tile(0, 1, column, "bird.png"));
        birds.back()->SetHOPicker(true);
    }
    Rebuild();
    AddAction(m_Board, "OnAutomaticReshuffle", "Reshuffled");
    ASSERT_EQ(m_Board->CountAvailablePairs(), 1);
    for (const Piece& bird : birds)
        bird->OnClick(CLICK_LEFT, {});
    ASSERT_TRUE(birds[0]->IsCollected() && birds[1]->IsCollected());
}

// Taking the birds leaves the stack alone: its top comes down beside it and
// the tiles under the top keep their cells. They used to take the cell a
// shuffle last gave them, the board's first cell on a board never shuffled,
// and the lowest tile lost its cell to the one above it.
TEST_F(MahjongSceneTest, TheTilesUnderALastStacksTopKeepTheirCells)
{
    LoadAndShow();
    ASSERT_NO_FATAL_FAILURE(LayStackAndBirds({"d1", "w1", "w3", "w2"}));
    Frames(0.05f, 30);
    const std::vector<Piece> tiles = m_Board->RemainingPieces();
    ASSERT_EQ(tiles.size(), 4u);
    const std::vector<std::string> cells = {"t1 0 0 0", "t4 0 0 1", "t2 1 0 0", "t3 2 0 0"};
    for (size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(tiles[i]->GetName() + " " + std::to_string(tiles[i]->GetCellLayer()) + " " +
                      std::to_string(tiles[i]->GetCellRow()) + " " + std::to_string(tiles[i]->GetCellColumn()),
                  cells[i]);
    EXPECT_EQ(m_Board->CountAvailablePairs(), 1) << "the top and the tile now on top, two winds";
    EXPECT_EQ(Count("Reshuffled"), 0u);
}

// The same with the top two differing: the top come down beside the stack
// leaves no pair. The reshuffle that follows used to be dropped for the
// top's move, which left the board with no pair for good.
TEST_F(MahjongSceneTest, AStackLeftWithoutAPairAfterItsTopCameDownIsReshuffled)
{
    LoadAndShow();
    ASSERT_NO_FATAL_FAILURE(LayStackAndBirds({"d1", "w1", "d2", "w2"}));
    EXPECT_EQ(Count("Reshuffled"), 1u);
    Frames(0.05f, 30);
    const std::vector<Piece> tiles = m_Board->RemainingPieces();
    ASSERT_EQ(tiles.size(), 4u);
    for (const Piece& piece : tiles)
        EXPECT_EQ(piece->GetState(), CMahjongPiece::STATE_IDLE) << piece->GetName();
    EXPECT_GE(m_Board->CountAvailablePairs(), 1) << "reshuffled, a pair can be taken";
}

TEST_F(MahjongSceneTest, PerformShuffleRightAfterTheStartTellsTheProjectNothing)
{
    LoadAndShow();
    ASSERT_TRUE(m_Board->IsJustStarted());
    HOJournal().clear();
    m_Board->PerformShuffle();
    EXPECT_EQ(Count("msg 9 9"), 0u);
    EXPECT_FALSE(m_Board->IsJustStarted());
    for (const Piece& piece : m_Board->RemainingPieces())
        piece->FinishAnimations();
    m_Board->PerformShuffle();
    EXPECT_EQ(Count("msg 9 9"), 1u);
}

// The back key takes the player to the scene and the board is opened
// again: the deal that follows the reopening is the board's own and is not
// told, the player's shuffle with the button afterwards is.
TEST_F(MahjongSceneTest, AfterTheBoardIsReopenedItsDealIsSilentAndTheButtonsShuffleIsTold)
{
    LoadAndShow();
    auto button = Make<CMahjongShuffleButton>("Shuffle", "CMahjongShuffleButton", m_Target);
    ASSERT_TRUE(button);
    button->SetPosition({900.0f, 650.0f});
    button->SetWidth(80.0f);
    button->SetHeight(80.0f);
    m_Board->PerformShuffle();
    for (const Piece& piece : m_Board->RemainingPieces())
        piece->FinishAnimations();
    HOJournal().clear();

    m_HOScene->ShowLinkedMinigame(false);
    ASSERT_TRUE(m_Board->QueryHoState()) << "paused in the scene view";
    m_HOScene->ShowLinkedMinigame(true);
    ASSERT_FALSE(m_Board->QueryHoState());
    EXPECT_TRUE(m_Board->IsJustStarted()) << "the play messages opened again";
    m_Board->PerformShuffle();
    EXPECT_EQ(Count("msg 9 9"), 0u) << "the reopening's deal";
    for (const Piece& piece : m_Board->RemainingPieces())
        piece->FinishAnimations();

    Click({940.0f, 690.0f}, 0);
    Frame();
    EXPECT_EQ(m_Board->RemainingPieces().front()->GetState(), CMahjongPiece::STATE_MOVING) << "reshuffled";
    EXPECT_EQ(Count("msg 9 9"), 1u) << "the player's shuffle";
}

// Saved as the project saves while the player's shuffle moves the tiles:
// the loaded board resumes in play with its tiles settled on their new
// cells, so the button shuffles again and the project hears of it.
// A hidden-object scene of two items whose board is a mahjong of two
// levels, its tiles under their own holder.
class MahjongSceneBoard : public HOSceneSaveTest
{
protected:
    struct SBuilt
    {
        std::shared_ptr<CHOInstance> scene;
        std::shared_ptr<CWidget> target;
        std::shared_ptr<CMahjongMinigame> board;
        std::shared_ptr<CWidget> tiles;
    };
    SBuilt MakeSceneAndBoard()
    {
        SeedRandom(7);
        MakeList();
        SBuilt built;
        built.scene = MakeScene("HOScene", 2);
        SetField(built.scene, "Built in location", "1");
        MakeItem("Cup", "Cup", built.scene, {0.0f, 0.0f});
        MakeItem("Key", "Key", built.scene, {200.0f, 0.0f});
        built.target = Make<CWidget>("BoardTarget", "CWidget");
        built.board = Make<CMahjongMinigame>("Board", "CMahjongMinigame", built.target);
        built.tiles = Make<CWidget>("Tiles", "CWidget", built.board);
        if (!built.target || !built.board || !built.tiles)
            return built;
        Refer(built.board, "Piece parent", built.tiles);
        AddMahjongKind(*m_Map, built.board, "Winds", {"w1", "w2", "w3", "w4"}, false, false);
        AddMahjongKind(*m_Map, built.board, "Dots", {"d1", "d2"}, false, false);
        AddMahjongKind(*m_Map, built.board, "Birds", {"bird.png"}, true, false);
        AddMahjongKind(*m_Map, built.board, "Final", {"final.png", "lock.png"}, false, true);
        SetLibraryTexts(built.board, "Level description",
                        {"XXXX\\nXXXX\\nXXXX\\nXXXX", "....\\n.XX.\\n.XX.\\n...."});
        return built;
    }
};

class MahjongSceneSave : public MahjongSceneBoard
{
protected:
    void SetUp() override
    {
        HOSceneSaveTest::SetUp();
        auto [scene, target, board, tiles] = MakeSceneAndBoard();
        ASSERT_TRUE(board && tiles);
        auto button = Make<CMahjongShuffleButton>("Shuffle", "CMahjongShuffleButton", target);
        ASSERT_TRUE(button);
        button->SetPosition({900.0f, 650.0f});
        button->SetWidth(80.0f);
        button->SetHeight(80.0f);
        LinkScene(scene, target);
        m_Map->Activate();
        Frame();
        scene->StartHoGame();
        board->OnLoad();
        scene->ShowLinkedMinigame(true);
        ASSERT_TRUE(board->IsActive());
        ASSERT_FALSE(board->QueryHoState());
    }
    std::shared_ptr<CMahjongMinigame> Board() const { return Find<CMahjongMinigame>("BoardTarget.Board"); }
    void ClickShuffle()
    {
        Click({940.0f, 690.0f}, 0);
        Play(1);
    }
};

// A taken pair fades for 0.3 seconds, which frames of 0.05 seconds add up to
// exactly: a fade that landed on its end left the tiles shown at no alpha,
// where a save's settle hides them.
TEST_F(MahjongSceneSave, APairWhoseFadeEndsOnAFrameIsHidden)
{
    const std::vector<CMahjongMinigame::PairSlot> order = Board()->GetClearingOrder();
    ASSERT_FALSE(order.empty());
    const std::vector<Piece> pair{order[0].first, order[0].second};
    for (const Piece& tile : pair)
        tile->OnClick(CLICK_LEFT, {});
    Play(20);
    for (const Piece& tile : pair) {
        EXPECT_TRUE(tile->IsCollected()) << tile->GetName();
        EXPECT_FALSE(tile->IsVisibleFlagSet()) << tile->GetName();
    }
}

TEST_F(MahjongSceneSave, ASaveDuringTheShuffleResumesWithSettledTilesThatShuffleAgain)
{
    Board()->PerformShuffle();
    Play(30);
    HOJournal().clear();
    ClickShuffle();
    ASSERT_EQ(Heard("msg 9 9"), 1u);
    ASSERT_EQ(Board()->RemainingPieces().front()->GetState(), CMahjongPiece::STATE_MOVING);

    LeaveToSave();
    std::map<std::string, vec2> settled;
    for (const Piece& piece : Board()->RemainingPieces()) {
        EXPECT_EQ(piece->GetPosition(), piece->GetTargetPosition()) << "the settle ends the move";
        settled[piece->GetName()] = piece->GetPosition();
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    m_Loaded->Activate();
    Play(2);
    ASSERT_TRUE(Board());
    ASSERT_TRUE(Board()->IsActive());
    ASSERT_FALSE(Board()->QueryHoState()) << "back in play";
    ASSERT_EQ(Board()->CountRemainingPieces(), 20);
    for (const Piece& piece : Board()->RemainingPieces()) {
        EXPECT_EQ(piece->GetState(), CMahjongPiece::STATE_IDLE);
        EXPECT_EQ(piece->GetPosition(), settled[piece->GetName()]) << "on its new cell";
    }
    HOJournal().clear();
    ClickShuffle();
    EXPECT_EQ(Board()->RemainingPieces().front()->GetState(), CMahjongPiece::STATE_MOVING) << "reshuffled";
    EXPECT_EQ(Heard("msg 9 9"), 1u) << "the player's shuffle";
}

TEST_F(MahjongTest, ACollectedTileWithoutFlightFadesAndShrinks)
{
    Level({"XX"});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    const Piece tile = Tile(0, 0, 0, "a");
    Rebuild();
    tile->StartCollect(nullptr, nullptr);
    EXPECT_TRUE(tile->IsNoInput());
    float key = 0.0f;
    EXPECT_TRUE(tile->IsBusy(key));
    tile->Update(0.15f);
    EXPECT_NEAR(tile->GetColor().a, 0.5f, 1e-4f);
    EXPECT_NEAR(tile->GetScale().x, 0.8f, 1e-4f);
    tile->Update(0.2f);
    EXPECT_EQ(tile->GetColor().a, 0.0f);
    EXPECT_EQ(tile->GetScale(), (vec2{0.6f, 0.6f}));
    EXPECT_FALSE(tile->IsVisibleFlagSet());
    m_Board->RefreshBoard();
    EXPECT_FALSE(At(0, 0, 0)) << "the refresh drops it from the board";
}

TEST_F(MahjongTest, IdleTimersStartBetweenFifteenAndFortySeconds)
{
    for (int i = 0; i < 50; ++i) {
        const Piece tile = Make<CMahjongPiece>("idle" + std::to_string(i), m_Tiles);
        EXPECT_GE(tile->GetIdleTimer(), 15.0f);
        EXPECT_LT(tile->GetIdleTimer(), 40.0f);
    }
}

// ---- shuffle button ----

TEST_F(MahjongSceneTest, TheButtonIsBusyForTheUseScenarioAndTheRecharge)
{
    LoadAndShow();
    auto button = Make<CMahjongShuffleButton>("Shuffle", "CMahjongShuffleButton", m_Target);
    auto use = TimedScenario("Use", 1.0f);
    auto recharge = TimedScenario("Recharge", 2.0f);
    Refer(button, "Use scenario", use);
    Refer(button, "Recharge scenario", recharge);
    button->OnClick(CLICK_LEFT, {});
    EXPECT_TRUE(use->IsPlaying());
    EXPECT_TRUE(button->IsNoInput());
    EXPECT_EQ(m_Board->RemainingPieces().front()->GetState(), CMahjongPiece::STATE_MOVING) << "reshuffled";
    Frames(0.25f, 62);
    EXPECT_TRUE(button->IsNoInput()) << "busy at 15.5 s: one second of use, then fifteen of recharge";
    EXPECT_TRUE(recharge->IsPlaying());
    Frames(0.25f, 5);
    EXPECT_FALSE(button->IsNoInput()) << "ready by 16.75 s";
}

TEST_F(MahjongTest, ARechargeOfTwoSecondsIsStretchedToTheRechargeTime)
{
    auto button = Make<CMahjongShuffleButton>("Shuffle", m_Scene);
    auto recharge = MakeTimedScenario("Recharge", 2.0f);
    Refer(button, "Recharge scenario", recharge);
    button->OnClick(CLICK_MIDDLE, {});
    EXPECT_FALSE(recharge->IsPlaying()) << "middle clicks do nothing";
    button->OnClick(CLICK_LEFT, {});
    EXPECT_TRUE(button->IsNoInput());
    Frames(0.25f, 58);
    EXPECT_TRUE(button->IsNoInput()) << "busy at 14.5 s";
    Frames(0.25f, 5);
    EXPECT_FALSE(button->IsNoInput()) << "ready by 15.75 s";
}

// ---- piece kinds and hit maps ----

class MahjongHitmapTest : public MahjongTest
{
protected:
    // Refuses every write, as for names outside the data folders.
    class CRefusingFileSystem : public Kelvo::Test::CMemoryFileSystem
    {
    public:
        std::shared_ptr<IStreamWriter> OpenForWrite(const std::string& name, const std::string& folder,
                                                    uint32_t flags) override
        {
            if (m_Refuse)
                return nullptr;
            return CMemoryFileSystem::OpenForWrite(name, folder, flags);
        }
        bool m_Refuse = false;
    };

    void SetUp() override
    {
        MahjongTest::SetUp();
        MeskServices().m_FileSystem = m_Files;
        ImageDecoders().m_LoadPngImage = [](std::shared_ptr<IStreamReader>) {
            auto image = std::make_shared<SImageData>();
            image->width = 64;
            image->height = 64;
            image->bytesPerPixel = 4;
            image->pixels.assign(64u * 64u * 4u, 255);
            return image;
        };
        m_Files->File("tiles/bamboo1.png") = {1, 2, 3};
        m_Kind = Kind("Bamboo", {"tiles/bamboo1.png", "tiles/bamboo2.png"});
    }
    void TearDown() override
    {
        ImageDecoders() = SImageDecoders();
        MeskServices().m_FileSystem.reset();
        MahjongTest::TearDown();
    }
    void ClearWritten()
    {
        std::erase_if(m_Files->m_Files, [](const auto& entry) {
            return entry.first.find("_hitmap.bmp") != std::string::npos;
        });
    }
    std::shared_ptr<CHitmapImage> Written(const std::string& name)
    {
        for (const auto& [path, bytes] : m_Files->m_Files)
            if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
                return std::make_shared<CHitmapImage>(std::make_shared<CMemoryStreamReader>(&bytes));
        return nullptr;
    }
    std::string Field(const std::string& name, const std::string& group = "")
    {
        return m_Kind->FindProperty(name, group)->GetText();
    }

    std::shared_ptr<CRefusingFileSystem> m_Files = std::make_shared<CRefusingFileSystem>();
    std::shared_ptr<CMahjongPieceType> m_Kind;
};

TEST_F(MahjongHitmapTest, QualityZeroWritesAHalfSizeMaskBesideTheFirstTexture)
{
    ASSERT_TRUE(m_Kind->FindProperty("Generate hitmap", "Hitmap Generation")->SetText("1"));
    auto mask = Written("tiles/bamboo1_hitmap.bmp");
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetWidth(), 32);
    EXPECT_EQ(mask->GetHeight(), 32);
    EXPECT_EQ(Field("Hitmap file"), "tiles/bamboo1_hitmap.bmp");
    EXPECT_EQ(Field("Generate hitmap", "Hitmap Generation"), "0");
}

TEST_F(MahjongHitmapTest, FullQualityUpperCaseNamesAndOtherPictures)
{
    m_Files->File("tiles/a.PNG") = {1};
    m_Files->File("tiles/a.jpg") = {1};
    const struct
    {
        const char* base;
        const char* quality;
        const char* written;
        int size;
    } cases[] = {
        {"tiles/a.PNG", "1", "tiles/a_hitmap.bmp", 64},
        {"tiles/bamboo1.png", "5", "tiles/bamboo1_hitmap.bmp", 64},
        {"tiles/a.jpg", "0", nullptr, 0},
        {"tiles/missing.png", "0", nullptr, 0},
    };
    for (const auto& c : cases) {
        ClearWritten();
        ASSERT_TRUE(m_Kind->FindProperty("Hitmap file", "")->SetText("before"));
        ASSERT_TRUE(m_Kind->FindProperty("Hitmap generation base", "Hitmap Generation")->SetText(c.base));
        ASSERT_TRUE(m_Kind->FindProperty("Generation quality", "Hitmap Generation")->SetText(c.quality));
        ASSERT_TRUE(m_Kind->FindProperty("Generate hitmap", "Hitmap Generation")->SetText("1"));
        EXPECT_EQ(Field("Generate hitmap", "Hitmap Generation"), "0") << c.base;
        if (!c.written) {
            EXPECT_EQ(Field("Hitmap file"), "before") << c.base;
            continue;
        }
        EXPECT_EQ(Field("Hitmap file"), c.written) << c.base;
        auto mask = Written(c.written);
        ASSERT_TRUE(mask) << c.base;
        EXPECT_EQ(mask->GetWidth(), c.size) << c.base;
    }
}

TEST_F(MahjongHitmapTest, ARefusedWriteKeepsTheHitmapFileAndOffDoesNothing)
{
    ASSERT_TRUE(m_Kind->FindProperty("Hitmap file", "")->SetText("kept.bmp"));
    m_Files->m_Refuse = true;
    ASSERT_TRUE(m_Kind->FindProperty("Generate hitmap", "Hitmap Generation")->SetText("1"));
    EXPECT_EQ(Field("Hitmap file"), "kept.bmp");
    EXPECT_EQ(Field("Generate hitmap", "Hitmap Generation"), "0");
    m_Files->m_Refuse = false;
    ClearWritten();
    ASSERT_TRUE(m_Kind->FindProperty("Generate hitmap", "Hitmap Generation")->SetText("0"));
    EXPECT_FALSE(Written("tiles/bamboo1_hitmap.bmp")) << "switching it off writes nothing";
    EXPECT_EQ(Field("Hitmap file"), "kept.bmp");

    auto empty = Kind("Empty", {});
    ASSERT_TRUE(empty->FindProperty("Generate hitmap", "Hitmap Generation")->SetText("1"));
    EXPECT_EQ(empty->FindProperty("Generate hitmap", "Hitmap Generation")->GetText(), "0");
}

// Layouts of one cell, stacked: no other cell takes the top tile of the last
// stack, so the pair under it could never be cleared.
TEST_F(MahjongTest, ALevelOfOneCellIsRefusedWithALogLine)
{
    Kind("Dots", {"d1"});
    Kelvo::Test::CLogCapture log;
    for (const char* name : {"mahjong-1x1-stack-over-empty-bottom-5-bytes.txt", "mahjong-fuzzer-crash-0ccdee31.txt",
                             "mahjong-fuzzer-crash-be72cd50.txt"}) {
        SCOPED_TRACE(name);
        std::ifstream file(Kelvo::Test::SourceDir() + "/testdata/mahjong/" + name, std::ios::binary);
        ASSERT_TRUE(file);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // Layers are split at '|', as the level's fuzz target reads them.
        std::vector<std::string> layers(1);
        for (char c : bytes)
            if (c == '|')
                layers.emplace_back();
            else
                layers.back() += c;
        Level(layers);
        log.Clear();
        EXPECT_FALSE(Generate());
        const std::vector<std::string> lines = log.Lines();
        EXPECT_EQ(m_Board->GetColumnCount(), 1);
        EXPECT_EQ(m_Board->GetRowCount(), 1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Board"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("one cell"), std::string::npos) << lines[0];
        EXPECT_EQ(m_Tiles->GetChildCount(), 0);
    }
}

} // namespace
} // namespace Kelvo::test

namespace Kelvo::test {
namespace {

// ---- the faster ways against the plain scans ----

// Each tile of the clearing order: name, cell, picture, hit map and lock.
std::string DescribeMahjongBoard(CMahjongMinigame& board)
{
    std::string text;
    for (const auto& [first, second] : board.GetClearingOrder())
        for (const Piece& piece : {first, second})
            text += piece->GetName() + "@" + std::to_string(piece->GetCellLayer()) + "," +
                    std::to_string(piece->GetCellRow()) + "," + std::to_string(piece->GetCellColumn()) + "=" +
                    piece->GetTextureName() + "/" + piece->GetHitmapFile() + (piece->IsLocked() ? "L" : "") + ";";
    return text;
}

TEST_F(MahjongTest, TheKeptFreeSetAndTheKindIndexGiveThePlainScansBoardsAndCounts)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        std::string boards[2];
        std::vector<int32_t> counts[2];
        for (int plain = 0; plain < 2; ++plain) {
            StartOver();
            MakeBoard();
            Kind("Winds", {"w1", "w2", "w3", "w4"});
            Kind("Dots", {"d1", "shared"});
            Kind("Bamboo", {"shared", "b1", "b2"});
            Kind("Final", {"final.png", "lock.png"}, false, true);
            Level({"XXXXXX\\nXXXXXX\\nXXXXXX\\nXXXXXX", ".XXXX.\\n.XXXX.\\n.X..X.\\n......",
                   "..XX..\\n..XX..\\n......\\n......"});
            m_Board->SetPlainScans(plain == 1);
            SeedRandom(seed);
            ASSERT_TRUE(Generate()) << seed;
            boards[plain] = DescribeMahjongBoard(*m_Board);
            // Counted as pairs leave, both ways on the same board.
            for (const auto& [first, second] : m_Board->GetClearingOrder()) {
                m_Board->SetPlainScans(false);
                const int32_t indexed = m_Board->CountAvailablePairs();
                m_Board->SetPlainScans(true);
                EXPECT_EQ(m_Board->CountAvailablePairs(), indexed) << seed;
                counts[plain].push_back(indexed);
                first->StartCollect(nullptr, nullptr);
                second->StartCollect(nullptr, nullptr);
            }
        }
        EXPECT_FALSE(boards[0].empty());
        EXPECT_EQ(boards[0], boards[1]) << seed;
        EXPECT_EQ(counts[0], counts[1]) << seed;
    }
}

TEST_F(MahjongTest, TheKindIndexMatchesByTheFirstKindListingThePicture)
{
    // "y" is listed first by "First", which does not list "z".
    auto first = Kind("First", {"x", "y"});
    Kind("Second", {"y", "z"});
    Level({"X.X.X.X.X.X\\n..........."});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    struct SPairCase
    {
        std::vector<std::string> pictures;
        int32_t pairs;
    };
    const SPairCase cases[] = {
        {{"y", "z"}, 0},
        {{"z", "y"}, 1},
        {{"x", "y", "z"}, 1},
        {{"z", "z", "y", "x"}, 2},
        {{"q", "q", "q"}, 1},
        {{"q", "x"}, 0},
    };
    for (const SPairCase& c : cases) {
        for (int i = m_Tiles->GetChildCount() - 1; i >= 0; --i)
            m_Map->RemoveObject(m_Tiles->GetChild(i));
        for (size_t i = 0; i < c.pictures.size(); ++i)
            Tile(0, 0, static_cast<int32_t>(2 * i), c.pictures[i]);
        Rebuild();
        for (bool plain : {true, false}) {
            m_Board->SetPlainScans(plain);
            EXPECT_EQ(m_Board->CountAvailablePairs(), c.pairs) << c.pictures.size() << " plain " << plain;
        }
    }
    // The last board, "q" and "x", after a kind's list was edited: the index follows.
    SetLibraryTexts(first, "Textures", {"q", "x"});
    for (bool plain : {true, false}) {
        m_Board->SetPlainScans(plain);
        EXPECT_EQ(m_Board->CountAvailablePairs(), 1) << "plain " << plain;
    }
}

// ---- the overlay's draw order ----

class CMahjongNumberingRenderer : public CRecordingRenderer
{
public:
    std::int32_t NextObjectId() override { return m_NextId++; }
    std::int32_t m_NextId = 1;
};

TEST_F(MahjongTest, TheOverlayIsNumberedAfterThePictureWhenTheDrawablesAreRenumbered)
{
    auto renderer = std::make_shared<CMahjongNumberingRenderer>();
    MeskServices().m_Renderer = renderer;
    Level({"XX"});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    // Without a picture yet, so the overlay is attached before it.
    const Piece tile = Tile(0, 0, 0, "");
    Rebuild();
    tile->ShowHighlight();
    ASSERT_TRUE(tile->GetOverlay());
    tile->SetTextureName("w1");
    ASSERT_EQ(tile->GetGfxObjects().size(), 2u);
    EXPECT_EQ(tile->GetGfxObjects().front(), tile->GetOverlay());
    tile->RenumberGfxObjects(true);
    const std::shared_ptr<IGfxObject2D> picture = tile->GetGfxObjects().back();
    EXPECT_GT(tile->GetOverlay()->GetRenderOrder(), picture->GetRenderOrder());
    tile->DropOverlay();
    tile->RenumberGfxObjects(true);
    EXPECT_EQ(tile->GetGfxObjects().size(), 1u) << "no overlay, nothing more";
    MeskServices().m_Renderer.reset();
}

// ---- squeeze, the counter and its digits ----

TEST_F(MahjongTest, SqueezePutsEveryRemainingTileAtTheWindowsMiddle)
{
    Level({"XXXX"});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    const Piece collected = Tile(0, 0, 0, "a");
    const Piece kept = Tile(0, 0, 1, "a");
    const Piece other = Tile(0, 0, 3, "b");
    Rebuild();
    collected->StartCollect(nullptr, nullptr);
    const vec2 collectedAt = collected->GetGlobalPosition();
    m_Board->Squeeze();
    EXPECT_EQ(kept->GetGlobalPosition(), (vec2{512.0f, 384.0f})) << "1024 x 768 without an input source";
    auto source = std::make_shared<FakeSource>();
    source->clientSize = {800.0f, 600.0f};
    m_Input->source = source;
    m_Board->Squeeze();
    for (const Piece& piece : {kept, other})
        EXPECT_EQ(piece->GetGlobalPosition(), (vec2{400.0f, 300.0f}));
    EXPECT_EQ(collected->GetGlobalPosition(), collectedAt) << "collected tiles stay";
    EXPECT_EQ(other->GetCellColumn(), 3) << "the cells stay";
    m_Input->source.reset();
}

TEST_F(MahjongTest, ThePairCounterShowsOnlyAtTheEasiestDifficultyAndAsksForItsDigits)
{
    auto counter = Make<CLabel>("Counter", m_Scene);
    ASSERT_TRUE(counter);
    FontTextList before;
    m_Board->CollectFontTexts(before);
    const std::pair<std::string, std::string> digits{counter->GetFontName(), "0123456789"};
    EXPECT_EQ(std::count(before.begin(), before.end(), digits), 0);
    Refer(m_Board, "Pieces to collect count", counter);
    FontTextList texts;
    m_Board->CollectFontTexts(texts);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), digits), 1);

    m_Board->Update(0.0f);
    EXPECT_TRUE(counter->IsVisibleFlagSet()) << "no profile: left alone";
    auto profile = std::make_shared<CDifficultyProfile>();
    m_Profiles->m_Active = profile;
    struct SDifficultyCase
    {
        int32_t difficulty;
        bool shown;
    };
    for (const SDifficultyCase& c : {SDifficultyCase{1, false}, {0, true}, {2, false}, {2, false}, {0, true}}) {
        profile->m_Difficulty = c.difficulty;
        m_Board->Update(0.0f);
        EXPECT_EQ(counter->IsVisibleFlagSet(), c.shown) << c.difficulty;
    }
    m_Profiles->m_Active.reset();
}

// ---- the hint's effects ----

TEST_F(MahjongTest, AHintPlaysBothEffectsOnAFreeMatchingPair)
{
    auto sparkle1 = Make<CParticleEffect2D>("Sparkle1", m_Scene);
    auto sparkle2 = Make<CParticleEffect2D>("Sparkle2", m_Scene);
    ASSERT_TRUE(sparkle1 && sparkle2);
    Level({"X.X.X.X"});
    ASSERT_TRUE(m_Board->ParseLevelDescription());
    const Piece a = Tile(0, 0, 0, "a");
    const Piece b = Tile(0, 0, 2, "b");
    const Piece a2 = Tile(0, 0, 4, "a");
    Rebuild();
    Refer(m_Board, "Hint particle effect 1", sparkle1);
    m_Board->ShowOwnHint();
    EXPECT_FALSE(sparkle1->IsPlaying()) << "one effect: the hidden-object hint stands in";

    Refer(m_Board, "Hint particle effect 2", sparkle2);
    m_Board->ShowOwnHint();
    EXPECT_TRUE(sparkle1->IsPlaying());
    EXPECT_TRUE(sparkle2->IsPlaying());
    EXPECT_EQ(sparkle1->GetGlobalPosition(), a->GetGlobalPosition());
    EXPECT_EQ(sparkle2->GetGlobalPosition(), a2->GetGlobalPosition());

    sparkle1->Stop();
    sparkle2->Stop();
    a2->SetLocked(true, "", nullptr);
    m_Board->ShowOwnHint();
    EXPECT_FALSE(sparkle1->IsPlaying()) << "no free pair, nothing shown";
    EXPECT_FALSE(sparkle2->IsPlaying());
    EXPECT_NE(b->GetGlobalPosition(), sparkle2->GetGlobalPosition());
}

// ---- the flight's middle keys ----

TEST_F(MahjongSceneTest, AFlightsMiddleKeysAreScaledFromScreenPixelsIntoTheTilesSpace)
{
    auto scene = Make<CNonWideScene2D>("FlightScene", "CNonWideScene2D");
    ASSERT_TRUE(scene);
    scene->SetViewportSize({640.0f, 384.0f});
    m_Target->SetParent(scene);
    const vec2 units = scene->GetZoomScale();
    ASSERT_NE(units, (vec2{1.0f, 1.0f}));
    auto flight = Make<CScenario>("Flight", "CScenario", m_Target);
    auto track = Make<CTrack>("FlightTrack", "CTrack", flight);
    ASSERT_TRUE(flight && track);
    const vec2 authored[] = {{1.0f, 1.0f}, {100.0f, 50.0f}, {30.0f, 20.0f}, {5.0f, 5.0f}};
    for (int k = 0; k < 4; ++k)
        if (auto key = Make<CKeyVec2>("FlightKey" + std::to_string(k), "CKeyVec2", track)) {
            key->SetTimeOffset(0.1f * static_cast<float>(k));
            key->SetValue(authored[k]);
        }
    flight->UpdateDuration();
    Refer(m_Board, "Collection scenario", flight);
    Level({"XX\\nXX"});
    LoadAndShow();
    const auto [first, second] = HiddenObjectPair();
    ASSERT_TRUE(first);
    const vec2 start = first->GetPosition();
    first->OnClick(CLICK_LEFT, {});
    second->OnClick(CLICK_LEFT, {});
    std::shared_ptr<CTrack> copied;
    for (int i = 0; i < first->GetChildCount() && !copied; ++i)
        if (auto copy = std::dynamic_pointer_cast<CScenario>(first->GetChild(i)))
            copied = copy->GetTrackCount() > 0 ? copy->GetTrack(0) : nullptr;
    ASSERT_TRUE(copied);
    vec2 value;
    ASSERT_TRUE(copied->GetKeyVec2(0, value));
    EXPECT_EQ(value, start);
    for (int k : {1, 2}) {
        ASSERT_TRUE(copied->GetKeyVec2(k, value));
        const vec2 expected = first->GlobalToParent({authored[k].x * units.x, authored[k].y * units.y}, false);
        EXPECT_NEAR(value.x, expected.x, 1e-3f) << k;
        EXPECT_NEAR(value.y, expected.y, 1e-3f) << k;
    }
    ASSERT_TRUE(copied->GetKeyVec2(3, value));
    EXPECT_NE(value, authored[3]) << "the last key aims at the item";
    vec2 original;
    ASSERT_TRUE(track->GetKeyVec2(1, original));
    EXPECT_EQ(original, authored[1]) << "the authored scenario keeps its keys";
}

// Animations may be finished while the board stays in play (the project's
// automatic play does it every frame it finds nothing to do): the faded
// tiles must still count as collected, or the last pair would never unlock.
TEST_F(MahjongSceneTest, TilesFinishedWhileFadingStillCountAsCollected)
{
    Level({"XXXXXX"});
    LoadAndShow();
    const std::vector<CMahjongMinigame::PairSlot> order = m_Board->GetClearingOrder();
    ASSERT_EQ(order.size(), 3u);
    ASSERT_TRUE(order[2].first->IsLocked());
    for (size_t i = 0; i < 2; ++i) {
        order[i].first->OnClick(CLICK_LEFT, {});
        order[i].second->OnClick(CLICK_LEFT, {});
        ASSERT_TRUE(order[i].first->IsCollected() && order[i].second->IsCollected()) << i;
        m_Map->FinishAnimations(8);
        EXPECT_FALSE(order[i].first->IsVisibleFlagSet());
    }
    EXPECT_EQ(m_Board->CountRemainingPieces(), 2);
    EXPECT_FALSE(order[2].first->IsLocked()) << "the final pair unlocks when it is the last";
    EXPECT_FALSE(order[2].second->IsLocked());
    order[2].first->OnClick(CLICK_LEFT, {});
    order[2].second->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(m_Board->CountRemainingPieces(), 0);
}

// Mahjong as a player meets it: the board opened by its scene, every pair of
// the deal's clearing order clicked through the input queue, the scene's two
// items found by the hidden-object pair and the final one. Run straight,
// with a save and a load after every pair and every few frames of the
// fades, with the board's holder, the board and its tiles' parent pivoted in
// their centres, and with the location left and entered again after every
// step; each must agree with the straight play's whole state after every
// settled step and at the end.
class MahjongScenePlay : public HOScenePlayRuns<MahjongSceneBoard>
{
protected:
    static constexpr const char* kTiles = "BoardTarget.Board.Tiles";

    void SaveAndResume() override
    {
        LeaveToSave();
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
        m_Loaded->Activate();
        Play(1);
    }

    void Build(Kelvo::Test::EPlayRun run)
    {
        auto [scene, target, board, tiles] = MakeSceneAndBoard();
        ASSERT_TRUE(target && board && tiles);
        // With its project the board lays its tiles out round its parent's
        // origin: the map puts the holder at the screen's middle.
        target->SetPosition({640.0f, 384.0f});
        const vec2 sizes[] = {{200.0f, 100.0f}, {100.0f, 50.0f}, {50.0f, 20.0f}};
        const std::shared_ptr<CWidget> holders[] = {target, board, tiles};
        for (int i = 0; i < 3; ++i) {
            holders[i]->SetWidth(sizes[i].x);
            holders[i]->SetHeight(sizes[i].y);
        }
        if (run == Kelvo::Test::EPlayRun::Pivoted) {
            ASSERT_NO_FATAL_FAILURE(
                Kelvo::Test::PivotInCentres(*m_Map, {"BoardTarget", "BoardTarget.Board", kTiles}, {37.0f, 23.0f}));
        }
        LinkScene(scene, target);
        m_Map->Activate();
        Frame();
        scene->StartHoGame();
        board->OnLoad();
        scene->ShowLinkedMinigame(true);
        ASSERT_TRUE(board->IsActive());
        ASSERT_FALSE(board->QueryHoState());
        // The tiles by name: they are found again in whatever map a load brings.
        m_Order.clear();
        for (const auto& [first, second] : board->GetClearingOrder())
            m_Order.emplace_back(first->GetName(), second->GetName());
        ASSERT_EQ(m_Order.size(), 10u);
    }
    // Both tiles of a pair: entering the map again drops a taken tile, and
    // a save enters it again, so a save comes after the pair. The random
    // numbers are seeded again for the item a pair finds, the same in every
    // run: a load draws its own (new tiles' idle timers).
    Kelvo::Test::SPlayStep ClickPair(size_t pair)
    {
        return {"click pair " + std::to_string(pair), [this, pair] {
                    SeedRandom(static_cast<uint32_t>(100 + pair));
                    for (const std::string& name : {m_Order[pair].first, m_Order[pair].second}) {
                        auto tile = Find<CMahjongPiece>(std::string(kTiles) + "." + name);
                        ASSERT_TRUE(tile) << name;
                        EXPECT_FALSE(tile->IsCollected()) << name;
                        Click(Kelvo::Test::DrawnCentre(*tile), 0);
                        Play(1);
                    }
                }};
    }
    std::vector<Kelvo::Test::SLeftOutItem> LeftOut() const override { return FoundItemsInput("HOScene."); }
    Kelvo::Test::SPlayTrace Run(Kelvo::Test::EPlayRun run) override
    {
        SCOPED_TRACE(std::string(Kelvo::Test::PlayRunName(run)) + " run");
        Build(run);
        if (HasFatalFailure())
            return {};
        std::vector<Kelvo::Test::SPlayStep> steps;
        for (size_t pair = 0; pair < m_Order.size(); ++pair) {
            steps.push_back(ClickPair(pair));
            // The last pair ends the scene, which takes the board away.
            steps.push_back({"pair " + std::to_string(pair) + " collected", [this, pair] {
                                 if (pair + 1 == m_Order.size())
                                     return;
                                 // Out of the board: collecting, or, read from a save, faded out.
                                 auto board = Find<CMahjongMinigame>("BoardTarget.Board");
                                 ASSERT_TRUE(board);
                                 for (const Piece& piece : board->RemainingPieces())
                                     for (const std::string& name : {m_Order[pair].first, m_Order[pair].second})
                                         EXPECT_TRUE(piece->GetName() != name || piece->IsCollected()) << name;
                             }});
            steps.push_back(Kelvo::Test::Wait(14, "the pair fades"));
        }
        return Traced(steps, run, 20, [this] {
            auto board = Find<CMahjongMinigame>("BoardTarget.Board");
            auto scene = Find<CHOInstance>("HOScene");
            EXPECT_TRUE(!board || board->CountRemainingPieces() == 0);
            EXPECT_TRUE(scene && scene->IsSceneFinished()) << "every item found";
            EXPECT_EQ(Heard("On HO Instance Finished"), 1u);
        });
    }
    std::vector<std::pair<std::string, std::string>> m_Order;
};

TEST_P(MahjongScenePlay, EndsAsTheStraightPlayDoes)
{
    RunAgainstTheStraightPlay();
}

INSTANTIATE_TEST_SUITE_P(Minigames, MahjongScenePlay,
                         ::testing::Values(Kelvo::Test::EPlayRun::Straight, Kelvo::Test::EPlayRun::Saved,
                                           Kelvo::Test::EPlayRun::Pivoted, Kelvo::Test::EPlayRun::Reentered),
                         PlayRunTestName);

} // namespace
} // namespace Kelvo::test
