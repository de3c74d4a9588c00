// The grouping nodes of the project tree: plain groups, and the content
// types that game contents (GameContent.h) carry.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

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

} // namespace Kelvo
