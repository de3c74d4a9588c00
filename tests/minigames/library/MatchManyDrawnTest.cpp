// Match-many boards drawn at random inside their hidden-object scene: grids
// of one to five rows and columns, 40 pixels apart, of one to four gem kinds;
// a cell is a gem of a drawn kind, now and then a hole without a tile or a
// tile that never holds a gem, and with the special kinds also an obstacle
// of one to three stages, an explosive item of any blast, a shield over a
// gem or a tile that takes no new gem from above; one or two items, each
// found by a pick item laid on a drawn tile at the start, walled in by
// obstacles when barricades are drawn; pieces that fly off or vanish.
// The play, through the input queue: the launch button opens the board,
// clicks on drawn tiles and presses of the shuffle button, a skip as drawn,
// then a play to the scene's finish: a click that hits a pick item when
// there is one, else the click that clears most, else the shuffle button.
// The oracle reads the settled board: which click matches (a gem without a
// shield in a group of three gems of its kind at least) and what it clears
// (the group, the specials it touches, every blast of an explosive item hit
// and the blasts those reach, the shields of the pieces hit; an obstacle
// takes a hit each time), seen the frame after the click; the scene finished
// once as many pick items were hit as it has items; a settled board where
// no emptied tile could take a gem by the refill's rule; the shuffle turning
// a third of the resting gems into one kind and no other piece. The skip
// leaves the board as it is (the scene ends the board, not the skip). The
// play is run straight and with a save and a load after a drawn step and a
// leave and an entry after another: the board answers alike after every
// step, and from the first break on the map's whole state agrees after every
// settled step and at the settled end, but for the found items' input (an
// item loaded takes none until its scene starts, and a won scene starts no
// more). The random numbers are seeded again before
// every click in every run, since a load draws its own (new pieces' idle
// timers). The board's target sits under drawn parents (turned and scaled
// too); boards whose tiles leave the screen or lie under a button are not
// counted. Not drawn: the item generator and power-up meters, timed
// barricade waves, scenarios and ghosts of pieces.
#include "minigames/library/minigames_xi/match_many/MMExplosiveItem.h"
#include "minigames/library/minigames_xi/match_many/MMGem.h"
#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"
#include "minigames/library/minigames_xi/match_many/MMLaunchButton.h"
#include "minigames/library/minigames_xi/match_many/MMObstacle.h"
#include "minigames/library/minigames_xi/match_many/MMShield.h"
#include "minigames/library/minigames_xi/match_many/MMShuffleButton.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

