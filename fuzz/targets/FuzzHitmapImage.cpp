#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/filesystem/MemoryStream.h"
#include "scenario/HitmapImage.h"

#include <vector>

namespace Kelvo::Fuzz {

// The bytes as a hit-map bitmap: every query runs, and a mask that reads
// is written again and must read back the same.
int FuzzHitmapImage(const uint8_t* data, size_t size)
{
    const CHitmapImage mask(BytesStream(data, size, "hitmap.bmp"));
    const int width = mask.GetWidth();
    const int height = mask.GetHeight();
    int x = 0, y = 0;
    const int count = mask.GetSetPixelCount();
    if (count > 0 && (!mask.FindSetPixel(count - 1, x, y) || !mask.GetBit(x, y)))
        __builtin_trap();
    mask.Test(0.5f, 0.5f);
    mask.Test(1.0f, 1.0f);
    if (!mask.IsValid())
        return 0;
    std::vector<uint8_t> bytes;
    if (!mask.WriteBmp(std::make_shared<CMemoryStreamWriter>(&bytes)))
        __builtin_trap();
    const CHitmapImage back(BytesStream(bytes.data(), bytes.size(), "again.bmp"));
    if (back.GetWidth() != width || back.GetHeight() != height || back.GetSetPixelCount() != count)
        __builtin_trap();
    return 0;
}

} // namespace Kelvo::Fuzz
