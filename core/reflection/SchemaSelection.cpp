#include "core/reflection/SchemaSelection.h"

#include "core/reflection/GuidUtils.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/NullImplClass.h"
#include "core/reflection/PropertySelection.h"
#include "core/reflection/RttiClass.h"

namespace Kelvo {
namespace {

// Deeper than any class can be, so that the first live object's class wins.
constexpr int kNoDistance = 999999;

std::shared_ptr<CPropertySelection> NewSelectionProperty(const std::shared_ptr<CClassTypeInfo>& declaringClass)
{
    auto property = std::make_shared<CPropertySelection>();
    property->SetDeclaringClass(declaringClass);
    return property;
}

} // namespace

std::shared_ptr<CSchemaSelection> CSchemaSelection::Create()
{
    auto selection = std::make_shared<CSchemaSelection>();
    selection->m_Self = selection;
    return selection;
}

const MESK_GUID& CSchemaSelection::GetGUID() const
{
    return GetNullGuid();
}

std::shared_ptr<IProperty> CSchemaSelection::GetProperty(int index)
{
    if (index < 0 || index >= GetPropertyCount())
        return {};
    return m_Properties[static_cast<size_t>(index)];
}

uint32_t CSchemaSelection::GetPropertyEditType(int index) const
{
    if (index < 0 || index >= GetPropertyCount())
        return 0;
    return m_Properties[static_cast<size_t>(index)]->GetEditType();
}

std::shared_ptr<IProperty> CSchemaSelection::FindProperty(const std::string& name, const std::string& group)
{
    for (const auto& property : m_Properties)
        if (property->GetName() == name && property->GetGroup() == group)
            return property;
    return {};
}

const std::string& CSchemaSelection::GetName() const
{
    return GetSharedEmptyString();
}

const std::string& CSchemaSelection::GetClassName() const
{
    return m_CommonClass ? m_CommonClass->GetName() : GetSharedEmptyString();
}

bool CSchemaSelection::HasFieldGroup(const std::string& group) const
{
    return m_CommonClass && m_CommonClass->HasFieldGroup(group);
}

int CSchemaSelection::GetFunctionCount() const
{
    return m_CommonClass ? m_CommonClass->GetFunctionCount() : 0;
}

std::shared_ptr<CFunctionDef> CSchemaSelection::GetFunction(int index) const
{
    return m_CommonClass ? m_CommonClass->GetFunctionAt(index) : nullptr;
}

std::shared_ptr<CFunctionDef> CSchemaSelection::FindFunction(const std::string& name) const
{
    return m_CommonClass ? m_CommonClass->FindFunction(name) : nullptr;
}

std::shared_ptr<CFunctionDef> CSchemaSelection::FindFunctionOfType(const std::string& name,
                                                                   const std::shared_ptr<CFunctionType>& type) const
{
    return m_CommonClass ? m_CommonClass->FindFunction(name, type) : nullptr;
}

unsigned CSchemaSelection::GetTriggerDefCount() const
{
    return m_CommonClass ? static_cast<unsigned>(m_CommonClass->GetTriggerDefCount()) : 0;
}

std::shared_ptr<CTriggerDef> CSchemaSelection::GetTriggerDef(unsigned index) const
{
    return m_CommonClass ? m_CommonClass->GetTriggerDefAt(static_cast<int>(index)) : nullptr;
}

std::shared_ptr<CRttiClass> CSchemaSelection::FirstLiveObject()
{
    if (PruneExpired())
        return {};
    return m_Objects.front().lock();
}

bool CSchemaSelection::CollectFunctionsOfType(const std::shared_ptr<CFunctionType>& type,
                                              std::vector<std::string>& names)
{
    std::shared_ptr<CRttiClass> first = FirstLiveObject();
    return first && first->CollectFunctionsOfType(type, names);
}

bool CSchemaSelection::CollectFunctionsLike(const IFunctionBase& callable, std::vector<std::string>& names)
{
    std::shared_ptr<CRttiClass> first = FirstLiveObject();
    return first && first->CollectFunctionsLike(callable, names);
}

bool CSchemaSelection::CollectFunctionsForTrigger(const std::shared_ptr<CTrigger>& trigger,
                                                  std::vector<std::string>& names)
{
    std::shared_ptr<CRttiClass> first = FirstLiveObject();
    return first && first->CollectFunctionsForTrigger(trigger, names);
}

bool CSchemaSelection::CollectTriggerDefsOfType(const std::shared_ptr<CFunctionDef>& function,
                                                std::vector<std::string>& names)
{
    std::shared_ptr<CRttiClass> first = FirstLiveObject();
    return first && first->CollectTriggerDefsOfType(function, names);
}

std::shared_ptr<CRttiClass> CSchemaSelection::GetObject(int index) const
{
    if (index < 0 || index >= GetObjectCount())
        return {};
    return m_Objects[static_cast<size_t>(index)].lock();
}

std::shared_ptr<CClassTypeInfo> CSchemaSelection::GetCommonClass()
{
    if (m_CommonClass || m_Objects.empty())
        return m_CommonClass;
    // The shallowest class among the objects, the earliest on a tie...
    const std::shared_ptr<CClassTypeInfo>& root = CRttiClass::GetStaticTypeInfo();
    std::shared_ptr<CClassTypeInfo> candidate;
    int best = kNoDistance;
    for (const auto& entry : m_Objects) {
        std::shared_ptr<CRttiClass> object = entry.lock();
        if (!object)
            continue;
        std::shared_ptr<CClassTypeInfo> type = object->GetTypeInfo();
        const int distance = type->GetDerivationDistance(root.get());
        if (distance >= 0 && distance < best) {
            best = distance;
            candidate = type;
        }
    }
    // ...then its bases until every object is of that kind.
    for (size_t i = 0; candidate && i < m_Objects.size();) {
        std::shared_ptr<CRttiClass> object = m_Objects[i].lock();
        if (object && !object->IsKindOfType(candidate)) {
            candidate = candidate->GetBaseType();
            i = 0;
        } else {
            ++i;
        }
    }
    m_CommonClass = candidate;
    return m_CommonClass;
}

void CSchemaSelection::DropForeignProperties()
{
    if (!m_CommonClass) {
        m_Properties.clear();
        return;
    }
    std::erase_if(m_Properties, [this](const std::shared_ptr<CPropertySelection>& property) {
        std::shared_ptr<CClassTypeInfo> declaring = property->GetDeclaringClass();
        return !declaring || !m_CommonClass->IsDerivedFrom(declaring.get());
    });
}

bool CSchemaSelection::PruneExpired()
{
    std::erase_if(m_Objects, [](const std::weak_ptr<CRttiClass>& entry) { return entry.expired(); });
    return m_Objects.empty();
}

void CSchemaSelection::AddObject(const std::shared_ptr<CRttiClass>& object)
{
    if (!object)
        return;
    for (const auto& entry : m_Objects)
        if (entry.lock() == object)
            return;
    m_Objects.push_back(object);
    if (m_CommonClass && !object->IsKindOfType(m_CommonClass))
        m_CommonClass.reset();
    if (!GetCommonClass()) {
        m_Properties.clear();
        return;
    }
    if (m_Objects.size() == 1) {
        m_Properties.clear();
        for (int i = 0; i < object->GetPropertyCount(); ++i) {
            std::shared_ptr<IProperty> property = object->GetProperty(i);
            std::shared_ptr<CClassField> field = property ? property->GetField() : nullptr;
            auto selection = NewSelectionProperty(field ? field->GetOwnerType() : nullptr);
            selection->Gather(property);
            m_Properties.push_back(selection);
        }
        return;
    }
    DropForeignProperties();
    for (const auto& selection : m_Properties)
        selection->Gather(object->FindProperty(selection->GetName(), selection->GetGroup()));
}

void CSchemaSelection::RemoveObject(const std::shared_ptr<CRttiClass>& object)
{
    std::shared_ptr<CClassTypeInfo> previous = GetCommonClass();
    for (size_t i = 0; i < m_Objects.size();) {
        std::shared_ptr<CRttiClass> entry = m_Objects[i].lock();
        if (!entry) {
            m_Objects.erase(m_Objects.begin() + static_cast<long>(i));
        } else if (entry == object) {
            m_Objects.erase(m_Objects.begin() + static_cast<long>(i));
            break;
        } else {
            ++i;
        }
    }
    m_CommonClass.reset();
    std::shared_ptr<CClassTypeInfo> current = GetCommonClass();
    if (current == previous)
        return;
    if (!current) {
        m_Properties.clear();
        return;
    }
    if (!previous) {
        m_Properties.clear();
    } else if (previous->GetFieldCount() > current->GetFieldCount()) {
        DropForeignProperties();
        return;
    }
    // The common class moved away from the root: its new fields become common.
    for (int i = 0; i < current->GetFieldCount(); ++i) {
        std::shared_ptr<CClassField> field = current->GetFieldAt(i);
        std::shared_ptr<CClassTypeInfo> declaring = field->GetOwnerType();
        if (previous && declaring && previous->IsDerivedFrom(declaring.get()))
            continue;
        auto selection = NewSelectionProperty(declaring);
        for (const auto& entry : m_Objects)
            if (std::shared_ptr<CRttiClass> live = entry.lock())
                selection->Gather(live->GetProperty(field->GetIndex()));
        m_Properties.push_back(selection);
    }
}

void CSchemaSelection::Clear()
{
    m_Objects.clear();
    m_Properties.clear();
    m_CommonClass.reset();
}

void CSchemaSelection::Synchronize()
{
    ScopedLock lock(m_Lock);
}

} // namespace Kelvo
