// The class system's field-name hash.
#pragma once

#include <cstdint>

namespace Kelvo {

// The class system's field-name hash.
uint32_t HashString(const char* text, bool caseSensitive);

} // namespace Kelvo
