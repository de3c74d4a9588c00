#include "resources/info/NewResourceInformationManager.h"

#include "core/base/Log.h"
#include "core/base/Utf8.h"
#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/IHierarchy.h"
#include "resources/info/ResourceInformationListener.h"

#include <algorithm>

namespace Kelvo {

namespace {

// The project file's last characters ("project") give way to this.
constexpr size_t kReplacedLength = 7;
constexpr const char* kTreeExtension = "resources";
constexpr const char* kRootName = "resources";
constexpr const char* kRootClass = "CProject_ResourcesRoot";
constexpr const char* kTexturesName = "textures";
constexpr const char* kTexturesClass = "CProject_TextureResources";

std::shared_ptr<IConfig> GetCoreConfig()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetConfig() : nullptr;
}

} // namespace

CNewResourceInformationManager::CNewResourceInformationManager() = default;

std::shared_ptr<IFileSystem> CNewResourceInformationManager::GetFiles()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetFileSystem() : nullptr;
}

CNewResourceInformationManager::~CNewResourceInformationManager()
{
    DropTree();
}

void CNewResourceInformationManager::DropTree()
{
    // The tree's objects and its map hold each other.
    if (m_Tree && m_Tree->IsOpen())
        m_Tree->Clear();
    m_Tree.reset();
}

void CNewResourceInformationManager::Rebuild()
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IConfig> config = GetCoreConfig();
    std::string project;
    if (!core || !config || !config->GetString("STARTUP_PROJECT", project) || project.size() <= kReplacedLength)
        return;
    std::shared_ptr<IHierarchy> tree = core->CreateHierarchy(true);
    if (!tree)
        return;
    DropTree();
    m_Tree = tree;
    m_TreePath = project.substr(0, project.size() - kReplacedLength) + kTreeExtension;

    const std::shared_ptr<IFileSystem> files = GetFiles();
    if (files && files->FileExists(m_TreePath)) {
        m_TreeFolder = files->GetSourceFolder(m_TreePath);
        m_Tree->LoadMapEx(m_TreePath, true);
        return;
    }
    m_TreeFolder = files ? files->GetSourceFolder(project) : std::string();
    const ProjectNodePtr root = m_Tree->CreateObjectEx(kRootName, kRootClass, nullptr);
    const ProjectNodePtr textures = root ? root->CreateChild(kTexturesClass, kTexturesName) : nullptr;
    if (!textures) {
        Log("Resource tree: the default tree cannot be made (is %s registered?)", kRootClass);
        return;
    }
    for (const char* state : {"missing", "used", "unused"})
        textures->CreateChild(kTexturesClass, state);
    SaveTree();
}

void CNewResourceInformationManager::SaveTree()
{
    if (!m_Tree->SaveXmlFile(m_TreePath, m_TreeFolder, m_Tree->GetRoot(), true))
        Log("Resource tree: %s could not be saved", m_TreePath.c_str());
}

void CNewResourceInformationManager::Refresh(const std::shared_ptr<CHierarchyObject>& project)
{
    for (IResourceInformationListener* listener : m_Listeners)
        listener->OnStarted();
    m_Progress = 0.0f;
    m_LastProgress = 0.0f;
    ReportProgress();

    std::string autoRefresh;
    const std::shared_ptr<IConfig> config = GetCoreConfig();
    const bool restoreAutoRefresh = config && config->GetString("FileSystem.AutoRefreshMap", autoRefresh) &&
                                    autoRefresh == "1";
    // Paths missing from the file map must not make the file system rescan
    // its roots for every name the maps hold.
    const std::shared_ptr<IFileSystem> files = GetFiles();
    if (files) {
        files->SetAutoRefresh(false);
        files->RebuildFileMap(nullptr);
    }
    if (!m_Tree)
        Rebuild();

    GatherFromFileSystem();
    GatherFromHierarchies(project);
    // Without a tree the records are still filled.
    if (m_Tree)
        SynchroniseTree();

    if (files)
        files->SetAutoRefresh(restoreAutoRefresh);
    for (IResourceInformationListener* listener : m_Listeners)
        listener->OnFinished();
    ReportProgress();
}

void CNewResourceInformationManager::SynchroniseTree()
{
    const ProjectNodePtr root = m_Tree->GetRoot();
    std::vector<ProjectNodePtr> objects;
    m_Tree->CollectObjects(objects);
    for (const ProjectNodePtr& object : objects) {
        // Removing is done only to childless objects, so every later object
        // of the walk is still in the tree.
        if (object == root)
            continue;
        // Group and state nodes are never a record's node, whatever key
        // their name equals: a text key "used" must not carry the textures'
        // state group away.
        const ProjectNodePtr parent = object->GetParent();
        const bool structural = parent == root || (parent && parent->GetParent() == root);
        // The name as it stands first: the record map ignores only the case
        // of A to Z, and a key keeps its other capitals (a lower-cased "Ä"
        // would never find its record, and the node would be made anew).
        std::shared_ptr<CResourceInfo> record = structural ? nullptr : FindResourceInfo(object->GetName());
        if (!structural && !record)
            record = FindResourceInfo(ToLowerUtf8(object->GetName()));
        if (record)
            record->SetNode(object);
        else if (object->GetChildCount() == 0)
            m_Tree->RemoveObject(object);
    }
    for (const auto& [key, record] : m_Infos)
        record->PlaceInTree(m_Tree);
}

std::shared_ptr<IHierarchy> CNewResourceInformationManager::GetTree()
{
    if (!m_Tree)
        Rebuild();
    return m_Tree;
}

void CNewResourceInformationManager::Save()
{
    if (!m_Tree) {
        Rebuild();
        return;
    }
    SaveTree();
}

std::shared_ptr<CResourceInfo> CNewResourceInformationManager::FindResourceInfo(const std::string& key)
{
    const auto found = m_Infos.find(key);
    return found != m_Infos.end() ? found->second : nullptr;
}

void CNewResourceInformationManager::AddListener(IResourceInformationListener* listener)
{
    if (listener)
        AppendUnique(m_Listeners, listener);
}

void CNewResourceInformationManager::RemoveListener(IResourceInformationListener* listener)
{
    const auto found = std::find(m_Listeners.begin(), m_Listeners.end(), listener);
    if (found != m_Listeners.end())
        m_Listeners.erase(found);
}

void CNewResourceInformationManager::ClearListeners()
{
    m_Listeners.clear();
}

void CNewResourceInformationManager::ReportProgress()
{
    for (IResourceInformationListener* listener : m_Listeners)
        listener->OnProgress(m_Progress);
    m_LastProgress = m_Progress;
}

void CNewResourceInformationManager::SendMessage(const std::string& text)
{
    for (IResourceInformationListener* listener : m_Listeners)
        listener->OnMessage(text);
}

} // namespace Kelvo
