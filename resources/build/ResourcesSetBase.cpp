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
    c.Field<&C::m_SupportedDevices>("Supported devices")
        .Tag(0)
        .Flags(kValueListFieldFlag)
        .Describe("Devices on which this resources set will be loaded")
        .Flags(kBuildSettingsFieldFlag);
    c.DefaultCategory("Maps");
    c.Field<&C::m_UseCustomMultivalueGroups>("Use custom multivalue groups")
        .Describe("If checked, resources set uses own maps with properties values set for specified groups")
        .Flags(kBuildSettingsFieldFlag);
    c.Field<&C::m_MultivalueGroups>("Multivalue Groups")
        .Tag(0)
        .Flags(kValueListFieldFlag)
        .Describe("Multivalue properties groups used, in order of priority")
        .Flags(kBuildSettingsFieldFlag);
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

void CBuildSettings_ResourcesSetBase::ApplyDefaults()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IPortingManager> porting = core ? core->GetPortingManager() : nullptr;
    if (!porting)
        return;
    // Not cleared first: on a new set the list is empty.
    const int32_t platform = GetTargetPlatform();
    for (const std::shared_ptr<IDeviceTypeInfo>& device : porting->GetDevices())
        if (device && device->GetPlatform() == platform && device->GetName())
            m_SupportedDevices.emplace_back(device->GetName());
}

} // namespace Kelvo
