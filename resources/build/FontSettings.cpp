#include "resources/build/FontSettings.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings_Fonts, 0)

bool CBuildSettings_Fonts::DeclareClass(CClassDeclaration<CBuildSettings_Fonts>& c)
{
    using C = CBuildSettings_Fonts;
    c.DefaultCategory("Fonts");
    DeclareFileNameField(
        c.Field<&C::m_FontsDefinitionsFile>("Fonts Definitions File"), "Fonts definitions file (*.meskfont)",
        "Font definitions filename (*.meskfont). File should contain font definition for all languages");
    DeclarePlainField(c.Field<&C::m_DefaultGenSizeFactor>("Dafault GenSize Factor"),
                      "Default scale of fonts for this resources set. This can be overwritten by gensize setting for "
                      "specific font");
    c.Group("Font Atlas Format");
    DeclarePlainField(c.Field<&C::m_UseKelvoFontTextureFormat>("Use Kelvo Texture Format"),
                      "Use Kelvo Texture Format instead of pvr or dds");
    c.Group("");
    c.DefaultCategory("");
    return true;
}

void CBuildSettings_Fonts::ApplyDefaults()
{
    CBuildSettings_Textures::ApplyDefaults();
    m_FontsDefinitionsFile = "fonts.meskfont";
}

} // namespace Kelvo
