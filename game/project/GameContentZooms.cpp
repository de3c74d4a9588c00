// The close-up groups of a game content: each close-up map of its locations
// and minigames is loaded once per content into a zoom group, and a group
// follows the player into whichever location listing its file is entered.
#include "game/project/GameContent.h"

#include "core/base/Log.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/Property.h"
#include "game/project/HierarchyNodes.h"
#include "game/project/Project.h"
#include "game/project/ZoomGroupLoading.h"
#include "game/project/interface/IZoomSceneHook.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {
namespace {

constexpr const char* kZoomNodeClass = "CProject_Zoom";

} // namespace

void CProject_GameContent::CollectZoomFiles(const std::shared_ptr<CProject_Hierarchy>& node,
                                            std::vector<ZoomEntry>& entries)
{
    if (!std::dynamic_pointer_cast<CProject_Location>(node) && !std::dynamic_pointer_cast<CProject_MiniGame>(node))
        return;
    const int count = node->GetChildCount();
    for (int index = 0; index < count; ++index) {
        std::shared_ptr<CHierarchyObject> child = node->GetChild(index);
        if (!child || child->GetClassName() != kZoomNodeClass)
            continue;
        std::shared_ptr<IProperty> file = child->FindProperty("Filename", "");
        std::string fileName = file ? file->GetText() : std::string();
        if (!fileName.empty())
            entries.emplace_back(child->GetName(), std::move(fileName));
    }
}

void CProject_GameContent::LoadZoomGroups(const std::shared_ptr<IHierarchy>& map,
                                          const std::shared_ptr<CProject_Hierarchy>& node,
                                          std::vector<std::string>& files)
{
    std::shared_ptr<CHierarchyObject> root;
    if (auto location = std::dynamic_pointer_cast<CProject_Location>(node))
        root = location->GetZoomRoot();
    else if (!std::dynamic_pointer_cast<CProject_MiniGame>(node))
        return;
    std::vector<ZoomEntry> entries;
    CollectZoomFiles(node, entries);
    for (const auto& [name, fileName] : entries) {
        files.push_back(fileName);
        if (m_LoadedZooms.count(fileName) != 0 || !map)
            continue;
        std::shared_ptr<CHierarchyObject> group = LoadZoomGroup(*map, name, root, fileName);
        if (!group)
            continue;
        std::vector<std::shared_ptr<CHierarchyObject>> contents;
        CollectZoomContents(group, contents);
        for (const std::shared_ptr<CHierarchyObject>& content : contents)
            if (std::shared_ptr<IProperty> visible = content->FindProperty("Visible", ""))
                visible->SetBool(false);
        m_LoadedZooms[fileName] = group;
    }
}

void CProject_GameContent::RegisterZoomGroups(const std::shared_ptr<IHierarchy>& map,
                                              const std::shared_ptr<CProject_Hierarchy>& node,
                                              std::vector<std::string>& files)
{
    std::vector<ZoomEntry> entries;
    CollectZoomFiles(node, entries);
    for (const ZoomEntry& entry : entries)
        files.push_back(entry.second);
    for (const std::shared_ptr<CHierarchyObject>& group : ObjectsOfClassInMap(map, "CZoomGroup"))
        m_LoadedZooms[GetZoomGroupFile(group)] = group;
}

void CProject_GameContent::CollectZoomContents(const std::shared_ptr<CHierarchyObject>& object,
                                               std::vector<std::shared_ptr<CHierarchyObject>>& contents)
{
    if (!object)
        return;
    if (dynamic_cast<IZoomContentHook*>(object.get()))
        contents.push_back(object);
    const int count = object->GetChildCount();
    for (int index = 0; index < count; ++index)
        CollectZoomContents(object->GetChild(index), contents);
}

std::shared_ptr<CHierarchyObject> CProject_GameContent::FindZoomGroup(const std::string& fileName) const
{
    auto found = m_LoadedZooms.find(fileName);
    return found == m_LoadedZooms.end() ? nullptr : found->second.lock();
}

void CProject_GameContent::RestoreZoomGroups(const std::shared_ptr<CProject_Hierarchy>& node)
{
    if (const SMapTableRecord* record = m_MapTable.Find(node)) {
        std::shared_ptr<IHierarchy> nodeMap = GetMapFor(node);
        for (const std::string& fileName : record->m_CloseUpFiles) {
            std::shared_ptr<CHierarchyObject> group = FindZoomGroup(fileName);
            std::shared_ptr<IHierarchy> holder = group ? group->GetHierarchy() : nullptr;
            // A group already in the node's map stays where it is.
            if (!holder || !nodeMap || holder == nodeMap)
                continue;
            if (!holder->MoveObject(group, nodeMap->GetRoot(), false))
                Log("CProject_GameContent: the map refuses the close-up group \"%s\"; it stays where it is",
                    group->GetName().c_str());
        }
    }
    std::shared_ptr<CProject> project = GetProject();
    std::shared_ptr<CHierarchyObject> sceneObject = project ? project->GetZoomSceneFor(node) : nullptr;
    auto* scene = dynamic_cast<IZoomSceneHook*>(sceneObject.get());
    if (!scene)
        return;
    const bool wasVisible = scene->WasVisible();
    if (!wasVisible)
        scene->DetachContent();
    scene->AttachContent();
    if (wasVisible)
        if (std::shared_ptr<IProperty> visible = sceneObject->FindProperty("Visible", ""))
            visible->SetBool(true);
}

} // namespace Kelvo
