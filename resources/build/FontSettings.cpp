#include "resources/build/FontSettings.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings_Fonts, 0)

bool CBuildSettings_Fonts::DeclareClass(CClassDeclaration<CBuildSettings_Fonts>& c)
{
    using C = CBuildSettings_Fonts;
    c.DefaultCategory("Fonts");
    c.Field<&C::m_FontsDefinitionsFile>("Fonts Definitions File")
        .Flags(FIELD_FLAG_FILE_NAME)
        .FileFilter("Fonts definitions file (*.meskfont)")
        .Describe("Font definitions filename (*.meskfont). File should contain font definition for all languages")
        .Flags(kBuildSettingsFieldFlag);
    c.Field<&C::m_DefaultGenSizeFactor>("Dafault GenSize Factor")
        .Describe("Default scale of fonts for this resources set. This can be overwritten by gensize setting for "
                  "specific font")
        .Flags(kBuildSettingsFieldFlag);
    c.Group("Font Atlas Format");
    c.Field<&C::m_UseKelvoFontTextureFormat>("Use Kelvo Texture Format")
        .Describe("Use Kelvo Texture Format instead of pvr or dds")
        .Flags(kBuildSettingsFieldFlag);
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
