#include "core/base/NumberParsing.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>

#include <locale.h>

namespace Kelvo {
namespace {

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

} // namespace Kelvo
