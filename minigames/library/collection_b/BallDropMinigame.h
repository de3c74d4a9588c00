// Rows of wall blocks and open cells stacked on each other: a row slides one
// cell sideways by the buttons at its ends, or follows a drag, never further
// than "Max Row Shift" cells from where it started. Balls ride with their row
// and, whenever the board rests, fall through the open cells below them.
// Solved when every proper ball stands in the bottom row; a wrong ball there
// raises "OnNotProperBallReachedBottomRow" instead. The board is written as
// text and generated into objects: "#" wall, "_" open cell, "@" a ball on an
// open cell; a typed backslash and n break the line.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Button.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CBallDropMinigame;
class IGfxImage2D;

// One line of the board text: a cell per "#" (1) or "_" and "@" (0), and
// the cells holding a ball, left to right. Other characters take no cell.
struct SBallDropLine
{
    std::vector<int32_t> blocks;
    std::vector<int32_t> balls;
};

// The description's lines after unescaping: every line counts, an empty
// last one included; an empty text has none.
std::vector<SBallDropLine> ReadBallDropBoard(const std::string& description);

class CBDBlocksRow : public CPanel
{
    KELVO_DECLARE_CLASS(CBDBlocksRow, CPanel)

public:
    CBDBlocksRow();
    ~CBDBlocksRow() override;

    // The generator's settings of a new row.
    void Setup(const std::vector<int32_t>& blocks, int32_t rowNumber, const std::shared_ptr<CBallDropMinigame>& minigame,
               const std::string& blockTexture, const std::string& edgeBlockTexture);
    void BuildBlockImages();
    void ClearBlockImages();
    // Starts the half-second flight one cell to the side; the shift is taken
    // when it lands. False when the row cannot move.
    bool Slide(bool left);

    int32_t GetCellCount() const { return static_cast<int32_t>(m_BlocksInRow.size()); }
    const std::vector<int32_t>& GetBlocks() const { return m_BlocksInRow; }
    int32_t GetCurrentShift() const { return m_CurrentShift; }
    void SetCurrentShift(int32_t shift) { m_CurrentShift = shift; }
    int32_t GetRowNumber() const { return m_RowNumber; }
    std::shared_ptr<CBallDropMinigame> GetMinigame() const { return m_Minigame.Get(); }
    const std::vector<std::shared_ptr<IGfxImage2D>>& GetBlockImages() const { return m_BlockImages; }

    void Destroy() override;
    void OnLoad() override;
    void OnFlightFinished() override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    std::string m_BlockTexture;
    std::string m_EdgeBlockTexture;
    std::vector<int32_t> m_BlocksInRow;
    int32_t m_CurrentShift = 0;
    int32_t m_RowNumber = 0;
    reference_ptr<CBallDropMinigame> m_Minigame;

    int32_t m_PendingShift = 0;
    // This row's drag start was taken: only then do its updates and end act.
    bool m_DragOwned = false;
    vec2 m_DragAnchor;
    std::vector<std::shared_ptr<IGfxImage2D>> m_BlockImages;
};

class CBDBall : public CPanel
{
    KELVO_DECLARE_CLASS(CBDBall, CPanel)

public:
    CBDBall();
    ~CBDBall() override;

    // The generator's settings of a new ball on the cell of its row.
    void Setup(int32_t positionInRow, int32_t row, const std::shared_ptr<CBallDropMinigame>& minigame);
    // Falls as far as the open cells below allow, landing on the balls it passes.
    void Fall();
    // Out: whether the ball is a proper one.
    bool IsAtBottom(bool& proper) const;
    // Rides one cell to the side with its row; its cell in the row stays.
    void SlideWithRow(bool left);
    // Back to the start cell and place.
    void ResetToStart();
    // Set down on a cell at once, as the skip places it.
    void PlaceOnCell(int32_t row, int32_t positionInRow, const vec2& position);

    bool IsProper() const { return m_ProperBall; }
    int32_t GetPositionInRow() const { return m_PositionInRow; }
    int32_t GetCurrentRow() const { return m_CurrentRow; }
    vec2 GetStartPosition() const { return m_StartPosition; }
    std::shared_ptr<CBallDropMinigame> GetMinigame() const { return m_Minigame.Get(); }

