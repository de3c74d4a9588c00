// The minigame of both swap boards, below each board's own reflected class
// (which still declares CBaseMinigame its base): its tiles and the selected
// one, the effect lit on a tile's partners, the board built when the editor places it and taken up when the
// editor's map is loaded, the win test at each arrival, the skip and the
// reset.
#pragma once

#include "core/hierarchy/IHierarchy.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/library/collection_a/SwapTiles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// Board is the board's class deriving from this; it answers IsSwapPartner,
// AreAllInPlace, UpdateBoard (the board builder), ShuffleElements and
// GetSelectSound, and names its partner effect kPartnerEffectName.
template <class Board, class Tile>
class CSwapBoard : public CBaseMinigame
{
public:
    using Tiles = std::vector<std::shared_ptr<Tile>>;

    const Tiles& GetElements() const { return m_Tiles; }
    std::shared_ptr<Tile> GetSelectedElement() const { return m_Selected; }
    // The select sound plays for a tile taken, none when the selection goes.
    void SetSelectedElement(const std::shared_ptr<Tile>& tile)
    {
        m_Selected = tile;
        const std::string& sound = AsBoard().GetSelectSound();
        if (tile && !sound.empty())
            PlaySoundByName(sound);
    }
    void PlaceAllCorrectly() { PlaceTilesCorrectly(m_Tiles); }
    // The tile's partners restart the board's partner effect, on the slide layer.
    void ShowPartnerEffects(const std::shared_ptr<Tile>& tile)
    {
        for (const std::shared_ptr<Tile>& other : m_Tiles)
            if (AsBoard().IsSwapPartner(tile, other))
                RestartNamedEffects(other, Board::kPartnerEffectName, SSwapTileMotion::kSlideLayer);
    }
    void StopPartnerEffects() { StopNamedEffects(GetSelf(), Board::kPartnerEffectName); }
    // Called by a tile whose slide ended.
    void OnTileArrived()
    {
        if (AsBoard().AreAllInPlace())
            FinishMinigame();
    }

    void PreloadResources(bool fromFile) override
    {
        CBaseMinigame::PreloadResources(fromFile);
        if (!fromFile)
            AsBoard().UpdateBoard();
    }
    void OnLoad() override
    {
        CBaseMinigame::OnLoad();
        std::shared_ptr<IHierarchy> map = GetHierarchy();
        if (map && map->IsEditorHierarchy())
            InitMinigame();
    }
    void PerformSkip() override
    {
        CBaseMinigame::PerformSkip();
        PlaceAllCorrectly();
        FinishMinigame();
    }
    void ResetMinigame() override { AsBoard().ShuffleElements(); }

protected:
    Tiles m_Tiles;
    std::shared_ptr<Tile> m_Selected;
    uint32_t m_BuiltColumns = 0;
    uint32_t m_BuiltRows = 0;

private:
    Board& AsBoard() { return static_cast<Board&>(*this); }
    const Board& AsBoard() const { return static_cast<const Board&>(*this); }
};

} // namespace Kelvo
