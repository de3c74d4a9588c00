#include "widgets/LipsyncData.h"

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/MemoryStream.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/widgets/LipsyncTestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Test::CMemoryFileSystem;
using Test::kLipsyncLine;
using Test::TextBytes;

CMemoryStreamReader LipsyncReader(const std::vector<uint8_t>& bytes)
{
    return CMemoryStreamReader(bytes.data(), static_cast<uint32_t>(bytes.size()), "test");
}

std::shared_ptr<IStreamReader> SharedLipsyncReader(const std::vector<uint8_t>& bytes)
{
    return std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()), "test");
}

uint16_t CodeOf(const char* phoneme)
{
    return LipsyncPhonemeCode(phoneme);
}

const char* const kAnnaCharacter = "\r\n  #bitmaps of Anna\r\n"
                               "# phoneme  frame image  weight\r\n"
                               "A 1 anna_a.png 5\r\n"
                               "E\t 2   anna_e.png  5 \r\n"
                               "MBP 3 anna_m.png\r\n"
                               "O 4 anna_o.png 5 extra\r\n"
                               "\r\n"
                               "x 0 anna_rest.png 0\r\n"
                               "A 9 anna_a2.png 5\r\n";

class LipsyncDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetMeskInstance(&m_Core);
        m_SavedFiles = MeskServices().m_FileSystem;
        MeskServices().m_FileSystem = m_Files;
    }
    void TearDown() override
    {
        MeskServices().m_FileSystem = m_SavedFiles;
        SetMeskInstance(nullptr);
    }

    std::vector<uint8_t> WrittenCharacter(const LipsyncImageMap& images)
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(WriteLipsyncCharacterBinary(std::make_shared<CMemoryStreamWriter>(&bytes), images));
        return bytes;
    }
    std::vector<uint8_t> WrittenDocument(const LipsyncTimeline& timeline)
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(WriteLipsyncDocumentBinary(std::make_shared<CMemoryStreamWriter>(&bytes), timeline));
        return bytes;
    }

    CMesk m_Core;
    std::shared_ptr<CMemoryFileSystem> m_Files = std::make_shared<CMemoryFileSystem>();
    std::shared_ptr<IFileSystem> m_SavedFiles;
};

TEST(LipsyncPhonemeCode, TakesTheFirstTwoCharactersLowByteFirst)
{
    struct SCase
    {
        const char* phoneme;
        uint16_t code;
    };
    for (const SCase& c : {SCase{"x", 0x0078}, SCase{"A", 0x0041}, SCase{"AA", 0x4141}, SCase{"Ab", 0x6241},
                           SCase{"MBP", 0x424D}, SCase{"", 0}, SCase{"\xC3\xA9", 0xA9C3}})
        EXPECT_EQ(LipsyncPhonemeCode(c.phoneme), c.code) << c.phoneme;
    EXPECT_EQ(kLipsyncRestCode, CodeOf("x"));
    EXPECT_NE(CodeOf("A"), CodeOf("Ax"));
}

TEST(LipsyncCompiledCharacterName, ReplacesTheLastExtension)
{
    EXPECT_EQ(LipsyncCompiledCharacterName("chars/anna.lipchar"), "chars/anna.lipbcha");
    EXPECT_EQ(LipsyncCompiledCharacterName("chars/anna.v2.txt"), "chars/anna.v2.lipbcha");
    EXPECT_EQ(LipsyncCompiledCharacterName("chars/anna"), "chars/anna.lipbcha");
}

TEST_F(LipsyncDataTest, ACharacterTextMapsTheFirstTokenToTheThirdOnLinesOfFourTokens)
{
    const std::vector<uint8_t> bytes = TextBytes(kAnnaCharacter);
    CMemoryStreamReader stream = LipsyncReader(bytes);
    LipsyncImageMap images;
    ASSERT_TRUE(ReadLipsyncCharacterText(stream, images));
    // "MBP" (three tokens) and "O" (five) are left out; the later "A" wins.
    EXPECT_EQ(images, (LipsyncImageMap{{CodeOf("A"), "anna_a2.png"},
                                       {CodeOf("E"), "anna_e.png"},
                                       {CodeOf("x"), "anna_rest.png"}}));
}

