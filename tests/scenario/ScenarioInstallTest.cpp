#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"
#include "scenario/ScenarioInstall.h"
#include "tests/scenario/ScenarioTestSupport.h"

#include <algorithm>

namespace Kelvo::Test {
namespace {

TEST_F(TimelineTest, EveryTimelineClassIsRegisteredUnderItsBaseAndJoinsTheStartUpListOnce)
{
    struct SClass
    {
        const char* Name;
        const char* Base;
    };
    const SClass classes[] = {
        {"CActionKey", "CHierarchyObject"}, {"CAction", "CActionKey"},       {"CActionColor", "CAction"},
        {"CActionVec2", "CAction"},         {"CActionVec2Sin", "CActionVec2"}, {"CActionVec3", "CAction"},
        {"CActionFloat", "CAction"},        {"CActionBool", "CAction"},       {"CActionQuaternion", "CAction"},
        {"CKey", "CActionKey"},             {"CKeyFireAction", "CKey"},       {"CKeyBool", "CKey"},
        {"CKeyColor", "CKey"},              {"CKeyBaseFloat", "CKey"},        {"CKeyFloat", "CKeyBaseFloat"},
        {"CKeyAngle", "CKeyBaseFloat"},     {"CKeyQuaternion", "CKey"},       {"CKeyString", "CKey"},
        {"CKeyVec2", "CKey"},               {"CKeyVec3", "CKey"},             {"CTrack", "CHierarchyObject"},
        {"CFireActionsTrack", "CTrack"},    {"CScenario", "CHierarchyObject"}, {"CScenarioEx", "CScenario"},
        {"CFaderScenario", "CScenario"},    {"CTimer", "CHierarchyObject"},
        {"CWidget", "CHierarchyObject2D"},  {"CWidgetComponent", "CHierarchyObject"},
        {"CWidgetHitmapComponent", "CWidgetComponent"}, {"CBaseScene2D", "CHierarchyObject"},
        {"CWideScene2D", "CBaseScene2D"},   {"CNonWideScene2D", "CBaseScene2D"},
        {"CZoomingRectangle", "CHierarchyObject2D"},
        {"CScrollBar", "CWidget"},
        {"CScrollArea", "CWidget"},
        {"CProgressScenario", "CBaseProgressBar"},
    };
    InstallScenario();
    InstallScenario();
    const std::vector<TypeRecordAccessor>& list = GetEngineClassList();
    for (const SClass& c : classes) {
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(c.Name);
        ASSERT_TRUE(type) << c.Name;
        ASSERT_TRUE(type->GetBaseType()) << c.Name;
        EXPECT_EQ(type->GetBaseType()->GetName(), c.Base) << c.Name;
        EXPECT_TRUE(m_Map->CreateObjectEx("Made", c.Name, nullptr)) << c.Name;
        EXPECT_EQ(std::count_if(list.begin(), list.end(),
                                [&](TypeRecordAccessor accessor) { return accessor()->GetName() == c.Name; }),
                  1)
            << c.Name;
    }
}

TEST_F(TimelineTest, TheFieldsCarryTheirEditorFlags)
{
    struct SField
    {
        const char* ClassName;
        const char* Field;
        uint32_t Flags;
    };
    const SField fields[] = {{"CTrack", "Property", 0x40},          {"CKey", "Blend Mode", 0x40},
                             {"CKeyAngle", "Position", 0x2},        {"CAction", "Playing Time", 0x1},
                             {"CAction", "Playing", 0x1},           {"CActionVec2", "StartPosition", 0xC01},
                             {"CActionVec2", "Initialized", 0xC01}, {"CActionColor", "Start Color", 0xC01},
                             {"CActionColor", "Color", 0},
                             {"CScenario", "Playing", 0x1},         {"CScenario", "Auto loop", 0},
                             {"CFaderScenario", "Direction", 0x40}, {"CFaderScenario", "Type", 0x40},
                             {"CTimer", "TimeLeft", 0x1},           {"CTimer", "Repeat Left", 0x1},
                             {"CTimer", "TimerPaused", 0x1},        {"CTimer", "Use Fast Forward", 0}};
    for (const SField& f : fields) {
        auto object = m_Map->CreateObjectEx("Made", f.ClassName, nullptr);
        ASSERT_TRUE(object) << f.ClassName;
        std::shared_ptr<IProperty> property = object->FindProperty(f.Field, "");
        ASSERT_TRUE(property) << f.ClassName << " " << f.Field;
        EXPECT_EQ(property->GetFlags() & 0xFFF, f.Flags) << f.ClassName << " " << f.Field;
        m_Map->RemoveObject(object);
    }
    auto key = m_Map->CreateObjectEx("Fire", "CKeyFireAction", nullptr);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->FindProperty("OnFire", "Events"));
}

} // namespace
} // namespace Kelvo::Test
