#include "core/engine/GestureNames.h"

#include <array>

namespace Kelvo {

std::string GestureKindName(uint32_t kind)
{
    static constexpr std::array<const char*, 11> names = {
        "Tap", "Drag", "Grab", "Pinch", "Rotation", "FirstTouch",
        "Flick", "LongPress", "Press", "SimpleTouch", "FourTap"};
    if (kind < names.size())
        return names[kind];
    if (kind <= 20)
        return "UserGesture" + std::to_string(kind - 11);
    return "Unknown";
}

void InsertBeforeExtension(const std::string& path, const std::string& suffix, std::string& out)
{
    out.clear();
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        out = path + suffix;
        return;
    }
    out.append(path, 0, dot);
    out += suffix;
    out.append(path, dot, std::string::npos);
}

std::string InsertBeforeExtension(const std::string& path, const std::string& suffix)
{
    std::string out;
    InsertBeforeExtension(path, suffix, out);
    return out;
}

std::string Utf8ToAscii(const std::string& text)
{
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const uint32_t lead = *p;
        size_t length = 1;
        uint32_t codePoint = lead; // stray bytes stand for themselves
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        }
        // A sequence cut short by the end of the text ends it.
        if (length > static_cast<size_t>(end - p))
            break;
        for (size_t i = 1; i < length; ++i)
            codePoint = (codePoint << 6) | (p[i] & 0x3Fu);
        if (codePoint == 0)
            break;
        if (codePoint < 0x80)
            out += static_cast<char>(codePoint);
        p += length;
    }
    return out;
}

} // namespace Kelvo
