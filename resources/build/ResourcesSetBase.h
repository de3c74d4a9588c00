// The first link of the resources set chain: the devices a resources set is
// loaded on and the multivalue groups it uses. Each later link adds the
// settings of one resource kind and runs the defaults of the link below it
// before its own.
#pragma once

#include "resources/build/BuildSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IPortingManager;

class CBuildSettings_ResourcesSetBase : public CBuildSettings
{
    KELVO_DECLARE_CLASS(CBuildSettings_ResourcesSetBase, CBuildSettings)

public:
    // Appends the name of every known device of the set's platform.
    void ApplyDefaults() override;

    // The "Target platform" of the parent group; 0 (Windows) when the parent is no group.
    int32_t GetTargetPlatform() const;
    // Always copies the set's own groups; answers whether the set uses them
    // instead of the build's.
    bool CopyMultivalueGroups(std::vector<std::string>& groups) const;

    const std::vector<std::string>& GetSupportedDevices() const { return m_SupportedDevices; }
    bool UsesCustomMultivalueGroups() const { return m_UseCustomMultivalueGroups; }

protected:
    // The engine core's porting manager; empty without a core.
    static std::shared_ptr<IPortingManager> GetPortingManager();

    std::vector<std::string> m_SupportedDevices;
    bool m_UseCustomMultivalueGroups = false;
    std::vector<std::string> m_MultivalueGroups;
};

} // namespace Kelvo
