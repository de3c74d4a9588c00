// Where a build's resources are found and how the build is deployed: data
// for the tools that prepare packages, kept and saved with the tree.
#pragma once

#include "resources/build/BuildSettings.h"

#include <string>
#include <vector>

namespace Kelvo {

class CBuildSettings_ResourcesLocation : public CBuildSettings
{
    KELVO_DECLARE_CLASS(CBuildSettings_ResourcesLocation, CBuildSettings)

public:
    const std::string& GetPath() const { return m_Path; }

private:
    std::string m_Path;
};

class CBuildSettings_Deployment : public CBuildSettings
{
    KELVO_DECLARE_CLASS(CBuildSettings_Deployment, CBuildSettings)

public:
    const std::vector<std::string>& GetFilesToCopy() const { return m_FilesToCopy; }
    const std::string& GetNantFile() const { return m_NantFile; }
    const std::vector<std::string>& GetNantTargets() const { return m_NantTargets; }

private:
    std::vector<std::string> m_FilesToCopy;
    std::string m_NantFile;
    std::vector<std::string> m_NantTargets;
};

} // namespace Kelvo
