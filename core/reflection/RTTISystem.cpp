#include "core/reflection/RTTISystem.h"

#include "core/reflection/RegistrationTable.h"

#include <algorithm>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace Kelvo {

namespace {

CRTTISystem* g_System = nullptr;

constexpr size_t kPrototypeBufferSize = 4096;
constexpr std::align_val_t kPrototypeBufferAlignment{64};

struct SRename
{
    const char* OldName;
    const char* NewName;
};

constexpr SRename kClassRenames[] = {
    {"CShowHideTutorialAction", "CHideTutorialAction"},
    {"CNewSafeLock", "CNewSafeLockMinigame"},
    {"CScene2D", "CNonWideScene2D"},
};

} // namespace

CRTTISystem::CRTTISystem()
{
    g_System = this;
}

CRTTISystem::~CRTTISystem()
{
    m_TypesByName.clear();
    m_Registered.clear();
    if (g_System == this)
        g_System = nullptr;
}

CRTTISystem* CRTTISystem::Get()
{
    return g_System;
}

bool CRTTISystem::CollectTypes()
{
    struct BufferDeleter
    {
        void operator()(void* p) const { ::operator delete(p, kPrototypeBufferAlignment); }
    };
    std::unique_ptr<void, BufferDeleter> buffer(::operator new(kPrototypeBufferSize, kPrototypeBufferAlignment));

    if (!HasTypeNumberingStarted()) {
        // The records made so far take their numbers (RegistrationTable.h),
        // oldest first; the list runs newest first.
        std::vector<CTypeInfo*> made;
        for (CTypeInfo* record = CTypeInfo::GetFirstRecord(); record; record = record->GetNextRecord())
            made.push_back(record);
        std::reverse(made.begin(), made.end());
        std::unordered_map<std::string, CTypeInfo*> byName;
        for (CTypeInfo* record : made)
            byName.emplace(record->m_Name, record);
        std::unordered_map<const CTypeInfo*, const CRegistrationTable*> tableOf;
        for (const CRegistrationTable* table : CRegistrationTable::GetTables())
            for (const std::string& name : table->GetNames())
                if (auto found = byName.find(name); found != byName.end())
                    tableOf.emplace(found->second, table);
        for (CTypeInfo* record : made) {
            if (auto found = tableOf.find(record); found != tableOf.end() && record->m_TypeNumber == 0) {
                for (const std::string& name : found->second->GetNames()) {
                    auto named = byName.find(name);
                    if (named != byName.end() && named->second->m_TypeNumber == 0)
                        named->second->m_TypeNumber = TakeTypeNumber();
                }
            }
            if (record->m_TypeNumber == 0)
                record->m_TypeNumber = TakeTypeNumber();
        }
        StartTypeNumbering();
    }

    std::vector<std::shared_ptr<CTypeInfo>> gathered;
    for (CTypeInfo* record = CTypeInfo::GetFirstRecord(); record; record = record->GetNextRecord()) {
        if (record->IsRegistered())
            continue;
        if (auto self = record->GetSelf())
            gathered.push_back(std::move(self));
    }
    for (auto& record : gathered)
        RegisterType(record);
    NumberForest();

    // Leaves first, so a base is declared with the prototype of a class that derives from it.
    std::stable_sort(gathered.begin(), gathered.end(), [](const auto& a, const auto& b) {
        return a->GetDescendantCount() < b->GetDescendantCount();
    });
    for (auto& record : gathered)
        record->Initialize(buffer.get(), kPrototypeBufferSize);
    return true;
}

bool CRTTISystem::RegisterType(const std::shared_ptr<CTypeInfo>& record)
{
    if (!record)
        return false;
    if (record->m_Registered)
        return true;
    if (!record->LinkBase())
        return false;
    auto base = record->GetBaseType();
    if (base && !base->m_Registered && !RegisterType(base))
        return false;
    if (m_TypesByName.count(record->m_Name))
        return false;
    record->m_ChildCount = 0;
    record->m_DescendantCount = 0;
    if (base) {
        if (!base->m_Registered)
            return false;
        record->m_NextSibling = base->m_FirstChild;
        record->m_PrevSibling = nullptr;
        if (base->m_FirstChild)
            base->m_FirstChild->m_PrevSibling = record.get();
        base->m_FirstChild = record.get();
        record->m_Order = base->m_Order;
        record->m_Depth = base->m_Depth + 1;
    } else {
        record->m_Order = static_cast<int>(m_Registered.size());
        record->m_Depth = 0;
    }
    record->m_Registered = true;
    m_TypesByName[record->m_Name] = record;
    m_Registered.push_back(record);
    return true;
}

