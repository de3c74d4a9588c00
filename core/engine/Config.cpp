#include "core/engine/Config.h"

#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/FileStream.h"
#include "core/base/Paths.h"
#include "core/base/Utf8.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <memory>
#include <vector>

namespace Kelvo {

namespace {

// Numbers in the file are C-locale text whatever locale the process runs in.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

template <typename T, typename... Format>
std::string NumberText(T value, Format... format)
{
    char text[512];
    const std::to_chars_result result = std::to_chars(text, text + sizeof(text), value, format...);
    return std::string(text, result.ptr);
}

} // namespace

CConfig::CConfig(const char* baseName)
{
    auto reader = std::make_shared<CStreamReader>(GetFileName(baseName));
    CXMLNodeEx root;
    if (reader->Open())
        root.Load(reader, 0);
    ReadOptions(root);
}

std::string CConfig::GetFileName(const char* baseName)
{
    // The program's name loses its extension only where it has one.
    const std::string base = baseName && *baseName ? std::string(baseName) : WideToUtf8(GetExecutableName(false));
    return base + ".mesk";
}

void CConfig::ReadOptions(const IXMLNode& root)
{
    // "OPTION" elements with a "NAME" and a text are values; without text
    // they are groups whose name prefixes their children's keys. Other
    // elements only pass their children on. The walk keeps its own stack so
    // that a deeply nested file cannot exhaust the call stack.
    struct Frame
    {
        const IXMLNode* node;
        int next;
        size_t prefixLength;
    };
    std::vector<Frame> stack;
    std::string prefix;
    auto enter = [&](const IXMLNode& node) {
        const size_t prefixLength = prefix.size();
        if (node.IsNamed("OPTION")) {
            const char* name = node.GetAttribute("NAME");
            if (!*name)
                return;
            // The key is built on the prefix in place: a copy per level would
            // make deep files quadratic.
            if (!prefix.empty())
                prefix += '.';
            prefix += name;
            if (!node.HasNoText()) {
                // The first occurrence of a key wins.
                m_Values.try_emplace(prefix, node.GetText());
                prefix.resize(prefixLength);
                return;
            }
        }
        stack.push_back({&node, 0, prefixLength});
    };

    enter(root);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next < frame.node->GetChildCount()) {
            const std::shared_ptr<IXMLNode> child = frame.node->GetChild(frame.next++);
            enter(*child);
        } else {
            prefix.resize(frame.prefixLength);
            stack.pop_back();
        }
    }
}

const std::string* CConfig::Find(const std::string& key) const
{
    auto found = m_Values.find(key);
    if (found == m_Values.end() || found->second.empty())
        return nullptr;
    return &found->second;
}

bool CConfig::GetString(const std::string& key, std::string& value) const
{
    const std::string* text = Find(key);
    if (!text)
        return false;
    value = *text;
    return true;
}

bool CConfig::GetBool(const std::string& key, bool& value) const
{
    int number = 0;
    if (!GetInt(key, number))
        return false;
    value = number != 0;
    return true;
}

bool CConfig::GetDouble(const std::string& key, double& value) const
{
    const std::string* text = Find(key);
    if (!text)
        return false;
    value = strtod_l(text->c_str(), nullptr, CLocale());
    return true;
}

bool CConfig::GetFloat(const std::string& key, float& value) const
{
    double number = 0.0;
    if (!GetDouble(key, number))
        return false;
    // Out of float range gives an infinity rather than an undefined cast.
    if (std::isfinite(number) && std::fabs(number) > FLT_MAX)
        value = number > 0 ? HUGE_VALF : -HUGE_VALF;
    else
        value = static_cast<float>(number);
    return true;
}

bool CConfig::GetInt(const std::string& key, int& value) const
{
    const std::string* text = Find(key);
    if (!text)
        return false;
    // Like atoi, but a number beyond the int range saturates.
    const long long number = strtoll_l(text->c_str(), nullptr, 10, CLocale());
    value = static_cast<int>(number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : number);
    return true;
}

void CConfig::SetString(const std::string& key, std::string value)
{
    if (key.empty() || value.empty())
        return;
    m_Values[key] = std::move(value);
}

void CConfig::SetBool(const std::string& key, bool value)
{
    SetInt(key, value ? 1 : 0);
}

void CConfig::SetFloat(const std::string& key, double value)
{
    // "%0.3f", independent of the process locale.
    if (!key.empty())
        m_Values[key] = NumberText(value, std::chars_format::fixed, 3);
}

void CConfig::SetInt(const std::string& key, int value)
{
    if (!key.empty())
        m_Values[key] = NumberText(value);
}

bool CConfig::IsEditingEnabled(bool) const
{
    return false;
}

bool CConfig::IsWidescreen(bool reread)
{
    if (!m_WidescreenUnread && !reread)
        return m_Widescreen;
    m_WidescreenUnread = false;
    int value = 0;
    if (!GetInt("WIDESCREEN", value))
        SetInt("WIDESCREEN", 0);
    m_Widescreen = value != 0;
    return m_Widescreen;
}

int CConfig::GetDesignWidth()
{
    return IsWidescreen(false) ? 1280 : 1024;
}

int CConfig::GetDesignHeight()
{
    return 768;
}

void SetDefaultConfigValues(IConfig& config)
{
    config.SetString("FileSystem.RootPaths", "Game");
    config.SetInt("FULLSCREEN", 1);
    config.SetInt("Helpers.Enabled", 0);
    config.SetInt("USE_SAVE", 1);
    config.SetInt("UseAtlas", 1);
    config.SetInt("NO_SOUND", 0);
    config.SetInt("NO_MUSIC", 0);
    config.SetString("FONT_FILE", "fonts.meskfont");
    config.SetInt("PROFILES_IN_GAME_DIR", 0);
}

} // namespace Kelvo
