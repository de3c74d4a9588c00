#include "core/engine/LoadInfo.h"

#include "core/engine/interface/IXMLNode.h"
#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/FileNameRules.h"
#include "core/filesystem/Stream.h"
#include "core/base/Log.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace Kelvo {
namespace {

constexpr size_t kZoomBytes = CLoadInfo::kSceneTypeCount * 4;

// The scene-type and texture-format names of the engine's name tables.
unsigned SceneTypeFromName(std::string_view name)
{
    static constexpr const char* kNames[] = {"Location", "HO",       "Cutscene", "Minigame",   "Diary",
                                             "Zoom",     "Mainmenu", "Dialog",   "Unspecified"};
    for (unsigned i = 0; i < CLoadInfo::kSceneTypeCount; ++i)
        if (name == kNames[i])
            return i;
    return CLoadInfo::kSceneTypeCount - 1;
}

int TextureFormatFromName(std::string_view name)
{
    static constexpr const char* kNames[] = {"DXT5", "A8R8G8B8", "OGLPVRTC4", "OGL4444", "OGL8888", "ETC1"};
    for (int i = 0; i < 6; ++i)
        if (name == kNames[i])
            return i;
    return CLoadInfo::kUnknownAtlasFormat;
}

// A decimal number as the C library's atof reads it in the C locale: leading
// blanks skipped, the longest number that starts the text, 0 without one.
float ReadDecimal(const char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f')
        ++text;
    if (*text == '+')
        ++text;
    double value = 0.0;
    std::from_chars(text, text + std::strlen(text), value);
    return static_cast<float>(value);
}

// Reads the compiled form's values; every count and length is bounded by the
// bytes left before the limit, and the first that is not stops the reading.
class CBoundedReader
{
public:
    CBoundedReader(IStreamReader& reader, uint64_t limit)
        : m_Reader(reader)
        , m_Left(limit)
    {
    }

    bool Ok() const { return m_Ok; }
    uint64_t Left() const { return m_Left; }

    bool Fail() { return m_Ok = false; }

    bool Bytes(void* out, uint64_t count)
    {
        if (!m_Ok || count > m_Left || count > INT32_MAX)
            return Fail();
        if (count != 0 && m_Reader.Read(out, static_cast<int>(count)) != static_cast<int>(count))
            return Fail();
        m_Left -= count;
        return true;
    }

    bool Word(uint32_t& out)
    {
        uint8_t bytes[4];
        if (!Bytes(bytes, 4))
            return false;
        out = LoadLittleEndian<uint32_t>(bytes);
        return true;
    }

    bool Text(std::string& out)
    {
        uint32_t length = 0;
        if (!Word(length) || length > m_Left)
            return Fail();
        out.assign(length, '\0');
        return Bytes(out.data(), length);
    }

    bool TextList(std::vector<std::string>& out)
    {
        uint32_t count = 0;
        // Each item takes at least its 4-byte length.
        if (!Word(count) || uint64_t{count} * 4 > m_Left)
            return Fail();
        out.assign(count, std::string());
        for (std::string& item : out)
            if (!Text(item))
                return false;
        return true;
    }

    bool Skip(uint64_t count)
    {
        if (!m_Ok || count > m_Left)
            return Fail();
        m_Reader.Seek(static_cast<uint32_t>(m_Reader.GetPosition() + count));
        m_Left -= count;
        return true;
    }

private:
    IStreamReader& m_Reader;
    uint64_t m_Left;
    bool m_Ok = true;
};

} // namespace

CLoadInfo::CLoadInfo(DeviceNameSource deviceName)
    : m_DeviceName(std::move(deviceName))
{
    m_MaxZoomFactors.fill(1.0f);
}

bool CLoadInfo::ParseXml(std::shared_ptr<IXMLNode> root)
{
    m_MaxZoomFactors.fill(1.0f);
    std::string deviceName;
    if (!root || !m_DeviceName || !m_DeviceName(deviceName))
        return false;
    // A damaged file is not half used: a list cut short would mount some of
    // the game's packages, or none but its languages'. Left unread, the file
    // system falls back to its own folders, as without the file.
    if (root->GetReadOutcome() != XML_READ_WHOLE) {
        Log("loadinfo.xml is damaged and not used");
        return false;
    }

    bool languagesFound = false;
    std::shared_ptr<IXMLNode> matching;
    std::shared_ptr<IXMLNode> other;
    for (int i = 0; i < root->GetChildCount(); ++i) {
        std::shared_ptr<IXMLNode> child = root->GetChild(i);
        if (!child)
            continue;
        if (child->IsNamed("languages")) {
            languagesFound = true;
            for (int j = 0; j < child->GetChildCount(); ++j) {
                std::shared_ptr<IXMLNode> lang = child->GetChild(j);
                if (lang && lang->IsNamed("lang"))
                    m_LanguagePacks[lang->GetAttribute("name")] = SplitTrimmedList(lang->GetAttribute("packs"), ", ");
            }
        } else if (child->IsNamed("device")) {
            (deviceName == child->GetAttribute("name") ? matching : other) = child;
        }
    }
    const std::shared_ptr<IXMLNode>& device = matching ? matching : other;
    if (device)
        ApplyDevice(*device);
    return languagesFound && device;
}

