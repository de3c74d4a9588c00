#include "platform/win32/PlatformUtils.h"

#include "platform/sys/os/Clock.h"
#include "platform/sys/os/Text.h"
#include "platform/win32/Log.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <locale.h>
#include <lz4.h>

namespace Kelvo {
namespace {

constexpr const char* kBlanks = " \t\r\n";
constexpr int kLargestBlock = 0x0FFFFFFF;

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// True when the first length characters of text equal the start of word.
bool IsStartOf(const char* text, int length, const char* word, bool ignoreCase)
{
    if (length > static_cast<int>(std::strlen(word)))
        return false;
    for (int i = 0; i < length; ++i) {
        int a = static_cast<unsigned char>(text[i]);
        int b = static_cast<unsigned char>(word[i]);
        if (ignoreCase) {
            a = std::tolower(a);
            b = std::tolower(b);
        }
        if (a != b)
            return false; // also stops at a terminator before length
    }
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

} // namespace

uint32_t HashString(const char* text, bool caseSensitive)
{
    uint32_t a = 0x3F857D4Au;
    uint32_t b = 0xEEEEEEEEu;
    if (!text)
        return a;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        uint32_t c = *p;
        if (!caseSensitive)
            c = static_cast<uint32_t>(std::toupper(static_cast<int>(c)));
        a = (a + b) ^ (c - 0x21A4EC00u);
        b = c + 33u * b + a + 3u;
    }
    return a;
}

bool ParseBool(const char* text, int length, bool& out)
{
    if (!text || length < 0)
        return false;
    if (IsStartOf(text, length, "true", true) || IsStartOf(text, length, "1", false)) {
        out = true;
        return true;
    }
    if (IsStartOf(text, length, "false", true) || IsStartOf(text, length, "0", false)) {
        out = false;
        return true;
    }
    return false;
}

bool ParseFloat(const char* text, float& out)
{
    if (!text)
        return false;
    errno = 0;
    const double value = strtod_l(text, nullptr, CLocale());
    const double magnitude = std::fabs(value);
    if (errno == ERANGE || (std::isfinite(value) && magnitude > FLT_MAX) || (value != 0.0 && magnitude < FLT_MIN))
        return false;
    out = static_cast<float>(value);
    return true;
}

bool ParseHex(const char* text, int length, int& out, bool withLeadingZero)
{
    if (!text || length <= 2)
        return false;
    int i = 0;
    if (withLeadingZero && text[i++] != '0')
        return false;
    if (text[i] != 'x' && text[i] != 'X')
        return false;
    uint32_t value = 0;
    for (++i; i < length; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            return false;
        value = value * 16u + static_cast<uint32_t>(digit);
    }
    out = static_cast<int>(value);
    return true;
}

bool ParseInt(const char* text, int length, int& out)
{
    if (!text)
        return false;
    if (ParseHex(text, length, out, true))
        return true;
    // Never read beyond length, even when the text is not terminated there.
    const std::string bounded(text, length > 0 ? strnlen(text, static_cast<size_t>(length)) : 0);
    errno = 0;
    const long long value = std::strtoll(bounded.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

uint32_t GetTickCountMs()
{
    const uint32_t now = os::GetTickCount();
    static const uint32_t first = now; // so that the first call gives exactly 0
    return now - first;
}

int64_t GetPerformanceCounter()
{
    int64_t counter = 0;
    os::QueryPerformanceCounter(&counter);
    return counter;
}

int64_t GetPerformanceFrequency()
{
    int64_t frequency = 0;
    os::QueryPerformanceFrequency(&frequency);
    return frequency;
}

void SplitString(const std::string& text, std::vector<std::string>& out, const char* delimiters, bool trim)
{
    out.clear();
    std::string_view rest = trim ? Trim(text) : std::string_view(text);
    if (rest.empty())
        return;
    const std::string_view cut = delimiters ? delimiters : "";
    for (size_t at = rest.find_first_of(cut); at != std::string_view::npos; at = rest.find_first_of(cut)) {
        const std::string_view piece = rest.substr(0, at);
        out.emplace_back(trim ? Trim(piece) : piece);
        rest.remove_prefix(at + 1);
    }
    out.emplace_back(trim ? Trim(rest) : rest);
}

void JoinStrings(const std::vector<std::string>& items, std::string& out, const char* separator, bool trim)
{
    out.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        out += trim ? Trim(items[i]) : std::string_view(items[i]);
        if (separator && i + 1 < items.size())
            out += separator;
    }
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

matrix4& GetTempMatrix()
{
    // matrix4 starts as the identity, so the ring needs no first-call setup.
    static matrix4 ring[8];
    static unsigned index = 0;
    index = (index + 1) % 8;
    return ring[index];
}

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
