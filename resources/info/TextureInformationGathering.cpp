// The two scans behind GatherTextureInformation: the texture and movie files
// the data folders hold, and the files the objects of the project's maps name.
#include "resources/info/TextureInformationManager.h"

#include "core/base/PathUtils.h"
#include "core/base/TextConversions.h"
#include "core/base/Utf8.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "resources/info/LipsyncFiles.h"
#include "resources/info/ProjectNodes.h"
#include "resources/info/ResourceInfo.h"
#include "resources/info/SceneType.h"

#include <algorithm>
#include <array>

namespace Kelvo {

namespace {

// The map node classes, in scan order. Every one of them is a
// "CProject_Hierarchy", so the fourth pass meets the others again.
constexpr std::array<const char*, 5> kTextureMapNodeClasses = {"CProject_Location", "CProject_HUD", "CProject_InGameMenu",
                                                     "CProject_Hierarchy", "CProject_CutScene"};

const std::vector<std::string> kTextureFileExtensions = {"png", "dds", "jpg", "jpeg", "bmp", "ogv", "webm", "kelvomovie"};

constexpr const char* kAcceptedTexturePatterns[] = {
    R"([^\\/:*?"<>|]+\.png)",  R"([^\\/:*?"<>|]+\.jpg)", R"([^\\/:*?"<>|]+\.jpeg)", R"([^\\/:*?"<>|]+\.dds)",
    R"([^\\/:*?"<>|]+\.bmp)",  R"([^\\/:*?"<>|]+\.ogv)", R"([^\\/:*?"<>|]+\.webm)",
    R"([^\\/:*?"<>|]+\.kelvomovie)",
};

bool NameContains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// A search, not a whole match: "a.png.bak" is accepted.
bool IsAcceptedTextureName(IMesk& core, const std::string& name)
{
    for (const char* pattern : kAcceptedTexturePatterns)
        if (core.RegexMatch(pattern, name))
            return true;
    return false;
}

std::string CutLastExtension(const std::string& path)
{
    return path.substr(0, path.rfind('.'));
}

std::string TextureOwnerKey(const CHierarchyObject& node)
{
    const std::string& className = node.GetClassName();
    if (className == "CProject_HUD" || className == "CProject_InGameMenu")
        return "hud";
    if (className == "CProject_CutScene")
        return "cutscene." + node.GetFullName();
    return node.GetFullName();
}

// A close-up shares the key of the node it opens from, unless it has its own
// resource group or is a pop-up ("poe" in its name).
std::string ChildTextureOwnerKey(const std::shared_ptr<CHierarchyObject>& child)
{
    std::string name = child->GetName();
    ToLowerAscii(name);
    const std::shared_ptr<CHierarchyObject> parent = child->GetParent();
    if (child->GetClassName() == "CProject_Zoom" && !GetZoomOption(child) && !NameContains(name, "poe") && parent)
        return parent->GetFullName();
    return child->GetFullName();
}

// The resource's run-time files, sorted and without repeats; empty when it
// does not resolve.
std::vector<std::string> ResolvedTextureFiles(IMesk& core, const std::string& resource)
{
    std::vector<std::string> files;
    if (!core.ResolveResourcePath(resource, files))
        return {};
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

} // namespace

void CTextureInformationManager::GatherFromFileSystem()
{
    m_Progress.SetPhase(TEXTURE_PHASE_FILE_SYSTEM, 0.0f);
    m_Progress.Message("Gathering data from filesystem...");
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    std::vector<SFileSearchResult> found;
    if (files)
        files->RebuildFileMap(nullptr);
    m_Progress.SetPhase(TEXTURE_PHASE_FILE_SYSTEM, 0.3f);
    m_Progress.SetPhase(TEXTURE_PHASE_FILE_SYSTEM, 0.5f);
    if (files)
        files->FindFilesByExtension(kTextureFileExtensions, found, true);
    m_Progress.SetPhase(TEXTURE_PHASE_FILE_SYSTEM, 0.8f);
    for (const SFileSearchResult& file : found) {
        // Lower-cased as the maps' references are (every letter, not only A
        // to Z), so a file and the references to it meet in one record.
        const std::string key = ToLowerUtf8(file.name);
        TextureDescriptorPtr& record = m_All[key];
        if (!record) {
            record = std::make_shared<TextureDescriptor>(file.name, false);
            record->m_FileSize = static_cast<int32_t>(file.size);
            record->m_Location = files->GetSourceFolder(file.name);
        }
        record->m_OnDisk = true;
    }
    m_Progress.SetPhase(TEXTURE_PHASE_FILE_SYSTEM, 1.0f);
}

