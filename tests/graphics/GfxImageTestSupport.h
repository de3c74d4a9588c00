// What the image tests stand on: a small atlas manager following the atlas
// rules (names compare without letter case, outputs written only on a hit,
// three-part images laid out as the atlas manager lays them out),
// a null back end that records the textures it is asked for and can pad
// them, files in memory, and PNG files with an optional "pHYs" chunk.
#pragma once

#include "core/base/TextConversions.h"
#include "graphics/GfxImageServices.h"
#include "graphics/GfxLowLevelAccess.h"
#include "graphics/GfxResource.h"
#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"
#include "resources/atlas/AtlasImageParts.h"
#include "resources/interface/IMeskAtlasManager.h"
#include "tests/support/GfxFilesCore.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Test {

struct SAtlasEntry
{
    std::string page;
    AtlasRect rect{0.0f, 0.0f, 1.0f, 1.0f};
    bool rotated = false;
    int pixelWidth = 0, pixelHeight = 0;
    int width = 0, height = 0;
};

class StandInAtlas : public IMeskAtlasManager
{
public:
    void Add(std::string name, SAtlasEntry entry)
    {
        ToLowerAscii(name);
        m_Entries[name] = std::move(entry);
    }

    void Init() override {}
    void Clear() override { m_Entries.clear(); }
    bool Contains(const std::string& imageName) override { return Lookup(imageName) != nullptr; }
    const std::string& GetAtlasTextureName(const std::string& imageName) override
    {
        const SAtlasEntry* entry = Lookup(imageName);
        return entry ? entry->page : m_NoName;
    }
    const AtlasRect& GetAtlasRect(const std::string& imageName) override
    {
        const SAtlasEntry* entry = Lookup(imageName);
        return entry ? entry->rect : m_Whole;
    }
    const AtlasRect& MapTexCoords(AtlasRect& out, const std::string&, const AtlasRect&) override
    {
        out = m_Whole;
        return out;
    }
    std::shared_ptr<uv_transformer> GetEntryInfo(const std::string&) override { return nullptr; }
    bool IsRotated(const std::string& imageName) override
    {
        const SAtlasEntry* entry = Lookup(imageName);
        return entry && entry->rotated;
    }
    bool FindEntry(const std::string& imageName, std::string& textureName, AtlasRect& rect, bool& rotated,
                   int& width, int& height, int& originalWidth, int& originalHeight) override
    {
        ++lookups;
        const SAtlasEntry* entry = Lookup(imageName);
        if (!entry)
            return false;
        textureName = entry->page;
        rect = entry->rect;
        rotated = entry->rotated;
        width = entry->pixelWidth;
        height = entry->pixelHeight;
        originalWidth = entry->width;
        originalHeight = entry->height;
        return true;
    }
    void LoadAtlases() override {}
    int GetImageKind(const std::string& imageName) override { return FindAtlasImageKind(imageName, EntrySize()); }
    bool GetImagePart(const std::string& imageName, int kind, std::string (&names)[3], AtlasRect (&rects)[3],
                      int& width, int& height) override
    {
        return LayOutAtlasImageParts(imageName, kind, EntrySize(), names, rects, width, height);
    }

    int lookups = 0;

private:
    AtlasEntrySize EntrySize() const
    {
        return [this](const std::string& name, int& width, int& height) {
            const SAtlasEntry* entry = Lookup(name);
            if (entry) {
                width = entry->pixelWidth;
                height = entry->pixelHeight;
            }
            return entry != nullptr;
        };
    }
    const SAtlasEntry* Lookup(std::string name) const
    {
        ToLowerAscii(name);
        const auto found = m_Entries.find(name);
        return found == m_Entries.end() ? nullptr : &found->second;
    }

    std::map<std::string, SAtlasEntry> m_Entries;
    std::string m_NoName;
    AtlasRect m_Whole{0.0f, 0.0f, 1.0f, 1.0f};
};

// The null back end, recording every texture load; a name listed in failing
// loads nothing, one listed in padded gets a texture of that size instead of
// the file's own.
class RecordingNullRenderer : public cNullRenderer
{
public:
    std::shared_ptr<ITexture> LoadTexture(const std::string& fileName) override
    {
        loads.push_back(fileName);
        if (failing.count(fileName))
            return nullptr;
        const auto pad = padded.find(fileName);
        if (pad == padded.end())
            return cNullRenderer::LoadTexture(fileName);
        const std::vector<std::uint32_t> pixels(std::size_t{pad->second.first} * pad->second.second);
        return CreateTexture(pad->second.first, pad->second.second, pixels.data(), 0);
    }

    std::vector<std::string> loads;
    std::set<std::string> failing;
    std::map<std::string, std::pair<std::uint16_t, std::uint16_t>> padded;
};

// A PNG of the size given; with a density, a "pHYs" chunk of pixels per
// metre along X and Y sits right after the header chunk, as encoders put it.
inline std::vector<std::uint8_t> MakePng(int width, int height, std::uint32_t densityX = 0,
                                         std::uint32_t densityY = 0)
{
    std::string png = EncodePng(width, height, 4, Solid(width, height, {10, 20, 30, 255}));
    if (densityX != 0 || densityY != 0) {
        const auto word = [](std::uint32_t v) {
            return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                               static_cast<char>(v)};
        };
        // Signature (8) and the header chunk (4 + 4 + 13 + 4); the checksum is
        // left zero, the readers skip it.
        const std::string chunk = word(9) + "pHYs" + word(densityX) + word(densityY) + "\1" + word(0);
        png.insert(8 + 25, chunk);
    }
    return {png.begin(), png.end()};
}

// Files in memory, the recording back end and the stand-in atlas wired into
// the image services for the life of a test.
class GfxImageFixture : public ::testing::Test
{
protected:
    GfxImageFixture()
    {
        ClearGraphicsShutdown();
        renderer->Init({}, 640, 480);
        placeholder = renderer->CreateTexture(2, 2, placeholderPixels, 0);
        CurrentRenderer() = renderer;
        SetGfxLowLevelRendererSource(&AnswerCurrentRenderer);
        SGfxImageServices services;
        services.placeholderTexture = [this] { return placeholder; };
        services.atlasManager = [this] { return std::static_pointer_cast<IMeskAtlasManager>(atlas); };
        SetGfxImageServices(std::move(services));
    }
    ~GfxImageFixture() override
    {
        SetGfxImageServices({});
        SetGfxLowLevelRendererSource(nullptr);
        CurrentRenderer().reset();
    }

    static std::shared_ptr<IRenderer>& CurrentRenderer()
    {
        static std::shared_ptr<IRenderer> s_Renderer;
        return s_Renderer;
    }
    static std::shared_ptr<IRenderer> AnswerCurrentRenderer() { return CurrentRenderer(); }

    void PutPng(const std::string& name, int width, int height, std::uint32_t densityX = 0,
                std::uint32_t densityY = 0)
    {
        files.Put(name, MakePng(width, height, densityX, densityY));
    }

    GfxFilesCore files;
    std::shared_ptr<RecordingNullRenderer> renderer = std::make_shared<RecordingNullRenderer>();
    std::shared_ptr<StandInAtlas> atlas = std::make_shared<StandInAtlas>();
    const std::uint32_t placeholderPixels[4] = {};
    std::shared_ptr<ITexture> placeholder;
};

} // namespace Kelvo::Test
