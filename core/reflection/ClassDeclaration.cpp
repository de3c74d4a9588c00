#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

CFieldDeclaration::CFieldDeclaration(std::shared_ptr<CClassTypeInfo> type, std::shared_ptr<CClassField> field,
                                     bool added)
    : m_Type(std::move(type)), m_Field(std::move(field)), m_Added(added)
{
}

// A field without attributes after its flags is added when its statement ends.
CFieldDeclaration::~CFieldDeclaration()
{
    Added();
}

const std::shared_ptr<CClassField>& CFieldDeclaration::Added()
{
    if (!m_Added) {
        m_Added = true;
        m_Field = m_Type ? m_Type->AddField(m_Field) : nullptr;
    }
    return m_Field;
}

CFieldDeclaration& CFieldDeclaration::EditAs(uint32_t flags)
{
    // After adding, the setter's string flags set the edit type directly.
    SetFieldFlags(m_Field, flags);
    return *this;
}

CFieldDeclaration& CFieldDeclaration::Flags(uint32_t flags)
{
    SetFieldFlags(Added(), flags);
    return *this;
}

CFieldDeclaration& CFieldDeclaration::Precision(uint8_t decimals)
{
    SetFieldPrecision(Added(), decimals);
    return *this;
}

CFieldDeclaration& CFieldDeclaration::Step(float step)
{
    SetFieldStep(Added(), step);
    return *this;
}

CFieldDeclaration& CFieldDeclaration::Describe(const char* text)
{
    SetFieldDescription(Added(), text);
    return *this;
}

CFieldDeclaration& CFieldDeclaration::Category(const char* text)
{
    SetFieldCategory(Added(), text);
    return *this;
}

CFieldDeclaration& CFieldDeclaration::FileFilter(const char* text)
{
    SetFieldFileFilter(Added(), text);
    return *this;
}

CFieldDeclaration& CFieldDeclaration::Tag(uintptr_t tag)
{
    SetFieldTag(Added(), tag);
    return *this;
}

std::shared_ptr<CClassField> FindFieldByAccessor(const CClassTypeInfo& type, FieldAccessorKey key, uint32_t mask)
{
    for (int i = 0; i < type.GetFieldCount(); ++i) {
        std::shared_ptr<CClassField> field = type.GetFieldAt(i);
        if (field && field->GetAccessorKey() == key && field->GetBitMask() == mask)
            return field;
    }
    return {};
}

} // namespace Kelvo
