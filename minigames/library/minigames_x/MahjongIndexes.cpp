// The faster ways of two board operations, giving what the plain scans give:
// generation keeps the set of tiles free in the simulation and looks again
// only at the neighbours of each pair taken off; counting matches tiles by
// numbers from a texture-to-kind index instead of searching the kinds'
// texture lists for every comparison.
#include "minigames/library/minigames_x/MahjongMinigame.h"

#include "minigames/library/minigames_x/MahjongTile.h"
#include "minigames/library/minigames_x/MahjongTileKind.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace Kelvo {

namespace {

// Sorted free list of tile numbers in the working order.
void InsertFree(std::vector<size_t>& free, size_t tile)
{
    auto at = std::lower_bound(free.begin(), free.end(), tile);
    if (at == free.end() || *at != tile)
        free.insert(at, tile);
}

void EraseFree(std::vector<size_t>& free, size_t tile)
{
    auto at = std::lower_bound(free.begin(), free.end(), tile);
    if (at != free.end() && *at == tile)
        free.erase(at);
}

} // namespace

void CMahjongMinigame::DrawPairsByFreeSet(std::vector<Piece>& working)
{
    const size_t count = working.size();
    const auto layers = static_cast<int64_t>(std::max(0, m_LayerCount));
    const auto rows = static_cast<int64_t>(std::max(0, m_RowCount));
    const auto columns = static_cast<int64_t>(std::max(0, m_ColumnCount));
    // The working number of the tile in each cell.
    std::vector<int64_t> tileInCell(static_cast<size_t>(layers * rows * columns), -1);
    auto cellOf = [&](int64_t layer, int64_t row, int64_t column) -> int64_t {
        if (layer < 0 || row < 0 || column < 0 || layer >= layers || row >= rows || column >= columns)
            return -1;
        return (layer * rows + row) * columns + column;
    };
    for (size_t i = 0; i < count; ++i) {
        const Piece& piece = working[i];
        const int64_t cell = cellOf(piece->GetCellLayer(), piece->GetCellRow(), piece->GetCellColumn());
        if (cell >= 0)
            tileInCell[static_cast<size_t>(cell)] = static_cast<int64_t>(i);
    }
    std::vector<size_t> free;
    for (size_t i = 0; i < count; ++i)
        if (IsPieceFreeInSimulation(working[i]))
            free.push_back(i);
    std::vector<char> gone(count, 0);
    size_t left = count;
    size_t lastLeft = count - 1;
    while (left > 2) {
        size_t a = 0;
        size_t b = 0;
        if (free.size() >= 2) {
            const auto [x, y] = DrawTwo(free.size());
            a = free[x];
            b = free[y];
        } else {
            // Fewer than two free: the tiles left are one stack, whose top
            // the play moves down beside it, so its top two are the pair.
            while (gone[lastLeft])
                --lastLeft;
            b = lastLeft;
            a = b - 1;
            while (gone[a])
                --a;
        }
        GivePair(working[a], working[b]);
        gone[a] = 1;
        gone[b] = 1;
        left -= 2;
        EraseFree(free, a);
        EraseFree(free, b);
        // Taking a tile off opens a side of its row neighbours and the top of the tile below.
        for (size_t taken : {a, b}) {
            const Piece& piece = working[taken];
            const int64_t layer = piece->GetCellLayer();
            const int64_t row = piece->GetCellRow();
            const int64_t column = piece->GetCellColumn();
            for (int64_t cell : {cellOf(layer, row, column - 1), cellOf(layer, row, column + 1),
                                 cellOf(layer - 1, row, column)}) {
                const int64_t neighbour = cell < 0 ? -1 : tileInCell[static_cast<size_t>(cell)];
                if (neighbour < 0 || gone[static_cast<size_t>(neighbour)])
                    continue;
                if (IsPieceFreeInSimulation(working[static_cast<size_t>(neighbour)]))
                    InsertFree(free, static_cast<size_t>(neighbour));
            }
        }
    }
    std::vector<Piece> rest;
    for (size_t i = 0; i < count; ++i)
        if (!gone[i])
            rest.push_back(working[i]);
    working.swap(rest);
}

