// A module library's list of classes against the program's class registry.
// Classes not built yet stand on the test's pending list; each issue that
// builds some takes their names off it.
#pragma once

#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/MeskGuid.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/RttiClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvo::Test {

// Every name stands in the list once; a pending name is listed and not
// registered; every other name is registered, and an object made by its
// class name answers that record.
inline void ExpectListedClassesBuiltOrPending(const std::vector<std::string>& listed,
                                              const std::set<std::string>& pending)
{
    ASSERT_TRUE(CollectTypes());
    std::set<std::string> seen;
    for (const std::string& name : listed) {
        EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
        const std::shared_ptr<CClassTypeInfo> record = FindClassByName(name);
        if (pending.count(name) != 0) {
            EXPECT_FALSE(record) << name << " is built: take it off the pending list";
            continue;
        }
        if (!record) {
            ADD_FAILURE() << name << " is neither registered nor pending";
            continue;
        }
        EXPECT_EQ(record->GetName(), name);
        if (record->IsAbstract() || (record->GetClassFlags() & CLASS_FLAG_NO_INSTANCES) != 0)
            continue;
        const MESK_GUID id{};
        std::shared_ptr<CRttiClass> object = record->CreateInstance(&id, &name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->GetTypeInfo(), record) << name;
    }
    for (const std::string& name : pending)
        EXPECT_EQ(seen.count(name), 1u) << name << " is pending but not listed";
}

// One row of a collection's registration table.
struct SCollectionClass
{
    const char* name;
    const char* base;
    uint32_t flags;
};

// Each class of the table is registered with its own record, its base and
// its class flags, and its factory makes an object of it (abstract classes
// too).
inline void ExpectBuiltCollectionClasses(const std::vector<SCollectionClass>& table)
{
    ASSERT_TRUE(CollectTypes());
    for (const SCollectionClass& entry : table) {
        SCOPED_TRACE(entry.name);
        const std::string name = entry.name;
        std::shared_ptr<CClassTypeInfo> record = FindClassByName(name);
        if (!record) {
            ADD_FAILURE() << name << " is not registered";
            continue;
        }
        EXPECT_EQ(record->GetName(), name);
        std::shared_ptr<CClassTypeInfo> base = record->GetBaseType();
        ASSERT_TRUE(base);
        EXPECT_EQ(base->GetName(), entry.base);
        EXPECT_EQ(record->GetClassFlags(), entry.flags);
        const MESK_GUID id{};
        std::shared_ptr<CRttiClass> object = record->CreateInstance(&id, &name);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->GetTypeInfo(), record);
    }
}

// Each class of a registration table took a higher running type number than
// the one before it, whichever of them was made or used first; every class
// of the table is registered.
inline void ExpectTypeNumbersInTableOrder(const std::vector<std::string>& names)
{
    ASSERT_TRUE(CollectTypes());
    std::shared_ptr<CClassTypeInfo> previous;
    for (const std::string& name : names) {
        std::shared_ptr<CClassTypeInfo> record = FindClassByName(name);
        if (!record) {
            ADD_FAILURE() << name << " is not registered";
            continue;
        }
        if (previous) {
            EXPECT_LT(previous->GetTypeNumber(), record->GetTypeNumber()) << previous->GetName() << " before " << name;
        }
        previous = record;
    }
}

inline void ExpectTypeNumbersInTableOrder(const std::vector<SCollectionClass>& table)
{
    std::vector<std::string> names;
    for (const SCollectionClass& entry : table)
        names.emplace_back(entry.name);
    ExpectTypeNumbersInTableOrder(names);
}

// Classes that declare nothing of their own show exactly their base's
// fields and functions; classes not built yet are skipped.
inline void ExpectClassesShowTheirBasesMembers(const std::vector<const char*>& names)
{
    ASSERT_TRUE(CollectTypes());
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::shared_ptr<CClassTypeInfo> record = FindClassByName(name);
        if (!record)
            continue;
        std::shared_ptr<CClassTypeInfo> base = record->GetBaseType();
        ASSERT_TRUE(base);
        EXPECT_EQ(record->GetFieldCount(), base->GetFieldCount());
        EXPECT_EQ(record->GetFunctionCount(), base->GetFunctionCount());
    }
}

} // namespace Kelvo::Test
