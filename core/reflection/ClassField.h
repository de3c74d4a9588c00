// A declared field: one member (or event) of a reflected class with the
// texts and flags the editor shows, and the typed operations on the member
// that the field implementations give.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/reflection/MeskGuid.h"

namespace Kelvo {

class CByteReader;
class CClassTypeInfo;
class CRttiClass;
class CTypeInfo;
class ICastInterface;
class IStreamReader;
class IStreamWriter;
class IValue;
class IVariant;

enum EFieldFlags : uint32_t
{
    FIELD_FLAG_MARKED = 0x1,
    FIELD_FLAG_DEGREES = 0x2,
    FIELD_FLAG_FILE_NAME = 0x4,
    FIELD_FLAG_STRING_14 = 0x8,
    FIELD_FLAG_FONT_NAME = 0x10,
    FIELD_FLAG_EDITOR_GROUPED = 0x20,
    FIELD_FLAG_EDITOR_HINT = 0x40,
    FIELD_FLAG_EVENT = 0x80,
    FIELD_FLAG_NO_XML_READ = 0x100,
    FIELD_FLAG_NO_XML_WRITE = 0x200,
    FIELD_FLAG_BIT = 0x1000,
    FIELD_FLAG_SKIP_DEFAULT_CHECK = 0x2000,
    FIELD_FLAG_TEXTURE = 0x20000,
    FIELD_FLAG_HITMAP = 0x80000,

    FIELD_FLAGS_STRING_KINDS = FIELD_FLAG_FILE_NAME | FIELD_FLAG_STRING_14 | FIELD_FLAG_FONT_NAME,
    FIELD_FLAGS_NOT_STORED = FIELD_FLAG_NO_XML_READ | FIELD_FLAG_NO_XML_WRITE | FIELD_FLAG_BIT,
};

// The editor's presentation code of a field.
enum EEditType : uint32_t
{
    EDIT_TYPE_NONE = 0,
    EDIT_TYPE_EVENT = 1,
    EDIT_TYPE_INT = 2,
    EDIT_TYPE_FLOAT = 3,
    EDIT_TYPE_DOUBLE = 4,
    EDIT_TYPE_BOOL = 5,
    EDIT_TYPE_STRING = 6,
    EDIT_TYPE_REFERENCE = 7,
    EDIT_TYPE_VEC2 = 8,
    EDIT_TYPE_VEC3 = 9,
    EDIT_TYPE_QUATERNION = 10,
    EDIT_TYPE_COLOR = 11,
    EDIT_TYPE_FILE_NAME = 12,
    EDIT_TYPE_FONT_NAME = 13,
    EDIT_TYPE_STRING_14 = 14,
    EDIT_TYPE_VECTOR = 0x80,
};

enum EDescriptorFlags : uint32_t
{
    DESCRIPTOR_REFERENCE = 0x80,
    DESCRIPTOR_VECTOR = 0x100,
};

// How a field reaches its value (its accessor function), kept only to be
// compared: it tells which member a field was declared on.
using FieldAccessorKey = void (*)();

// A value type as fields and function arguments describe it.
struct STypeDescriptor
{
    uint32_t Flags = 0;
    std::weak_ptr<CTypeInfo> Type;
};

class CClassField
{
public:
    CClassField(const std::string& group, const std::string& name);
    virtual ~CClassField();
    CClassField(const CClassField&) = delete;
    CClassField& operator=(const CClassField&) = delete;

