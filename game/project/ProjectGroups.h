// The grouping nodes of the project tree: plain groups, and the game
// contents (main game, collector's edition bonus, extras) whose nodes are
// loaded, saved and released together.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "game/project/MapTable.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class CProject_Hierarchy;
class IHierarchy;

class CProject_Group : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CProject_Group, CHierarchyObject)

public:
    // The group belongs to the collector's edition only; the resource build
    // leaves it out of other editions.
    bool IsCEOnly() const { return m_CEOnly; }

private:
    bool m_CEOnly = false;
};

// Content types: what "Content Type" holds, and the type of no content.
enum EContentType : int32_t
{
    CONTENT_TYPE_STANDARD = 0,
    CONTENT_TYPE_COLLECTORS = 1,
    CONTENT_TYPE_EXTRAS = 2,
    CONTENT_TYPE_NONE = 4,
};

class CProject_GameContent : public CProject_Group
{
    KELVO_DECLARE_CLASS(CProject_GameContent, CProject_Group)

public:
    int32_t GetContentType() const { return m_ContentType; }
    bool IsSaveDisabled() const { return m_SaveDisabled; }

    // The maps of the nodes below the content, once it has loaded them.
    CMapTable& GetMapTable() { return m_MapTable; }
    const CMapTable& GetMapTable() const { return m_MapTable; }
    // The node's map in this content; empty when the content holds none.
    std::shared_ptr<IHierarchy> GetMapFor(const std::shared_ptr<CProject_Hierarchy>& node) const;

private:
    int32_t m_ContentType = CONTENT_TYPE_STANDARD;
    bool m_SaveDisabled = false;
    CMapTable m_MapTable;
};

} // namespace Kelvo
