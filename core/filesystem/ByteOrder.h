// Little-endian encoding of the values that streams and files carry, byte by
// byte so that it holds on any host.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Kelvo {

template <typename T>
struct LittleEndianBits
{
    using type = std::make_unsigned_t<T>;
};
template <>
struct LittleEndianBits<bool>
{
    using type = uint8_t;
};
template <>
struct LittleEndianBits<float>
{
    using type = uint32_t;
};
template <>
struct LittleEndianBits<double>
{
    using type = uint64_t;
};

template <typename T>
void StoreLittleEndian(T value, uint8_t* bytes)
{
    using Bits = typename LittleEndianBits<T>::type;
    Bits bits;
    if constexpr (std::is_same_v<T, bool>)
        bits = value ? 1 : 0; // the byte 0 or 1, whatever the value's storage holds
    else
        bits = std::bit_cast<Bits>(value);
    for (size_t i = 0; i < sizeof(Bits); ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// A bool is true for any byte but 0.
template <typename T>
T LoadLittleEndian(const uint8_t* bytes)
{
    using Bits = typename LittleEndianBits<T>::type;
    Bits bits = 0;
    for (size_t i = 0; i < sizeof(Bits); ++i)
        bits = static_cast<Bits>(bits | static_cast<Bits>(static_cast<Bits>(bytes[i]) << (8 * i)));
    if constexpr (std::is_same_v<T, bool>)
        return bits != 0;
    else
        return std::bit_cast<T>(bits);
}

} // namespace Kelvo
