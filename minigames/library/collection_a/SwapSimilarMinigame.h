// A grid of tiles carrying short lists of features, shuffled at start by
// random exchanges. Two tiles change places (by two clicks or a drag) only
// when their homes are near enough and they share a feature value at the
// same index; won when every tile stands on its correct location.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/library/collection_a/SwapBoard.h"
#include "minigames/library/collection_a/SwapTile.h"
#include "widgets/Panel.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CParticleEffect2D;
class CSwapSimilarMinigame;

class CSwapSimilarMGElement : public CSwapTile<CSwapSimilarMGElement, CSwapSimilarMinigame>
{
    KELVO_DECLARE_CLASS(CSwapSimilarMGElement, CPanel)

public:
    CSwapSimilarMGElement();

    const std::vector<int32_t>& GetFeatures() const { return m_Features; }
    // New entries are 0, surplus ones dropped.
    void FitFeatures(uint32_t count) { m_Features.resize(count, 0); }
    vec2 GetCorrectLocation() const { return m_CorrectLocation; }
    void SetCorrectLocation(const vec2& location) { m_CorrectLocation = location; }

    void PrepareRender() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    std::vector<int32_t> m_Features;
    bool m_ShowNeighbourDistance = false;
    vec2 m_CorrectLocation{-1.0f, -1.0f};
};

class CSwapSimilarMinigame : public CSwapBoard<CSwapSimilarMinigame, CSwapSimilarMGElement>
{
    KELVO_DECLARE_CLASS(CSwapSimilarMinigame, CBaseMinigame)

public:
    // The effect copy lit on a tile's partners.
    static constexpr const char* kPartnerEffectName = "IsSimilarFX";

    // The most features a tile is given and compared by: far more than a
    // tile shows, few enough that a damaged count allocates nothing large.
    static constexpr uint32_t kMaxElementFeatures = 256;

    // Distance in cells; 10000 for a cell below one pixel either way.
    float GetTileDistance(float x1, float y1, float x2, float y2) const;
    bool AreSimilarNeighbours(const std::shared_ptr<CSwapSimilarMGElement>& a,
                              const std::shared_ptr<CSwapSimilarMGElement>& b) const;
    bool IsSwapPartner(const std::shared_ptr<CSwapSimilarMGElement>& a,
                       const std::shared_ptr<CSwapSimilarMGElement>& b) const
    {
        return AreSimilarNeighbours(a, b);
    }
    // True when the exchange was made.
    bool TrySwap(const std::shared_ptr<CSwapSimilarMGElement>& a, const std::shared_ptr<CSwapSimilarMGElement>& b);
    // The resting tile whose home cell holds the point (edges excluded).
    std::shared_ptr<CSwapSimilarMGElement> FindElementAt(float x, float y) const;
    const std::string& GetSelectSound() const { return m_SelectSound; }
    void ShowChosenEffects(const std::shared_ptr<CSwapSimilarMGElement>& tile) { ShowPartnerEffects(tile); }
    void StopTileEffects() { StopPartnerEffects(); }
    // Reads the drawn positions.
    bool AreAllInPlace() const;
    void ShuffleElements();
    // The board builder.
    void UpdateBoard();

    // Never beyond kMaxElementFeatures, whatever a map stored.
    uint32_t GetElementFeatures() const { return std::min(m_ElementFeatures, kMaxElementFeatures); }

    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void InitMinigame() override;
    void OnMinigameStart() override;

private:
    // "Element features" lowered to kMaxElementFeatures, with a log line,
    // when it is beyond it; answers the count the tiles are given.
    uint32_t HoldElementFeatures();

    uint32_t m_ElementFeatures = 1;
    vec2 m_TileSize{50.0f, 50.0f};
    uint32_t m_BoardColumns = 3;
    uint32_t m_BoardRows = 3;
    float m_MaxNeighbourDistance = 1.0f;
    uint32_t m_ShuffleSteps = 100;
    bool m_AnimateMove = true;
    float m_MoveSpeed = 200.0f;
    reference_ptr<CParticleEffect2D> m_SimilarEffect;
    std::string m_SelectSound;
    std::string m_SwapSound;
};

} // namespace Kelvo
