// The project's texture resources tree: one entry per texture path in the
// group of its state, holding the texture's atlas settings.
#include "core/base/Log.h"
#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/Property.h"
#include "resources/info/ResourceNodeValues.h"
#include "resources/info/TextureInformationManager.h"

#include <array>
#include <vector>

namespace Kelvo {
namespace {

constexpr const char* kTextureGroupClass = "CProject_TextureResources";
constexpr const char* kEntryClass = "CProject_TextureResource";
constexpr const char* kSubGroupClass = "CProject_Group";
constexpr std::array<const char*, 3> kStateGroups = {"missing", "used", "unused"};

using Objects = std::vector<std::shared_ptr<CHierarchyObject>>;

std::shared_ptr<CClassTypeInfo> FindClassNamed(const char* name)
{
    IMesk* core = GetMeskInstance();
    return core ? core->FindClass(name) : nullptr;
}

bool IsOfClass(const std::shared_ptr<CHierarchyObject>& object, const char* name)
{
    const std::shared_ptr<CClassTypeInfo> type = FindClassNamed(name);
    return object && type && object->IsKindOfType(type);
}

Objects CollectEntries(const std::shared_ptr<CHierarchyObject>& below)
{
    Objects out;
    const std::shared_ptr<CClassTypeInfo> type = FindClassNamed(kEntryClass);
    const std::shared_ptr<IHierarchyObjectCollection> found = below && type ? below->CollectObjects(type) : nullptr;
    for (int i = 0; found && i < found->GetCount(); ++i)
        if (std::shared_ptr<CHierarchyObject> entry = found->GetAt(i))
            out.push_back(std::move(entry));
    return out;
}

int32_t IntField(const std::shared_ptr<CHierarchyObject>& object, const char* name)
{
    int32_t value = 0;
    if (const std::shared_ptr<IProperty> property = object->FindProperty(name, ""))
        property->GetInt(value);
    return value;
}

bool BoolField(const std::shared_ptr<CHierarchyObject>& object, const char* name)
{
    bool value = false;
    if (const std::shared_ptr<IProperty> property = object->FindProperty(name, ""))
        property->GetBool(value);
    return value;
}

void MakeStateGroups(const std::shared_ptr<CHierarchyObject>& textures)
{
    for (const char* group : kStateGroups)
        if (!textures->FindChild(group))
            textures->CreateChild(kTextureGroupClass, group);
}

std::shared_ptr<CHierarchyObject> CreateEntry(const std::shared_ptr<CHierarchyObject>& group, const std::string& key)
{
    return group ? group->CreateChild(kEntryClass, key) : nullptr;
}

std::shared_ptr<IHierarchyObjectCollection> FindResourcesRoots(IHierarchy& resources)
{
    const std::shared_ptr<CClassTypeInfo> type = FindClassNamed("CProject_ResourcesRoot");
    return type ? resources.FindObjectsByType(type) : nullptr;
}

// The data folder holding the start-up project, where the project's own files are saved.
std::string StartupProjectFolder()
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IConfig> config = core ? core->GetConfig() : nullptr;
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    std::string project;
    if (!config || !files || !config->GetString("STARTUP_PROJECT", project))
        return {};
    return files->GetSourceFolder(project);
}

} // namespace

std::shared_ptr<IHierarchy> CTextureInformationManager::LoadResourcesHierarchy(const std::string& fileName)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IHierarchy> resources = core ? core->CreateHierarchy(true) : nullptr;
    if (!resources)
        return nullptr;
    resources->LoadMapEx(fileName, true);
    const std::shared_ptr<IHierarchyObjectCollection> roots = FindResourcesRoots(*resources);
    if (roots && roots->GetCount() == 1)
        return resources;
    resources->Clear();
    return nullptr;
}

std::shared_ptr<IHierarchy> CTextureInformationManager::CreateResourcesHierarchy(
    const std::string& fileName, const std::shared_ptr<IHierarchy>& project)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IHierarchy> resources = core ? core->CreateHierarchy(true) : nullptr;
    if (!resources)
        return nullptr;
    UpdateResourcesHierarchy(resources, project);
    if (!resources->SaveSourceFile(fileName, StartupProjectFolder()))
        Log("Texture resources: %s could not be saved", fileName.c_str());
    return resources;
}

std::shared_ptr<IHierarchy> CTextureInformationManager::SynchronizeResourcesHierarchy(
    const std::shared_ptr<IHierarchy>& resources, const std::shared_ptr<IHierarchy>& project)
{
    if (resources)
        UpdateResourcesHierarchy(resources, project);
    return resources;
}

void CTextureInformationManager::UpdateResourcesHierarchy(const std::shared_ptr<IHierarchy>& resources,
                                                          const std::shared_ptr<IHierarchy>& project)
{
    m_Progress.Begin();
    const std::shared_ptr<IHierarchyObjectCollection> roots = FindResourcesRoots(*resources);
    std::shared_ptr<CHierarchyObject> root = roots && roots->GetCount() > 0 ? roots->GetAt(0) : nullptr;
    if (!root)
        root = resources->CreateObjectEx("resources", "CProject_ResourcesRoot", nullptr);
    if (root) {
        GatherTextureInformation(project);
        SynchronizeTextureResources(root);
    }
    m_Progress.Finish();
}

