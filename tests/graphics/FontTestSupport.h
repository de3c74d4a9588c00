// What the font tests share: the DejaVu faces of the system's font packages
// placed in an in-memory engine file system, and a null back end that keeps
// a copy of the pixels of every texture made from pixels.
#pragma once

#include "core/engine/interface/FontDescription.h"
#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"
#include "tests/support/GfxFilesCore.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

constexpr const char* kBodyFace = "fonts/Body.ttf";
// DejaVu Math TeX Gyre: it has U+0022 but lacks U+201F and U+2023.
constexpr const char* kMathFace = "fonts/Math.ttf";

inline SFontDescription DescribeFont(const char* source, std::int32_t size, std::int32_t generationSize,
                                     bool dynamic = true)
{
    SFontDescription description;
    description.m_Source = source;
    description.m_Size = size;
    description.m_GenSize = generationSize;
    description.m_Dynamic = dynamic;
    return description;
}

inline std::vector<std::uint8_t> ReadSystemFont(const std::string& name)
{
    std::ifstream file("/usr/share/fonts/truetype/dejavu/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

class FontFilesCore : public GfxFilesCore
{
public:
    FontFilesCore()
    {
        Put(kBodyFace, ReadSystemFont("DejaVuSans.ttf"));
        Put(kMathFace, ReadSystemFont("DejaVuMathTeXGyre.ttf"));
    }
    bool HasFaces() { return !files->File(kBodyFace).empty() && !files->File(kMathFace).empty(); }
};

class CapturingRenderer : public cNullRenderer
{
public:
    struct STexture
    {
        std::uint16_t width = 0;
        std::uint16_t height = 0;
        std::uint32_t format = 0;
        std::vector<std::uint32_t> pixels;
    };

    CapturingRenderer() { Init({}, 800, 600); }

    std::shared_ptr<ITexture> CreateTexture(std::uint16_t width, std::uint16_t height, const std::uint32_t* pixels,
                                            std::uint32_t format) override
    {
        STexture made{width, height, format, {}};
        if (pixels)
            made.pixels.assign(pixels, pixels + std::size_t(width) * height);
        made.pixels.shrink_to_fit();
        textures.push_back(std::move(made));
        return cNullRenderer::CreateTexture(width, height, pixels, format);
    }

    std::vector<STexture> textures;
};

} // namespace Kelvo::Test
