#include "fuzz/FuzzTargets.h"

#include "newrenderer/Source/TextureFiles/DdsHeader.h"
#include "newrenderer/Source/TextureFiles/EngineTexture.h"

#include <vector>

namespace Kelvo::Fuzz {

// The bytes as a DDS file: the header probe with and without mip levels,
// which must never promise more data than the file holds, the size probe
// and the container writer.
int FuzzDdsProbe(const uint8_t* data, size_t size)
{
    CGfxStream stream(data, static_cast<uint32_t>(size));
    for (const bool mipLevels : {false, true}) {
        stream.Seek(0);
        SDdsProbe probe;
        if (ProbeDdsBlockStream(stream, mipLevels, probe) && probe.dataSize + kDdsFileHeaderSize > size)
            __builtin_trap();
    }
    // The size probe of the image resources keeps the stream where it was.
    stream.Seek(0);
    std::uint32_t width = 0, height = 0;
    if (ProbeDdsHeader(stream, width, height) && stream.Tell() != 0)
        __builtin_trap();
    const auto shared = std::make_shared<CGfxStream>(data, static_cast<uint32_t>(size));
    std::vector<uint8_t> container;
    ConvertDdsToEngineTexture(shared, false, container);
    return 0;
}

} // namespace Kelvo::Fuzz
