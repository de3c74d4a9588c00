#include "resources/atlas/MeskAtlasManager.h"

#include "core/base/TextConversions.h"
#include "core/engine/GestureNames.h"
#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/ILoadInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/MemoryStream.h"
#include "core/filesystem/Stream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Kelvo {
namespace {

constexpr const char* kUseAtlas = "UseAtlas";
constexpr const char* kBinaryExtension = ".kelvoatlas";

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SAtlasNameLess::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(FoldAscii(x)) < static_cast<unsigned char>(FoldAscii(y));
    });
}

void CMeskAtlasManager::Init()
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IConfig> config = core ? core->GetConfig() : nullptr;
    if (!config)
        return;
    bool useAtlas = false;
    if (!config->GetBool(kUseAtlas, useAtlas)) {
        config->SetBool(kUseAtlas, false);
        return;
    }
    if (useAtlas)
        LoadAtlases();
}

void CMeskAtlasManager::Clear()
{
    m_Entries.clear();
}

void CMeskAtlasManager::LoadAtlases()
{
    m_Entries.clear();
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!files)
        return;
    const std::string language = files->GetLanguage();
    const std::shared_ptr<ILoadInfo> loadInfo = core->GetLoadInfo();
    if (loadInfo && loadInfo->IsLoaded()) {
        const auto loadIfPresent = [&](const std::string& name) {
            if (files->FileExists(name))
                LoadBinaryAtlas(name);
        };
        for (const std::string& package : loadInfo->GetPackages())
            loadIfPresent("atlas_" + package + kBinaryExtension);
        for (const std::string& package : loadInfo->GetLocalizedPackages())
            loadIfPresent("atlas_" + package + "_" + language + kBinaryExtension);
        return;
    }
    for (const std::string& base : {std::string("atlas"), language + "atlas"}) {
        if (!LoadBinaryAtlas(base + kBinaryExtension))
            LoadXmlAtlas(base + ".xml");
    }
}

bool CMeskAtlasManager::LoadBinaryAtlas(const std::string& fileName)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    std::shared_ptr<IStreamReader> stream = files ? files->OpenFileEx(fileName, true) : nullptr;
    if (!stream)
        return false;
    const uint32_t size = stream->GetSize();
    const CMemoryStreamReader memory(std::move(stream), size, fileName);
    const std::vector<uint8_t>& bytes = memory.GetData();
    return ReadBinaryAtlas(bytes.data(), bytes.size(),
                           [this](const std::string& name, std::shared_ptr<atlas_data> entry) {
                               Store(name, std::move(entry));
                           });
}

void CMeskAtlasManager::LoadXmlAtlas(const std::string& fileName)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    std::shared_ptr<IStreamReader> stream = files ? files->OpenFileEx(fileName, false) : nullptr;
    if (!stream)
        return;
    ReadXmlAtlas(core->OpenXMLParser(std::move(stream)),
                 [this](const std::string& name, std::shared_ptr<atlas_data> entry) { Store(name, std::move(entry)); });
}

void CMeskAtlasManager::Store(const std::string& imageName, std::shared_ptr<atlas_data> entry)
{
    m_Entries.insert_or_assign(imageName, std::move(entry));
}

const atlas_data* CMeskAtlasManager::Find(const std::string& imageName) const
{
    const auto found = m_Entries.find(imageName);
    return found == m_Entries.end() ? nullptr : found->second.get();
}

bool CMeskAtlasManager::Contains(const std::string& imageName)
{
    return Find(imageName) != nullptr;
}

const std::string& CMeskAtlasManager::GetAtlasTextureName(const std::string& imageName)
{
    const atlas_data* entry = Find(imageName);
    return entry ? entry->texture_name : m_NoTexture;
}

const AtlasRect& CMeskAtlasManager::GetAtlasRect(const std::string& imageName)
{
    const atlas_data* entry = Find(imageName);
    return entry ? entry->rect : m_DefaultRect;
}

const AtlasRect& CMeskAtlasManager::MapTexCoords(AtlasRect& out, const std::string& imageName, const AtlasRect& in)
{
    const atlas_data* entry = Find(imageName);
    if (!entry) {
        out = m_DefaultRect;
        return out;
    }
    const auto [x0, y0, x1, y1] = entry->rect;
    // A rotated image runs along the other axis of the atlas.
    const AtlasRect source = entry->rotated ? AtlasRect{in[1], in[0], in[3], in[2]} : in;
    out = {x0 + source[0] * (x1 - x0), y0 + source[1] * (y1 - y0), x0 + source[2] * (x1 - x0),
           y0 + source[3] * (y1 - y0)};
    return out;
}

std::shared_ptr<uv_transformer> CMeskAtlasManager::GetEntryInfo(const std::string& imageName)
{
    const atlas_data* entry = Find(imageName);
    if (!entry)
        return nullptr;
    auto info = std::make_shared<uv_transformer>();
    info->x0 = entry->rect[0];
    info->y0 = entry->rect[1];
    info->x1 = entry->rect[2];
    info->y1 = entry->rect[3];
    info->rotated = entry->rotated;
    return info;
}

bool CMeskAtlasManager::IsRotated(const std::string& imageName)
{
    const atlas_data* entry = Find(imageName);
    return entry && entry->rotated;
}

bool CMeskAtlasManager::FindEntry(const std::string& imageName, std::string& textureName, AtlasRect& rect,
                                  bool& rotated, int& width, int& height, int& originalWidth, int& originalHeight)
{
    const atlas_data* entry = Find(imageName);
    if (!entry)
        return false;
    // textureName may be imageName itself: the lookup is done by now.
    textureName = entry->texture_name;
    rect = entry->rect;
    rotated = entry->rotated;
    width = entry->width;
    height = entry->height;
    originalWidth = entry->original_width;
    originalHeight = entry->original_height;
    return true;
}

AtlasEntrySize CMeskAtlasManager::EntrySize() const
{
    return [this](const std::string& name, int& width, int& height) {
        const atlas_data* entry = Find(name);
        if (!entry)
            return false;
        width = entry->width;
        height = entry->height;
        return true;
    };
}

int CMeskAtlasManager::GetImageKind(const std::string& imageName)
{
    return FindAtlasImageKind(imageName, EntrySize());
}

bool CMeskAtlasManager::GetImagePart(const std::string& imageName, int kind, std::string (&names)[3],
                                     AtlasRect (&rects)[3], int& width, int& height)
{
    return LayOutAtlasImageParts(imageName, kind, EntrySize(), names, rects, width, height);
}

} // namespace Kelvo
