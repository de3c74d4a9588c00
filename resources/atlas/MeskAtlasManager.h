// The engine's atlas service: the entries of every atlas description read at
// start-up, and the lookups image loading and drawing make in them.
#pragma once

#include "resources/atlas/AtlasFiles.h"
#include "resources/atlas/AtlasImageParts.h"
#include "resources/interface/IMeskAtlasManager.h"

#include <map>
#include <memory>
#include <string>

namespace Kelvo {

// Orders names comparing the letters A to Z as a to z and every other byte,
// slashes included, as it is.
struct SAtlasNameLess
{
    bool operator()(const std::string& a, const std::string& b) const;
};

class CMeskAtlasManager : public IMeskAtlasManager
{
public:
    CMeskAtlasManager() = default;
    ~CMeskAtlasManager() override = default;

    // A missing "UseAtlas" is written as false; nothing is read unless it is true.
    void Init() override;
    void Clear() override;
    bool Contains(const std::string& imageName) override;
    const std::string& GetAtlasTextureName(const std::string& imageName) override;
    const AtlasRect& GetAtlasRect(const std::string& imageName) override;
    const AtlasRect& MapTexCoords(AtlasRect& out, const std::string& imageName, const AtlasRect& in) override;
    std::shared_ptr<uv_transformer> GetEntryInfo(const std::string& imageName) override;
    bool IsRotated(const std::string& imageName) override;
    bool FindEntry(const std::string& imageName, std::string& textureName, AtlasRect& rect, bool& rotated,
                   int& width, int& height, int& originalWidth, int& originalHeight) override;
    // With load information: the packages' atlases and the localised
    // packages' ones for the current language, those that exist. Without:
    // "atlas" and the language code followed by "atlas", binary first, XML
    // when the binary file gives nothing.
    void LoadAtlases() override;
    int GetImageKind(const std::string& imageName) override;
    bool GetImagePart(const std::string& imageName, int kind, std::string (&names)[3], AtlasRect (&rects)[3],
                      int& width, int& height) override;

    // Read one file into the entries; a later entry of a name replaces the earlier.
    bool LoadBinaryAtlas(const std::string& fileName);
    void LoadXmlAtlas(const std::string& fileName);

private:
    const atlas_data* Find(const std::string& imageName) const;
    AtlasEntrySize EntrySize() const;
    void Store(const std::string& imageName, std::shared_ptr<atlas_data> entry);

    std::map<std::string, std::shared_ptr<atlas_data>, SAtlasNameLess> m_Entries;
    const AtlasRect m_DefaultRect{0.0f, 0.0f, 1.0f, 1.0f};
    const std::string m_NoTexture;
};

} // namespace Kelvo
