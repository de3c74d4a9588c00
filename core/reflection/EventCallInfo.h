// The call record every raised event hands to the functions it calls.
#pragma once

#include <memory>

namespace Kelvo {

class CRttiClass;

struct SEventCallInfo
{
    // The raising object; empty when no shared pointer owns it.
    std::shared_ptr<CRttiClass> m_Sender;
    // Points at the event's argument value; null for events without one.
    void* m_Data = nullptr;
};

} // namespace Kelvo
