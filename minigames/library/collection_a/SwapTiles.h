// What the two swap puzzles share: a tile's slide between cells, the board
// builder that keeps a grid of tiles in step with the board size, the
// re-layout on a new cell size, the shuffle by random exchanges, the hit
// test on home cells and the named effect copies inside tiles.
//
// A tile class holds an SSwapTileMotion and gives it through Motion().
#pragma once

#include "core/base/MathTypes.h"
#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "effects/particles/ParticleEffect2D.h"
#include "widgets/Panel.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {

class CBaseMinigame;

struct SSwapTileMotion
{
    // Render layers of a resting and of a sliding tile.
    static constexpr int32_t kRestLayer = 7;
    static constexpr int32_t kSlideLayer = 13;

    vec2 home;
    vec2 target;
    float speed = 0.0f;
    bool moving = false;
    bool dragging = false;
};

// Home and target both become the tile's position.
void SettleTileMotion(CHierarchyObject2D& tile, SSwapTileMotion& motion);

// One frame of a slide toward the target; true when the tile arrived in it
// (placed on the target, which becomes its home, back on the rest layer).
bool AdvanceTileSlide(CHierarchyObject2D& tile, SSwapTileMotion& motion, float seconds);
// A running slide arrives at once; true when there was one.
bool EndTileSlide(CHierarchyObject2D& tile, SSwapTileMotion& motion);

// Both tiles start sliding to each other's home.
void StartTileSlides(CHierarchyObject2D& a, SSwapTileMotion& ma, CHierarchyObject2D& b, SSwapTileMotion& mb,
                     float speed);

// Both tiles take each other's place at once; homes and targets follow.
void ExchangeTilesAtOnce(CHierarchyObject2D& a, SSwapTileMotion& ma, CHierarchyObject2D& b, SSwapTileMotion& mb);

// Stops the emitters of every effect of the subtree with the name.
void StopNamedEffects(const std::shared_ptr<CHierarchyObject>& root, const std::string& name);
// Every effect of the subtree with the name goes to the layer and restarts.
void RestartNamedEffects(const std::shared_ptr<CHierarchyObject>& root, const std::string& name, int32_t layer);
// A copy of the source effect under the tile at (0, 0) with the name.
void CopyEffectInto(const std::shared_ptr<CHierarchyObject>& tile, const std::shared_ptr<CHierarchyObject>& source,
                    const std::string& name);

// Keeps a row-major list of tiles in step with rows x columns: surplus
// tiles of dropped rows or columns leave the map, empty cells get new
// tiles named prefix + column + " " + row, sized to the cell, placed on it
// with the pivot in the centre and handed to setUp. A size beyond
// kMaxBoardCells tiles leaves the board as it is, with a log line.
class CSwapBoardBuilder
{
public:
    using TileSetUp = std::function<void(const std::shared_ptr<CPanel>&)>;

    CSwapBoardBuilder(CHierarchyObject& owner, std::string className, std::string namePrefix)
        : m_Owner(owner), m_ClassName(std::move(className)), m_NamePrefix(std::move(namePrefix))
    {
    }

    void Rebuild(std::vector<std::shared_ptr<CPanel>>& tiles, uint32_t& builtRows, uint32_t& builtColumns,
                 uint32_t rows, uint32_t columns, const vec2& cell, const TileSetUp& setUp);

private:
    void RemoveTile(const std::shared_ptr<CPanel>& tile);

    CHierarchyObject& m_Owner;
    std::string m_ClassName;
    std::string m_NamePrefix;
};

// Every tile keeps its cell under a new cell size.
void RelayoutTiles(const std::vector<std::shared_ptr<CPanel>>& tiles, const vec2& cell);

template <class Tile>
std::vector<std::shared_ptr<CPanel>> AsPanels(const std::vector<std::shared_ptr<Tile>>& tiles)
{
    return {tiles.begin(), tiles.end()};
}

template <class Tile>
std::vector<std::shared_ptr<Tile>> AsTiles(const std::vector<std::shared_ptr<CPanel>>& panels)
{
    std::vector<std::shared_ptr<Tile>> tiles;
    for (const std::shared_ptr<CPanel>& panel : panels)
        tiles.push_back(std::dynamic_pointer_cast<Tile>(panel));
    return tiles;
}

// The most exchange attempts a shuffle makes: far more than any board needs
// to be mixed, few enough that a damaged count cannot hold up the start.
inline constexpr uint32_t kMaxShuffleAttempts = 1u << 16;

// The attempts asked, or kMaxShuffleAttempts with a log line naming the
// owner when more were asked.
uint32_t HeldShuffleAttempts(const CHierarchyObject& owner, uint32_t attempts);

// The given number of random exchange attempts (held by HeldShuffleAttempts);
// an attempt drawing the same tile twice changes nothing. Nothing without tiles.
template <class Tile>
void ShuffleTiles(const CHierarchyObject& owner, const std::vector<std::shared_ptr<Tile>>& tiles, uint32_t attempts)
{
    if (tiles.empty())
        return;
    attempts = HeldShuffleAttempts(owner, attempts);
    const uint32_t count = static_cast<uint32_t>(tiles.size());
    for (uint32_t attempt = 0; attempt < attempts; ++attempt) {
        const uint32_t i = static_cast<uint32_t>(NextRandom()) % count;
        const uint32_t j = static_cast<uint32_t>(NextRandom()) % count;
        if (i != j && tiles[i] && tiles[j])
            ExchangeTilesAtOnce(*tiles[i], tiles[i]->Motion(), *tiles[j], tiles[j]->Motion());
    }
}

