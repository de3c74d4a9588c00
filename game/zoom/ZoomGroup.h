// A map object naming a further map file whose contents belong with the
// location; the project loads it together with the location.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <string>

namespace Kelvo {

class CZoomGroup : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CZoomGroup, CHierarchyObject)

public:
    CZoomGroup();
    ~CZoomGroup() override;

    const std::string& GetFilename() const { return m_Filename; }

private:
    std::string m_Filename;
};

} // namespace Kelvo
