#include "core/base/Hash.h"

#include <cctype>

namespace Kelvo {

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

} // namespace Kelvo
