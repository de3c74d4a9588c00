#include "resources/build/BuildSettingsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/MeskServices.h"
#include "resources/build/BuildLoadInfo.h"
#include "resources/build/BuildSettingsBuild.h"
#include "resources/build/BuildSystem.h"
#include "resources/build/DeploymentSettings.h"
#include "resources/build/SoundSettings.h"

namespace Kelvo {

void InstallBuildSettings()
{
    AddEngineClasses({
        &CBuildSettings::GetStaticTypeInfo,
        &CBuildSettings_Build::GetStaticTypeInfo,
        &CBuildSettings_ResourcesSet::GetStaticTypeInfo,
        &CBuildSettings_Textures::GetStaticTypeInfo,
        &CBuildSettings_Sounds::GetStaticTypeInfo,
        &CBuildSettings_Videos::GetStaticTypeInfo,
        &CBuildSettings_Texts::GetStaticTypeInfo,
        &CBuildSettings_Fonts::GetStaticTypeInfo,
        &CBuildSettings_ResourcesLocation::GetStaticTypeInfo,
        &CBuildSettings_Deployment::GetStaticTypeInfo,
    });
    MeskFactories().m_CreateBuildSystem = [] { return std::make_shared<CBuildSystem>(); };
    EngineHooks().m_SetUpBuild = &SetUpBuild;
}

} // namespace Kelvo
