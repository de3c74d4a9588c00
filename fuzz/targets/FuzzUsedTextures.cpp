#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzTargets.h"

#include "core/filesystem/MemoryStream.h"
#include "resources/info/ResourceInformationManager.h"
#include "resources/info/TextureInformationManager.h"
#include "resources/info/UsedTexturesDump.h"

#include <algorithm>
#include <vector>

namespace Kelvo::Fuzz {
namespace {

constexpr const char* kResourcesMap = "resources.meskmap";

// The used-textures list of the build tools' texture scan, read by both
// managers that take it.
void LoadBoth(CTextureInformationManager& textures)
{
    textures.LoadUsedTextures(kResourcesMap);
    CResourceInformationManager::Create()->LoadUsedTextures(kResourcesMap);
}

bool SameKeys(const TextureMap& a, const TextureMap& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) { return x.first == y.first; });
}

} // namespace

// The bytes as the texture information files of the build tools: the
// used-textures list "usedtextures.dump", whose names must come back the
// same when the list is written and read again; and, with no list there,
// the resources map the managers fall back on.
int FuzzUsedTextures(const uint8_t* data, size_t size)
{
    // The list is read with the core's XML reader, the map into the core's maps.
    StartEngine();
    {
        CFuzzFiles files;
        files.Put(kUsedTexturesDump, data, size);
        CTextureInformationManager textures;
        LoadBoth(textures);
        std::vector<uint8_t> written;
        textures.WriteUsedTextures(std::make_shared<CMemoryStreamWriter>(&written));
        if (!textures.GetUsedTextures().empty()) {
            files.Put(kUsedTexturesDump, written.data(), written.size());
            CTextureInformationManager again;
            again.LoadUsedTextures(kResourcesMap);
            if (!SameKeys(again.GetUsedTextures(), textures.GetUsedTextures()))
                __builtin_trap();
        }
    }
    CFuzzFiles files;
    files.Put(kResourcesMap, data, size);
    CTextureInformationManager textures;
    LoadBoth(textures);
    return 0;
}

} // namespace Kelvo::Fuzz
