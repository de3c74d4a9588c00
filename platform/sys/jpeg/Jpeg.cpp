#include "platform/sys/jpeg/Jpeg.h"

#include "core/base/Log.h"

#include <cstdio>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace Kelvo::jpeg {
namespace {

// stb_image_write's baseline encoder chooses the subsampling from the quality.
ESubsampling SubsamplingOf(int quality)
{
    return quality <= 90 ? H2V2 : H1V1;
}

void Append(void* context, void* data, int size)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

bool WriteWhole(const std::string& fileName, const std::vector<uint8_t>& bytes)
{
    const std::string temporary = fileName + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (written && std::rename(temporary.c_str(), fileName.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

} // namespace

bool CompressImageToJpegFile(const std::string& fileName, int width, int height, int channels,
                             const uint8_t* pixels, const SJpegParams& params)
{
    if (!pixels || width <= 0 || height <= 0 || width > 65535 || height > 65535 || channels != 3 ||
        params.m_Quality < 1 || params.m_Quality > 100 || params.m_TwoPass || params.m_NoChromaDiscrimination ||
        params.m_Subsampling != SubsamplingOf(params.m_Quality)) {
        Log("JPEG: cannot encode %s (%dx%d, %d channels, quality %d)", fileName.c_str(), width, height, channels,
            params.m_Quality);
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!stbi_write_jpg_to_func(Append, &bytes, width, height, channels, pixels, params.m_Quality) ||
        !WriteWhole(fileName, bytes)) {
        Log("JPEG: writing %s failed", fileName.c_str());
        return false;
    }
    return true;
}

} // namespace Kelvo::jpeg
