// Turning resource paths, and the objects of maps, into records: the kind
// from the file name, the first state, redirects, dependencies and fonts.
#include "resources/info/NewResourceInformationManager.h"

#include "core/base/PathUtils.h"
#include "core/base/Utf8.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "resources/info/FontResourceInfo.h"
#include "resources/info/LipsyncResourceInfo.h"
#include "resources/info/LocalizedTextResourceInfo.h"
#include "resources/info/PackedFileResourceInfo.h"
#include "resources/info/SoundResourceInfo.h"
#include "resources/info/TextureResourceInfo.h"
#include "resources/info/VideoResourceInfo.h"

#include <functional>
#include <initializer_list>

namespace Kelvo {

namespace {

constexpr const char* kEmptyFontKey = "empty_font_name";

bool IsOneOf(const std::string& extension, std::initializer_list<const char*> candidates)
{
    for (const char* candidate : candidates)
        if (extension == candidate)
            return true;
    return false;
}

// Keeps the path marked as being classified while the call runs.
class CClassifyingMark
{
public:
    CClassifyingMark(std::set<std::string, SResourceKeyLess>& paths, const std::string& path)
        : m_Paths(paths), m_Inserted(paths.insert(path))
    {
    }
    ~CClassifyingMark()
    {
        if (m_Inserted.second)
            m_Paths.erase(m_Inserted.first);
    }
    CClassifyingMark(const CClassifyingMark&) = delete;
    CClassifyingMark& operator=(const CClassifyingMark&) = delete;

    bool IsFirst() const { return m_Inserted.second; }

private:
    std::set<std::string, SResourceKeyLess>& m_Paths;
    std::pair<std::set<std::string, SResourceKeyLess>::iterator, bool> m_Inserted;
};

} // namespace

void CNewResourceInformationManager::GatherFromFileSystem()
{
    const std::shared_ptr<IFileSystem> files = GetFiles();
    if (!files)
        return;
    std::vector<std::string> paths;
    files->ListAllFiles(paths);
    for (const std::string& path : paths)
        if (!FindResourceInfo(path))
            ClassifyResource(path, {});
}

std::shared_ptr<CResourceInfo> CNewResourceInformationManager::MakeRecord(const std::string& path,
                                                                          const SResourceUsage& usage) const
{
    const std::string extension = ToLowerUtf8(GetFileExtension(path));
    if (IsOneOf(extension, {"png", "jpg", "jpeg", "dds"}))
        return std::make_shared<CTextureResourceInfo>();
    if (IsOneOf(extension, {"snd", "wav", "ogg", "caf"}))
        return std::make_shared<CSoundResourceInfo>();
    // A dictionary key names a text, whatever it looks like.
    if (usage.m_Property && usage.m_Property->HasFlags(FIELD_FLAG_STRING_14) && !path.empty())
        return std::make_shared<CLocalizedTextResourceInfo>();
    // The "_alpha" companion of a WebM movie goes with its movie.
    if (extension == "ogv" || (extension == "webm" && path.find("_alpha.") == std::string::npos) ||
        extension == "kelvomovie")
        return std::make_shared<CVideoResourceInfo>();
    if (extension == "bmp")
        return std::make_shared<CHitmapResourceInfo>();
    if (IsOneOf(extension, {"meskimage", "kelvoeffect", "mesk_effect"}))
        return std::make_shared<CImageContainerResourceInfo>();
    if (extension == "liptext")
        return std::make_shared<CLipTextResourceInfo>();
    if (extension == "lipchar")
        return std::make_shared<CLipCharacterResourceInfo>();
    if (extension == "wma")
        return std::make_shared<CExtrasResourceInfo>();
    return nullptr;
}

void CNewResourceInformationManager::ClassifyResource(const std::string& path, const SResourceUsage& usage)
{
    if (path.empty() && !usage.m_Property && usage.m_Object) {
        const SResourceUsage objectUsage{usage.m_Project, usage.m_Node, usage.m_Map, usage.m_Object, nullptr};
        std::vector<std::string> names;
        usage.m_Object->CollectResourceNames(names);
        for (const std::string& name : names)
            ClassifyResource(name, objectUsage);
        GatherFonts(objectUsage);
        return;
    }
    const CClassifyingMark mark(m_Classifying, path);
    if (!mark.IsFirst())
        return;

    std::shared_ptr<CResourceInfo> record = FindResourceInfo(path);
    if (!record) {
        record = MakeRecord(path, usage);
        if (!record)
            return;
        record->SetKey(path);
        const std::string redirect = record->GetRedirectPath();
        if (!redirect.empty()) {
            ClassifyResource(redirect, usage);
            return;
        }
        const std::shared_ptr<IFileSystem> files = GetFiles();
        record->SetLocation(files ? files->GetFileLocation(path) : std::string());
        record->SetState(usage.IsEmpty() ? RESOURCE_STATE_UNUSED : RESOURCE_STATE_MISSING);
        record->SetInLanguageRoot(files && files->IsLanguageFile(path));
        m_Infos[path] = record;
    }
    if (usage.m_Object)
        record->AddUsage(usage.m_Project, usage.m_Node, usage.m_Map, usage.m_Object, usage.m_Property);

    std::vector<std::string> dependencies;
    if (!record->GetDependencies(dependencies))
        return;
    const std::shared_ptr<IFileSystem> files = GetFiles();
    for (const std::string& dependency : dependencies)
        if (!usage.IsEmpty() || (files && files->FileExists(dependency)))
            ClassifyResource(dependency, usage);
}

void CNewResourceInformationManager::GatherFonts(const SResourceUsage& usage)
{
    if (usage.m_Property || !usage.m_Object)
        return;
    FontTextList pairs;
    usage.m_Object->CollectFontTexts(pairs);
    for (const auto& [fontName, text] : pairs) {
        const std::string key = fontName.empty() ? std::string(kEmptyFontKey) : ToLowerUtf8(fontName);
        std::shared_ptr<CFontResourceInfo> font;
        const auto found = m_Infos.find(key);
        if (found != m_Infos.end() && found->second && found->second->GetKind() == RESOURCE_KIND_FONT) {
            font = std::static_pointer_cast<CFontResourceInfo>(found->second);
        } else {
            font = std::make_shared<CFontResourceInfo>();
            font->SetKey(key);
            font->SetState(RESOURCE_STATE_UNUSED);
            font->SetInLanguageRoot(true);
            // The map's key takes the font's spelling too.
            if (found != m_Infos.end())
                m_Infos.erase(found);
            m_Infos.emplace(key, font);
        }
        font->AddUsage(usage.m_Project, usage.m_Node, usage.m_Map, usage.m_Object, nullptr);
        font->AddText(text);
    }
}

} // namespace Kelvo
