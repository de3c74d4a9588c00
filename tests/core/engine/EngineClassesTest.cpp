#include "core/engine/creation/EngineClasses.h"

#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/ClassRoundTrip.h"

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

// Abstract classes stay out of the lists offered for new objects; project
// nodes mark their fields for the editor.
TEST(EngineClasses, ClassesCarryTheirClassFlags)
{
    RegisterEngineClasses();
    CollectTypes();
    const struct
    {
        const char* Name;
        uint32_t Flags;
    } cases[] = {
        {"CRttiClass", CLASS_FLAG_ABSTRACT},
        {"CBaseScene2D", CLASS_FLAG_ABSTRACT},
        {"CAchievement", CLASS_FLAG_ABSTRACT},
        {"CProgressControler", CLASS_FLAG_ABSTRACT},
        {"CInvOpenBehavior", CLASS_FLAG_ABSTRACT},
        {"CItemV2Owner", CLASS_FLAG_ABSTRACT},
        {"CPageContainerAction", CLASS_FLAG_ABSTRACT},
        {"CWidgetComponent", CLASS_FLAG_ABSTRACT},
        {"CSokobanObject", CLASS_FLAG_ABSTRACT},
        {"CActionKey", CLASS_FLAG_ABSTRACT | CLASS_FLAG_COMPONENT},
        {"CCursorPreset", CLASS_FLAG_PROJECT_NODE},
        {"CItemLogicSettings", CLASS_FLAG_PROJECT_NODE},
        {"CItemsSettings", CLASS_FLAG_PROJECT_NODE},
        {"CObjectHighlightSettings", CLASS_FLAG_PROJECT_NODE},
        {"CParticleSystem", CLASS_FLAG_COMPONENT | CLASS_FLAG_ROOT},
        {"CProject", CLASS_FLAG_PROJECT_NODE | CLASS_FLAG_COMPONENT | CLASS_FLAG_ROOT},
        {"CHierarchyRoot", CLASS_FLAG_ROOT},
        {"CActionLogic", CLASS_FLAG_ACTION},
        {"CCondition", CLASS_FLAG_CONDITION},
        {"CScenarioProgressControler", 0},
    };
    for (const auto& c : cases) {
        auto record = FindClassByName(c.Name);
        ASSERT_TRUE(record) << c.Name;
        EXPECT_EQ(record->GetClassFlags(), c.Flags) << c.Name;
    }
}

// Being abstract only keeps a class out of the lists for new objects: maps
// still hold objects of these bases, made by name and stored as any other.
TEST(EngineClasses, AbstractBasesStillSurviveTheirStoredForms)
{
    RegisterEngineClasses();
    ASSERT_TRUE(CollectTypes());
    CMesk core;
    IMesk* previous = GetMeskInstance();
    SetMeskInstance(&core);
    for (const char* name : {"CBaseScene2D", "CAchievement", "CProgressControler", "CInvOpenBehavior", "CItemV2Owner",
                             "CPageContainerAction", "CWidgetComponent", "CSokobanObject", "CActionKey"}) {
        std::shared_ptr<CClassTypeInfo> record = FindClassByName(name);
        ASSERT_TRUE(record) << name;
        EXPECT_EQ(Kelvo::Test::CheckClassRoundTrips(record), "") << name;
    }
    SetMeskInstance(previous);
}

} // namespace
} // namespace Kelvo
