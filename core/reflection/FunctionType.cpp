#include "core/reflection/FunctionType.h"

#include <map>
#include <mutex>

namespace Kelvo {

bool CFunctionTypeImpl::IsCompatible(const std::shared_ptr<CFunctionType>& other) const
{
    const auto* impl = dynamic_cast<const CFunctionTypeImpl*>(other.get());
    if (!impl)
        return false;
    const Key& o = impl->m_Key;
    if (m_Key.m_ArgumentCount < o.m_ArgumentCount || m_Key.m_ReturnFlags != o.m_ReturnFlags ||
        m_Key.m_ReturnTypeNumber != o.m_ReturnTypeNumber)
        return false;
    for (int i = 0; i < o.m_ArgumentCount; ++i)
        if (m_Key.m_Arguments[i] != o.m_Arguments[i])
            return false;
    return true;
}

bool CFunctionTypeImpl::IsSame(const std::shared_ptr<CFunctionType>& other) const
{
    return other.get() == this;
}

std::shared_ptr<CFunctionType> InternFunctionType(const CFunctionTypeImpl::Key& key)
{
    static std::mutex s_Lock;
    static std::map<CFunctionTypeImpl::Key, std::shared_ptr<CFunctionType>> s_Types;
    if (key.m_ArgumentCount < 0 || key.m_ArgumentCount > CFunctionType::kMaxArguments)
        return {};
    CFunctionTypeImpl::Key clean = key;
    for (int i = key.m_ArgumentCount; i < CFunctionType::kMaxArguments; ++i)
        clean.m_Arguments[i] = {};
    std::lock_guard lock(s_Lock);
    std::shared_ptr<CFunctionType>& slot = s_Types[clean];
    if (!slot)
        slot = std::make_shared<CFunctionTypeImpl>(clean);
    return slot;
}

} // namespace Kelvo
