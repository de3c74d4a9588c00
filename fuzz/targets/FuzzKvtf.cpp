#include "fuzz/FuzzTargets.h"

#include "newrenderer/Source/TextureFiles/EngineTexture.h"

#include <vector>

namespace Kelvo::Fuzz {
namespace {

// The header and every level the header announces.
bool ReadContainer(CGfxStream& stream)
{
    SKvtfHeader header;
    if (!ReadKvtfHeader(stream, header))
        return false;
    std::vector<uint8_t> raw;
    for (int level = 0; level < header.levels; ++level)
        if (!ReadKvtfLevel(stream, header.compression & 1, raw))
            return false;
    return true;
}

} // namespace

// The bytes as an engine texture container, read as a loader reads it; and
// as a source file for the converters, whose every container must read
// back.
int FuzzKvtf(const uint8_t* data, size_t size)
{
    const auto stream = std::make_shared<CGfxStream>(data, static_cast<uint32_t>(size));
    uint32_t width = 0, height = 0;
    ProbeKvtfHeader(stream, width, height);
    ReadContainer(*stream);
    for (const bool compress : {false, true}) {
        stream->Seek(0);
        std::vector<uint8_t> container;
        if (!ConvertTextureStream(stream, compress, container))
            continue;
        CGfxStream written(container.data(), static_cast<uint32_t>(container.size()));
        if (!ReadContainer(written))
            __builtin_trap();
    }
    return 0;
}

} // namespace Kelvo::Fuzz
