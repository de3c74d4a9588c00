#include "minigames/library/grid_pushing/SokobanCell.h"

#include "core/reflection/ClassDeclaration.h"

#include <cstdlib>

namespace Kelvo {

KELVO_REGISTER_CLASS(CSokobanCell, 0)

bool CSokobanCell::DeclareClass(CClassDeclaration<CSokobanCell>& c)
{
    using C = CSokobanCell;
    c.Field<&C::m_Final>("Is Final").Describe("If checked, player will go to this cell after solving the board.");
    c.Field<&C::m_PlayerTarget>("Is Player Target")
        .Describe("If checked, cell will be considered as player target position.");
    c.Field<&C::m_BlockTarget>("Is Block Target").Describe("If checked, cell has to have object in order to solve board.");
    c.Field<&C::m_Protected>("Is Protected").Describe("If checked, player cannot move to this cell manually.");
    return true;
}

CSokobanCell::CSokobanCell() = default;

CSokobanCell::~CSokobanCell() = default;

bool CSokobanCell::IsAdjacentTo(const CSokobanCell& other) const
{
    const auto [x, y] = GetCoordinate();
    const auto [ox, oy] = other.GetCoordinate();
    return std::llabs(static_cast<long long>(x) - ox) + std::llabs(static_cast<long long>(y) - oy) == 1;
}

} // namespace Kelvo
