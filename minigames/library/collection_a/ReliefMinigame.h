// A picture cut into a grid of pieces that the minigame draws itself. The
// pieces start swapped in pairs; the player swaps two at a time, by dragging
// one onto another or by clicking both, until every piece rests in its home
// cell. "Save String" keeps the arrangement for a saved game.
#pragma once

#include "game/hidden_object/HOReliefTile.h"
#include "game/hidden_object/ReliefBoard.h"
#include "minigames/framework/BaseMinigame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// The pieces are the hidden-object relief's records, with their module-wide
// speed and time settings.
using CReliefPiece = CHOReliefPiece;

class CReliefMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CReliefMinigame, CBaseMinigame)

public:
    using PiecePtr = std::shared_ptr<CReliefPiece>;

    CReliefMinigame();
    ~CReliefMinigame() override;

    // Every piece back home with its cell size, drawn size and picture part.
    virtual void LayoutPieces();
    virtual void ApplyReliefImage();
    virtual void ApplySelectImage();
    // Exchanges the pieces in random pairs: at once with "Randomize On
    // Create", else gliding. With an odd count the last piece stays.
    virtual void ShufflePieces();
    virtual void CompletePuzzle();
    // Flies every piece home and refuses input from then on.
    virtual void SolvePieces();
    virtual bool IsSolved();
    virtual void CreatePieces();
    virtual void DestroyPieces();
    // The first piece in board order that rests in the cell; gliding pieces
    // count as absent.
    virtual PiecePtr FindPieceAt(int32_t column, int32_t row, const PiecePtr& skip);
    virtual PiecePtr FindPieceAtCell(int32_t column, int32_t row) { return FindPieceAt(column, row, nullptr); }
    virtual void SaveState();
    // False, the board untouched, when the text does not fit the board.
    virtual bool LoadState();

    const std::vector<PiecePtr>& GetPieces() const { return m_Board.GetPieces(); }
    const std::vector<std::shared_ptr<IGfxImage2D>>& GetDrawList() const { return m_Board.GetDrawList(); }
    PiecePtr GetSelectedPiece() const { return m_Board.GetSelectedPiece(); }
    const std::shared_ptr<IGfxImage2D>& GetSelectImage() const { return m_Board.GetSelectImage(); }
    const std::string& GetSaveString() const { return m_SaveString; }
    bool IsReliefFinished() const { return m_ReliefFinished; }
    bool IsSolving() const { return m_Solving; }
    // The home corner of a cell: half the gap in from the cell's corner.
    vec2 HomePosition(int32_t column, int32_t row) const { return m_Board.HomePosition(Settings(), column, row); }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void RenumberGfxObjects(bool changed) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override { HandleDragEnd(info); }
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;
    void OnMinigameStart() override;
    void PerformSkip() override { SolvePieces(); }
    void Destroy() override;

private:
    SReliefSettings Settings() const;

    std::string m_ReliefImage;
    std::string m_SelectImageName;
    int32_t m_Horizontal = kReliefDefaultColumns;
    int32_t m_Vertical = kReliefDefaultRows;
    int32_t m_Space = kReliefDefaultSpace;
    bool m_RandomizeOnCreate = false;
    bool m_AdditiveSelectImage = false;
    float m_PieceMoveSpeed = kReliefDefaultPieceMoveSpeed;
    float m_MaxMoveTime = kReliefDefaultMaxMoveTime;
    std::string m_SwapSound;
    bool m_ReliefFinished = false;
    std::string m_SaveString;
    color m_SelectColor = kReliefWhite;
    // The selected piece's place in board order, -1 for none: a save between
    // the two taps of a swap keeps the first.
    int32_t m_SelectedPiece = -1;

    CReliefBoard m_Board{*this, m_SaveString, m_ReliefFinished};
    int32_t m_FirstRenderId = 0;
    bool m_Solving = false;
};

} // namespace Kelvo
