#include "graphics/GlyphPageBuffer.h"

#include <algorithm>
#include <cstring>

namespace Kelvo {

CGlyphPageBuffer::CGlyphPageBuffer(std::int32_t width, std::int32_t height)
    : m_Width(std::max(width, 0)), m_Height(std::max(height, 0)),
      m_Pixels(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height), 0u)
{
}

void CGlyphPageBuffer::Put(const SGlyphBitmap& bitmap, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t rows)
{
    if (m_Converted || !bitmap.m_Buffer || x < 0 || y < 0)
        return;
    if (bitmap.m_PixelMode != kMonoPixelMode && bitmap.m_PixelMode != kGreyPixelMode)
        return;
    const std::int32_t columns = std::min({width, bitmap.m_Width, m_Width - x});
    const std::int32_t lines = std::min({rows, bitmap.m_Rows, m_Height - y});
    // Rows running bottom up, or narrower than the width they claim, would be
    // read outside the bitmap.
    const std::int32_t rowBytes = bitmap.m_PixelMode == kGreyPixelMode ? columns : (columns + 7) / 8;
    if (bitmap.m_Pitch < rowBytes)
        return;
    const std::uint8_t* source = bitmap.m_Buffer;
    std::uint8_t* target = Coverage() + static_cast<std::size_t>(y) * m_Width + x;
    for (std::int32_t line = 0; line < lines; ++line, source += bitmap.m_Pitch, target += m_Width) {
        if (bitmap.m_PixelMode == kGreyPixelMode) {
            std::memcpy(target, source, static_cast<std::size_t>(std::max(columns, 0)));
            continue;
        }
        for (std::int32_t column = 0; column < columns; ++column)
            target[column] = (source[column / 8] & (0x80 >> (column % 8))) ? 0xFF : 0x00;
    }
}

std::uint8_t CGlyphPageBuffer::CoverageAt(std::int32_t x, std::int32_t y) const
{
    if (m_Converted || x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return 0;
    return reinterpret_cast<const std::uint8_t*>(m_Pixels.data())[static_cast<std::size_t>(y) * m_Width + x];
}

const std::uint32_t* CGlyphPageBuffer::ToPixels()
{
    if (!m_Converted) {
        const std::uint8_t* coverage = Coverage();
        // Back to front: pixel i covers bytes 4i to 4i + 3, so no coverage
        // byte still to be read is overwritten before it is read.
        for (std::size_t i = m_Pixels.size(); i-- > 0;)
            m_Pixels[i] = 0x00FFFFFFu | (std::uint32_t{coverage[i]} << 24);
        m_Converted = true;
    }
    return m_Pixels.data();
}

} // namespace Kelvo
