#include "core/base/Utf8.h"

#include "platform/sys/os/Text.h"

#include <algorithm>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace Kelvo {

int Utf8SequenceLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

uint32_t Utf8DecodeNext(const char*& position, const char* end)
{
    if (position >= end)
        return 0;
    auto byte = [&](int i) -> uint32_t {
        return position + i < end ? static_cast<unsigned char>(position[i]) & 0x3Fu : 0u;
    };
    uint32_t lead = static_cast<unsigned char>(*position);
    int length = Utf8SequenceLength(static_cast<unsigned char>(lead));
    uint32_t code = lead;
    if (length == 2)
        code = ((lead & 0x1F) << 6) | byte(1);
    else if (length == 3)
        code = (((lead & 0x0F) << 12) | (byte(1) << 6) | byte(2)) & 0xFFFF;
    else if (length == 4)
        code = ((lead & 0x07) << 18) | (byte(1) << 12) | (byte(2) << 6) | byte(3);
    position += std::min<ptrdiff_t>(length, end - position);
    return code;
}

uint32_t Utf8DecodeAt(const char*& position, const char* end)
{
    return Utf8DecodeNext(position, end);
}

int Utf8CountRange(const char* begin, const char* end)
{
    int count = 0;
    for (const char* p = begin; p < end; p += Utf8SequenceLength(static_cast<unsigned char>(*p)))
        ++count;
    return count;
}

int Utf8Length(const std::string& text)
{
    return Utf8CountRange(text.data(), text.data() + text.size());
}

size_t Utf8Advance(const std::string& text, size_t position, int n)
{
    for (int i = 0; i < n && position < text.size(); ++i)
        position += static_cast<size_t>(Utf8SequenceLength(static_cast<unsigned char>(text[position])));
    return std::min(position, text.size());
}

std::string Utf8Substr(const std::string& text, int start, int count)
{
    int length = Utf8Length(text);
    start = std::max(start, 0);
    if (start >= length)
        return {};
    unsigned left = static_cast<unsigned>(length - start);
    int take = static_cast<int>(std::min(static_cast<unsigned>(count), left));
    size_t from = Utf8Advance(text, 0, start);
    size_t to = Utf8Advance(text, from, take);
    return text.substr(from, to - from);
}

void Utf8Erase(std::string& text, int start, int count)
{
    size_t from = Utf8Advance(text, 0, start);
    size_t to = Utf8Advance(text, from, count);
    text.erase(from, to - from);
}

size_t Utf8Encode(uint32_t codePoint, char* out)
{
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint <= 0xFFFF) {
        out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | ((codePoint >> 18) & 0x07));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}

size_t Utf8InsertAt(std::string& text, size_t position, uint32_t codePoint)
{
    char bytes[4];
    const size_t length = Utf8Encode(codePoint, bytes);
    position = std::min(position, text.size());
    text.insert(position, bytes, length);
    return position + length;
}

size_t Utf8InsertCodePoint(std::string& text, int index, uint32_t codePoint)
{
    return Utf8InsertAt(text, Utf8Advance(text, 0, index), codePoint);
}

std::u16string Utf8ToWide(const std::string& text)
{
    std::u16string wide;
    os::MultiByteToWideChar(os::CP_UTF8, text, wide);
    return wide;
}

std::string WideToUtf8(const std::u16string& text)
{
    std::string utf8;
    os::WideCharToMultiByte(os::CP_UTF8, text, utf8);
    return utf8;
}

namespace {

// Every letter folds whatever locale the program runs in: the C locale knows
// only A to Z, so the rule comes from the built-in UTF-8 one when there is one.
wint_t LowerCodePoint(wint_t codePoint)
{
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return utf8 ? towlower_l(codePoint, utf8) : std::towlower(codePoint);
}

} // namespace

std::string ToLowerUtf8(const std::string& text)
{
    std::string lower;
    lower.reserve(text.size());
    const char* position = text.data();
    const char* end = position + text.size();
    while (position < end) {
        const char* start = position;
        const uint32_t codePoint = Utf8DecodeNext(position, end);
        const auto lowered = static_cast<uint32_t>(LowerCodePoint(static_cast<wint_t>(codePoint)));
        // Unchanged characters keep their bytes, so stray bytes survive as they are.
        if (lowered == codePoint) {
            lower.append(start, position);
            continue;
        }
        char encoded[4];
        lower.append(encoded, Utf8Encode(lowered, encoded));
    }
    return lower;
}

} // namespace Kelvo
