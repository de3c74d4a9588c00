// Named functions and event definitions of class records.
#include "core/reflection/ClassTypeInfo.h"

#include "core/reflection/FunctionDef.h"
#include "core/reflection/TriggerDef.h"

namespace Kelvo {

void CClassTypeInfo::InheritFunctionsAndEvents(const CClassTypeInfo& base)
{
    // Shared with the base; no overload chaining for inherited definitions.
    for (const auto& function : base.m_Functions) {
        m_Functions.push_back(function);
        m_FunctionsByName[function->GetName()] = function;
        m_FunctionsBySignature[function->GetSignature()] = function;
    }
    for (const auto& event : base.m_TriggerDefs) {
        m_TriggerDefs.push_back(event);
        m_TriggerDefsByName[event->GetName()] = event;
    }
}

void CClassTypeInfo::ClearFunctionsAndEvents()
{
    m_Functions.clear();
    m_OwnFunctions.clear();
    m_FunctionsByName.clear();
    m_OwnFunctionsByName.clear();
    m_FunctionsBySignature.clear();
    m_TriggerDefs.clear();
    m_OwnTriggerDefs.clear();
    m_TriggerDefsByName.clear();
    m_OwnTriggerDefsByName.clear();
}

bool CClassTypeInfo::AddFunction(const std::shared_ptr<CFunctionDef>& definition)
{
    if (!definition || !definition->Resolve())
        return false;
    auto previous = m_FunctionsByName.find(definition->GetName());
    if (previous != m_FunctionsByName.end() && previous->second != definition)
        definition->SetNextOverload(previous->second);
    m_FunctionsByName[definition->GetName()] = definition;
    m_OwnFunctionsByName[definition->GetName()] = definition;
    m_FunctionsBySignature[definition->GetSignature()] = definition;
    m_Functions.push_back(definition);
    m_OwnFunctions.push_back(definition);
    return true;
}

std::shared_ptr<CFunctionDef> CClassTypeInfo::FindFunction(const std::string& name,
                                                           const std::shared_ptr<CFunctionType>& type) const
{
    auto found = m_FunctionsByName.find(name);
    if (found == m_FunctionsByName.end())
        return {};
    if (!type)
        return found->second;
    for (auto definition = found->second; definition; definition = definition->GetNextOverload())
        if (definition->GetFunctionType() == type)
            return definition;
    for (auto definition = found->second; definition; definition = definition->GetNextOverload())
        if (type->IsCompatible(definition->GetFunctionType()))
            return definition;
    return {};
}

std::shared_ptr<CFunctionDef> CClassTypeInfo::FindFunctionBySignature(const std::string& signature) const
{
    auto found = m_FunctionsBySignature.find(signature);
    return found == m_FunctionsBySignature.end() ? std::shared_ptr<CFunctionDef>() : found->second;
}

std::shared_ptr<CFunctionDef> CClassTypeInfo::GetFunctionAt(int index) const
{
    if (index < 0 || index >= GetFunctionCount())
        return {};
    return m_Functions[index];
}

std::shared_ptr<CTriggerDef> CClassTypeInfo::AddTriggerDef(const std::shared_ptr<CTriggerDef>& definition)
{
    if (!definition || !definition->InitFunctionType())
        return {};
    definition->SetOwnerType(std::static_pointer_cast<CClassTypeInfo>(GetSelf()));
    m_TriggerDefsByName[definition->GetName()] = definition;
    m_OwnTriggerDefsByName[definition->GetName()] = definition;
    m_TriggerDefs.push_back(definition);
    m_OwnTriggerDefs.push_back(definition);
    return definition;
}

std::shared_ptr<CTriggerDef> CClassTypeInfo::FindTriggerDef(const std::string& name) const
{
    auto found = m_TriggerDefsByName.find(name);
    return found == m_TriggerDefsByName.end() ? std::shared_ptr<CTriggerDef>() : found->second;
}

std::shared_ptr<CTriggerDef> CClassTypeInfo::GetTriggerDefAt(int index) const
{
    if (index < 0 || index >= GetTriggerDefCount())
        return {};
    return m_TriggerDefs[index];
}

} // namespace Kelvo