    // Typed operations on the member inside an object; the field
    // implementations override them, a plain field (an event) has no member.
    virtual bool IsVector() const { return false; }
    virtual bool IsDefault(CRttiClass*) const { return true; }
    // Whether the member holds what a set from this variant with this word would store.
    virtual bool EqualsVariant(CRttiClass*, ICastInterface*, uint32_t) const { return false; }
    virtual bool EqualsInObjects(CRttiClass*, const CClassField*, CRttiClass*) const { return false; }
    virtual void* GetValuePtr(CRttiClass*) const { return nullptr; }
    virtual bool SetValueRaw(CRttiClass*, const void*, uint32_t) const { return false; }
    virtual void RemapIds(CRttiClass*, const GuidMap&) const {}
    virtual bool HasValue(CRttiClass* object) const;
    virtual bool SetFromVariant(CRttiClass*, ICastInterface*, uint32_t) const { return false; }
    virtual bool SetFromText(CRttiClass*, const std::string&, uint32_t, const GuidMap&) const { return false; }
    virtual bool LoadFromText(CRttiClass*, const std::string&, uint32_t) const { return false; }
    virtual std::shared_ptr<IVariant> CreateVariant(CRttiClass*) const;
    virtual bool GetValueText(CRttiClass*, std::string&) const { return false; }
    virtual std::shared_ptr<IValue> CreateValue() const;
    // Keeps the member's value in this prototype as the default of the prototype's class.
    virtual bool StoreDefault(CRttiClass*) { return false; }
    virtual int ReadBinary(CRttiClass*, IStreamReader&) const { return 0; }
    // The same straight from bytes; by default through a stream over them.
    virtual int ReadBinary(CRttiClass* object, CByteReader& reader) const;
    virtual int ReadBinaryElement(CRttiClass*, IStreamReader&) const { return 0; }
    virtual int WriteBinary(CRttiClass*, IStreamWriter&) const { return 0; }

    // Element operations of list members; indices are checked.
    virtual bool InsertDefaultElement(CRttiClass*, int) const { return false; }
    virtual bool InsertElementFromText(CRttiClass*, int, const std::string&, uint32_t) const { return false; }
    virtual bool InsertElement(CRttiClass*, int, const void*, uint32_t) const { return false; }
    virtual bool AppendElementFromText(CRttiClass*, const std::string&, uint32_t) const { return false; }
    virtual bool AppendElement(CRttiClass*, const void*, uint32_t) const { return false; }
    virtual bool SetElementFromText(CRttiClass*, int, const std::string&, uint32_t) const { return false; }
    virtual bool SetElement(CRttiClass*, int, const void*, uint32_t) const { return false; }
    virtual bool GetElementText(CRttiClass*, int, std::string&) const { return false; }
    virtual bool GetElement(CRttiClass*, int, void*) const { return false; }
    virtual bool RemoveLastElement(CRttiClass*) const { return false; }
    virtual bool ResizeElements(CRttiClass*, int) const { return false; }
    virtual bool RemoveElement(CRttiClass*, int) const { return false; }
    virtual bool MoveElementDown(CRttiClass*, int) const { return false; }
    virtual bool MoveElementUp(CRttiClass*, int) const { return false; }
    virtual int GetElementCount(CRttiClass*) const { return 0; }

    // Works out the edit type and value type id from the descriptor and flags.
    virtual bool ResolveType();
    virtual void* GetMemberAddress(CRttiClass*) const { return nullptr; }

    const std::string& GetName() const { return m_Name; }
    const std::string& GetGroup() const { return m_Group; }
    const std::string& GetFullName() const { return m_FullName; }
    const std::string& GetCategory() const { return m_Category; }
    const std::string& GetDescription() const { return m_Description; }
    const std::string& GetFileFilter() const { return m_FileFilter; }
    const std::string& GetExtraText() const { return m_ExtraText; }
    uint32_t GetFlags() const { return m_Flags; }
    uint32_t GetEditType() const { return m_EditType; }
    int GetValueTypeId() const { return m_ValueTypeId; }
    int GetFieldNumber() const { return m_FieldNumber; }
    uint32_t GetBitMask() const { return m_BitMask; }
    uint32_t GetNameHash() const { return m_NameHash; }
    uint32_t GetFullNameHash() const { return m_FullNameHash; }
    float GetStep() const { return m_Step; }
    uint8_t GetPrecision() const { return m_Precision; }
    uintptr_t GetTag() const { return m_Tag; }
    int GetIndex() const { return m_Index; }
    const STypeDescriptor& GetDescriptor() const { return m_Descriptor; }
    bool IsReference() const { return (m_Descriptor.Flags & DESCRIPTOR_REFERENCE) != 0; }
    // Null for fields without a member (events).
    FieldAccessorKey GetAccessorKey() const { return m_AccessorKey; }

