// The maps loaded for project nodes: the project keeps one table for the
// nodes outside the game contents, each game content one for its own nodes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CProject_Hierarchy;
class IHierarchy;

struct SMapTableRecord
{
    // Content tables: the content's save writes only listed entries.
    bool m_Listed = false;
    std::shared_ptr<IHierarchy> m_Map;
    std::string m_FileName;
    // Content tables: the close-up files of the node.
    std::vector<std::string> m_CloseUpFiles;
    // Project table: made at start-up, loaded later by the start-up job.
    bool m_NotLoadedYet = false;
    // Project table: the next entry loads the map afresh.
    bool m_Reload = false;
};

// Ordered by node identity; the table holds its nodes weakly, as they
// belong to the project's map.
class CMapTable
{
public:
    using Key = std::weak_ptr<CProject_Hierarchy>;
    using Records = std::map<Key, SMapTableRecord, std::owner_less<Key>>;

    // Null when the node has no entry.
    SMapTableRecord* Find(const std::shared_ptr<CProject_Hierarchy>& node);
    const SMapTableRecord* Find(const std::shared_ptr<CProject_Hierarchy>& node) const;
    // The node's entry, made empty on first access.
    SMapTableRecord& Entry(const std::shared_ptr<CProject_Hierarchy>& node);
    // The entry holding that map; null for an empty map or one no entry holds.
    const SMapTableRecord* FindByMap(const std::shared_ptr<IHierarchy>& map) const;
    // The map of the node's entry; empty without an entry.
    std::shared_ptr<IHierarchy> GetMap(const std::shared_ptr<CProject_Hierarchy>& node) const;
    // The first live node, in the table's order, whose "Cheat" is exactly
    // the text; empty when none is.
    std::shared_ptr<CProject_Hierarchy> FindNodeByCheat(const std::string& cheat) const;

    bool IsEmpty() const { return m_Records.empty(); }
    size_t GetSize() const { return m_Records.size(); }
    void Clear() { m_Records.clear(); }
    Records& GetRecords() { return m_Records; }
    const Records& GetRecords() const { return m_Records; }

private:
    Records m_Records;
};

} // namespace Kelvo
