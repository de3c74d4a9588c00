#include "effects/particles/PropertyHints.h"

#include "core/reflection/Property.h"
#include "core/reflection/RttiClass.h"

namespace Kelvo {

void CPropertyHints::Set(CRttiClass& object, const std::string& group, const std::string& name, bool suppressed)
{
    if (suppressed)
        m_Suppressed.emplace(group, name);
    else
        m_Suppressed.erase({group, name});
    if (const std::shared_ptr<IProperty> property = object.FindProperty(name, group))
        property->SetSuppressed(suppressed);
}

bool CPropertyHints::IsSuppressed(const std::string& group, const std::string& name) const
{
    return m_Suppressed.count({group, name}) != 0;
}

void CPropertyHints::ApplyRandomRule(CRttiClass& object, const std::string& group, bool useRandom,
                                     bool proportionalSuppressed)
{
    Set(object, group, "Value", useRandom);
    Set(object, group, "Min", !useRandom);
    Set(object, group, "Max", !useRandom);
    Set(object, group, "Proportional Random", proportionalSuppressed);
}

} // namespace Kelvo
