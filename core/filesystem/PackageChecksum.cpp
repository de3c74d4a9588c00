#include "core/filesystem/PackageChecksum.h"

#include <algorithm>
#include <bit>

namespace Kelvo {
namespace {

// Fixed values of the package format: every package ever written depends on them.
constexpr uint32_t kSeed = 0x6B656C76u;
constexpr uint8_t kTable[20] = {0x3D, 0x91, 0x5C, 0xE2, 0x07, 0xB8, 0x4F, 0x1A, 0xC6, 0x73,
                                0x28, 0xF5, 0x9E, 0x61, 0xD4, 0x0B, 0x86, 0x3A, 0xED, 0x52};
constexpr uint32_t kTableSize = sizeof(kTable);

} // namespace

void PackageChecksum::Reset(uint32_t startIndex)
{
    m_StartIndex = std::min(startIndex, kMaxStartIndex);
    m_Index = m_StartIndex;
    m_Value = kSeed;
}

void PackageChecksum::Update(const void* bytes, size_t count)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    for (size_t n = 0; n < count; ++n) {
        const uint8_t b = p[n];
        m_Value = std::rotl(m_Value, b & 31);
        // The byte mixed with the table, sign-extended as the format defines it.
        const int32_t d = static_cast<int8_t>(static_cast<uint8_t>(b ^ kTable[m_Index]));
        m_Value ^= std::rotl(static_cast<uint32_t>(d - 256), static_cast<int>(8 * (m_Index & 3)));
        m_Value = std::rotl(m_Value, d & 31);
        if (++m_Index == kTableSize)
            m_Index = 0;
    }
}

void PackageChecksum::UpdateWord(uint32_t word)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                              static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
    Update(bytes, sizeof(bytes));
}

void PackageChecksum::UpdateString(const std::string& text)
{
    Update(text.data(), text.size());
}

} // namespace Kelvo
