// Catch the prey: a board of hexagonally staggered cells with a runaway block
// in the middle. Each turn the player locks a normal cell and the prey steps
// one cell along a shortest free path towards the nearest edge. The player
// wins when the prey has no free neighbour; a prey that reaches an edge ends
// the attempt and a new board is drawn.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/library/collection_b/CellColumns.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CCatchPreyMinigame;
class CScenario;
class CWidget;

class CCatchPreyBlock : public CPanel
{
    KELVO_DECLARE_CLASS(CCatchPreyBlock, CPanel)

public:
    // "BlockType".
    static constexpr int32_t kNormal = 0;
    static constexpr int32_t kLocked = 1;
    static constexpr int32_t kRunaway = 2;

    CCatchPreyBlock();
    ~CCatchPreyBlock() override;

    std::shared_ptr<CCatchPreyMinigame> GetMinigame();
    std::shared_ptr<CCatchPreyBlock> GetPathParent() const { return m_PathParent.lock(); }
    uint32_t GetBoardX() const { return m_BoardPositionX; }
    uint32_t GetBoardY() const { return m_BoardPositionY; }
    int32_t GetBlockType() const { return m_BlockType; }
    void SetCell(uint32_t x, uint32_t y);
    void SetBlockType(int32_t type) { m_BlockType = type; }

    void OnClick(int32_t kind, const vec2& position) override;

private:
    friend class CCatchPreyMinigame;

    uint32_t m_BoardPositionX = 0;
    uint32_t m_BoardPositionY = 0;
    int32_t m_BlockType = kNormal;

    std::weak_ptr<CCatchPreyMinigame> m_Minigame;
    bool m_Visited = false;
    std::weak_ptr<CCatchPreyBlock> m_PathParent;
};

class CCatchPreyMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CCatchPreyMinigame, CBaseMinigame)

public:
    static constexpr const char* kElementsGroup = "CatchElements";
    static constexpr int kDirections = 6;

    CCatchPreyMinigame();
    ~CCatchPreyMinigame() override;

    // Directions 0 up-left, 1 up-right, 2 right, 3 down-right, 4 down-left,
    // 5 left; odd rows lie half a cell to the right.
    std::shared_ptr<CCatchPreyBlock> GetNeighbour(const std::shared_ptr<CCatchPreyBlock>& block, int direction) const;
    bool IsOnEdge(const std::shared_ptr<CCatchPreyBlock>& block) const;
    std::shared_ptr<CCatchPreyBlock> GetBlockAt(int64_t x, int64_t y) const { return CellAt(m_Board, x, y); }
    std::shared_ptr<CCatchPreyBlock> GetPrey() const { return m_Prey.lock(); }
    // The cell's place in the minigame: its centre.
    vec2 CellPlace(uint32_t x, uint32_t y) const;

    // A fresh board: missing blocks made, every block placed and reset,
    // random locks, the prey in the middle.
    void GenerateBoard();
    // Indexes the stored board; the prey is its runaway block.
    void RestoreBoard();
    // A player's click on a normal block.
    void OnBlockPressed(const std::shared_ptr<CCatchPreyBlock>& block);
    // The prey's step: the first step of a shortest free path to an edge,
    // else a random free neighbour, else the prey itself.
    std::shared_ptr<CCatchPreyBlock> FindPreyMove(const std::shared_ptr<CCatchPreyBlock>& prey);

    // Reflected: the selection ends and the prey takes its turn.
    void OnSelectObjectScenarioEnd();
    // Reflected: a lost attempt's scenario ended.
    void OnGameOverScenarioEnd();

    void InitMinigame() override;
    void PerformSkip() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void Destroy() override;

private:
    std::vector<std::shared_ptr<CCatchPreyBlock>> CollectBlocks();
    // Steps 1 to 4 shared by generating and restoring: the group, the grid,
    // blocks off the board removed.
    void IndexBoard();
    void Retype(const std::shared_ptr<CCatchPreyBlock>& block, int32_t type);

    vec2 m_BlockSize{50.0f, 50.0f};
    float m_RowHorizontalShift = 25.0f;
    float m_RowVerticalShift = 5.0f;
    uint32_t m_BoardWidth = 10;
    uint32_t m_BoardHeight = 10;
    std::string m_NormalBlockTexture;
    std::string m_LockedBlockTexture;
    std::string m_RunawayBlockTexture;
    uint32_t m_BlocksLockedAtStart = 10;
    reference_ptr<CScenario> m_SelectObjectScenario;
    reference_ptr<CWidget> m_SelectObjectGroup;
    reference_ptr<CScenario> m_GameOverScenario;

    CellColumns<CCatchPreyBlock> m_Board;
    std::weak_ptr<CCatchPreyBlock> m_SelectedBlock;
    std::weak_ptr<CCatchPreyBlock> m_Prey;
};

} // namespace Kelvo
