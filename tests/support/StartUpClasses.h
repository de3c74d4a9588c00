// Questions the install tests ask about the engine's start-up class list.
#pragma once

#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"

#include <algorithm>
#include <string>

namespace Kelvo::Test {

// How often the class of that name stands in the start-up class list.
inline int CountInStartUpList(const std::string& name)
{
    const std::vector<TypeRecordAccessor>& list = GetEngineClassList();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](TypeRecordAccessor accessor) {
        return accessor && accessor()->GetName() == name;
    }));
}

// The name of the registered class's base; empty when either is missing.
// Base links are made when the registry collects its types, which a test run
// alone may not have done yet.
inline std::string BaseClassName(const std::string& name)
{
    CollectTypes();
    std::shared_ptr<CClassTypeInfo> type = FindClassByName(name);
    std::shared_ptr<CClassTypeInfo> base = type ? type->GetBaseType() : nullptr;
    return base ? base->GetName() : std::string();
}

} // namespace Kelvo::Test
