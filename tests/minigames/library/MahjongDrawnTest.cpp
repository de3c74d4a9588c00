// Mahjong boards drawn at random inside their hidden-object scene: one layer
// or two, a bottom layer of two to five columns and one to four rows with
// any cells left empty (an even count of tiles, four at least), a second
// layer on any of them; one to three items in the scene, with the special
// final kind or without it, and one to four regular kinds of one to four
// textures each.
// The board generates its own tiles from the drawn random numbers; the
// oracle is its clearing order, which the generation keeps solvable: the
// winning play clicks each pair in that order where the tiles are drawn, and
// the scene is finished exactly after the pair that finds its last item (an
// item's pair is a hidden-object pair or the final one); the tiles of each
// clicked pair are collected. The play is run straight and with a save and
// a load after every step; both end in the same state. The board's target
// sits under drawn parents (turned and scaled too); boards whose tiles leave
// the screen are not counted. Not drawn: the shuffle button, hints, random
// clicks on tiles that are not free.
#include "minigames/library/minigames_x/MahjongMinigame.h"
#include "minigames/library/minigames_x/MahjongTile.h"
#include "minigames/library/minigames_x/MahjongTileKind.h"

#include "core/base/Random.h"
#include "tests/minigames/framework/HOSceneSaveSupport.h"
#include "tests/support/DrawnParents.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/PlayScript.h"
#include "tests/support/QueuedPointer.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

struct SMahjongLevel
{
    int columns = 2;
    int rows = 2;
    // Per cell of the bottom layer, and per cell of the second (none when empty).
    std::vector<bool> bottom;
    std::vector<bool> top;
    int items = 1;
    bool special = true;
    std::vector<int> kindTextures;
    uint32_t seed = 1;
    // What the board's target sits under.
    Kelvo::Test::SDrawnParents parents = {};
};

int TileCount(const SMahjongLevel& level)
{
    int count = 0;
    for (bool tile : level.bottom)
        count += tile ? 1 : 0;
    for (bool tile : level.top)
        count += tile ? 1 : 0;
    return count;
}

std::string LayerText(const SMahjongLevel& level, const std::vector<bool>& cells)
{
    std::string text;
    for (int row = 0; row < level.rows; ++row) {
        if (row > 0)
            text += "\\n";
        for (int column = 0; column < level.columns; ++column)
            text += cells[static_cast<size_t>(row * level.columns + column)] ? 'X' : '.';
    }
    return text;
}

void showValue(const SMahjongLevel& level, std::ostream& out)
{
    out << "bottom " << LayerText(level, level.bottom);
    if (!level.top.empty())
        out << ", top " << LayerText(level, level.top);
    out << "; " << level.items << " items, " << (level.special ? "with" : "without") << " the final kind, kinds of";
    for (int textures : level.kindTextures)
        out << " " << textures;
    out << " textures; seed " << level.seed << "; ";
    Kelvo::Test::showValue(level.parents, out);
}

rc::Gen<SMahjongLevel> GenMahjongLevel()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(2, 6), rc::gen::inRange(2, 5)), [](auto shape) {
        const int columns = shape.first;
        const int rows = shape.second;
        const auto cells = static_cast<size_t>(columns * rows);
        return rc::gen::apply(
            [columns, rows](std::vector<bool> bottom, bool twoLayers, std::vector<bool> top, int items, bool special,
                            std::vector<int> kinds, uint32_t seed) {
                SMahjongLevel level{columns, rows, std::move(bottom), {}, items, special, std::move(kinds), seed};
                if (twoLayers)
                    level.top = std::move(top);
                // Four tiles at least, and a pair for every item.
                for (size_t cell = 0; cell < level.bottom.size() && TileCount(level) < 4; ++cell)
                    level.bottom[cell] = true;
                // An odd count loses the last tile drawn.
                if (TileCount(level) % 2 != 0) {
                    std::vector<bool>& layer = level.top.empty() ? level.bottom : level.top;
                    for (size_t cell = layer.size(); cell-- > 0;)
                        if (layer[cell]) {
                            layer[cell] = false;
                            break;
                        }
                }
                level.items = std::min(level.items, TileCount(level) / 2);
                return level;
            },
            rc::gen::container<std::vector<bool>>(
                cells, rc::gen::map(rc::gen::resize(100, rc::gen::inRange(0, 5)), [](int n) { return n != 0; })),
            rc::gen::arbitrary<bool>(), rc::gen::container<std::vector<bool>>(cells, rc::gen::arbitrary<bool>()),
            rc::gen::resize(100, rc::gen::inRange(1, 4)), rc::gen::arbitrary<bool>(),
            rc::gen::mapcat(rc::gen::resize(100, rc::gen::inRange(1, 5)),
                            [](int kinds) {
                                return rc::gen::resize(100, rc::gen::container<std::vector<int>>(
                                                                static_cast<size_t>(kinds), rc::gen::inRange(1, 5)));
                            }),
            rc::gen::arbitrary<uint32_t>());
    });
}

