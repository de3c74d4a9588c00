#include "resources/build/TextSettings.h"

#include "core/reflection/ClassDeclaration.h"
#include "resources/build/BuildSettingsTree.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings_Texts, 0)

bool CBuildSettings_Texts::DeclareClass(CClassDeclaration<CBuildSettings_Texts>& c)
{
    using C = CBuildSettings_Texts;
    c.DefaultCategory("Texts");
    DeclareFileNameField(c.Field<&C::m_TextFiles>("Text Files"), "Localization texts file (*.xml)",
                         "List of localized texts dictionaries used in this resources set");
    c.DefaultCategory("");
    return true;
}

void CBuildSettings_Texts::ApplyDefaults()
{
    CBuildSettings_Fonts::ApplyDefaults();
    // Replaced, so that running the defaults again gives the same list.
    m_TextFiles.clear();
    m_TextFiles.emplace_back("text.xml");
    if (GetTargetPlatform() == TARGET_PLATFORM_IOS)
        m_TextFiles.emplace_back("text_ios.xml");
}

} // namespace Kelvo
