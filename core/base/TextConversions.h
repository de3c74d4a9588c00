// The one text form of every stored value: numbers, booleans, vectors and
// colours, plus ASCII case-insensitive comparison and splitting. Numbers are
// formatted and parsed in the C locale; bad input gives the zero value.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

#include "core/base/MathTypes.h"

namespace Kelvo {

std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
void FormatStringInto(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string FormatStringV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// "%d"; unsigned values pass through int, so 4294967295 prints -1.
std::string IntToString(int value);
void IntToString(int value, std::string& out);
// "%g": six significant digits, trailing zeros dropped.
std::string FloatToString(float value);
std::string DoubleToString(double value);
std::string BoolToString(bool value);
std::string Vec2ToString(const vec2& value);
std::string Vec3ToString(const vec3& value);
std::string Vec4ToString(float a, float b, float c, float d);
std::string Vec4ToString(const color& value);

// True for exactly "1" or "true" in any letter case.
bool StringToBool(const std::string& text);
// True when the first character is '1', 'T' or 't'.
bool CStringToBool(const char* text);
// Leading blanks and a sign, then decimal digits; 0 without digits. Out-of-range
// values saturate.
int CStringToInt(const char* text);
float CStringToFloat(const char* text);
double CStringToDouble(const char* text);
// Components joined by ':'; a ':' missing after any but the last gives all zeros.
vec2 CStringToVec2(const char* text);
vec3 CStringToVec3(const char* text);
color CStringToColor(const char* text);

int StringToInt(const std::string& text);
float StringToFloat(const std::string& text);
double StringToDouble(const std::string& text);
vec2 StringToVec2(const std::string& text);
vec3 StringToVec3(const std::string& text);
color StringToColor(const std::string& text);

// Only 'A' to 'Z' fold to lower case.
int StrICmp(const char* a, const char* b);
bool StrIEquals(const char* a, const char* b);
bool StringIEquals(const std::string& a, const std::string& b);
void ToUpperAscii(std::string& text);
void ToLowerAscii(std::string& text);

// Appends the pieces between separators; empty pieces are kept.
void SplitByChar(const std::string& text, char separator, std::vector<std::string>& out);
// Every byte of text found in characters becomes the whole replacement.
void ReplaceEachOf(std::string& text, const std::string& characters, const std::string& replacement);

} // namespace Kelvo
