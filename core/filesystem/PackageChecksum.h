// The running 32-bit check value of packages (also used by player profiles).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvo {

class PackageChecksum
{
public:
    static constexpr uint32_t kMaxStartIndex = 19;

    PackageChecksum() { Reset(0); }

    // Starting index above 19 is used as 19.
    void Reset(uint32_t startIndex);
    void Update(const void* bytes, size_t count);
    // The word's four little-endian bytes.
    void UpdateWord(uint32_t word);
    void UpdateString(const std::string& text);

    uint32_t GetStartIndex() const { return m_StartIndex; }
    uint32_t GetValue() const { return m_Value; }

private:
    uint32_t m_StartIndex = 0;
    uint32_t m_Index = 0;
    uint32_t m_Value = 0;
};

} // namespace Kelvo
