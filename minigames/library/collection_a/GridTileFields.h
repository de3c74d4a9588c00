// The seven fields of a sliding-board tile, declared at the same places by
// every tile class that carries them (the portal's and the mosaic's tiles).
// They are the tile's saved state.
#pragma once

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

template <class C>
void DeclareGridPieceFields(CClassDeclaration<C>& c)
{
    c.template Field<&C::m_Fake>("Fake").Flags(FIELD_FLAG_MARKED);
    c.template Field<&C::m_GridX>("Grid X").Flags(FIELD_FLAG_MARKED);
    c.template Field<&C::m_GridY>("Grid Y").Flags(FIELD_FLAG_MARKED);
    c.template Field<&C::m_Type>("Type").Flags(FIELD_FLAG_MARKED);
    c.template Field<&C::m_GridW>("Grid W").Flags(FIELD_FLAG_MARKED);
    c.template Field<&C::m_GridH>("Grid H").Flags(FIELD_FLAG_MARKED);
    c.template Field<&C::m_GfxChanges>("Gfx Changes").Flags(FIELD_FLAG_MARKED);
}

} // namespace Kelvo
