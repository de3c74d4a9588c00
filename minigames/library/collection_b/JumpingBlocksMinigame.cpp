#include "minigames/library/collection_b/JumpingBlocksMinigame.h"

#include "core/base/MathUtils.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "widgets/WidgetImage.h"

#include <cmath>
#include <cstdlib>

namespace Kelvo {

KELVO_REGISTER_CLASS(CJumpingBlock, 0)
KELVO_REGISTER_CLASS(CJumpingBlocksBoard, 0)
KELVO_REGISTER_CLASS(CJumpingBlocksMinigame, 0)

uint32_t RoundToCell(float value)
{
    return static_cast<uint32_t>(TruncateToInt64(std::floor(static_cast<double>(value) + 0.5)));
}

// ---- declarations ----

bool CJumpingBlock::DeclareClass(CClassDeclaration<CJumpingBlock>& c)
{
    using C = CJumpingBlock;
    c.Field<&C::m_BlockType>("Block type").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_BoardPositionX>("Board position X").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_BoardPositionY>("Board position Y").Flags(FIELD_FLAG_MARKED);
    return true;
}

bool CJumpingBlocksBoard::DeclareClass(CClassDeclaration<CJumpingBlocksBoard>& c)
{
    using C = CJumpingBlocksBoard;
    c.Field<&C::m_BoardSize>("Board Size").Describe("Size of the board");
    c.Field<&C::m_BlockSize>("Block Size").Describe("Size of a single block");
    c.Field<&C::m_FirstGroupFields>("First Group Fields").Describe("Positions of blocks from the first group");
    c.Field<&C::m_SecondGroupFields>("Second Group Fields").Describe("Positions of blocks from the second group");
    c.Field<&C::m_EmptyField>("Empty Field").Describe("Positions of excluded Fields");
    c.Field<&C::m_Padding>("Padding").Describe("Free space between blocks");
    c.Field<&C::m_FirstGroupTexture>("First Group Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image files to be used as a textures for elements in first group.");
    c.Field<&C::m_SecondGroupTexture>("Second Group Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image files to be used as a textures for elements in second group.");
    c.Field<&C::m_GenerateBoard>("Generate Board").Describe("Change this value to regenerate board.");
    return true;
}

bool CJumpingBlocksMinigame::DeclareClass(CClassDeclaration<CJumpingBlocksMinigame>&)
{
    return true;
}

// ---- block ----

CJumpingBlock::CJumpingBlock() = default;
CJumpingBlock::~CJumpingBlock() = default;

std::shared_ptr<CJumpingBlocksBoard> CJumpingBlock::GetBoard()
{
    return KeptAncestorOfClass(m_OwnerBoard, *this);
}

void CJumpingBlock::Place(int32_t type, uint32_t x, uint32_t y)
{
    m_BlockType = type;
    SetCell(x, y);
}

void CJumpingBlock::SetCell(uint32_t x, uint32_t y)
{
    m_BoardPositionX = x;
    m_BoardPositionY = y;
}

void CJumpingBlock::OnClick(int32_t kind, const vec2& position)
{
    CPanel::OnClick(kind, position);
    if (kind != CLICK_LEFT && kind != CLICK_TOUCH)
        return;
    if (std::shared_ptr<CJumpingBlocksBoard> board = GetBoard())
        board->OnBlockPressed(SelfAs<CJumpingBlock>());
}

// ---- board ----

CJumpingBlocksBoard::CJumpingBlocksBoard() = default;
CJumpingBlocksBoard::~CJumpingBlocksBoard() = default;

std::shared_ptr<CJumpingBlocksMinigame> CJumpingBlocksBoard::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

std::shared_ptr<CJumpingBlock> CJumpingBlocksBoard::GetEmptyBlock()
{
    if (std::shared_ptr<CJumpingBlock> gap = m_EmptyBlock.lock())
        return gap;
    std::shared_ptr<CJumpingBlock> last;
    for (const auto& column : m_Board)
        for (const auto& cell : column)
            if (std::shared_ptr<CJumpingBlock> block = cell.lock())
                if (block->GetBlockType() == CJumpingBlock::kGap)
                    last = block;
    m_EmptyBlock = last;
    return last;
}

std::vector<std::shared_ptr<CJumpingBlock>> CJumpingBlocksBoard::CollectBlocks()
{
    std::vector<std::shared_ptr<CJumpingBlock>> blocks;
    CollectDescendants(blocks);
    return blocks;
}

vec2 CJumpingBlocksBoard::CellPlace(const vec2& cell) const
{
    const float pitch = m_BlockSize + m_Padding;
    return vec2(cell.x * pitch, cell.y * pitch);
}

std::shared_ptr<CJumpingBlock> CJumpingBlocksBoard::MakeBlock(uint32_t& number, int32_t type,
                                                              const std::string& texture, uint32_t x, uint32_t y)
{
    auto block = std::dynamic_pointer_cast<CJumpingBlock>(
        CreateChild("CJumpingBlock", "JumpingBlock" + std::to_string(number)));
    if (!block)
        return nullptr;
    if (!texture.empty())
        block->SetTextureName(texture);
    block->SetWidth(m_BlockSize);
    block->SetHeight(m_BlockSize);
    block->SetPosition(CellPlace(vec2(static_cast<float>(x), static_cast<float>(y))));
    block->Place(type, x, y);
    Kelvo::SetCell(m_Board, x, y, block);
    return block;
}

void CJumpingBlocksBoard::GenerateBoard()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    for (const auto& block : CollectBlocks())
        if (map)
            map->RemoveObject(block);
    m_Board.clear();
    m_EmptyBlock.reset();
    const uint32_t columns = GetColumns();
    const uint32_t rows = GetRows();
    if (!ResizeCellColumns(m_Board, columns, rows, "CJumpingBlocksBoard"))
        return;
    uint32_t number = 0;
    const auto makeGroup = [&](const std::vector<vec2>& places, int32_t type, const std::string& texture) {
        for (const vec2& place : places) {
            const uint32_t x = RoundToCell(place.x);
            const uint32_t y = RoundToCell(place.y);
            if (x >= columns || y >= rows)
                continue;
            MakeBlock(number, type, texture, x, y);
            ++number;
        }
    };
    makeGroup(m_FirstGroupFields, CJumpingBlock::kFirstGroup, m_FirstGroupTexture);
    makeGroup(m_SecondGroupFields, CJumpingBlock::kSecondGroup, m_SecondGroupTexture);
    const uint32_t x = RoundToCell(m_EmptyField.x);
    const uint32_t y = RoundToCell(m_EmptyField.y);
    if (x < columns && y < rows)
        if (std::shared_ptr<CJumpingBlock> gap = MakeBlock(number, CJumpingBlock::kGap, "", x, y))
            gap->SetVisible(false);
}

