// The Huffman tables of JPEG files, checked before stb_image reads them: the
// version the system has (2.27) builds a table of as many codes as the
// segment's sixteen counts add up to, into room for 256, and so writes past
// the table for a file that claims more.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Kelvo {

// True when stb_image, reading the bytes as a JPEG file, would meet a
// Huffman table of more than 256 codes. The segments are walked as stb_image
// walks them (junk before a header segment skipped, entropy-coded data up to
// the first marker that is no restart marker), so tables it never reaches
// do not count; bytes that are no JPEG file have none.
bool HasOversizedHuffmanTable(const uint8_t* data, size_t size);

} // namespace Kelvo