bool CTextureInformationManager::IsProcessed(const std::shared_ptr<CHierarchyObject>& node) const
{
    return std::find(m_ProcessedNodes.begin(), m_ProcessedNodes.end(), node) != m_ProcessedNodes.end();
}

void CTextureInformationManager::GatherFromHierarchies()
{
    m_Progress.SetPhase(TEXTURE_PHASE_HIERARCHIES, 0.0f);
    m_Progress.Message("Gathering data from hierarchies...");
    m_ProcessedNodes.clear();
    IMesk* core = GetMeskInstance();
    std::vector<std::shared_ptr<IHierarchyObjectCollection>> collections;
    int total = 0;
    for (const char* className : kTextureMapNodeClasses) {
        const std::shared_ptr<CClassTypeInfo> type = core && m_Project ? core->FindClass(className) : nullptr;
        std::shared_ptr<IHierarchyObjectCollection> nodes = type ? m_Project->FindObjectsByType(type) : nullptr;
        if (!nodes)
            continue;
        total += nodes->GetCount();
        collections.push_back(std::move(nodes));
    }

    int done = 0;
    for (const std::shared_ptr<IHierarchyObjectCollection>& nodes : collections) {
        for (int i = 0; i < nodes->GetCount(); ++i) {
            const std::shared_ptr<CHierarchyObject> node = nodes->GetAt(i);
            if (!node || IsProcessed(node)) {
                ++done;
                continue;
            }
            m_ProcessedNodes.push_back(node);
            m_Progress.Message("Gathering data from hierarchies... [" + std::to_string(done) + "/" +
                               std::to_string(total) + "]");
            const std::string key = TextureOwnerKey(*node);
            ScanProjectNode(node, key);
            // Only the direct children: a close-up's own close-ups wait for their turn in the collections.
            for (int c = 0; c < node->GetChildCount(); ++c) {
                const std::shared_ptr<CHierarchyObject> child = node->GetChild(c);
                if (!child || !IsKindOfClass(child.get(), "CProject_Hierarchy") || IsProcessed(child))
                    continue;
                m_ProcessedNodes.push_back(child);
                ScanProjectNode(child, ChildTextureOwnerKey(child));
            }
            ++done;
            m_Progress.SetPhase(TEXTURE_PHASE_HIERARCHIES, static_cast<float>(done) / static_cast<float>(total));
        }
    }

    if (m_Project)
        ScanHierarchyObjects(*m_Project, "project");
    collections.clear();
    m_ProcessedNodes.clear();
    m_Progress.SetPhase(TEXTURE_PHASE_HIERARCHIES, 1.0f);
}

void CTextureInformationManager::ScanProjectNode(const std::shared_ptr<CHierarchyObject>& node, const std::string& key)
{
    const std::string fileName = ReadTextField(*node, "Filename").value_or("");
    if (ReadBoolField(*node, "No Res Group").value_or(false) || fileName.empty())
        return;
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IHierarchy> map = core ? core->CreateHierarchy(true) : nullptr;
    if (!map)
        return;
    // One node's map at a time: loaded, scanned and torn down before the next.
    map->LoadMapEx(fileName, true);
    ScanHierarchyObjects(*map, key);
    map->Clear();
}

