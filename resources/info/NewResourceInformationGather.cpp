// The scan of the project's maps: which project nodes are visited and in
// which order, their maps loaded and released, and what is read from each
// object.
#include "resources/info/NewResourceInformationManager.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "resources/info/ProjectNodes.h"

namespace Kelvo {

namespace {

// The node classes whose objects, and their map-naming children, are
// scanned, in this order.
constexpr const char* kScannedClasses[] = {"CProject_Location", "CProject_HUD", "CProject_InGameMenu",
                                           "CProject_Hierarchy", "CProject_CutScene"};
constexpr const char* kMapNodeClass = "CProject_Hierarchy";
// Nodes outside any game content come first; content types 3 and above are
// never scanned.
constexpr int32_t kOutsideContent = 4;
constexpr int32_t kScannedContentTypes[] = {0, 1, 2};

bool IsResourceEditType(uint32_t editType)
{
    return editType == EDIT_TYPE_STRING || editType == EDIT_TYPE_FILE_NAME || editType == EDIT_TYPE_FONT_NAME ||
           editType == EDIT_TYPE_STRING_14;
}

} // namespace

struct CNewResourceInformationManager::SScanPass
{
    struct SItem
    {
        ProjectNodePtr m_Node;
        std::shared_ptr<IHierarchy> m_Map;
        bool m_Skip = false;
    };

    ProjectNodePtr m_Project;
    std::vector<ProjectNodePtr> m_Nodes;
    int32_t m_Total = 0;
    int32_t m_Done = 0;
    // The maps of the pass outside game contents stay loaded to the end.
    std::vector<std::shared_ptr<IHierarchy>> m_KeptMaps;
};

void CNewResourceInformationManager::GatherFromHierarchies(const std::shared_ptr<CHierarchyObject>& project)
{
    IMesk* core = GetMeskInstance();
    SScanPass pass;
    pass.m_Project = project;
    if (project && core) {
        for (const char* className : kScannedClasses) {
            const std::shared_ptr<CClassTypeInfo> type = core->FindClass(className);
            const std::shared_ptr<IHierarchyObjectCollection> collection =
                type ? project->CollectObjects(type) : nullptr;
            if (!collection)
                continue;
            pass.m_Total += collection->GetCount();
            for (int i = 0; i < collection->GetCount(); ++i) {
                const ProjectNodePtr object = collection->GetAt(i);
                if (!object)
                    continue;
                AppendUnique(pass.m_Nodes, object);
                for (int child = 0; child < object->GetChildCount(); ++child) {
                    const ProjectNodePtr node = object->GetChild(child);
                    if (IsKindOfClass(node.get(), kMapNodeClass))
                        AppendUnique(pass.m_Nodes, node);
                }
            }
        }

        RunPass(pass, kOutsideContent);
        ScanHierarchy(project, nullptr, project->GetHierarchy());
        for (int32_t contentType : kScannedContentTypes)
            RunPass(pass, contentType);
        for (const std::shared_ptr<IHierarchy>& map : pass.m_KeptMaps)
            map->Clear();
    }
    m_Progress = 1.0f;
    ReportProgress();
}

void CNewResourceInformationManager::RunPass(SScanPass& pass, int32_t contentType)
{
    IMesk* core = GetMeskInstance();
    std::vector<SScanPass::SItem> items;
    for (const ProjectNodePtr& node : pass.m_Nodes) {
        if (GetNodeContentType(node) != contentType)
            continue;
        const std::shared_ptr<IProperty> property = node->FindProperty("Filename", "");
        const std::string fileName = property ? property->GetText() : std::string();
        if (fileName.empty())
            continue;
        std::shared_ptr<IHierarchy> map = core->CreateHierarchy(true);
        if (map)
            map->LoadMapEx(fileName, true);
        items.push_back({node, map, ReadBoolField(*node, "No Res Group").value_or(false)});
    }

    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        SendMessage("Gathering data from hierarchies... [" + std::to_string(i) + "/" + std::to_string(count) + "]");
        ++pass.m_Done;
        m_Progress = static_cast<float>(pass.m_Done) / static_cast<float>(pass.m_Total);
        ReportProgress();
        if (!items[i].m_Skip)
            ScanHierarchy(pass.m_Project, items[i].m_Node, items[i].m_Map);
    }

    for (SScanPass::SItem& item : items) {
        if (!item.m_Map)
            continue;
        if (contentType == kOutsideContent)
            pass.m_KeptMaps.push_back(item.m_Map);
        else
            item.m_Map->Clear();
    }
}

void CNewResourceInformationManager::ScanHierarchy(const std::shared_ptr<CHierarchyObject>& project,
                                                   const std::shared_ptr<CHierarchyObject>& node,
                                                   const std::shared_ptr<IHierarchy>& map)
{
    if (!map)
        return;
    std::vector<ProjectNodePtr> objects;
    map->CollectObjects(objects);
    for (const ProjectNodePtr& object : objects) {
        ClassifyResource({}, {project, node, map, object, nullptr});
        for (int i = 0; i < object->GetPropertyCount(); ++i) {
            const std::shared_ptr<IProperty> property = object->GetProperty(i);
            if (!property)
                continue;
            const uint32_t editType = property->GetEditType();
            const SResourceUsage usage{project, node, map, object, property};
            if (IsResourceEditType(editType)) {
                ClassifyResource(property->GetText(), usage);
            } else if ((editType & EDIT_TYPE_VECTOR) && IsResourceEditType(editType & ~uint32_t(EDIT_TYPE_VECTOR))) {
                for (int element = 0; element < property->GetElementCount(); ++element) {
                    std::string text;
                    property->GetElementText(element, text);
                    ClassifyResource(text, usage);
                }
            }
        }
    }
}

} // namespace Kelvo
