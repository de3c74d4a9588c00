#pragma once

namespace Kelvo {

// Adds frames, frame decorators, drag widgets and tool boxes to the start-up class list.
void InstallFramesAndToolBoxes();

} // namespace Kelvo
