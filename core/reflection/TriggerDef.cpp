#include "core/reflection/TriggerDef.h"

#include "core/reflection/Trigger.h"

namespace Kelvo {
namespace {

template <typename F>
std::shared_ptr<CTriggerDef> Create(const std::string& name)
{
    auto definition = std::make_shared<cTriggerDefImpl<F>>(name);
    definition->SetSelf(definition);
    return definition;
}

} // namespace

CTriggerDef::CTriggerDef(const std::string& name) : m_Name(name)
{
    static int32_t s_Count = 0; // definitions are made while classes declare themselves
    m_Number = ++s_Count;
}

std::shared_ptr<CTriggerDef> CreateTriggerDef(const std::string& name)
{
    return Create<void()>(name);
}

std::shared_ptr<CTriggerDef> CreateVec2TriggerDef(const std::string& name)
{
    return Create<void(vec2)>(name);
}

std::shared_ptr<CTriggerDef> CreateDragTriggerDef(const std::string& name)
{
    return Create<void(SDragGestureEventInfo*)>(name);
}

std::shared_ptr<CTriggerDef> CreateGrabTriggerDef(const std::string& name)
{
    return Create<void(SGrabGestureEventInfo*)>(name);
}

std::shared_ptr<CTriggerDef> CreateBoolTriggerDef(const std::string& name)
{
    return Create<void(bool)>(name);
}

} // namespace Kelvo
