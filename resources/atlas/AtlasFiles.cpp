#include "resources/atlas/AtlasFiles.h"

#include "core/base/TextConversions.h"
#include "core/engine/XMLSaxReader.h"
#include "core/filesystem/ByteOrder.h"

#include <cmath>
#include <cstring>

namespace Kelvo {
namespace {

enum EAtlasBlock : uint8_t
{
    BLOCK_ATLAS_DATA = 1,
    BLOCK_PACK = 2,
    BLOCK_TEXTURE = 3,
    BLOCK_IMAGE = 4,
};

constexpr size_t kBlockHeaderSize = 6;

// Adds 0.5 and drops the fraction; sizes no int can hold give 0.
int32_t RoundedSize(float value)
{
    const double rounded = std::floor(static_cast<double>(value) + 0.5);
    return rounded >= 0.0 && rounded <= 2147483647.0 ? static_cast<int32_t>(rounded) : 0;
}

// Little-endian values between a position and a limit; a read that would
// pass the limit fails and leaves the position.
class CBlockCursor
{
public:
    CBlockCursor(const uint8_t* data, size_t begin, size_t end) : m_Data(data), m_Position(begin), m_End(end) {}

    size_t Left() const { return m_End - m_Position; }
    size_t Position() const { return m_Position; }

