// The tile of both swap boards, below each board's own reflected tile class
// (which still declares CPanel its base): its link to the minigame, its
// slide, busy while it slides and ended at once when the map finishes its
// animations, and its input: the drag, the click and the gestures while the
// minigame plays.
#pragma once

#include "minigames/library/collection_a/SwapTiles.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

// Tile is the board's tile class deriving from this; Minigame its board.
template <class Tile, class Minigame>
class CSwapTile : public CPanel
{
public:
    // Links the minigame; home and target become the current position.
    void Init(const std::shared_ptr<Minigame>& minigame)
    {
        m_Minigame = minigame;
        SettleTileMotion(*this, m_Motion);
    }
    std::shared_ptr<Minigame> GetMinigame() const { return m_Minigame.lock(); }
    SSwapTileMotion& Motion() { return m_Motion; }
    const SSwapTileMotion& Motion() const { return m_Motion; }

    void Update(float seconds) override
    {
        CPanel::Update(seconds);
        AdvanceTile(AsTile(), seconds);
    }
    // Busy while it slides; finishing the animations ends the slide.
    bool IsBusy(float& key) override { return m_Motion.moving || CPanel::IsBusy(key); }
    void FinishAnimations() override
    {
        CPanel::FinishAnimations();
        FinishTileSlide(AsTile());
    }
    void HandleDragStart(SDragGestureEventInfo& info) override
    {
        CPanel::HandleDragStart(info);
        StartTileDrag(AsTile());
    }
    void HandleDragUpdate(SDragGestureEventInfo& info) override { FollowTileDrag(AsTile(), info); }
    void HandleDragEnd(SDragGestureEventInfo& info) override
    {
        CWidget::HandleDragEnd(info);
        DropTile(AsTile(), info.position);
    }
    // A cancelled drag ends like a drop where the gesture stands.
    void HandleDragCancel(SDragGestureEventInfo& info) override
    {
        CPanel::HandleDragCancel(info);
        HandleDragEnd(info);
    }
    void OnClick(int32_t kind, const vec2& position) override
    {
        CPanel::OnClick(kind, position);
        ClickTile(AsTile(), kind);
    }
    void GetExpectedGestures(GestureKindSet& kinds) override { AddTileGestures(AsTile(), kinds); }

protected:
    SSwapTileMotion m_Motion;

private:
    Tile& AsTile() { return static_cast<Tile&>(*this); }
    const Tile& AsTile() const { return static_cast<const Tile&>(*this); }

    std::weak_ptr<Minigame> m_Minigame;
};

} // namespace Kelvo
