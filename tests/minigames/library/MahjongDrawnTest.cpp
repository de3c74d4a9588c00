// Mahjong boards drawn at random inside their hidden-object scene: a bottom
// layer of two to five columns and one to four rows with any cells left
// empty, a second layer on any cells, up to two more each on tiles of the
// one below (an even count of tiles, two at least); one to three items in the scene, with the special
// final kind or without it, one to four regular kinds of one to four
// textures each, and a shuffle button in a corner of the screen that no
// tile covers.
// The board generates its own tiles from the drawn random numbers. Two plays
// click pairs through the input queue, and the scene must be finished
// exactly after the pair that finds its last item (an item's pair is a
// hidden-object pair or the final one):
// - the clearing order the generation keeps solvable, run straight and with
//   a save and a load after every pair; the map's whole state agrees after
//   every settled step and at the settled end;
// - a stuck play: a search of the oracle's board for pairs that leave no
//   pair to take, clicked one by one; the board must reshuffle at once and
//   raise "OnAutomaticReshuffle". Then, as drawn, the shuffle button (after
//   a tile is selected, or not), a skip, and pairs to the scene's finish:
//   the latest shuffle's clearing order, or pairs the oracle's search finds.
//   After every shuffle every tile is kept with its picture on one of the
//   cells the tiles held, the board has a pair to take and its new clearing
//   order clears it by the oracle's rules; the skip leaves the board and the
//   scene as they were (the scene ends the board, not the skip). The play is
//   run straight and with a save and a load after every step and a leave and
//   an entry after a drawn one: the board answers alike and the map's whole
//   state agrees after every settled step and at the settled end, but for
//   the found items' input (an item loaded takes none until its scene
//   starts, and a won scene starts no more).
// The oracle is a board of its own: the free and matching rules, the final
// pair unlocked when it is the last, a last stack's top moved down beside
// it. The random numbers are seeded again before every click in every run,
// since a load draws its own (new tiles' idle timers). The board's target
// sits under drawn parents (turned and scaled too); boards whose tiles leave
// the screen are not counted. Not drawn: hints, the button's scenarios,
// clicks on tiles that are not free, kinds that share a picture.
#include "minigames/library/minigames_x/MahjongMinigame.h"
#include "minigames/library/minigames_x/MahjongShuffleButton.h"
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
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {
namespace drawn_mahjong {

struct SMahjongLevel
{
    int columns = 2;
    int rows = 2;
    // Per layer, bottom first, per cell (row by row).
    std::vector<std::vector<bool>> layers;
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
    for (const auto& layer : level.layers)
        count += static_cast<int>(std::count(layer.begin(), layer.end(), true));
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

std::string KindTexture(size_t kind, int texture)
{
    return "k" + std::to_string(kind) + "_" + std::to_string(texture) + ".png";
}

void showValue(const SMahjongLevel& level, std::ostream& out)
{
    out << "layers";
    for (const auto& layer : level.layers)
        out << " " << LayerText(level, layer);
    out << "; " << level.items << " items, " << (level.special ? "with" : "without") << " the final kind, kinds of";
    for (int textures : level.kindTextures)
        out << " " << textures;
    out << " textures; seed " << level.seed << "; ";
    Kelvo::Test::showValue(level.parents, out);
}

rc::Gen<SMahjongLevel> GenMahjongLevel()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(2, 6), rc::gen::inRange(1, 5)), [](auto shape) {
        const int columns = shape.first;
        const int rows = shape.second;
        const auto cells = static_cast<size_t>(columns * rows);
        // A higher layer is sparser: one cell in two, three, four.
        auto upper = [cells](int sparseness) {
            return rc::gen::container<std::vector<bool>>(
                cells, rc::gen::map(rc::gen::resize(100, rc::gen::inRange(0, sparseness)),
                                    [](int n) { return n == 0; }));
        };
        return rc::gen::apply(
            [columns, rows](std::vector<bool> bottom, int more, std::vector<bool> second, std::vector<bool> third,
                            std::vector<bool> fourth, int items, bool special, std::vector<int> kinds,
                            uint32_t seed) {
                SMahjongLevel level{columns, rows, {std::move(bottom)}, items, special, std::move(kinds), seed};
                for (std::vector<bool>* layer : {&second, &third, &fourth})
                    if (static_cast<int>(level.layers.size()) <= more)
                        level.layers.push_back(std::move(*layer));
                // From the third layer up a tile stands on one, as designers
                // lay them: a tile two layers over an empty cell would hide a
                // free tile below from the pointer.
                for (size_t layer = 2; layer < level.layers.size(); ++layer)
                    for (size_t cell = 0; cell < level.layers[layer].size(); ++cell)
                        level.layers[layer][cell] = level.layers[layer][cell] && level.layers[layer - 1][cell];
                // Two tiles at least.
                for (size_t cell = 0; cell < level.layers.front().size() && TileCount(level) < 2; ++cell)
                    level.layers.front()[cell] = true;
                // An odd count loses the last tile of the highest layer that has one.
                if (TileCount(level) % 2 != 0)
                    for (auto layer = level.layers.rbegin(); layer != level.layers.rend(); ++layer) {
                        auto last = std::find(layer->rbegin(), layer->rend(), true);
                        if (last != layer->rend()) {
                            *last = false;
                            break;
                        }
                    }
                level.items = std::min(level.items, TileCount(level) / 2);
                return level;
            },
            rc::gen::container<std::vector<bool>>(
                cells, rc::gen::map(rc::gen::resize(100, rc::gen::inRange(0, 5)), [](int n) { return n != 0; })),
            rc::gen::inRange(0, 4), upper(2), upper(3), upper(4), rc::gen::resize(100, rc::gen::inRange(1, 4)),
            rc::gen::arbitrary<bool>(),
            rc::gen::mapcat(rc::gen::resize(100, rc::gen::inRange(1, 5)),
                            [](int kinds) {
                                return rc::gen::resize(100, rc::gen::container<std::vector<int>>(
                                                                static_cast<size_t>(kinds), rc::gen::inRange(1, 5)));
                            }),
            rc::gen::arbitrary<uint32_t>());
    });
}

