// An editor-mode listener that hears only which properties had their choices
// refreshed, as "Object.Property".
#pragma once

#include "core/engine/EditorModeDispatcher.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Property.h"

#include <string>
#include <vector>

namespace Kelvo::Test {

class CRefreshListener : public IEditorModeListner
{
public:
    void OnObjectAdded(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnObjectRemoved(const std::shared_ptr<CHierarchyObject>&) override {}
    void RefreshProperty(const std::shared_ptr<CHierarchyObject>& object,
                         const std::shared_ptr<IProperty>& property) override
    {
        m_Refreshed.push_back(object->GetName() + "." + (property ? property->GetName() : "?"));
    }
    void OnObjectParentChanged(const std::shared_ptr<CHierarchyObject>&, const std::shared_ptr<CHierarchyObject>&,
                               const std::shared_ptr<IHierarchy>&) override
    {
    }
    void OnObjectMovedUp(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnObjectMovedDown(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnObjectRenamed(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnEditorMessage(int32_t, const std::string&, const std::string&) override {}

    std::vector<std::string> m_Refreshed;
};

} // namespace Kelvo::Test
