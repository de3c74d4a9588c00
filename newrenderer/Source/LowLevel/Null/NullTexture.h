// A texture of the null back end: it records sizes and formats, keeps no
// pixels, and reads texture files only far enough to learn their size.
#pragma once

#include "newrenderer/Source/LowLevel/RendererResources.h"

#include <cstdint>
#include <string>

namespace Kelvo {

class cNullTexture : public cTexture
{
public:
    void Release() override;
    void* Lock(std::uint16_t& pitch) override;
    bool Unlock() override { return false; }

    // Tries PVR, PKM and DDS headers, then the image readers' header query.
    virtual bool LoadFromFile(const std::string& fileName);
    // Needs pixels, which it does not keep; format and data size stay 0.
    virtual bool Create(std::uint16_t width, std::uint16_t height, const std::uint32_t* pixels, std::uint32_t format);
    virtual bool Create(std::uint16_t width, std::uint16_t height, const std::uint32_t* pixels);
    virtual bool CreateRenderable(std::uint16_t width, std::uint16_t height);
    virtual bool UpdateData(const std::uint32_t* pixels, std::uint16_t width, std::uint16_t height);
    // Block-compressed DDS files only; nothing but the header is read.
    virtual bool TryLoadDXT(const std::string& fileName, bool mipLevels);
    // Refused with the decode flag: the null back end never decodes.
    virtual bool LoadPvr(const std::string& fileName, bool decode);
    virtual bool LoadPkm(const std::string& fileName, bool decode);

private:
    // Takes the size, data size and the texture totals of a recognised file.
    bool Take(std::uint32_t width, std::uint32_t height, std::uint64_t dataSize);
};

} // namespace Kelvo