    std::shared_ptr<CClassField> GetSelf() const { return m_Self.lock(); }
    std::shared_ptr<CClassTypeInfo> GetOwnerType() const { return m_Owner.lock(); }
    std::shared_ptr<CTypeInfo> GetValueType() const { return m_Descriptor.Type.lock(); }

    void SetSelf(const std::shared_ptr<CClassField>& self) { m_Self = self; }

protected:
    friend class CClassTypeInfo;
    friend std::shared_ptr<CClassField> CreateEventField(const std::string&, const std::string&);
    friend std::shared_ptr<CClassField> SetFieldFlags(const std::shared_ptr<CClassField>&, uint32_t);
    friend std::shared_ptr<CClassField> SetFieldPrecision(const std::shared_ptr<CClassField>&, uint8_t);
    friend std::shared_ptr<CClassField> SetFieldStep(const std::shared_ptr<CClassField>&, float);
    friend std::shared_ptr<CClassField> SetFieldTag(const std::shared_ptr<CClassField>&, uintptr_t);
    friend std::shared_ptr<CClassField> SetFieldDescription(const std::shared_ptr<CClassField>&, const char*);
    friend std::shared_ptr<CClassField> SetFieldFileFilter(const std::shared_ptr<CClassField>&, const char*);
    friend std::shared_ptr<CClassField> SetFieldCategory(const std::shared_ptr<CClassField>&, const char*);

    // The value type id a field of this descriptor gets, known before resolution.
    int DescribedTypeId() const;

    STypeDescriptor m_Descriptor;
    uint32_t m_Flags = 0;
    uint32_t m_EditType = EDIT_TYPE_NONE;
    int m_ValueTypeId = 0;
    int m_FieldNumber;
    uint32_t m_BitMask = 0;
    uint32_t m_NameHash;
    uint32_t m_FullNameHash;
    float m_Step = 1.0f;
    int m_Index = 0;
    uint8_t m_Precision = 2;
    std::string m_Name;
    std::string m_Group;
    std::string m_FullName;
    std::string m_Category;
    std::string m_Description;
    std::string m_FileFilter;
    std::string m_ExtraText;
    uintptr_t m_Tag = 0;
    FieldAccessorKey m_AccessorKey = nullptr;
    std::weak_ptr<CClassField> m_Self;
    std::weak_ptr<CClassTypeInfo> m_Owner;
};

// An event: a field without a member.
std::shared_ptr<CClassField> CreateEventField(const std::string& group, const std::string& name);

// Declaration helpers; each changes the field and hands it on, an empty field
// is handed on untouched so chains after a refused AddField do nothing.
std::shared_ptr<CClassField> SetFieldFlags(const std::shared_ptr<CClassField>& field, uint32_t flags);
std::shared_ptr<CClassField> SetFieldPrecision(const std::shared_ptr<CClassField>& field, uint8_t precision);
std::shared_ptr<CClassField> SetFieldStep(const std::shared_ptr<CClassField>& field, float step);
std::shared_ptr<CClassField> SetFieldTag(const std::shared_ptr<CClassField>& field, uintptr_t tag);
std::shared_ptr<CClassField> SetFieldDescription(const std::shared_ptr<CClassField>& field, const char* text);
std::shared_ptr<CClassField> SetFieldFileFilter(const std::shared_ptr<CClassField>& field, const char* text);
std::shared_ptr<CClassField> SetFieldCategory(const std::shared_ptr<CClassField>& field, const char* text);

// The category AddField gives to fields declared without one.
void SetDefaultFieldGroup(const char* text);
const std::string& GetDefaultFieldGroup();

// Lets a class recognise one of its fields (for example in a change report).
class FieldHandle
{
public:
    void Assign(const std::shared_ptr<CClassField>& field);
    bool Is(const CClassField* field) const;
    std::shared_ptr<CClassField> Get() const { return m_Field.lock(); }

private:
    std::weak_ptr<CClassField> m_Field;
    int m_FieldNumber = 0;
};

} // namespace Kelvo
