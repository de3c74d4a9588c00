// Adds the dialogs, the profile check action, the dialog actions and the
// page containers with their label and actions to the engine's class list.
#pragma once

namespace Kelvo {

void InstallDialogs();

} // namespace Kelvo
