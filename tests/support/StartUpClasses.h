// Questions the install tests ask about the engine's start-up class list.
#pragma once

#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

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

// Class name and base class name.
using ClassAndBase = std::pair<const char*, const char*>;

// Each class stands once in the start-up list, on its base, and the list
// holds them in the order given (the fixed order's).
inline void ExpectInStartUpListInOrder(const std::vector<ClassAndBase>& listed)
{
    std::vector<std::string> names;
    for (TypeRecordAccessor accessor : GetEngineClassList())
        names.push_back(accessor()->GetName());
    std::vector<ptrdiff_t> places;
    for (const auto& [name, base] : listed) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CountInStartUpList(name), 1);
        places.push_back(std::find(names.begin(), names.end(), name) - names.begin());
        EXPECT_EQ(BaseClassName(name), base);
    }
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
}

// Each class is registered on its base but stays out of the start-up list.
inline void ExpectRegisteredOutsideStartUpList(const std::vector<ClassAndBase>& registered)
{
    for (const auto& [name, base] : registered) {
        SCOPED_TRACE(name);
        EXPECT_EQ(BaseClassName(name), base);
        EXPECT_EQ(CountInStartUpList(name), 0);
    }
}

} // namespace Kelvo::Test
