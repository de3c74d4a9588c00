// One movable piece of the sliding-block puzzle: a rigid shape of cells read
// from "Block Layout" around its pivot piece, its initial and target cells
// and the axes it may move along. It registers with the board above it; the
// board moves it.
#pragma once

#include "game/objects/GameObject.h"
#include "minigames/library/sliding_blocks/SliderLayouts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {

class CSliderBoard;

class CSliderBlock : public CGameObject
{
    KELVO_DECLARE_CLASS(CSliderBlock, CGameObject)

public:
    // "Block Type" bits.
    static constexpr int32_t kMovesHorizontally = 1;
    static constexpr int32_t kMovesVertically = 2;

    CSliderBlock();
    ~CSliderBlock() override;

    std::shared_ptr<CSliderBoard> FindBoard() const;
    void RegisterWithBoard();
    void UnregisterFromBoard();
    // The board lays every block out anew.
    void NotifyBoard();
    // An invalid text empties the pieces.
    void ReparseLayout();

    const std::vector<SliderPiece>& GetPieces() const { return m_Pieces; }
    // The text only: ReparseLayout reads it.
    void SetLayout(const std::string& text) { m_Layout = text; }
    vec2 GetPivotPosition() const { return m_PivotPosition; }
    void SetPivotPosition(const vec2& position) { m_PivotPosition = position; }
    std::pair<int32_t, int32_t> GetInitialCell() const { return {m_InitialX, m_InitialY}; }
    std::pair<int32_t, int32_t> GetTargetCell() const { return {m_TargetX, m_TargetY}; }
    std::pair<int32_t, int32_t> GetResetCell() const { return m_ResetCell; }
    void SetResetCell(std::pair<int32_t, int32_t> cell) { m_ResetCell = cell; }
    int32_t GetBlockType() const { return m_BlockType; }
    bool IsRegistered() const { return m_Registered; }
    // The position the block was read with, once: where a saved game left
    // it, before the board first lays it out.
    bool TakeLoadedPosition(vec2& position);

    // ---- scene-object hooks ----
    void OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth) override;
    void Destroy() override;
    void PreloadResources(bool listOnly) override;
    void OnLoad() override;
    using CGameObject::SetParent;
    void SetParent(const std::shared_ptr<CHierarchyObject>& parent) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    // The pointer passes through to the board, which drags the blocks.
    bool BlocksInput() override { return false; }

private:
    // Load-time parse: an invalid text keeps what was read before the fault.
    void LoadLayoutAndRegister();

    bool m_Registered = false;
    std::string m_Layout;
    vec2 m_PivotPosition;
    vec2 m_LoadedPosition;
    bool m_HasLoadedPosition = false;
    std::vector<SliderPiece> m_Pieces;
    int32_t m_InitialX = 0;
    int32_t m_InitialY = 0;
    int32_t m_TargetX = -1;
    int32_t m_TargetY = -1;
    std::pair<int32_t, int32_t> m_ResetCell{0, 0};
    int32_t m_BlockType = kMovesHorizontally | kMovesVertically;
};

} // namespace Kelvo
