// A lockable texture in memory for the picture copies: its bytes start as a
// known fill so that untouched pixels show.
#pragma once

#include "newrenderer/Source/LowLevel/RendererResources.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo::Test {

// Four bytes a pixel: Y, Cb, Cr, alpha.
constexpr std::uint32_t kFormatYCbCrA = 11;

class CTestTexture : public cTexture
{
public:
    static constexpr std::uint8_t kFill = 0xCD;

    CTestTexture(std::uint16_t width, std::uint16_t height, std::uint32_t format, bool hasAlpha = true,
                 std::uint16_t pitch = 0)
    {
        m_Width = width;
        m_Height = height;
        m_Format = format;
        m_HasAlpha = hasAlpha;
        m_Pitch = pitch ? pitch : static_cast<std::uint16_t>(width * 4);
        bytes.assign(std::size_t{m_Pitch} * height, kFill);
    }

    static std::shared_ptr<CTestTexture> Make(std::uint16_t width, std::uint16_t height, std::uint32_t format = 0,
                                              bool hasAlpha = true)
    {
        return std::make_shared<CTestTexture>(width, height, format, hasAlpha);
    }

    void Release() override {}
    void* Lock(std::uint16_t& pitch) override
    {
        ++locks;
        pitch = m_Pitch;
        return failLock ? nullptr : bytes.data();
    }
    bool Unlock() override
    {
        ++unlocks;
        return true;
    }

    const std::uint8_t* Pixel(int x, int y) const { return bytes.data() + std::size_t(y) * m_Pitch + std::size_t(x) * 4; }
    std::uint16_t Pitch() const { return m_Pitch; }

    std::vector<std::uint8_t> bytes;
    bool failLock = false;
    int locks = 0;
    int unlocks = 0;

private:
    std::uint16_t m_Pitch = 0;
};

} // namespace Kelvo::Test
