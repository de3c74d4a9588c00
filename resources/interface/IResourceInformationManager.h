// Which resources the project's maps use, and the reports written on the
// way through a project.
#pragma once

#include <string>
#include <vector>

namespace Kelvo {

class IResourceInformationManager
{
public:
    virtual ~IResourceInformationManager() = default;
    // 0 for a resource some map uses, 2 for an unknown one.
    virtual int GetResourceState(const std::string& resourceName) = 0;
    virtual bool IsResourceKnown(const std::string& resourceName) = 0;
    // Makes the sounds and music the project's scenes, its tree and its
    // songs name known; on the way gathers the items and texts that the
    // reports list, and writes the reports asked for.
    virtual void CollectHierarchyResources(const std::string& projectFile, bool writeHoItemsReport,
                                           bool copyItemPictures, bool writeTextAndSoundReports) = 0;
    // Collects with every report and the item pictures.
    virtual void CollectAllHierarchyResources(const std::string& projectFile) = 0;
    // Makes the used textures known: the names of "usedtextures.dump" when the
    // file system has it, else the "used" group of the resources tree file.
    virtual void LoadUsedTextures(const std::string& resourceTreeFile) = 0;
    // "dumps/hoItems.html": one row per distinct item, with a copy of its
    // picture below "dumps/images/" when asked. The two lists run in step.
    virtual void WriteHoItemsReport(const std::string& projectFile, const std::vector<std::string>& itemNames,
                                    const std::vector<std::string>& itemTextures, bool copyItemPictures) = 0;
    // "dumps/missingTexts.html", "dumps/usedSoundsAndMusic.html" and
    // "dumps/usedTexts.xml"; the keys the program itself shows join the
    // dictionary keys.
    virtual void WriteTextAndSoundReports(const std::string& projectFile, std::vector<std::string>& dictionaryKeys,
                                          const std::vector<std::string>& missingTextLines) = 0;
};

} // namespace Kelvo
