#include "logic/actions/ToolBoxActions.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CShowToolBoxAction, 0)
KELVO_REGISTER_CLASS(CHideToolBoxAction, 0)

namespace {

template <class C>
bool DeclareToolBoxActionFields(CClassDeclaration<C>& c)
{
    c.template Field<&C::m_Target>("Target ToolBox");
    c.template Field<&C::m_Instant>("Instant");
    return true;
}

} // namespace

bool CShowToolBoxAction::DeclareClass(CClassDeclaration<CShowToolBoxAction>& c)
{
    return DeclareToolBoxActionFields(c);
}

bool CHideToolBoxAction::DeclareClass(CClassDeclaration<CHideToolBoxAction>& c)
{
    return DeclareToolBoxActionFields(c);
}

bool CShowToolBoxAction::Execute()
{
    std::shared_ptr<CToolBox> toolBox = m_Target.Get();
    return toolBox && toolBox->Show(m_Instant);
}

bool CHideToolBoxAction::Execute()
{
    std::shared_ptr<CToolBox> toolBox = m_Target.Get();
    return toolBox && toolBox->Hide(m_Instant);
}

} // namespace Kelvo