// The first resting tile whose home lies within half its size of the point,
// on both axes; the edge counts when asked.
template <class Tile>
std::shared_ptr<Tile> FindTileByHome(const std::vector<std::shared_ptr<Tile>>& tiles, const vec2& point,
                                     bool edgeCounts)
{
    for (const std::shared_ptr<Tile>& tile : tiles) {
        if (!tile || tile->Motion().moving)
            continue;
        const float dx = std::fabs(tile->Motion().home.x - point.x);
        const float dy = std::fabs(tile->Motion().home.y - point.y);
        const float halfW = tile->GetWidth() * 0.5f;
        const float halfH = tile->GetHeight() * 0.5f;
        if (edgeCounts ? (dx <= halfW && dy <= halfH) : (dx < halfW && dy < halfH))
            return tile;
    }
    return nullptr;
}

// The input of a tile and the selection, the same for both puzzles. The
// tile's minigame answers GetSelectedElement, SetSelectedElement,
// IsSwapPartner, FindElementAt, TrySwap, OnTileArrived and IsActive, and its
// effects: StopTileEffects (every lit one out), StopPartnerEffects,
// ShowPartnerEffects (the tile's partners lit) and ShowChosenEffects (what a
// tile chosen by a click lights).

// A left or touch click while the minigame plays: the selected tile again
// drops the selection, a partner of the selected tile exchanges with it and
// drops it, any other tile takes it. The lit effects go out first.
template <class Tile>
void ClickTile(Tile& tile, int32_t kind)
{
    auto minigame = tile.GetMinigame();
    if (!minigame || !minigame->IsActive() || (kind != CLICK_LEFT && kind != CLICK_TOUCH))
        return;
    const std::shared_ptr<Tile> self = std::static_pointer_cast<Tile>(tile.GetSelf());
    const std::shared_ptr<Tile> selected = minigame->GetSelectedElement();
    minigame->StopTileEffects();
    if (selected == self) {
        minigame->SetSelectedElement(nullptr);
    } else if (selected && minigame->IsSwapPartner(selected, self)) {
        minigame->TrySwap(self, selected);
        minigame->SetSelectedElement(nullptr);
    } else {
        minigame->SetSelectedElement(self);
        minigame->ShowChosenEffects(self);
    }
}

// Home becomes the current place; a sliding tile cannot be dragged, nor one
// of a board not in play: a pointer resting on a tile since the board played
// still holds the drag its input took then. A drag drops the selection and
// lights the tile's partners.
template <class Tile>
void StartTileDrag(Tile& tile)
{
    tile.Motion().home = tile.GetPosition();
    auto minigame = tile.GetMinigame();
    if (tile.Motion().moving || !minigame || !minigame->IsActive())
        return;
    tile.Motion().dragging = true;
    minigame->StopTileEffects();
    minigame->SetSelectedElement(nullptr);
    minigame->ShowPartnerEffects(std::static_pointer_cast<Tile>(tile.GetSelf()));
}

// Only while dragged and resting the tile follows the pointer.
template <class Tile>
void FollowTileDrag(Tile& tile, const SDragGestureEventInfo& info)
{
    if (!tile.Motion().moving && tile.Motion().dragging)
        tile.SetGlobalPosition(info.position + info.grabOffset);
}

// Exchanged with the tile whose home cell holds the drop point, or put back
// home (also when the board finished while the tile was held).
template <class Tile>
void DropTile(Tile& tile, const vec2& globalPoint)
{
    if (auto minigame = tile.GetMinigame()) {
        minigame->StopPartnerEffects();
        const vec2 point = tile.GlobalToParent(globalPoint, false);
        auto partner = minigame->FindElementAt(point.x, point.y);
        if (!tile.Motion().dragging || !partner || !minigame->IsActive() ||
            !minigame->TrySwap(std::static_pointer_cast<Tile>(tile.GetSelf()), partner))
            tile.SetPosition(tile.Motion().home);
    }
    tile.Motion().dragging = false;
}

// One frame of the tile's slide; its arrival asks for the win test.
template <class Tile>
void AdvanceTile(Tile& tile, float seconds)
{
    if (!AdvanceTileSlide(tile, tile.Motion(), seconds))
        return;
    if (auto minigame = tile.GetMinigame())
        minigame->OnTileArrived();
}

// A slide ended at once, as a map that finishes its animations asks: the
// tile stands on its new cell (a map left for a save stores it there).
template <class Tile>
void FinishTileSlide(Tile& tile)
{
    if (!EndTileSlide(tile, tile.Motion()))
        return;
    if (auto minigame = tile.GetMinigame())
        minigame->OnTileArrived();
}

// Drags and taps only while the minigame plays.
template <class Tile>
void AddTileGestures(const Tile& tile, GestureKindSet& kinds)
{
    auto minigame = tile.GetMinigame();
    if (!minigame || !minigame->IsActive())
        return;
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_TAP);
}

template <class Tile>
void PlaceTilesCorrectly(const std::vector<std::shared_ptr<Tile>>& tiles)
{
    for (const std::shared_ptr<Tile>& tile : tiles)
        if (tile)
            tile->SetPosition(tile->GetCorrectLocation());
}

} // namespace Kelvo
