#include "logic/actions/FlyToActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "scenario/Object2DSinFlight.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CFlyToAction, 0)
KELVO_REGISTER_CLASS(CFlyToSinAction, 0)

bool CFlyToAction::DeclareClass(CClassDeclaration<CFlyToAction>& c)
{
    using C = CFlyToAction;
    c.Field<&C::m_Target>("Target Object2D");
    c.Field<&C::m_EndPosition>("End Position Object2D");
    c.Field<&C::m_Type>("Type").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_TypeValue>("Type Value");
    return true;
}

bool CFlyToSinAction::DeclareClass(CClassDeclaration<CFlyToSinAction>& c)
{
    using C = CFlyToSinAction;
    c.Field<&C::m_Amplitude>("Amplitude").Precision(2).Step(0.5f);
    c.Field<&C::m_Repetitions>("Repetitions");
    return true;
}

bool CFlyToAction::Execute()
{
    std::shared_ptr<CHierarchyObject2D> target = m_Target.Get();
    std::shared_ptr<CHierarchyObject2D> end = m_EndPosition.Get();
    if (!target || !end)
        return false;
    std::shared_ptr<CObject2DFlight> flight = CreateFlight();
    if (!flight)
        return false;
    target->StartFlight(target->GetGlobalPosition(), end->GetGlobalPosition(), m_TypeValue, true, m_Type, flight);
    return true;
}

std::shared_ptr<CObject2DFlight> CFlyToAction::CreateFlight()
{
    return std::make_shared<CObject2DFlight>();
}

std::shared_ptr<CObject2DFlight> CFlyToSinAction::CreateFlight()
{
    return std::make_shared<CObject2DSinFlight>(m_Amplitude, m_Repetitions);
}

} // namespace Kelvo
