// The engine as the program sets it up for loading maps: its factories and
// hooks installed, the classes collected, a core to answer them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Kelvo {
class CHierarchy;
}

namespace Kelvo::Fuzz {

// Once per process; later calls do nothing.
void StartEngine();

// An empty map for one input; Clear() it when done so that its objects go.
std::shared_ptr<CHierarchy> NewFuzzMap();

// A new map loaded from the bytes as a source map, read as XML first.
std::shared_ptr<CHierarchy> LoadFuzzSourceMap(const uint8_t* data, size_t size);

} // namespace Kelvo::Fuzz