TEST_F(LipsyncDataTest, ATextWithoutTheBitmapsMarkOrWithoutBytesIsNoCharacterFile)
{
    for (const char* text : {"A 1 a.png 5\n#bitmaps\nE 1 e.png 5\n", "", "   \n\t\n"}) {
        const std::vector<uint8_t> bytes = TextBytes(text);
        CMemoryStreamReader stream = LipsyncReader(bytes);
        LipsyncImageMap images{{CodeOf("Q"), "kept.png"}};
        EXPECT_FALSE(ReadLipsyncCharacterText(stream, images)) << text;
        EXPECT_EQ(images, (LipsyncImageMap{{CodeOf("Q"), "kept.png"}})) << text;
    }
}

TEST_F(LipsyncDataTest, ADocumentListsEachStartAndClosesTheMouthAtTheLastEnd)
{
    struct SCase
    {
        const char* xml;
        LipsyncTimeline timeline;
    };
    const SCase cases[] = {
        {kLipsyncLine, {{0, CodeOf("A")}, {100, CodeOf("E")}, {250, CodeOf("M")}, {400, CodeOf("x")}}},
        // The later of two with one start wins; other elements are skipped;
        // only the last "phn" gives the end.
        {"<lipsync><phn msStart=\"0\" msSEnd=\"90\">A</phn><phn msStart=\"0\" msSEnd=\"80\">OO</phn>"
         "<pause msStart=\"80\" msSEnd=\"900\">E</pause><phn msStart=\"80\" msSEnd=\"120\">ee</phn></lipsync>",
         {{0, CodeOf("OO")}, {80, CodeOf("ee")}, {120, CodeOf("x")}}},
        {"<lipsync></lipsync>", {{0, CodeOf("x")}}},
        // Numbers read like atoi.
        {"<lipsync><phn msStart=\" 12ms\" msSEnd=\"junk\">A</phn></lipsync>", {{0, CodeOf("x")}, {12, CodeOf("A")}}},
    };
    for (const SCase& c : cases) {
        LipsyncTimeline timeline;
        EXPECT_TRUE(ReadLipsyncDocumentText(SharedLipsyncReader(TextBytes(c.xml)), timeline)) << c.xml;
        EXPECT_EQ(timeline, c.timeline) << c.xml;
    }
    for (const char* wrong : {"<lipSync><phn msStart=\"0\" msSEnd=\"1\">A</phn></lipSync>", "", "<phn>A</phn>"}) {
        LipsyncTimeline timeline;
        EXPECT_FALSE(ReadLipsyncDocumentText(SharedLipsyncReader(TextBytes(wrong)), timeline)) << wrong;
        EXPECT_TRUE(timeline.empty()) << wrong;
    }
}

TEST_F(LipsyncDataTest, CompiledFormsReadBackToTheSameMaps)
{
    const LipsyncImageMap images{{CodeOf("A"), "a.png"}, {CodeOf("E"), "e.png"}, {CodeOf("x"), "a.png"},
                                 {0xFFFF, "high.png"}};
    LipsyncImageMap readImages;
    const std::vector<uint8_t> character = WrittenCharacter(images);
    CMemoryStreamReader characterStream = LipsyncReader(character);
    ASSERT_TRUE(ReadLipsyncCharacterBinary(characterStream, readImages));
    EXPECT_EQ(readImages, images);

    const LipsyncTimeline timeline{{-5, CodeOf("A")}, {0, CodeOf("A")}, {100, CodeOf("E")}, {400, CodeOf("x")},
                                   {2000000000, 0x8001}};
    LipsyncTimeline readTimeline;
    const std::vector<uint8_t> document = WrittenDocument(timeline);
    CMemoryStreamReader documentStream = LipsyncReader(document);
    ASSERT_TRUE(ReadLipsyncDocumentBinary(documentStream, readTimeline));
    EXPECT_EQ(readTimeline, timeline);
}

TEST_F(LipsyncDataTest, TheCompiledLayoutsAreExact)
{
    // Names once each in the order the ascending codes first use them.
    const std::vector<uint8_t> character = WrittenCharacter({{CodeOf("x"), "r"}, {CodeOf("A"), "a"}, {CodeOf("E"), "r"}});
    const std::vector<uint8_t> expectedCharacter = {
        'L', 'C', '0', '1', 2, 0, 0, 0, 3, 0, 0, 0,                  // magic, names, entries
        1,   0,   0,   0,   'a', 1, 0, 0, 0, 'r',                    // "a", "r"
        'A', 0,   0,   0,   'E', 0, 1, 0, 'x', 0, 1, 0};             // A->0, E->1, x->1
    EXPECT_EQ(character, expectedCharacter);

    // The code is written sign-extended to 32 bits.
    const std::vector<uint8_t> document = WrittenDocument({{7, 0x8041}, {-1, CodeOf("x")}});
    const std::vector<uint8_t> expectedDocument = {
        'L', 'S', '0', '1', 2, 0, 0, 0,                                   // magic, count
        0xFF, 0xFF, 0xFF, 0xFF, 'x', 0, 0, 0,                             // -1 -> x
        7,    0,    0,    0,    0x41, 0x80, 0xFF, 0xFF};                  // 7 -> 0x8041
    EXPECT_EQ(document, expectedDocument);
}