// ---- the oracle's board ----

struct SModelTile
{
    std::string name;
    int layer = 0;
    int row = 0;
    int column = 0;
    std::string texture;
    bool ho = false;
    bool locked = false;
};

// The tiles not yet taken, in the board's order (layer, column, row), and
// what the rules read of them.
struct SModel
{
    int columns = 0;
    int rows = 0;
    int layers = 0;
    std::vector<SModelTile> tiles;
    // The regular kinds' pictures: any two of one kind match.
    std::vector<std::vector<std::string>> kinds;
    int items = 0;
    int found = 0;

    void Sort()
    {
        std::sort(tiles.begin(), tiles.end(), [](const SModelTile& a, const SModelTile& b) {
            return std::tie(a.layer, a.column, a.row) < std::tie(b.layer, b.column, b.row);
        });
    }
    const SModelTile* At(int layer, int row, int column) const
    {
        for (const SModelTile& tile : tiles)
            if (tile.layer == layer && tile.row == row && tile.column == column)
                return &tile;
        return nullptr;
    }
    int IndexOf(const std::string& name) const
    {
        for (size_t index = 0; index < tiles.size(); ++index)
            if (tiles[index].name == name)
                return static_cast<int>(index);
        return -1;
    }
    // Nothing on top, a side open, not locked.
    bool IsFree(const SModelTile& tile) const
    {
        if (tile.locked)
            return false;
        if (tile.layer + 1 < layers && At(tile.layer + 1, tile.row, tile.column))
            return false;
        return tile.column == 0 || tile.column == columns - 1 || !At(tile.layer, tile.row, tile.column - 1) ||
               !At(tile.layer, tile.row, tile.column + 1);
    }
    bool Match(const SModelTile& a, const SModelTile& b) const
    {
        if (a.texture == b.texture)
            return true;
        for (const auto& kind : kinds)
            if (std::find(kind.begin(), kind.end(), a.texture) != kind.end())
                return std::find(kind.begin(), kind.end(), b.texture) != kind.end();
        return false;
    }
    // Every pair the player may take, by index.
    std::vector<std::pair<int, int>> Moves() const
    {
        std::vector<std::pair<int, int>> moves;
        for (size_t a = 0; a < tiles.size(); ++a)
            if (IsFree(tiles[a]))
                for (size_t b = a + 1; b < tiles.size(); ++b)
                    if (IsFree(tiles[b]) && Match(tiles[a], tiles[b]))
                        moves.emplace_back(static_cast<int>(a), static_cast<int>(b));
        return moves;
    }
    bool Finished() const { return found >= items; }
    bool Stuck() const { return !tiles.empty() && Moves().empty(); }
    // Takes the pair: the final pair unlocks when it is the last, and a last
    // stack's top comes down beside it.
    void Take(int a, int b)
    {
        found += tiles[static_cast<size_t>(a)].ho ? 1 : 0;
        tiles.erase(tiles.begin() + std::max(a, b));
        tiles.erase(tiles.begin() + std::min(a, b));
        if (tiles.size() == 2 && tiles.front().locked)
            for (SModelTile& tile : tiles)
                tile.locked = false;
        if (tiles.size() < 2)
            return;
        for (const SModelTile& tile : tiles)
            if (tile.row != tiles.front().row || tile.column != tiles.front().column)
                return;
        SModelTile& top = tiles.back();
        if (top.column >= 1)
            --top.column;
        else if (columns >= 2)
            top.column = 1;
        else if (top.row == 0)
            top.row = rows >= 2 ? 1 : 0;
        else
            --top.row;
        top.layer = 0;
        Sort();
    }
    // Empty when the pairs clear the board in their order, else why not.
    std::string Clears(const std::vector<std::pair<std::string, std::string>>& order) const
    {
        SModel model = *this;
        for (size_t pair = 0; pair < order.size(); ++pair) {
            const int a = model.IndexOf(order[pair].first);
            const int b = model.IndexOf(order[pair].second);
            if (a < 0 || b < 0)
                return "pair " + std::to_string(pair) + " names a tile not on the board";
            const SModelTile& first = model.tiles[static_cast<size_t>(a)];
            const SModelTile& second = model.tiles[static_cast<size_t>(b)];
            if (!model.IsFree(first) || !model.IsFree(second) || !model.Match(first, second))
                return "pair " + std::to_string(pair) + " (" + first.name + ", " + second.name +
                       ") cannot be taken in its turn";
            model.Take(a, b);
        }
        if (!model.tiles.empty())
            return std::to_string(model.tiles.size()) + " tiles are left after the order";
        return {};
    }
    std::string Key() const
    {
        std::string key;
        for (const SModelTile& tile : tiles)
            key += tile.name + "@" + std::to_string(tile.layer) + std::to_string(tile.row) +
                   std::to_string(tile.column) + (tile.locked ? "L" : "") + " ";
        return key;
    }
};