void CLoadInfo::ApplyDevice(const IXMLNode& device)
{
    m_Packages = SplitTrimmedList(device.GetAttribute("packages"), ",");
    m_LocalizedPackages = SplitTrimmedList(device.GetAttribute("loc_packages"), ",");
    m_Atlases = SplitTrimmedList(device.GetAttribute("atlases"), ",");
    m_TextFiles = SplitTrimmedList(device.GetAttribute("texts"), ",");
    m_FontDescription = device.GetAttribute("fontdesc");
    m_VideoExtension = device.GetAttribute("video_ext");
    m_AtlasFormat = TextureFormatFromName(device.GetAttribute("atlas_fmt"));
    for (int i = 0; i < device.GetChildCount(); ++i) {
        std::shared_ptr<IXMLNode> zoom = device.GetChild(i);
        if (zoom && zoom->IsNamed("zoom"))
            m_MaxZoomFactors[SceneTypeFromName(zoom->GetAttribute("scene"))] = ReadDecimal(zoom->GetAttribute("factor"));
    }
}

bool CLoadInfo::ReadBinary(std::shared_ptr<IStreamReader> reader)
{
    std::string deviceName;
    if (!reader || !m_DeviceName || !m_DeviceName(deviceName))
        return false;
    const uint32_t size = reader->GetSize();
    const uint32_t position = reader->GetPosition();
    CBoundedReader in(*reader, size > position ? size - position : 0);

    auto before = m_LanguagePacks;
    uint32_t version = 0, languageCount = 0;
    in.Word(version);
    in.Word(languageCount);
    for (uint32_t i = 0; i < languageCount && in.Ok(); ++i) {
        std::string code;
        std::vector<std::string> packs;
        if (in.Text(code) && in.TextList(packs))
            m_LanguagePacks[code] = std::move(packs);
    }
    uint32_t deviceCount = 0;
    in.Word(deviceCount);
    for (uint32_t i = 0; i < deviceCount && in.Ok(); ++i) {
        std::string name;
        uint32_t blockSize = 0;
        if (!in.Text(name) || !in.Word(blockSize) || blockSize > in.Left()) {
            in.Fail();
            break;
        }
        // The first matching record wins; the last serves every unlisted device.
        if (name == deviceName || i + 1 == deviceCount) {
            if (ReadDeviceBlock(*reader, blockSize))
                return true;
            m_LanguagePacks = std::move(before);
            return false;
        }
        in.Skip(blockSize);
    }
    if (!in.Ok()) {
        Log("loadinfo.binldinfo is damaged: %s", reader->GetName().c_str());
        // Languages read before the damage are not used on their own.
        m_LanguagePacks = std::move(before);
    }
    return false;
}

bool CLoadInfo::ReadDeviceBlock(IStreamReader& reader, uint32_t blockSize)
{
    CBoundedReader in(reader, blockSize);
    std::vector<std::string> packages, localized, texts;
    std::string font, video;
    uint32_t atlasFormat = 0, zoomSize = 0;
    in.TextList(packages);
    in.TextList(localized);
    in.TextList(texts);
    in.Text(font);
    in.Text(video);
    in.Word(atlasFormat);
    in.Word(zoomSize);
    std::vector<uint8_t> zoom(in.Ok() && zoomSize <= in.Left() ? zoomSize : 0);
    if (!in.Bytes(zoom.data(), zoomSize)) {
        Log("loadinfo.binldinfo is damaged: %s", reader.GetName().c_str());
        return false;
    }
    m_Packages = std::move(packages);
    m_LocalizedPackages = std::move(localized);
    m_TextFiles = std::move(texts);
    m_FontDescription = std::move(font);
    m_VideoExtension = std::move(video);
    m_AtlasFormat = static_cast<int>(atlasFormat);
    // Factors beyond the stored bytes keep their values.
    for (size_t i = 0; (i + 1) * 4 <= std::min(zoom.size(), kZoomBytes); ++i) {
        const uint32_t bits = LoadLittleEndian<uint32_t>(&zoom[i * 4]);
        std::memcpy(&m_MaxZoomFactors[i], &bits, 4);
    }
    return true;
}

void CLoadInfo::ApplyBuild(const SBuildLoadValues& values)
{
    m_LanguagePacks[values.m_Language].clear();
    m_Packages.emplace_back("Game");
    m_LocalizedPackages.push_back("Game_" + values.m_Language);
    m_TextFiles = values.m_TextFiles;
    m_MultivalueGroups = values.m_MultivalueGroups;
    m_FontDescription = values.m_FontDescription;
    m_VideoExtension = values.m_VideoExtension;
    m_MaxZoomFactors = values.m_MaxZoomFactors;
    m_AtlasFormat = kUnknownAtlasFormat;
}

bool CLoadInfo::IsLoaded()
{
    return !m_LanguagePacks.empty();
}

const ILoadInfo::LanguagePacks& CLoadInfo::GetLanguagePacks()
{
    return m_LanguagePacks;
}

const std::vector<std::string>& CLoadInfo::GetPackages()
{
    return m_Packages;
}

const std::vector<std::string>& CLoadInfo::GetLocalizedPackages()
{
    return m_LocalizedPackages;
}

const std::vector<std::string>& CLoadInfo::GetAtlases()
{
    return m_Atlases;
}

const std::vector<std::string>& CLoadInfo::GetTextFiles()
{
    return m_TextFiles;
}

const std::vector<std::string>& CLoadInfo::GetMultivalueGroups()
{
    return m_MultivalueGroups;
}

const std::string& CLoadInfo::GetFontDescription()
{
    return m_FontDescription;
}

float CLoadInfo::GetMaxZoomFactor(unsigned sceneType)
{
    return sceneType < kSceneTypeCount ? m_MaxZoomFactors[sceneType] : 1.0f;
}

const std::string& CLoadInfo::GetVideoExtension()
{
    return m_VideoExtension;
}

int CLoadInfo::GetAtlasFormat()
{
    return m_AtlasFormat;
}

} // namespace Kelvo
