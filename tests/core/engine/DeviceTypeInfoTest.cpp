#include "core/engine/DeviceTypeInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvo {
namespace {

struct SDeviceCase
{
    int id;
    const char* name;
    const char* displayName;
    int platform;
    std::vector<SDisplayMode> modes;
    const char* dpi;
    const char* dragOffset;
    const char* dictionaries;
    const char* lowResources; // null: no such property
};

const char* const kDesktop = "text.xml";
const char* const kIos = "text.xml,text_ios.xml";
const char* const kKindle = "text.xml,text_ios.xml,text_kindle_fire.xml";

const SDeviceCase kDeviceTable[] = {
    {1, "windows", "Windows", 0, {{1024, 768, 1}, {1280, 768, 1}, {1366, 768, 1}}, "96.0", "0:0", kDesktop, nullptr},
    {2, "macosx", "Mac OS X", 1, {{1024, 768, 1}, {1280, 768, 1}}, "96.0", "0:0", kDesktop, nullptr},
    {3, "iphone", "iPhone", 2, {{480, 320, 1}}, "163.0", "-35:-35", kIos, "480:320"},
    {4, "iphone4", "iPhone4", 2, {{480, 320, 2}}, "326.0", "-70:-70", kIos, nullptr},
    {5, "iphone4s", "iPhone4s", 2, {{480, 320, 2}}, "326.0", "-70:-70", kIos, nullptr},
    {6, "iphone5", "iPhone5", 2, {{568, 320, 2}}, "326.0", "-70:-70", kIos, nullptr},
    {7, "ipad", "iPad", 2, {{1024, 768, 1}}, "132.0", "-35:-35", kIos, "0:0"},
    {8, "ipad2", "iPad2", 2, {{1024, 768, 1}}, "132.0", "-35:-35", kIos, "0:0"},
    {9, "ipad3", "iPad3", 2, {{1024, 768, 2}}, "264.0", "-70:-70", kIos, "0:0"},
    {10, "android_smartphone", "Android Smartphone", 3, {{800, 480, 1}}, "233.0", "-25:-25", kIos, "480:320"},
    {11, "android_smartphone_low", "Android Smartphone Low", 3, {{480, 320, 1}}, "181.0", "-25:-25", kIos, "480:320"},
    {12, "android_tablet", "Android Tablet", 3, {{1280, 800, 1}}, "149.0", "-25:-25", kIos, "0:0"},
    {13, "kindle_fire", "Kindle Fire", 3, {{1024, 580, 1}}, "169.0", "-70:-70", kKindle, "0:0"},
    {14, "metro", "Metro", 4, {{1024, 768, 1}, {1280, 768, 1}}, "149.0", "-25:-25",
     "text.xml,text_ios.xml,text_metro.xml", "0:0"},
    {15, "Android_ETC_320p_Smartphone", "Android_ETC_320p_Smartphone", 3, {{480, 320, 1}}, "181.0", "-25:-25", kIos,
     nullptr},
    {16, "Android_ETC_480p_Smartphone", "Android_ETC_480p_Smartphone", 3, {{800, 480, 1}}, "233.0", "-40:-40", kIos,
     nullptr},
    {17, "Android_ETC_720p_Smartphone", "Android_ETC_720p_Smartphone", 3, {{1280, 720, 1}}, "285.0", "-70:-70", kIos,
     nullptr},
    {18, "Android_PVR_320p_Smartphone", "Android_PVR_320p_Smartphone", 3, {{480, 320, 1}}, "181.0", "-25:-25", kIos,
     nullptr},
    {19, "Android_PVR_480p_Smartphone", "Android_PVR_480p_Smartphone", 3, {{800, 480, 1}}, "233.0", "-40:-40", kIos,
     nullptr},
    {20, "Android_PVR_720p_Smartphone", "Android_PVR_720p_Smartphone", 3, {{1280, 720, 1}}, "285.0", "-70:-70", kIos,
     nullptr},
    {21, "Android_DDS_320p_Smartphone", "Android_DDS_320p_Smartphone", 3, {{480, 320, 1}}, "181.0", "-25:-25", kIos,
     nullptr},
    {22, "Android_DDS_480p_Smartphone", "Android_DDS_480p_Smartphone", 3, {{800, 480, 1}}, "233.0", "-40:-40", kIos,
     nullptr},
    {23, "Android_DDS_720p_Smartphone", "Android_DDS_720p_Smartphone", 3, {{1280, 720, 1}}, "285.0", "-70:-70", kIos,
     nullptr},
    {24, "Android_ETC_480p_Tablet", "Android_ETC_480p_Tablet", 3, {{800, 480, 1}}, "169.0", "-35:-35", kIos, nullptr},
    {25, "Android_ETC_720p_Tablet", "Android_ETC_720p_Tablet", 3, {{1200, 800, 1}}, "149.0", "-35:-35", kIos, nullptr},
    {26, "Android_PVR_480p_Tablet", "Android_PVR_480p_Tablet", 3, {{800, 480, 1}}, "169.0", "-35:-35", kIos, nullptr},
    {27, "Android_PVR_720p_Tablet", "Android_PVR_720p_Tablet", 3, {{1200, 800, 1}}, "149.0", "-35:-35", kIos, nullptr},
    {28, "Android_DDS_480p_Tablet", "Android_DDS_480p_Tablet", 3, {{800, 480, 1}}, "169.0", "-35:-35", kIos, nullptr},
    {29, "Android_DDS_720p_Tablet", "Android_DDS_720p_Tablet", 3, {{1200, 800, 1}}, "149.0", "-35:-35", kIos, nullptr},
    {30, "kindle_fire_2", "Kindle Fire 2", 3, {{1024, 580, 1}}, "169.0", "-70:-70", kKindle, nullptr},
    {31, "kindle_fire_hd89", "Kindle Fire HD 8,9\"", 3, {{1920, 1200, 1}}, "254.0", "-70:-70", kKindle, nullptr},
    {32, "kindle_fire_hd7", "Kindle Fire HD 7\"", 3, {{1280, 800, 1}}, "216.0", "-70:-70", kKindle, nullptr},
    {33, "Deprecated_Android_Tablet_43", "Deprecated_Android_Tablet_43", 3, {{1024, 720, 1}}, "169.0", "-70:-70",
     kKindle, nullptr},
    {34, "nook_hd_plus", "NOOK HD+", 3, {{1920, 1280, 1}}, "256.0", "-70:-70", kDesktop, nullptr},
    {35, "nook_hd", "NOOK HD", 3, {{1440, 900, 1}}, "243.0", "-70:-70", kDesktop, nullptr},
    {36, "nook_tablet", "NOOK Tablet", 3, {{1024, 600, 1}}, "169.0", "-70:-70", kDesktop, nullptr},
    {37, "phone8_480p", "Windows Phone 8", 5, {{800, 480, 1}}, "233.0", "-40:-40", kDesktop, nullptr},
    {38, "phone8_720p", "Windows Phone 8", 5, {{1280, 720, 1}}, "332.0", "-70:-70", kDesktop, nullptr},
};

std::string PropertyOrNone(const IDeviceTypeInfo& device, const char* key)
{
    const char* value = device.GetProperty(key);
    return value ? value : "<none>";
}

TEST(BuiltInDevices, MatchTheDeviceTable)
{
    const std::vector<std::shared_ptr<IDeviceTypeInfo>>& devices = GetBuiltInDevices();
    ASSERT_EQ(devices.size(), std::size(kDeviceTable));
    for (size_t i = 0; i < devices.size(); ++i) {
        const IDeviceTypeInfo& device = *devices[i];
        const SDeviceCase& expected = kDeviceTable[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(device.GetId(), expected.id);
        EXPECT_STREQ(device.GetName(), expected.name);
        EXPECT_STREQ(device.GetDisplayName(), expected.displayName);
        EXPECT_EQ(device.GetPlatform(), expected.platform);
        ASSERT_EQ(device.GetDisplayModes().size(), expected.modes.size());
        for (size_t m = 0; m < expected.modes.size(); ++m) {
            EXPECT_EQ(device.GetDisplayModes()[m].width, expected.modes[m].width);
            EXPECT_EQ(device.GetDisplayModes()[m].height, expected.modes[m].height);
            EXPECT_EQ(device.GetDisplayModes()[m].scale, expected.modes[m].scale);
        }
        EXPECT_EQ(PropertyOrNone(device, "DPI"), expected.dpi);
        EXPECT_EQ(PropertyOrNone(device, "DragOffset"), expected.dragOffset);
        EXPECT_EQ(PropertyOrNone(device, "Dictionaries"), expected.dictionaries);
        EXPECT_EQ(PropertyOrNone(device, "LowResourcesResolution"),
                  expected.lowResources ? expected.lowResources : "<none>");
    }
    EXPECT_EQ(&devices, &GetBuiltInDevices());
}

TEST(BuiltInDevices, CarrySceneFactorsUpToDevice14)
{
    struct SFactorCase
    {
        int id;
        const char* sceneType;
        const char* downscale;
        const char* zoom;
    };
    const SFactorCase cases[] = {
        {1, "Location", "1.0", "1.0"}, {3, "Cutscene", "0.42", "1.0"}, {3, "Diary", "0.5", "1.0"},
        {4, "HO", "1.0", "2.0"},       {6, "Mainmenu", "0.84", "1.0"}, {9, "HO", "1.0", "1.8"},
        {10, "Location", "0.625", "1.0"}, {11, "HO", "0.750", "2.0"}, {11, "Minigame", "0.750", "1.0"},
        {13, "Dialog", "0.8", "1.0"},  {13, "Minigame", "1.0", "1.0"}, {14, "HO", "1.0", "1.8"},
    };
    const std::vector<std::shared_ptr<IDeviceTypeInfo>>& devices = GetBuiltInDevices();
    for (const SFactorCase& c : cases) {
        const IDeviceTypeInfo& device = *devices[static_cast<size_t>(c.id - 1)];
        const std::string type = std::string("SceneType(") + c.sceneType + ")";
        EXPECT_EQ(PropertyOrNone(device, ("AtlasDownscaleFactor." + type).c_str()), c.downscale) << c.id << type;
        EXPECT_EQ(PropertyOrNone(device, ("MaxZoomFactor." + type).c_str()), c.zoom) << c.id << type;
    }
    for (size_t id = 1; id <= devices.size(); ++id) {
        const bool has = devices[id - 1]->GetProperty("MaxZoomFactor.SceneType(Dialog)") != nullptr;
        EXPECT_EQ(has, id <= 14) << id;
    }
}

TEST(DeviceTypeInfo, PropertiesStoreAndOverwrite)
{
    std::shared_ptr<IDeviceTypeInfo> device = CDeviceTypeInfo::Create(99, "test", "Test", {{10, 20, 1.5f}}, 3);
    EXPECT_EQ(device->GetId(), 99);
    EXPECT_EQ(device->GetDisplayModes()[0].scale, 1.5f);
    EXPECT_EQ(device->GetProperty("DPI"), nullptr);
    EXPECT_EQ(device->GetProperty(nullptr), nullptr);
    device->SetProperty("DPI", "100");
    device->SetProperty("DPI", "120");
    device->SetProperty("Empty", nullptr);
    device->SetProperty(nullptr, "ignored");
    EXPECT_STREQ(device->GetProperty("DPI"), "120");
    EXPECT_STREQ(device->GetProperty("Empty"), "");
}

} // namespace
} // namespace Kelvo
