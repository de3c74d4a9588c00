// Registration of reflected classes from static initialisers.
//
// In the class body (first, it ends in private:):
//     KELVO_DECLARE_CLASS(CMyPanel, CRttiClass)
// In the class's .cpp, inside namespace Kelvo:
//     KELVO_REGISTER_CLASS(CMyPanel, 0)
//     bool CMyPanel::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type) { ...; return true; }
// The declaration routine adds the class's own fields (FieldDeclaration.h).
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/MeskGuid.h"
#include "core/reflection/RTTISystem.h"

#define KELVO_DECLARE_CLASS(ClassName, BaseName)                                                                  \
public:                                                                                                           \
    using ThisClass = ClassName;                                                                                  \
    using BaseClass = BaseName;                                                                                   \
    static const std::shared_ptr<::Kelvo::CClassTypeInfo>& GetStaticTypeInfo();                                   \
    std::shared_ptr<::Kelvo::CClassTypeInfo> GetTypeInfo() const override;                                        \
    static bool DeclareClass(const std::shared_ptr<::Kelvo::CClassTypeInfo>& type);                               \
                                                                                                                  \
private:

#define KELVO_REGISTER_CLASS(ClassName, ClassFlags)                                                               \
    const std::shared_ptr<::Kelvo::CClassTypeInfo>& ClassName::GetStaticTypeInfo()                                \
    {                                                                                                             \
        static const std::shared_ptr<::Kelvo::CClassTypeInfo> s_Type =                                           \
            ::Kelvo::Registration::MakeClassRecord<ClassName>(#ClassName, ClassFlags);                            \
        return s_Type;                                                                                            \
    }                                                                                                             \
    std::shared_ptr<::Kelvo::CClassTypeInfo> ClassName::GetTypeInfo() const                                       \
    {                                                                                                             \
        return GetStaticTypeInfo();                                                                               \
    }                                                                                                             \
    static ::Kelvo::TypeRegistration s_Registration##ClassName(ClassName::GetStaticTypeInfo());

namespace Kelvo {

class CRttiClass;

namespace Registration {

// Lowers the live count of the class that counted the object when it goes.
struct SObjectDeleter
{
    std::weak_ptr<CClassTypeInfo> Type;
    void operator()(CRttiClass* object) const;
};

void InitCreatedObject(CRttiClass& object, const MESK_GUID* id, const std::string* name);

template <class C>
std::shared_ptr<CRttiClass> CreateObject(const MESK_GUID* id, const std::string* name)
{
    std::shared_ptr<C> object(new C(), SObjectDeleter{C::GetStaticTypeInfo()});
    InitCreatedObject(*object, id, name);
    return object;
}

template <class C>
CRttiClass* ConstructObject(void* memory)
{
    return new (memory) C();
}

template <class C>
bool LinkBase(const std::shared_ptr<CClassTypeInfo>& type)
{
    if (!type)
        return false;
    if constexpr (!std::is_void_v<typename C::BaseClass>)
        type->SetBaseType(C::BaseClass::GetStaticTypeInfo());
    return true;
}

template <class C>
inline const SClassRoutines kClassRoutines = {&LinkBase<C>, &C::DeclareClass};

template <class C>
std::shared_ptr<CClassTypeInfo> MakeClassRecord(const char* name, uint32_t classFlags)
{
    return RegisterClass(name, sizeof(C), alignof(C), &CreateObject<C>, &ConstructObject<C>, &kClassRoutines<C>,
                         classFlags);
}

} // namespace Registration

} // namespace Kelvo
