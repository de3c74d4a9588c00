// The font link of the resources set chain: the font definitions file, the
// default scale of the generated fonts and the font atlas format.
#pragma once

#include "resources/build/TextureSettings.h"

#include <string>

namespace Kelvo {

class CBuildSettings_Fonts : public CBuildSettings_Textures
{
    KELVO_DECLARE_CLASS(CBuildSettings_Fonts, CBuildSettings_Textures)

public:
    // The texture defaults, then "fonts.meskfont" as the definitions file.
    void ApplyDefaults() override;

    const std::string& GetFontsDefinitionsFile() const { return m_FontsDefinitionsFile; }
    float GetDefaultGenSizeFactor() const { return m_DefaultGenSizeFactor; }
    bool UsesKelvoFontTextureFormat() const { return m_UseKelvoFontTextureFormat; }

private:
    std::string m_FontsDefinitionsFile;
    float m_DefaultGenSizeFactor = 1.0f;
    bool m_UseKelvoFontTextureFormat = true;
};

} // namespace Kelvo
