// A listener that hears any event of any object: its one function takes only
// the call record, which fits every event's signature.
#pragma once

#include "core/reflection/EventCallInfo.h"
#include "core/reflection/RttiClass.h"

#include <memory>
#include <string>

namespace Kelvo::test {

class CEventListener : public CRttiClass
{
    KELVO_DECLARE_CLASS(CEventListener, CRttiClass)

public:
    ~CEventListener() override;
    void Heard(const SEventCallInfo&) { ++m_Heard; }

    int m_Heard = 0;
};

// A registered listener connected to the sender's event, behind the
// connections the event has; null when the event refuses it.
std::shared_ptr<CEventListener> ListenTo(const std::shared_ptr<CRttiClass>& sender, const std::string& event);

} // namespace Kelvo::test