// Pairs that lead from the board to one with no pair to take, the scene not
// yet finished; tried in an order of the seed's, within a budget of boards.
bool SearchStuck(const SModel& model, std::mt19937& order, int& budget, std::set<std::string>& seen,
                 std::vector<std::pair<std::string, std::string>>& path)
{
    std::vector<std::pair<int, int>> moves = model.Moves();
    std::shuffle(moves.begin(), moves.end(), order);
    for (const auto& [a, b] : moves) {
        if (--budget < 0)
            return false;
        SModel next = model;
        next.Take(a, b);
        if (next.Finished() || next.tiles.empty() || !seen.insert(next.Key()).second)
            continue;
        path.emplace_back(model.tiles[static_cast<size_t>(a)].name, model.tiles[static_cast<size_t>(b)].name);
        if (next.Stuck() || SearchStuck(next, order, budget, seen, path))
            return true;
        path.pop_back();
    }
    return false;
}

// A pair from which the board can be cleared to the scene's finish without a
// reshuffle, when the search finds one in its budget; else any pair.
std::optional<std::pair<int, int>> PlanPair(const SModel& model)
{
    const std::vector<std::pair<int, int>> moves = model.Moves();
    if (moves.empty())
        return std::nullopt;
    std::set<std::string> seen;
    int budget = 4000;
    std::function<bool(const SModel&)> clears = [&](const SModel& at) {
        if (at.Finished() || at.tiles.empty())
            return true;
        for (const auto& [a, b] : at.Moves()) {
            if (--budget < 0)
                return false;
            SModel next = at;
            next.Take(a, b);
            if (seen.insert(next.Key()).second && clears(next))
                return true;
        }
        return false;
    };
    for (const auto& move : moves) {
        SModel next = model;
        next.Take(move.first, move.second);
        if (clears(next))
            return move;
    }
    return moves.front();
}

