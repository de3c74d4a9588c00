#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/filesystem/ByteOrder.h"
#include "resources/images/BmpReader.h"
#include "resources/images/DdsReader.h"

#include <algorithm>

namespace Kelvo::Fuzz {

namespace {

// Declared sizes past this would spend the run's memory on zeros; the
// readers' own refusal of larger images has its unit tests.
constexpr uint64_t kMostPixels = uint64_t(1) << 22;

bool TooLarge(const uint8_t* data, size_t size, size_t widthAt, size_t heightAt)
{
    if (size < std::max(widthAt, heightAt) + 4)
        return false;
    const uint64_t width = LoadLittleEndian<uint32_t>(data + widthAt);
    const uint64_t height = LoadLittleEndian<uint32_t>(data + heightAt);
    return (width ? width : 1) * (height ? height : 1) > kMostPixels;
}

// Every record holds exactly its stated bytes.
void CheckRecord(const std::shared_ptr<SImageData>& image, int bytesPerPixel)
{
    if (image && (image->dataSize != image->width * image->height * bytesPerPixel ||
                  image->pixels.size() != static_cast<size_t>(image->dataSize)))
        __builtin_trap();
}

} // namespace

// The bytes as a DDS file.
int FuzzDdsImage(const uint8_t* data, size_t size)
{
    if (TooLarge(data, size, 16, 12))
        return 0;
    CheckRecord(LoadDdsImage(BytesStream(data, size, "fuzz.dds")), 4);
    return 0;
}

// The bytes as a bitmap; a top-down file's negative height reads as large.
int FuzzBmpImage(const uint8_t* data, size_t size)
{
    if (TooLarge(data, size, 18, 22))
        return 0;
    CheckRecord(LoadBmpImage(BytesStream(data, size, "fuzz.bmp")), 3);
    return 0;
}

} // namespace Kelvo::Fuzz
