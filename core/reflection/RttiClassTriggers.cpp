// Named functions and events of reflected objects.
#include "core/reflection/RttiClass.h"

#include "core/reflection/FunctionDef.h"
#include "core/reflection/Trigger.h"

namespace Kelvo {

std::shared_ptr<CFunctionDef> CRttiClass::FindFunction(const std::string& name) const
{
    return FindFunctionOfType(name, nullptr);
}

std::shared_ptr<CFunctionDef> CRttiClass::FindFunctionOfType(const std::string& name,
                                                             const std::shared_ptr<CFunctionType>& type) const
{
    std::shared_ptr<CClassTypeInfo> record = GetTypeInfo();
    return record ? record->FindFunction(name, type) : std::shared_ptr<CFunctionDef>();
}

int CRttiClass::GetFunctionCount() const
{
    std::shared_ptr<CClassTypeInfo> record = GetTypeInfo();
    return record ? record->GetFunctionCount() : 0;
}

std::shared_ptr<CFunctionDef> CRttiClass::GetFunction(int index) const
{
    std::shared_ptr<CClassTypeInfo> record = GetTypeInfo();
    return record ? record->GetFunctionAt(index) : std::shared_ptr<CFunctionDef>();
}

bool CRttiClass::CollectFunctionsOfType(const std::shared_ptr<CFunctionType>& type,
                                        std::vector<std::string>& names) const
{
    std::shared_ptr<CClassTypeInfo> record = GetTypeInfo();
    if (!type || !record)
        return false;
    for (int i = 0; i < record->GetFunctionCount(); ++i) {
        std::shared_ptr<CFunctionDef> definition = record->GetFunctionAt(i);
        if (definition->GetFunctionType() == type)
            names.push_back(definition->GetName());
    }
    return !names.empty();
}

bool CRttiClass::CollectFunctionsLike(const IFunctionBase& callable, std::vector<std::string>& names) const
{
    return CollectFunctionsOfType(callable.GetFunctionType(), names);
}

bool CRttiClass::BindFunction(const std::string& name, IFunctionBase& callable)
{
    std::shared_ptr<CFunctionDef> definition = FindFunctionOfType(name, callable.GetFunctionType());
    return definition && definition->BindCaller(callable, GetGUID());
}

std::shared_ptr<CTriggerDef> CRttiClass::CheckedDef(const std::shared_ptr<CTriggerDef>& definition) const
{
    if (!definition)
        return {};
    std::shared_ptr<CClassTypeInfo> record = GetTypeInfo();
    std::shared_ptr<CClassTypeInfo> owner = definition->GetOwnerType();
    if (!record || !owner || !record->IsDerivedFrom(owner.get()))
        return {};
    return definition;
}

std::shared_ptr<CTriggerDef> CRttiClass::DefByName(const std::string& eventName) const
{
    std::shared_ptr<CClassTypeInfo> record = GetTypeInfo();
    return record ? record->FindTriggerDef(eventName) : std::shared_ptr<CTriggerDef>();
}

std::shared_ptr<CTrigger> CRttiClass::FindInList(const std::shared_ptr<CTriggerDef>& definition) const
{
    for (const std::shared_ptr<CTrigger>* trigger = &m_Triggers; *trigger; trigger = &(*trigger)->GetNext())
        if ((*trigger)->IsInstanceOf(definition.get()))
            return *trigger;
    return {};
}

std::shared_ptr<CTrigger> CRttiClass::GetOrCreateInList(const std::shared_ptr<CTriggerDef>& definition)
{
    if (!definition)
        return {};
    if (std::shared_ptr<CTrigger> found = FindInList(definition))
        return found;
    std::shared_ptr<CTrigger> created = definition->CreateTrigger();
    if (created) {
        created->SetNext(m_Triggers);
        m_Triggers = created;
    }
    return created;
}

bool CRttiClass::RemoveFromList(const std::shared_ptr<CTriggerDef>& definition)
{
    std::shared_ptr<CTrigger> previous;
    for (std::shared_ptr<CTrigger> trigger = m_Triggers; trigger; previous = trigger, trigger = trigger->GetNext()) {
        if (trigger->GetDef() != definition)
            continue;
        if (previous)
            previous->SetNext(trigger->GetNext());
        else
            m_Triggers = trigger->GetNext();
        trigger->SetNext(nullptr);
        return true;
    }
    return false;
}

unsigned CRttiClass::GetTriggerDefCount() const
{
    std::shared_ptr<CClassTypeInfo> record = GetTypeInfo();
    return record ? static_cast<unsigned>(record->GetTriggerDefCount()) : 0;
}

std::shared_ptr<CTriggerDef> CRttiClass::GetTriggerDef(unsigned index) const
{
    std::shared_ptr<CClassTypeInfo> record = GetTypeInfo();
    return record ? record->GetTriggerDefAt(static_cast<int>(index)) : std::shared_ptr<CTriggerDef>();
}

int CRttiClass::GetTriggerCount() const
{
    int count = 0;
    for (std::shared_ptr<CTrigger> trigger = m_Triggers; trigger; trigger = trigger->GetNext())
        ++count;
    return count;
}

std::shared_ptr<CTrigger> CRttiClass::GetTrigger(int index) const
{
    std::shared_ptr<CTrigger> trigger = index >= 0 ? m_Triggers : nullptr;
    for (; trigger && index > 0; --index)
        trigger = trigger->GetNext();
    return trigger;
}

std::shared_ptr<CTrigger> CRttiClass::FindTypedTrigger(const std::string& eventName,
                                                       const std::shared_ptr<CFunctionType>& type) const
{
    std::shared_ptr<CTriggerDef> definition = DefByName(eventName);
    if (!definition || (type && definition->GetFunctionType() != type))
        return {};
    return FindInList(definition);
}

std::shared_ptr<CTrigger> CRttiClass::FindTriggerByDef(const std::shared_ptr<CTriggerDef>& definition) const
{
    // Instances enter the list only with definitions of this class or its
    // bases (checked, or taken by name from the class record), so a
    // definition found in the list has passed the class check already.
    return definition ? FindInList(definition) : std::shared_ptr<CTrigger>();
}

std::shared_ptr<CTrigger> CRttiClass::FindTrigger(const std::string& eventName) const
{
    return FindTypedTrigger(eventName, nullptr);
}

std::shared_ptr<CTrigger> CRttiClass::GetOrCreateTriggerByDef(const std::shared_ptr<CTriggerDef>& definition)
{
    return GetOrCreateInList(CheckedDef(definition));
}

std::shared_ptr<CTrigger> CRttiClass::GetOrCreateTypedTrigger(const std::string& eventName,
                                                              const std::shared_ptr<CFunctionType>& type)
{
    std::shared_ptr<CTriggerDef> definition = DefByName(eventName);
    if (!definition || (type && definition->GetFunctionType() != type))
        return {};
    return GetOrCreateInList(definition);
}

std::shared_ptr<CTrigger> CRttiClass::GetOrCreateTrigger(const std::string& eventName)
{
    return GetOrCreateTypedTrigger(eventName, nullptr);
}

bool CRttiClass::CollectFunctionsForTrigger(const std::shared_ptr<CTrigger>& trigger, std::vector<std::string>& names)
{
    return trigger && CollectFunctionsOfType(trigger->GetFunctionType(), names);
}

bool CRttiClass::CollectTriggerDefsOfType(const std::shared_ptr<CFunctionDef>& function,
                                          std::vector<std::string>& names)
{
    if (!function)
        return false;
    for (unsigned i = 0; i < GetTriggerDefCount(); ++i) {
        std::shared_ptr<CTriggerDef> definition = GetTriggerDef(i);
        if (definition->GetFunctionType() == function->GetFunctionType())
            names.push_back(definition->GetName());
    }
    return !names.empty();
}

int CRttiClass::FireTriggerByDef(const std::shared_ptr<CTriggerDef>& definition)
{
    // Held for the raise: a called function may remove the instance.
    std::shared_ptr<CTrigger> trigger = FindTriggerByDef(definition);
    return trigger ? trigger->Raise(LockSelf()) : CTrigger::kNoInstance;
}

int CRttiClass::FireTrigger(const std::string& eventName)
{
    std::shared_ptr<CTrigger> trigger = FindTrigger(eventName);
    return trigger ? trigger->Raise(LockSelf()) : CTrigger::kNoInstance;
}

bool CRttiClass::Connect(const std::shared_ptr<CTriggerDef>& definition, const std::shared_ptr<CRttiClass>& target,
                         const std::string& functionName, bool once)
{
    if (!definition || !target)
        return false;
    std::shared_ptr<CFunctionDef> function = target->FindFunctionOfType(functionName, definition->GetFunctionType());
    if (!function)
        return false;
    if (std::shared_ptr<CTrigger> existing = FindInList(definition)) {
        if (once) {
            for (int i = 0; i < existing->GetConnectionCount(); ++i) {
                IFunctionBase* connection = existing->GetConnection(i);
                if (connection->GetTargetId() == target->GetGUID() && connection->GetFunctionDef() == function)
                    return true;
            }
        }
        return existing->ConnectFunction(target, functionName);
    }
    std::shared_ptr<CTrigger> created = definition->CreateTrigger();
    if (!created || !created->ConnectFunction(target, functionName))
        return false;
    created->SetNext(m_Triggers);
    m_Triggers = created;
    return true;
}

bool CRttiClass::Disconnect(const std::shared_ptr<CTriggerDef>& definition, const std::shared_ptr<CRttiClass>& target,
                            const std::string& functionName)
{
    if (!definition || !target)
        return false;
    std::shared_ptr<CFunctionDef> function = target->FindFunctionOfType(functionName, definition->GetFunctionType());
    if (!function)
        return false;
    std::shared_ptr<CTrigger> trigger = FindInList(definition);
    if (!trigger)
        return false;
    for (int i = 0; i < trigger->GetConnectionCount(); ++i) {
        IFunctionBase* connection = trigger->GetConnection(i);
        if (connection->GetTargetId() == target->GetGUID() && connection->GetFunctionDef() == function) {
            trigger->RemoveConnectionAt(i);
            if (trigger->GetConnectionCount() == 0)
                RemoveFromList(definition);
            return true;
        }
    }
    return false;
}

bool CRttiClass::ConnectTriggerByDef(const std::shared_ptr<CTriggerDef>& definition,
                                     const std::shared_ptr<CRttiClass>& target, const std::string& functionName)
{
    return Connect(CheckedDef(definition), target, functionName, false);
}

bool CRttiClass::ConnectTrigger(const std::string& eventName, const std::shared_ptr<CRttiClass>& target,
                                const std::string& functionName)
{
    return target && Connect(DefByName(eventName), target, functionName, false);
}

bool CRttiClass::ConnectTriggerOnceByDef(const std::shared_ptr<CTriggerDef>& definition,
                                         const std::shared_ptr<CRttiClass>& target, const std::string& functionName)
{
    return Connect(CheckedDef(definition), target, functionName, true);
}

bool CRttiClass::ConnectTriggerOnce(const std::string& eventName, const std::shared_ptr<CRttiClass>& target,
                                    const std::string& functionName)
{
    return target && Connect(DefByName(eventName), target, functionName, true);
}

bool CRttiClass::DisconnectTriggerByDef(const std::shared_ptr<CTriggerDef>& definition,
                                        const std::shared_ptr<CRttiClass>& target, const std::string& functionName)
{
    return Disconnect(CheckedDef(definition), target, functionName);
}

bool CRttiClass::DisconnectTrigger(const std::string& eventName, const std::shared_ptr<CRttiClass>& target,
                                   const std::string& functionName)
{
    return target && Disconnect(DefByName(eventName), target, functionName);
}

bool CRttiClass::RemoveTriggerByDef(const std::shared_ptr<CTriggerDef>& definition)
{
    std::shared_ptr<CTriggerDef> checked = CheckedDef(definition);
    return checked && RemoveFromList(checked);
}

bool CRttiClass::RemoveTrigger(const std::string& eventName)
{
    std::shared_ptr<CTriggerDef> definition = DefByName(eventName);
    return definition && RemoveFromList(definition);
}

} // namespace Kelvo