#include "core/base/Random.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/minigames/framework/HOSceneSaveSupport.h"
#include "tests/minigames/framework/UniformDraws.h"
#include "tests/support/DrawnParents.h"
#include "tests/support/PlayScript.h"
#include "tests/support/QueuedPointer.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {
namespace drawn_match_many {

constexpr float kSpacing = 40.0f;

// What a cell of the level holds at the start.
enum class ECell
{
    Gem,
    Hole,
    Gemless,
    Obstacle,
    Explosive,
};

struct SPlannedCell
{
    ECell what = ECell::Gem;
    int kind = 0;
    bool shield = false;
    bool noDrop = false;
    bool pick = false;
};

struct SMatchManyLevel
{
    int rows = 1;
    int columns = 1;
    int kinds = 1;
    std::vector<SPlannedCell> cells;
    int items = 1;
    bool specials = false;
    int obstacleStages = 1;
    int blastType = 0;
    int blastSize = 1;
    bool barricades = false;
    // Pieces fly off (0) or vanish at once (2).
    int destruction = 0;
    uint32_t seed = 1;
    Kelvo::Test::SDrawnParents parents = {};
};

std::string CellText(const SPlannedCell& cell)
{
    std::string text;
    switch (cell.what) {
    case ECell::Gem:
        text = "g" + std::to_string(cell.kind);
        break;
    case ECell::Hole:
        return "-";
    case ECell::Gemless:
        text = "n";
        break;
    case ECell::Obstacle:
        text = "o";
        break;
    case ECell::Explosive:
        text = "x";
        break;
    }
    return text + (cell.shield ? "s" : "") + (cell.noDrop ? "d" : "") + (cell.pick ? "P" : "");
}

void showValue(const SMatchManyLevel& level, std::ostream& out)
{
    out << level.rows << " x " << level.columns << ", " << level.kinds << " kinds:";
    for (int row = 0; row < level.rows; ++row) {
        out << (row == 0 ? " " : " / ");
        for (int column = 0; column < level.columns; ++column)
            out << (column == 0 ? "" : " ") << CellText(level.cells[static_cast<size_t>(row * level.columns + column)]);
    }
    out << "; " << level.items << " items; obstacles of " << level.obstacleStages << " stages, blast "
        << level.blastType << " of " << level.blastSize << (level.barricades ? ", barricades" : "") << ", destruction "
        << level.destruction << "; seed " << level.seed << "; ";
    Kelvo::Test::showValue(level.parents, out);
}

rc::Gen<SPlannedCell> GenCell(bool specials, int kinds)
{
    return rc::gen::apply(
        [specials](int what, int kind, int extra) {
            SPlannedCell cell;
            cell.kind = kind;
            if (what == 0)
                cell.what = ECell::Hole;
            else if (what == 1)
                cell.what = ECell::Gemless;
            else if (specials && what == 2)
                cell.what = ECell::Obstacle;
            else if (specials && what == 3)
                cell.what = ECell::Explosive;
            cell.shield = specials && cell.what == ECell::Gem && extra % 6 == 0;
            cell.noDrop = specials && extra % 10 == 1;
            return cell;
        },
        UniformIn(0, 20), UniformIn(0, kinds), UniformIn(0, 60));
}

rc::Gen<SMatchManyLevel> GenMatchManyLevel()
{
    return rc::gen::mapcat(
        rc::gen::tuple(UniformIn(1, 6), UniformIn(1, 6), UniformIn(1, 5), rc::gen::arbitrary<bool>()),
        [](const std::tuple<int, int, int, bool>& shape) {
            const auto [rows, columns, kinds, specials] = shape;
            const auto count = static_cast<size_t>(rows * columns);
            return rc::gen::apply(
                [rows, columns, kinds, specials](std::vector<SPlannedCell> cells, int items, std::vector<int> picks,
                                                 int stages, int blastType, int blastSize, bool barricades, bool vanish,
                                                 uint32_t seed) {
                    SMatchManyLevel level;
                    level.rows = rows;
                    level.columns = columns;
                    level.kinds = kinds;
                    level.cells = std::move(cells);
                    level.specials = specials;
                    level.obstacleStages = stages;
                    level.blastType = blastType;
                    level.blastSize = blastSize;
                    level.barricades = specials && barricades;
                    level.destruction = vanish ? 2 : 0;
                    level.seed = seed;
                    // The board reads its grid from where its tiles stand: a row
                    // or a column of holes only would close up, and the pieces
                    // on either side of it would meet. A cell in each keeps it.
                    const auto at = [&level](int row, int column) -> SPlannedCell& {
                        return level.cells[static_cast<size_t>(row * level.columns + column)];
                    };
                    for (int row = 0; row < rows; ++row) {
                        bool any = false;
                        for (int column = 0; column < columns; ++column)
                            any = any || at(row, column).what != ECell::Hole;
                        if (!any)
                            at(row, 0).what = ECell::Gemless;
                    }
                    for (int column = 0; column < columns; ++column) {
                        bool any = false;
                        for (int row = 0; row < rows; ++row)
                            any = any || at(row, column).what != ECell::Hole;
                        if (!any)
                            at(0, column).what = ECell::Gemless;
                    }
                    // A pick item for every item, each on a tile of its own.
                    level.items = 0;
                    std::vector<size_t> tiles;
                    for (size_t cell = 0; cell < level.cells.size(); ++cell)
                        if (level.cells[cell].what != ECell::Hole)
                            tiles.push_back(cell);
                    if (tiles.empty()) {
                        level.cells.front().what = ECell::Gem;
                        tiles.push_back(0);
                    }
                    // Not next to each other: a pick item's barricades wall over
                    // the pieces around it, a pick item too.
                    auto near = [&level](size_t a, size_t b) {
                        const auto columns = static_cast<int>(level.columns);
                        const auto x = static_cast<int>(a);
                        const auto y = static_cast<int>(b);
                        return std::abs(x / columns - y / columns) <= 1 && std::abs(x % columns - y % columns) <= 1;
                    };
                    std::vector<size_t> placed;
                    for (int pick : picks) {
                        if (level.items >= items)
                            break;
                        const size_t at = tiles[static_cast<size_t>(pick) % tiles.size()];
                        if (std::any_of(placed.begin(), placed.end(), [&](size_t other) { return near(at, other); }))
                            continue;
                        level.cells[at].pick = true;
                        placed.push_back(at);
                        ++level.items;
                    }
                    if (level.items == 0) {
                        level.cells[tiles.front()].pick = true;
                        level.items = 1;
                    }
                    return level;
                },
                rc::gen::container<std::vector<SPlannedCell>>(count, GenCell(specials, kinds)), UniformIn(1, 3),
                rc::gen::container<std::vector<int>>(2, UniformIn(0, 25)), UniformIn(1, 4), UniformIn(0, 5),
                UniformIn(1, 3), rc::gen::arbitrary<bool>(), rc::gen::arbitrary<bool>(),
                rc::gen::arbitrary<uint32_t>());
        });
}

// ---- the oracle's board ----

enum class EPiece
{
    None,
    Gem,
    Obstacle,
    Explosive,
    Pick,
};

struct SCell
{
    bool tile = false;
    // Its "Gem" template resolves: the refill serves it.
    bool fills = false;
    bool drop = true;
    EPiece piece = EPiece::None;
    std::string kind;
    int stage = 0;
    int stages = 0;
    bool shield = false;
    int state = 0;
    int shieldState = 0;
};

struct SModel
{
    int rows = 0;
    int columns = 0;
    std::vector<SCell> cells;
    int found = 0;
    int items = 0;
    int blastType = 0;
    int blastSize = 1;