    void OnFlightFinished() override;

private:
    bool m_ProperBall = true;
    int32_t m_PositionInRow = 0;
    int32_t m_CurrentRow = 0;
    reference_ptr<CBallDropMinigame> m_Minigame;
    int32_t m_StartPositionInRow = 0;
    int32_t m_StartCurrentRow = 0;
    vec2 m_StartPosition;

    int32_t m_PendingRow = 0;
    int32_t m_PendingPosition = 0;
};

class CBDControllButton : public CButton
{
    KELVO_DECLARE_CLASS(CBDControllButton, CButton)

public:
    CBDControllButton();
    ~CBDControllButton() override;

    void Connect(const std::shared_ptr<CBDBlocksRow>& row, const std::shared_ptr<CBallDropMinigame>& minigame,
                 bool left);
    // One image for the normal, over and down looks.
    void SetTextures(const std::string& textureName) { SetAllTextures(textureName); }

    std::shared_ptr<CBDBlocksRow> GetConnectedRow() const { return m_ConnectedRow.Get(); }
    bool IsLeft() const { return m_IsLeft; }

    void OnClick(int32_t kind, const vec2& position) override;

private:
    reference_ptr<CBDBlocksRow> m_ConnectedRow;
    reference_ptr<CBallDropMinigame> m_Minigame;
    bool m_IsLeft = true;
};

class CBallDropMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CBallDropMinigame, CBaseMinigame)

public:
    static constexpr float kMoveSeconds = 0.5f;

    CBallDropMinigame();
    ~CBallDropMinigame() override;

    // Replaces the "Balls", "Rows" and "Buttons" groups by those the
    // description writes.
    void BuildBoard();
    // Unless the board is busy or won, every ball falls as far as it can.
    void DropBalls();
    // The win test, once the board rests; nothing on a won board.
    void CheckBalls();
    // The rows and balls of the subtree, appended to the lists.
    void CollectBalls(std::vector<std::weak_ptr<CBDBall>>& balls);
    void CollectRows(std::vector<std::weak_ptr<CBDBlocksRow>>& rows);

    std::shared_ptr<CBDBlocksRow> GetRow(int32_t number) const;
    // A row is dragged, a row or ball flies, or the board is being reset.
    bool IsBoardBusy() const;
    // Inside the row at its shift, open and without a ball; out: a ball stands there.
    bool IsCellFree(int32_t row, int32_t column, bool& ballThere) const;
    void ShiftRow(const std::shared_ptr<CBDBlocksRow>& row, bool left);
    void MoveBallsInRow(float distance, int32_t row) const;
    // Reflected: every row back to shift 0, every ball to its start; a won
    // board is left as it was won.
    void Reset();

    // The rows and balls that still exist, in list order.
    std::vector<std::shared_ptr<CBDBlocksRow>> GetRows() const;
    std::vector<std::shared_ptr<CBDBall>> GetBalls() const;
    int32_t GetRowCount() const { return static_cast<int32_t>(GetRows().size()); }
    float GetBlockSize() const { return m_BlockSize; }
    int32_t GetMaxRowShift() const { return m_MaxRowShift; }
    bool IsDragControlAllowed() const { return m_AllowDragControl; }
    bool IsDragging() const { return m_Dragging; }
    void SetDragging(bool on) { m_Dragging = on; }

    void Destroy() override;
    void OnHierarchyActivated() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void InitMinigame() override;
    void PerformSkip() override;

private:
    // Every row to shift 0 and every ball to its start, flights ended.
    void PutBoardBack();

    float m_BlockSize = 40.0f;
    std::string m_BoardDescription;
    std::string m_BlockTexture;
    std::string m_EdgeBlockTexture;
    std::string m_BallTexture;
    std::string m_ButtonTexture;
    int32_t m_MaxRowShift = 2;
    bool m_AllowDragControl = true;

    std::vector<std::weak_ptr<CBDBlocksRow>> m_Rows;
    std::vector<std::weak_ptr<CBDBall>> m_Balls;
    bool m_Dragging = false;
    bool m_Resetting = false;
};

} // namespace Kelvo