class MahjongDrawn : public HOSceneSaveTest, public Kelvo::Test::IPlayHost
{
public:
    void PlayFrame() override { Play(1); }
    CHierarchy& PlayMap() override { return *Map(); }
    void SaveAndResume() override
    {
        LeaveToSave();
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
        m_Loaded->Activate();
        Play(1);
    }

    ~MahjongDrawn() override
    {
        if (m_SetUp)
            MahjongDrawn::TearDown();
    }

    // The scene and its board as the level says, started; the clearing
    // order's tiles by name.
    void Build(const SMahjongLevel& level)
    {
        SeedRandom(level.seed);
        MakeList();
        auto scene = MakeScene("HOScene", level.items);
        SetField(scene, "Built in location", "1");
        for (int item = 0; item < level.items; ++item)
            MakeItem("Item" + std::to_string(item), "Item" + std::to_string(item), scene,
                     {100.0f * static_cast<float>(item), 0.0f});
        auto under = Kelvo::Test::MakeDrawnParents(*m_Map, m_Map->GetRoot(), level.parents, kLevelSize);
        RC_ASSERT(under != nullptr);
        auto target = Make<CWidget>("BoardTarget", "CWidget", under);
        m_Board.clear();
        for (std::shared_ptr<CHierarchyObject> at = target; at && at != m_Map->GetRoot(); at = at->GetParent())
            m_Board = at->GetName() + "." + m_Board;
        m_Board += "Board";
        auto board = Make<CMahjongMinigame>("Board", "CMahjongMinigame", target);
        auto tiles = Make<CWidget>("Tiles", "CWidget", board);
        RC_ASSERT(target && board && tiles);
        Refer(board, "Piece parent", tiles);
        for (size_t kind = 0; kind < level.kindTextures.size(); ++kind) {
            std::vector<std::string> textures;
            for (int texture = 0; texture < level.kindTextures[kind]; ++texture)
                textures.push_back("k" + std::to_string(kind) + "_" + std::to_string(texture) + ".png");
            AddKind("Kind" + std::to_string(kind), textures, false, false);
        }
        AddKind("Birds", {"ho_bird.png"}, true, false);
        if (level.special)
            AddKind("Final", {"final.png", "lock.png"}, false, true);
        std::vector<std::string> layers{LayerText(level, level.bottom)};
        if (!level.top.empty())
            layers.push_back(LayerText(level, level.top));
        SetLibraryTexts(board, "Level description", layers);
        Kelvo::Test::PlaceDrawnBoard(*target, level.parents, {640.0f, 384.0f});
        LinkScene(scene, target);
        m_Map->Activate();
        Frame();
        scene->StartHoGame();
        board->OnLoad();
        scene->ShowLinkedMinigame(true);
        RC_ASSERT(board->IsActive());
        m_Order.clear();
        m_Items.clear();
        for (const auto& [first, second] : board->GetClearingOrder()) {
            m_Order.emplace_back(first->GetName(), second->GetName());
            m_Items.push_back(first->IsHOPicker() || first->GetTextureName() == "final.png" ||
                              first->GetTextureName() == "lock.png");
        }
        RC_ASSERT(static_cast<int>(m_Order.size()) == TileCount(level) / 2);
        // Boards whose tiles a turn or a scale puts off the screen are not counted.
        std::vector<vec2> middles;
        for (const auto& piece : board->RemainingPieces())
            middles.push_back(Kelvo::Test::DrawnCentre(*piece));
        RC_PRE(Kelvo::Test::AllOnScreen(middles, kScreen, 4.0f));
    }

