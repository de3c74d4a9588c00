// Which resources the project's maps use.
#pragma once

#include <string>

namespace Kelvo {

class IResourceInformationManager
{
public:
    virtual ~IResourceInformationManager() = default;
    // 0 for a resource some map uses, 2 for an unknown one.
    virtual int GetResourceState(const std::string& resourceName) = 0;
    virtual bool IsResourceKnown(const std::string& resourceName) = 0;
    // Makes the used textures known: the names of "usedtextures.dump" when the
    // file system has it, else the "used" group of the resources tree file.
    virtual void LoadUsedTextures(const std::string& resourceTreeFile) = 0;
};

} // namespace Kelvo
