// A data object naming another object and marking it as shared among
// locations; the game carries it in maps and gives it no behaviour.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <string>

namespace Kelvo {

class CLink : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CLink, CHierarchyObject)

public:
    CLink();
    ~CLink() override;

    bool IsShared() const { return m_Shared; }
    const std::string& GetTarget() const { return m_Target; }

private:
    bool m_Shared = false;
    std::string m_Target;
};

} // namespace Kelvo
