#include "minigames/library/collection_b/CatchPreyMinigame.h"

#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "scenario/Scenario.h"
#include "widgets/WidgetImage.h"

#include <cmath>
#include <deque>

namespace Kelvo {

KELVO_REGISTER_CLASS(CCatchPreyBlock, 0)
KELVO_REGISTER_CLASS(CCatchPreyMinigame, 0)

// ---- declarations ----

bool CCatchPreyBlock::DeclareClass(CClassDeclaration<CCatchPreyBlock>& c)
{
    using C = CCatchPreyBlock;
    c.Field<&C::m_BoardPositionX>("BoardPositionX").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_BoardPositionY>("BoardPositionY").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_BlockType>("BlockType").Flags(FIELD_FLAG_MARKED);
    return true;
}

bool CCatchPreyMinigame::DeclareClass(CClassDeclaration<CCatchPreyMinigame>& c)
{
    using C = CCatchPreyMinigame;
    c.Field<&C::m_BlockSize>("Block size").Describe("Size of a single block.");
    c.Group("Row Shift");
    c.Field<&C::m_RowHorizontalShift>("Row Horizontal Shift")
        .Describe("Horizontal shift between first and second row.");
    c.Field<&C::m_RowVerticalShift>("Row Vertical Shift").Describe("Additional vertical shift between rows.");
    c.Group("");
    c.Field<&C::m_BoardWidth>("Board Width").Describe("Number of blocks in a row.");
    c.Field<&C::m_BoardHeight>("Board Height").Describe("Number of rows on board.");
    c.Group("Textures");
    c.Field<&C::m_NormalBlockTexture>("Normal Block Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture for normal blocks.");
    c.Field<&C::m_LockedBlockTexture>("Locked Block Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture for locked blocks.");
    c.Field<&C::m_RunawayBlockTexture>("Runaway Block Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image file to be used as a texture for runaway block.");
    c.Group("");
    c.Field<&C::m_BlocksLockedAtStart>("Blocks Locked At Start")
        .Describe("Number of random blocks that should be locked at start.");
    c.Field<&C::m_SelectObjectScenario>("Select Object Scenario")
        .Describe("Scenario that should be played when player presses a normal block");
    c.Field<&C::m_SelectObjectGroup>("Select Object Group")
        .Describe("A widget which should be moved to the position of block pressed by player before playing the "
                  "Select Object Scenario.");
    c.Field<&C::m_GameOverScenario>("Game Over Scenario")
        .Describe("Scenario that should be played when player fails to catch the prey");
    c.Function("OnSelectObjectScenarioEnd", &C::OnSelectObjectScenarioEnd);
    c.Function("OnGameOverScenarioEnd", &C::OnGameOverScenarioEnd);
    return true;
}

// ---- block ----

CCatchPreyBlock::CCatchPreyBlock() = default;
CCatchPreyBlock::~CCatchPreyBlock() = default;

std::shared_ptr<CCatchPreyMinigame> CCatchPreyBlock::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

void CCatchPreyBlock::SetCell(uint32_t x, uint32_t y)
{
    m_BoardPositionX = x;
    m_BoardPositionY = y;
}

void CCatchPreyBlock::OnClick(int32_t kind, const vec2& position)
{
    CPanel::OnClick(kind, position);
    if (kind != CLICK_LEFT && kind != CLICK_TOUCH)
        return;
    std::shared_ptr<CCatchPreyMinigame> minigame = GetMinigame();
    if (minigame && minigame->IsActive() && m_BlockType == kNormal)
        minigame->OnBlockPressed(SelfAs<CCatchPreyBlock>());
}

// ---- minigame ----

CCatchPreyMinigame::CCatchPreyMinigame() = default;
CCatchPreyMinigame::~CCatchPreyMinigame() = default;

std::shared_ptr<CCatchPreyBlock> CCatchPreyMinigame::GetNeighbour(const std::shared_ptr<CCatchPreyBlock>& block,
                                                                  int direction) const
{
    if (!block || direction < 0 || direction >= kDirections)
        return nullptr;
    const int64_t x = block->GetBoardX();
    const int64_t y = block->GetBoardY();
    const bool odd = (y % 2) != 0;
    // The left and right cells of the pair above or below.
    const int64_t left = odd ? x : x - 1;
    const int64_t right = odd ? x + 1 : x;
    switch (direction) {
    case 0:
        return GetBlockAt(left, y - 1);
    case 1:
        return GetBlockAt(right, y - 1);
    case 2:
        return GetBlockAt(x + 1, y);
    case 3:
        return GetBlockAt(right, y + 1);
    case 4:
        return GetBlockAt(left, y + 1);
    default:
        return GetBlockAt(x - 1, y);
    }
}

bool CCatchPreyMinigame::IsOnEdge(const std::shared_ptr<CCatchPreyBlock>& block) const
{
    if (!block)
        return false;
    const uint64_t x = block->GetBoardX();
    const uint64_t y = block->GetBoardY();
    return x == 0 || y == 0 || x + 1 >= m_BoardWidth || y + 1 >= m_BoardHeight;
}

vec2 CCatchPreyMinigame::CellPlace(uint32_t x, uint32_t y) const
{
    const float shift = (y % 2) != 0 ? std::fabs(m_RowHorizontalShift) : 0.0f;
    return vec2(static_cast<float>(x) * m_BlockSize.x + shift,
                static_cast<float>(y) * (m_BlockSize.y + m_RowVerticalShift));
}

std::vector<std::shared_ptr<CCatchPreyBlock>> CCatchPreyMinigame::CollectBlocks()
{
    std::vector<std::shared_ptr<CCatchPreyBlock>> blocks;
    CollectDescendants(blocks);
    return blocks;
}

void CCatchPreyMinigame::IndexBoard()
{
    if (!FindChild(kElementsGroup))
        CreateChild("CGroup", kElementsGroup);
    std::vector<std::shared_ptr<CCatchPreyBlock>> blocks = CollectBlocks();
    m_Board.clear();
    if (!ResizeCellColumns(m_Board, m_BoardWidth, m_BoardHeight, "CCatchPreyMinigame"))
        return;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    for (const auto& block : blocks) {
        if (block->GetBoardX() >= m_BoardWidth || block->GetBoardY() >= m_BoardHeight) {
            if (map)
                map->RemoveObject(block);
            continue;
        }
        SetCell(m_Board, block->GetBoardX(), block->GetBoardY(), block);
    }
}

void CCatchPreyMinigame::Retype(const std::shared_ptr<CCatchPreyBlock>& block, int32_t type)
{
    if (!block)
        return;
    block->SetBlockType(type);
    if (type == CCatchPreyBlock::kLocked)
        block->SetTextureName(m_LockedBlockTexture);
    else if (type == CCatchPreyBlock::kRunaway)
        block->SetTextureName(m_RunawayBlockTexture);
    else
        block->SetTextureName(m_NormalBlockTexture);
}

void CCatchPreyMinigame::GenerateBoard()
{
    IndexBoard();
    std::shared_ptr<CHierarchyObject> elements = FindChild(kElementsGroup);
    for (uint32_t x = 0; x < m_Board.size(); ++x)
        for (uint32_t y = 0; y < m_Board[x].size(); ++y) {
            if (GetBlockAt(x, y) || !elements)
                continue;
            const std::string name = "Element_" + std::to_string(x) + "_" + std::to_string(y);
            auto block = std::dynamic_pointer_cast<CCatchPreyBlock>(elements->CreateChild("CCatchPreyBlock", name));
            SetCell(m_Board, x, y, block);
        }
    // Once every block is locked no draw can change the board: a count
    // beyond that (a map may hold any) stops there.
    size_t unlocked = 0;
    for (uint32_t x = 0; x < m_Board.size(); ++x)
        for (uint32_t y = 0; y < m_Board[x].size(); ++y) {
            std::shared_ptr<CCatchPreyBlock> block = GetBlockAt(x, y);
            if (!block)
                continue;
            ++unlocked;
            block->SetCell(x, y);
            block->SetWidth(m_BlockSize.x);
            block->SetHeight(m_BlockSize.y);
            block->SetPivotInCenter(true);
            block->SetPosition(CellPlace(x, y));
            Retype(block, CCatchPreyBlock::kNormal);
        }
    if (m_Board.empty() || m_BoardHeight == 0)
        return;
    for (uint32_t i = 0; i < m_BlocksLockedAtStart && unlocked > 0; ++i) {
        const uint32_t x = static_cast<uint32_t>(NextRandom()) % m_BoardWidth;
        const uint32_t y = static_cast<uint32_t>(NextRandom()) % m_BoardHeight;
        std::shared_ptr<CCatchPreyBlock> block = GetBlockAt(x, y);
        if (block && block->GetBlockType() != CCatchPreyBlock::kLocked)
            --unlocked;
        Retype(block, CCatchPreyBlock::kLocked);
    }
    std::shared_ptr<CCatchPreyBlock> prey = GetBlockAt(m_BoardWidth / 2, m_BoardHeight / 2);
    Retype(prey, CCatchPreyBlock::kRunaway);
    m_Prey = prey;
}

void CCatchPreyMinigame::RestoreBoard()
{
    IndexBoard();
    for (const auto& column : m_Board)
        for (const auto& cell : column)
            if (std::shared_ptr<CCatchPreyBlock> block = cell.lock())
                if (block->GetBlockType() == CCatchPreyBlock::kRunaway)
                    m_Prey = block;
}

void CCatchPreyMinigame::OnBlockPressed(const std::shared_ptr<CCatchPreyBlock>& block)
{
    if (!block || m_SelectedBlock.lock())
        return;
    std::shared_ptr<CScenario> gameOver = m_GameOverScenario.Get();
    if (gameOver && gameOver->IsPlaying())
        return;
    m_SelectedBlock = block;
    std::shared_ptr<CWidget> marker = m_SelectObjectGroup.Get();
    std::shared_ptr<CScenario> selection = m_SelectObjectScenario.Get();
    if (marker && selection) {
        marker->SetPosition(block->GetPosition());
        selection->Play();
        return;
    }
    OnSelectObjectScenarioEnd();
}

void CCatchPreyMinigame::OnSelectObjectScenarioEnd()
{
    std::shared_ptr<CCatchPreyBlock> selected = m_SelectedBlock.lock();
    if (!selected)
        return;
    Retype(selected, CCatchPreyBlock::kLocked);
    m_SelectedBlock.reset();
    if (std::shared_ptr<CWidget> marker = m_SelectObjectGroup.Get())
        marker->SetVisible(false);
    std::shared_ptr<CCatchPreyBlock> prey = m_Prey.lock();
    if (!prey)
        return;
    std::shared_ptr<CCatchPreyBlock> next = FindPreyMove(prey);
    if (!next)
        return;
    if (next == prey) {
        FinishMinigame();
        return;
    }
    Retype(prey, CCatchPreyBlock::kNormal);
    m_Prey = next;
    Retype(next, CCatchPreyBlock::kRunaway);
    if (!IsOnEdge(next))
        return;
    if (std::shared_ptr<CScenario> gameOver = m_GameOverScenario.Get())
        gameOver->Play();
    else
        GenerateBoard();
}

std::shared_ptr<CCatchPreyBlock> CCatchPreyMinigame::FindPreyMove(const std::shared_ptr<CCatchPreyBlock>& prey)
{
    if (!prey)
        return nullptr;
    for (const auto& column : m_Board)
        for (const auto& cell : column)
            if (std::shared_ptr<CCatchPreyBlock> block = cell.lock())
                block->m_Visited = false;
    prey->m_Visited = true;
    std::deque<std::shared_ptr<CCatchPreyBlock>> queue{prey};
    std::shared_ptr<CCatchPreyBlock> target;
    while (!queue.empty() && !target) {
        std::shared_ptr<CCatchPreyBlock> front = queue.front();
        queue.pop_front();
        for (int direction = 0; direction < kDirections; ++direction) {
            std::shared_ptr<CCatchPreyBlock> neighbour = GetNeighbour(front, direction);
            if (!neighbour || neighbour->m_BlockType != CCatchPreyBlock::kNormal || neighbour->m_Visited)
                continue;
            neighbour->m_Visited = true;
            neighbour->m_PathParent = front;
            queue.push_back(neighbour);
            if (IsOnEdge(neighbour)) {
                target = neighbour;
                break;
            }
        }
    }
    if (target) {
        std::shared_ptr<CCatchPreyBlock> step = target;
        for (std::shared_ptr<CCatchPreyBlock> parent = step->GetPathParent(); parent && parent != prey;
             parent = step->GetPathParent())
            step = parent;
        return step;
    }
    const int start = NextRandom() % kDirections;
    for (int i = 0; i < kDirections; ++i) {
        std::shared_ptr<CCatchPreyBlock> neighbour = GetNeighbour(prey, (start + i) % kDirections);
        if (neighbour && neighbour->m_BlockType == CCatchPreyBlock::kNormal)
            return neighbour;
    }
    return prey;
}

void CCatchPreyMinigame::OnGameOverScenarioEnd()
{
    GenerateBoard();
}

void CCatchPreyMinigame::InitMinigame()
{
    std::shared_ptr<CRttiClass> self = LockSelf();
    if (std::shared_ptr<CScenario> selection = m_SelectObjectScenario.Get())
        selection->ConnectTriggerOnce("OnEnd", self, "OnSelectObjectScenarioEnd");
    if (std::shared_ptr<CScenario> gameOver = m_GameOverScenario.Get())
        gameOver->ConnectTriggerOnce("OnEnd", self, "OnGameOverScenarioEnd");
    RestoreBoard();
}

void CCatchPreyMinigame::PerformSkip()
{
    for (const reference_ptr<CScenario>* scenario : {&m_SelectObjectScenario, &m_GameOverScenario})
        if (std::shared_ptr<CScenario> playing = scenario->Get(); playing && playing->IsPlaying())
            playing->FinishAnimations();
    if (std::shared_ptr<CCatchPreyBlock> prey = m_Prey.lock())
        for (int direction = 0; direction < kDirections; ++direction)
            if (std::shared_ptr<CCatchPreyBlock> neighbour = GetNeighbour(prey, direction))
                neighbour->SetTextureName(m_LockedBlockTexture);
    FinishMinigame();
}

void CCatchPreyMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    using C = CCatchPreyMinigame;
    if (IsField<&C::m_BoardWidth>(field) || IsField<&C::m_BoardHeight>(field) || IsField<&C::m_BlockSize>(field) ||
        IsField<&C::m_RowHorizontalShift>(field) || IsField<&C::m_RowVerticalShift>(field))
        GenerateBoard();
}

void CCatchPreyMinigame::Destroy()
{
    m_Board.clear();
    CBaseMinigame::Destroy();
}

} // namespace Kelvo
