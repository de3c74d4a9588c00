// The relief puzzle played inside a hidden-object scene: a picture cut into
// a grid of pieces that start swapped in pairs; the player swaps pieces by
// tapping two or dragging one onto another until each lies in its home cell.
// "Save String" keeps the arrangement for a saved game.
#pragma once

#include "core/reflection/Reference.h"
#include "game/hidden_object/HOMinigame.h"
#include "game/hidden_object/HOReliefTile.h"
#include "game/hidden_object/ReliefBoard.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CLabel;
class IGfxImage2D;

class CHOReliefMinigameConfig : public CHoMinigameConfig
{
    KELVO_DECLARE_CLASS(CHOReliefMinigameConfig, CHoMinigameConfig)

public:
    const std::string& GetSelectImage() const { return m_SelectImage; }
    bool IsAdditiveSelectImage() const { return m_AdditiveSelectImage; }
    float GetPieceMoveSpeed() const { return m_PieceMoveSpeed; }
    float GetMaxMoveTime() const { return m_MaxMoveTime; }
    const std::string& GetSwapSound() const { return m_SwapSound; }
    const color& GetSelectColor() const { return m_SelectColor; }
    std::shared_ptr<CLabel> GetDebugLabel() const;

private:
    std::string m_SelectImage;
    bool m_AdditiveSelectImage = false;
    float m_PieceMoveSpeed = kReliefDefaultPieceMoveSpeed;
    float m_MaxMoveTime = kReliefDefaultMaxMoveTime;
    std::string m_SwapSound;
    color m_SelectColor = kReliefWhite;
    reference_ptr<CLabel> m_DebugLabel;
};

class CHOReliefMinigame : public CHoMinigameBase
{
    KELVO_DECLARE_CLASS(CHOReliefMinigame, CHoMinigameBase)

public:
    using PiecePtr = std::shared_ptr<CHOReliefPiece>;

    CHOReliefMinigame();
    ~CHOReliefMinigame() override;

    virtual void SolveNow() { Solve(); }
    // Every piece back home with its cell size, drawn size and picture part.
    virtual void LayoutPieces();
    virtual void ApplyReliefImage();
    virtual void ApplySelectImage();
    // Exchanges the pieces in random pairs: at once with "Randomize On
    // Create", else animated. With an odd count the last piece stays.
    virtual void Shuffle();
    virtual void FinishGame();
    // Flies every piece home and locks the input.
    virtual void Solve();
    virtual bool IsSolved();
    virtual void CreatePieces();
    virtual void DestroyPieces();
    // The first piece in board order that rests in the cell; pieces in
    // flight count as absent.
    virtual PiecePtr FindPieceAt(int32_t column, int32_t row, const PiecePtr& skip);
    virtual PiecePtr FindPieceAtCell(int32_t column, int32_t row) { return FindPieceAt(column, row, nullptr); }
    virtual void StoreSaveString();
    virtual bool RestoreFromSaveString();

    // The configuration object, or a default one when it does not resolve.
    std::shared_ptr<CHOReliefMinigameConfig> GetReliefConfig() const;
    const std::vector<PiecePtr>& GetPieces() const { return m_Board.GetPieces(); }
    const std::vector<std::shared_ptr<IGfxImage2D>>& GetDrawList() const { return m_Board.GetDrawList(); }
    PiecePtr GetSelectedPiece() const { return m_Board.GetSelectedPiece(); }
    const std::shared_ptr<IGfxImage2D>& GetSelectImage() const { return m_Board.GetSelectImage(); }
    const std::string& GetSaveString() const { return m_SaveString; }
    bool IsReliefFinished() const { return m_ReliefFinished; }
    bool IsLocked() const { return m_Locked; }
    // The home corner of a cell: half the gap in from the cell's corner.
    vec2 HomePosition(int32_t column, int32_t row) const { return m_Board.HomePosition(Settings(), column, row); }

    bool PrepareStart() override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void RenumberGfxObjects(bool changed) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override { HandleDragEnd(info); }
    void Destroy() override;

private:
    SReliefSettings Settings() const;
    // A swap is posted as a player move.
    void PostSwap(CReliefBoard::EReliefStep step);

    std::string m_ReliefImage;
    int32_t m_Horizontal = kReliefDefaultColumns;
    int32_t m_Vertical = kReliefDefaultRows;
    int32_t m_Space = kReliefDefaultSpace;
    bool m_RandomizeOnCreate = false;
    bool m_ReliefFinished = false;
    std::string m_SaveString;
    // The piece selected by the first tap of a swap, by its place in board
    // order; -1 for none.
    int32_t m_SelectedPiece = -1;

    CReliefBoard m_Board{*this, m_SaveString, m_ReliefFinished};
    bool m_Locked = false;
};

} // namespace Kelvo
