#include "resources/info/LocalizedTextResourceInfo.h"

#include "core/base/Utf8.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"

#include <cstring>

namespace Kelvo {

namespace {

constexpr size_t kLongestKey = 150;
constexpr const char* kReservedCharacters = ",:;/\\<>'\"|[]{}~`+=";

bool IsReserved(char c)
{
    return c != '\0' && std::strchr(kReservedCharacters, c) != nullptr;
}

} // namespace

CLocalizedTextResourceInfo::CLocalizedTextResourceInfo() : CResourceInfo(RESOURCE_KIND_TEXT) {}

std::string CLocalizedTextResourceInfo::GetGroupName() const
{
    return "texts";
}

bool CLocalizedTextResourceInfo::GetDependencies(std::vector<std::string>& paths)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!files)
        return false;
    bool found = false;
    for (const char* extension : {".snd", ".liptext"}) {
        const std::string path = GetKey() + extension;
        if (files->FileExists(path)) {
            paths.push_back(path);
            found = true;
        }
    }
    return found;
}

std::string CLocalizedTextResourceInfo::GetRedirectPath()
{
    const std::string& key = GetKey();
    bool reserved = false;
    for (const char c : key)
        reserved = reserved || IsReserved(c);
    if (key.size() <= kLongestKey && !reserved)
        return {};

    std::string corrected;
    const char* position = key.data();
    const char* const end = key.data() + key.size();
    while (position < end) {
        const uint32_t codePoint = Utf8DecodeNext(position, end);
        if (codePoint >= 1 && codePoint <= 127)
            corrected += static_cast<char>(codePoint);
    }
    if (corrected.size() > kLongestKey)
        corrected.resize(kLongestKey);
    for (char& c : corrected)
        if (IsReserved(c))
            c = '_';
    return corrected == key ? std::string() : corrected;
}

} // namespace Kelvo
