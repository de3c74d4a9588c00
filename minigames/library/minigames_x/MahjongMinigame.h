// Mahjong solitaire played inside a hidden-object scene. Tiles lie in a grid
// of columns and rows stacked in layers, drawn by the "Level description"
// (one text per layer, 'X' a tile). Free tiles (nothing on top, one side
// open) of matching pictures are removed in pairs; pairs of hidden-object
// kinds find an item of the scene, and one special kind gives the final pair,
// locked until it is the last. Boards are generated, and reshuffled, so that
// removing the pairs in the order they were given clears them.
//
// MahjongMinigame.cpp holds the board (description, placement, free and
// matching rules, counting, generation, loading); MahjongIndexes.cpp the
// faster ways of generation and counting (a kept free set, a texture-to-kind
// index); MahjongPlay.cpp the play (clicks, collection, reshuffles,
// unlocking, hints, the frame).
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/HOMinigame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {

class CLabel;
class CMahjongPiece;
class CMahjongPieceType;
class CPanel;
class CParticleEffect2D;
struct SMahjongKindIndex;

class CMahjongMinigame : public CHOMinigame
{
    KELVO_DECLARE_CLASS(CMahjongMinigame, CHOMinigame)

public:
    using Piece = std::shared_ptr<CMahjongPiece>;
    using PairSlot = std::pair<Piece, Piece>;
    using Board = std::vector<std::vector<std::vector<std::weak_ptr<CMahjongPiece>>>>;
    // Where a board is centred without a context object.
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 768.0f;
    // Render layer of flying tiles and unlock effects.
    static constexpr int32_t kFlightLayer = 12;
    // The project message a reshuffle after the start posts.
    static constexpr int32_t kReshuffleMessage = 9;

    CMahjongMinigame();
    ~CMahjongMinigame() override;

    // ---- Board (MahjongMinigame.cpp) ----

    // Measures and checks "Level description" (backslash-n typed in the
    // editor becomes a line break and stays so).
    bool ParseLevelDescription();
    void PlacePiece(const Piece& piece, int32_t column, int32_t row, int32_t layer);
    // The placement's point for a cell with the given tile size.
    vec2 CellPosition(float width, float height, int32_t column, int32_t row, int32_t layer) const;
    bool IsPieceFree(const Piece& piece) const;
    bool IsPieceFreeOrMoving(const Piece& piece) const;
    bool IsPieceFreeInSimulation(const Piece& piece) const;
    bool ArePiecesMatching(const Piece& a, const Piece& b) const;
    void PairUpPieces(const std::vector<Piece>& pieces, std::vector<PairSlot>& slots) const;
    int32_t CountRemainingPieces() const;
    int32_t CountAvailablePairs() const;
    PairSlot PickRandomAvailablePair() const;
    void CollectSimulationFreePieces(const std::vector<Piece>& pieces, std::vector<Piece>& result,
                                     bool withLocked) const;
    void CollectPieceTypes();
    void BuildTypeSequence(int32_t hoItemCount);
    // False, with a log line, when the board cannot be generated.
    bool GenerateBoard();
    static void CollectPiecesInSubtree(const std::shared_ptr<CHierarchyObject>& object, std::vector<Piece>& result);
    void RebuildBoardFromPieces();
    void CommitPieceCells();
    void RefreshBoard();
    // The tiles of the board that are not collected, by layer, column, row.
    std::vector<Piece> RemainingPieces() const;
    // Generation and counting by the plain scans of every tile instead of
    // the kept free set and the texture-to-kind index: the same tiles,
    // pictures and counts, kept to check and measure the faster ways.
    void SetPlainScans(bool on) { m_PlainScans = on; }

    // ---- Play (MahjongPlay.cpp) ----

    void OnPieceClicked(const Piece& piece);
    void Reshuffle(bool justStarted);
    void AssignShuffledCells();
    bool UnstackLastPieces();
    void UnlockLastPair();
    void LimitHOPickerPairs();
    // Reflected.
    void PerformShuffle();
    void Squeeze();

    int32_t GetColumnCount() const { return m_ColumnCount; }
    int32_t GetRowCount() const { return m_RowCount; }
    int32_t GetLayerCount() const { return m_LayerCount; }
    int32_t GetPieceCount() const { return m_PieceCount; }
    const Board& GetBoard() const { return m_Board; }
    const std::vector<std::string>& GetLevelDescription() const { return m_LevelDescription; }
    const std::vector<std::shared_ptr<CMahjongPieceType>>& GetPieceTypes() const { return m_PieceTypes; }
    const std::vector<std::shared_ptr<CMahjongPieceType>>& GetHOPieceTypes() const { return m_HOPieceTypes; }
    const std::shared_ptr<CMahjongPieceType>& GetSpecialPieceType() const { return m_SpecialPieceType; }
    const std::vector<std::shared_ptr<CMahjongPieceType>>& GetTypeSequence() const { return m_TypeSequence; }
    Piece GetSelectedPiece() const { return m_SelectedPiece.lock(); }
    bool IsJustStarted() const { return m_JustStarted; }
    // The tiles of the last generation or shuffle, in the order their pairs clear.
    const std::vector<PairSlot>& GetClearingOrder() const { return m_ClearingOrder; }

    // Looks the tiles read.
    const color& GetSelectionColor() const { return m_SelectionColor; }
    const color& GetHighlightColor() const { return m_HighlightColor; }
    const color& GetNotCollectableColor() const { return m_NotCollectableColor; }
    bool UsesAdditiveSelection() const { return m_UseAdditiveSelection; }
    float GetAdditiveLayerIntensity() const { return m_AdditiveLayerIntensity; }
    float GetIdleAnimationInterval() const { return m_IdleAnimationInterval; }
    bool HasContextObject() const;

    void CollectFontTexts(FontTextList& texts) override;
    void Update(float seconds) override;
    void OnHierarchyActivated() override;
    void OnLoad() override;
    void ShowOwnHint() override;
    void SetHudVisible(bool show) override;
    bool CanFinish() override { return !QueryHoState(); }
    void OnMinigameStart() override;

private:
    bool IsFreeBy(const Piece& piece, bool simulation) const;
    // The tile in the cell; empty outside the board.
    Piece CellPiece(int32_t layer, int32_t row, int32_t column) const;
    void SizeBoard();
    // The number of items the active hidden-object scene still needs; 0 without one.
    static int32_t ItemsLeftToFind();
    // Draws two different indices below count (at least two).
    static std::pair<size_t, size_t> DrawTwo(size_t count);
    static size_t DrawIndex(size_t count);
    // The pairs of generation step 4, drawn from the tiles free in the
    // simulation; the working list keeps the tiles left over.
    void DrawPairsByScan(std::vector<Piece>& working);
    void DrawPairsByFreeSet(std::vector<Piece>& working);
    // The next sequence entry's pictures on the pair, which the simulation takes off.
    void GivePair(const Piece& first, const Piece& second);
    int32_t CountPairsByIndex(const std::vector<Piece>& free) const;
    void Deselect(const Piece& piece);
    void HideSelectionPanel();
    void ShowPairCount(int32_t pairs);
    void CollectPair(const Piece& clicked, const Piece& selected);
    // The flight copy of the collection scenario for one tile toward the item.
    std::shared_ptr<CScenario> MakeFlight(const Piece& piece, const vec2& itemPosition);

    // Reflected.
    std::vector<std::string> m_LevelDescription;
    int32_t m_PieceWidth = 60;
    int32_t m_PieceHeight = 80;
    float m_PieceMarginX = 5.0f;
    float m_PieceMarginY = 5.0f;
    reference_ptr<CHierarchyObject> m_PieceParent;
    std::string m_CollectSound;
    color m_SelectionColor{0.6f, 0.6f, 0.6f, 1.0f};
    color m_HighlightColor{0.8f, 0.8f, 0.8f, 1.0f};
    reference_ptr<CLabel> m_PiecesToCollectCount;
    color m_NotCollectableColor{1.0f, 0.9f, 0.9f, 1.0f};
    reference_ptr<CParticleEffect2D> m_HintEffect1;
    reference_ptr<CParticleEffect2D> m_HintEffect2;
    reference_ptr<CParticleEffect2D> m_UnlockEffect;
    float m_LayerOffsetX = 0.0f;
    float m_LayerOffsetY = 0.0f;
    reference_ptr<CPanel> m_SelectionPanel;
    reference_ptr<CScenario> m_CollectionScenario;
    reference_ptr<CParticleEffect2D> m_CollectionEffect;
    bool m_UseAdditiveSelection = true;
    float m_AdditiveLayerIntensity = 0.5f;
    float m_IdleAnimationInterval = 40.0f;
    std::string m_UnlockSound;

    // Run-time state.
    std::vector<std::shared_ptr<CMahjongPieceType>> m_PieceTypes;
    std::vector<std::shared_ptr<CMahjongPieceType>> m_HOPieceTypes;
    std::shared_ptr<CMahjongPieceType> m_SpecialPieceType;
    int32_t m_ColumnCount = 0;
    int32_t m_RowCount = 0;
    int32_t m_LayerCount = 0;
    int32_t m_PieceCount = 0;
    Board m_Board;
    std::vector<std::shared_ptr<CMahjongPieceType>> m_TypeSequence;
    std::weak_ptr<CMahjongPiece> m_SelectedPiece;
    bool m_JustStarted = false;
    std::vector<PairSlot> m_ClearingOrder;
    bool m_PlainScans = false;
    // The pictures' numbers and kinds, kept while the kinds' lists stay as they were.
    mutable std::shared_ptr<SMahjongKindIndex> m_KindIndex;
};

} // namespace Kelvo
