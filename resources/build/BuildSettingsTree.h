// The containers of a build settings tree: the definitions of the resources
// sets groups, one group per target platform, and the definitions of the
// builds with the project's multivalue groups.
#pragma once

#include "resources/build/BuildSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

// Target platforms as stored: 0 Windows, 1 Mac OS X, 2 iOS, 3 Android, 4 Metro, 5 Phone8.
enum ETargetPlatform : int32_t
{
    TARGET_PLATFORM_WINDOWS = 0,
    TARGET_PLATFORM_MACOSX = 1,
    TARGET_PLATFORM_IOS = 2,
    TARGET_PLATFORM_ANDROID = 3,
    TARGET_PLATFORM_METRO = 4,
    TARGET_PLATFORM_PHONE8 = 5,
};

class CBuildSettings_ResSetDefinitions : public CBuildSettings
{
    KELVO_DECLARE_CLASS(CBuildSettings_ResSetDefinitions, CBuildSettings)

public:
    void GetCreatableChildClasses(CreatableClassList& classes) const override;
};

class CBuildSettings_ResSetGroup : public CBuildSettings
{
    KELVO_DECLARE_CLASS(CBuildSettings_ResSetGroup, CBuildSettings)

public:
    void GetCreatableChildClasses(CreatableClassList& classes) const override;
    bool TraitA() const override { return true; }
    bool TraitB() const override { return true; }
    bool TraitC() const override { return true; }

    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    // Stores the number without a change report.
    void SetTargetPlatform(int32_t platform) { m_TargetPlatform = platform; }

private:
    int32_t m_TargetPlatform = TARGET_PLATFORM_WINDOWS;
};

class CBuildSettings_BuildDefinitions : public CBuildSettings
{
    KELVO_DECLARE_CLASS(CBuildSettings_BuildDefinitions, CBuildSettings)

public:
    void GetCreatableChildClasses(CreatableClassList& classes) const override;

    const std::vector<std::string>& GetMultivalueGroups() const { return m_MultivalueGroups; }

private:
    std::vector<std::string> m_MultivalueGroups = {"Tablet", "Smallscreen"};
};

} // namespace Kelvo
