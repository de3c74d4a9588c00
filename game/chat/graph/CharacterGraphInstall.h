#pragma once

namespace Kelvo {

// Adds the character graph's classes (graph, nodes, connections, the graph
// character, its actions and condition) to the start-up list.
void InstallCharacterGraph();

} // namespace Kelvo