class MahjongDrawn : public HOSceneDrawnTest
{
public:
    std::vector<Kelvo::Test::SLeftOutItem> LeftOut() const override { return FoundItemsInput("HOScene.Item"); }
    // The scene and its board as the level says, started; the clearing
    // order's tiles by name and the oracle's board.
    void Build(const SMahjongLevel& level)
    {
        SeedRandom(level.seed);
        m_Level = level;
        auto target = MakeDrawnScene("HOScene", level.items, level.parents, kLevelSize, m_Board);
        auto scene = Find<CHOInstance>("HOScene");
        auto board = Make<CMahjongMinigame>("Board", "CMahjongMinigame", target);
        auto tiles = Make<CWidget>("Tiles", "CWidget", board);
        RC_ASSERT(scene && target && board && tiles);
        Refer(board, "Piece parent", tiles);
        AddAction(board, "OnAutomaticReshuffle", "Reshuffled");
        std::vector<std::vector<std::string>> kinds;
        for (size_t kind = 0; kind < level.kindTextures.size(); ++kind) {
            std::vector<std::string> textures;
            for (int texture = 0; texture < level.kindTextures[kind]; ++texture)
                textures.push_back(KindTexture(kind, texture));
            AddKind("Kind" + std::to_string(kind), textures, false, false);
            kinds.push_back(textures);
        }
        AddKind("Birds", {"ho_bird.png"}, true, false);
        if (level.special)
            AddKind("Final", {"final.png", "lock.png"}, false, true);
        std::vector<std::string> layers;
        for (const auto& layer : level.layers)
            layers.push_back(LayerText(level, layer));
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
            m_Items.push_back(first->IsHOPicker());
        }
        RC_ASSERT(static_cast<int>(m_Order.size()) == TileCount(level) / 2);
        // Boards whose tiles a turn or a scale puts off the screen are not counted.
        std::vector<vec2> middles;
        for (const auto& piece : board->RemainingPieces())
            middles.push_back(Kelvo::Test::DrawnCentre(*piece));
        RC_PRE(Kelvo::Test::AllOnScreen(middles, kScreen, 4.0f));
        PlaceButton();
        SModel rules;
        rules.kinds = kinds;
        rules.items = level.items;
        m_Model = ReadModel(rules);
        m_Clicks = 0;
    }

    // The pairs in the clearing order up to the scene's finish; after each,
    // whether the scene is finished as the oracle says and the pair collected.
    Kelvo::Test::SPlayTrace Run(const SMahjongLevel& level, bool saves)
    {
        Build(level);
        std::vector<Kelvo::Test::SPlayStep> steps;
        int found = 0;
        for (size_t pair = 0; pair < m_Order.size() && found < level.items; ++pair) {
            found += m_Items[pair] ? 1 : 0;
            const bool finished = found == level.items;
            steps.push_back({"pair " + std::to_string(pair), [this, pair, finished] {
                                 ClickPair(m_Order[pair]);
                                 auto scene = Find<CHOInstance>("HOScene");
                                 RC_ASSERT(static_cast<bool>(scene));
                                 // The pair fades, and the final pair unlocks when it is the last.
                                 Play(kPairFrames);
                                 if (scene->IsSceneFinished() != finished)
                                     RC_FAIL("after pair " + std::to_string(pair) + " the scene is " +
                                             (finished ? "playing" : "finished") + ", the oracle says " +
                                             (finished ? "finished" : "playing"));
                                 if (finished)
                                     return;
                                 auto board = Find<CMahjongMinigame>(m_Board);
                                 RC_ASSERT(static_cast<bool>(board));
                                 for (const auto& piece : board->RemainingPieces())
                                     RC_ASSERT(piece->GetName() != m_Order[pair].first &&
                                               piece->GetName() != m_Order[pair].second);
                             }});
        }
        Kelvo::Test::SPlayTrace trace;
        Kelvo::Test::RunPlaySteps(*this, steps, saves, 1, &trace);
        for (Kelvo::Test::SWholeState& state : trace.states)
            Kelvo::Test::LeaveOut(LeftOut(), state);
        Play(20);
        RC_ASSERT(Heard("On HO Instance Finished") == 1u);
        TraceEnd(trace);
        return trace;
    }

    // What the stuck play draws, the same for every run of it.
    struct SStuckPlay
    {
        std::vector<std::pair<std::string, std::string>> pairs;
        bool stuck = false;
        bool press = false;
        bool selectFirst = false;
        bool skip = false;
        // The runs' breaks: a save after every step, a leave and an entry after one.
        bool saves = false;
        int reenterAfter = -1;
    };
    struct SStuckRecord
    {
        std::vector<std::string> answers;
        Kelvo::Test::SPlayTrace trace;
    };

    // The steps of the stuck play on the built board, each with its checks.
    std::vector<Kelvo::Test::SPlayStep> StuckSteps(const SStuckPlay& play)
    {
        std::vector<Kelvo::Test::SPlayStep> steps;
        for (size_t pair = 0; pair < play.pairs.size(); ++pair)
            steps.push_back({"stuck pair " + std::to_string(pair) + " " + play.pairs[pair].first + " " +
                                 play.pairs[pair].second,
                             [this, pair, names = play.pairs[pair]] { TakePair(names, pair); }});
        if (play.press && m_Button) {
            if (play.selectFirst)
                steps.push_back({"select a free tile", [this] { SelectAFreeTile(); }});
            steps.push_back({"press the shuffle button", [this] { PressShuffle(); }});
        }
        if (play.skip)
            steps.push_back({"skip", [this] { Skip(); }});
        const size_t rest = m_Model.tiles.size() / 2 - play.pairs.size();
        for (size_t pair = 0; pair < rest; ++pair)
            steps.push_back({"pair to the finish " + std::to_string(pair), [this, pair] { TakeNextPair(pair); }});
        return steps;
    }

    SStuckRecord RunStuck(const SMahjongLevel& level, const SStuckPlay& play)
    {
        Build(level);
        RC_ASSERT(m_Model.Key() == m_Planned.Key());
        // Only a shuffle's clearing order is followed.
        m_Order.clear();
        const std::vector<Kelvo::Test::SPlayStep> steps = StuckSteps(play);
        SStuckRecord record;
        for (size_t index = 0; index < steps.size(); ++index) {
            steps[index].act();
            if (play.saves)
                SaveAndResume();
            if (static_cast<int>(index) == play.reenterAfter)
                LeaveAndEnter();
            record.answers.push_back(steps[index].what + ": " + Answer());
            TraceStep(record.trace, steps[index].what);
        }
        Play(20);
        RC_ASSERT(Heard("On HO Instance Finished") == 1u);
        TraceEnd(record.trace);
        return record;
    }

    // The planned board: the built one's oracle, kept for the runs to check.
    const SModel& Planned() const { return m_Planned; }
    void KeepPlanned() { m_Planned = m_Model; }
    bool HasButton() const { return m_Button; }