    template <typename T>
    bool Value(T& value)
    {
        if (Left() < sizeof(T))
            return false;
        value = LoadLittleEndian<T>(m_Data + m_Position);
        m_Position += sizeof(T);
        return true;
    }
    bool Text(std::string& text)
    {
        uint32_t length = 0;
        if (!Value(length) || length > Left())
            return false;
        text.assign(reinterpret_cast<const char*>(m_Data + m_Position), length);
        m_Position += length;
        return true;
    }
    // The next block of the level: its tag, version and the cursor over its
    // content; false when no whole block header fits, or the block is under
    // 6 bytes or passes the level's end. The level moves past the block.
    bool Block(uint8_t& tag, uint8_t& version, CBlockCursor& content)
    {
        uint32_t size = 0;
        if (Left() < kBlockHeaderSize)
            return false;
        const size_t start = m_Position;
        Value(tag);
        Value(version);
        Value(size);
        if (size < kBlockHeaderSize || size > m_End - start) {
            m_Position = start;
            return false;
        }
        content = CBlockCursor(m_Data, start + kBlockHeaderSize, start + size);
        m_Position = start + size;
        return true;
    }

private:
    const uint8_t* m_Data;
    size_t m_Position;
    size_t m_End;
};

void ReadImage(CBlockCursor& block, uint8_t version, const std::string& texture, float width, float height,
               const AtlasSink& sink)
{
    std::string name;
    SAtlasImage image;
    uint8_t rotated = 0;
    if (!block.Text(name) || !block.Value(image.left) || !block.Value(image.right) || !block.Value(image.top) ||
        !block.Value(image.bottom) || !block.Value(rotated))
        return;
    image.rotated = rotated != 0;
    if (version == 2) {
        if (!block.Value(image.originalWidth) || !block.Value(image.originalHeight))
            return;
        image.hasOriginalSize = true;
    }
    sink(name, MakeAtlasEntry(texture, width, height, image));
}

void ReadTexture(CBlockCursor& block, const AtlasSink& sink)
{
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
    uint32_t count = 0;
    if (!block.Text(name) || !block.Value(width) || !block.Value(height) || !block.Value(count))
        return;
    CBlockCursor child(nullptr, 0, 0);
    uint8_t tag = 0, version = 0;
    for (uint32_t i = 0; i < count && block.Block(tag, version, child); ++i) {
        if (tag == BLOCK_IMAGE && (version == 1 || version == 2))
            ReadImage(child, version, name, width, height, sink);
    }
}

void ReadPack(CBlockCursor& block, const AtlasSink& sink)
{
    uint32_t count = 0;
    if (!block.Value(count))
        return;
    CBlockCursor child(nullptr, 0, 0);
    uint8_t tag = 0, version = 0;
    for (uint32_t i = 0; i < count && block.Block(tag, version, child); ++i) {
        if (tag == BLOCK_TEXTURE && version == 1)
            ReadTexture(child, sink);
    }
}

// The attribute as text; empty when the start tag has none.
const char* Attribute(const SXMLToken& token, const char* name)
{
    const char* value = token.FindAttribute(name);
    return value ? value : "";
}

std::string LowerAttribute(const SXMLToken& token, const char* name)
{
    std::string text = Attribute(token, name);
    ToLowerAscii(text);
    return text;
}

// At the start of a "Texture": stores its entry and steps past its end tag,
// which must follow at once.
bool ReadXmlImage(CXMLSaxReader& reader, const std::string& texture, const AtlasSink& sink)
{
    const SXMLToken& token = reader.GetToken();
    SAtlasImage image;
    image.left = CStringToFloat(Attribute(token, "left"));
    image.right = CStringToFloat(Attribute(token, "right"));
    image.top = CStringToFloat(Attribute(token, "top"));
    image.bottom = CStringToFloat(Attribute(token, "bottom"));
    image.rotated = StringToBool(Attribute(token, "flipped"));
    image.hasOriginalSize = true;
    image.originalWidth = CStringToInt(Attribute(token, "uni_width"));
    image.originalHeight = CStringToInt(Attribute(token, "uni_height"));
    const float width = CStringToFloat(Attribute(token, "atlas_width"));
    const float height = CStringToFloat(Attribute(token, "atlas_height"));
    sink(LowerAttribute(token, "filename"), MakeAtlasEntry(texture, width, height, image));
    if (!reader.Next() || !reader.Match(XML_TOKEN_END, "Texture", false))
        return false;
    reader.Next();
    return true;
}

// Reads the children of the current element until its end tag, handing each
// start tag of the name to read; false when read fails or the document ends.
template <typename Read>
bool ReadChildren(CXMLSaxReader& reader, const char* element, const char* child, Read read)
{
    while (!reader.IsAtEnd()) {
        if (reader.Match(XML_TOKEN_END, element, false)) {
            reader.Next();
            return true;
        }
        if (reader.Match(XML_TOKEN_START, child, false)) {
            if (!read())
                return false;
        } else if (!reader.SkipElement()) {
            return false;
        }
    }
    return false;
}

} // namespace

std::shared_ptr<atlas_data> MakeAtlasEntry(const std::string& textureName, float textureWidth, float textureHeight,
                                           const SAtlasImage& image)
{
    auto entry = std::make_shared<atlas_data>();
    entry->texture_name = textureName;
    entry->rect = {image.left / textureWidth, image.top / textureHeight, image.right / textureWidth,
                   image.bottom / textureHeight};
    entry->rotated = image.rotated;
    entry->width = RoundedSize(std::fabs(image.left - image.right));
    entry->height = RoundedSize(std::fabs(image.top - image.bottom));
    entry->original_width = image.hasOriginalSize ? image.originalWidth : entry->width;
    entry->original_height = image.hasOriginalSize ? image.originalHeight : entry->height;
    if (entry->rotated)
        std::swap(entry->width, entry->height);
    return entry;
}

bool ReadBinaryAtlas(const uint8_t* data, size_t size, const AtlasSink& sink)
{
    CBlockCursor file(data, 0, data ? size : 0);
    CBlockCursor atlas(nullptr, 0, 0);
    uint8_t tag = 0, version = 0;
    if (!file.Block(tag, version, atlas) || tag != BLOCK_ATLAS_DATA || version != 1)
        return false;
    uint32_t count = 0;
    if (!atlas.Value(count))
        return true;
    CBlockCursor child(nullptr, 0, 0);
    for (uint32_t i = 0; i < count && atlas.Block(tag, version, child); ++i) {
        if (tag == BLOCK_PACK && version == 1)
            ReadPack(child, sink);
    }
    return true;
}

void ReadXmlAtlas(const std::shared_ptr<CXMLSaxParser>& parser, const AtlasSink& sink)
{
    // Names are read as the document tree reads them, references decoded.
    CXMLSaxReader reader(true);
    if (!parser || !reader.Begin(parser) || !reader.Find(XML_TOKEN_START, "AtlasData", true))
        return;
    ReadChildren(reader, "AtlasData", "AtlasPack", [&] {
        reader.Next();
        return ReadChildren(reader, "AtlasPack", "AtlasTexture", [&] {
            const std::string texture = LowerAttribute(reader.GetToken(), "filename");
            reader.Next();
            return ReadChildren(reader, "AtlasTexture", "Texture",
                                [&] { return ReadXmlImage(reader, texture, sink); });
        });
    });
}

} // namespace Kelvo
