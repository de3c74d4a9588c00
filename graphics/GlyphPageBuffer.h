// The pixels of one glyph page while it is drawn: one coverage byte per
// pixel at first, then turned in place into white pixels whose alpha is the
// coverage, as the page texture takes them.
#pragma once

#include <cstdint>
#include <vector>

namespace Kelvo {

// A rendered glyph as the rasteriser hands it over.
struct SGlyphBitmap
{
    // 1: one bit per pixel, most significant first; 2: one coverage byte per
    // pixel. Other modes draw nothing.
    std::int32_t m_PixelMode = 0;
    std::int32_t m_Width = 0;
    std::int32_t m_Rows = 0;
    // Bytes from one row to the next.
    std::int32_t m_Pitch = 0;
    const std::uint8_t* m_Buffer = nullptr;
};

class CGlyphPageBuffer
{
public:
    static constexpr std::int32_t kMonoPixelMode = 1;
    static constexpr std::int32_t kGreyPixelMode = 2;

    CGlyphPageBuffer(std::int32_t width, std::int32_t height);

    // Copies rows lines of at most width pixels to column x and row y;
    // whatever would fall outside the page is left out, and a bitmap whose
    // pitch is below its row's bytes (bottom-up rows) draws nothing.
    void Put(const SGlyphBitmap& bitmap, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t rows);
    std::uint8_t CoverageAt(std::int32_t x, std::int32_t y) const;

    // Turns the coverage into pixels, alpha in the top byte; once.
    const std::uint32_t* ToPixels();

private:
    std::uint8_t* Coverage() { return reinterpret_cast<std::uint8_t*>(m_Pixels.data()); }

    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    bool m_Converted = false;
    // Four bytes a pixel, the first quarter of them coverage until converted.
    std::vector<std::uint32_t> m_Pixels;
};

} // namespace Kelvo
