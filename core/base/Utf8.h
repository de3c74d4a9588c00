// UTF-8 by character: one length rule (from the lead byte; stray bytes count
// as one-byte characters) serves every count, cut and insertion. Positions
// are byte offsets; nothing reads past the end of the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvo {

int Utf8SequenceLength(unsigned char lead);
// Decodes the character at position and moves past it; continuation bytes
// missing at the end of the text read as zero.
uint32_t Utf8DecodeNext(const char*& position, const char* end);
uint32_t Utf8DecodeAt(const char*& position, const char* end);
int Utf8CountRange(const char* begin, const char* end);
int Utf8Length(const std::string& text);
// The characters start .. start + count - 1; a negative count reaches the end.
std::string Utf8Substr(const std::string& text, int start, int count);
// The byte offset n characters after position, at most the end of the text.
size_t Utf8Advance(const std::string& text, size_t position, int n);
void Utf8Erase(std::string& text, int start, int count);
// Writes the encoding (1 to 4 bytes) to out; returns its length.
size_t Utf8Encode(uint32_t codePoint, char* out);
// Insert the encoding before the byte offset or the character index; both
// return the byte offset after the inserted bytes.
size_t Utf8InsertAt(std::string& text, size_t position, uint32_t codePoint);
size_t Utf8InsertCodePoint(std::string& text, int index, uint32_t codePoint);

// Malformed input becomes U+FFFD.
std::u16string Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::u16string& text);

// Each letter lower-cased by the C library's wide-character rule of the
// built-in UTF-8 locale, whatever locale the program runs in; stray bytes
// pass through unchanged.
std::string ToLowerUtf8(const std::string& text);

} // namespace Kelvo
