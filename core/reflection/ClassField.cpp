#include "core/reflection/ClassField.h"

#include "core/reflection/TypeInfo.h"
#include "core/base/Hash.h"
#include "core/filesystem/ByteReader.h"

namespace Kelvo {

namespace {

int NextFieldNumber()
{
    static int s_Counter = 0;
    return ++s_Counter;
}

std::string& DefaultFieldGroup()
{
    static std::string s_Group;
    return s_Group;
}

std::string MakeFullName(const std::string& group, const std::string& name)
{
    return group.empty() ? name : group + "." + name;
}

// The edit type a string field's kind flags select, or 0 when none is set.
uint32_t StringEditType(uint32_t flags)
{
    if (flags & FIELD_FLAG_FILE_NAME)
        return EDIT_TYPE_FILE_NAME;
    if (flags & FIELD_FLAG_STRING_14)
        return EDIT_TYPE_STRING_14;
    if (flags & FIELD_FLAG_FONT_NAME)
        return EDIT_TYPE_FONT_NAME;
    return EDIT_TYPE_NONE;
}

} // namespace

CClassField::CClassField(const std::string& group, const std::string& name)
    : m_FieldNumber(NextFieldNumber()), m_Name(name), m_Group(group), m_FullName(MakeFullName(group, name))
{
    m_NameHash = HashString(m_Name.c_str(), true);
    m_FullNameHash = HashString(m_FullName.c_str(), true);
}

CClassField::~CClassField() = default;

std::shared_ptr<IVariant> CClassField::CreateVariant(CRttiClass*) const
{
    return {};
}

std::shared_ptr<IValue> CClassField::CreateValue() const
{
    return {};
}

bool CClassField::HasValue(CRttiClass* object) const
{
    if (m_ValueTypeId < TYPE_ID_BOOL || m_ValueTypeId > TYPE_ID_DOUBLE)
        return true;
    if (m_Descriptor.Flags & (DESCRIPTOR_REFERENCE | DESCRIPTOR_VECTOR))
        return true;
    auto* member = static_cast<const uint8_t*>(GetMemberAddress(object));
    auto type = GetValueType();
    if (!member || !type)
        return true;
    // A member filled with 0xFE counts as never set.
    for (size_t i = 0; i < type->GetInstanceSize(); ++i)
        if (member[i] != 0xFE)
            return true;
    return false;
}

int CClassField::DescribedTypeId() const
{
    if (m_Descriptor.Flags & DESCRIPTOR_REFERENCE)
        return TYPE_ID_REFERENCE;
    auto type = GetValueType();
    return type ? type->GetTypeId() : 0;
}

bool CClassField::ResolveType()
{
    m_EditType = EDIT_TYPE_NONE;
    m_ValueTypeId = 0;
    if (m_Flags & FIELD_FLAG_EVENT) {
        m_EditType = EDIT_TYPE_EVENT;
        m_Flags |= FIELD_FLAG_EDITOR_GROUPED;
    }
    auto type = GetValueType();
    if (!type)
        return true;
    if (m_Descriptor.Flags & DESCRIPTOR_VECTOR) {
        m_Flags |= FIELD_FLAG_EDITOR_GROUPED;
        m_EditType = EDIT_TYPE_VECTOR;
    }
    if (m_Descriptor.Flags & DESCRIPTOR_REFERENCE) {
        m_EditType |= EDIT_TYPE_REFERENCE;
        m_ValueTypeId = TYPE_ID_REFERENCE;
        return true;
    }
    m_EditType |= static_cast<uint32_t>(type->GetValueKind());
    m_ValueTypeId = type->GetTypeId();
    if (m_ValueTypeId == TYPE_ID_STRING) {
        if (uint32_t kind = StringEditType(m_Flags))
            m_EditType = (m_EditType & EDIT_TYPE_VECTOR) | kind;
    } else {
        m_Flags &= ~static_cast<uint32_t>(FIELD_FLAGS_STRING_KINDS);
        if (m_ValueTypeId == TYPE_ID_FLOAT || m_ValueTypeId == TYPE_ID_DOUBLE) {
            m_Precision = 2;
            m_Step = 0.1f;
        }
    }
    return true;
}

std::shared_ptr<CClassField> CreateEventField(const std::string& group, const std::string& name)
{
    auto field = std::make_shared<CClassField>(group, name);
    field->SetSelf(field);
    field->m_Flags = FIELD_FLAG_NO_XML_READ | FIELD_FLAG_NO_XML_WRITE;
    return field;
}

std::shared_ptr<CClassField> SetFieldFlags(const std::shared_ptr<CClassField>& field, uint32_t flags)
{
    if (!field)
        return field;
    // The descriptor is bound when the field is made, so flags given before
    // resolution already know whether the field holds text.
    if (field->DescribedTypeId() == TYPE_ID_STRING) {
        if (uint32_t kind = StringEditType(flags)) {
            field->m_EditType = kind;
            if (field->m_Descriptor.Flags & DESCRIPTOR_VECTOR)
                field->m_EditType |= EDIT_TYPE_VECTOR;
        }
    } else {
        flags &= ~static_cast<uint32_t>(FIELD_FLAGS_STRING_KINDS);
    }
    if (flags & FIELD_FLAG_EVENT) {
        field->m_EditType = EDIT_TYPE_EVENT;
        flags |= FIELD_FLAG_EDITOR_GROUPED;
    }
    field->m_Flags |= flags;
    return field;
}

std::shared_ptr<CClassField> SetFieldPrecision(const std::shared_ptr<CClassField>& field, uint8_t precision)
{
    if (field)
        field->m_Precision = precision;
    return field;
}

std::shared_ptr<CClassField> SetFieldStep(const std::shared_ptr<CClassField>& field, float step)
{
    if (field)
        field->m_Step = step;
    return field;
}

std::shared_ptr<CClassField> SetFieldTag(const std::shared_ptr<CClassField>& field, uintptr_t tag)
{
    if (field)
        field->m_Tag = tag;
    return field;
}

std::shared_ptr<CClassField> SetFieldDescription(const std::shared_ptr<CClassField>& field, const char* text)
{
    if (field)
        field->m_Description = text ? text : "";
    return field;
}

std::shared_ptr<CClassField> SetFieldFileFilter(const std::shared_ptr<CClassField>& field, const char* text)
{
    if (field)
        field->m_FileFilter = text ? text : "";
    return field;
}

std::shared_ptr<CClassField> SetFieldCategory(const std::shared_ptr<CClassField>& field, const char* text)
{
    if (field)
        field->m_Category = text ? text : "";
    return field;
}

void SetDefaultFieldGroup(const char* text)
{
    DefaultFieldGroup() = text ? text : "";
}

const std::string& GetDefaultFieldGroup()
{
    return DefaultFieldGroup();
}

void FieldHandle::Assign(const std::shared_ptr<CClassField>& field)
{
    m_Field = field;
    m_FieldNumber = field ? field->GetFieldNumber() : 0;
}

bool FieldHandle::Is(const CClassField* field) const
{
    return field && m_FieldNumber != 0 && field->GetFieldNumber() == m_FieldNumber;
}

int CClassField::ReadBinary(CRttiClass* object, CByteReader& reader) const
{
    CByteStreamReader stream(reader);
    return ReadBinary(object, stream);
}

} // namespace Kelvo
