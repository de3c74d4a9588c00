// The load information filled straight from a build of the build settings,
// for a game started from a named build instead of a "loadinfo" file.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CBuildSettings_Build;
class ILoadInfo;

// Takes the build's first set that supports the platform (the last set when
// none does) and gives its values to the load information. A null platform
// means "windows", a null language "en". False without a build or a set.
bool LoadFromBuild(ILoadInfo& loadInfo, const std::shared_ptr<CBuildSettings_Build>& build, const char* platform,
                   const char* language);

// What engine creation runs for a named build: a new build system, its build
// of that name, LoadFromBuild for the device and language (empty meaning
// "en"), and on success the load information's groups for the porting manager.
bool SetUpBuild(ILoadInfo& loadInfo, const std::string& buildName, const std::string& device,
                const std::string& language, std::vector<std::string>& deviceGroups);

} // namespace Kelvo
