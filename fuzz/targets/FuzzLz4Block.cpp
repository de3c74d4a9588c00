#include "fuzz/FuzzTargets.h"

#include "core/base/Compression.h"

#include <cstring>
#include <vector>

namespace Kelvo::Fuzz {

// The first four bytes give the size the block claims to decode to (kept
// small); the rest is the block. A block that decodes is compressed again
// and must come back the same.
int FuzzLz4Block(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    uint32_t claimed = 0;
    std::memcpy(&claimed, data, 4);
    claimed %= 1u << 16;
    std::vector<uint8_t> out(claimed);
    const int used = DecompressBlock(data + 4, static_cast<int>(size - 4), out.data(), static_cast<int>(claimed));
    if (used < 0)
        return 0;
    std::vector<uint8_t> packed(out.size() + out.size() / 255 + 16);
    const int packedSize = CompressBlock(out.data(), packed.data(), static_cast<int>(out.size()));
    if (packedSize <= 0)
        return 0;
    std::vector<uint8_t> back(out.size());
    if (DecompressBlock(packed.data(), packedSize, back.data(), static_cast<int>(back.size())) < 0 || back != out)
        __builtin_trap();
    return 0;
}

} // namespace Kelvo::Fuzz
