// The project's lookups over its tree: compiled map names, the maps loaded
// for nodes, game-content membership and templates with edition suffixes.
#include "game/project/Project.h"

#include "core/base/Log.h"
#include "core/base/TextConversions.h"
#include "core/hierarchy/IHierarchy.h"
#include "game/project/HierarchyNodes.h"
#include "game/project/GameContent.h"

#include <cstring>

namespace Kelvo {

namespace {

constexpr const char* kMapExtension = ".meskmap";
constexpr const char* kUnknownMapName = "Unknown HO";
constexpr const char* kGameContentClass = "CProject_GameContent";
// Indexed by the start index a content type gives.
constexpr const char* kEditionSuffixes[] = {"", "_SE", "_CE", "_Extras"};

int SuffixStartFor(int32_t contentType)
{
    switch (contentType) {
    case CONTENT_TYPE_STANDARD:
        return 1;
    case CONTENT_TYPE_COLLECTORS:
        return 2;
    case CONTENT_TYPE_EXTRAS:
        return 3;
    default:
        return 0;
    }
}

bool IsGameContentSlot(int32_t contentType)
{
    return contentType >= 0 && contentType < 3;
}

} // namespace

std::string CProject::GetCompiledMapName(const std::string& fileName)
{
    // Only the extension is rewritten: a name holding ".meskmap" elsewhere
    // ("a.meskmap.png") names no map.
    const size_t length = std::strlen(kMapExtension);
    if (fileName.size() < length || !StringIEquals(fileName.substr(fileName.size() - length), kMapExtension))
        return fileName;
    return fileName.substr(0, fileName.size() - 3) + "bin";
}

std::shared_ptr<IHierarchy> CProject::GetHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node)
{
    auto mapNode = std::dynamic_pointer_cast<CProject_Hierarchy>(node);
    if (!mapNode)
        return {};
    ScopedLock lock(m_StartupLock);
    if (const SMapTableRecord* record = m_LoadedMaps.Find(mapNode))
        return record->m_Map;
    if (std::shared_ptr<CProject_GameContent> content = FindGameContent(mapNode))
        return content->GetMapFor(mapNode);
    return {};
}

std::string CProject::GetHierarchyFileName(const std::shared_ptr<IHierarchy>& map) const
{
    ScopedLock lock(m_StartupLock);
    if (const SMapTableRecord* record = m_LoadedMaps.FindByMap(map))
        return record->m_FileName;
    for (const std::weak_ptr<CProject_GameContent>& slot : m_GameContents) {
        std::shared_ptr<CProject_GameContent> content = slot.lock();
        if (!content)
            continue;
        if (const SMapTableRecord* record = content->GetMapTable().FindByMap(map))
            return record->m_FileName;
    }
    return kUnknownMapName;
}

std::shared_ptr<CProject_GameContent> CProject::FindGameContent(const std::shared_ptr<CHierarchyObject>& node)
{
    if (!node)
        return {};
    for (std::shared_ptr<CHierarchyObject> object = node->GetParent(); object; object = object->GetParent()) {
        // Exactly the class: kinds derived from it do not count.
        if (object->GetClassName() == kGameContentClass)
            return std::dynamic_pointer_cast<CProject_GameContent>(object);
    }
    return {};
}

bool CProject::HasGameContentAncestor(const std::shared_ptr<CHierarchyObject>& node)
{
    return FindGameContent(node) != nullptr;
}

bool CProject::IsInGameContent(const std::shared_ptr<CHierarchyObject>& node)
{
    return FindGameContent(node) != nullptr;
}

void CProject::CollectHierarchyNodes(const std::shared_ptr<CHierarchyObject>& object,
                                     std::vector<std::shared_ptr<CProject_Hierarchy>>& nodes)
{
    if (!object)
        return;
    if (auto node = std::dynamic_pointer_cast<CProject_Hierarchy>(object))
        nodes.push_back(node);
    const int count = object->GetChildCount();
    for (int index = 0; index < count; ++index)
        CollectHierarchyNodes(object->GetChild(index), nodes);
}

std::shared_ptr<CHierarchyObject> CProject::FindTemplate(const std::string& name)
{
    return FindTemplateForContent(name, GetCurrentContentType());
}

std::shared_ptr<CHierarchyObject> CProject::FindTemplateForContent(const std::string& name, int32_t contentType)
{
    if (!m_TemplatesMap)
        return {};
    for (int index = SuffixStartFor(contentType); index >= 0; --index)
        if (std::shared_ptr<CHierarchyObject> found = m_TemplatesMap->FindObjectByPath(name + kEditionSuffixes[index]))
            return found;
    return {};
}

void CProject::SetGameContent(const std::shared_ptr<CProject_GameContent>& content)
{
    if (!content)
        return;
    const int32_t type = content->GetContentType();
    if (!IsGameContentSlot(type)) {
        Log("CProject: the game content \"%s\" has content type %d, which no slot takes", content->GetName().c_str(),
            type);
        return;
    }
    ScopedLock lock(m_StartupLock);
    m_GameContents[type] = content;
}

std::shared_ptr<CProject_GameContent> CProject::GetGameContent(int32_t contentType) const
{
    if (!IsGameContentSlot(contentType))
        return {};
    ScopedLock lock(m_StartupLock);
    return m_GameContents[contentType].lock();
}

int32_t CProject::GetCurrentContentType() const
{
    return m_CurrentGameContent ? m_CurrentGameContent->GetContentType() : CONTENT_TYPE_NONE;
}

bool CProject::GetCurrentContentType(int32_t& type)
{
    if (!m_CurrentGameContent)
        return false;
    type = m_CurrentGameContent->GetContentType();
    return true;
}

int32_t CProject::GetContentTypeOf(const std::shared_ptr<CHierarchyObject>& object)
{
    std::shared_ptr<CProject_GameContent> content =
        std::dynamic_pointer_cast<CProject_Hierarchy>(object) ? FindGameContent(object) : nullptr;
    return content ? content->GetContentType() : CONTENT_TYPE_NONE;
}

} // namespace Kelvo
