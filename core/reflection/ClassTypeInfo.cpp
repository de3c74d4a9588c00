#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/PrototypeBuild.h"

#include <cstdint>

#include "core/reflection/ClassField.h"
#include "core/reflection/MeskGuid.h"
#include "core/reflection/RttiClass.h"

namespace Kelvo {

namespace {

std::shared_ptr<CClassField> At(const std::vector<std::shared_ptr<CClassField>>& list, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return {};
    return list[static_cast<size_t>(index)];
}

} // namespace

CClassTypeInfo::CClassTypeInfo(const std::string& name, size_t instanceSize, size_t alignment, ObjectFactory factory,
                               InPlaceConstructor constructor, const SClassRoutines* routines, uint32_t classFlags)
    : CTypeInfo(name, instanceSize, TYPE_KIND_CLASS, 0),
      m_Routines(routines),
      m_Factory(factory),
      m_Constructor(constructor),
      m_ClassFlags(classFlags),
      m_Alignment(alignment ? alignment : 1)
{
}

CClassTypeInfo::~CClassTypeInfo() = default;

bool CClassTypeInfo::LinkBase()
{
    if (!m_Routines || !m_Routines->LinkBase)
        return true;
    return m_Routines->LinkBase(std::static_pointer_cast<CClassTypeInfo>(GetSelf()));
}

std::shared_ptr<CRttiClass> CClassTypeInfo::CreateInstance(const MESK_GUID* id, const std::string* name)
{
    if (!m_Factory || (m_ClassFlags & CLASS_FLAG_NO_INSTANCES))
        return {};
    ++m_CreatedCount;
    ++m_LiveCount;
    auto object = m_Factory(id, name);
    if (!object)
        DecrementInstanceCount();
    return object;
}

void CClassTypeInfo::DecrementInstanceCount()
{
    uint32_t live = m_LiveCount.load();
    while (live > 0 && !m_LiveCount.compare_exchange_weak(live, live - 1)) {
    }
}

CClassTypeInfo::SPrototype CClassTypeInfo::BuildPrototype(void* buffer, size_t size)
{
    SPrototype prototype;
    const CPrototypeBuild building;
    bool fits = buffer && m_InstanceSize <= size && reinterpret_cast<uintptr_t>(buffer) % m_Alignment == 0;
    if (fits) {
        if (m_Constructor)
            prototype.Object = m_Constructor(buffer);
        return prototype;
    }
    const MESK_GUID nullId{};
    const std::string noName;
    prototype.Owner = CreateInstance(&nullId, &noName);
    prototype.Object = prototype.Owner.get();
    return prototype;
}

void CClassTypeInfo::ReleasePrototype(SPrototype& prototype)
{
    if (prototype.Owner)
        prototype.Owner.reset();
    else if (prototype.Object)
        prototype.Object->~CRttiClass();
    prototype.Object = nullptr;
}

bool CClassTypeInfo::Initialize(void* buffer, size_t size)
{
    if (m_Initialised && m_DefaultsTaken)
        return true;
    SPrototype prototype = BuildPrototype(buffer, size);
    if (!prototype.Object)
        return false;
    bool declared = DeclareMembers(prototype.Object);
    if (declared) {
        // Inherited fields learn this class's defaults from its own prototype.
        for (auto& field : m_Fields)
            field->StoreDefault(prototype.Object);
        m_DefaultsTaken = true;
    }
    ReleasePrototype(prototype);
    return declared;
}

bool CClassTypeInfo::CheckDefaults(void* buffer, size_t size)
{
    if (!m_Registered || !m_Initialised)
        return false;
    SPrototype prototype = BuildPrototype(buffer, size);
    if (!prototype.Object)
        return false;
    bool ok = true;
    for (auto& field : m_Fields) {
        if (!field->IsDefault(prototype.Object) && !(field->GetFlags() & FIELD_FLAG_SKIP_DEFAULT_CHECK) &&
            !field->IsVector()) {
            ok = false;
            break;
        }
    }
    ReleasePrototype(prototype);
    return ok;
}

void CClassTypeInfo::InheritMembers(const CClassTypeInfo& base)
{
    for (auto& field : base.m_Fields) {
        m_Fields.push_back(field);
        m_FieldsByName.Insert(field);
    }
    m_StoredFields.insert(m_StoredFields.end(), base.m_StoredFields.begin(), base.m_StoredFields.end());
    InheritFunctionsAndEvents(base);
}

bool CClassTypeInfo::DeclareMembers(CRttiClass* prototype)
{
    // Declared once, whether or not the record got its name in the registry.
    if (m_Initialised)
        return true;
    if (!prototype)
        return false;
    auto self = std::static_pointer_cast<CClassTypeInfo>(GetSelf());
    if (!self)
        return false;

    // A failed earlier attempt starts over instead of declaring twice.
    m_Fields.clear();
    m_OwnFields.clear();
    m_StoredFields.clear();
    m_FieldsByName.Clear();
    m_OwnFieldsByName.Clear();
    ClearFunctionsAndEvents();

    if (auto base = GetBaseType()) {
        if (!base->DeclareMembers(prototype))
            return false;
        InheritMembers(*base);
    }
    if (m_Routines && m_Routines->Declare && !m_Routines->Declare(self))
        return false;
    for (auto& field : m_OwnFields) {
        field->StoreDefault(prototype);
        if (!(field->GetFlags() & FIELD_FLAGS_NOT_STORED))
            m_StoredFields.push_back(field);
    }
    MarkRegistered();
    return true;
}

std::shared_ptr<CClassField> CClassTypeInfo::AddField(const std::shared_ptr<CClassField>& field)
{
    if (!field || !field->ResolveType())
        return {};
    if (m_ClassFlags & CLASS_FLAG_PROJECT_NODE)
        field->m_Flags |= FIELD_FLAG_EDITOR_GROUPED;
    field->m_Owner = std::static_pointer_cast<CClassTypeInfo>(GetSelf());
    field->m_Index = static_cast<int>(m_Fields.size());
    if (field->m_Category.empty())
        field->m_Category = GetDefaultFieldGroup();
    m_Fields.push_back(field);
    m_OwnFields.push_back(field);
    m_FieldsByName.Insert(field);
    m_OwnFieldsByName.Insert(field);
    return field;
}

const std::shared_ptr<CClassField>& CClassTypeInfo::FindField(const std::string& name, const std::string& group) const
{
    return m_FieldsByName.Find(group, name);
}

const std::shared_ptr<CClassField>& CClassTypeInfo::FindOwnField(const std::string& name,
                                                                 const std::string& group) const
{
    return m_OwnFieldsByName.Find(group, name);
}

const std::shared_ptr<CClassField>& CClassTypeInfo::FindFieldByFullName(const std::string& fullName) const
{
    return m_FieldsByName.Find({}, fullName);
}

bool CClassTypeInfo::HasFieldGroup(const std::string& group) const
{
    for (auto& field : m_Fields)
        if (field->GetGroup() == group)
            return true;
    return false;
}

std::shared_ptr<CClassField> CClassTypeInfo::GetFieldAt(int index) const
{
    return At(m_Fields, index);
}

std::shared_ptr<CClassField> CClassTypeInfo::GetOwnFieldAt(int index) const
{
    return At(m_OwnFields, index);
}

std::shared_ptr<CClassField> CClassTypeInfo::GetStoredFieldAt(int index) const
{
    return At(m_StoredFields, index);
}

} // namespace Kelvo
