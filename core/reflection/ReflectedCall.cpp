#include "core/reflection/ReflectedCall.h"

#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Function.h"
#include "core/reflection/RttiClass.h"

namespace Kelvo {

bool CallReflectedFunction(CRttiClass& object, const std::string& name, const std::shared_ptr<CRttiClass>& sender)
{
    Function<void()> callable;
    if (!object.BindFunction(name, callable) || !callable.IsCallable())
        return false;
    SEventCallInfo record{sender, nullptr};
    void* arguments[] = {&record};
    callable.Invoke(1, arguments);
    return true;
}

} // namespace Kelvo
