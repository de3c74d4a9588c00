// The game flow and maps whose files were damaged (missing, unreadable, cut
// short): a switch to one is not made, a start from one does not happen.
#pragma once

#include "core/hierarchy/MapDamage.h"

#include <memory>

namespace Kelvo {

class CProject;
class CProject_Hierarchy;

// What was wrong with the file of the node's map when it was loaded; None
// while the node has no loaded map.
EMapDamage GetNodeMapDamage(CProject& project, const std::shared_ptr<CProject_Hierarchy>& node);
// True, told in one log line naming the file, when the node's map did not
// load whole.
bool RefusesDamagedMap(CProject& project, const std::shared_ptr<CProject_Hierarchy>& node);
// The start node's map did not load whole: the project entered nothing.
bool IsStartupMapDamaged(CProject& project);

} // namespace Kelvo
