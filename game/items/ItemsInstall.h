// Adds the inventory bar, its slot classes and its input widgets to the
// engine's class list. The open behaviours and the grab handle are
// registered classes outside that list.
#pragma once

namespace Kelvo {

void InstallItems();

} // namespace Kelvo
