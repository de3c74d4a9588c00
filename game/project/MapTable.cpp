#include "game/project/MapTable.h"

#include "core/hierarchy/IHierarchy.h"
#include "game/project/HierarchyNodes.h"

namespace Kelvo {

SMapTableRecord* CMapTable::Find(const std::shared_ptr<CProject_Hierarchy>& node)
{
    if (!node)
        return nullptr;
    auto found = m_Records.find(node);
    return found == m_Records.end() ? nullptr : &found->second;
}

const SMapTableRecord* CMapTable::Find(const std::shared_ptr<CProject_Hierarchy>& node) const
{
    return const_cast<CMapTable*>(this)->Find(node);
}

SMapTableRecord& CMapTable::Entry(const std::shared_ptr<CProject_Hierarchy>& node)
{
    return m_Records[node];
}

const SMapTableRecord* CMapTable::FindByMap(const std::shared_ptr<IHierarchy>& map) const
{
    if (!map)
        return nullptr;
    for (const auto& [node, record] : m_Records)
        if (record.m_Map == map)
            return &record;
    return nullptr;
}

std::shared_ptr<IHierarchy> CMapTable::GetMap(const std::shared_ptr<CProject_Hierarchy>& node) const
{
    const SMapTableRecord* record = Find(node);
    return record ? record->m_Map : nullptr;
}

std::shared_ptr<CProject_Hierarchy> CMapTable::FindNodeByCheat(const std::string& cheat) const
{
    for (const auto& [key, record] : m_Records)
        if (std::shared_ptr<CProject_Hierarchy> node = key.lock(); node && node->GetCheat() == cheat)
            return node;
    return {};
}

} // namespace Kelvo
