#include "game_module/MyPanel.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMyPanel, 0)

bool CMyPanel::DeclareClass(CClassDeclaration<CMyPanel>& c)
{
    using C = CMyPanel;
    c.Group("Test properties group");
    c.Field<&C::m_TestProperty>("TestProperty").Describe("Test property description");
    c.Group("");
    return true;
}

} // namespace Kelvo
