// Lip-sync files the lip-sync tests share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo::Test {

inline std::vector<uint8_t> TextBytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// "A" from 0 to 100 ms, "E" to 250, "M" to 400.
inline constexpr const char* kLipsyncLine = "<lipsync>"
                                            "<phn msStart=\"0\" msSEnd=\"100\">A</phn>"
                                            "<phn msStart=\"100\" msSEnd=\"250\">E</phn>"
                                            "<phn msStart=\"250\" msSEnd=\"400\">M</phn>"
                                            "</lipsync>";

} // namespace Kelvo::Test
