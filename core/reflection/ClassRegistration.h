// Registration of reflected classes from static initialisers.
//
// In the class body (first, it ends in private:):
//     KELVO_DECLARE_CLASS(CMyPanel, CHierarchyObject2D)
// In the class's .cpp, inside namespace Kelvo (with core/reflection/ClassDeclaration.h):
//     KELVO_REGISTER_CLASS(CMyPanel, 0)
//
//     bool CMyPanel::DeclareClass(CClassDeclaration<CMyPanel>& c)
//     {
//         using C = CMyPanel;
//         c.Field<&C::m_Count>("Count").Describe("How many there are.");
//         c.Field<&C::m_Texture>("Texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter("Png (*.png)");
//         c.Flag<&C::m_ObjectFlags, PANEL_FLAG_LOCKED>("Locked").Flags(FIELD_FLAG_MARKED);
//         c.EventField("OnSolved");
//         c.Trigger("OnOpened");
//         c.Function("Open", &C::Open);
//         return true;
//     }
//
// The declaration routine is the class's table: one flat statement per field,
// event field, trigger and function, attributes chained (ClassDeclaration.h).
// Code of the class names a field by its member: IsField<&C::m_Count>(field)
// tests a changed field, FieldOf<&C::m_Count>() gives the class's field record.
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
    static bool DeclareClass(::Kelvo::CClassDeclaration<ClassName>& c);                                           \
    template <auto Member, unsigned int Mask = 0>                                                                 \
    static std::shared_ptr<::Kelvo::CClassField> FieldOf()                                                        \
    {                                                                                                             \
        return ::Kelvo::FindFieldOf<ClassName, Member, Mask>();                                                   \
    }                                                                                                             \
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

class CClassField;
class CRttiClass;

template <class C>
class CClassDeclaration;

template <class C, auto Member, unsigned int Mask>
std::shared_ptr<CClassField> FindFieldOf();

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

// Runs the class's declaration routine with a builder around its record.
template <class C>
bool DeclareMembers(const std::shared_ptr<CClassTypeInfo>& type)
{
    if (!type)
        return false;
    CClassDeclaration<C> declaration(type);
    return C::DeclareClass(declaration);
}

template <class C>
inline const SClassRoutines kClassRoutines = {&LinkBase<C>, &DeclareMembers<C>};

template <class C>
std::shared_ptr<CClassTypeInfo> MakeClassRecord(const char* name, uint32_t classFlags)
{
    return RegisterClass(name, sizeof(C), alignof(C), &CreateObject<C>, &ConstructObject<C>, &kClassRoutines<C>,
                         classFlags);
}

} // namespace Registration

} // namespace Kelvo
