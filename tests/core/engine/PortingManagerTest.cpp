#include "core/engine/PortingManager.h"

#include "core/engine/DeviceTypeInfo.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

// A porting manager whose engine core runs on a chosen device.
class Porting : public ::testing::Test
{
protected:
    CPortingManager m_Manager{[this] { return m_CoreDevice; }, [this] { return m_LeftHanded; }};
    std::shared_ptr<IDeviceTypeInfo> m_CoreDevice;
    bool m_LeftHanded = false;
};

TEST_F(Porting, FindsBuiltInDevices)
{
    EXPECT_EQ(m_Manager.FindDeviceByName("Windows"), nullptr);
    ASSERT_NE(m_Manager.FindDeviceByName("windows"), nullptr);
    EXPECT_EQ(m_Manager.FindDeviceByName("windows")->GetId(), 1);
    EXPECT_EQ(m_Manager.FindDeviceByName(nullptr), nullptr);
    ASSERT_NE(m_Manager.FindDeviceById(38), nullptr);
    EXPECT_STREQ(m_Manager.FindDeviceById(38)->GetName(), "phone8_720p");
    EXPECT_EQ(m_Manager.FindDeviceById(0), nullptr);
    EXPECT_EQ(m_Manager.FindDeviceById(39), nullptr);
    EXPECT_EQ(m_Manager.GetDevices(), GetBuiltInDevices());
}

TEST_F(Porting, DictionariesOfTheCoreDevice)
{
    EXPECT_EQ(m_Manager.GetDictionaries(), "");
    m_CoreDevice = m_Manager.FindDeviceById(13);
    EXPECT_EQ(m_Manager.GetDictionaries(), "text.xml;text_ios.xml;text_kindle_fire.xml");
    m_CoreDevice = CDeviceTypeInfo::Create(50, "bare", "Bare", {}, 0);
    EXPECT_EQ(m_Manager.GetDictionaries(), "");
}

TEST_F(Porting, DragOffsetFollowsDeviceAndHand)
{
    struct SCase
    {
        int device;
        bool leftHanded;
        vec2 offset;
    };
    const SCase cases[] = {
        {0, false, {0, 0}},   {3, false, {-35, -35}}, {3, true, {35, -35}},
        {1, false, {0, 0}},   {1, true, {0, 0}},      {16, true, {40, -40}},
    };
    for (const SCase& c : cases) {
        m_CoreDevice = m_Manager.FindDeviceById(c.device);
        m_LeftHanded = c.leftHanded;
        const vec2 offset = m_Manager.GetDragOffset();
        EXPECT_EQ(offset.x, c.offset.x) << c.device << " " << c.leftHanded;
        EXPECT_EQ(offset.y, c.offset.y) << c.device << " " << c.leftHanded;
    }
    CPortingManager unhooked;
    EXPECT_EQ(unhooked.GetDragOffset(), vec2());
}

struct SSelectCase
{
    const char* name;
    std::vector<std::string> preferred;
    const char* coreGroups; // groups of the core's device
    std::vector<const char*> candidates;
    int expected;
};

class SelectGroup : public Porting, public ::testing::WithParamInterface<SSelectCase>
{
};

TEST_P(SelectGroup, TakesTheMostPreferredCandidate)
{
    const SSelectCase& c = GetParam();
    m_CoreDevice = m_Manager.FindDeviceByName("iphone");
    m_Manager.SetDeviceGroups(m_CoreDevice, c.coreGroups);
    m_Manager.SetPreferredGroups(c.preferred);
    EXPECT_EQ(m_Manager.SelectGroup(c.candidates), c.expected);
}

