// Which packages, texts, fonts and zoom factors make up the game on the
// running device; filled from "loadinfo.binldinfo" or "loadinfo.xml".
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IStreamReader;
class IXMLNode;

// What a build's resources set gives the load information in place of a file.
struct SBuildLoadValues
{
    std::string m_Language;
    std::vector<std::string> m_TextFiles;
    std::vector<std::string> m_MultivalueGroups;
    std::string m_FontDescription;
    // "ogv" or "webm".
    std::string m_VideoExtension;
    std::array<float, 9> m_MaxZoomFactors = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
};

class ILoadInfo
{
public:
    using LanguagePacks = std::map<std::string, std::vector<std::string>>;

    virtual ~ILoadInfo() = default;

    virtual bool ReadBinary(std::shared_ptr<IStreamReader> reader) = 0;
    virtual bool ParseXml(std::shared_ptr<IXMLNode> root) = 0;
    // Marks the language loaded and adds the game's packages for it (the
    // package lists keep what a file gave them); every other value is replaced.
    virtual void ApplyBuild(const SBuildLoadValues& values) = 0;
    // True once the language packs hold an entry.
    virtual bool IsLoaded() = 0;
    virtual const LanguagePacks& GetLanguagePacks() = 0;
    virtual const std::vector<std::string>& GetPackages() = 0;
    virtual const std::vector<std::string>& GetLocalizedPackages() = 0;
    virtual const std::vector<std::string>& GetAtlases() = 0;
    virtual const std::vector<std::string>& GetTextFiles() = 0;
    virtual const std::vector<std::string>& GetMultivalueGroups() = 0;
    virtual const std::string& GetFontDescription() = 0;
    // 1.0 for a scene type above 8.
    virtual float GetMaxZoomFactor(unsigned sceneType) = 0;
    virtual const std::string& GetVideoExtension() = 0;
    virtual int GetAtlasFormat() = 0;
};

} // namespace Kelvo
