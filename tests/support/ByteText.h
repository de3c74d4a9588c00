// Little-endian numbers as byte strings, for tests that build files piece by piece.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace Kelvo::Test {

inline std::string Word32(uint32_t value)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>(value >> (8 * i));
    return out;
}

inline std::string Word16(uint32_t value)
{
    return Word32(value).substr(0, 2);
}

inline std::string FloatWord(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return Word32(bits);
}

} // namespace Kelvo::Test
