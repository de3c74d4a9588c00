// A grid of picture tiles, shuffled at start by random exchanges. Any two
// tiles of side-adjacent cells change places (by two clicks or a drag),
// always sliding; two effects mark the selected tile and its neighbours.
// Won when every tile's home is its correct location.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/library/collection_a/SwapBoard.h"
#include "minigames/library/collection_a/SwapTile.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CParticleEffect2D;
class CSwapNeighboursMinigame;

class CSwapNeighboursMGElement : public CSwapTile<CSwapNeighboursMGElement, CSwapNeighboursMinigame>
{
    KELVO_DECLARE_CLASS(CSwapNeighboursMGElement, CPanel)

public:
    vec2 GetCorrectLocation() const { return m_CorrectLocation; }
    void SetCorrectLocation(const vec2& location) { m_CorrectLocation = location; }

    void PrepareRender() override;

private:
    bool m_ShowNeighbourhoodArea = false;
    vec2 m_CorrectLocation{-1.0f, -1.0f};
};

class CSwapNeighboursMinigame : public CSwapBoard<CSwapNeighboursMinigame, CSwapNeighboursMGElement>
{
    KELVO_DECLARE_CLASS(CSwapNeighboursMinigame, CBaseMinigame)

public:
    // The effect copy lit on a tile's partners.
    static constexpr const char* kPartnerEffectName = "NeighbourhoodElementEffect";

    // Side-adjacent homes; diagonal ones (exactly a cell diagonal) are not.
    bool AreNeighbours(const std::shared_ptr<CSwapNeighboursMGElement>& a,
                       const std::shared_ptr<CSwapNeighboursMGElement>& b) const;
    bool IsSwapPartner(const std::shared_ptr<CSwapNeighboursMGElement>& a,
                       const std::shared_ptr<CSwapNeighboursMGElement>& b) const
    {
        return AreNeighbours(a, b);
    }
    // True when the slides were started.
    bool TrySwap(const std::shared_ptr<CSwapNeighboursMGElement>& a, const std::shared_ptr<CSwapNeighboursMGElement>& b);
    // The resting tile whose home cell holds the point (edges included).
    std::shared_ptr<CSwapNeighboursMGElement> FindElementAt(float x, float y) const;
    const std::string& GetSelectSound() const { return m_SelectSound; }
    // The neighbours' effects and the tile's own selected effect.
    void ShowChosenEffects(const std::shared_ptr<CSwapNeighboursMGElement>& tile);
    void StopTileEffects();
    // Reads the homes, not the drawn positions.
    bool AreAllInPlace() const;
    // One attempt fewer than "Number of shuffle steps".
    void ShuffleElements();
    // The board builder.
    void UpdateBoard();

    float GetNeighbourhoodFactor() const { return m_NeighbourhoodFactor; }
    vec2 GetElementSize() const { return m_ElementSize; }

    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void InitMinigame() override;
    void OnMinigameStart() override;

private:
    float m_MoveSpeed = 10.0f;
    uint32_t m_BoardColumns = 3;
    uint32_t m_BoardRows = 3;
    vec2 m_ElementSize{50.0f, 50.0f};
    uint32_t m_ShuffleSteps = 100;
    reference_ptr<CParticleEffect2D> m_SelectedEffect;
    reference_ptr<CParticleEffect2D> m_NeighbourEffect;
    std::string m_SelectSound;
    std::string m_SwapSound;

    float m_NeighbourhoodFactor = 1.0f;
};

} // namespace Kelvo
