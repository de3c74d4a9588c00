#include "core/engine/DeviceTypeInfo.h"

#include "core/base/NumberParsing.h"
#include "core/base/StringLists.h"
#include "core/engine/interface/IMesk.h"

#include <array>

namespace Kelvo {

CDeviceTypeInfo::CDeviceTypeInfo(int id, std::string name, std::string displayName, std::vector<SDisplayMode> modes,
                                 int platform)
    : m_Id(id)
    , m_Name(std::move(name))
    , m_DisplayName(std::move(displayName))
    , m_DisplayModes(std::move(modes))
    , m_Platform(platform)
{
}

std::shared_ptr<IDeviceTypeInfo> CDeviceTypeInfo::Create(int id, const std::string& name,
                                                         const std::string& displayName,
                                                         const std::vector<SDisplayMode>& modes, int platform)
{
    return std::make_shared<CDeviceTypeInfo>(id, name, displayName, modes, platform);
}

int CDeviceTypeInfo::GetId() const
{
    return m_Id;
}

const char* CDeviceTypeInfo::GetName() const
{
    return m_Name.c_str();
}

const char* CDeviceTypeInfo::GetDisplayName() const
{
    return m_DisplayName.c_str();
}

int CDeviceTypeInfo::GetPlatform() const
{
    return m_Platform;
}

const std::vector<SDisplayMode>& CDeviceTypeInfo::GetDisplayModes() const
{
    return m_DisplayModes;
}

void CDeviceTypeInfo::SetProperty(const char* key, const char* value)
{
    if (key)
        m_Properties[key] = value ? value : "";
}

const char* CDeviceTypeInfo::GetProperty(const char* key) const
{
    if (!key)
        return nullptr;
    auto found = m_Properties.find(key);
    return found == m_Properties.end() ? nullptr : found->second.c_str();
}

namespace {

struct SDeviceRow
{
    int id;
    const char* name;
    const char* displayName;
    int platform;
    const char* displayModes;
    const char* properties;
};

const SDeviceRow kDevices[] = {
    {1, "windows", "Windows", 0, "1024x768:1, 1280x768:1, 1366x768:1",
     "DPI=96.0; DragOffset=0:0; Dictionaries=text.xml"},
    {2, "macosx", "Mac OS X", 1, "1024x768:1, 1280x768:1", "DPI=96.0; DragOffset=0:0; Dictionaries=text.xml"},
    {3, "iphone", "iPhone", 2, "480x320:1",
     "DPI=163.0; DragOffset=-35:-35; Dictionaries=text.xml,text_ios.xml; LowResourcesResolution=480:320"},
    {4, "iphone4", "iPhone4", 2, "480x320:2", "DPI=326.0; DragOffset=-70:-70; Dictionaries=text.xml,text_ios.xml"},
    {5, "iphone4s", "iPhone4s", 2, "480x320:2", "DPI=326.0; DragOffset=-70:-70; Dictionaries=text.xml,text_ios.xml"},
    {6, "iphone5", "iPhone5", 2, "568x320:2", "DPI=326.0; DragOffset=-70:-70; Dictionaries=text.xml,text_ios.xml"},
    {7, "ipad", "iPad", 2, "1024x768:1",
     "DPI=132.0; DragOffset=-35:-35; Dictionaries=text.xml,text_ios.xml; LowResourcesResolution=0:0"},
    {8, "ipad2", "iPad2", 2, "1024x768:1",
     "DPI=132.0; DragOffset=-35:-35; Dictionaries=text.xml,text_ios.xml; LowResourcesResolution=0:0"},
    {9, "ipad3", "iPad3", 2, "1024x768:2",
     "DPI=264.0; DragOffset=-70:-70; Dictionaries=text.xml,text_ios.xml; LowResourcesResolution=0:0"},
    {10, "android_smartphone", "Android Smartphone", 3, "800x480:1",
     "DPI=233.0; DragOffset=-25:-25; Dictionaries=text.xml,text_ios.xml; LowResourcesResolution=480:320"},
    {11, "android_smartphone_low", "Android Smartphone Low", 3, "480x320:1",
     "DPI=181.0; DragOffset=-25:-25; Dictionaries=text.xml,text_ios.xml; LowResourcesResolution=480:320"},
    {12, "android_tablet", "Android Tablet", 3, "1280x800:1",
     "DPI=149.0; DragOffset=-25:-25; Dictionaries=text.xml,text_ios.xml; LowResourcesResolution=0:0"},
    {13, "kindle_fire", "Kindle Fire", 3, "1024x580:1",
     "DPI=169.0; DragOffset=-70:-70; Dictionaries=text.xml,text_ios.xml,text_kindle_fire.xml; "
     "LowResourcesResolution=0:0"},
    {14, "metro", "Metro", 4, "1024x768:1, 1280x768:1",
     "DPI=149.0; DragOffset=-25:-25; Dictionaries=text.xml,text_ios.xml,text_metro.xml; LowResourcesResolution=0:0"},
    {15, "Android_ETC_320p_Smartphone", "Android_ETC_320p_Smartphone", 3, "480x320:1",
     "DPI=181.0; DragOffset=-25:-25; Dictionaries=text.xml,text_ios.xml"},
    {16, "Android_ETC_480p_Smartphone", "Android_ETC_480p_Smartphone", 3, "800x480:1",
     "DPI=233.0; DragOffset=-40:-40; Dictionaries=text.xml,text_ios.xml"},
    {17, "Android_ETC_720p_Smartphone", "Android_ETC_720p_Smartphone", 3, "1280x720:1",
     "DPI=285.0; DragOffset=-70:-70; Dictionaries=text.xml,text_ios.xml"},
    {18, "Android_PVR_320p_Smartphone", "Android_PVR_320p_Smartphone", 3, "480x320:1",
     "DPI=181.0; DragOffset=-25:-25; Dictionaries=text.xml,text_ios.xml"},
    {19, "Android_PVR_480p_Smartphone", "Android_PVR_480p_Smartphone", 3, "800x480:1",
     "DPI=233.0; DragOffset=-40:-40; Dictionaries=text.xml,text_ios.xml"},
    {20, "Android_PVR_720p_Smartphone", "Android_PVR_720p_Smartphone", 3, "1280x720:1",
     "DPI=285.0; DragOffset=-70:-70; Dictionaries=text.xml,text_ios.xml"},
    {21, "Android_DDS_320p_Smartphone", "Android_DDS_320p_Smartphone", 3, "480x320:1",
     "DPI=181.0; DragOffset=-25:-25; Dictionaries=text.xml,text_ios.xml"},
    {22, "Android_DDS_480p_Smartphone", "Android_DDS_480p_Smartphone", 3, "800x480:1",
     "DPI=233.0; DragOffset=-40:-40; Dictionaries=text.xml,text_ios.xml"},
    {23, "Android_DDS_720p_Smartphone", "Android_DDS_720p_Smartphone", 3, "1280x720:1",
     "DPI=285.0; DragOffset=-70:-70; Dictionaries=text.xml,text_ios.xml"},
    {24, "Android_ETC_480p_Tablet", "Android_ETC_480p_Tablet", 3, "800x480:1",
     "DPI=169.0; DragOffset=-35:-35; Dictionaries=text.xml,text_ios.xml"},
    {25, "Android_ETC_720p_Tablet", "Android_ETC_720p_Tablet", 3, "1200x800:1",
     "DPI=149.0; DragOffset=-35:-35; Dictionaries=text.xml,text_ios.xml"},
    {26, "Android_PVR_480p_Tablet", "Android_PVR_480p_Tablet", 3, "800x480:1",
     "DPI=169.0; DragOffset=-35:-35; Dictionaries=text.xml,text_ios.xml"},
    {27, "Android_PVR_720p_Tablet", "Android_PVR_720p_Tablet", 3, "1200x800:1",
     "DPI=149.0; DragOffset=-35:-35; Dictionaries=text.xml,text_ios.xml"},
    {28, "Android_DDS_480p_Tablet", "Android_DDS_480p_Tablet", 3, "800x480:1",
     "DPI=169.0; DragOffset=-35:-35; Dictionaries=text.xml,text_ios.xml"},
    {29, "Android_DDS_720p_Tablet", "Android_DDS_720p_Tablet", 3, "1200x800:1",
     "DPI=149.0; DragOffset=-35:-35; Dictionaries=text.xml,text_ios.xml"},
    {30, "kindle_fire_2", "Kindle Fire 2", 3, "1024x580:1",
     "DPI=169.0; DragOffset=-70:-70; Dictionaries=text.xml,text_ios.xml,text_kindle_fire.xml"},
    {31, "kindle_fire_hd89", "Kindle Fire HD 8,9\"", 3, "1920x1200:1",
     "DPI=254.0; DragOffset=-70:-70; Dictionaries=text.xml,text_ios.xml,text_kindle_fire.xml"},
    {32, "kindle_fire_hd7", "Kindle Fire HD 7\"", 3, "1280x800:1",
     "DPI=216.0; DragOffset=-70:-70; Dictionaries=text.xml,text_ios.xml,text_kindle_fire.xml"},
    {33, "Deprecated_Android_Tablet_43", "Deprecated_Android_Tablet_43", 3, "1024x720:1",
     "DPI=169.0; DragOffset=-70:-70; Dictionaries=text.xml,text_ios.xml,text_kindle_fire.xml"},
    {34, "nook_hd_plus", "NOOK HD+", 3, "1920x1280:1", "DPI=256.0; DragOffset=-70:-70; Dictionaries=text.xml"},
    {35, "nook_hd", "NOOK HD", 3, "1440x900:1", "DPI=243.0; DragOffset=-70:-70; Dictionaries=text.xml"},
    {36, "nook_tablet", "NOOK Tablet", 3, "1024x600:1", "DPI=169.0; DragOffset=-70:-70; Dictionaries=text.xml"},
    {37, "phone8_480p", "Windows Phone 8", 5, "800x480:1", "DPI=233.0; DragOffset=-40:-40; Dictionaries=text.xml"},
    {38, "phone8_720p", "Windows Phone 8", 5, "1280x720:1", "DPI=332.0; DragOffset=-70:-70; Dictionaries=text.xml"},
};

constexpr std::array<const char*, 8> kSceneTypes = {"Location", "HO",   "Cutscene", "Minigame",
                                                    "Diary",    "Zoom", "Mainmenu", "Dialog"};

// Atlas downscale factor and maximum zoom per scene type, devices 1 to 14.
struct SSceneFactors
{
    const char* downscale;
    const char* zoom;
};

using SceneFactorRow = std::array<SSceneFactors, kSceneTypes.size()>;

constexpr SSceneFactors kOne = {"1.0", "1.0"};
constexpr SceneFactorRow kAllOne = {kOne, kOne, kOne, kOne, kOne, kOne, kOne, kOne};
constexpr SceneFactorRow kRetina = {{{"1.0", "2.0"}, {"1.0", "2.0"}, {"0.84", "1.0"}, {"1.0", "1.0"}, {"0.84", "1.0"},
                                     {"1.0", "1.0"}, {"0.84", "1.0"}, {"1.0", "1.0"}}};
constexpr SceneFactorRow kTablet = {kOne, {"1.0", "1.8"}, kOne, kOne, kOne, kOne, kOne, kOne};

const SceneFactorRow kSceneFactors[] = {
    kAllOne,
    kAllOne,
    {{{"0.63", "2.0"}, {"0.63", "2.0"}, {"0.42", "1.0"}, {"0.63", "1.0"}, {"0.5", "1.0"}, {"0.5", "1.0"},
      {"0.42", "1.0"}, {"0.63", "1.0"}}},
    kRetina,
    kRetina,
    kRetina,
    kTablet,
    kTablet,
    kTablet,
    {{{"0.625", "1.0"}, {"1.0", "2.0"}, {"0.625", "1.0"}, {"0.625", "1.0"}, {"0.625", "1.0"}, {"0.625", "1.0"},
      {"0.625", "1.0"}, {"0.625", "1.0"}}},
    {{{"0.375", "1.0"}, {"0.750", "2.0"}, {"0.375", "1.0"}, {"0.750", "1.0"}, {"0.375", "1.0"}, {"0.375", "1.0"},
      {"0.375", "1.0"}, {"0.375", "1.0"}}},
    kTablet,
    {{{"0.8", "1.0"}, {"1.0", "1.8"}, {"0.8", "1.0"}, {"1.0", "1.0"}, {"0.8", "1.0"}, {"0.8", "1.0"},
      {"0.8", "1.0"}, {"0.8", "1.0"}}},
    kTablet,
};

// "WxH:scale" pieces; malformed ones are skipped.
std::vector<SDisplayMode> ParseDisplayModes(const std::string& text)
{
    std::vector<SDisplayMode> modes;
    std::vector<std::string> pieces;
    SplitString(text, pieces, ",", true);
    for (const std::string& piece : pieces) {
        const size_t x = piece.find('x');
        const size_t colon = piece.find(':');
        if (x == std::string::npos || colon == std::string::npos || colon < x)
            continue;
        const std::string width = piece.substr(0, x);
        const std::string height = piece.substr(x + 1, colon - x - 1);
        SDisplayMode mode;
        if (!ParseInt(width.c_str(), static_cast<int>(width.size()), mode.width) || mode.width <= 0)
            continue;
        if (!ParseInt(height.c_str(), static_cast<int>(height.size()), mode.height) || mode.height <= 0)
            continue;
        if (!ParseFloat(piece.c_str() + colon + 1, mode.scale) || !(mode.scale > 0.0f))
            continue;
        modes.push_back(mode);
    }
    return modes;
}

// "key=value" pieces separated by ';'.
void SetProperties(IDeviceTypeInfo& device, const std::string& text)
{
    std::vector<std::string> pieces;
    SplitString(text, pieces, ";", true);
    for (const std::string& piece : pieces) {
        if (piece.empty())
            continue;
        std::vector<std::string> pair;
        SplitString(piece, pair, "=", true);
        device.SetProperty(pair[0].c_str(), pair.size() > 1 ? pair[1].c_str() : "");
    }
}

std::vector<std::shared_ptr<IDeviceTypeInfo>> MakeBuiltInDevices()
{
    std::vector<std::shared_ptr<IDeviceTypeInfo>> devices;
    for (const SDeviceRow& row : kDevices) {
        std::shared_ptr<IDeviceTypeInfo> device =
            CDeviceTypeInfo::Create(row.id, row.name, row.displayName, ParseDisplayModes(row.displayModes), row.platform);
        std::string properties = row.properties;
        const size_t rowIndex = static_cast<size_t>(row.id - 1);
        if (rowIndex < std::size(kSceneFactors)) {
            for (size_t i = 0; i < kSceneTypes.size(); ++i) {
                const SSceneFactors& factors = kSceneFactors[rowIndex][i];
                properties += std::string(";AtlasDownscaleFactor.SceneType(") + kSceneTypes[i] + ")=" + factors.downscale;
                properties += std::string(";MaxZoomFactor.SceneType(") + kSceneTypes[i] + ")=" + factors.zoom;
            }
        }
        SetProperties(*device, properties);
        devices.push_back(std::move(device));
    }
    return devices;
}

} // namespace

const std::vector<std::shared_ptr<IDeviceTypeInfo>>& GetBuiltInDevices()
{
    static const std::vector<std::shared_ptr<IDeviceTypeInfo>> devices = MakeBuiltInDevices();
    return devices;
}

int CurrentDeviceClass()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetDeviceType() : -1;
}

bool IsDesktopDevice()
{
    const int deviceClass = CurrentDeviceClass();
    return deviceClass == 0 || deviceClass == 1;
}

bool IsMobileDevice()
{
    const int deviceClass = CurrentDeviceClass();
    return deviceClass >= 2 && deviceClass <= 5;
}

bool IsDeviceType(int deviceClass)
{
    return CurrentDeviceClass() == deviceClass;
}

} // namespace Kelvo
