#include "core/base/Compression.h"

#include "core/base/Log.h"

#include <lz4.h>

namespace Kelvo {
namespace {

constexpr int kLargestBlock = 0x0FFFFFFF;

} // namespace

int CompressBlock(const void* source, void* destination, int size)
{
    if (size < 0 || size >= kLargestBlock || !source || !destination)
        return -1;
    return LZ4_compress_default(static_cast<const char*>(source), static_cast<char*>(destination), size,
                                LZ4_compressBound(size));
}

int DecompressBlock(const void* source, int compressedSize, void* destination, int uncompressedSize)
{
    if (uncompressedSize < 0 || uncompressedSize >= kLargestBlock || compressedSize < 0 ||
        compressedSize >= kLargestBlock || !source || !destination)
        return -1;
    // The safe decoder only succeeds when the block ends exactly at
    // compressedSize, so success means every compressed byte was consumed.
    const int produced = LZ4_decompress_safe(static_cast<const char*>(source), static_cast<char*>(destination),
                                             compressedSize, uncompressedSize);
    if (produced != uncompressedSize) {
        Log("LZ4 block of %d bytes is corrupt (decoded %d of %d bytes)", compressedSize, produced,
            uncompressedSize);
        return produced < 0 ? produced : -1;
    }
    return compressedSize;
}

} // namespace Kelvo
