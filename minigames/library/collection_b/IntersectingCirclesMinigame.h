// Rings of pieces that share the positions where they cross. Turning one ring
// carries its crossing pieces along, so its neighbours change too; the puzzle
// is solved when every ring carries only its own type, except at the
// crossings it leaves to another ring ("Excluded Pieces"). At start the rings
// are built solved and scrambled, unless the map gives fixed starting types.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/library/collection_b/CirclesMinigameElement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// A crossing: piece of the first ring, piece of the second, and the second
// ring's piece centre relative to its pivot. Ring indices count in
// "Connected Elements"; -1 where the list concerns one given ring.
struct SSharedPiece
{
    int32_t firstRing = -1;
    int32_t firstPiece = 0;
    int32_t secondRing = -1;
    int32_t secondPiece = 0;
    vec2 position;
};

class CIntersectingCirclesMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CIntersectingCirclesMinigame, CBaseMinigame)

public:
    static constexpr int kShuffleRounds = 30;
    static constexpr int kShuffleMaxSteps = 15;

    bool CirclesMayIntersect(const std::shared_ptr<CCirclesMinigameElement>& a,
                             const std::shared_ptr<CCirclesMinigameElement>& b) const;
    // Pieces of a and b whose global centres lie closer than two global
    // units of a's.
    std::vector<SSharedPiece> FindSharedPieces(const std::shared_ptr<CCirclesMinigameElement>& a,
                                               const std::shared_ptr<CCirclesMinigameElement>& b);
    // The crossings of one ring with every other, its own piece first.
    std::vector<SSharedPiece> GetSharedPieces(const std::shared_ptr<CCirclesMinigameElement>& ring);
    // Every crossing, once from each side.
    std::vector<SSharedPiece> GetAllSharedPieces();
    std::string GetPieceTexture(uint32_t type) const;
    bool UseTexturedView() const { return m_ShowTextures; }
    bool IsRandomizeOnStart() const { return m_RandomizeOnStart; }
    float GetPieceRadius() const { return m_PieceRadius; }
    // Copies the ring's types at its crossings into the other rings.
    void SyncSharedPieces(const std::shared_ptr<CCirclesMinigameElement>& ring);
    // Hides the other rings' images at the ring's crossings.
    void HideCoveredPieces(const std::shared_ptr<CCirclesMinigameElement>& ring);
    void AutoExcludeSharedPieces();
    void AttachElements();
    void PlayMoveSound();
    void SetUpCircles();
    void ShufflePieces();
    // Every ring shows its own type, a crossing the type of the ring that
    // does not exclude it.
    void SolveAll();
    void CheckSolved();
    bool IsSetUp() const { return m_SetUp; }
    // The ring of "Connected Elements" at the index; empty when it does not resolve.
    std::shared_ptr<CCirclesMinigameElement> GetRing(int32_t index) const;
    size_t GetRingCount() const { return m_ConnectedElements.size(); }

    void PrepareRender() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void FinishMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    bool IsEditing() const;
    // Each crossing takes the type of the ring that does not exclude it.
    void GiveCrossingsToTheirRings();

    // Reflected.
    float m_PieceRadius = 20.0f;
    bool m_RandomizeOnStart = true;
    bool m_ShowTextures = false;
    std::string m_MoveSound;
    std::vector<std::string> m_PieceTypeTextures;
    std::vector<reference_ptr<CCirclesMinigameElement>> m_ConnectedElements;

    // Run-time state.
    bool m_SetUp = false;
};

} // namespace Kelvo
