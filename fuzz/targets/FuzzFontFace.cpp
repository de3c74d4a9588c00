#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/interface/FontDescription.h"
#include "graphics/GfxFontInstance.h"
#include "graphics/GlyphFace.h"
#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"

#include <set>

namespace Kelvo::Fuzz {

// The bytes as a font face file read through FreeType: a glyph set is
// measured and packed at a size rendered one bit per pixel and at one
// rendered in grey, and its pages are drawn. Every placed glyph lies on its
// page.
int FuzzFontFace(const uint8_t* data, size_t size)
{
    CFuzzFiles files;
    files.Put("fuzz.ttf", data, size);
    cNullRenderer renderer;
    renderer.Init({}, 64, 48);
    // Letters, a space, the no-break space, accented and symbol characters,
    // quotes the set may substitute, and one beyond the first plane.
    const std::set<std::uint32_t> characters = {0x20, 0x22, 0x41, 0x67, 0xA0, 0xE9, 0x201C, 0x20AC, 0x1F600};
    for (const std::int32_t generationSize : {CGlyphFace::kMonoBelowSize - 2, 24}) {
        SFontDescription description;
        description.m_Source = "fuzz.ttf";
        description.m_Size = generationSize;
        description.m_GenSize = generationSize;
        description.m_Dynamic = true;
        const auto set = std::make_shared<CGfxFontInstance>();
        if (!set->Generate(description, characters, &renderer))
            continue;
        const std::shared_ptr<CGfxFontInstance> pages = set->AcquirePages(&renderer);
        for (const auto& [code, glyph] : set->GetGlyphs()) {
            if (glyph.m_State != GlyphState::kComplete)
                continue;
            if (glyph.m_Page < 0 || static_cast<size_t>(glyph.m_Page) >= set->GetPages().size())
                __builtin_trap();
            const SGlyphPage& page = set->GetPages()[static_cast<size_t>(glyph.m_Page)];
            if (glyph.m_X < 0 || glyph.m_Y < 0 || glyph.m_X + glyph.m_Width > page.m_Width ||
                glyph.m_Y + glyph.m_Rows > page.m_Height)
                __builtin_trap();
        }
    }
    return 0;
}

} // namespace Kelvo::Fuzz
