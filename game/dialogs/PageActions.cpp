#include "game/dialogs/PageActions.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CPageContainerAction, CLASS_FLAG_ABSTRACT)
KELVO_REGISTER_CLASS(CShowNextPageAction, 0)
KELVO_REGISTER_CLASS(CShowPrevPageAction, 0)
KELVO_REGISTER_CLASS(CShowPageAction, 0)

bool CPageContainerAction::DeclareClass(CClassDeclaration<CPageContainerAction>& c)
{
    c.Field<&CPageContainerAction::m_PageContainer>("Page Container");
    return true;
}

CPageContainerAction::CPageContainerAction() = default;
CPageContainerAction::~CPageContainerAction() = default;

std::shared_ptr<CPageContainer> CPageContainerAction::GetPageContainer() const
{
    return FindPageContainer(m_PageContainer, *this);
}

bool CShowNextPageAction::DeclareClass(CClassDeclaration<CShowNextPageAction>&)
{
    return true;
}

bool CShowNextPageAction::Execute()
{
    std::shared_ptr<CPageContainer> container = GetPageContainer();
    if (container)
        container->ShowNextPage();
    return container != nullptr;
}

bool CShowPrevPageAction::DeclareClass(CClassDeclaration<CShowPrevPageAction>&)
{
    return true;
}

bool CShowPrevPageAction::Execute()
{
    std::shared_ptr<CPageContainer> container = GetPageContainer();
    if (container)
        container->ShowPrevPage();
    return container != nullptr;
}

bool CShowPageAction::DeclareClass(CClassDeclaration<CShowPageAction>& c)
{
    c.Field<&CShowPageAction::m_PageNumber>("Page Numebr");
    return true;
}

bool CShowPageAction::Execute()
{
    std::shared_ptr<CPageContainer> container = GetPageContainer();
    if (container)
        container->ShowPage(m_PageNumber);
    return container != nullptr;
}

} // namespace Kelvo