void CTextureInformationManager::ScanHierarchyObjects(IHierarchy& hierarchy, const std::string& key)
{
    std::vector<std::shared_ptr<CHierarchyObject>> objects;
    hierarchy.CollectObjects(objects);
    for (const std::shared_ptr<CHierarchyObject>& object : objects) {
        if (!object)
            continue;
        for (int i = 0; i < object->GetPropertyCount(); ++i) {
            const std::shared_ptr<IProperty> property = object->GetProperty(i);
            if (!property)
                continue;
            const bool textureField = (property->GetFlags() & FIELD_FLAG_TEXTURE) != 0;
            const bool hitmap = property->GetName() == "Hitmap file";
            const uint32_t editType = property->GetEditType();
            if (editType == EDIT_TYPE_FILE_NAME) {
                std::string value;
                property->GetString(value);
                if (!value.empty())
                    RecordFileReference(key, object, value, hitmap, textureField);
            } else if (editType == (EDIT_TYPE_FILE_NAME | EDIT_TYPE_VECTOR)) {
                for (int e = 0; e < property->GetElementCount(); ++e) {
                    std::string value;
                    if (property->GetElementText(e, value) && !value.empty())
                        RecordFileReference(key, object, value, hitmap, textureField);
                }
            }
        }
    }
}

void CTextureInformationManager::RecordFileReference(std::string key, const std::shared_ptr<CHierarchyObject>& object,
                                                     const std::string& value, bool hitmap, bool textureField)
{
    IMesk* core = GetMeskInstance();
    if (!core)
        return;
    if (IsKindOfClass(object.get(), "CItem"))
        key = "items";
    std::string lower = value;
    ToLowerAscii(lower);

    if (NameContains(lower, ".meskimage")) {
        for (const std::string& file : ResolvedTextureFiles(*core, lower))
            RecordResolvedFile(file, key, object);
    } else if (NameContains(lower, ".kelvoeffect") || NameContains(lower, ".mesk_effect")) {
        // Each texture of an effect is its own owner, whatever map uses the effect.
        for (const std::string& file : ResolvedTextureFiles(*core, lower))
            if (!NameContains(file, ".dds"))
                RecordResolvedFile(file, CutLastExtension(file), object);
    } else if (NameContains(lower, ".kelvomovie")) {
        RecordResolvedFile(lower, key, object);
    } else if (NameContains(lower, ".ogv") || NameContains(lower, ".webm")) {
        const std::shared_ptr<IFileSystem> files = core->GetFileSystem();
        const std::string movie = CutLastExtension(lower) + ".kelvomovie";
        RecordResolvedFile(files && files->FileExists(movie) ? movie : lower, key, object);
    } else if (NameContains(lower, ".lipchar")) {
        std::vector<std::string> names;
        const std::shared_ptr<ILipsyncFiles> lipsync = LipsyncFiles();
        if (lipsync && lipsync->CollectLipsyncCharacterBitmaps(lower, names))
            for (const std::string& name : names)
                RecordResolvedFile(name, key, object);
    } else if (const TextureDescriptorPtr record = RecordTexture(lower, key)) {
        record->m_FromTextureField = textureField;
        AppendUnique(record->m_Users, object->GetFullName());
        if (hitmap)
            record->m_IsHitmap = true;
        ApplySceneDownscale(record, object);
    }
}

void CTextureInformationManager::RecordResolvedFile(const std::string& path, const std::string& key,
                                                    const std::shared_ptr<CHierarchyObject>& object)
{
    const TextureDescriptorPtr record = RecordTexture(path, key);
    ApplySceneDownscale(record, object);
    if (record)
        AppendUnique(record->m_Users, object->GetFullName());
}

TextureDescriptorPtr CTextureInformationManager::RecordTexture(const std::string& path, const std::string& key)
{
    IMesk* core = GetMeskInstance();
    const std::string lookup = ToLowerUtf8(path);
    if (!core || !IsAcceptedTextureName(*core, lookup))
        return nullptr;
    TextureDescriptorPtr& record = m_All[lookup];
    if (!record)
        record = std::make_shared<TextureDescriptor>(path, false);
    AppendUnique(record->m_Owners, key);
    return record;
}

void CTextureInformationManager::ApplySceneDownscale(const TextureDescriptorPtr& record,
                                                     const std::shared_ptr<CHierarchyObject>& object)
{
    if (!record || !object)
        return;
    for (std::shared_ptr<CHierarchyObject> at = object; at; at = at->GetParent()) {
        if (!IsKindOfClass(at.get(), "CBaseScene2D"))
            continue;
        if (auto* scene = dynamic_cast<ISceneType*>(at.get()))
            record->m_SceneDownscale = scene->GetAtlasDownscaleFactor();
        return;
    }
}

} // namespace Kelvo
