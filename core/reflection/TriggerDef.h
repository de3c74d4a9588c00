// Events a class declares: a name and the function type of the functions the
// event can call.
#pragma once

#include "core/reflection/FunctionSignature.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CClassTypeInfo;
class CTrigger;
struct SDragGestureEventInfo;
struct SGrabGestureEventInfo;

class ITriggerDef
{
public:
    virtual ~ITriggerDef() = default;
};

class CTriggerDef : public ITriggerDef
{
public:
    explicit CTriggerDef(const std::string& name);
    CTriggerDef(const CTriggerDef&) = delete;
    CTriggerDef& operator=(const CTriggerDef&) = delete;

    virtual const std::string& GetName() const { return m_Name; }
    virtual std::shared_ptr<CFunctionType> GetFunctionType() const { return m_FunctionType; }
    // Empty when the class record is gone.
    virtual std::shared_ptr<CClassTypeInfo> GetOwnerType() const { return m_Owner.lock(); }
    // A new instance of the event for one object; empty in the base.
    virtual std::shared_ptr<CTrigger> CreateTrigger() { return {}; }
    virtual bool InitFunctionType() { return false; }

    void SetOwnerType(const std::shared_ptr<CClassTypeInfo>& owner) { m_Owner = owner; }
    std::shared_ptr<CTriggerDef> GetSelf() const { return m_Self.lock(); }
    void SetSelf(const std::shared_ptr<CTriggerDef>& self) { m_Self = self; }
    int32_t GetNumber() const { return m_Number; }

protected:
    std::weak_ptr<CTriggerDef> m_Self;
    std::shared_ptr<CFunctionType> m_FunctionType;
    std::weak_ptr<CClassTypeInfo> m_Owner;
    std::string m_Name;
    int32_t m_Number;
};

template <typename F>
class cTriggerDefImpl : public CTriggerDef
{
public:
    using CTriggerDef::CTriggerDef;
    std::shared_ptr<CTrigger> CreateTrigger() override;
    bool InitFunctionType() override
    {
        m_FunctionType = SignatureType<F>::Get();
        return m_FunctionType != nullptr;
    }
};

std::shared_ptr<CTriggerDef> CreateTriggerDef(const std::string& name);
std::shared_ptr<CTriggerDef> CreateVec2TriggerDef(const std::string& name);
std::shared_ptr<CTriggerDef> CreateDragTriggerDef(const std::string& name);
std::shared_ptr<CTriggerDef> CreateGrabTriggerDef(const std::string& name);
std::shared_ptr<CTriggerDef> CreateBoolTriggerDef(const std::string& name);

} // namespace Kelvo
