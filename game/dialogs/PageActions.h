// Script actions that turn the pages of a page container: next, previous, or
// a given page. The container is the "Page Container" reference's or, left
// empty, the nearest page-container ancestor.
#pragma once

#include "core/reflection/Reference.h"
#include "game/dialogs/PageContainer.h"
#include "logic/actions/ActionLogic.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

// Does nothing itself; the three below act.
class CPageContainerAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CPageContainerAction, CActionLogic)

public:
    CPageContainerAction();
    ~CPageContainerAction() override;

    std::shared_ptr<CPageContainer> GetPageContainer() const;

private:
    reference_ptr<CPageContainer> m_PageContainer;
};

// Each answers false only when it finds no container.
class CShowNextPageAction : public CPageContainerAction
{
    KELVO_DECLARE_CLASS(CShowNextPageAction, CPageContainerAction)

public:
    bool Execute() override;
};

class CShowPrevPageAction : public CPageContainerAction
{
    KELVO_DECLARE_CLASS(CShowPrevPageAction, CPageContainerAction)

public:
    bool Execute() override;
};

class CShowPageAction : public CPageContainerAction
{
    KELVO_DECLARE_CLASS(CShowPageAction, CPageContainerAction)

public:
    bool Execute() override;

private:
    int32_t m_PageNumber = 1;
};

} // namespace Kelvo
