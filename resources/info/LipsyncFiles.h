// What the lip-sync records need of the lip-sync code: compiling its texts
// and character definitions into their compact forms, and the images a
// character definition names. The lip-sync subsystem installs its
// implementation; while none is installed every call fails.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class ILipsyncFiles
{
public:
    virtual ~ILipsyncFiles() = default;
    // Writes the text's compact form (".lipbtex") under the output folder,
    // named as the path without its extension, through the file system with
    // the flags; the out path receives output folder + "/" + that name.
    virtual bool ConvertLipsyncText(const std::string& path, const std::string& outputFolder, std::string& outPath,
                                    uint32_t flags) = 0;
    // The same for a character definition (".lipbcha").
    virtual bool ConvertLipsyncCharacter(const std::string& path, const std::string& outputFolder,
                                         std::string& outPath, uint32_t flags) = 0;
    // Replaces the list with the definition's image names, sorted and without
    // repeats; false, and the list untouched, when the definition does not load.
    virtual bool CollectLipsyncCharacterBitmaps(const std::string& path, std::vector<std::string>& names) = 0;
};

// The installed implementation; empty until the lip-sync subsystem installs one.
std::shared_ptr<ILipsyncFiles>& LipsyncFiles();

} // namespace Kelvo
