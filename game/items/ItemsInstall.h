// Adds the inventory bar, its slot classes and its input widgets, the items,
// the item objects, the item logic settings and the level actions to the
// engine's class list. The open behaviours and the grab handle are
// registered classes outside that list.
#pragma once

namespace Kelvo {

void InstallItems();

} // namespace Kelvo
