#include "fuzz/FuzzTargets.h"

#include "newrenderer/Source/TextureFiles/EngineTexture.h"
#include "newrenderer/Source/TextureFiles/PkmReader.h"

#include <vector>

namespace Kelvo::Fuzz {

// The bytes as a PKM file: probed, read as stored and decoded, and written
// into a compressed engine texture container.
int FuzzPkm(const uint8_t* data, size_t size)
{
    const auto stream = std::make_shared<CGfxStream>(data, static_cast<uint32_t>(size));
    uint32_t width = 0, height = 0, format = 0;
    bool hasAlpha = false;
    ProbePkmHeader(stream, width, height);
    std::vector<uint8_t> pixels;
    for (const bool decode : {false, true}) {
        stream->Seek(0);
        if (ReadPkmStream(stream, hasAlpha, format, width, height, pixels, decode) && decode &&
            pixels.size() != uint64_t{width} * height * 4)
            __builtin_trap();
    }
    stream->Seek(0);
    std::vector<uint8_t> container;
    ConvertEtcToEngineTexture(stream, true, container);
    return 0;
}

} // namespace Kelvo::Fuzz
