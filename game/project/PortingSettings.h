// The project's porting settings: which groups each target platform belongs
// to, one binding node per platform.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <array>
#include <cstddef>
#include <string>

namespace Kelvo {

class CProject_PortingSettings : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CProject_PortingSettings, CHierarchyObject)

public:
    static constexpr size_t kMaxDisplayNames = 40;

    // Hands every binding's groups to the porting manager, in collection
    // order; nothing while the load information holds entries.
    void ApplyPlatformGroups();
    // The porting manager's device display names, in its order.
    const std::string& GetDisplayName(size_t index) const;

    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    // Not stored with the project.
    std::array<std::string, kMaxDisplayNames> m_DisplayNames;
};

class CPlatformGroupBinding : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CPlatformGroupBinding, CHierarchyObject)

public:
    // An edit applies every binding of the porting settings above.
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    // A device's identifier name, compared exactly.
    const std::string& GetPlatform() const { return m_Platform; }
    // The device's group names, separated by commas.
    const std::string& GetGroups() const { return m_Groups; }

private:
    std::string m_Platform;
    std::string m_Groups;
};

} // namespace Kelvo