    const SCell* At(int row, int column) const
    {
        if (row < 0 || column < 0 || row >= rows || column >= columns)
            return nullptr;
        const SCell& cell = cells[static_cast<size_t>(row * columns + column)];
        return cell.tile ? &cell : nullptr;
    }
    bool Finished() const { return found >= items; }
    // Every piece at rest on its tile.
    bool AtRest() const
    {
        return std::all_of(cells.begin(), cells.end(), [](const SCell& cell) {
            return (cell.piece == EPiece::None || cell.state == 0) && (!cell.shield || cell.shieldState == 0);
        });
    }
    // The click's group: the clicked gem, then up, left, down, right, depth
    // first; a special joins and ends the walk there.
    void Group(int row, int column, const std::string& kind, std::vector<int>& out, std::vector<bool>& taken) const
    {
        const SCell* cell = At(row, column);
        const int index = row * columns + column;
        if (!cell || cell->piece == EPiece::None || taken[static_cast<size_t>(index)])
            return;
        if (cell->piece != EPiece::Gem) {
            taken[static_cast<size_t>(index)] = true;
            out.push_back(index);
            return;
        }
        if (cell->kind != kind)
            return;
        taken[static_cast<size_t>(index)] = true;
        out.push_back(index);
        Group(row - 1, column, kind, out, taken);
        Group(row, column - 1, kind, out, taken);
        Group(row + 1, column, kind, out, taken);
        Group(row, column + 1, kind, out, taken);
    }
    // The cells a click on the cell hits, with how often; empty when the click matches nothing.
    std::map<int, int> Hits(int index) const
    {
        std::map<int, int> hits;
        const SCell& clicked = cells[static_cast<size_t>(index)];
        if (!clicked.tile || clicked.piece != EPiece::Gem || clicked.shield)
            return hits;
        std::vector<int> group;
        std::vector<bool> taken(cells.size(), false);
        Group(index / columns, index % columns, clicked.kind, group, taken);
        const auto gems = std::count_if(group.begin(), group.end(), [this](int member) {
            return cells[static_cast<size_t>(member)].piece == EPiece::Gem;
        });
        if (gems < 3)
            return hits;
        std::vector<bool> exploded(cells.size(), false);
        for (int member : group)
            Hit(member, hits, exploded);
        return hits;
    }
    void Hit(int index, std::map<int, int>& hits, std::vector<bool>& exploded) const
    {
        ++hits[index];
        if (cells[static_cast<size_t>(index)].piece != EPiece::Explosive || exploded[static_cast<size_t>(index)])
            return;
        exploded[static_cast<size_t>(index)] = true;
        const int row = index / columns;
        const int column = index % columns;
        std::vector<int> area;
        auto take = [&](int r, int c) {
            if (const SCell* cell = At(r, c); cell && cell->piece != EPiece::None)
                area.push_back(r * columns + c);
        };
        switch (blastType) {
        case 0:
            for (int c = column - blastSize; c <= column + blastSize; ++c)
                for (int r = row - blastSize; r <= row + blastSize; ++r)
                    take(r, c);
            break;
        case 1:
            for (int c = 0; c < columns; ++c)
                if (c != column)
                    take(row, c);
            for (int r = 0; r < rows; ++r)
                if (r != row)
                    take(r, column);
            take(row, column);
            break;
        case 2:
            for (int r = 0; r < rows; ++r)
                take(r, column);
            break;
        case 3:
            for (int c = 0; c < columns; ++c)
                take(row, c);
            break;
        default:
            take(row, column);
            break;
        }
        // The item spares itself.
        for (int other : area)
            if (other != index)
                Hit(other, hits, exploded);
    }
    // Whether a piece hit so often is destroyed.
    bool Destroyed(int index, int times) const
    {
        const SCell& cell = cells[static_cast<size_t>(index)];
        if (cell.piece != EPiece::Obstacle)
            return times > 0;
        return cell.stages > 0 && times >= cell.stages - cell.stage;
    }
    std::vector<int> Matches() const
    {
        std::vector<int> matches;
        for (size_t index = 0; index < cells.size(); ++index)
            if (!Hits(static_cast<int>(index)).empty())
                matches.push_back(static_cast<int>(index));
        return matches;
    }
    // Empty when no emptied tile could take a gem now, else the first that could.
    std::string RefillPending() const
    {
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const SCell* cell = At(row, column);
                if (!cell || !cell->fills || cell->piece != EPiece::None)
                    continue;
                const SCell* above = At(row - 1, column);
                bool takes = false;
                if (cell->drop && (row == 0 || !above))
                    takes = true;
                else if (row == 0)
                    takes = false;
                else if (above && above->piece != EPiece::None)
                    takes = above->piece == EPiece::Gem;
                else if (const SCell* aboveLeft = At(row - 1, column - 1);
                         aboveLeft && aboveLeft->piece == EPiece::Gem) {
                    const SCell* left = At(row, column - 1);
                    takes = !(left && left->piece == EPiece::None);
                } else if (const SCell* aboveRight = At(row - 1, column + 1);
                           aboveRight && aboveRight->piece == EPiece::Gem)
                    takes = true;
                if (takes)
                    return "the tile at row " + std::to_string(row) + ", column " + std::to_string(column);
            }
        return {};
    }
    std::string Text() const
    {
        std::string text;
        for (int row = 0; row < rows; ++row) {
            text += row == 0 ? "" : " /";
            for (int column = 0; column < columns; ++column) {
                const SCell* cell = At(row, column);
                text += " ";
                if (!cell) {
                    text += "-";
                    continue;
                }
                switch (cell->piece) {
                case EPiece::None:
                    text += ".";
                    break;
                case EPiece::Gem:
                    text += cell->kind;
                    break;
                case EPiece::Obstacle:
                    text += "o" + std::to_string(cell->stage);
                    break;
                case EPiece::Explosive:
                    text += "x";
                    break;
                case EPiece::Pick:
                    text += "P";
                    break;
                }
                text += cell->shield ? "s" : "";
            }
        }
        return text;
    }
};

// Whether every pick item touches three tiles the refill serves, connected:
// a group can reach it.
bool Reachable(const SMatchManyLevel& level)
{
    const int count = level.rows * level.columns;
    auto serves = [&](int cell) {
        const SPlannedCell& at = level.cells[static_cast<size_t>(cell)];
        return at.what != ECell::Hole && at.what != ECell::Gemless && !at.pick;
    };
    for (int pick = 0; pick < count; ++pick) {
        if (!level.cells[static_cast<size_t>(pick)].pick)
            continue;
        bool reached = false;
        const int row = pick / level.columns;
        const int column = pick % level.columns;
        const int sides[4][2] = {{row - 1, column}, {row, column - 1}, {row + 1, column}, {row, column + 1}};
        for (const auto& [r, c] : sides) {
            if (r < 0 || c < 0 || r >= level.rows || c >= level.columns || !serves(r * level.columns + c))
                continue;
            std::vector<bool> seen(static_cast<size_t>(count), false);
            std::vector<int> open{r * level.columns + c};
            seen[static_cast<size_t>(open.front())] = true;
            int size = 0;
            while (!open.empty()) {
                const int at = open.back();
                open.pop_back();
                ++size;
                const int ar = at / level.columns;
                const int ac = at % level.columns;
                const int next[4][2] = {{ar - 1, ac}, {ar, ac - 1}, {ar + 1, ac}, {ar, ac + 1}};
                for (const auto& [nr, nc] : next) {
                    const int cell = nr * level.columns + nc;
                    if (nr >= 0 && nc >= 0 && nr < level.rows && nc < level.columns &&
                        !seen[static_cast<size_t>(cell)] && serves(cell)) {
                        seen[static_cast<size_t>(cell)] = true;
                        open.push_back(cell);
                    }
                }
            }
            reached = reached || size >= 3;
        }
        if (!reached)
            return false;
    }
    return true;
}

