// A project that answers whether the game is paused and nothing else.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/UpperClassHooks.h"

#include <memory>
#include <string>

namespace Kelvo::test {

class CPausingProject : public CHierarchyObject, public IProjectHook
{
    KELVO_DECLARE_CLASS(CPausingProject, CHierarchyObject)

public:
    bool IsGamePaused() override { return m_Paused; }
    std::shared_ptr<IProjectMessageQueue> GetMessageQueue() override { return {}; }
    std::shared_ptr<CHierarchyObject> FindTemplate(const std::string&) override { return {}; }
    std::shared_ptr<CHierarchyObject> FindTemplateForContent(const std::string&, int32_t) override { return {}; }
    void AddPendingObject(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnModalPushed(bool) override {}
    void OnModalStackChanged(bool) override {}

    bool m_Paused = false;
};

} // namespace Kelvo::test
