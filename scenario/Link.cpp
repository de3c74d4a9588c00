#include "scenario/Link.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CLink, 0)

bool CLink::DeclareClass(CClassDeclaration<CLink>& c)
{
    using C = CLink;
    c.Field<&C::m_Shared>("Shared").Describe(
        "Select this flag to indicate that this object is shared among different locations.");
    c.Field<&C::m_Target>("Target").Describe("Target object name.");
    return true;
}

CLink::CLink() = default;

CLink::~CLink() = default;

} // namespace Kelvo
