#include "resources/atlas/AtlasFiles.h"
#include "resources/atlas/MeskAtlasManager.h"

#include "tests/resources/atlas/AtlasFileWriter.h"
#include "tests/resources/atlas/AtlasTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace Kelvo {
namespace {

using namespace Kelvo::Test;
using Names = std::vector<std::string>;

// Every entry a reader hands out, by name, the last one of a name kept.
struct SCollected
{
    std::map<std::string, atlas_data> entries;
    Names order;
    AtlasSink Sink()
    {
        return [this](const std::string& name, std::shared_ptr<atlas_data> entry) {
            order.push_back(name);
            entries[name] = *entry;
        };
    }
};

SCollected ReadBinary(const std::string& bytes)
{
    SCollected collected;
    ReadBinaryAtlas(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), collected.Sink());
    return collected;
}

SCollected ReadXml(const std::string& text)
{
    SCollected collected;
    auto parser = std::make_shared<CXMLSaxParser>();
    // An empty text does not open: the reader then gets no parser.
    if (!parser->Open(std::make_shared<CMemoryStreamReader>(text.data(), static_cast<uint32_t>(text.size())), 0))
        parser.reset();
    ReadXmlAtlas(parser, collected.Sink());
    return collected;
}

std::string OneTexture(const std::vector<std::string>& images, float width = 200, float height = 100)
{
    return AtlasFile({AtlasPackBlock({AtlasTextureBlock("atlas0.dds", width, height, images)})});
}

TEST(BinaryAtlas, EntriesFollowTheRule)
{
    const std::string file = OneTexture({
        AtlasImageBlock({"Ui/Plain.png", 50, 150, 25, 75}),
        AtlasImageBlock({"turned.png", 0, 100, 0, 50, true}),
        AtlasImageBlock({"scaled.png", 10, 30.4f, 0, 19.6f, false, 2, 40, 41}),
    });
    bool read = false;
    SCollected collected;
    read = ReadBinaryAtlas(reinterpret_cast<const uint8_t*>(file.data()), file.size(), collected.Sink());
    EXPECT_TRUE(read);
    ASSERT_EQ(collected.order, (Names{"Ui/Plain.png", "turned.png", "scaled.png"}));

    const atlas_data& plain = collected.entries["Ui/Plain.png"];
    EXPECT_EQ(plain.texture_name, "atlas0.dds");
    EXPECT_EQ(plain.rect, (AtlasRect{0.25f, 0.25f, 0.75f, 0.75f}));
    EXPECT_EQ(plain.width, 100);
    EXPECT_EQ(plain.height, 50);
    EXPECT_EQ(plain.original_width, 100);
    EXPECT_EQ(plain.original_height, 50);
    EXPECT_FALSE(plain.rotated);

    // Version 1 and rotated: the sides exchange, the original size does not.
    const atlas_data& turned = collected.entries["turned.png"];
    EXPECT_TRUE(turned.rotated);
    EXPECT_EQ(turned.width, 50);
    EXPECT_EQ(turned.height, 100);
    EXPECT_EQ(turned.original_width, 100);
    EXPECT_EQ(turned.original_height, 50);

    const atlas_data& scaled = collected.entries["scaled.png"];
    EXPECT_EQ(scaled.width, 20);
    EXPECT_EQ(scaled.height, 20);
    EXPECT_EQ(scaled.original_width, 40);
    EXPECT_EQ(scaled.original_height, 41);
}

TEST(BinaryAtlas, UnknownBlocksAreSkippedBySize)
{
    SAtlasImageSpec later{"later.png", 0, 10, 0, 10};
    later.version = 3;
    const std::string strangeTexture = AtlasBlock(9, 1, "whatever is in here");
    const std::string file = AtlasFile({AtlasPackBlock({
        strangeTexture,
        AtlasTextureBlock("t.dds", 10, 10,
                          {AtlasImageBlock(later), AtlasBlock(3, 1, "nested?"), AtlasImageBlock({"next.png", 0, 5, 0, 5})}),
    })});
    EXPECT_EQ(ReadBinary(file).order, Names{"next.png"});
}

TEST(BinaryAtlas, OuterBlockMustBeAtlasDataVersionOne)
{
    const std::string pack = AtlasPackBlock({AtlasTextureBlock("t.dds", 10, 10, {AtlasImageBlock({"a.png", 0, 1, 0, 1})})});
    const std::string body = Word32(1) + pack;
    for (const std::string& file : {AtlasBlock(1, 2, body), AtlasBlock(2, 1, body), std::string("\1\1\3\0\0\0", 6)}) {
        SCollected collected;
        EXPECT_FALSE(ReadBinaryAtlas(reinterpret_cast<const uint8_t*>(file.data()), file.size(), collected.Sink()));
        EXPECT_TRUE(collected.order.empty());
    }
    EXPECT_EQ(ReadBinary(AtlasBlock(1, 1, body)).order, Names{"a.png"});
}

