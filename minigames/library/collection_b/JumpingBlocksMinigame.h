// Jumping blocks: a board of square cells holds two groups of blocks and one
// hidden gap. A block in the gap's row or column one or two cells away swaps
// with the gap, sliding into it or jumping over one cell. Solved when the two
// groups have changed places.
#pragma once

#include "minigames/framework/BaseMinigame.h"
#include "minigames/library/collection_b/CellColumns.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CJumpingBlocksBoard;
class CJumpingBlocksMinigame;

// A layout value as a cell: floor(value + 0.5) per component, taken as
// unsigned (a negative value lands beyond any board).
uint32_t RoundToCell(float value);

class CJumpingBlock : public CPanel
{
    KELVO_DECLARE_CLASS(CJumpingBlock, CPanel)

public:
    // "Block type": the gap and the two groups.
    static constexpr int32_t kGap = 0;
    static constexpr int32_t kFirstGroup = 1;
    static constexpr int32_t kSecondGroup = 2;

    CJumpingBlock();
    ~CJumpingBlock() override;

    std::shared_ptr<CJumpingBlocksBoard> GetBoard();
    int32_t GetBlockType() const { return m_BlockType; }
    uint32_t GetBoardX() const { return m_BoardPositionX; }
    uint32_t GetBoardY() const { return m_BoardPositionY; }
    void Place(int32_t type, uint32_t x, uint32_t y);
    void SetCell(uint32_t x, uint32_t y);

    void OnClick(int32_t kind, const vec2& position) override;

private:
    int32_t m_BlockType = kGap;
    uint32_t m_BoardPositionX = 0;
    uint32_t m_BoardPositionY = 0;

    std::weak_ptr<CJumpingBlocksBoard> m_OwnerBoard;
};

class CJumpingBlocksBoard : public CWidget
{
    KELVO_DECLARE_CLASS(CJumpingBlocksBoard, CWidget)

public:
    CJumpingBlocksBoard();
    ~CJumpingBlocksBoard() override;

    std::shared_ptr<CJumpingBlocksMinigame> GetMinigame();
    std::shared_ptr<CJumpingBlock> GetEmptyBlock();
    std::shared_ptr<CJumpingBlock> GetBlockAt(int64_t x, int64_t y) const { return CellAt(m_Board, x, y); }
    uint32_t GetColumns() const { return RoundToCell(m_BoardSize.x); }
    uint32_t GetRows() const { return RoundToCell(m_BoardSize.y); }
    // Every listed cell on the board holds a block of the other group.
    bool IsSolved() const;

    // Builds the blocks anew from the layout fields (the editor's tick).
    void GenerateBoard();
    // Indexes the stored blocks; the first found for a cell keeps it.
    void RestoreBoard();
    // A move: a block one or two cells from the gap in its row or column swaps with it.
    void OnBlockPressed(const std::shared_ptr<CJumpingBlock>& block);
    // Moves the pictures to the groups' target places; the grid stays.
    void ShowSolution();

    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void Destroy() override;

private:
    std::vector<std::shared_ptr<CJumpingBlock>> CollectBlocks();
    vec2 CellPlace(const vec2& cell) const;
    // A new block of the board at the cell; empty when the map refuses it.
    std::shared_ptr<CJumpingBlock> MakeBlock(uint32_t& number, int32_t type, const std::string& texture,
                                             uint32_t x, uint32_t y);
    // Each target place of the group gets the next unused block of the type.
    void PlaceGroup(const std::vector<std::shared_ptr<CJumpingBlock>>& blocks, const std::vector<vec2>& places,
                    int32_t type);
    bool GroupHolds(const std::vector<vec2>& places, int32_t type) const;

    vec2 m_BoardSize;
    float m_BlockSize = 50.0f;
    std::vector<vec2> m_FirstGroupFields;
    std::vector<vec2> m_SecondGroupFields;
    vec2 m_EmptyField;
    float m_Padding = 0.0f;
    std::string m_FirstGroupTexture;
    std::string m_SecondGroupTexture;
    bool m_GenerateBoard = false;

    CellColumns<CJumpingBlock> m_Board;
    std::weak_ptr<CJumpingBlock> m_EmptyBlock;
    std::weak_ptr<CJumpingBlocksMinigame> m_Minigame;
};

class CJumpingBlocksMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CJumpingBlocksMinigame, CBaseMinigame)

public:
    CJumpingBlocksMinigame();
    ~CJumpingBlocksMinigame() override;

    // The boards below the minigame, depth first.
    std::vector<std::shared_ptr<CJumpingBlocksBoard>> CollectBoards();

    void InitMinigame() override;
    void PerformSkip() override;
};

} // namespace Kelvo
