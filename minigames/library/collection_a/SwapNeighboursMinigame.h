// A grid of picture tiles, shuffled at start by random exchanges. Any two
// tiles of side-adjacent cells change places (by two clicks or a drag),
// always sliding; two effects mark the selected tile and its neighbours.
// Won when every tile's home is its correct location.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/library/collection_a/SwapTiles.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CParticleEffect2D;
class CSwapNeighboursMinigame;

class CSwapNeighboursMGElement : public CPanel
{
    KELVO_DECLARE_CLASS(CSwapNeighboursMGElement, CPanel)

public:
    // Links the minigame; home and target become the current position.
    void Init(const std::shared_ptr<CSwapNeighboursMinigame>& minigame);
    std::shared_ptr<CSwapNeighboursMinigame> GetMinigame() const { return m_Minigame.lock(); }
    SSwapTileMotion& Motion() { return m_Motion; }
    const SSwapTileMotion& Motion() const { return m_Motion; }
    vec2 GetCorrectLocation() const { return m_CorrectLocation; }
    void SetCorrectLocation(const vec2& location) { m_CorrectLocation = location; }

    void Update(float seconds) override;
    // Busy while it slides; finishing the animations ends the slide.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void PrepareRender() override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    // A cancelled drag ends like a drop where the gesture stands.
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    bool m_ShowNeighbourhoodArea = false;
    vec2 m_CorrectLocation{-1.0f, -1.0f};

    SSwapTileMotion m_Motion;
    std::weak_ptr<CSwapNeighboursMinigame> m_Minigame;
};

class CSwapNeighboursMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CSwapNeighboursMinigame, CBaseMinigame)

public:
    using Tiles = std::vector<std::shared_ptr<CSwapNeighboursMGElement>>;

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
    void SetSelectedElement(const std::shared_ptr<CSwapNeighboursMGElement>& tile);
    std::shared_ptr<CSwapNeighboursMGElement> GetSelectedElement() const { return m_Selected; }
    // The neighbours' effects.
    void ShowPartnerEffects(const std::shared_ptr<CSwapNeighboursMGElement>& tile);
    void StopPartnerEffects();
    // The neighbours' effects and the tile's own selected effect.
    void ShowChosenEffects(const std::shared_ptr<CSwapNeighboursMGElement>& tile);
    void StopTileEffects();
    // Reads the homes, not the drawn positions.
    bool AreAllInPlace() const;
    void PlaceAllCorrectly();
    // One attempt fewer than "Number of shuffle steps".
    void ShuffleElements();
    // The board builder.
    void UpdateBoard();
    // Called by a tile whose slide ended.
    void OnTileArrived();

    const Tiles& GetElements() const { return m_Tiles; }
    float GetNeighbourhoodFactor() const { return m_NeighbourhoodFactor; }
    vec2 GetElementSize() const { return m_ElementSize; }

    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void InitMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override { ShuffleElements(); }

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

    Tiles m_Tiles;
    uint32_t m_BuiltColumns = 0;
    uint32_t m_BuiltRows = 0;
    float m_NeighbourhoodFactor = 1.0f;
    std::shared_ptr<CSwapNeighboursMGElement> m_Selected;
};

} // namespace Kelvo
