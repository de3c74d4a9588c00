// A build and the parameters it carries; a build names the resources sets
// group of its platform.
#pragma once

#include "core/reflection/Reference.h"
#include "resources/build/BuildSettings.h"
#include "resources/build/BuildSettingsTree.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CBuildSettings_ResourcesSet;

// Data for the tools that prepare packages; nothing here reads it.
class CBuildSettings_Parameters : public CBuildSettings
{
    KELVO_DECLARE_CLASS(CBuildSettings_Parameters, CBuildSettings)

public:
    bool IncludesCE() const { return m_CE; }
    bool IsFinalQuality() const { return m_FinalQuality; }
    const std::string& GetLanguages() const { return m_Languages; }
    const std::string& GetPublisher() const { return m_Publisher; }
    const std::string& GetPackagesSavePath() const { return m_PackagesSavePath; }
    bool IsBuildCacheEnabled() const { return m_EnableBuildCache; }

private:
    bool m_CE = true;
    bool m_FinalQuality = true;
    std::string m_Languages = "all";
    std::string m_Publisher = "OB";
    std::string m_PackagesSavePath = "kelvobuild/packs/";
    bool m_EnableBuildCache = false;
};

class CBuildSettings_Build : public CBuildSettings_Parameters
{
    KELVO_DECLARE_CLASS(CBuildSettings_Build, CBuildSettings_Parameters)

public:
    bool TraitA() const override { return true; }
    bool TraitB() const override { return true; }

    // A group of another platform than the build's is reported to the
    // editor and kept.
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    // Plain reads and writes, without change reports.
    int32_t GetPlatform() const { return m_Platform; }
    void SetPlatform(int32_t platform) { m_Platform = platform; }
    const std::vector<std::string>& GetMultivalueGroups() const { return m_MultivalueGroups; }
    void SetMultivalueGroups(const std::vector<std::string>& groups) { m_MultivalueGroups = groups; }
    void SetResourcesSetsGroup(const std::shared_ptr<CBuildSettings_ResSetGroup>& group);
    // Empty when the reference does not resolve.
    std::shared_ptr<CBuildSettings_ResSetGroup> GetResourcesSetsGroup() const;

    // The sets anywhere below the group; 0 when the reference does not resolve.
    int GetResourcesSetCount() const;
    // The group's child at the index when it is a set; empty otherwise.
    std::shared_ptr<CBuildSettings_ResourcesSet> GetResourcesSetAt(int index) const;
    // The group's set of that name; a missing "default" set is made with its
    // defaults. Empty for any other missing name.
    std::shared_ptr<CBuildSettings_ResourcesSet> GetResourcesSet(const std::string& name) const;

private:
    int32_t m_Platform = 0;
    std::vector<std::string> m_MultivalueGroups;
    reference_ptr<CBuildSettings_ResSetGroup> m_ResourcesSetsGroup;
};

} // namespace Kelvo
