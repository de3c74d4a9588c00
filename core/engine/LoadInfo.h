// The load information of the running device (see ILoadInfo).
#pragma once

#include "core/engine/interface/ILoadInfo.h"

#include <array>
#include <functional>

namespace Kelvo {

class CLoadInfo : public ILoadInfo
{
public:
    static constexpr unsigned kSceneTypeCount = 9;
    static constexpr int kUnknownAtlasFormat = 7;

    // Answers the running device's name; false while there is no device
    // description, and then neither file form can be read.
    using DeviceNameSource = std::function<bool(std::string& name)>;

    explicit CLoadInfo(DeviceNameSource deviceName);

    bool ReadBinary(std::shared_ptr<IStreamReader> reader) override;
    bool ParseXml(std::shared_ptr<IXMLNode> root) override;
    void ApplyBuild(const SBuildLoadValues& values) override;
    bool IsLoaded() override;
    const LanguagePacks& GetLanguagePacks() override;
    const std::vector<std::string>& GetPackages() override;
    const std::vector<std::string>& GetLocalizedPackages() override;
    const std::vector<std::string>& GetAtlases() override;
    const std::vector<std::string>& GetTextFiles() override;
    const std::vector<std::string>& GetMultivalueGroups() override;
    const std::string& GetFontDescription() override;
    float GetMaxZoomFactor(unsigned sceneType) override;
    const std::string& GetVideoExtension() override;
    int GetAtlasFormat() override;

private:
    void ApplyDevice(const IXMLNode& device);
    bool ReadDeviceBlock(IStreamReader& reader, uint32_t blockSize);

    DeviceNameSource m_DeviceName;
    LanguagePacks m_LanguagePacks;
    std::vector<std::string> m_Packages;
    std::vector<std::string> m_LocalizedPackages;
    std::vector<std::string> m_Atlases;
    std::vector<std::string> m_TextFiles;
    std::vector<std::string> m_MultivalueGroups;
    std::string m_FontDescription;
    std::string m_VideoExtension;
    std::array<float, kSceneTypeCount> m_MaxZoomFactors;
    int m_AtlasFormat = kUnknownAtlasFormat;
};

} // namespace Kelvo
