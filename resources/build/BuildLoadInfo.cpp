#include "resources/build/BuildLoadInfo.h"

#include "core/base/Log.h"
#include "core/engine/NameTables.h"
#include "core/engine/interface/ILoadInfo.h"
#include "core/engine/interface/IMesk.h"
#include "resources/build/BuildSettingsBuild.h"
#include "resources/build/BuildSystem.h"
#include "resources/build/SoundSettings.h"

#include <algorithm>

namespace Kelvo {

namespace {

std::shared_ptr<CBuildSettings_ResourcesSet> SetForPlatform(const CBuildSettings_Build& build,
                                                            const std::string& platform)
{
    std::shared_ptr<CBuildSettings_ResourcesSet> last;
    const int count = build.GetResourcesSetCount();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<CBuildSettings_ResourcesSet> set = build.GetResourcesSetAt(i);
        if (!set)
            continue;
        const std::vector<std::string>& devices = set->GetSupportedDevices();
        if (std::find(devices.begin(), devices.end(), platform) != devices.end())
            return set;
        last = set;
    }
    return last;
}

} // namespace

bool LoadFromBuild(ILoadInfo& loadInfo, const std::shared_ptr<CBuildSettings_Build>& build, const char* platform,
                   const char* language)
{
    if (!build)
        return false;
    std::shared_ptr<CBuildSettings_ResourcesSet> set = SetForPlatform(*build, platform ? platform : "windows");
    if (!set) {
        Log("Build %s has no resources set", build->GetName().c_str());
        return false;
    }
    SBuildLoadValues values;
    values.m_Language = language ? language : "en";
    values.m_TextFiles = set->GetTextFiles();
    if (!set->CopyMultivalueGroups(values.m_MultivalueGroups))
        values.m_MultivalueGroups = build->GetMultivalueGroups();
    values.m_FontDescription = set->GetFontsDefinitionsFile();
    values.m_VideoExtension = MovieExtensionName(set->GetVideoSettings().m_Container);
    for (size_t i = 0; i < values.m_MaxZoomFactors.size(); ++i)
        values.m_MaxZoomFactors[i] = set->GetMaxZoomFactor(static_cast<int>(i));
    loadInfo.ApplyBuild(values);
    return true;
}

bool SetUpBuild(ILoadInfo& loadInfo, const std::string& buildName, const std::string& device,
                const std::string& language, std::vector<std::string>& deviceGroups)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<CBuildSystem> buildSystem = core ? core->CreateBuildSystem() : nullptr;
    if (!buildSystem)
        return false;
    std::shared_ptr<CBuildSettings_Build> build = buildSystem->GetBuild(buildName);
    if (!build)
        Log("Build %s is not in the build settings", buildName.c_str());
    if (!LoadFromBuild(loadInfo, build, device.c_str(), language.empty() ? "en" : language.c_str()))
        return false;
    deviceGroups = loadInfo.GetMultivalueGroups();
    return true;
}

} // namespace Kelvo