class MatchManyDrawn : public HOSceneDrawnTest
{
public:
    std::vector<Kelvo::Test::SLeftOutItem> LeftOut() const override { return FoundItemsInput("Scene.Item"); }
    // What the play draws, the same for every run of it.
    struct SPlay
    {
        // Tiles clicked by their index among the level's tiles; one past the
        // last presses the shuffle button.
        std::vector<int> presses;
        bool skip = false;
        int toFinish = 20;
    };
    struct SRecord
    {
        std::vector<std::string> answers;
        Kelvo::Test::SPlayTrace trace;
        bool won = false;
        bool stuck = false;
        bool shuffled = false;
    };

    // Builds the level and plays it with the breaks, its whole state traced
    // from the step traceFrom on (before a run's first break it is the
    // straight run); false when a tile lies off the screen or under a button.
    bool Run(const SMatchManyLevel& level, const SPlay& play, int saveAfter, int reenterAfter, SRecord& record,
             int traceFrom = 0)
    {
        if (!Build(level))
            return false;
        const std::vector<Kelvo::Test::SPlayStep> steps = Steps(play);
        for (size_t index = 0; index < steps.size(); ++index) {
            steps[index].act();
            if (static_cast<int>(index) == saveAfter)
                SaveAndResume();
            if (static_cast<int>(index) == reenterAfter)
                LeaveAndEnter();
            record.answers.push_back(steps[index].what + ": " + Answer());
            if (static_cast<int>(index) >= traceFrom)
                TraceStep(record.trace, steps[index].what);
        }
        Play(40);
        RC_ASSERT(Heard("On HO Instance Finished") == (m_Model.Finished() ? 1u : 0u));
        TraceEnd(record.trace);
        record.won = m_Model.Finished();
        record.stuck = m_Stuck;
        record.shuffled = m_Shuffled;
        return true;
    }

    static size_t StepCount(const SPlay& play)
    {
        return 1 + play.presses.size() + (play.skip ? 1 : 0) + static_cast<size_t>(play.toFinish);
    }

private:
    static constexpr vec2 kLevelSize{400.0f, 300.0f};
    static constexpr vec2 kScreen{1280.0f, 768.0f};
    static constexpr float kButtonSize = 60.0f;
    // Frames a click may take to settle: the wave, the flights, the falls.
    static constexpr int kSettleFrames = 300;
    static constexpr int kWinFrames = 40;

    std::shared_ptr<CMMObject> MakeTemplate(const std::string& name, const std::string& className,
                                            const std::shared_ptr<CHierarchyObject>& parent,
                                            const std::vector<std::string>& stages, int destruction)
    {
        auto piece = Make<CMMObject>(name, className, parent);
        RC_ASSERT(static_cast<bool>(piece));
        for (size_t stage = 0; stage < stages.size(); ++stage)
            SetField(piece, "Texture stage " + std::to_string(stage), stages[stage]);
        SetField(piece, "Destruction type", std::to_string(destruction));
        // As a map's load leaves it: a piece that flies off has its body.
        piece->OnLoad();
        return piece;
    }

