// The zlib and DEFLATE decompressor of the PNG decoder. It reports the same
// error codes as the decoder, checks no checksum, and decodes Huffman codes
// through lookup tables built from the code trees.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Kelvo {

class CZlibInflater
{
public:
    // Decompresses the zlib stream at data. The first `limit` bytes of the
    // output go to out, which must have room for limit + kOutputSlack bytes;
    // later bytes are decoded and dropped. Returns 0 or an error code.
    int Inflate(const uint8_t* data, size_t size, uint8_t* out, size_t limit);

    // Bytes written to out by the last Inflate (at most its limit).
    size_t Kept() const { return m_Kept; }

    // Block copies may write this far past the limit.
    static constexpr size_t kOutputSlack = 16;

    // The most a zlib stream of `size` bytes can inflate to: every symbol
    // takes at least one bit, and a copy (two symbols) at most 258 bytes.
    static constexpr uint64_t MostOutput(size_t size) { return size < 2 ? 0 : (uint64_t(size) - 2) * 1032; }

private:
    size_t m_Kept = 0;
};

} // namespace Kelvo
