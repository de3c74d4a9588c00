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
};

} // namespace Kelvo