TEST(BinaryAtlas, BlocksThatDoNotFitEndTheirLevel)
{
    const std::string first = AtlasImageBlock({"first.png", 0, 1, 0, 1});
    const std::string last = AtlasImageBlock({"last.png", 0, 1, 0, 1});
    std::string tooShort = AtlasImageBlock({"short.png", 0, 1, 0, 1});
    tooShort.replace(2, 4, Word32(5));
    std::string tooLong = AtlasImageBlock({"long.png", 0, 1, 0, 1});
    tooLong.replace(2, 4, Word32(1000));
    for (const std::string& bad : {tooShort, tooLong}) {
        // Both bad blocks sit inside the texture, whose own size is right.
        const std::string file = OneTexture({first, bad, last});
        EXPECT_EQ(ReadBinary(file).order, Names{"first.png"});
    }
    // A count larger than the blocks present stops at the parent's end.
    std::string counted = OneTexture({first});
    const size_t countAt = counted.find("atlas0.dds") + 10 + 8;
    counted.replace(countAt, 4, Word32(0xFFFFFFFF));
    EXPECT_EQ(ReadBinary(counted).order, Names{"first.png"});
}

TEST(BinaryAtlas, TruncatedAndCorruptFilesEndCleanly)
{
    const std::string file = OneTexture({AtlasImageBlock({"a.png", 0, 1, 0, 1}),
                                         AtlasImageBlock({"b.png", 0, 1, 0, 1, true, 2, 7, 8})});
    for (size_t length = 0; length < file.size(); ++length)
        ReadBinary(file.substr(0, length));
    std::string flipped = file;
    for (size_t i = 0; i < flipped.size(); ++i) {
        flipped[i] = static_cast<char>(~flipped[i]);
        ReadBinary(flipped);
        flipped[i] = file[i];
    }
    SCollected none;
    EXPECT_FALSE(ReadBinaryAtlas(nullptr, 0, none.Sink()));
}

TEST(XmlAtlas, EntriesFollowTheRule)
{
    const SCollected collected = ReadXml(
        "<?xml version=\"1.0\"?><AtlasData><AtlasPack name=\"ignored\">"
        "<AtlasTexture filename=\"Atlas_0.DDS\">"
        "<Texture filename=\"UI/Button.PNG\" atlas_width=\"200\" atlas_height=\"100\" left=\"50\" right=\"150\" "
        "top=\"25\" bottom=\"75\" flipped=\"TRUE\" uni_width=\"64x\" uni_height=\"32\"/>"
        "<Other/>"
        "<Texture filename=\"yes.png\" atlas_width=\"10abc\" atlas_height=\"10\" right=\"5\" bottom=\"5\" flipped=\"yes\"/>"
        "<Texture filename=\"one.png\" atlas_width=\"10\" atlas_height=\"10\" right=\"5\" bottom=\"4\" flipped=\"1\"/>"
        "</AtlasTexture></AtlasPack></AtlasData>");
    ASSERT_EQ(collected.order, (Names{"ui/button.png", "yes.png", "one.png"}));
    const atlas_data& button = collected.entries.at("ui/button.png");
    EXPECT_EQ(button.texture_name, "atlas_0.dds");
    EXPECT_EQ(button.rect, (AtlasRect{0.25f, 0.25f, 0.75f, 0.75f}));
    EXPECT_TRUE(button.rotated);
    EXPECT_EQ(button.width, 50);
    EXPECT_EQ(button.height, 100);
    EXPECT_EQ(button.original_width, 64);
    EXPECT_EQ(button.original_height, 32);

    const atlas_data& yes = collected.entries.at("yes.png");
    EXPECT_FALSE(yes.rotated);
    EXPECT_EQ(yes.rect, (AtlasRect{0.0f, 0.0f, 0.5f, 0.5f}));
    EXPECT_EQ(yes.original_width, 0);
    EXPECT_TRUE(collected.entries.at("one.png").rotated);
}

TEST(XmlAtlas, ATextureWithContentEndsTheFile)
{
    const SCollected collected = ReadXml(
        "<AtlasData><AtlasPack><AtlasTexture filename=\"t.dds\">"
        "<Texture filename=\"kept.png\" atlas_width=\"1\" atlas_height=\"1\"/>"
        "<Texture filename=\"bad.png\" atlas_width=\"1\" atlas_height=\"1\"><Child/></Texture>"
        "<Texture filename=\"after.png\" atlas_width=\"1\" atlas_height=\"1\"/>"
        "</AtlasTexture></AtlasPack>"
        "<AtlasPack><AtlasTexture filename=\"u.dds\"><Texture filename=\"other.png\"/></AtlasTexture></AtlasPack>"
        "</AtlasData>");
    // The failing texture's own entry was stored before its content was seen.
    EXPECT_EQ(collected.order, (Names{"kept.png", "bad.png"}));
}

TEST(XmlAtlas, DocumentsWithoutAtlasDataReadNothing)
{
    EXPECT_TRUE(ReadXml("<Atlas><AtlasPack/></Atlas>").order.empty());
    EXPECT_TRUE(ReadXml("").order.empty());
    SCollected none;
    ReadXmlAtlas(nullptr, none.Sink());
    EXPECT_TRUE(none.order.empty());
    const std::string text = "<AtlasData><AtlasPack><AtlasTexture filename=\"t\"><Texture filename=\"a\" left=\"1\"/>"
                             "</AtlasTexture></AtlasPack></AtlasData>";
    for (size_t length = 0; length < text.size(); ++length)
        ReadXml(text.substr(0, length));
}

