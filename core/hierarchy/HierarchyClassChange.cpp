// Replacing an object by one of another class in the same place of the tree,
// with the same id and name, carrying over what the new class can hold.
#include "core/hierarchy/Hierarchy.h"

#include "core/hierarchy/HierarchyLocks.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/Trigger.h"
#include "core/reflection/Variant.h"
#include "core/base/Log.h"

namespace Kelvo {
namespace {

// Values of the fields both classes have with the same name, group and edit type.
void CopyFieldValues(const std::shared_ptr<CHierarchyObject>& from, const std::shared_ptr<CHierarchyObject>& to)
{
    for (int i = 0; i < to->GetPropertyCount(); ++i) {
        std::shared_ptr<IProperty> target = to->GetProperty(i);
        std::shared_ptr<IProperty> source = target ? from->FindProperty(target->GetName(), target->GetGroup()) : nullptr;
        if (source && source->GetEditType() == target->GetEditType())
            target->SetVariant(source->GetValue());
    }
}

// Whether a child of the old object belongs under the new one: a stored
// child always; an event group only when the new class has that event or
// a field group of its name.
bool KeepsChild(const std::shared_ptr<CHierarchyObject>& replacement, const std::shared_ptr<CHierarchyObject>& child)
{
    return !child->IsDynamic() || replacement->HasFieldGroup(child->GetName()) ||
           replacement->FindProperty(child->GetName(), "Events");
}

} // namespace

void CHierarchy::MoveOrRemoveChild(const std::shared_ptr<CHierarchyObject>& child,
                                   const std::shared_ptr<CHierarchyObject>& newParent)
{
    if (MoveObject(child, newParent, false))
        return;
    // The name is taken under the new parent: a free one, else the child leaves the map.
    if (child->SetName(MakeUniqueName(newParent, child->GetName())) && MoveObject(child, newParent, false))
        return;
    Log("Map %s: %s cannot move under %s and is removed", m_Name.c_str(), child->GetName().c_str(),
        newParent->GetName().c_str());
    ScopedLock lock(GetHierarchyLock());
    RemoveObjectTree(child, true);
}

std::shared_ptr<CHierarchyObject> CHierarchy::ChangeObjectClass(const std::shared_ptr<CHierarchyObject>& object,
                                                                const std::string& className)
{
    if (!object || object->GetClassName() == className)
        return object;
    std::shared_ptr<CHierarchyObject> parent = object->GetParent();
    // Without a parent only a root can take the place of the root.
    std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
    if (!parent && type && !type->IsDerivedFrom(CHierarchyRoot::GetStaticTypeInfo().get())) {
        Log("Map %s: %s cannot become a %s: only a root stands without a parent", m_Name.c_str(),
            object->GetName().c_str(), className.c_str());
        return object;
    }
    const int index = parent ? parent->GetChildIndex(object) : 0;
    const int count = parent ? parent->GetChildCount() : 0;
    const std::string name = object->GetName();
    // The new object takes over the id and its registry entry.
    std::shared_ptr<CHierarchyObject> replacement =
        CreateObjectByClassName(object->GetGUID(), name, className, parent, false);
    if (!replacement)
        return object;

    // Twice: a value may depend on one copied after it.
    CopyFieldValues(object, replacement);
    CopyFieldValues(object, replacement);
    for (int i = 0; i < object->GetTriggerCount(); ++i) {
        std::shared_ptr<CTrigger> trigger = object->GetTrigger(i);
        if (!trigger || !trigger->GetFunctionType())
            continue;
        if (std::shared_ptr<CTrigger> copy = replacement->GetOrCreateTypedTrigger(trigger->GetName(), trigger->GetFunctionType()))
            copy->CopyConnections(trigger, true);
    }
    while (object->GetChildCount() > 0) {
        std::shared_ptr<CHierarchyObject> child = object->GetChild(0);
        if (KeepsChild(replacement, child)) {
            MoveOrRemoveChild(child, replacement);
        } else {
            // Dropped children leave the map properly: destroyed and unregistered.
            ScopedLock lock(GetHierarchyLock());
            RemoveObjectTree(child, true);
        }
    }
    {
        ScopedLock lock(GetHierarchyLock());
        RemoveObjectTree(object, false);
    }
    replacement->SetName(name);
    for (int i = 0; parent && i < count - index - 1; ++i)
        replacement->MoveUpInParent();
    return replacement;
}

} // namespace Kelvo
