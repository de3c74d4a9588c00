#include "logic/actions/DecZoomCounterAction.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/ZoomTargets.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CDecZoomCounterAction, 0)

bool CDecZoomCounterAction::DeclareClass(CClassDeclaration<CDecZoomCounterAction>& c)
{
    c.Field<&CDecZoomCounterAction::m_Target>("Target");
    return true;
}

std::shared_ptr<IZoomExpiry> CDecZoomCounterAction::GetTargetContent() const
{
    const char* const contentClass = "CZoomContent";
    if (m_Target.IsNull())
        return TargetAs<IZoomExpiry>(GetZoomContent(), contentClass);
    return TargetAs<IZoomExpiry>(m_Target.Get(), contentClass);
}

bool CDecZoomCounterAction::Execute()
{
    std::shared_ptr<IZoomExpiry> content = GetTargetContent();
    if (!content)
        return false;
    content->DecExpiredCounter();
    return true;
}

bool CDecZoomCounterAction::ExecuteProbe()
{
    if (std::shared_ptr<IZoomExpiry> content = GetTargetContent())
        content->FireExpiredIfLast();
    return true;
}

} // namespace Kelvo
