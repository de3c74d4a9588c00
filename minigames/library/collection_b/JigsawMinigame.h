// The jigsaw: the pieces ("blocks") below "Blocks" are laid out by the
// designer where they belong. At the first set-up each block remembers that
// place, is turned by a random number of quarter turns and is put along the
// home strips. The player picks blocks up, turns them by clicking the held
// block (or through the two rotate functions or the rotation gesture) and
// drags them home; a block released close enough and turned right snaps in
// and, unless it is a decoy past "Not fake blocks count", is locked. A block
// never rests inside one of the four closed areas nor off the screen.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "scenario/Scenario.h"

#include <array>
#include <memory>
#include <vector>

namespace Kelvo {

class CWidget;
class IHierarchyObject;
struct SEventCallInfo;

class CJigsawMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CJigsawMinigame, CBaseMinigame)

public:
    static constexpr size_t kClosedAreas = 4;
    static constexpr float kQuarterTurn = 1.5707964f;

    // Reflected handlers of the blocks' events; the sender is the block.
    void BlockPressed(const SEventCallInfo& call);
    void BlockClicked(const SEventCallInfo& call);
    void OnBlockDragEnd(const SEventCallInfo& call);
    // Snaps the held block to the nearest quarter turn.
    void OnMGRotationEnded(const SEventCallInfo& call);
    // Reflected: turn the held block by a quarter turn.
    void RotateBlockRight() { RotateHeldBlock(kQuarterTurn); }
    void RotateBlockLeft() { RotateHeldBlock(-kQuarterTurn); }

    // Within 1 pixel (exact) or the tolerance of its saved place, turned by
    // whole turns; with checkOthers, not when another block in place already
    // takes that place.
    bool IsBlockInPlace(const std::shared_ptr<CMinigameObject>& block, bool exact, bool checkOthers = true) const;
    // With snap, onto its saved place unturned; a real block is locked.
    void PlaceBlock(const std::shared_ptr<CMinigameObject>& block, bool snap);
    // The global point block i of the list waits at along the home strips.
    vec2 GetHomePosition(size_t index) const;
    void ScatterBlocks();
    // Fixed blocks take their list positions among their siblings.
    void RestorePlacedBlockOrder();
    int IndexOfBlock(const std::shared_ptr<CMinigameObject>& block) const;
    // No block held and every real block exactly in place.
    bool IsSolved() const;

    const std::vector<std::shared_ptr<CMinigameObject>>& GetBlocks() const { return m_Blocks; }
    std::shared_ptr<CMinigameObject> GetHeldBlock() const { return m_HeldBlock; }
    const std::vector<std::shared_ptr<CWidget>>& GetHomeStrips() const { return m_BlockHomeVec; }

    void DropHoldObject() override;
    void InitMinigame() override;
    void OnMinigameStart() override;
    void FinishMinigame() override;
    void PerformSkip() override;
    void Update(float seconds) override;
    void Destroy() override;

private:
    template <size_t I>
    static reference_ptr<CWidget>* ClosedAreaField(CRttiClass* object);

    void RotateHeldBlock(float angle);
    bool IsReal(const std::shared_ptr<CMinigameObject>& block) const;
    bool IsInAnyClosedArea(const vec2& point) const;
    // Where a block released at its current place comes to rest.
    vec2 RestingPoint(const std::shared_ptr<CMinigameObject>& block);
    void PlayHoldScenario(const std::shared_ptr<CMinigameObject>& block);
    void StopHoldScenario();
    void LayDownAndDrop(const std::shared_ptr<CMinigameObject>& block);

    // Reflected.
    reference_ptr<IHierarchyObject> m_BlocksRoot;
    float m_FinalPositionTolerance = 15.0f;
    reference_ptr<CScenario> m_HoldBlockScenario;
    reference_ptr<CHierarchyObject> m_BlocksHomeParent;
    int32_t m_BottomBorder = 100;
    int32_t m_NotFakeBlocksCount = 1000;
    bool m_CorrectPieceToBottom = false;
    std::array<reference_ptr<CWidget>, kClosedAreas> m_ClosedAreas;
    std::vector<reference_ptr<CMinigameObject>> m_BlocksVec;
    std::vector<std::shared_ptr<CWidget>> m_BlockHomeVec;

    // Run-time state.
    std::vector<std::shared_ptr<CMinigameObject>> m_Blocks;
    std::shared_ptr<CMinigameObject> m_HeldBlock;
    vec2 m_PressPos;
};

} // namespace Kelvo