    bool Build(const SMatchManyLevel& level)
    {
        SeedRandom(level.seed);
        m_Level = level;
        m_Stuck = false;
        m_Shuffled = false;
        m_Clicks = 0;
        auto target = MakeDrawnScene("Scene", level.items, level.parents, kLevelSize, m_Board);
        auto scene = Find<CHOInstance>("Scene");
        RC_ASSERT(target && scene);
        target->SetWidth(static_cast<float>(level.columns) * kSpacing);
        target->SetHeight(static_cast<float>(level.rows) * kSpacing);
        auto board = Make<CMatchManyMinigame>("Board", "CMatchManyMinigame", target);
        RC_ASSERT(static_cast<bool>(board));
        // The templates lie off the screen, where no click comes.
        auto templates = Make<CWidget>("Templates", "CWidget", board);
        auto specials = Make<CWidget>("Specials", "CWidget", board);
        auto obstacles = Make<CWidget>("Obstacles", "CWidget", board);
        auto garbage = Make<CWidget>("Garbage", "CWidget", board);
        auto tiles = Make<CWidget>("Tiles", "CWidget", board);
        RC_ASSERT(templates && specials && obstacles && garbage && tiles);
        for (const auto& holder : {templates, specials, obstacles})
            holder->SetPosition({-4000.0f, -4000.0f});
        std::vector<std::shared_ptr<CMMObject>> gems;
        for (int kind = 0; kind < level.kinds; ++kind)
            gems.push_back(MakeTemplate("g" + std::to_string(kind), "CMMGem", templates,
                                        {"g" + std::to_string(kind) + ".png"}, level.destruction));
        std::vector<std::string> stages;
        for (int stage = 0; stage < level.obstacleStages; ++stage)
            stages.push_back("o" + std::to_string(stage) + ".png");
        auto obstacle = MakeTemplate("o", "CMMObstacle", obstacles, stages, level.destruction);
        auto explosive = MakeTemplate("x", "CMMExplosiveItem", specials, {"x.png"}, level.destruction);
        SetField(explosive, "Explosion type", std::to_string(level.blastType));
        SetField(explosive, "Explosion size", std::to_string(level.blastSize));
        auto shield = MakeTemplate("s", "CMMShield", specials, {"s.png"}, level.destruction);
        auto pick = MakeTemplate("p", "CMMHOPickItem", specials, {"p.png"}, level.destruction);
        // One wall at the start, no timed waves.
        SetField(pick, "Time between barricades", "100000");
        Refer(board, "Gem templates", templates);
        Refer(board, "Garbage", garbage);
        Refer(board, "HO item template", pick);
        if (level.barricades)
            Refer(board, "Obstacles", obstacles);
        Refer(board, "Win scenario", MakeEffectScenario("Win"));
        for (int row = 0; row < level.rows; ++row)
            for (int column = 0; column < level.columns; ++column) {
                const SPlannedCell& cell = level.cells[static_cast<size_t>(row * level.columns + column)];
                if (cell.what == ECell::Hole)
                    continue;
                auto tile =
                    Make<CMMTile>("tile_" + std::to_string(row) + "_" + std::to_string(column), "CMMTile", tiles);
                RC_ASSERT(static_cast<bool>(tile));
                Kelvo::Test::LaidAt(tile, {static_cast<float>(column) * kSpacing, static_cast<float>(row) * kSpacing},
                                    {kSpacing, kSpacing});
                if (cell.what == ECell::Gem)
                    Refer(tile, "Gem", gems[static_cast<size_t>(cell.kind)]);
                else if (cell.what == ECell::Obstacle)
                    Refer(tile, "Gem", obstacle);
                else if (cell.what == ECell::Explosive)
                    Refer(tile, "Gem", explosive);
                if (cell.shield)
                    Refer(tile, "Shield", shield);
                if (cell.noDrop)
                    SetField(tile, "Is Gem Drop Target", "0");
                if (cell.pick) {
                    SetField(tile, "Is HO generation point", "1");
                    SetField(tile, "HOPickItem generate at start", "1");
                }
                tile->OnLoad();
            }
        board->OnLoad();
        Kelvo::Test::PlaceDrawnBoard(*target, level.parents, kScreen * 0.5f);
        LinkScene(scene, target);
        auto launch = Make<CMMLaunchButton>("Launch", "CMMLaunchButton");
        auto shuffle = Make<CMMShuffleButton>("Shuffle", "CMMShuffleButton");
        RC_ASSERT(launch && shuffle);
        m_LaunchMiddle = {kScreen.x - kButtonSize, kScreen.y - kButtonSize};
        m_ShuffleMiddle = {kButtonSize, kScreen.y - kButtonSize};
        Kelvo::Test::LaidAt(launch, m_LaunchMiddle - vec2{kButtonSize / 2.0f, kButtonSize / 2.0f},
                            {kButtonSize, kButtonSize});
        Kelvo::Test::LaidAt(shuffle, m_ShuffleMiddle - vec2{kButtonSize / 2.0f, kButtonSize / 2.0f},
                            {kButtonSize, kButtonSize});
        m_Map->Activate();
        Frame();
        // Tiles off the screen or near a button are not counted.
        std::vector<vec2> middles;
        for (int index = 0; index < tiles->GetChildCount(); ++index) {
            auto tile = std::dynamic_pointer_cast<CMMTile>(tiles->GetChild(index));
            if (!tile)
                continue;
            const vec2 middle = Kelvo::Test::DrawnCentre(*tile);
            middles.push_back(middle);
            for (const vec2& button : {m_LaunchMiddle, m_ShuffleMiddle})
                if (std::abs(middle.x - button.x) < kButtonSize + 2.0f * kSpacing &&
                    std::abs(middle.y - button.y) < kButtonSize + 2.0f * kSpacing)
                    return false;
        }
        if (!Kelvo::Test::AllOnScreen(middles, kScreen, 4.0f))
            return false;
        scene->StartHoGame();
        Play(2);
        return true;
    }

    std::shared_ptr<CMatchManyMinigame> Board() const { return Find<CMatchManyMinigame>(m_Board); }

    // The settled board as the oracle reads it.
    SModel ReadModel() const
    {
        SModel model;
        model.items = m_Level.items;
        model.blastType = m_Level.blastType;
        model.blastSize = m_Level.blastSize;
        auto scene = Find<CHOInstance>("Scene");
        model.found = scene ? scene->GetFoundItems() : 0;
        auto board = Board();
        if (!board)
            return model;
        const CMatchManyMinigame::TileGrid& grid = board->GetGrid();
        model.rows = static_cast<int>(grid.size());
        model.columns = grid.empty() ? 0 : static_cast<int>(grid.front().size());
        for (const auto& row : grid)
            for (const std::shared_ptr<CMMTile>& tile : row) {
                SCell cell;
                if (tile) {
                    cell.tile = true;
                    cell.fills = tile->GetGemTemplate() != nullptr;
                    cell.drop = tile->IsGemDropTarget();
                    if (std::shared_ptr<CMMObject> piece = tile->GetCurrentGem()) {
                        cell.state = piece->GetState();
                        const std::string& name = piece->GetClassName();
                        if (name == "CMMGem") {
                            cell.piece = EPiece::Gem;
                            std::shared_ptr<CMMObject> source = piece->GetTemplateObject();
                            cell.kind = source ? source->GetName() : "?";
                        } else if (name == "CMMObstacle") {
                            cell.piece = EPiece::Obstacle;
                            cell.stage = std::static_pointer_cast<CMMObstacle>(piece)->GetHitCount();
                            cell.stages = piece->GetStageCount();
                        } else if (name == "CMMExplosiveItem") {
                            cell.piece = EPiece::Explosive;
                        } else if (name == "CMMHOPickItem") {
                            cell.piece = EPiece::Pick;
                        }
                    }
                    if (std::shared_ptr<CMMShield> shield = tile->GetCurrentShield()) {
                        cell.shield = true;
                        cell.shieldState = shield->GetState();
                    }
                }
                model.cells.push_back(cell);
            }
        return model;
    }

    std::string Answer() const
    {
        auto scene = Find<CHOInstance>("Scene");
        std::string text = scene && scene->IsSceneFinished() ? "finished" : "playing";
        text += ", found " + std::to_string(scene ? scene->GetFoundItems() : -1);
        auto board = Board();
        if (!board)
            return text + ", no board";
        return text + (board->IsGameActive() ? ", active:" : ", at rest:") + ReadModel().Text();
    }

    std::shared_ptr<CMMTile> TileAt(int index) const
    {
        auto board = Board();
        if (!board || m_Model.columns == 0)
            return nullptr;
        const auto& grid = board->GetGrid();
        const auto row = static_cast<size_t>(index / m_Model.columns);
        const auto column = static_cast<size_t>(index % m_Model.columns);
        return row < grid.size() && column < grid[row].size() ? grid[row][column] : nullptr;
    }

