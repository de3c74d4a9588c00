// Which resource files a game project uses, for the package builder: a set
// of names, filled from the used-textures list a texture scan leaves behind
// (or the resources tree) and from the project's maps. A build-time service.
#pragma once

#include "resources/interface/IResourceInformationManager.h"

#include <memory>
#include <set>
#include <string>

namespace Kelvo {

class CResourceInformationManager : public IResourceInformationManager
{
public:
    static std::shared_ptr<CResourceInformationManager> Create();

    // 0 when the name is known, in any letter case of A to Z; 2 otherwise.
    int GetResourceState(const std::string& resourceName) override;
    bool IsResourceKnown(const std::string& resourceName) override;
    void LoadUsedTextures(const std::string& resourceTreeFile) override;

private:
    struct SAsciiLess
    {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    // A movie description makes its movie file known too.
    void AddUsedTexture(const std::string& name);

    // The first spelling of a name stays.
    std::set<std::string, SAsciiLess> m_KnownResources;
};

} // namespace Kelvo
