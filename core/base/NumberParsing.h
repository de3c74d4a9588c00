// Number and boolean parsers of the data formats; always the C locale.
#pragma once

namespace Kelvo {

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

} // namespace Kelvo
