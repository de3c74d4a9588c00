#include "resources/atlas/AtlasImageParts.h"

#include "core/engine/GestureNames.h"

#include <algorithm>
#include <cstdint>

namespace Kelvo {
namespace {

// Neighbouring parts of a three-part image overlap by this much at each seam.
constexpr int64_t kSeam = 2;

std::string PartName(const std::string& imageName, const char* part)
{
    return InsertBeforeExtension(imageName, part);
}

} // namespace

int FindAtlasImageKind(const std::string& imageName, const AtlasEntrySize& entrySize)
{
    int width = 0, height = 0;
    if (entrySize(imageName, width, height))
        return 1;
    return entrySize(PartName(imageName, "_center"), width, height) ? 3 : 0;
}

bool LayOutAtlasImageParts(const std::string& imageName, int kind, const AtlasEntrySize& entrySize,
                           std::string (&names)[3], AtlasRect (&rects)[3], int& width, int& height)
{
    if (kind == 1) {
        names[0] = imageName;
    } else if (kind == 3) {
        names[0] = PartName(imageName, "_left");
        names[1] = PartName(imageName, "_right");
        names[2] = PartName(imageName, "_center");
    } else {
        return false;
    }
    int64_t widths[3] = {};
    for (int i = 0; i < kind; ++i) {
        int partWidth = 0, partHeight = 0;
        if (!entrySize(names[i], partWidth, partHeight))
            return false;
        width = partWidth;
        height = partHeight;
        widths[i] = width;
        rects[i] = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    }
    if (kind == 1)
        return true;

    const auto [left, right, centre] = widths;
    if (left < kSeam || right < kSeam)
        return false;
    const auto span = [rows = static_cast<float>(height)](int64_t from, int64_t size) {
        return AtlasRect{static_cast<float>(from), 0.0f, static_cast<float>(from + size), rows};
    };
    rects[0] = span(0, left);
    rects[2] = span(left - kSeam, centre);
    rects[1] = span(left + centre - 2 * kSeam, right);
    width = static_cast<int>(std::min<int64_t>(left + centre + right - 2 * kSeam, INT32_MAX));
    return true;
}

} // namespace Kelvo
