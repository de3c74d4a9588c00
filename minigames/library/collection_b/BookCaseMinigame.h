// The bookcase: a sliding-block puzzle of books standing in rows. The books'
// cells in the map are the solution; the first set-up records them in the
// books and shuffles by 100 random legal moves. A press slides a book into
// the empty neighbour on the side under the pointer (else the first free
// side), a drag by more than a third of its width along the drag's main axis.
// The "Key object" is never shuffled and slides into line at every start. An
// arrow over a movable book shows where a press would move it.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/actions/CustomAction.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/library/collection_b/BookBlock.h"
#include "scenario/Scenario.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CWidget;
struct SDragGestureEventInfo;
struct SEventCallInfo;

class CBookCaseMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CBookCaseMinigame, CBaseMinigame)

public:
    using BookRows = std::vector<std::vector<std::shared_ptr<CBookBlock>>>;

    static constexpr int kShuffleMoves = 100;
    static constexpr int kShuffleAttempts = 1000;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kKeySlideSeconds = 2.0f;
    static constexpr float kSkipSeconds = 1.0f;

    // Reflected handlers; the sender is the book.
    void CursorOverBlock(const SEventCallInfo& call);
    void CursorLeaveBlock();
    void BlockPressed(const SEventCallInfo& call);
    void BlockDragStart(const SEventCallInfo& call, SDragGestureEventInfo* info);
    void BlockDragged(const SEventCallInfo& call, SDragGestureEventInfo* info);

    // The block of the book, with its cell; empty when none holds it.
    std::shared_ptr<CBookBlock> FindBlockByObject(const std::shared_ptr<CMinigameObject>& book, int& row,
                                                  int& column) const;
    // Empty outside the grid.
    std::shared_ptr<CBookBlock> GetBlock(int row, int column) const;
    // Into the adjacent empty cell; only a test while probing.
    bool MoveBlockToCell(int row, int column, int toRow, int toColumn);
    // The one directional move of (dx, dy) for the block.
    bool TryMoveBlock(const std::shared_ptr<CBookBlock>& block, int dx, int dy);
    // The first of right, up, left, down that works, reported back.
    bool FindAnyMoveDirection(const std::shared_ptr<CBookBlock>& block, int& dx, int& dy);
    // A probe; (0, 0) counts as right; with search, any direction that works.
    bool CanMoveBlock(const std::shared_ptr<CBookBlock>& block, int& dx, int& dy, bool search);
    // Toward the side of the book under the pointer: one axis, each -1, 0 or 1.
    void PointerDirection(const std::shared_ptr<CBookBlock>& block, int& dx, int& dy) const;
    void ShuffleBlocks();
    // Every block correct: finishes and answers true.
    bool IsSolved();
    void UpdateArrow(const std::shared_ptr<CBookBlock>& block);
    void HideArrow();
    std::shared_ptr<CWidget> GetArrowObject() const;

    const BookRows& GetRows() const { return m_Rows; }

    void InitMinigame() override;
    void OnMinigameStart() override;
    void FinishMinigame() override;
    void PerformSkip() override;
    void Update(float seconds) override;
    void Destroy() override;

private:
    void NormalizeRows();
    static void PadRow(const std::vector<std::shared_ptr<CBookBlock>>& longest,
                       std::vector<std::shared_ptr<CBookBlock>>& row);
    void FireMoveAction();
    // The event sender's block when it holds a book that is not moving.
    std::shared_ptr<CBookBlock> StillBookOf(const SEventCallInfo& call) const;

    // Reflected.
    reference_ptr<CMinigameObject> m_KeyObject;
    reference_ptr<CScenario> m_ArrowScenario;
    reference_ptr<CCustomAction> m_ActionOnMoveBlock;

    // Run-time state.
    BookRows m_Rows;
    std::shared_ptr<CBookBlock> m_CurrentBlock;
    bool m_AnimateMoves = true;
    bool m_ProbeOnly = false;
    std::shared_ptr<CBookBlock> m_HoveredBlock;
    std::shared_ptr<CMinigameObject> m_DragObject;
    vec2 m_DragStart;
};

} // namespace Kelvo
