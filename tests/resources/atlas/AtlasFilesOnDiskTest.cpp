// Atlas files on a real file system in a temporary data folder: cut at every
// length, a folder in the way of their name, and named bare from a
// sub-folder. A file that does not read whole leaves the entries read before
// the damage, and every lookup of the others answers its default.
#include "core/engine/XMLSaxParser.h"
#include "resources/atlas/MeskAtlasManager.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/resources/atlas/AtlasFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

const std::vector<std::string> kImages = {"first.png", "second.png", "third.png"};

class AtlasFilesOnDisk : public CoreWithFiles
{
protected:
    AtlasFilesOnDisk()
    {
        MeskFactories().m_OpenXMLParser = [](std::shared_ptr<IStreamReader> stream) -> std::shared_ptr<CXMLSaxParser> {
            auto parser = std::make_shared<CXMLSaxParser>();
            return parser->Open(stream, 0) ? parser : nullptr;
        };
        // The file system opens nothing while its file map is empty.
        Data("marker.txt", "data");
    }
    // Over the file the test wrote before, so that the file map keeps it.
    void Overwrite(const std::string& name, const std::string& bytes)
    {
        std::ofstream(m_Folder / ("Game/" + name), std::ios::binary | std::ios::trunc) << bytes;
    }
    // The images the atlases hold now; each that is held has its entry whole.
    std::vector<std::string> Held()
    {
        m_Atlases.LoadAtlases();
        std::vector<std::string> held;
        for (const std::string& image : kImages) {
            if (!m_Atlases.Contains(image)) {
                EXPECT_EQ(m_Atlases.GetAtlasTextureName(image), "") << image;
                continue;
            }
            held.push_back(image);
            EXPECT_EQ(m_Atlases.GetAtlasTextureName(image), "sheet.dds") << image;
        }
        return held;
    }

    CMeskAtlasManager m_Atlases;
};

std::string BinaryAtlas()
{
    std::vector<std::string> blocks;
    float left = 0;
    for (const std::string& image : kImages) {
        blocks.push_back(AtlasImageBlock({image, left, left + 0.25f, 0, 0.5f}));
        left += 0.25f;
    }
    return AtlasFile({AtlasPackBlock({AtlasTextureBlock("sheet.dds", 200, 100, blocks)})});
}

std::string XmlAtlas()
{
    std::string text = "<AtlasData><AtlasPack><AtlasTexture filename=\"sheet.dds\">";
    for (const std::string& image : kImages)
        text += "<Texture filename=\"" + image + "\" atlas_width=\"1\" atlas_height=\"1\"/>";
    return text + "</AtlasTexture></AtlasPack></AtlasData>";
}

// Whether the images held are the first ones of the file, in its order.
bool IsLeadingPart(const std::vector<std::string>& held)
{
    return std::equal(held.begin(), held.end(), kImages.begin());
}

// Each form of the atlas cut at every length gives the entries before the
// cut and nothing else; only the whole file gives all of them.
TEST_F(AtlasFilesOnDisk, AnAtlasCutAtAnyLengthKeepsTheEntriesReadBeforeTheCut)
{
    for (const auto& [name, whole] : {std::pair<std::string, std::string>{"atlas.kelvoatlas", BinaryAtlas()},
                                      std::pair<std::string, std::string>{"atlas.xml", XmlAtlas()}}) {
        Data(name, "");
        Start();
        for (size_t length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE(::testing::Message() << name << " cut at " << length << " of " << whole.size());
            Overwrite(name, whole.substr(0, length));
            const std::vector<std::string> held = Held();
            ASSERT_TRUE(IsLeadingPart(held)) << ::testing::PrintToString(held);
        }
        Overwrite(name, whole);
        EXPECT_EQ(Held(), kImages) << name;
        std::filesystem::remove(m_Folder / ("Game/" + name));
    }
}

// A folder standing at the binary file's name is no atlas: the XML form is
// read in its place, as for a missing file.
TEST_F(AtlasFilesOnDisk, AFolderInTheWayIsReadAsAMissingFile)
{
    std::filesystem::create_directories(m_Folder / "Game/atlas.kelvoatlas/inside");
    Data("atlas.xml", XmlAtlas());
    Start();
    EXPECT_EQ(Held(), kImages);
}

// An atlas named bare is found in a sub-folder of the data folder.
TEST_F(AtlasFilesOnDisk, AnAtlasInASubFolderIsFoundByItsBareName)
{
    Data("atlases/sheets/atlas.kelvoatlas", BinaryAtlas());
    Start();
    EXPECT_EQ(Held(), kImages);
}

} // namespace
} // namespace Kelvo::Test