const SSelectCase kSelectCases[] = {
    {"PreferredOverCandidateOrder", {"android", "ios"}, "", {"ios", "default"}, 0},
    {"PreferredNotAmongCandidates", {"android"}, "ios", {"ios", "default"}, -1},
    {"NoCandidates", {"ios"}, "ios", {}, -1},
    {"DeviceGroupsWhenNothingPreferred", {}, " hd , ios,default ", {"default", "ios"}, 1},
    {"DeviceGroupFallsBack", {}, "hd,default", {"ios", "default"}, 1},
    {"DeviceWithoutGroups", {}, "", {"default"}, -1},
    {"ComparisonIsExact", {}, "iOS", {"ios"}, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, SelectGroup, ::testing::ValuesIn(kSelectCases),
                         [](const ::testing::TestParamInfo<SSelectCase>& info) { return info.param.name; });

TEST_F(Porting, SelectGroupFollowsTheCoreDevice)
{
    std::shared_ptr<IDeviceTypeInfo> phone = m_Manager.FindDeviceByName("iphone");
    std::shared_ptr<IDeviceTypeInfo> tablet = m_Manager.FindDeviceByName("ipad");
    m_Manager.SetDeviceGroups(phone, "phone,ios");
    m_Manager.SetDeviceGroups(tablet, "tablet,ios");
    const std::vector<const char*> candidates = {"ios", "tablet", "phone"};
    m_CoreDevice = phone;
    EXPECT_EQ(m_Manager.SelectGroup(candidates), 2);
    m_CoreDevice = tablet;
    EXPECT_EQ(m_Manager.SelectGroup(candidates), 1);
    // A change to the groups of the device in use counts at once.
    m_Manager.SetDeviceGroups(tablet, "ios");
    EXPECT_EQ(m_Manager.SelectGroup(candidates), 0);
    m_CoreDevice.reset();
    EXPECT_EQ(m_Manager.SelectGroup(candidates), -1);
}

TEST_F(Porting, CurrentDeviceGroups)
{
    EXPECT_EQ(m_Manager.GetCurrentDevice(), nullptr);
    EXPECT_TRUE(m_Manager.GetCurrentDeviceGroups().empty());

    std::shared_ptr<IDeviceTypeInfo> device = CDeviceTypeInfo::Create(60, "own", "Own", {}, 2);
    m_Manager.SetDeviceGroups(device, "a, b");
    m_Manager.SetCurrentDevice(device);
    EXPECT_EQ(m_Manager.GetCurrentDevice(), device);
    EXPECT_EQ(m_Manager.GetCurrentDeviceGroups(), (std::vector<std::string>{"a", "b"}));

    m_Manager.SetCurrentDevice(m_Manager.FindDeviceById(1));
    EXPECT_TRUE(m_Manager.GetCurrentDeviceGroups().empty());
    m_Manager.SetCurrentDevice(device);
    m_Manager.SetDeviceGroups(device, "c");
    EXPECT_EQ(m_Manager.GetCurrentDeviceGroups(), (std::vector<std::string>{"c"}));

}

TEST_F(Porting, AllGroupsSortedAndDistinct)
{
    std::vector<std::string> groups = {"stale"};
    m_Manager.GetAllGroups(groups);
    EXPECT_TRUE(groups.empty());
    m_Manager.SetDeviceGroups(m_Manager.FindDeviceById(3), "a, b ");
    m_Manager.SetDeviceGroups(m_Manager.FindDeviceById(4), "b,c,,A");
    m_Manager.GetAllGroups(groups);
    EXPECT_EQ(groups, (std::vector<std::string>{"A", "a", "b", "c"}));
}

TEST_F(Porting, StoredTextAndFlag)
{
    EXPECT_TRUE(m_Manager.IsEnabled());
    EXPECT_FALSE(m_Manager.GetFlag());
    m_Manager.ClearFlag();
    EXPECT_FALSE(m_Manager.GetFlag());
    EXPECT_EQ(m_Manager.GetText(), "");
    m_Manager.SetText("note");
    EXPECT_EQ(m_Manager.GetText(), "note");
}

} // namespace
} // namespace Kelvo
