// The declaration routine's builder: one flat statement per declared item,
// typed by the class, each attribute chained after the item it belongs to.
//
//     bool CMyPanel::DeclareClass(CClassDeclaration<CMyPanel>& c)
//     {
//         using C = CMyPanel;
//         c.DefaultCategory("|General|Graphics");
//         c.Group("Transformation");
//         c.Field<&C::m_Angle>("Rotation").Precision(2).Step(0.01f).Flags(FIELD_FLAG_DEGREES).Describe("...");
//         c.Group("");
//         c.Field<&C::m_Texture>("Texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter("Png (*.png)");
//         c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_FORCE_COLOR>("Force Color").Category("Graphics");
//         c.EventField("OnSolved");             // an action list in the group "Events"
//         c.Trigger("OnOpened");                // a named event that connections call through
//         c.Trigger<void(bool)>("OnToggled");
//         c.Function("Show", &C::Show);
//         c.DefaultCategory("");
//         return true;
//     }
//
// Plain, list and reference fields are all Field: the member's type picks the
// implementation. The builder calls the field helpers (CreateField,
// SetFieldFlags, AddField, SetFieldPrecision ..., DeclareEvent,
// CreateTriggerDef, CreateFunctionDef) in the order a hand-written routine
// does: the field is made, EditAs gives the flags resolution must see, the
// field is added at its first other attribute (or at the end of the
// statement), and every other attribute applies to the added field in the
// order written. Precision and step therefore come after resolution, which
// resets them for floats.
//
// Code that reacts to a field names its member, never its text:
//     if (IsField<&C::m_Angle>(field)) ...
//     if (IsField<&C::m_ObjectFlags, OBJECT_FLAG_FORCE_COLOR>(field)) ...
//     NotifyPropertyChanged(FieldOf<&C::m_Angle>());   // inside the class
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/FieldDeclaration.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/TriggerDef.h"

namespace Kelvo {

struct SDragGestureEventInfo;
struct SGrabGestureEventInfo;

namespace DeclarationDetail {

template <class>
inline constexpr bool kNoTrigger = false;

template <auto Accessor>
using AccessedType = std::remove_pointer_t<std::invoke_result_t<decltype(Accessor), CRttiClass*>>;

// A field reached by its own accessor function instead of a member pointer.
template <auto Accessor>
std::shared_ptr<CClassField> CreateAccessedField(const std::string& group, const std::string& name)
{
    using T = AccessedType<Accessor>;
    if constexpr (IsStdVector<T>::value)
        return MakeField<cClassVectorFieldImpl<T, 0>>(group, name, Accessor);
    else
        return MakeField<cClassSimpleFieldImpl<T, 0>>(group, name, Accessor);
}

// What a field keeps of the way it reaches its value; equal for the field
// declared on that member (or accessor) and nothing else.
template <auto Member>
FieldAccessorKey AccessorKeyOf()
{
    if constexpr (std::is_member_object_pointer_v<decltype(Member)>)
        return reinterpret_cast<FieldAccessorKey>(&AccessMember<Member>);
    else
        return reinterpret_cast<FieldAccessorKey>(Member);
}

} // namespace DeclarationDetail

// One declared field and its chained attributes; lives for one statement.
class CFieldDeclaration
{
public:
    // An event field comes added already.
    CFieldDeclaration(std::shared_ptr<CClassTypeInfo> type, std::shared_ptr<CClassField> field, bool added);
    ~CFieldDeclaration();
    CFieldDeclaration(const CFieldDeclaration&) = delete;
    CFieldDeclaration& operator=(const CFieldDeclaration&) = delete;

    // Flags that resolution must see (file name, font name, string 14):
    // chained first, before the field is added; they pick the edit type.
    CFieldDeclaration& EditAs(uint32_t flags);
    // Flags given to the added field, such as FIELD_FLAG_MARKED or FIELD_FLAG_DEGREES.
    CFieldDeclaration& Flags(uint32_t flags);
    CFieldDeclaration& Precision(uint8_t decimals);
    CFieldDeclaration& Step(float step);
    CFieldDeclaration& Describe(const char* text);
    CFieldDeclaration& Category(const char* text);
    CFieldDeclaration& FileFilter(const char* text);
    CFieldDeclaration& Tag(uintptr_t tag);

    // The added field; empty when the record refused it.
    const std::shared_ptr<CClassField>& Added();

private:
    std::shared_ptr<CClassTypeInfo> m_Type;
    std::shared_ptr<CClassField> m_Field;
    bool m_Added;
};

template <class C>
class CClassDeclaration
{
public:
    explicit CClassDeclaration(std::shared_ptr<CClassTypeInfo> type) : m_Type(std::move(type)) {}
    CClassDeclaration(const CClassDeclaration&) = delete;
    CClassDeclaration& operator=(const CClassDeclaration&) = delete;

