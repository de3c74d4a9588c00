// The core's font registry: font definition files, the registered fonts and
// the glyph sets the graphics layer generates per font file and size.
#include "core/engine/creation/Mesk.h"

#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IDeviceTypeInfo.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/base/TextConversions.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/Stream.h"

#include <climits>

namespace Kelvo {
namespace {

constexpr const char* kEngineFontScript = "mesk.meskfont";
// Codes every font generates besides those the texts use: the Latin,
// extended Latin and IPA blocks when a file registers a font, printable
// ASCII when a tool adds one.
constexpr uint32_t kFirstDefaultCode = 32;
constexpr uint32_t kLastFileDefaultCode = 687;
constexpr uint32_t kLastAddedDefaultCode = 126;

// size x scale rounded half up, kept inside the int range whatever a file says.
int32_t ScaledSize(int32_t size, float scale)
{
    const double scaled = static_cast<double>(size) * scale + 0.5;
    if (!(scaled > INT_MIN))
        return INT_MIN;
    if (scaled >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int32_t>(scaled);
}

float DeviceFontScale(const IDeviceTypeInfo* device)
{
    const std::string name = device ? device->GetName() : "";
    if (name == "iphone")
        return 0.46875f;
    if (name == "iphone4")
        return 0.9375f;
    return 1.0f;
}

} // namespace

std::vector<std::string> CMesk::GetFontNames()
{
    std::vector<std::string> names;
    names.reserve(m_FontDescriptions.size());
    for (const auto& entry : m_FontDescriptions)
        names.push_back(entry.first);
    return names;
}

bool CMesk::GetFontDescription(const std::string& name, SFontDescription& description)
{
    auto it = m_FontDescriptions.find(name);
    if (it == m_FontDescriptions.end())
        return false;
    description = it->second;
    return true;
}

bool CMesk::RemoveFontDescription(const std::string& name)
{
    auto it = m_FontDescriptions.find(name);
    if (it == m_FontDescriptions.end())
        return false;
    m_FontDescriptions.erase(it);
    return true;
}

bool CMesk::SetFontDescription(const std::string& name, SFontDescription description)
{
    auto it = m_FontDescriptions.find(name);
    if (it == m_FontDescriptions.end())
        return false;
    description.m_GlyphSet = std::move(it->second.m_GlyphSet);
    it->second = std::move(description);
    const SFontDescription& font = it->second;
    m_GlyphSets[{font.m_Source, font.m_GenSize}].insert(font.m_GlyphSet.begin(), font.m_GlyphSet.end());
    return true;
}

bool CMesk::AddFontDescription(const std::string& name, SFontDescription description)
{
    if (m_FontDescriptions.count(name))
        return false;
    FillDefaultGlyphSet(kLastAddedDefaultCode);
    description.m_GlyphSet = m_DefaultGlyphSet;
    m_FontDescriptions.emplace(name, std::move(description));
    return true;
}

bool CMesk::GetFontGlyphSet(const std::string& source, int32_t genSize, std::set<uint32_t>& codes)
{
    auto it = m_GlyphSets.find({source, genSize});
    if (it == m_GlyphSets.end())
        return false;
    codes.insert(it->second.begin(), it->second.end());
    return true;
}

std::string CMesk::MakeFontKey(const SFontDescription& description)
{
    std::string key = description.m_Source + "_" + IntToString(description.m_GenSize);
    ToUpperAscii(key);
    for (char& c : key)
        if (c == '.')
            c = '_';
    return key;
}

bool CMesk::LoadFonts(const std::string& fontFile, const std::string& language, float scale)
{
    m_FontDescriptions.clear();
    if (!fontFile.empty()) {
        LoadFontFile(kEngineFontScript, language, scale);
        return LoadFontFile(fontFile, language, scale);
    }

    const std::shared_ptr<IDeviceTypeInfo> device = GetDeviceTypeInfo();
    const float deviceScale = DeviceFontScale(device.get());
    const std::shared_ptr<IFileSystem> fileSystem = GetFileSystem();
    const std::string currentLanguage = fileSystem ? fileSystem->GetLanguage() : std::string();
    bool result = LoadFontFile(kEngineFontScript, currentLanguage, deviceScale);

    std::string configured;
    const std::shared_ptr<IConfig> config = GetConfig();
    if (!config || !config->GetString("FONT_FILE", configured) || configured.empty())
        return result;
    std::string path = configured;
    if (device && fileSystem) {
        const std::string variant = std::string(device->GetName()) + "_" + configured;
        if (fileSystem->FileExists(variant))
            path = variant;
    }
    return LoadFontFile(path, currentLanguage, deviceScale);
}

std::shared_ptr<IXMLNode> CMesk::LoadFontScript(const std::string& path)
{
    const std::shared_ptr<IFileSystem> fileSystem = GetFileSystem();
    std::shared_ptr<IStreamReader> stream = fileSystem ? fileSystem->OpenFileEx(path, false) : nullptr;
    if (!stream)
        return nullptr;
    std::shared_ptr<IXMLNode> root = LoadXMLNode(std::move(stream));
    if (!root || !StrIEquals(root->GetName(), "fontscript"))
        return nullptr;
    return root;
}

bool CMesk::LoadFontFile(const std::string& path, const std::string& language, float scale)
{
    const std::shared_ptr<IXMLNode> root = LoadFontScript(path);
    if (!root)
        return false;
    ReadFontScript(*root, language, scale);
    return true;
}

void CMesk::ReadFontScript(const IXMLNode& root, const std::string& language, float scale)
{
    for (int i = 0; i < root.GetChildCount(); ++i) {
        const std::shared_ptr<IXMLNode> child = root.GetChild(i);
        if (!child || ReadFontElement(*child, scale))
            continue;
        if (!StrIEquals(child->GetName(), "language") || !StrIEquals(child->GetAttribute("name"), language.c_str()))
            continue;
        for (int j = 0; j < child->GetChildCount(); ++j)
            if (const std::shared_ptr<IXMLNode> font = child->GetChild(j))
                ReadFontElement(*font, scale);
    }
    for (const auto& entry : m_FontDescriptions) {
        const SFontDescription& font = entry.second;
        m_GlyphSets[{font.m_Source, font.m_GenSize}].insert(font.m_GlyphSet.begin(), font.m_GlyphSet.end());
    }
}

bool CMesk::ReadFontElement(const IXMLNode& element, float scale)
{
    if (!StrIEquals(element.GetName(), "font"))
        return false;
    std::string name = element.GetAttribute("name");
    ToLowerAscii(name);
    if (name.empty())
        return false;

    m_FontDescriptions.erase(name);
    SFontDescription& font = m_FontDescriptions[name];
    font.m_Source = element.GetAttribute("source");
    font.m_GenSize = CStringToInt(element.GetAttribute("gensize"));
    font.m_Size = CStringToInt(element.GetAttribute("size"));
    if (font.m_Size == 0)
        font.m_Size = 12;
    if (font.m_GenSize == 0)
        font.m_GenSize = ScaledSize(font.m_Size, scale);

    const struct
    {
        const char* attribute;
        int32_t& value;
        bool& present;
    } metrics[] = {
        {"lineheight", font.m_LineHeight, font.m_HasLineHeight},
        {"ascender", font.m_Ascender, font.m_HasAscender},
        {"descender", font.m_Descender, font.m_HasDescender},
    };
    for (const auto& metric : metrics) {
        metric.present = element.HasAttribute(metric.attribute);
        if (metric.present)
            metric.value = CStringToInt(element.GetAttribute(metric.attribute));
    }
    if (element.HasAttribute("shadowoffset")) {
        font.m_ShadowOffset = CStringToVec2(element.GetAttribute("shadowoffset"));
        font.m_HasShadow = font.m_ShadowOffset.x != 0.0f || font.m_ShadowOffset.y != 0.0f;
    }
    if (element.HasAttribute("shadowcolor"))
        font.m_ShadowColor = CStringToColor(element.GetAttribute("shadowcolor"));
    if (element.HasAttribute("dynamic"))
        font.m_Dynamic = CStringToBool(element.GetAttribute("dynamic"));

    // Filled once: a later change of language does not refill it here.
    if (m_DefaultGlyphSet.empty())
        FillDefaultGlyphSet(kLastFileDefaultCode);
    font.m_GlyphSet = m_DefaultGlyphSet;
    return true;
}

void CMesk::FillDefaultGlyphSet(uint32_t lastCode)
{
    m_DefaultGlyphSet.clear();
    if (const std::shared_ptr<ILocaleSystem> locale = GetLocaleSystem())
        locale->GetUsedCharacters(m_DefaultGlyphSet);
    for (uint32_t code = kFirstDefaultCode; code <= lastCode; ++code)
        m_DefaultGlyphSet.insert(code);
}

bool CMesk::WriteScaledFontScript(const std::string& fileName, const std::string& folder, float scale)
{
    const std::shared_ptr<IXMLNode> root = LoadFontScript(fileName);
    if (!root)
        return false;
    auto fill = [scale](IXMLNode& font) {
        if (StrIEquals(font.GetName(), "font") && !font.HasAttribute("gensize"))
            font.SetAttribute("gensize", IntToString(ScaledSize(CStringToInt(font.GetAttribute("size")), scale)));
    };
    for (int i = 0; i < root->GetChildCount(); ++i) {
        const std::shared_ptr<IXMLNode> child = root->GetChild(i);
        if (!child)
            continue;
        fill(*child);
        if (!StrIEquals(child->GetName(), "language"))
            continue;
        for (int j = 0; j < child->GetChildCount(); ++j)
            if (const std::shared_ptr<IXMLNode> font = child->GetChild(j))
                fill(*font);
    }
    const std::shared_ptr<IFileSystem> fileSystem = GetFileSystem();
    std::shared_ptr<IStreamWriter> writer =
        fileSystem ? fileSystem->OpenForWrite(fileName, folder, OPEN_WRITE_OUTSIDE_DATA | OPEN_WRITE_NOT_DATA)
                   : nullptr;
    if (!writer)
        return false;
    root->Save(writer);
    return true;
}

} // namespace Kelvo
