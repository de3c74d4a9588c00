// The walk through a project: every scene a project node names, then the
// project's own map and its songs, each map loaded, read and let go before
// the next.
#include "resources/info/ResourceInformationManager.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyObject.h"
#include "resources/info/ProjectNodes.h"
#include "sound/music/Song.h"

namespace Kelvo {

namespace {

constexpr const char* kSceneNodeClass = "CProject_Hierarchy";

std::vector<std::shared_ptr<CHierarchyObject>> CollectNodes(const std::shared_ptr<CHierarchyObject>& project,
                                                            const std::string& className)
{
    std::vector<std::shared_ptr<CHierarchyObject>> nodes;
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<CClassTypeInfo> type = core ? core->FindClass(className) : nullptr;
    const std::shared_ptr<IHierarchyObjectCollection> found = type ? project->CollectObjects(type) : nullptr;
    for (int i = 0; found && i < found->GetCount(); ++i)
        if (std::shared_ptr<CHierarchyObject> node = found->GetAt(i))
            nodes.push_back(std::move(node));
    return nodes;
}

} // namespace

void CResourceInformationManager::CollectAllHierarchyResources(const std::string& projectFile)
{
    CollectHierarchyResources(projectFile, true, true, true);
}

void CResourceInformationManager::CollectHierarchyResources(const std::string& projectFile, bool writeHoItemsReport,
                                                            bool copyItemPictures, bool writeTextAndSoundReports)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<CHierarchyObject> project = core ? core->LoadProject(projectFile, false, false) : nullptr;
    if (!project)
        return;
    const bool collectorsEdition = ReadBoolField(*project, "is_ce").value_or(false);

    SGathered gathered;
    for (const std::shared_ptr<CHierarchyObject>& node : CollectNodes(project, kSceneNodeClass))
        GatherScene(ReadTextField(*node, "Filename").value_or(""), gathered);

    const std::shared_ptr<CHierarchy> projectMap = std::dynamic_pointer_cast<CHierarchy>(project->GetHierarchy());
    if (!projectMap)
        return;
    projectMap->CollectTextsAndSounds(gathered.m_Sounds, gathered.m_DictionaryKeys, gathered.m_MissingTextLines);
    AddSounds(gathered.m_Sounds);
    for (const std::shared_ptr<CHierarchyObject>& node : CollectNodes(project, "CProject_Song")) {
        const auto song = std::dynamic_pointer_cast<CProject_Song>(node);
        if (!song || (!collectorsEdition && song->GetProjectFlagB()))
            continue;
        // A song without a file names nothing to pack.
        if (const std::string file = song->GetFileName(); !file.empty())
            m_KnownResources.insert(file);
    }
    projectMap->Clear();

    if (writeHoItemsReport)
        WriteHoItemsReport(projectFile, gathered.m_ItemNames, gathered.m_ItemTextures, copyItemPictures);
    if (writeTextAndSoundReports)
        WriteTextAndSoundReports(projectFile, gathered.m_DictionaryKeys, gathered.m_MissingTextLines);
}

void CResourceInformationManager::GatherScene(const std::string& sceneFile, SGathered& gathered)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<CHierarchy> map = std::dynamic_pointer_cast<CHierarchy>(core->CreateHierarchy(false));
    if (!map)
        return;
    map->LoadMapEx(sceneFile, true);
    std::vector<std::string>& missing = gathered.m_MissingTextLines;
    missing.push_back("<h4>File: " + sceneFile + "</h4>");
    const size_t withHeader = missing.size();
    map->CollectTextsAndSounds(gathered.m_Sounds, gathered.m_DictionaryKeys, missing);
    // A scene without missing texts leaves no header behind.
    if (missing.size() == withHeader)
        missing.pop_back();
    map->CollectHOItems(gathered.m_ItemNames, gathered.m_ItemTextures);
    map->Clear();
    AddSounds(gathered.m_Sounds);
}

void CResourceInformationManager::AddSounds(std::vector<std::string>& sounds)
{
    m_KnownResources.insert(sounds.begin(), sounds.end());
    sounds.clear();
}

} // namespace Kelvo
