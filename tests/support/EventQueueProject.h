// A project whose achievements node keeps every game event posted to it.
#pragma once

#include "tests/support/PausingProject.h"

#include <vector>

namespace Kelvo::test {

class CEventQueueProject : public CPausingProject, public IProjectMessageQueue
{
public:
    std::shared_ptr<IProjectMessageQueue> GetMessageQueue() override
    {
        return std::dynamic_pointer_cast<IProjectMessageQueue>(GetSelf());
    }
    void PostEvent(const SGameEvent& event) override { m_Events.push_back(event); }

    std::vector<SGameEvent> m_Events;
};

} // namespace Kelvo::test
