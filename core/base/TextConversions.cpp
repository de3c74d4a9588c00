#include "core/base/TextConversions.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "core/base/MathUtils.h"
#include "core/base/Log.h"

namespace Kelvo {

namespace {

// Switches this thread to the C locale for one conversion.
class CLocaleScope
{
public:
    CLocaleScope() : m_Previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_Previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t CLocale()
    {
        static locale_t s_Locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return s_Locale ? s_Locale : LC_GLOBAL_LOCALE;
    }
    locale_t m_Previous;
};

void FormatInto(std::string& out, const char* format, va_list args)
{
    CLocaleScope locale;
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) {
        out.clear();
        return;
    }
    out.resize(static_cast<size_t>(length));
    std::vsnprintf(out.data(), out.size() + 1, format, args);
}

// Reads n floats separated by ':' from the text; false when a ':' is missing.
bool ScanComponents(const char* text, float* out, int n)
{
    const char* position = text ? text : "";
    for (int i = 0; i < n; ++i) {
        out[i] = CStringToFloat(position);
        if (i + 1 < n) {
            position = std::strchr(position, ':');
            if (!position)
                return false;
            ++position;
        }
    }
    return true;
}

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string FormatString(const char* format, ...)
{
    std::string out;
    va_list args;
    va_start(args, format);
    FormatInto(out, format, args);
    va_end(args);
    return out;
}

std::string FormatStringV(const char* format, va_list args)
{
    std::string out;
    FormatInto(out, format, args);
    return out;
}

void FormatStringInto(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatInto(out, format, args);
    va_end(args);
}

std::string IntToString(int value)
{
    return FormatString("%d", value);
}

void IntToString(int value, std::string& out)
{
    FormatStringInto(out, "%d", value);
}

std::string FloatToString(float value)
{
    return DoubleToString(value);
}

std::string DoubleToString(double value)
{
    return FormatString("%g", value);
}

std::string BoolToString(bool value)
{
    return value ? "1" : "0";
}

std::string Vec2ToString(const vec2& value)
{
    return FormatString("%g:%g", static_cast<double>(value.x), static_cast<double>(value.y));
}

std::string Vec3ToString(const vec3& value)
{
    return FormatString("%g:%g:%g", static_cast<double>(value.x), static_cast<double>(value.y),
                        static_cast<double>(value.z));
}

std::string Vec4ToString(float a, float b, float c, float d)
{
    return FormatString("%g:%g:%g:%g", static_cast<double>(a), static_cast<double>(b), static_cast<double>(c),
                        static_cast<double>(d));
}

std::string Vec4ToString(const color& value)
{
    return Vec4ToString(value.r, value.g, value.b, value.a);
}

bool StringToBool(const std::string& text)
{
    return text == "1" || StringIEquals(text, "true");
}

bool CStringToBool(const char* text)
{
    return text && (text[0] == '1' || text[0] == 'T' || text[0] == 't');
}

int CStringToInt(const char* text)
{
    if (!text)
        return 0;
    CLocaleScope locale;
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double CStringToDouble(const char* text)
{
    if (!text)
        return 0.0;
    CLocaleScope locale;
    return std::strtod(text, nullptr);
}

float CStringToFloat(const char* text)
{
    return NarrowToFloat(CStringToDouble(text));
}

vec2 CStringToVec2(const char* text)
{
    float c[2];
    return ScanComponents(text, c, 2) ? vec2(c[0], c[1]) : vec2();
}

vec3 CStringToVec3(const char* text)
{
    float c[3];
    return ScanComponents(text, c, 3) ? vec3(c[0], c[1], c[2]) : vec3();
}

color CStringToColor(const char* text)
{
    float c[4];
    return ScanComponents(text, c, 4) ? color(c[0], c[1], c[2], c[3]) : color(0.0f, 0.0f, 0.0f, 0.0f);
}

int StringToInt(const std::string& text)
{
    return CStringToInt(text.c_str());
}

float StringToFloat(const std::string& text)
{
    return CStringToFloat(text.c_str());
}

double StringToDouble(const std::string& text)
{
    return CStringToDouble(text.c_str());
}

vec2 StringToVec2(const std::string& text)
{
    return CStringToVec2(text.c_str());
}

vec3 StringToVec3(const std::string& text)
{
    return CStringToVec3(text.c_str());
}

color StringToColor(const std::string& text)
{
    return CStringToColor(text.c_str());
}

int StrICmp(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        unsigned char left = static_cast<unsigned char>(FoldAscii(*a));
        unsigned char right = static_cast<unsigned char>(FoldAscii(*b));
        if (left != right || left == 0)
            return left - right;
    }
}

bool StrIEquals(const char* a, const char* b)
{
    return StrICmp(a, b) == 0;
}

bool StringIEquals(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

void ToUpperAscii(std::string& text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

void ToLowerAscii(std::string& text)
{
    for (char& c : text)
        c = FoldAscii(c);
}

void SplitByChar(const std::string& text, char separator, std::vector<std::string>& out)
{
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
        if (i + 1 == text.size())
            out.push_back(text.substr(start));
    }
}

void ReplaceEachOf(std::string& text, const std::string& characters, const std::string& replacement)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (characters.find(c) != std::string::npos)
            result += replacement;
        else
            result += c;
    }
    text.swap(result);
}

} // namespace Kelvo