    // The group of the fields declared after it; "" for none.
    CClassDeclaration& Group(const std::string& group)
    {
        m_Group = group;
        return *this;
    }
    // The category that fields declared without one get; it stays in force
    // (across classes too) until set again.
    CClassDeclaration& DefaultCategory(const char* text)
    {
        SetDefaultFieldGroup(text);
        return *this;
    }

    // A member of the class (plain value, list or reference), or a value
    // reached through an accessor function T* (CRttiClass*).
    template <auto Member>
    CFieldDeclaration Field(const std::string& name)
    {
        if constexpr (std::is_member_object_pointer_v<decltype(Member)>) {
            static_assert(std::is_base_of_v<typename MemberPointerTraits<decltype(Member)>::Class, C>,
                          "a field is a member of the declaring class or of its bases");
            return {m_Type, CreateField<Member>(m_Group, name), false};
        } else {
            return {m_Type, DeclarationDetail::CreateAccessedField<Member>(m_Group, name), false};
        }
    }

    // One bit (or bits) of an unsigned flag word, seen as a bool.
    template <auto Member, unsigned int Mask>
    CFieldDeclaration Flag(const std::string& name)
    {
        static_assert(Mask != 0, "a flag field names its bits");
        return {m_Type, CreateFlagField<Member>(m_Group, name, Mask), false};
    }

    // A value inside a sub-object the object points to.
    template <auto Holder, auto Member>
    CFieldDeclaration IndirectField(const std::string& name)
    {
        return {m_Type, CreateIndirectField<Holder, Member>(m_Group, name), false};
    }

    // An action list the editor fills, in the group "Events".
    CFieldDeclaration EventField(const std::string& name) { return {m_Type, DeclareEvent(m_Type, name), true}; }

    // A named event that objects connect functions to; the signature is the
    // one of the functions it calls: void(), void(bool), void(vec2),
    // void(SDragGestureEventInfo*) or void(SGrabGestureEventInfo*).
    template <class Signature = void()>
    std::shared_ptr<CTriggerDef> Trigger(const std::string& name)
    {
        if constexpr (std::is_same_v<Signature, void()>)
            return m_Type->AddTriggerDef(CreateTriggerDef(name));
        else if constexpr (std::is_same_v<Signature, void(bool)>)
            return m_Type->AddTriggerDef(CreateBoolTriggerDef(name));
        else if constexpr (std::is_same_v<Signature, void(vec2)>)
            return m_Type->AddTriggerDef(CreateVec2TriggerDef(name));
        else if constexpr (std::is_same_v<Signature, void(SDragGestureEventInfo*)>)
            return m_Type->AddTriggerDef(CreateDragTriggerDef(name));
        else if constexpr (std::is_same_v<Signature, void(SGrabGestureEventInfo*)>)
            return m_Type->AddTriggerDef(CreateGrabTriggerDef(name));
        else
            static_assert(DeclarationDetail::kNoTrigger<Signature>, "no trigger of this signature");
    }

    // A member function published under a name; false when it cannot be resolved.
    template <typename Method>
    bool Function(const std::string& name, Method method, uint32_t flags = 0)
    {
        std::shared_ptr<CFunctionDef> definition;
        return m_Type->AddFunction(CreateFunctionDef(definition, name, method, flags));
    }

    const std::shared_ptr<CClassTypeInfo>& Type() const { return m_Type; }

private:
    std::shared_ptr<CClassTypeInfo> m_Type;
    std::string m_Group;
};

// True when the field was declared on that member (and, for a flag field, those bits).
template <auto Member, unsigned int Mask = 0>
bool IsField(const CClassField* field)
{
    return field && field->GetAccessorKey() == DeclarationDetail::AccessorKeyOf<Member>() &&
           field->GetBitMask() == Mask;
}

template <auto Member, unsigned int Mask = 0>
bool IsField(const std::shared_ptr<CClassField>& field)
{
    return IsField<Member, Mask>(field.get());
}

// The first field of the record declared on that accessor with that mask; empty when none.
std::shared_ptr<CClassField> FindFieldByAccessor(const CClassTypeInfo& type, FieldAccessorKey key, uint32_t mask);

// The field of class C for the member, looked up once; the classes reach it as FieldOf.
template <class C, auto Member, unsigned int Mask>
std::shared_ptr<CClassField> FindFieldOf()
{
    const CClassTypeInfo& type = *C::GetStaticTypeInfo();
    const FieldAccessorKey key = DeclarationDetail::AccessorKeyOf<Member>();
    static const std::shared_ptr<CClassField> s_Field = FindFieldByAccessor(type, key, Mask);
    // Asked before the class was declared: looked up again until it is.
    return s_Field ? s_Field : FindFieldByAccessor(type, key, Mask);
}

} // namespace Kelvo
