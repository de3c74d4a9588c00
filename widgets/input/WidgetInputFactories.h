// Plugs the widget input routing and the cursor service into the engine.
#pragma once

namespace Kelvo {

// Installs the widget input manager's maker for the input service and the
// cursor maker among the engine creation hooks; call it before the engine is
// created.
void InstallWidgetInputFactories();

} // namespace Kelvo
