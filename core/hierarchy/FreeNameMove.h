// Moving an object under a parent where a sibling may already bear its name:
// sibling names are unique and the map refuses a move onto a taken one, so
// the object first takes a free name of its own ("<name>_0", "_1", ...).
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class CHierarchyObject;

// The move through the object's own map; true when the object is under the
// parent already. False, logged, with the object where it was and under its
// old name, when the map refuses the move all the same.
bool MoveUnderFreeName(const std::shared_ptr<CHierarchyObject>& object,
                       const std::shared_ptr<CHierarchyObject>& parent, bool keepGlobalPosition);

// The move back to where a free-name move took the object from: once there,
// it takes its old name again when that is free.
bool MoveHomeUnderOldName(const std::shared_ptr<CHierarchyObject>& object, const std::shared_ptr<CHierarchyObject>& home,
                          const std::string& oldName, bool keepGlobalPosition);

} // namespace Kelvo
