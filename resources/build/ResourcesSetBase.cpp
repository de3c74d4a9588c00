#include "resources/build/ResourcesSetBase.h"

#include "core/engine/interface/IDeviceTypeInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/reflection/ClassDeclaration.h"
#include "resources/build/BuildSettingsTree.h"

#include <memory>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings_ResourcesSetBase, 0)

bool CBuildSettings_ResourcesSetBase::DeclareClass(CClassDeclaration<CBuildSettings_ResourcesSetBase>& c)
{
    using C = CBuildSettings_ResourcesSetBase;
    DeclareValueListField(c.Field<&C::m_SupportedDevices>("Supported devices"),
                          "Devices on which this resources set will be loaded");
    c.DefaultCategory("Maps");
    DeclarePlainField(c.Field<&C::m_UseCustomMultivalueGroups>("Use custom multivalue groups"),
                      "If checked, resources set uses own maps with properties values set for specified groups");
    DeclareValueListField(c.Field<&C::m_MultivalueGroups>("Multivalue Groups"),
                          "Multivalue properties groups used, in order of priority");
    c.DefaultCategory("");
    return true;
}

int32_t CBuildSettings_ResourcesSetBase::GetTargetPlatform() const
{
    auto group = std::dynamic_pointer_cast<CBuildSettings_ResSetGroup>(GetParent());
    return group ? group->GetTargetPlatform() : TARGET_PLATFORM_WINDOWS;
}

bool CBuildSettings_ResourcesSetBase::CopyMultivalueGroups(std::vector<std::string>& groups) const
{
    groups = m_MultivalueGroups;
    return m_UseCustomMultivalueGroups;
}

std::shared_ptr<IPortingManager> CBuildSettings_ResourcesSetBase::GetPortingManager()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetPortingManager() : nullptr;
}

void CBuildSettings_ResourcesSetBase::ApplyDefaults()
{
    std::shared_ptr<IPortingManager> porting = GetPortingManager();
    if (!porting)
        return;
    // Not cleared first: on a new set the list is empty.
    const int32_t platform = GetTargetPlatform();
    for (const std::shared_ptr<IDeviceTypeInfo>& device : porting->GetDevices())
        if (device && device->GetPlatform() == platform && device->GetName())
            m_SupportedDevices.emplace_back(device->GetName());
}

} // namespace Kelvo
