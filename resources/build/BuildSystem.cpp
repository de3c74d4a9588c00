#include "resources/build/BuildSystem.h"

#include "core/base/Log.h"
#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/IHierarchy.h"
#include "resources/build/BuildSettingsBuild.h"
#include "resources/build/BuildSettingsTree.h"
#include "resources/build/SoundSettings.h"

#include <vector>

namespace Kelvo {

namespace {

constexpr const char* kConfigurationName = "BuildSystemConfiguration";
constexpr const char* kSetsDefinitionsName = "ResourcesSetsDefinitons";
constexpr const char* kBuildsDefinitionsName = "BuildsDefinitons";
// The project file's "meskproject" gives way to this.
constexpr const char* kSettingsExtension = "kelvobuilds";
constexpr size_t kReplacedLength = 11;

} // namespace

CBuildSystem::CBuildSystem()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IConfig> config = core ? core->GetConfig() : nullptr;
    std::string project;
    if (!config || !config->GetString("STARTUP_PROJECT", project))
        return;
    // A shorter name has no ending to replace.
    if (project.size() < kReplacedLength) {
        Log("Build settings: the start-up project name \"%s\" is too short", project.c_str());
        return;
    }
    m_FilePath = project.substr(0, project.size() - kReplacedLength) + kSettingsExtension;
    m_Hierarchy = core->CreateHierarchy(true);
    if (!m_Hierarchy)
        return;

    std::shared_ptr<IFileSystem> files = core->GetFileSystem();
    if (files && files->FileExists(m_FilePath)) {
        m_Folder = files->GetSourceFolder(m_FilePath);
        m_Hierarchy->LoadMapEx(m_FilePath, true);
        std::shared_ptr<CHierarchyObject> root = m_Hierarchy->GetRoot();
        if (root) {
            m_ResourcesSetsDefinitions =
                std::dynamic_pointer_cast<CBuildSettings_ResSetDefinitions>(root->FindChild(kSetsDefinitionsName));
            m_BuildsDefinitions =
                std::dynamic_pointer_cast<CBuildSettings_BuildDefinitions>(root->FindChild(kBuildsDefinitionsName));
        }
        return;
    }
    CreateDefaultConfiguration(*m_Hierarchy);
    m_Folder = files ? files->GetSourceFolder(project) : std::string();
    SaveBuildSettings();
}

CBuildSystem::~CBuildSystem()
{
    // The tree's objects hold links to each other and to the map.
    if (m_Hierarchy && m_Hierarchy->IsOpen())
        m_Hierarchy->Clear();
}

void CBuildSystem::CreateDefaultConfiguration(IHierarchy& hierarchy)
{
    std::shared_ptr<CHierarchyObject> root = hierarchy.CreateObjectEx(kConfigurationName, "CHierarchyRoot", nullptr);
    if (!root)
        return;
    root->SetName(kConfigurationName);
    hierarchy.SetName(kConfigurationName);
    m_ResourcesSetsDefinitions = std::dynamic_pointer_cast<CBuildSettings_ResSetDefinitions>(
        root->CreateChild("CBuildSettings_ResSetDefinitions", kSetsDefinitionsName));
    m_BuildsDefinitions = std::dynamic_pointer_cast<CBuildSettings_BuildDefinitions>(
        root->CreateChild("CBuildSettings_BuildDefinitions", kBuildsDefinitionsName));
}

std::shared_ptr<IHierarchy> CBuildSystem::GetBuildSettings()
{
    return m_Hierarchy;
}

void CBuildSystem::SaveBuildSettings()
{
    if (m_Hierarchy && !m_Hierarchy->SaveSourceFile(m_FilePath, m_Folder))
        Log("Build settings: %s could not be saved", m_FilePath.c_str());
}

std::shared_ptr<CBuildSettings_Build> CBuildSystem::GetBuild(const std::string& name)
{
    std::shared_ptr<CBuildSettings_BuildDefinitions> builds = m_BuildsDefinitions.lock();
    if (!builds || !m_Hierarchy)
        return nullptr;
    if (auto build = std::dynamic_pointer_cast<CBuildSettings_Build>(builds->FindChild(name)))
        return build;
    if (name.compare(0, 7, "default") == 0)
        return CreateBuild(name);
    return nullptr;
}

std::shared_ptr<CBuildSettings_Build> CBuildSystem::CreateBuild(const std::string& name)
{
    std::shared_ptr<CBuildSettings_ResSetDefinitions> sets = m_ResourcesSetsDefinitions.lock();
    std::shared_ptr<CBuildSettings_BuildDefinitions> builds = m_BuildsDefinitions.lock();
    if (!sets || !builds)
        return nullptr;
    auto build = std::dynamic_pointer_cast<CBuildSettings_Build>(builds->CreateChild("CBuildSettings_Build", name));
    if (!build)
        return nullptr;
    build->SetPlatform(name == "default_mac" ? TARGET_PLATFORM_MACOSX : TARGET_PLATFORM_WINDOWS);
    build->SetMultivalueGroups({});
    build->ApplyDefaults();

    auto group =
        std::dynamic_pointer_cast<CBuildSettings_ResSetGroup>(sets->CreateChild("CBuildSettings_ResSetGroup", name));
    if (!group)
        return build;
    group->SetTargetPlatform(build->GetPlatform());
    group->CreateChild("CBuildSettings_ResourcesSet", "all");
    build->SetResourcesSetsGroup(group);
    if (std::shared_ptr<CBuildSettings_ResourcesSet> set = build->GetResourcesSet("all"))
        set->ApplyDefaults();
    return build;
}

} // namespace Kelvo
