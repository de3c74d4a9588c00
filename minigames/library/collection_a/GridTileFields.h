// The seven fields of a sliding-board tile, declared at the same places by
// every tile class that carries them (the portal's and the mosaic's tiles).
#pragma once

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

template <class C>
void DeclareGridPieceFields(CClassDeclaration<C>& c)
{
    c.template Field<&C::m_Fake>("Fake");
    c.template Field<&C::m_GridX>("Grid X");
    c.template Field<&C::m_GridY>("Grid Y");
    c.template Field<&C::m_Type>("Type");
    c.template Field<&C::m_GridW>("Grid W");
    c.template Field<&C::m_GridH>("Grid H");
    c.template Field<&C::m_GfxChanges>("Gfx Changes");
}

} // namespace Kelvo
