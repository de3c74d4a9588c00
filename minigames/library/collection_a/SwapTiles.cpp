#include "minigames/library/collection_a/SwapTiles.h"

#include "core/base/Log.h"
#include "core/hierarchy/HierarchyObject.h"
#include "minigames/library/collection_b/CellColumns.h"

#include <algorithm>

namespace Kelvo {

void SettleTileMotion(CHierarchyObject2D& tile, SSwapTileMotion& motion)
{
    motion.home = tile.GetPosition();
    motion.target = motion.home;
}

bool AdvanceTileSlide(CHierarchyObject2D& tile, SSwapTileMotion& motion, float seconds)
{
    if (!motion.moving)
        return false;
    const vec2 position = tile.GetPosition();
    const float step = motion.speed * seconds;
    const vec2 toTarget = motion.target - position;
    if (toTarget.Length() > step) {
        tile.SetPosition(position + toTarget.Normalize() * step);
        return false;
    }
    return EndTileSlide(tile, motion);
}

bool EndTileSlide(CHierarchyObject2D& tile, SSwapTileMotion& motion)
{
    if (!motion.moving)
        return false;
    tile.SetPosition(motion.target);
    motion.home = motion.target;
    motion.moving = false;
    motion.dragging = false;
    tile.SetLayer(SSwapTileMotion::kRestLayer);
    return true;
}

void StartTileSlides(CHierarchyObject2D& a, SSwapTileMotion& ma, CHierarchyObject2D& b, SSwapTileMotion& mb,
                     float speed)
{
    ma.target = mb.home;
    mb.target = ma.home;
    ma.speed = speed;
    mb.speed = speed;
    ma.moving = true;
    mb.moving = true;
    a.SetLayer(SSwapTileMotion::kSlideLayer);
    b.SetLayer(SSwapTileMotion::kSlideLayer);
}

void ExchangeTilesAtOnce(CHierarchyObject2D& a, SSwapTileMotion& ma, CHierarchyObject2D& b, SSwapTileMotion& mb)
{
    a.SetPosition(mb.home);
    b.SetPosition(ma.home);
    std::swap(ma.home, mb.home);
    std::swap(ma.target, mb.target);
}

void StopNamedEffects(const std::shared_ptr<CHierarchyObject>& root, const std::string& name)
{
    for (const std::shared_ptr<CParticleEffect2D>& effect : CollectParticleEffects(root))
        if (effect->GetName() == name)
            effect->StopEmitters();
}

void RestartNamedEffects(const std::shared_ptr<CHierarchyObject>& root, const std::string& name, int32_t layer)
{
    for (const std::shared_ptr<CParticleEffect2D>& effect : CollectParticleEffects(root)) {
        if (effect->GetName() != name)
            continue;
        // After the restart, which puts a starting effect on its own layer.
        effect->RestartEmitters();
        effect->SetLayer(layer);
    }
}

void CopyEffectInto(const std::shared_ptr<CHierarchyObject>& tile, const std::shared_ptr<CHierarchyObject>& source,
                    const std::string& name)
{
    if (std::shared_ptr<CParticleEffect2D> copy = CreateParticleEffect2D(tile, source)) {
        copy->SetPosition(vec2());
        copy->SetName(name);
    }
}

uint32_t HeldShuffleAttempts(const CHierarchyObject& owner, uint32_t attempts)
{
    if (attempts <= kMaxShuffleAttempts)
        return attempts;
    Log("%s: %u shuffle attempts are more than the %u a shuffle makes; %u are made", owner.GetName().c_str(), attempts,
        kMaxShuffleAttempts, kMaxShuffleAttempts);
    return kMaxShuffleAttempts;
}

void CSwapBoardBuilder::RemoveTile(const std::shared_ptr<CPanel>& tile)
{
    std::shared_ptr<IHierarchy> map = m_Owner.GetHierarchy();
    if (tile && map)
        map->RemoveObjectById(tile->GetGUID());
}

void CSwapBoardBuilder::Rebuild(std::vector<std::shared_ptr<CPanel>>& tiles, uint32_t& builtRows,
                                uint32_t& builtColumns, uint32_t rows, uint32_t columns, const vec2& cell,
                                const TileSetUp& setUp)
{
    // Counts come from the map; every index is bounded by the list.
    auto cellIndex = [](uint32_t row, uint32_t column, uint32_t width) {
        return static_cast<size_t>(row) * width + column;
    };
    if (static_cast<uint64_t>(rows) * columns > kMaxBoardCells) {
        Log("%s: a board of %u x %u tiles is too large; the board stays as it is", m_Owner.GetName().c_str(), columns,
            rows);
        return;
    }
    if (rows < builtRows) {
        const size_t keep = std::min(tiles.size(), cellIndex(rows, 0, builtColumns));
        for (size_t i = keep; i < tiles.size(); ++i)
            RemoveTile(tiles[i]);
        tiles.resize(keep);
        builtRows = rows;
    }
    if (columns < builtColumns) {
        for (uint32_t n = builtRows; n-- > 0;) {
            const size_t from = std::min(tiles.size(), cellIndex(n, columns, builtColumns));
            const size_t to = std::min(tiles.size(), cellIndex(n + 1, 0, builtColumns));
            for (size_t i = from; i < to; ++i)
                RemoveTile(tiles[i]);
            tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(from), tiles.begin() + static_cast<std::ptrdiff_t>(to));
        }
        builtColumns = columns;
    }
    if (rows > builtRows) {
        tiles.resize(std::max(tiles.size(), cellIndex(rows, 0, builtColumns)));
        builtRows = rows;
    }
    if (columns > builtColumns) {
        for (uint32_t n = builtRows; n-- > 0;) {
            const size_t at = std::min(tiles.size(), cellIndex(n + 1, 0, builtColumns));
            tiles.insert(tiles.begin() + static_cast<std::ptrdiff_t>(at), columns - builtColumns, nullptr);
        }
        builtColumns = columns;
    }
    tiles.resize(std::max(tiles.size(), cellIndex(rows, 0, columns)));
    std::shared_ptr<IHierarchy> map = m_Owner.GetHierarchy();
    std::shared_ptr<CHierarchyObject> self = m_Owner.GetSelf();
    if (!map || !self)
        return;
    for (uint32_t row = 0; row < rows; ++row) {
        for (uint32_t column = 0; column < columns; ++column) {
            std::shared_ptr<CPanel>& entry = tiles[cellIndex(row, column, columns)];
            if (entry)
                continue;
            const std::string name = m_NamePrefix + std::to_string(column) + " " + std::to_string(row);
            entry = std::dynamic_pointer_cast<CPanel>(map->CreateObjectEx(name, m_ClassName, self));
            if (!entry)
                continue;
            entry->SetWidth(cell.x);
            entry->SetHeight(cell.y);
            entry->SetPosition(vec2(static_cast<float>(column) * cell.x, static_cast<float>(row) * cell.y));
            entry->SetPivotInCenter(true);
            setUp(entry);
        }
    }
}

void RelayoutTiles(const std::vector<std::shared_ptr<CPanel>>& tiles, const vec2& cell)
{
    for (const std::shared_ptr<CPanel>& tile : tiles) {
        if (!tile || !(tile->GetWidth() > 0.0f) || !(tile->GetHeight() > 0.0f))
            continue;
        const vec2 corner = tile->GetPosition() - tile->GetPivot();
        const float column = std::floor(corner.x / tile->GetWidth());
        const float row = std::floor(corner.y / tile->GetHeight());
        tile->SetWidth(cell.x);
        tile->SetHeight(cell.y);
        const vec2 pivot = tile->GetPivot();
        tile->SetPosition(vec2(column * cell.x + pivot.x, row * cell.y + pivot.y));
    }
}

} // namespace Kelvo
