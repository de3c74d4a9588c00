#include "core/hierarchy/FreeNameMove.h"

#include "core/base/Log.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyObject.h"


namespace Kelvo {

bool MoveUnderFreeName(const std::shared_ptr<CHierarchyObject>& object,
                       const std::shared_ptr<CHierarchyObject>& parent, bool keepGlobalPosition)
{
    if (!object || !parent)
        return false;
    const std::shared_ptr<CHierarchyObject> home = object->GetParent();
    if (home == parent)
        return true;
    const std::shared_ptr<IHierarchy> map = object->GetHierarchy();
    const std::string name = object->GetName();
    if (map && parent->HasChildNamed(name)) {
        // Free at both ends: the rename is checked where the object still is.
        const std::string free = CHierarchy::MakeUniqueName(
            [&](const std::string& candidate) {
                return parent->HasChildNamed(candidate) || (home && home->HasChildNamed(candidate));
            },
            name + "_0");
        if (!object->SetName(free)) {
            Log("\"%s\" cannot take the free name \"%s\" and stays where it is", object->GetFullName().c_str(),
                free.c_str());
            return false;
        }
    }
    if (map && map->MoveObject(object, parent, keepGlobalPosition))
        return true;
    object->SetName(name);
    Log("The map refuses to move \"%s\" under \"%s\"; it stays where it is", object->GetFullName().c_str(),
        parent->GetFullName().c_str());
    return false;
}

bool MoveHomeUnderOldName(const std::shared_ptr<CHierarchyObject>& object, const std::shared_ptr<CHierarchyObject>& home,
                          const std::string& oldName, bool keepGlobalPosition)
{
    if (!MoveUnderFreeName(object, home, keepGlobalPosition))
        return false;
    if (!oldName.empty())
        object->SetName(oldName);
    return true;
}

} // namespace Kelvo
