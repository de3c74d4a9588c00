#pragma once

namespace Kelvo {

// Adds the scene scroller and its script action to the start-up list.
void InstallSceneScroller();

} // namespace Kelvo
