#include "core/reflection/RttiClass.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CRttiClass, CLASS_FLAG_ABSTRACT)

bool CRttiClass::DeclareClass(CClassDeclaration<CRttiClass>&)
{
    return true;
}

CRttiClass::CRttiClass() = default;

CRttiClass::~CRttiClass() = default;

const std::string& CRttiClass::GetName() const
{
    return GetSharedEmptyString();
}

const std::string& CRttiClass::GetClassName() const
{
    return GetTypeInfo()->GetName();
}

bool CRttiClass::HasFieldGroup(const std::string& group) const
{
    return GetTypeInfo()->HasFieldGroup(group);
}

bool CRttiClass::IsKindOfType(const std::shared_ptr<CClassTypeInfo>& type) const
{
    return GetTypeInfo()->IsDerivedFrom(type.get());
}

bool CRttiClass::IsExactType(const std::shared_ptr<CClassTypeInfo>& type) const
{
    return GetTypeInfo()->IsSameType(type.get());
}

void CRttiClass::SetNameRaw(const std::string&) {}

void CRttiClass::OnPropertyChanged(const std::shared_ptr<CClassField>&) {}

int CRttiClass::GetPropertyCount() const
{
    return GetTypeInfo()->GetFieldCount();
}

std::shared_ptr<IProperty> CRttiClass::GetProperty(int index)
{
    return MakeFieldProperty(weak_from_this(), GetTypeInfo()->GetFieldAt(index));
}

uint32_t CRttiClass::GetPropertyEditType(int index) const
{
    auto field = GetTypeInfo()->GetFieldAt(index);
    return field ? field->GetEditType() : 0;
}

std::shared_ptr<IProperty> CRttiClass::FindProperty(const std::string& name, const std::string& group)
{
    return MakeFieldProperty(weak_from_this(), GetTypeInfo()->FindField(name, group));
}

void CRttiClass::SetStateFlags(uint32_t mask, bool on)
{
    if (on)
        m_StateFlags |= mask;
    else
        m_StateFlags &= ~mask;
}

namespace Registration {

void SObjectDeleter::operator()(CRttiClass* object) const
{
    delete object;
    if (auto type = Type.lock())
        type->DecrementInstanceCount();
}

void InitCreatedObject(CRttiClass& object, const MESK_GUID* id, const std::string* name)
{
    if (id)
        object.SetGUID(*id);
    if (name)
        object.SetNameRaw(*name);
}

} // namespace Registration

} // namespace Kelvo
