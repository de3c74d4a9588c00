#include "core/engine/creation/EngineClasses.h"

#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Kelvo {
namespace {

TEST(EngineClasses, TheOrderNamesEveryClassOnce)
{
    const std::vector<std::string>& order = GetEngineClassOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "CActionKey");
    EXPECT_EQ(order.back(), "CFinishIHOSInstanceAction");
    const std::set<std::string> unique(order.begin(), order.end());
    EXPECT_EQ(unique.size(), order.size());
}

TEST(EngineClasses, EveryListedClassIsRegisteredOnceInTheFixedOrder)
{
    RegisterEngineClasses();
    CollectTypes();
    const std::vector<std::string>& order = GetEngineClassOrder();
    std::set<std::string> seen;
    auto position = order.begin();
    for (TypeRecordAccessor accessor : GetEngineClassList()) {
        ASSERT_NE(accessor, nullptr);
        const std::shared_ptr<CClassTypeInfo>& record = accessor();
        ASSERT_TRUE(record);
        const std::string& name = record->GetName();
        EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
        EXPECT_EQ(FindClassByName(name), record) << name << " is not registered";
        // Later in the order than the entry before it.
        auto found = std::find(position, order.end(), name);
        EXPECT_NE(found, order.end()) << name << " is out of order or no engine class";
        if (found != order.end())
            position = found + 1;
    }
}

TEST(EngineClasses, RunningTheListAgainChangesNothing)
{
    RegisterEngineClasses();
    CollectTypes();
    const std::vector<std::shared_ptr<CTypeInfo>> before = CRTTISystem::Get()->GetRegisteredTypes();
    RegisterEngineClasses();
    CollectTypes();
    EXPECT_EQ(CRTTISystem::Get()->GetRegisteredTypes(), before);
}

} // namespace
} // namespace Kelvo
