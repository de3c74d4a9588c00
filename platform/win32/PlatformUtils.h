// Small platform-level helpers: the field-name hash, text parsers, clocks,
// text splitting and joining, UTF-8/UTF-16 conversion, scratch matrices and
// LZ4 blocks.
#pragma once

#include "core/engine/MathTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

// The class system's field-name hash.
uint32_t HashString(const char* text, bool caseSensitive);

// Compares the first length characters with the start of "true"/"1" and
// "false"/"0"; false (output untouched) when the text is neither.
bool ParseBool(const char* text, int length, bool& out);
// Always the C locale. A text that is no number gives 0 and true; false
// (output untouched) only when the value does not fit a float.
bool ParseFloat(const char* text, float& out);
// "0x1F" (with leading zero) or "x1F" (without); only hexadecimal digits may
// follow; longer numbers wrap at 32 bits.
bool ParseHex(const char* text, int length, int& out, bool withLeadingZero);
// "0x" hexadecimal, else decimal over at most length characters like atoi
// (a text that is no number gives 0 and true); false when out of int range.
bool ParseInt(const char* text, int length, int& out);

// Milliseconds since the first call (which returns 0); wraps like a 32-bit counter.
uint32_t GetTickCountMs();
int64_t GetPerformanceCounter();
int64_t GetPerformanceFrequency();

// Pieces between any of the delimiter characters; with trim, the text and
// every piece lose spaces, tabs and line ends at both ends.
void SplitString(const std::string& text, std::vector<std::string>& out, const char* delimiters, bool trim);
// The separator may be null (no separator).
void JoinStrings(const std::vector<std::string>& items, std::string& out, const char* separator, bool trim);

// Malformed input becomes U+FFFD.
std::u16string Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::u16string& text);

// The next of eight scratch matrices, valid until eight further calls. Main
// thread only.
matrix4& GetTempMatrix();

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
