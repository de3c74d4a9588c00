#include "widgets/Label.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CLabel, 0)
KELVO_REGISTER_CLASS(CContextLabel, 0)
KELVO_REGISTER_CLASS(CDebugLabel, 0)

namespace {

constexpr const char* kCaptionText = "Select a key from the dictionary to allow this object to display localized text.";

} // namespace

bool CLabel::DeclareClass(CClassDeclaration<CLabel>& c)
{
    using C = CLabel;
    c.Field<&C::m_Text>("Caption").EditAs(FIELD_FLAG_STRING_14).Describe(kCaptionText);
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_TRANSLATE_TEXT>("Translate text").Flags(FIELD_FLAG_MARKED);
    return true;
}

bool CContextLabel::DeclareClass(CClassDeclaration<CContextLabel>& c)
{
    using C = CContextLabel;
    c.Field<&C::m_Text>("Caption").EditAs(FIELD_FLAG_STRING_14).Describe(kCaptionText);
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_TRANSLATE_TEXT>("Translate text").Flags(FIELD_FLAG_MARKED);
    return true;
}

bool CDebugLabel::DeclareClass(CClassDeclaration<CDebugLabel>& c)
{
    using C = CDebugLabel;
    c.Field<&C::m_Text>("Caption").Describe(kCaptionText);
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_TRANSLATE_TEXT>("Translate text").Flags(FIELD_FLAG_MARKED);
    return true;
}

} // namespace Kelvo
