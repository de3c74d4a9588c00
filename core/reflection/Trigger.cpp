#include "core/reflection/Trigger.h"

#include "core/reflection/FunctionDef.h"
#include "core/reflection/RttiClass.h"
#include "core/base/Log.h"

namespace Kelvo {
namespace {

// Deep enough for any wiring of events; shallow enough for the stack.
constexpr int kMaxRaiseDepth = 64;
thread_local int t_RaiseDepth = 0;

} // namespace

CTrigger::RaiseDepthGuard::RaiseDepthGuard(const CTrigger& trigger) : m_Entered(t_RaiseDepth < kMaxRaiseDepth)
{
    if (m_Entered)
        ++t_RaiseDepth;
    else
        Log("Trigger: \"%s\" raised %d levels deep; its calls are skipped", trigger.GetName().c_str(), t_RaiseDepth);
}

CTrigger::RaiseDepthGuard::~RaiseDepthGuard()
{
    if (m_Entered)
        --t_RaiseDepth;
}

bool CTrigger::HasConnection(const std::shared_ptr<CRttiClass>& target, const std::string& functionName)
{
    return FindConnection(target, functionName) >= 0;
}

int CTrigger::FindConnection(const std::shared_ptr<CRttiClass>& target, const std::string& functionName)
{
    const MESK_GUID id = target ? target->GetGUID() : MESK_GUID();
    for (int index = 0; index < GetConnectionCount(); ++index) {
        IFunctionBase* connection = GetConnection(index);
        std::shared_ptr<CFunctionDef> definition = connection->GetFunctionDef();
        if (definition && connection->GetTargetId() == id && definition->GetName() == functionName)
            return index;
    }
    return -1;
}

bool CTrigger::CollectCompatibleFunctions(const std::shared_ptr<CRttiClass>& target, std::vector<std::string>& names)
{
    if (!target)
        return false;
    return target->CollectFunctionsForTrigger(shared_from_this(), names);
}

const std::string& CTrigger::GetName() const
{
    return m_Definition ? m_Definition->GetName() : GetSharedEmptyString();
}

std::shared_ptr<CFunctionType> CTrigger::GetFunctionType() const
{
    return m_Definition ? m_Definition->GetFunctionType() : nullptr;
}

int CTrigger::Raise(std::shared_ptr<CRttiClass> sender)
{
    SEventCallInfo record{std::move(sender), nullptr};
    void* arguments[] = {&record};
    return Fire(1, arguments);
}

int CTrigger::RaiseWithArgument(std::shared_ptr<CRttiClass> sender, void* data)
{
    SEventCallInfo record{std::move(sender), data};
    void* arguments[] = {&record, data};
    return Fire(2, arguments);
}

bool CTrigger::BindTargetFunction(const std::shared_ptr<CRttiClass>& target, const std::string& functionName,
                                  IFunctionBase& callable)
{
    return target && target->BindFunction(functionName, callable);
}

} // namespace Kelvo