// Every picture a regular kind lists gets a number; each number knows the
// first kind that lists it, and each kind its numbers, sorted.
struct SMahjongKindIndex
{
    std::vector<const CMahjongPieceType*> kinds;
    std::vector<std::vector<std::string>> lists;
    std::unordered_map<std::string, int32_t> numbers;
    std::vector<int32_t> firstKind;
    std::vector<std::vector<int32_t>> kindNumbers;

    bool IsFor(const std::vector<std::shared_ptr<CMahjongPieceType>>& current) const
    {
        if (current.size() != kinds.size())
            return false;
        for (size_t k = 0; k < current.size(); ++k)
            if (current[k].get() != kinds[k] || (current[k] && current[k]->GetTextures() != lists[k]))
                return false;
        return true;
    }

    void Build(const std::vector<std::shared_ptr<CMahjongPieceType>>& current)
    {
        kinds.clear();
        lists.clear();
        numbers.clear();
        firstKind.clear();
        kindNumbers.assign(current.size(), {});
        for (size_t k = 0; k < current.size(); ++k) {
            kinds.push_back(current[k].get());
            lists.push_back(current[k] ? current[k]->GetTextures() : std::vector<std::string>());
            for (const std::string& texture : lists.back()) {
                const auto [at, added] = numbers.emplace(texture, static_cast<int32_t>(numbers.size()));
                if (added)
                    firstKind.push_back(static_cast<int32_t>(k));
                kindNumbers[k].push_back(at->second);
            }
            std::sort(kindNumbers[k].begin(), kindNumbers[k].end());
        }
    }
};

int32_t CMahjongMinigame::CountPairsByIndex(const std::vector<Piece>& free) const
{
    if (!m_KindIndex)
        m_KindIndex = std::make_shared<SMahjongKindIndex>();
    SMahjongKindIndex& index = *m_KindIndex;
    if (!index.IsFor(m_PieceTypes))
        index.Build(m_PieceTypes);
    struct SKeyedTile
    {
        const CMahjongPiece* piece;
        const std::string* texture;
        // -1 for a picture no regular kind lists.
        int32_t number;
    };
    std::vector<SKeyedTile> tiles;
    tiles.reserve(free.size());
    for (const Piece& piece : free) {
        auto at = index.numbers.find(piece->GetTextureName());
        tiles.push_back({piece.get(), &piece->GetTextureName(), at == index.numbers.end() ? -1 : at->second});
    }
    auto matching = [&index](const SKeyedTile& first, const SKeyedTile& other) {
        if (first.piece->GetGUID() == other.piece->GetGUID())
            return false;
        if (first.number >= 0 || other.number >= 0 ? first.number == other.number : *first.texture == *other.texture)
            return true;
        if (first.number < 0 || other.number < 0)
            return false;
        const std::vector<int32_t>& listed = index.kindNumbers[static_cast<size_t>(index.firstKind[static_cast<size_t>(first.number)])];
        return std::binary_search(listed.begin(), listed.end(), other.number);
    };
    // The slots as PairUpPieces fills them, by tile numbers.
    std::vector<std::pair<size_t, int64_t>> slots;
    for (size_t i = 0; i < tiles.size(); ++i) {
        auto open = std::find_if(slots.begin(), slots.end(), [&](const std::pair<size_t, int64_t>& slot) {
            return slot.second < 0 && matching(tiles[slot.first], tiles[i]);
        });
        if (open != slots.end())
            open->second = static_cast<int64_t>(i);
        else
            slots.emplace_back(i, -1);
    }
    return static_cast<int32_t>(std::count_if(slots.begin(), slots.end(), [&tiles](const std::pair<size_t, int64_t>& slot) {
        return slot.second >= 0 && !tiles[static_cast<size_t>(slot.second)].piece->IsLocked();
    }));
}

} // namespace Kelvo
