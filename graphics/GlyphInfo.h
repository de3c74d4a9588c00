// One character of a glyph set: its metrics and its rectangle on a glyph page.
// The same 36 bytes are stored per character in glyph description files.
#pragma once

#include <cstdint>
#include <memory>

namespace Kelvo {

class ITexture;

namespace GlyphState {
constexpr std::int16_t kMeasured = 0;
// On the page being packed; its page and rectangle are not final yet.
constexpr std::int16_t kPlaced = 1;
constexpr std::int16_t kComplete = 2;
// The face has no glyph for the character; it takes no page space.
constexpr std::int16_t kMissing = 3;
// A copy of the record of a look-alike character the face has.
constexpr std::int16_t kSubstituted = 4;
} // namespace GlyphState

struct SGlyphInfo
{
    std::int16_t m_State = 0;
    std::int16_t m_Width = 0;
    std::int16_t m_Rows = 0;
    // From the baseline up to the bitmap's top row.
    std::int16_t m_Top = 0;
    // From the pen position to the bitmap's left column.
    std::int16_t m_Left = 0;
    std::int16_t m_Advance = 0;
    std::int16_t m_X = 0;
    std::int16_t m_Y = 0;
    std::int16_t m_Page = 0;
    std::int16_t m_Reserved = 0;
    float m_U0 = 0.0f;
    float m_V0 = 0.0f;
    float m_U1 = 0.0f;
    float m_V1 = 0.0f;

    // In glyph description files, little-endian.
    static constexpr std::uint32_t kStoredBytes = 36;

    bool operator==(const SGlyphInfo&) const = default;
};

struct SGlyphPage
{
    std::int16_t m_Width = 0;
    std::int16_t m_Height = 0;
    // Empty until the page is made.
    std::shared_ptr<ITexture> m_Texture;
};

} // namespace Kelvo