    // A click of the player's, through the queue, with the random numbers
    // seeded again for what it starts.
    void ClickAt(const vec2& point)
    {
        CQueuedPointer(m_Input).Move(point);
        Play(1);
        Click(point, 0);
        SeedRandom(m_Level.seed + static_cast<uint32_t>(++m_Clicks));
        Play(1);
    }

    // Frames until every piece rests on its tile and no emptied tile could
    // take a gem, or the scene is won.
    void Settle()
    {
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            if (!Board() || !Board()->IsGameActive())
                return;
            const SModel model = ReadModel();
            if (model.AtRest() && model.RefillPending().empty())
                return;
            Play(1);
        }
        const SModel model = ReadModel();
        RC_FAIL("the board does not settle: " + model.Text() +
                (model.AtRest() ? "; " + model.RefillPending() + " could take a gem" : "; pieces still move"));
    }

    void Launch()
    {
        ClickAt(m_LaunchMiddle);
        Play(4);
        auto board = Board();
        RC_ASSERT(static_cast<bool>(board));
        RC_ASSERT(board->IsGameActive());
        RC_ASSERT(!board->QueryHoState());
        Settle();
        m_Model = ReadModel();
        // Each pick item stands on its tile.
        for (size_t index = 0; index < m_Level.cells.size(); ++index)
            if (m_Level.cells[index].pick) {
                const auto row = static_cast<int>(index) / m_Level.columns;
                const auto column = static_cast<int>(index) % m_Level.columns;
                auto tile =
                    Find<CMMTile>(m_Board + ".Tiles.tile_" + std::to_string(row) + "_" + std::to_string(column));
                RC_ASSERT(static_cast<bool>(tile));
                if (!std::dynamic_pointer_cast<CMMHOPickItem>(tile->GetCurrentGem()))
                    RC_FAIL("after the launch tile " + std::to_string(row) + ":" + std::to_string(column) +
                            " holds no pick item: " + m_Model.Text());
            }
        m_Stuck = m_Stuck || m_Model.Matches().empty();
    }

    // The click on the tile as the oracle says: seen the frame after it,
    // then settled with the scene finished once every item is found.
    void ClickTile(int index)
    {
        auto tile = TileAt(index);
        RC_ASSERT(static_cast<bool>(tile));
        const SModel before = m_Model;
        const std::map<int, int> hits = before.Hits(index);
        // The pieces by cell, to tell them apart after the click.
        std::vector<std::weak_ptr<CMMObject>> pieces(before.cells.size());
        std::vector<std::weak_ptr<CMMShield>> shields(before.cells.size());
        for (size_t cell = 0; cell < before.cells.size(); ++cell)
            if (auto at = TileAt(static_cast<int>(cell))) {
                pieces[cell] = at->GetCurrentGem();
                shields[cell] = at->GetCurrentShield();
            }
        std::shared_ptr<CMMObject> clicked = tile->GetCurrentGem();
        ClickAt(Kelvo::Test::DrawnCentre(clicked ? static_cast<CHierarchyObject&>(*clicked) : *tile));
        SModel after = before;
        int pickHits = 0;
        for (const auto& [cell, times] : hits)
            pickHits += before.cells[static_cast<size_t>(cell)].piece == EPiece::Pick ? times : 0;
        after.found = std::min(before.items, before.found + pickHits);
        auto scene = Find<CHOInstance>("Scene");
        RC_ASSERT(static_cast<bool>(scene));
        if (scene->GetFoundItems() != after.found)
            RC_FAIL("the click on cell " + std::to_string(index) + " of " + before.Text() + " found " +
                    std::to_string(scene->GetFoundItems()) + " items, the oracle says " + std::to_string(after.found));
        if (after.Finished()) {
            // The win clears the board and hands the scene its finish.
            Play(kWinFrames);
            RC_ASSERT(scene->IsSceneFinished());
            m_Model = after;
            return;
        }
        for (size_t cell = 0; cell < before.cells.size(); ++cell) {
            auto found = hits.find(static_cast<int>(cell));
            const int times = found == hits.end() ? 0 : found->second;
            const bool destroyed = before.Destroyed(static_cast<int>(cell), times);
            if (std::shared_ptr<CMMObject> piece = pieces[cell].lock()) {
                const int state = piece->GetState();
                const bool going = state == CMMObject::STATE_WAITING || state == CMMObject::STATE_LEAVING ||
                                   state == CMMObject::STATE_SHOWING || !piece->GetTile();
                if (going != destroyed)
                    RC_FAIL("the click on cell " + std::to_string(index) + " of " + before.Text() + " " +
                            (destroyed ? "leaves" : "destroys") + " the piece of cell " + std::to_string(cell));
                if (!destroyed && before.cells[cell].piece == EPiece::Obstacle)
                    RC_ASSERT(std::static_pointer_cast<CMMObstacle>(piece)->GetHitCount() ==
                              before.cells[cell].stage + times);
            } else if (!destroyed && before.cells[cell].piece != EPiece::None)
                RC_FAIL("the click on cell " + std::to_string(index) + " of " + before.Text() +
                        " took away the piece of cell " + std::to_string(cell));
            // A piece hit takes its shield along.
            if (std::shared_ptr<CMMShield> shield = shields[cell].lock()) {
                const int state = shield->GetState();
                const bool going = state != CMMObject::STATE_IDLE || !shield->GetTile();
                if (going != (times > 0 && before.cells[cell].piece != EPiece::Obstacle))
                    RC_FAIL("the click on cell " + std::to_string(index) + " of " + before.Text() +
                            " is wrong about the shield of cell " + std::to_string(cell));
            }
        }
        Settle();
        m_Model = ReadModel();
        RC_ASSERT(m_Model.found == after.found);
        RC_ASSERT(!scene->IsSceneFinished());
        m_Stuck = m_Stuck || m_Model.Matches().empty();
    }

    // The shuffle button: a third of the resting gems turn into one kind,
    // every other piece stays as it was.
    void PressShuffle()
    {
        const SModel before = m_Model;
        std::vector<std::weak_ptr<CMMObject>> pieces(before.cells.size());
        for (size_t cell = 0; cell < before.cells.size(); ++cell)
            if (auto at = TileAt(static_cast<int>(cell)))
                pieces[cell] = at->GetCurrentGem();
        ClickAt(m_ShuffleMiddle);
        const auto gems =
            static_cast<int>(std::count_if(before.cells.begin(), before.cells.end(),
                                           [](const SCell& cell) { return cell.tile && cell.piece == EPiece::Gem; }));
        std::vector<size_t> pulsing;
        for (size_t cell = 0; cell < before.cells.size(); ++cell)
            if (std::shared_ptr<CMMObject> piece = pieces[cell].lock()) {
                RC_ASSERT(piece->GetTile() == TileAt(static_cast<int>(cell)));
                if (piece->GetState() == CMMObject::STATE_PULSING) {
                    RC_ASSERT(before.cells[cell].piece == EPiece::Gem);
                    pulsing.push_back(cell);
                }
            }
        if (static_cast<int>(pulsing.size()) != gems / 3)
            RC_FAIL("the shuffle turns " + std::to_string(pulsing.size()) + " of the " + std::to_string(gems) +
                    " gems of " + before.Text());
        Settle();
        m_Model = ReadModel();
        std::string kind;
        for (size_t cell = 0; cell < before.cells.size(); ++cell) {
            const bool turned = std::find(pulsing.begin(), pulsing.end(), cell) != pulsing.end();
            if (turned) {
                RC_ASSERT(m_Model.cells[cell].piece == EPiece::Gem);
                if (!kind.empty() && m_Model.cells[cell].kind != kind)
                    RC_FAIL("the shuffle turned gems into two kinds: " + m_Model.Text());
                kind = m_Model.cells[cell].kind;
            } else if (m_Model.cells[cell].piece != before.cells[cell].piece ||
                       m_Model.cells[cell].kind != before.cells[cell].kind ||
                       m_Model.cells[cell].stage != before.cells[cell].stage ||
                       m_Model.cells[cell].shield != before.cells[cell].shield) {
                RC_FAIL("the shuffle changed cell " + std::to_string(cell) + " of " + before.Text() + ": " +
                        m_Model.Text());
            }
        }
        m_Shuffled = true;
    }

    void Skip()
    {
        if (m_Model.Finished())
            return;
        auto board = Board();
        RC_ASSERT(static_cast<bool>(board));
        const std::string before = Answer();
        board->RequestSkip();
        Play(20);
        if (Answer() != before)
            RC_FAIL("the skip changed the board: " + Answer() + "; before " + before);
        RC_ASSERT(Board() && Board()->IsGameActive());
    }

    // A press of the random play: a tile, or the shuffle button.
    void Press(int press)
    {
        if (m_Model.Finished())
            return;
        std::vector<int> tiles;
        for (size_t cell = 0; cell < m_Model.cells.size(); ++cell)
            if (m_Model.cells[cell].tile)
                tiles.push_back(static_cast<int>(cell));
        if (press < static_cast<int>(tiles.size()))
            ClickTile(tiles[static_cast<size_t>(press)]);
        else
            PressShuffle();
    }

    // Toward the finish: a click that hits a pick item, else the one that
    // stirs most near the pick items, else the shuffle button.
    void TowardTheFinish()
    {
        if (m_Model.Finished())
            return;
        std::vector<int> picks;
        for (size_t cell = 0; cell < m_Model.cells.size(); ++cell)
            if (m_Model.cells[cell].piece == EPiece::Pick)
                picks.push_back(static_cast<int>(cell));
        int best = -1;
        int bestScore = 0;
        for (int index : m_Model.Matches()) {
            int score = 0;
            for (const auto& [cell, times] : m_Model.Hits(index)) {
                score += 1 + (m_Model.cells[static_cast<size_t>(cell)].piece == EPiece::Pick ? 1000 * times : 0);
                for (int pick : picks)
                    if (std::abs(cell / m_Model.columns - pick / m_Model.columns) <= 2 &&
                        std::abs(cell % m_Model.columns - pick % m_Model.columns) <= 1)
                        score += 10;
            }
            if (best < 0 || score > bestScore) {
                best = index;
                bestScore = score;
            }
        }
        if (best >= 0)
            ClickTile(best);
        else
            PressShuffle();
    }

    std::vector<Kelvo::Test::SPlayStep> Steps(const SPlay& play)
    {
        std::vector<Kelvo::Test::SPlayStep> steps;
        steps.push_back({"launch", [this] { Launch(); }});
        for (int press : play.presses)
            steps.push_back({"press " + std::to_string(press), [this, press] { Press(press); }});
        if (play.skip)
            steps.push_back({"skip", [this] { Skip(); }});
        for (int step = 0; step < play.toFinish; ++step)
            steps.push_back({"toward the finish " + std::to_string(step), [this] { TowardTheFinish(); }});
        return steps;
    }

    std::string m_Board = "BoardTarget.Board";
    SMatchManyLevel m_Level;
    SModel m_Model;
    vec2 m_LaunchMiddle;
    vec2 m_ShuffleMiddle;
    int m_Clicks = 0;
    bool m_Stuck = false;
    bool m_Shuffled = false;
};

