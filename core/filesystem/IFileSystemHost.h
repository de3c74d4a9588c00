// What the file system needs of the engine core, handed to it at construction.
#pragma once

#include "core/filesystem/PackageFormat.h"

#include <memory>
#include <string>

namespace Kelvo {

class IConfig;
class IJSONManager;
class ILoadInfo;
class IStreamReader;
class IXMLNode;

class IFileSystemHost
{
public:
    virtual ~IFileSystemHost() = default;

    // Any of the three may be empty; the file system then goes on without it.
    virtual std::shared_ptr<IConfig> GetConfig() = 0;
    virtual std::shared_ptr<ILoadInfo> GetLoadInfo() = 0;
    virtual std::shared_ptr<IJSONManager> GetJSONManager() = 0;
    // Follows the device class: plain on mobile classes, scrambled on the desktop.
    virtual EPackageMode GetPackageMode() = 0;
    // The start-up failure text the application reads after a failed creation.
    virtual void SetStartupFailureText(const std::string& text) = 0;
    // A document read whole from the stream (an empty one when it cannot be read).
    virtual std::shared_ptr<IXMLNode> LoadXMLNode(std::shared_ptr<IStreamReader> stream) = 0;
    // True when the whole text matches the regular expression.
    virtual bool RegexMatch(const std::string& pattern, const std::string& text) = 0;
};

} // namespace Kelvo
