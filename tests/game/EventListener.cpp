#include "tests/game/EventListener.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ObjectRegistry.h"

namespace Kelvo::test {

KELVO_REGISTER_CLASS(CEventListener, 0)

bool CEventListener::DeclareClass(CClassDeclaration<CEventListener>& c)
{
    c.Function("Heard", &CEventListener::Heard);
    return true;
}

CEventListener::~CEventListener()
{
    // Its entry goes with it.
    GetObjectRegistry().ReleaseReserved(GetGUID());
}

std::shared_ptr<CEventListener> ListenTo(const std::shared_ptr<CRttiClass>& sender, const std::string& event)
{
    auto listener = std::dynamic_pointer_cast<CEventListener>(
        CEventListener::GetStaticTypeInfo()->CreateInstance(nullptr, nullptr));
    if (!listener || !sender)
        return nullptr;
    GetObjectRegistry().Register(listener);
    return sender->ConnectTrigger(event, listener, "Heard") ? listener : nullptr;
}

} // namespace Kelvo::test
