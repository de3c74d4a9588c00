// Small platform-level helpers: the field-name hash, text parsers, clocks,
// text splitting and joining, UTF-8/UTF-16 conversion and LZ4 blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

// The class system's field-name hash.
uint32_t HashString(const char* text, bool caseSensitive);

bool ParseBool(const char* text, int length, bool& out);
bool ParseFloat(const char* text, float& out);
bool ParseHex(const char* text, int length, int& out, bool withLeadingZero);
bool ParseInt(const char* text, int length, int& out);

// Milliseconds since the first call (which returns 0); wraps like a 32-bit counter.
uint32_t GetTickCountMs();
int64_t GetPerformanceCounter();
int64_t GetPerformanceFrequency();

void SplitString(const std::string& text, std::vector<std::string>& out, const char* delimiters, bool trim);
void JoinStrings(const std::vector<std::string>& items, std::string& out, const char* separator, bool trim);

std::u16string Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::u16string& text);

// LZ4 blocks; -1 without work for sizes of 0x0FFFFFFF or more.
int CompressBlock(const void* source, void* destination, int size);
int DecompressBlock(const void* source, void* destination, int uncompressedSize);

} // namespace Kelvo