void CJumpingBlocksBoard::RestoreBoard()
{
    const uint32_t columns = GetColumns();
    const uint32_t rows = GetRows();
    if (!ResizeCellColumns(m_Board, columns, rows, "CJumpingBlocksBoard"))
        return;
    for (const auto& block : CollectBlocks()) {
        const uint32_t x = block->GetBoardX();
        const uint32_t y = block->GetBoardY();
        if (x < columns && y < rows && !GetBlockAt(x, y))
            Kelvo::SetCell(m_Board, x, y, block);
    }
}

void CJumpingBlocksBoard::OnBlockPressed(const std::shared_ptr<CJumpingBlock>& block)
{
    std::shared_ptr<CJumpingBlocksMinigame> minigame = GetMinigame();
    if (!minigame || !minigame->IsActive() || !block)
        return;
    std::shared_ptr<CJumpingBlock> gap = GetEmptyBlock();
    if (!gap)
        return;
    const uint32_t gx = gap->GetBoardX();
    const uint32_t gy = gap->GetBoardY();
    const uint32_t bx = block->GetBoardX();
    const uint32_t by = block->GetBoardY();
    const int32_t dx = static_cast<int32_t>(gx - bx);
    const int32_t dy = static_cast<int32_t>(gy - by);
    const bool legal = (by == gy && std::abs(static_cast<int64_t>(dx)) <= 2) ||
                       (bx == gx && std::abs(static_cast<int64_t>(dy)) <= 2);
    if (!legal)
        return;
    const vec2 gapPlace = gap->GetPosition();
    gap->SetPosition(block->GetPosition());
    block->SetPosition(gapPlace);
    gap->SetCell(bx, by);
    block->SetCell(gx, gy);
    Kelvo::SetCell(m_Board, gx, gy, block);
    Kelvo::SetCell(m_Board, bx, by, gap);
    if (IsSolved())
        minigame->FinishMinigame();
}

