#include "resources/info/TextureInformationManager.h"

#include "core/base/TextConversions.h"
#include "core/base/Utf8.h"
#include "core/base/WeakSingleton.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "resources/info/TextureInformationReport.h"
#include "resources/info/UsedTexturesDump.h"

namespace Kelvo {

namespace {

std::shared_ptr<IFileSystem> CoreFileSystemForTextures()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetFileSystem() : nullptr;
}

std::string TextureQueryKey(const std::string& path)
{
    std::string key = path;
    ToLowerAscii(key);
    return key;
}

TextureDescriptorPtr FindTextureIn(const TextureMap& textures, const std::string& key)
{
    auto found = textures.find(key);
    return found == textures.end() ? nullptr : found->second;
}

void StoreUsedTexture(TextureMap& used, const std::string& name)
{
    const std::string key = ToLowerUtf8(name);
    used[key] = std::make_shared<TextureDescriptor>(key, false);
}

} // namespace

std::shared_ptr<CTextureInformationManager> CTextureInformationManager::GetInstance()
{
    return GetWeakSingleton<CTextureInformationManager, CTextureInformationManager>();
}

uint32_t CTextureInformationManager::AddListener(IResourceInformationListener* listener)
{
    return m_Progress.AddListener(listener);
}

void CTextureInformationManager::RemoveListener(IResourceInformationListener* listener)
{
    m_Progress.RemoveListener(listener);
}

void CTextureInformationManager::ClearListeners()
{
    m_Progress.ClearListeners();
}

std::vector<std::string>& CTextureInformationManager::GetMessages()
{
    return m_Messages;
}

void CTextureInformationManager::CollectUsedTextures(std::vector<TextureDescriptorPtr>& textures)
{
    for (const auto& [key, record] : m_Used)
        textures.push_back(record);
}

void CTextureInformationManager::Clear()
{
    m_Progress.ClearListeners();
    m_Progress.Reset();
    m_All.clear();
    m_Used.clear();
    m_Unused.clear();
    m_Missing.clear();
    m_Project.reset();
    m_ProcessedNodes.clear();
    m_Messages.clear();
}

int32_t CTextureInformationManager::GetTextureState(const std::string& path)
{
    const std::string key = TextureQueryKey(path);
    if (m_Missing.count(key))
        return 2;
    if (m_Used.count(key))
        return 0;
    if (m_Unused.count(key))
        return 1;
    return 2;
}

TextureDescriptorPtr CTextureInformationManager::FindTexture(const std::string& path)
{
    const std::string key = TextureQueryKey(path);
    for (const TextureMap* textures : {&m_Missing, &m_Used, &m_Unused})
        if (TextureDescriptorPtr record = FindTextureIn(*textures, key))
            return record;
    return nullptr;
}

bool CTextureInformationManager::GatherTextureInformation(const std::shared_ptr<IHierarchy>& project)
{
    m_Project = project;
    m_All.clear();
    GatherFromFileSystem();
    GatherFromHierarchies();
    Classify();
    BuildMessages();
    return m_Messages.empty();
}

void CTextureInformationManager::Classify()
{
    m_Progress.SetPhase(TEXTURE_PHASE_CLASSIFICATION, 0.0f);
    m_Progress.Message("Finalizing texture informations...");
    m_Used.clear();
    m_Missing.clear();
    m_Unused.clear();
    const float count = static_cast<float>(m_All.size());
    size_t index = 0;
    for (const auto& [key, record] : m_All) {
        const bool owned = !record->m_Owners.empty();
        if (record->m_OnDisk && owned)
            m_Used[key] = record;
        else if (owned)
            m_Missing[key] = record;
        else if (record->m_OnDisk)
            m_Unused[key] = record;
        m_Progress.SetPhase(TEXTURE_PHASE_CLASSIFICATION, static_cast<float>(index) / count);
        ++index;
    }
    m_Progress.SetPhase(TEXTURE_PHASE_CLASSIFICATION, 1.0f);
}

void CTextureInformationManager::BuildMessages()
{
    m_Messages.clear();
    for (const auto& [key, record] : m_Missing)
        m_Messages.push_back("Missing texture: \"" + key + "\"!");
}

void CTextureInformationManager::LoadUsedTextures(const std::string& resourcesFile)
{
    if (!LoadUsedTexturesDump())
        LoadUsedTexturesFromTree(resourcesFile);
}

bool CTextureInformationManager::LoadUsedTexturesDump()
{
    return ReadUsedTexturesDump([this](const std::string& name) { StoreUsedTexture(m_Used, name); });
}

void CTextureInformationManager::LoadUsedTexturesFromTree(const std::string& resourcesFile)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IHierarchy> tree = core ? core->CreateHierarchy(true) : nullptr;
    const std::shared_ptr<CClassTypeInfo> rootType = core ? core->FindClass("CProject_ResourcesRoot") : nullptr;
    if (!tree || !rootType)
        return;
    tree->LoadMapEx(resourcesFile, true);
    const std::shared_ptr<IHierarchyObjectCollection> roots = tree->FindObjectsByType(rootType);
    const std::shared_ptr<CHierarchyObject> root = roots && roots->GetCount() == 1 ? roots->GetAt(0) : nullptr;
    const std::shared_ptr<CHierarchyObject> textures = root ? root->FindChild("textures") : nullptr;
    const std::shared_ptr<CHierarchyObject> used = textures ? textures->FindChild("used") : nullptr;
    if (used) {
        m_Used.clear();
        for (int i = 0; i < used->GetChildCount(); ++i)
            if (const std::shared_ptr<CHierarchyObject> child = used->GetChild(i))
                StoreUsedTexture(m_Used, child->GetName());
    }
    tree->Clear();
}

void CTextureInformationManager::WriteUsedTextures(const std::shared_ptr<IStreamWriter>& writer)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IXMLNode> list = core ? core->CreateXMLNode() : nullptr;
    if (list && writer) {
        list->SetName("used_textures");
        for (const auto& [key, record] : m_Used)
            if (const std::shared_ptr<IXMLNode> entry = list->AddChild()) {
                entry->SetName("texture");
                entry->SetAttribute("name", key);
            }
        list->Save(writer);
    }
    WriteTextureReport(CoreFileSystemForTextures(), m_Missing, m_Unused, m_Used);
}

} // namespace Kelvo