// A row of five gems, one click and a save and a load after it, which must
// leave the board as the straight play has it:
// - a top tile that takes no new gem stays empty: the load used to lay its
//   start gem on it again, as when the board was first set up;
// - a pick item walled in at the start whose wall a group broke: the loaded
//   pick item used to wall itself in again in its first frame, its wait not
//   being saved.
TEST_F(MatchManyDrawn, ARowClickedAndSavedEndsAsTheStraightPlay)
{
    struct SRowCase
    {
        const char* what;
        int pick;
        // A gem of the other kind there, or -1.
        int other;
        int noDrop;
        bool barricades;
        int press;
        // After the click, the cell shows what begins so.
        int cell;
        const char* shows;
    };
    const SRowCase cases[] = {
        {"the top tile that takes no new gem stays empty", 0, 1, 4, false, 4, 4, "."},
        {"the broken wall beside the pick item stays broken", 4, -1, -1, true, 2, 3, "g"},
    };
    for (const SRowCase& row : cases) {
        SCOPED_TRACE(row.what);
        SMatchManyLevel level;
        level.columns = 5;
        level.kinds = 2;
        level.specials = row.barricades;
        level.barricades = row.barricades;
        level.cells.assign(5, SPlannedCell{});
        level.cells[static_cast<size_t>(row.pick)].pick = true;
        if (row.other >= 0)
            level.cells[static_cast<size_t>(row.other)].kind = 1;
        if (row.noDrop >= 0)
            level.cells[static_cast<size_t>(row.noDrop)].noDrop = true;
        SPlay play;
        play.presses = {row.press};
        play.toFinish = 0;
        Restart();
        SRecord straight;
        ASSERT_TRUE(Run(level, play, -1, -1, straight));
        ASSERT_EQ(straight.answers.size(), 2u);
        const std::string& pressed = straight.answers[1];
        const size_t board = pressed.find("active: ");
        ASSERT_NE(board, std::string::npos) << pressed;
        std::istringstream cells(pressed.substr(board + 8));
        std::string cell;
        for (int at = 0; at <= row.cell; ++at)
            cells >> cell;
        EXPECT_TRUE(cell.starts_with(row.shows)) << pressed;
        Restart();
        SRecord saved;
        ASSERT_TRUE(Run(level, play, 1, -1, saved));
        EXPECT_EQ(saved.answers, straight.answers);
        Kelvo::Test::ExpectSameTrace(straight.trace, saved.trace);
    }
}

