#include "core/reflection/Reference.h"

#include "core/reflection/GuidUtils.h"

namespace Kelvo {

void base_reference_ptr::Reset()
{
    m_Id = MESK_GUID{};
    m_Cache.reset();
}

void base_reference_ptr::SetId(const MESK_GUID& id)
{
    Reset();
    m_Id = id;
}

std::string base_reference_ptr::ToString() const
{
    return GuidToString(m_Id);
}

} // namespace Kelvo
