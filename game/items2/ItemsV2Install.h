// Adds the second item model's owners, instances, definitions, widgets,
// appearances, animations and settings to the engine's class list (the
// plain slot, the simple appearance, the presets and the flights are
// registered outside it) and puts in place the answerer through which game
// objects and the item actions reach the instances.
#pragma once

namespace Kelvo {

void InstallItemsV2();

} // namespace Kelvo
