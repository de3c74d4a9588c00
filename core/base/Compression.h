// LZ4 blocks as the packages store them.
#pragma once


namespace Kelvo {

// One LZ4 block. The destination must hold LZ4_compressBound(size) bytes.
// The compressed size; 0 when compression failed; -1 without work for
// negative sizes and sizes of 0x0FFFFFFF or more.
int CompressBlock(const void* source, void* destination, int size);
// Decodes one LZ4 block of compressedSize bytes into exactly
// uncompressedSize bytes, never reading or writing outside either buffer.
// The count of compressed bytes consumed (compressedSize); negative for a
// corrupt block or one that does not decode to exactly uncompressedSize
// bytes; -1 without work for sizes of 0x0FFFFFFF or more.
int DecompressBlock(const void* source, int compressedSize, void* destination, int uncompressedSize);

} // namespace Kelvo
