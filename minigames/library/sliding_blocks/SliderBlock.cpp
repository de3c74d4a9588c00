#include "minigames/library/sliding_blocks/SliderBlock.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/library/sliding_blocks/SliderBoard.h"

#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CSliderBlock, 0)

bool CSliderBlock::DeclareClass(CClassDeclaration<CSliderBlock>& c)
{
    using C = CSliderBlock;
    c.Field<&C::m_Layout>("Block Layout").Describe("Layout of the block.");
    c.Field<&C::m_InitialX>("Initial grid position (X)").Describe("Initial X position on the grid.");
    c.Field<&C::m_InitialY>("Initial grid position (Y)").Describe("Initial Y position on the grid.");
    c.Field<&C::m_TargetX>("Target grid position (X)")
        .Describe("Target X position on the grid. Leave -1 if block does not have target position.");
    c.Field<&C::m_TargetY>("Target grid position (Y)")
        .Describe("Target Y position on the grid. Leave -1 if block does not have target position.");
    c.Field<&C::m_BlockType>("Block Type").Flags(FIELD_FLAG_EDITOR_HINT).Describe("Type of the block.");
    for (const char* name : {"OnSlideBegin", "OnSlideEnd"}) {
        c.EventField(name);
        c.Trigger(name);
    }
    return true;
}

CSliderBlock::CSliderBlock() : m_Layout(kDefaultSliderBlockLayout) {}

CSliderBlock::~CSliderBlock() = default;

std::shared_ptr<CSliderBoard> CSliderBlock::FindBoard() const
{
    return FindAncestorOfClass<CSliderBoard>(*this);
}

void CSliderBlock::RegisterWithBoard()
{
    if (std::shared_ptr<CSliderBoard> board = FindBoard())
        board->AddBlock(SelfAs<CSliderBlock>());
}

void CSliderBlock::UnregisterFromBoard()
{
    if (std::shared_ptr<CSliderBoard> board = FindBoard())
        board->RemoveBlock(SelfAs<CSliderBlock>());
}

void CSliderBlock::NotifyBoard()
{
    if (std::shared_ptr<CSliderBoard> board = FindBoard())
        board->ResetBlocks();
}

void CSliderBlock::ReparseLayout()
{
    if (!ParseSliderBlockLayout(m_Layout, m_Pieces))
        m_Pieces.clear();
    NotifyBoard();
}

void CSliderBlock::LoadLayoutAndRegister()
{
    m_Registered = true;
    ParseSliderBlockLayout(m_Layout, m_Pieces);
    RegisterWithBoard();
}

// ---- scene-object hooks ----

void CSliderBlock::OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth)
{
    UnregisterFromBoard();
    CGameObject::OnParentChanged(moved, depth);
    RegisterWithBoard();
}

void CSliderBlock::Destroy()
{
    UnregisterFromBoard();
    CGameObject::Destroy();
}

void CSliderBlock::PreloadResources(bool listOnly)
{
    CGameObject::PreloadResources(listOnly);
    if (!listOnly)
        LoadLayoutAndRegister();
}

void CSliderBlock::OnLoad()
{
    CGameObject::OnLoad();
    // Registering lays the block out on its initial cell.
    m_LoadedPosition = GetPosition();
    m_HasLoadedPosition = true;
    LoadLayoutAndRegister();
}

bool CSliderBlock::TakeLoadedPosition(vec2& position)
{
    position = m_LoadedPosition;
    return std::exchange(m_HasLoadedPosition, false);
}

void CSliderBlock::SetParent(const std::shared_ptr<CHierarchyObject>& parent)
{
    const bool registered = m_Registered;
    if (registered)
        UnregisterFromBoard();
    CGameObject::SetParent(parent);
    if (registered)
        RegisterWithBoard();
}

void CSliderBlock::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CGameObject::OnPropertyChanged(field);
    if (IsField<&CSliderBlock::m_Layout>(field)) {
        ReparseLayout();
        NotifyBoard();
    } else if (IsField<&CSliderBlock::m_InitialX>(field) || IsField<&CSliderBlock::m_InitialY>(field) ||
               IsField<&CSliderBlock::m_TargetX>(field) || IsField<&CSliderBlock::m_TargetY>(field) ||
               IsField<&CSliderBlock::m_BlockType>(field)) {
        NotifyBoard();
    }
}

} // namespace Kelvo