    // The pairs in the clearing order up to the scene's finish; after each,
    // whether the scene is finished as the oracle says and the pair collected.
    Kelvo::Test::SMapState Run(const SMahjongLevel& level, bool saves)
    {
        Build(level);
        std::vector<Kelvo::Test::SPlayStep> steps;
        int found = 0;
        for (size_t pair = 0; pair < m_Order.size() && found < level.items; ++pair) {
            found += m_Items[pair] ? 1 : 0;
            const bool finished = found == level.items;
            steps.push_back({"pair " + std::to_string(pair), [this, pair, finished] {
                                 for (const std::string& name : {m_Order[pair].first, m_Order[pair].second}) {
                                     auto tile = Find<CMahjongPiece>(m_Board + ".Tiles." + name);
                                     RC_ASSERT(tile != nullptr);
                                     RC_ASSERT(!tile->IsCollected());
                                     // The pointer comes over the tile, as a player's does, and clicks it.
                                     CQueuedPointer(m_Input).Move(Kelvo::Test::DrawnCentre(*tile));
                                     Play(1);
                                     Click(Kelvo::Test::DrawnCentre(*tile), 0);
                                     Play(1);
                                 }
                                 auto scene = Find<CHOInstance>("HOScene");
                                 RC_ASSERT(scene != nullptr);
                                 // The pair fades, and the final pair unlocks when it is the last.
                                 Play(kPairFrames);
                                 if (scene->IsSceneFinished() != finished)
                                     RC_FAIL("after pair " + std::to_string(pair) + " the scene is " +
                                             (finished ? "playing" : "finished") + ", the oracle says " +
                                             (finished ? "finished" : "playing"));
                                 if (finished)
                                     return;
                                 auto board = Find<CMahjongMinigame>(m_Board);
                                 RC_ASSERT(board != nullptr);
                                 for (const auto& piece : board->RemainingPieces())
                                     RC_ASSERT(piece->GetName() != m_Order[pair].first &&
                                               piece->GetName() != m_Order[pair].second);
                             }});
        }
        Kelvo::Test::RunPlaySteps(*this, steps, saves);
        Play(20);
        RC_ASSERT(Heard("On HO Instance Finished") == 1u);
        return Kelvo::Test::TakeMapState(*Map());
    }

    // A fresh map for the next run.
    void Restart()
    {
        TearDown();
        m_Map = CHierarchy::Create(false);
        m_ProjectMap = CHierarchy::Create(false);
        m_Loaded.reset();
        SetUp();
    }

protected:
    void SetUp() override
    {
        SetUpTestSuite();
        HOSceneSaveTest::SetUp();
        m_SetUp = true;
    }
    void TearDown() override
    {
        m_SetUp = false;
        HOSceneSaveTest::TearDown();
    }

private:
    // The levels' size, and the screen the tiles must stay on.
    static constexpr vec2 kLevelSize{400.0f, 300.0f};
    static constexpr vec2 kScreen{1280.0f, 768.0f};
    static constexpr int kPairFrames = 40;

    void AddKind(const std::string& name, const std::vector<std::string>& textures, bool ho, bool special)
    {
        auto board = Find<CMahjongMinigame>(m_Board);
        auto kind = std::dynamic_pointer_cast<CMahjongPieceType>(
            m_Map->CreateObject(name, CMahjongPieceType::GetStaticTypeInfo(), board));
        RC_ASSERT(kind != nullptr);
        SetLibraryTexts(kind, "Textures", textures);
        SetLibraryField(kind, "HO item", ho ? "1" : "0");
        SetLibraryField(kind, "Special final item", special ? "1" : "0");
    }

    // The board's path.
    std::string m_Board = "BoardTarget.Board";
    std::vector<std::pair<std::string, std::string>> m_Order;
    std::vector<bool> m_Items;
    bool m_SetUp = false;
};

// A game saved after every pair keeps the pairs taken before the previous
// save off the board: a tile stored faded out used to come back opaque from
// one load and be stored so, and the next load put it back in its cell.
TEST_F(MahjongDrawn, PairsTakenBeforeTwoSavesStayTaken)
{
    SMahjongLevel level{3, 3, {false, true, true, true, true, true, false, true, false}, {}, 1, true, {1, 1}, 115};
    const Kelvo::Test::SMapState straight = Run(level, false);
    Restart();
    const Kelvo::Test::SMapState saved = Run(level, true);
    EXPECT_TRUE(saved == straight) << Kelvo::Test::DescribeDifference(straight, saved);
}

RC_GTEST_FIXTURE_PROP(MahjongDrawn, Mahjong, ())
{
    SMahjongLevel level = *GenMahjongLevel();
    level.parents = *Kelvo::Test::GenDrawnParents();
    bool turned = false;
    for (const auto& at : level.parents.levels)
        turned = turned || at.angle != 0.0f;
    RC_TAG(turned ? "turned" : "unturned");
    RC_TAG(level.top.empty() ? "one layer" : "two layers", level.special ? "final kind" : "no final kind",
           level.items);
    const Kelvo::Test::SMapState straight = Run(level, false);
    Restart();
    const Kelvo::Test::SMapState saved = Run(level, true);
    if (!(saved == straight))
        RC_FAIL("saved after every pair: " + Kelvo::Test::DescribeDifference(straight, saved));
}

} // namespace
} // namespace Kelvo::test
