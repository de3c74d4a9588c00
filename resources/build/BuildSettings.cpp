#include "resources/build/BuildSettings.h"


namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings, 0)
KELVO_REGISTER_CLASS(CBuildSettings_Root, CLASS_FLAG_ROOT)

namespace {

void Finish(CFieldDeclaration& field, const char* description)
{
    if (description)
        field.Describe(description);
    field.Flags(kBuildSettingsFieldFlag);
}

} // namespace

void DeclarePlainField(CFieldDeclaration&& field, const char* description, uint32_t extraFlags)
{
    if (extraFlags)
        field.Flags(extraFlags);
    Finish(field, description);
}

void DeclareValueListField(CFieldDeclaration&& field, const char* description)
{
    field.Tag(0).Flags(kValueListFieldFlag);
    Finish(field, description);
}

void DeclareFileNameField(CFieldDeclaration&& field, const char* filter, const char* description)
{
    field.Flags(FIELD_FLAG_FILE_NAME).FileFilter(filter);
    Finish(field, description);
}

bool CBuildSettings::DeclareClass(CClassDeclaration<CBuildSettings>&)
{
    return true;
}

void CBuildSettings::GetCreatableChildClasses(CreatableClassList&) const {}

bool CBuildSettings_Root::DeclareClass(CClassDeclaration<CBuildSettings_Root>&)
{
    return true;
}

} // namespace Kelvo
