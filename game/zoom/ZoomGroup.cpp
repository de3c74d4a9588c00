#include "game/zoom/ZoomGroup.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CZoomGroup, 0)

bool CZoomGroup::DeclareClass(CClassDeclaration<CZoomGroup>& c)
{
    c.Field<&CZoomGroup::m_Filename>("Filename")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("MESK map (*.meskmap)")
        .Describe("Hierarchy filename.");
    return true;
}

CZoomGroup::CZoomGroup() = default;

CZoomGroup::~CZoomGroup() = default;

} // namespace Kelvo
