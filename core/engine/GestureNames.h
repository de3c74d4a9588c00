// Display names of gesture kinds and two small text helpers for file names.
#pragma once

#include <cstdint>
#include <string>

namespace Kelvo {

std::string GestureKindName(uint32_t kind);

// Inserts the suffix in front of the last '.' of the path (wherever it lies),
// or appends it when there is none.
void InsertBeforeExtension(const std::string& path, const std::string& suffix, std::string& out);
std::string InsertBeforeExtension(const std::string& path, const std::string& suffix);

// Keeps the code points 1 to 127 of a UTF-8 text, in order.
std::string Utf8ToAscii(const std::string& text);

} // namespace Kelvo
