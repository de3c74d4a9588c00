#include "tests/logic/actions/ObjectStateFakes.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CActivatableGameObject, 0)
KELVO_REGISTER_CLASS(CStatefulElement, 0)
KELVO_REGISTER_CLASS(CContentProject, 0)
KELVO_REGISTER_CLASS(CNotedHOItem, 0)

bool CActivatableGameObject::DeclareClass(CClassDeclaration<CActivatableGameObject>&)
{
    return true;
}

bool CStatefulElement::DeclareClass(CClassDeclaration<CStatefulElement>&)
{
    return true;
}

bool CContentProject::DeclareClass(CClassDeclaration<CContentProject>&)
{
    return true;
}

bool CNotedHOItem::DeclareClass(CClassDeclaration<CNotedHOItem>&)
{
    return true;
}

void CActivatableGameObject::Activate()
{
    Journal().push_back(GetName() + ":activate");
}

void CNotedHOItem::ActivateItem()
{
    Journal().push_back(GetName() + ":item on");
}

void CNotedHOItem::DeactivateItem()
{
    Journal().push_back(GetName() + ":item off");
}

bool CStatefulElement::SetState(const std::string& state, bool resize)
{
    Journal().push_back(GetName() + ":state " + state + (resize ? " resize" : " keep"));
    return m_Answer;
}

bool CContentProject::GetCurrentContentType(int32_t& type)
{
    type = m_ContentType;
    return m_HasContent;
}

void EnsureObjectStateClasses()
{
    CollectTypes();
}

} // namespace Kelvo::Test
