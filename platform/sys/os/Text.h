// Text conversion of the os layer: UTF-8 to UTF-16 and back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Kelvo::os {

constexpr uint32_t CP_UTF8 = 65001;

// Only CP_UTF8. Malformed input is replaced, not refused: every maximal
// ill-formed UTF-8 subpart and every unpaired surrogate becomes U+FFFD.
// Both return the length of the output; 0 (and an empty output) for another
// code page.
int MultiByteToWideChar(uint32_t codePage, std::string_view text, std::u16string& out);
int WideCharToMultiByte(uint32_t codePage, std::u16string_view text, std::string& out);

} // namespace Kelvo::os