private:
    // The levels' size, and the screen the tiles must stay on.
    static constexpr vec2 kLevelSize{400.0f, 300.0f};
    static constexpr vec2 kScreen{1280.0f, 768.0f};
    static constexpr int kPairFrames = 40;
    // A shuffle's move lasts a second.
    static constexpr int kShuffleFrames = 30;
    static constexpr float kButtonSize = 80.0f;

    void AddKind(const std::string& name, const std::vector<std::string>& textures, bool ho, bool special)
    {
        auto board = Find<CMahjongMinigame>(m_Board);
        auto kind = std::dynamic_pointer_cast<CMahjongPieceType>(
            m_Map->CreateObject(name, CMahjongPieceType::GetStaticTypeInfo(), board));
        RC_ASSERT(static_cast<bool>(kind));
        SetLibraryTexts(kind, "Textures", textures);
        SetLibraryField(kind, "HO item", ho ? "1" : "0");
        SetLibraryField(kind, "Special final item", special ? "1" : "0");
    }

    // The button in the first corner (but the items' top left) that no tile's
    // drawing comes near; none when every corner is covered.
    void PlaceButton()
    {
        m_Button = false;
        auto board = Find<CMahjongMinigame>(m_Board);
        std::vector<std::pair<vec2, vec2>> boxes;
        for (const auto& piece : board->RemainingPieces()) {
            vec2 low{1e9f, 1e9f};
            vec2 high{-1e9f, -1e9f};
            for (const vec2& corner : {vec2{0.0f, 0.0f}, vec2{1.0f, 0.0f}, vec2{0.0f, 1.0f}, vec2{1.0f, 1.0f}}) {
                const vec2 at = Kelvo::Test::DrawnPoint(*piece, corner);
                low = {std::min(low.x, at.x), std::min(low.y, at.y)};
                high = {std::max(high.x, at.x), std::max(high.y, at.y)};
            }
            boxes.emplace_back(low, high);
        }
        const float margin = 8.0f;
        for (const vec2& corner : {vec2{kScreen.x - kButtonSize - margin, kScreen.y - kButtonSize - margin},
                                   vec2{margin, kScreen.y - kButtonSize - margin},
                                   vec2{kScreen.x - kButtonSize - margin, margin}}) {
            const bool covered = std::any_of(boxes.begin(), boxes.end(), [&](const auto& box) {
                return box.first.x < corner.x + kButtonSize + margin && box.second.x > corner.x - margin &&
                       box.first.y < corner.y + kButtonSize + margin && box.second.y > corner.y - margin;
            });
            if (covered)
                continue;
            auto button = Make<CMahjongShuffleButton>("Shuffle", "CMahjongShuffleButton");
            RC_ASSERT(static_cast<bool>(button));
            Kelvo::Test::LaidAt(button, corner, {kButtonSize, kButtonSize});
            m_ButtonMiddle = corner + vec2{kButtonSize / 2.0f, kButtonSize / 2.0f};
            m_Button = true;
            return;
        }
    }

    // The board's tiles as the oracle reads them, with the rules and the
    // items found of the base.
    SModel ReadModel(const SModel& base) const
    {
        SModel model = base;
        auto board = Find<CMahjongMinigame>(m_Board);
        RC_ASSERT(static_cast<bool>(board));
        model.columns = board->GetColumnCount();
        model.rows = board->GetRowCount();
        model.layers = board->GetLayerCount();
        model.tiles.clear();
        for (const auto& piece : board->RemainingPieces())
            model.tiles.push_back({piece->GetName(), piece->GetCellLayer(), piece->GetCellRow(),
                                   piece->GetCellColumn(), piece->GetTextureName(), piece->IsHOPicker(),
                                   piece->IsLocked()});
        model.Sort();
        return model;
    }

    std::shared_ptr<CMahjongPiece> Tile(const std::string& name) const
    {
        return Find<CMahjongPiece>(m_Board + ".Tiles." + name);
    }

    // The pointer comes over the tile, as a player's does, and clicks it; the
    // random numbers are seeded again for what the click draws.
    void ClickTile(const std::string& name)
    {
        auto tile = Tile(name);
        RC_ASSERT(static_cast<bool>(tile));
        RC_ASSERT(!tile->IsCollected());
        CQueuedPointer(m_Input).Move(Kelvo::Test::DrawnCentre(*tile));
        Play(1);
        Click(Kelvo::Test::DrawnCentre(*tile), 0);
        SeedRandom(m_Level.seed + static_cast<uint32_t>(++m_Clicks));
        Play(1);
    }
    void ClickPair(const std::pair<std::string, std::string>& pair)
    {
        ClickTile(pair.first);
        ClickTile(pair.second);
    }

    // The pair taken as the oracle says: collected, the scene finished with
    // the last item's pair, and a board left with no pair reshuffled.
    void TakePair(const std::pair<std::string, std::string>& names, size_t pair)
    {
        const int a = m_Model.IndexOf(names.first);
        const int b = m_Model.IndexOf(names.second);
        RC_ASSERT(a >= 0 && b >= 0);
        const size_t reshuffles = Heard("Reshuffled");
        ClickPair(names);
        SModel before = m_Model;
        before.Take(a, b);
        const bool stuck = !before.Finished() && before.Stuck();
        Play(stuck ? kShuffleFrames : kPairFrames);
        auto scene = Find<CHOInstance>("HOScene");
        RC_ASSERT(static_cast<bool>(scene));
        if (scene->IsSceneFinished() != before.Finished())
            RC_FAIL("after " + names.first + " and " + names.second + " (pair " + std::to_string(pair) +
                    ") the scene is " + (before.Finished() ? "playing" : "finished") + ", the oracle says " +
                    (before.Finished() ? "finished" : "playing"));
        if (before.Finished()) {
            m_Model = before;
            return;
        }
        auto board = Find<CMahjongMinigame>(m_Board);
        RC_ASSERT(static_cast<bool>(board));
        for (const auto& piece : board->RemainingPieces())
            if (piece->GetName() == names.first || piece->GetName() == names.second)
                RC_FAIL(piece->GetName() + " is still on the board after its pair");
        if (Heard("Reshuffled") != reshuffles + (stuck ? 1u : 0u))
            RC_FAIL(std::string("after ") + names.first + " and " + names.second + " the board " +
                    (stuck ? "did not reshuffle though no pair is left" : "reshuffled though a pair is left"));
        if (stuck)
            CheckShuffled(before, *board);
        else if (ReadModel(before).Key() != before.Key())
            RC_FAIL("after " + names.first + " and " + names.second + " the board holds " + ReadModel(before).Key() +
                    ", the oracle " + before.Key());
        m_Model = ReadModel(before);
    }

    // After a shuffle: every tile kept with its picture and marks on one of
    // the cells the tiles held, at rest there, a pair to take, and the new
    // clearing order clearing the board.
    void CheckShuffled(const SModel& before, CMahjongMinigame& board)
    {
        const SModel after = ReadModel(before);
        std::map<std::string, const SModelTile*> was;
        std::multiset<std::string> cellsBefore;
        std::multiset<std::string> cellsAfter;
        auto cell = [](const SModelTile& tile) {
            return std::to_string(tile.layer) + "," + std::to_string(tile.row) + "," + std::to_string(tile.column);
        };
        for (const SModelTile& tile : before.tiles) {
            was[tile.name] = &tile;
            cellsBefore.insert(cell(tile));
        }
        RC_ASSERT(after.tiles.size() == before.tiles.size());
        for (const SModelTile& tile : after.tiles) {
            auto found = was.find(tile.name);
            if (found == was.end())
                RC_FAIL(tile.name + " is on the board after the shuffle, not before");
            RC_ASSERT(tile.texture == found->second->texture);
            RC_ASSERT(tile.ho == found->second->ho);
            RC_ASSERT(tile.locked == found->second->locked);
            cellsAfter.insert(cell(tile));
            auto piece = Tile(tile.name);
            RC_ASSERT(static_cast<bool>(piece));
            RC_ASSERT(piece->GetState() == CMahjongPiece::STATE_IDLE);
            const vec2 home = board.CellPosition(piece->GetWidth(), piece->GetHeight(), tile.column, tile.row,
                                                 tile.layer);
            if (std::abs(piece->GetPosition().x - home.x) > 0.01f || std::abs(piece->GetPosition().y - home.y) > 0.01f)
                RC_FAIL(tile.name + " does not rest on its cell after the shuffle");
        }
        if (cellsAfter != cellsBefore)
            RC_FAIL("the shuffle put tiles on cells that held none");
        if (after.Moves().empty())
            RC_FAIL("no pair can be taken after the shuffle");
        m_Order.clear();
        for (const auto& [first, second] : board.GetClearingOrder())
            m_Order.emplace_back(first->GetName(), second ? second->GetName() : std::string());
        SModel clearing = after;
        clearing.found = 0;
        clearing.items = 1 << 20;
        const std::string clears = clearing.Clears(m_Order);
        if (!clears.empty())
            RC_FAIL("the shuffle's clearing order fails: " + clears);
        RC_ASSERT(!board.GetSelectedPiece());
    }

    void SelectAFreeTile()
    {
        for (const SModelTile& tile : m_Model.tiles)
            if (m_Model.IsFree(tile)) {
                ClickTile(tile.name);
                auto board = Find<CMahjongMinigame>(m_Board);
                RC_ASSERT(board && board->GetSelectedPiece() && board->GetSelectedPiece()->GetName() == tile.name);
                return;
            }
    }

    void PressShuffle()
    {
        const SModel before = ReadModel(m_Model);
        RC_ASSERT(before.Key() == m_Model.Key());
        const size_t told = Heard("msg 9 9");
        const size_t reshuffles = Heard("Reshuffled");
        CQueuedPointer(m_Input).Move(m_ButtonMiddle);
        Play(1);
        Click(m_ButtonMiddle, 0);
        SeedRandom(m_Level.seed + static_cast<uint32_t>(++m_Clicks));
        Play(1);
        RC_ASSERT(Heard("msg 9 9") == told + 1u);
        Play(kShuffleFrames);
        RC_ASSERT(Heard("Reshuffled") == reshuffles);
        auto board = Find<CMahjongMinigame>(m_Board);
        RC_ASSERT(static_cast<bool>(board));
        CheckShuffled(before, *board);
        for (const SModelTile& tile : before.tiles)
            RC_ASSERT(!Tile(tile.name)->IsSelected());
        m_Model = ReadModel(before);
    }

    // The skip leaves the board and the scene to the play.
    void Skip()
    {
        auto board = Find<CMahjongMinigame>(m_Board);
        RC_ASSERT(static_cast<bool>(board));
        const std::string before = Answer();
        board->RequestSkip();
        Play(kPairFrames);
        board = Find<CMahjongMinigame>(m_Board);
        RC_ASSERT(static_cast<bool>(board));
        RC_ASSERT(board->IsActive());
        RC_ASSERT(!board->IsFinished());
        if (Answer() != before)
            RC_FAIL("the skip changed the board: " + Answer() + ", before " + before);
    }

    // The next pair of the latest shuffle's clearing order, or one the oracle
    // finds; nothing once the scene is finished.
    void TakeNextPair(size_t pair)
    {
        auto scene = Find<CHOInstance>("HOScene");
        RC_ASSERT(static_cast<bool>(scene));
        if (m_Model.Finished()) {
            RC_ASSERT(scene->IsSceneFinished());
            return;
        }
        std::pair<std::string, std::string> names;
        while (!m_Order.empty() && names.first.empty()) {
            const auto next = m_Order.front();
            m_Order.erase(m_Order.begin());
            const int a = m_Model.IndexOf(next.first);
            const int b = m_Model.IndexOf(next.second);
            if (a >= 0 && b >= 0 && m_Model.IsFree(m_Model.tiles[static_cast<size_t>(a)]) &&
                m_Model.IsFree(m_Model.tiles[static_cast<size_t>(b)]))
                names = next;
        }
        if (names.first.empty()) {
            m_Order.clear();
            const std::optional<std::pair<int, int>> move = PlanPair(m_Model);
            if (!move)
                RC_FAIL("no pair to take and the board is not reshuffled: " + m_Model.Key());
            names = {m_Model.tiles[static_cast<size_t>(move->first)].name,
                     m_Model.tiles[static_cast<size_t>(move->second)].name};
        }
        TakePair(names, pair);
    }

    // The scene and the tiles; not the selection, which an entry drops by design.
    std::string Answer() const
    {
        auto scene = Find<CHOInstance>("HOScene");
        std::string text = scene && scene->IsSceneFinished() ? "finished" : "playing";
        text += ", found " + std::to_string(scene ? scene->GetFoundItems() : -1);
        auto board = Find<CMahjongMinigame>(m_Board);
        if (!board)
            return text + ", no board";
        std::vector<std::string> tiles;
        for (const auto& piece : board->RemainingPieces())
            tiles.push_back(piece->GetName() + "@" + std::to_string(piece->GetCellLayer()) +
                            std::to_string(piece->GetCellRow()) + std::to_string(piece->GetCellColumn()) + ":" +
                            piece->GetTextureName() + (piece->IsLocked() ? " locked" : ""));
        std::sort(tiles.begin(), tiles.end());
        for (const std::string& tile : tiles)
            text += "; " + tile;
        return text;
    }

    // The board's path.
    std::string m_Board = "BoardTarget.Board";
    SMahjongLevel m_Level;
    std::vector<std::pair<std::string, std::string>> m_Order;
    std::vector<bool> m_Items;
    SModel m_Model;
    SModel m_Planned;
    bool m_Button = false;
    vec2 m_ButtonMiddle;
    int m_Clicks = 0;
};