// Post-order: a record's descendants carry the numbers order - descendants ... order - 1.
void CRTTISystem::NumberSubtree(CTypeInfo* record, int& counter)
{
    record->m_ChildCount = 0;
    record->m_DescendantCount = 0;
    for (CTypeInfo* child = record->m_FirstChild; child; child = child->m_NextSibling) {
        NumberSubtree(child, counter);
        ++record->m_ChildCount;
        record->m_DescendantCount += child->m_DescendantCount + 1;
    }
    record->m_Order = counter++;
}

void CRTTISystem::NumberForest()
{
    int counter = 0;
    for (auto& record : m_Registered)
        if (!record->GetBaseType())
            NumberSubtree(record.get(), counter);
}

bool CRTTISystem::UnregisterType(const std::shared_ptr<CTypeInfo>& record)
{
    if (!record || !record->m_Registered)
        return true;
    auto named = m_TypesByName.find(record->m_Name);
    if (named != m_TypesByName.end() && named->second == record)
        m_TypesByName.erase(named);

    std::vector<std::shared_ptr<CTypeInfo>> children;
    for (CTypeInfo* child = record->m_FirstChild; child; child = child->m_NextSibling)
        children.push_back(child->GetSelf());
    for (auto& child : children)
        UnregisterType(child);

    if (record->m_PrevSibling)
        record->m_PrevSibling->m_NextSibling = record->m_NextSibling;
    if (record->m_NextSibling)
        record->m_NextSibling->m_PrevSibling = record->m_PrevSibling;
    if (auto base = record->GetBaseType()) {
        --base->m_ChildCount;
        for (std::shared_ptr<CClassTypeInfo> above = base; above; above = above->GetBaseType())
            --above->m_DescendantCount;
        if (base->m_FirstChild == record.get())
            base->m_FirstChild = record->m_NextSibling;
    }
    record->m_NextSibling = nullptr;
    record->m_PrevSibling = nullptr;

    m_Registered.erase(std::remove(m_Registered.begin(), m_Registered.end(), record), m_Registered.end());
    for (auto& other : m_Registered)
        if (other->m_Order > record->m_Order)
            --other->m_Order;
    record->m_Registered = false;
    return true;
}

std::shared_ptr<CTypeInfo> CRTTISystem::FindType(const std::string& name) const
{
    auto it = m_TypesByName.find(name);
    return it == m_TypesByName.end() ? nullptr : it->second;
}

std::shared_ptr<CClassTypeInfo> CRTTISystem::FindClassExact(const std::string& name) const
{
    auto type = FindType(name);
    if (!type || type->GetKind() != TYPE_KIND_CLASS)
        return {};
    return std::static_pointer_cast<CClassTypeInfo>(type);
}

std::shared_ptr<CClassTypeInfo> CRTTISystem::FindClass(const std::string& name) const
{
    if (auto found = FindClassExact(name))
        return found;
    for (const SRename& rename : kClassRenames)
        if (name == rename.OldName)
            return FindClassExact(rename.NewName);
    return {};
}

bool CollectTypes()
{
    CRTTISystem* system = CRTTISystem::Get();
    return system && system->CollectTypes();
}

std::shared_ptr<CTypeInfo> FindTypeByName(const std::string& name)
{
    CRTTISystem* system = CRTTISystem::Get();
    return system ? system->FindType(name) : nullptr;
}

std::shared_ptr<CClassTypeInfo> FindClassByName(const std::string& name)
{
    CRTTISystem* system = CRTTISystem::Get();
    return system ? system->FindClass(name) : nullptr;
}

std::shared_ptr<CClassTypeInfo> RegisterClass(const std::string& name, size_t instanceSize, size_t alignment,
                                              ObjectFactory factory, InPlaceConstructor constructor,
                                              const SClassRoutines* routines, uint32_t classFlags)
{
    auto record = std::make_shared<CClassTypeInfo>(name, instanceSize, alignment, factory, constructor, routines,
                                                   classFlags);
    record->SetSelf(record);
    return record;
}

std::shared_ptr<CTypeInfo> RegisterValueType(const std::string& name, size_t size, int valueKind, int typeId)
{
    auto record = std::make_shared<CTypeInfo>(name, size, TYPE_KIND_VALUE, typeId);
    record->SetValueKind(valueKind);
    record->SetSelf(record);
    return record;
}

TypeRegistration::TypeRegistration(std::shared_ptr<CTypeInfo> record) : m_Record(std::move(record)) {}

TypeRegistration::~TypeRegistration()
{
    if (CRTTISystem* system = CRTTISystem::Get())
        system->UnregisterType(m_Record);
}

namespace {

// Lookups made by other static initialisers before this one find nothing.
CRTTISystem s_TheSystem;

} // namespace

} // namespace Kelvo