// Boards the property found on fresh seeds: a gem that slid in under the
// resting pointer stayed flat in the straight play, while entering the room
// again hovered it afresh and lifted its group. A gem settling under the
// pointer now lifts its group, as one the pointer moves onto does.
TEST_F(MatchManyDrawn, AGroupSettlingUnderThePointerLiftsAsOneEnteredAgainDoes)
{
    auto gem = [](int kind) { return SPlannedCell{ECell::Gem, kind}; };
    const SPlannedCell n{ECell::Gemless};
    const SPlannedCell hole{ECell::Hole};
    SPlannedCell pick{ECell::Gemless};
    pick.pick = true;
    struct SFoundCase
    {
        int rows;
        int columns;
        int kinds;
        std::vector<SPlannedCell> cells;
        std::vector<int> presses;
        bool skip;
        int saveAfter;
        int reenterAfter;
    };
    const SFoundCase cases[] = {
        {5, 3, 4, {pick, hole, n, n, gem(0), n, gem(3), gem(3), n, gem(0), gem(3), n, n, hole, n}, {0}, false, 0, 2},
        {2, 5, 2, {gem(0), hole, gem(0), n, gem(0), pick, n, hole, gem(0), gem(0)}, {}, true, 16, 0},
    };
    for (const SFoundCase& found : cases) {
        SMatchManyLevel level;
        level.rows = found.rows;
        level.columns = found.columns;
        level.kinds = found.kinds;
        level.cells = found.cells;
        level.items = 1;
        level.obstacleStages = 1;
        level.blastType = 0;
        level.blastSize = 1;
        level.destruction = 2;
        level.seed = 0;
        std::ostringstream shown;
        showValue(level, shown);
        SCOPED_TRACE(shown.str());
        SPlay play;
        play.presses = found.presses;
        play.skip = found.skip;
        const int firstBreak = std::min(found.saveAfter, found.reenterAfter);
        Restart();
        SRecord straight;
        ASSERT_TRUE(Run(level, play, -1, -1, straight, firstBreak));
        Restart();
        SRecord varied;
        ASSERT_TRUE(Run(level, play, found.saveAfter, found.reenterAfter, varied, firstBreak));
        EXPECT_EQ(FirstDifference(straight.answers, straight.trace, varied.answers, varied.trace), "");
    }
}

RC_GTEST_FIXTURE_PROP(MatchManyDrawn, MatchMany, ())
{
    SMatchManyLevel level = *GenMatchManyLevel();
    level.parents = *Kelvo::Test::GenDrawnParents();
    int tiles = 0;
    for (const SPlannedCell& cell : level.cells)
        tiles += cell.what == ECell::Hole ? 0 : 1;
    SPlay play;
    play.presses = *DrawnList(6, UniformIn(0, tiles + 1)).as("presses");
    play.skip = *rc::gen::arbitrary<bool>().as("skip");
    const auto steps = static_cast<int>(MatchManyDrawn::StepCount(play));
    const int saveAfter = *UniformIn(0, steps).as("save after step");
    const int reenterAfter = *UniformIn(0, steps).as("leave and enter after step");

    const int firstBreak = std::min(saveAfter, reenterAfter);
    SRecord straight;
    RC_PRE(Run(level, play, -1, -1, straight, firstBreak));
    RC_TAG(Reachable(level) ? "reachable" : "out of reach", level.specials ? "specials" : "gems only",
           straight.won ? "won" : "not won", straight.stuck ? "stuck" : "never stuck",
           straight.shuffled ? "shuffled" : "not shuffled");
    Restart();
    SRecord varied;
    RC_ASSERT(Run(level, play, saveAfter, reenterAfter, varied, firstBreak));
    const std::string differs = FirstDifference(straight.answers, straight.trace, varied.answers, varied.trace);
    if (!differs.empty())
        RC_FAIL("saved after step " + std::to_string(saveAfter) + ", entered again after step " +
                std::to_string(reenterAfter) + ": " + differs);
}

} // namespace drawn_match_many
} // namespace
} // namespace Kelvo::test
