// The engine core as the file system sees it. Every answer is taken from the
// core of the moment, so a file system that outlives the core sees none.
#pragma once

#include "core/filesystem/IFileSystemHost.h"

namespace Kelvo {

class CMeskFileSystemHost : public IFileSystemHost
{
public:
    std::shared_ptr<IConfig> GetConfig() override;
    std::shared_ptr<ILoadInfo> GetLoadInfo() override;
    std::shared_ptr<IJSONManager> GetJSONManager() override;
    // Plain on the mobile platforms (2 to 5), scrambled elsewhere.
    EPackageMode GetPackageMode() override;
    void SetStartupFailureText(const std::string& text) override;
    std::shared_ptr<IXMLNode> LoadXMLNode(std::shared_ptr<IStreamReader> stream) override;
    bool RegexMatch(const std::string& pattern, const std::string& text) override;
};

} // namespace Kelvo