// A game saved after every pair keeps the pairs taken before the previous
// save off the board: a tile stored faded out used to come back opaque from
// one load and be stored so, and the next load put it back in its cell.
TEST_F(MahjongDrawn, PairsTakenBeforeTwoSavesStayTaken)
{
    SMahjongLevel level{3, 3, {{false, true, true, true, true, true, false, true, false}}, 1, true, {1, 1}, 115};
    const Kelvo::Test::SPlayTrace straight = Run(level, false);
    Restart();
    const Kelvo::Test::SPlayTrace saved = Run(level, true);
    Kelvo::Test::ExpectSameTrace(straight, saved);
}

// The last two tiles, stacked, with the cell beside them taken earlier: the
// top comes down onto that cell, and a load used to give the cell back to
// the taken tile stored there, which left the top off the board for good.
TEST_F(MahjongDrawn, ATopMovedOntoATakenTilesCellStaysOnTheBoardAfterALoad)
{
    // Six birds: two on the bottom's right cells, four above them and on the top row.
    SMahjongLevel level{3, 2, {{false, false, false, false, true, true}, {true, false, true, false, true, true}},
                        3, false, {1}, 0};
    Build(level);
    KeepPlanned();
    SStuckPlay play;
    // piece0 and piece1 lie under piece3 and piece5; taking piece0's pair
    // leaves piece5 on piece1, and piece5 comes down onto piece0's cell.
    play.pairs = {{"piece2", "piece3"}, {"piece0", "piece4"}};
    play.saves = true;
    Restart();
    const SStuckRecord saved = RunStuck(level, play);
    ASSERT_EQ(saved.answers.size(), 3u);
    EXPECT_EQ(saved.answers[1], "stuck pair 1 piece0 piece4: playing, found 2; piece1@012:ho_bird.png; "
                                "piece5@011:ho_bird.png");
    EXPECT_EQ(saved.answers[2], "pair to the finish 0: finished, found 3, no board");
}