class AtlasLoading : public ResourceCoreTest
{
protected:
    CMeskAtlasManager m_Atlases;
};

TEST_F(AtlasLoading, MissingUseAtlasIsWrittenFalseAndNothingIsRead)
{
    Data("atlas.kelvoatlas", OneTexture({AtlasImageBlock({"a.png", 0, 1, 0, 1})}));
    m_Atlases.Init();
    EXPECT_EQ(m_Config->m_Values["UseAtlas"], "0");
    EXPECT_TRUE(m_Files->m_Opened.empty());
    EXPECT_FALSE(m_Atlases.Contains("a.png"));

    m_Atlases.Init();
    EXPECT_FALSE(m_Atlases.Contains("a.png"));
    m_Config->m_Values["UseAtlas"] = "1";
    m_Atlases.Init();
    EXPECT_TRUE(m_Atlases.Contains("a.png"));
}

TEST_F(AtlasLoading, LoadInformationNamesThePackagesAtlases)
{
    LoadInfo("A, B", "C");
    m_Files->m_Language = "de";
    for (const char* name : {"atlas_A.kelvoatlas", "atlas_C_de.kelvoatlas", "atlas_C.kelvoatlas", "atlas.kelvoatlas"})
        Data(name, OneTexture({AtlasImageBlock({name, 0, 1, 0, 1})}));
    m_Atlases.LoadAtlases();
    EXPECT_EQ(m_Files->m_Opened, (Names{"atlas_A.kelvoatlas", "atlas_C_de.kelvoatlas"}));
    EXPECT_TRUE(m_Atlases.Contains("atlas_A.kelvoatlas"));
    EXPECT_TRUE(m_Atlases.Contains("atlas_C_de.kelvoatlas"));
    EXPECT_FALSE(m_Atlases.Contains("atlas_C.kelvoatlas"));
}

TEST_F(AtlasLoading, WithoutLoadInformationXmlFollowsAMissingBinaryFile)
{
    Data("atlas.xml", "<AtlasData><AtlasPack><AtlasTexture filename=\"t.dds\">"
                      "<Texture filename=\"fromxml.png\" atlas_width=\"1\" atlas_height=\"1\"/>"
                      "</AtlasTexture></AtlasPack></AtlasData>");
    Data("enatlas.kelvoatlas", OneTexture({AtlasImageBlock({"english.png", 0, 1, 0, 1})}));
    Data("enatlas.xml", "<AtlasData><AtlasPack><AtlasTexture filename=\"t.dds\">"
                        "<Texture filename=\"unread.png\"/></AtlasTexture></AtlasPack></AtlasData>");
    m_Atlases.LoadAtlases();
    EXPECT_EQ(m_Files->m_Opened, (Names{"atlas.kelvoatlas", "atlas.xml", "enatlas.kelvoatlas"}));
    EXPECT_TRUE(m_Atlases.Contains("fromxml.png"));
    EXPECT_TRUE(m_Atlases.Contains("english.png"));
    EXPECT_FALSE(m_Atlases.Contains("unread.png"));
}

TEST_F(AtlasLoading, XmlNamesAreReadWithTheirReferencesDecoded)
{
    Data("atlas.xml", "<AtlasData><AtlasPack><AtlasTexture filename=\"a&lt;b.dds\">"
                      "<Texture filename=\"Tom &amp; Jerry.png\" atlas_width=\"1\" atlas_height=\"1\"/>"
                      "<Texture filename=\"&#233;t&#xE9;&quot;.png\" atlas_width=\"1\" atlas_height=\"1\"/>"
                      "</AtlasTexture></AtlasPack></AtlasData>");
    m_Atlases.LoadAtlases();
    EXPECT_TRUE(m_Atlases.Contains("tom & jerry.png"));
    EXPECT_TRUE(m_Atlases.Contains("\xC3\xA9t\xC3\xA9\".png"));
    EXPECT_FALSE(m_Atlases.Contains("tom &amp; jerry.png"));
    EXPECT_EQ(m_Atlases.GetAtlasTextureName("tom & jerry.png"), "a<b.dds");
}

TEST_F(AtlasLoading, LaterEntriesReplaceEarlierOnesAndLoadingStartsAfresh)
{
    Data("atlas.kelvoatlas", AtlasFile({AtlasPackBlock({
                                 AtlasTextureBlock("first.dds", 10, 10, {AtlasImageBlock({"same.png", 0, 1, 0, 1})}),
                                 AtlasTextureBlock("second.dds", 10, 10, {AtlasImageBlock({"SAME.png", 0, 1, 0, 1})}),
                             })}));
    m_Atlases.LoadAtlases();
    EXPECT_EQ(m_Atlases.GetAtlasTextureName("same.png"), "second.dds");

    m_Files->m_Files.clear();
    m_Atlases.LoadAtlases();
    EXPECT_FALSE(m_Atlases.Contains("same.png"));
}

} // namespace
} // namespace Kelvo