TEST_F(LipsyncDataTest, WritersRefuseAnEmptyMapOrAMissingStream)
{
    std::vector<uint8_t> bytes;
    auto stream = std::make_shared<CMemoryStreamWriter>(&bytes);
    EXPECT_FALSE(WriteLipsyncCharacterBinary(stream, {}));
    EXPECT_FALSE(WriteLipsyncCharacterBinary(nullptr, {{CodeOf("A"), "a.png"}}));
    EXPECT_FALSE(WriteLipsyncDocumentBinary(stream, {}));
    EXPECT_FALSE(WriteLipsyncDocumentBinary(nullptr, {{0, CodeOf("x")}}));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(LipsyncDataTest, EveryTruncatedCompiledFileFailsAndChangesNothing)
{
    const std::vector<uint8_t> character = WrittenCharacter({{CodeOf("A"), "a.png"}, {CodeOf("E"), "e.png"}});
    const std::vector<uint8_t> document = WrittenDocument({{0, CodeOf("A")}, {100, CodeOf("x")}});
    for (size_t length = 0; length < character.size(); ++length) {
        const std::vector<uint8_t> cut(character.begin(), character.begin() + static_cast<long>(length));
        CMemoryStreamReader stream = LipsyncReader(cut);
        LipsyncImageMap images{{CodeOf("Q"), "kept.png"}};
        EXPECT_FALSE(ReadLipsyncCharacterBinary(stream, images)) << length;
        EXPECT_EQ(images.size(), 1u) << length;
    }
    for (size_t length = 0; length < document.size(); ++length) {
        const std::vector<uint8_t> cut(document.begin(), document.begin() + static_cast<long>(length));
        CMemoryStreamReader stream = LipsyncReader(cut);
        LipsyncTimeline timeline{{5, CodeOf("Q")}};
        EXPECT_FALSE(ReadLipsyncDocumentBinary(stream, timeline)) << length;
        EXPECT_EQ(timeline.size(), 1u) << length;
    }
}

TEST_F(LipsyncDataTest, CorruptCompiledFilesAreRejected)
{
    const std::vector<uint8_t> good = WrittenCharacter({{CodeOf("A"), "a.png"}, {CodeOf("E"), "e.png"}});
    struct SCase
    {
        const char* what;
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    const size_t entries = good.size() - 8;
    const SCase cases[] = {
        {"wrong magic", 0, {'L', 'C', '0', '2'}},
        {"index at the name count", entries + 2, {2, 0}},
        {"negative index", entries + 6, {0xFF, 0xFF}},
        {"name count beyond the bytes", 4, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"entry count beyond the bytes", 8, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"name length beyond the bytes", 12, {0xF0, 0xFF, 0xFF, 0xFF}},
    };
    for (const SCase& c : cases) {
        std::vector<uint8_t> bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<long>(c.offset));
        CMemoryStreamReader stream = LipsyncReader(bad);
        LipsyncImageMap images;
        EXPECT_FALSE(ReadLipsyncCharacterBinary(stream, images)) << c.what;
        EXPECT_TRUE(images.empty()) << c.what;
    }
    std::vector<uint8_t> document = WrittenDocument({{0, CodeOf("A")}});
    document[4] = 0xFF;
    document[7] = 0xFF;
    CMemoryStreamReader stream = LipsyncReader(document);
    LipsyncTimeline timeline;
    EXPECT_FALSE(ReadLipsyncDocumentBinary(stream, timeline));
}

TEST_F(LipsyncDataTest, LoadingPrefersTheCompiledFormAndFallsBackToTheSource)
{
    m_Files->File("chars/anna.lipchar") = TextBytes("#bitmaps\nA 1 text_a.png 1\n");
    m_Files->File("lines/l1.liptext") = TextBytes(kLipsyncLine);
    LipsyncImageMap images{{CodeOf("Q"), "stale.png"}};
    LipsyncTimeline timeline{{9, CodeOf("Q")}};
    ASSERT_TRUE(LoadLipsyncCharacter("chars/anna.lipchar", images));
    EXPECT_EQ(images, (LipsyncImageMap{{CodeOf("A"), "text_a.png"}}));
    ASSERT_TRUE(LoadLipsyncDocument("lines/l1", timeline));
    EXPECT_EQ(timeline.size(), 4u);

    m_Files->File("chars/anna.lipbcha") = WrittenCharacter({{CodeOf("E"), "bin_e.png"}});
    m_Files->File("lines/l1.lipbtex") = WrittenDocument({{0, CodeOf("E")}, {50, CodeOf("x")}});
    ASSERT_TRUE(LoadLipsyncCharacter("chars/anna.lipchar", images));
    EXPECT_EQ(images, (LipsyncImageMap{{CodeOf("E"), "bin_e.png"}}));
    ASSERT_TRUE(LoadLipsyncDocument("lines/l1", timeline));
    EXPECT_EQ(timeline, (LipsyncTimeline{{0, CodeOf("E")}, {50, CodeOf("x")}}));

    // A compiled file that does not read counts as missing.
    m_Files->File("chars/anna.lipbcha")[0] = 'X';
    m_Files->File("lines/l1.lipbtex").resize(10);
    ASSERT_TRUE(LoadLipsyncCharacter("chars/anna.lipchar", images));
    EXPECT_EQ(images, (LipsyncImageMap{{CodeOf("A"), "text_a.png"}}));
    ASSERT_TRUE(LoadLipsyncDocument("lines/l1", timeline));
    EXPECT_EQ(timeline.size(), 4u);

    EXPECT_FALSE(LoadLipsyncCharacter("chars/nobody.lipchar", images));
    EXPECT_TRUE(images.empty());
    EXPECT_FALSE(LoadLipsyncDocument("lines/none", timeline));
    EXPECT_TRUE(timeline.empty());
}

TEST_F(LipsyncDataTest, TheResourceBuildCompilesIntoItsOutputFolder)
{
    m_Files->File("chars/anna.lipchar") = TextBytes("#bitmaps\nA 1 a.png 1\nE 1 e.png 1\nx 1 a.png 1\n");
    m_Files->File("lines/l1.liptext") = TextBytes(kLipsyncLine);
    CLipsyncFiles files;
    std::string out;
    ASSERT_TRUE(files.ConvertLipsyncText("lines/l1.liptext", "out/pack", out, 24));
    EXPECT_EQ(out, "out/pack/lines/l1.lipbtex");
    ASSERT_TRUE(m_Files->m_Files.count("out/pack/lines/l1.lipbtex"));
    LipsyncTimeline timeline;
    CMemoryStreamReader documentStream = LipsyncReader(m_Files->m_Files["out/pack/lines/l1.lipbtex"]);
    ASSERT_TRUE(ReadLipsyncDocumentBinary(documentStream, timeline));
    EXPECT_EQ(timeline, (LipsyncTimeline{{0, CodeOf("A")}, {100, CodeOf("E")}, {250, CodeOf("M")}, {400, CodeOf("x")}}));

    ASSERT_TRUE(files.ConvertLipsyncCharacter("chars/anna.lipchar", "out/pack", out, 24));
    EXPECT_EQ(out, "out/pack/chars/anna.lipbcha");
    LipsyncImageMap images;
    CMemoryStreamReader characterStream = LipsyncReader(m_Files->m_Files["out/pack/chars/anna.lipbcha"]);
    ASSERT_TRUE(ReadLipsyncCharacterBinary(characterStream, images));
    EXPECT_EQ(images.size(), 3u);

    std::vector<std::string> names{"untouched"};
    ASSERT_TRUE(files.CollectLipsyncCharacterBitmaps("chars/anna.lipchar", names));
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "e.png"}));

    // Nothing to compile: no file written, the list left as it was.
    names = {"untouched"};
    EXPECT_FALSE(files.ConvertLipsyncText("lines/none.liptext", "out/pack", out, 24));
    EXPECT_FALSE(m_Files->m_Files.count("out/pack/lines/none.lipbtex"));
    EXPECT_FALSE(files.ConvertLipsyncCharacter("chars/none.lipchar", "out/pack", out, 24));
    EXPECT_FALSE(files.CollectLipsyncCharacterBitmaps("chars/none.lipchar", names));
    EXPECT_EQ(names, (std::vector<std::string>{"untouched"}));
}

TEST_F(LipsyncDataTest, AFailingWriteIsReported)
{
    m_Files->File("lines/l1.liptext") = TextBytes(kLipsyncLine);
    m_Files->m_WriteBudget = 10;
    std::string out;
    EXPECT_FALSE(CompileLipsyncDocument("lines/l1.liptext", "out", out, 24));
}

} // namespace
} // namespace Kelvo
