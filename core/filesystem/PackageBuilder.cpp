#include "core/filesystem/PackageBuilder.h"

#include "core/engine/interface/IDeviceTypeInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/FileNameRules.h"
#include "core/filesystem/FileStream.h"
#include "core/filesystem/FileSystem.h"
#include "core/filesystem/FileSystemIterator.h"
#include "core/filesystem/PackageCreator.h"
#include "core/base/Log.h"
#include "resources/interface/IMeskAtlasManager.h"
#include "resources/interface/IResourceInformationManager.h"


#include <algorithm>

namespace Kelvo {
namespace {

constexpr char kGroupHeader[] = "<Group name";
constexpr int kGroupHeaderLength = sizeof(kGroupHeader) - 1;

bool StartsWithGroup(const std::string& path)
{
    CStreamReader reader(path);
    if (!reader.Open())
        return false;
    char head[kGroupHeaderLength];
    return reader.Read(head, kGroupHeaderLength) == kGroupHeaderLength &&
           EqualsNoCase(std::string_view(head, kGroupHeaderLength), kGroupHeader);
}

bool IsDeviceNamed(const SPackageTarget& target, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return target.deviceName == name; });
}

} // namespace

SPackageTarget GetCurrentPackageTarget(EPackageMode mode)
{
    SPackageTarget target;
    target.mode = mode;
    IMesk* core = GetMeskInstance();
    if (!core)
        return target;
    if (const std::shared_ptr<IDeviceTypeInfo> device = core->GetDeviceTypeInfo()) {
        target.deviceClass = device->GetPlatform();
        target.deviceName = device->GetName();
    }
    target.resources = core->GetResourceInformationManager();
    target.atlases = core->GetAtlasManager();
    return target;
}

CPackageFileRule::CPackageFileRule(IFileSystem& fileSystem, SPackageTarget target)
    : m_FileSystem(fileSystem), m_Target(std::move(target))
{
}

bool CPackageFileRule::IsKnown(const std::string& name) const
{
    return !m_Target.resources || m_Target.resources->GetResourceState(name) == 0;
}

bool CPackageFileRule::IsAtlased(const std::string& name) const
{
    return m_Target.atlases && (m_Target.atlases->Contains(name) || m_Target.atlases->GetImageKind(name) != 0);
}

bool CPackageFileRule::Exists(const std::string& name) const
{
    return m_FileSystem.FileExists(name);
}

bool CPackageFileRule::Accepts(const std::string& name, const std::string& path) const
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string base = name.substr(0, dot);
    const std::string extension = ToLowerAscii(std::string_view(name).substr(dot + 1));
    const int deviceClass = m_Target.deviceClass;
    // Devices that play ".caf" sounds instead of ".wav" and ".ogg".
    const bool cafDevice = deviceClass == 2 || IsDeviceNamed(m_Target, {"kindle_fire", "metro"});
    auto is = [&extension](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return extension == n; });
    };

    if (is({"desc", "meskbin", "meskimage", "kelvoeffect", "meskfont", "lipbcha", "lipbtex", "meskbinproj",
            "kelvoatlas"}))
        return true;
    if (is({"pvr", "dds", "pkm"})) {
        // Font textures ship only in the device's own compressed format.
        if (ToLowerAscii(base).find("font_") == std::string::npos)
            return true;
        if (extension == "pvr")
            return deviceClass == 2 || deviceClass == 3;
        if (extension == "pkm")
            return deviceClass == 3;
        return deviceClass != 2;
    }
    if (is({"png", "jpg", "bmp"}))
        return !IsAtlased(name) && IsKnown(name);
    if (is({"snd", "kelvomovie"}))
        return IsKnown(name);
    if (extension == "wav")
        return !cafDevice && IsKnown(name);
    if (extension == "caf")
        return cafDevice && IsKnown(name);
    if (extension == "ogg")
        return deviceClass != 2 && IsKnown(name);
    if (extension == "mesk_effect")
        return !Exists(base + ".kelvoeffect");
    if (extension == "ogv")
        return IsKnown(name) && !Exists(base + ".webm");
    if (extension == "webm") {
        // An alpha companion goes with its movie.
        std::string movie = base;
        const size_t alpha = movie.find("_alpha");
        if (alpha != std::string::npos)
            movie.resize(alpha);
        return IsKnown(movie + ".ogv") || IsKnown(movie + ".webm");
    }
    if (extension == "xml")
        return !StartsWithGroup(path);
    if (extension == "meskproject")
        return !Exists(name.substr(0, name.size() - 7) + "binproj");
    // Map sources ("meskmap") never ship: the compiled map does.
    return false;
}

bool BuildFolderPackage(const std::string& folder, const CPackageFileRule& rule,
                        const std::vector<std::string>& excludedFolders)
{
    if (folder.empty())
        return false;
    CPackageCreator creator(rule.GetTarget().mode);
    size_t accepted = 0;
    WalkFolderTree({folder}, excludedFolders, [&](const std::string& current, const SFolderEntry& entry) {
        const std::string path = current + "/" + entry.name;
        if (entry.size == 0 || !rule.Accepts(entry.name, path))
            return;
        auto file = std::make_shared<CPackageFileInfo>();
        file->m_SourcePath = path;
        file->m_Record = {entry.name, 0, entry.size};
        creator.AddEntry(std::move(file));
        ++accepted;
    });
    if (accepted == 0)
        return true;
    if (!creator.WriteIndexed(folder + kPackageExtension)) {
        Log("Packages: writing %s%s failed", folder.c_str(), kPackageExtension);
        return false;
    }
    return true;
}

bool CFileSystem::BuildPackages(const std::string& languages, bool includeBase, bool includeHighResolution,
                                bool includeLowResolution)
{
    std::vector<std::string> languageList = SplitTrimmedList(languages, ",");
    if (languages.empty())
        for (int i = 0; i < GetLanguageCount(); ++i)
            languageList.push_back(GetLanguageAt(i));

    const bool lores = includeLowResolution && m_LowResources;
    const bool hires = includeHighResolution && !m_LowResources;
    auto variants = [&](const std::string& root, const std::string& suffix, std::vector<std::string>& out) {
        if (includeBase)
            out.push_back(root + suffix);
        if (lores)
            out.push_back(root + "_lores" + suffix);
        if (hires)
            out.push_back(root + "_hires" + suffix);
    };
    std::vector<std::string> folders;
    for (const std::string& root : m_RootPaths)
        variants(root, "", folders);
    for (const std::string& language : languageList)
        for (const std::string& root : m_RootPaths)
            variants(root, "_" + language, folders);

    const SPackageTarget target = GetCurrentPackageTarget(m_Host ? m_Host->GetPackageMode() : EPackageMode::Scrambled);
    if (!target.resources)
        Log("Packages: no resource information service; every resource counts as used");
    if (!target.atlases)
        Log("Packages: no atlas manager; no image counts as atlased");
    const CPackageFileRule rule(*this, target);
    for (const std::string& folder : folders)
        BuildFolderPackage(folder, rule, m_ExcludedFolders);
    return true;
}

} // namespace Kelvo