void CTextureInformationManager::SynchronizeTextureResources(const std::shared_ptr<CHierarchyObject>& root)
{
    if (!root)
        return;
    const std::shared_ptr<CHierarchyObject> textures = root->FindChild("textures");
    m_Progress.SetPhase(TEXTURE_PHASE_RESOURCE_TREE, 0.0f);
    m_Progress.Message("Synchronizing texture resource hierarchies...");
    if (textures)
        SynchronizeExistingTextureResources(textures);
    else
        CreateTextureResources(root);
    m_Progress.SetPhase(TEXTURE_PHASE_RESOURCE_TREE, 1.0f);
}

void CTextureInformationManager::CreateTextureResources(const std::shared_ptr<CHierarchyObject>& root)
{
    const std::shared_ptr<CHierarchyObject> textures = root->CreateChild(kTextureGroupClass, "textures");
    if (!textures)
        return;
    MakeStateGroups(textures);
    const std::array<std::pair<const char*, const TextureMap*>, 3> sets = {
        {{"used", &m_Used}, {"missing", &m_Missing}, {"unused", &m_Unused}}};
    for (const auto& [group, set] : sets) {
        const std::shared_ptr<CHierarchyObject> target = textures->FindChild(group);
        for (const auto& [key, record] : *set) {
            const std::shared_ptr<CHierarchyObject> entry = CreateEntry(target, key);
            if (!entry)
                continue;
            if (const std::shared_ptr<IProperty> category = entry->FindProperty("Atlas category", ""))
                category->SetInt(0);
            for (const char* flag : {"Force common group", "Exclude from atlas"})
                if (const std::shared_ptr<IProperty> property = entry->FindProperty(flag, ""))
                    property->SetBool(false);
        }
    }
}

void CTextureInformationManager::SynchronizeExistingTextureResources(const std::shared_ptr<CHierarchyObject>& textures)
{
    MakeStateGroups(textures);
    for (const std::shared_ptr<CHierarchyObject>& entry : CollectEntries(textures)) {
        if (const TextureDescriptorPtr record = FindTexture(entry->GetName())) {
            record->m_ForceCommonGroup = BoolField(entry, "Force common group");
            record->m_AtlasCategory = IntField(entry, "Atlas category") + 1;
            record->m_ExcludeFromAtlas = BoolField(entry, "Exclude from atlas");
            record->m_AtlasDownscale = AtlasDownscaleFactor(IntField(entry, "Atlas downscale factor"));
        } else if (const std::shared_ptr<IHierarchy> owner = entry->GetHierarchy()) {
            owner->RemoveObject(entry);
        }
    }
    for (const std::shared_ptr<CHierarchyObject>& entry : CollectEntries(textures)) {
        const int32_t state = GetTextureState(entry->GetName());
        if (GetResourceGroupState(entry) != state)
            MoveTextureResource(textures, state, entry);
    }
    const std::array<std::pair<const char*, const TextureMap*>, 3> sets = {
        {{"missing", &m_Missing}, {"used", &m_Used}, {"unused", &m_Unused}}};
    for (const auto& [group, set] : sets) {
        const std::shared_ptr<CHierarchyObject> target = textures->FindChild(group);
        const Objects present = CollectEntries(target);
        for (const auto& [key, record] : *set) {
            bool found = false;
            for (const std::shared_ptr<CHierarchyObject>& entry : present)
                found = found || entry->GetName() == key;
            if (found || !target)
                continue;
            MakeNameFree(target, key);
            CreateEntry(target, key);
        }
    }
}

int32_t CTextureInformationManager::GetResourceGroupState(const std::shared_ptr<CHierarchyObject>& entry)
{
    std::shared_ptr<CHierarchyObject> node = entry ? entry->GetParent() : nullptr;
    while (node && node->GetParent() && !IsOfClass(node, kTextureGroupClass))
        node = node->GetParent();
    const std::string name = node ? node->GetName() : std::string();
    if (name == "used")
        return 0;
    if (name == "unused")
        return 1;
    return 2;
}

void CTextureInformationManager::MoveTextureResource(const std::shared_ptr<CHierarchyObject>& textures, int32_t state,
                                                     const std::shared_ptr<CHierarchyObject>& entry)
{
    static constexpr std::array<const char*, 3> kByState = {"used", "unused", "missing"};
    if (state < 0 || state > 2 || !entry)
        return;
    std::shared_ptr<CHierarchyObject> target = textures->FindChild(kByState[static_cast<size_t>(state)]);
    const std::shared_ptr<IHierarchy> owner = entry->GetHierarchy();
    if (!target || !owner)
        return;
    // Sub-group names outermost first, so used/A/B lands under missing/A/B.
    std::vector<std::string> path;
    for (std::shared_ptr<CHierarchyObject> node = entry->GetParent(); node && !IsOfClass(node, kTextureGroupClass);
         node = node->GetParent())
        path.insert(path.begin(), node->GetName());
    for (const std::string& name : path) {
        std::shared_ptr<CHierarchyObject> child = target->FindChild(name);
        if (!IsOfClass(child, kSubGroupClass))
            child = target->CreateChild(kSubGroupClass, name);
        if (!child)
            return;
        target = child;
    }
    MakeNameFree(target, entry->GetName());
    owner->MoveObject(entry, target, false);
}

void CTextureInformationManager::MakeNameFree(const std::shared_ptr<CHierarchyObject>& parent, const std::string& name)
{
    const std::shared_ptr<CHierarchyObject> child = parent ? parent->FindChild(name) : nullptr;
    for (int n = 1; child && child->GetName() == name; ++n)
        child->SetName(name + "_" + std::to_string(n));
}

} // namespace Kelvo
