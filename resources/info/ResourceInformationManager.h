// Which resource files a game project uses, for the package builder: a set
// of names, filled from the used-textures list a texture scan leaves behind
// (or the resources tree) and from the project's maps, with the reports a
// walk through the project gathers. A build-time service.
#pragma once

#include "resources/interface/IResourceInformationManager.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvo {

class CResourceInformationManager : public IResourceInformationManager
{
public:
    static std::shared_ptr<CResourceInformationManager> Create();

    // 0 when the name is known, in any letter case of A to Z; 2 otherwise.
    int GetResourceState(const std::string& resourceName) override;
    bool IsResourceKnown(const std::string& resourceName) override;
    // A project that does not load collects nothing and writes no report.
    void CollectHierarchyResources(const std::string& projectFile, bool writeHoItemsReport, bool copyItemPictures,
                                   bool writeTextAndSoundReports) override;
    void CollectAllHierarchyResources(const std::string& projectFile) override;
    void LoadUsedTextures(const std::string& resourceTreeFile) override;
    void WriteHoItemsReport(const std::string& projectFile, const std::vector<std::string>& itemNames,
                            const std::vector<std::string>& itemTextures, bool copyItemPictures) override;
    void WriteTextAndSoundReports(const std::string& projectFile, std::vector<std::string>& dictionaryKeys,
                                  const std::vector<std::string>& missingTextLines) override;

private:
    struct SAsciiLess
    {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    // What one walk through a project gathers for the reports.
    struct SGathered
    {
        std::vector<std::string> m_Sounds;
        std::vector<std::string> m_DictionaryKeys;
        std::vector<std::string> m_MissingTextLines;
        std::vector<std::string> m_ItemNames;
        std::vector<std::string> m_ItemTextures;
    };

    // A movie description makes its movie file known too.
    void AddUsedTexture(const std::string& name);
    // Loads the scene into a map of its own, gathers it and lets it go.
    void GatherScene(const std::string& sceneFile, SGathered& gathered);
    void AddSounds(std::vector<std::string>& sounds);

    // The first spelling of a name stays.
    std::set<std::string, SAsciiLess> m_KnownResources;
};

} // namespace Kelvo