RC_GTEST_FIXTURE_PROP(MahjongDrawn, Mahjong, ())
{
    SMahjongLevel level = *GenMahjongLevel();
    level.parents = *Kelvo::Test::GenDrawnParents();
    bool turned = false;
    for (const auto& at : level.parents.levels)
        turned = turned || at.angle != 0.0f;
    RC_TAG(turned ? "turned" : "unturned");
    RC_TAG(std::to_string(level.layers.size()) + " layers", level.special ? "final kind" : "no final kind",
           level.items);
    const Kelvo::Test::SPlayTrace straight = Run(level, false);
    Restart();
    const Kelvo::Test::SPlayTrace saved = Run(level, true);
    if (const std::string differs = Kelvo::Test::TraceDifference(straight, saved); !differs.empty())
        RC_FAIL("saved after every pair: " + differs);

    // The stuck play, planned on the board as built.
    Restart();
    Build(level);
    KeepPlanned();
    SStuckPlay play;
    std::mt19937 order(*rc::gen::arbitrary<uint32_t>().as("search order"));
    int budget = 3000;
    std::set<std::string> seen;
    play.stuck = SearchStuck(Planned(), order, budget, seen, play.pairs);
    if (!play.stuck) {
        // No stuck board found: some pairs at random that leave the scene playing.
        play.pairs.clear();
        SModel model = Planned();
        const int length = *rc::gen::inRange(0, static_cast<int>(model.tiles.size()) / 2).as("random pairs");
        for (int pair = 0; pair < length; ++pair) {
            std::vector<std::pair<int, int>> moves = model.Moves();
            std::erase_if(moves, [&](const auto& move) {
                SModel next = model;
                next.Take(move.first, move.second);
                return next.Finished() || next.tiles.empty();
            });
            if (moves.empty())
                break;
            std::shuffle(moves.begin(), moves.end(), order);
            play.pairs.emplace_back(model.tiles[static_cast<size_t>(moves.front().first)].name,
                                    model.tiles[static_cast<size_t>(moves.front().second)].name);
            model.Take(moves.front().first, moves.front().second);
        }
    }
    play.press = HasButton() && *rc::gen::arbitrary<bool>().as("press the shuffle button");
    play.selectFirst = play.press && *rc::gen::arbitrary<bool>().as("select a tile before");
    play.skip = *rc::gen::arbitrary<bool>().as("skip");
    RC_TAG(play.stuck ? "stuck" : "never stuck", play.press ? "shuffle button" : "no shuffle button",
           play.skip ? "skip" : "no skip");
    const size_t steps = StuckSteps(play).size();
    Restart();
    const SStuckRecord straightStuck = RunStuck(level, play);
    SStuckPlay varied = play;
    varied.saves = true;
    varied.reenterAfter = *rc::gen::inRange(0, static_cast<int>(steps)).as("leave and enter after step");
    Restart();
    const SStuckRecord variedStuck = RunStuck(level, varied);
    const std::string differs =
        FirstDifference(straightStuck.answers, straightStuck.trace, variedStuck.answers, variedStuck.trace);
    if (!differs.empty())
        RC_FAIL("saved after every step and entered again: " + differs);
}

} // namespace drawn_mahjong
} // namespace
} // namespace Kelvo::test
