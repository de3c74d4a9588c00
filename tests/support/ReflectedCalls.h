// Calls of reflected functions by name, as an event connection makes them.
#pragma once

#include "core/reflection/FunctionDef.h"
#include "core/reflection/RttiClass.h"

#include <memory>
#include <string>

namespace Kelvo::Test {

// A function without arguments; false when the class has no such function.
inline bool CallByName(const std::shared_ptr<CRttiClass>& object, const std::string& name)
{
    std::shared_ptr<CFunctionDef> function = object->FindFunction(name);
    if (!function)
        return false;
    void* arguments[1] = {nullptr};
    function->Invoke(1, arguments, object.get());
    return true;
}

} // namespace Kelvo::Test
