// Making and adding fields named by pointers to members. A class declares its
// fields through the builder of ClassDeclaration.h, one flat statement each:
//     c.Group("Test properties group");
//     c.Field<&CMyPanel::m_Count>("TestProperty");
//     c.Field<&CMyPanel::m_Speed>("Speed").Describe("Units per second");
//     c.Flag<&CMyPanel::m_ObjectFlags, 0x1>("Visible");
//     c.EventField("OnSolved");
// The builder is written on the helpers here; for the first field above it calls
//     type->AddField(SetFieldFlags(CreateField<&CMyPanel::m_Count>("Test properties group", "TestProperty"), 0));
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/FieldImpl.h"

namespace Kelvo {

template <class>
struct MemberPointerTraits;

template <class C, class T>
struct MemberPointerTraits<T C::*>
{
    using Class = C;
    using Type = T;
};

template <auto Member>
using MemberTypeOf = typename MemberPointerTraits<decltype(Member)>::Type;

template <auto Member>
MemberTypeOf<Member>* AccessMember(CRttiClass* object)
{
    using C = typename MemberPointerTraits<decltype(Member)>::Class;
    static_assert(std::is_base_of_v<CRttiClass, C>, "fields are members of reflected classes");
    return &(static_cast<C*>(object)->*Member);
}

// The value lies in a sub-object that the object points to.
template <auto Holder, auto Member>
MemberTypeOf<Member>* AccessIndirectMember(CRttiClass* object)
{
    using C = typename MemberPointerTraits<decltype(Holder)>::Class;
    static_assert(std::is_base_of_v<CRttiClass, C>, "fields are members of reflected classes");
    auto* holder = static_cast<C*>(object)->*Holder;
    return holder ? &(holder->*Member) : nullptr;
}

template <class Field, class... Args>
std::shared_ptr<CClassField> MakeField(Args&&... args)
{
    auto field = std::make_shared<Field>(std::forward<Args>(args)...);
    field->SetSelf(field);
    return field;
}

template <auto Member>
std::shared_ptr<CClassField> CreateField(const std::string& group, const std::string& name)
{
    using T = MemberTypeOf<Member>;
    if constexpr (IsStdVector<T>::value)
        return MakeField<cClassVectorFieldImpl<T, 0>>(group, name, &AccessMember<Member>);
    else
        return MakeField<cClassSimpleFieldImpl<T, 0>>(group, name, &AccessMember<Member>);
}

template <auto Holder, auto Member>
std::shared_ptr<CClassField> CreateIndirectField(const std::string& group, const std::string& name)
{
    using T = MemberTypeOf<Member>;
    return MakeField<cClassSimpleFieldImpl<T, 1>>(group, name, &AccessIndirectMember<Holder, Member>);
}

template <auto Member>
std::shared_ptr<CClassField> CreateFlagField(const std::string& group, const std::string& name, unsigned int mask)
{
    static_assert(std::is_same_v<MemberTypeOf<Member>, unsigned int>, "flag fields live in an unsigned word");
    return MakeField<cClassFlagFieldImpl<unsigned int, 0>>(group, name, &AccessMember<Member>, mask);
}

// Make, give the flags that resolution must see, add.
template <auto Member>
std::shared_ptr<CClassField> DeclareField(const std::shared_ptr<CClassTypeInfo>& type, const std::string& group,
                                          const std::string& name, uint32_t flags = 0)
{
    return type->AddField(SetFieldFlags(CreateField<Member>(group, name), flags));
}

template <auto Holder, auto Member>
std::shared_ptr<CClassField> DeclareIndirectField(const std::shared_ptr<CClassTypeInfo>& type,
                                                  const std::string& group, const std::string& name,
                                                  uint32_t flags = 0)
{
    return type->AddField(SetFieldFlags(CreateIndirectField<Holder, Member>(group, name), flags));
}

template <auto Member>
std::shared_ptr<CClassField> DeclareFlagField(const std::shared_ptr<CClassTypeInfo>& type, const std::string& group,
                                              const std::string& name, unsigned int mask, uint32_t flags = 0)
{
    return type->AddField(SetFieldFlags(CreateFlagField<Member>(group, name, mask), flags));
}

// An event of the class, in the "Events" group, tagged with the action-class list (ActionListTag).
std::shared_ptr<CClassField> DeclareEvent(const std::shared_ptr<CClassTypeInfo>& type, const std::string& name);

} // namespace Kelvo