bool CJumpingBlocksBoard::GroupHolds(const std::vector<vec2>& places, int32_t type) const
{
    const uint32_t columns = GetColumns();
    const uint32_t rows = GetRows();
    for (const vec2& place : places) {
        const uint32_t x = RoundToCell(place.x);
        const uint32_t y = RoundToCell(place.y);
        if (x >= columns || y >= rows)
            continue;
        std::shared_ptr<CJumpingBlock> block = GetBlockAt(x, y);
        if (!block || block->GetBlockType() != type)
            return false;
    }
    return true;
}

bool CJumpingBlocksBoard::IsSolved() const
{
    return GroupHolds(m_FirstGroupFields, CJumpingBlock::kSecondGroup) &&
           GroupHolds(m_SecondGroupFields, CJumpingBlock::kFirstGroup);
}

void CJumpingBlocksBoard::PlaceGroup(const std::vector<std::shared_ptr<CJumpingBlock>>& blocks,
                                     const std::vector<vec2>& places, int32_t type)
{
    size_t next = 0;
    for (const vec2& place : places) {
        while (next < blocks.size() && blocks[next]->GetBlockType() != type)
            ++next;
        if (next == blocks.size())
            return;
        blocks[next++]->SetPosition(CellPlace(place));
    }
}

void CJumpingBlocksBoard::ShowSolution()
{
    const std::vector<std::shared_ptr<CJumpingBlock>> blocks = CollectBlocks();
    PlaceGroup(blocks, m_FirstGroupFields, CJumpingBlock::kSecondGroup);
    PlaceGroup(blocks, m_SecondGroupFields, CJumpingBlock::kFirstGroup);
}

void CJumpingBlocksBoard::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    if (!IsField<&CJumpingBlocksBoard::m_GenerateBoard>(field) || !m_GenerateBoard)
        return;
    GenerateBoard();
    m_GenerateBoard = false;
    NotifyPropertyChanged(FieldOf<&CJumpingBlocksBoard::m_GenerateBoard>());
}

void CJumpingBlocksBoard::Destroy()
{
    m_Board.clear();
    m_FirstGroupFields.clear();
    m_SecondGroupFields.clear();
    CWidget::Destroy();
}

// ---- minigame ----

CJumpingBlocksMinigame::CJumpingBlocksMinigame() = default;
CJumpingBlocksMinigame::~CJumpingBlocksMinigame() = default;

std::vector<std::shared_ptr<CJumpingBlocksBoard>> CJumpingBlocksMinigame::CollectBoards()
{
    std::vector<std::shared_ptr<CJumpingBlocksBoard>> boards;
    CollectDescendants(boards);
    return boards;
}

void CJumpingBlocksMinigame::InitMinigame()
{
    for (const auto& board : CollectBoards())
        board->RestoreBoard();
}

void CJumpingBlocksMinigame::PerformSkip()
{
    FinishMinigame();
    for (const auto& board : CollectBoards())
        board->ShowSolution();
}

} // namespace Kelvo
