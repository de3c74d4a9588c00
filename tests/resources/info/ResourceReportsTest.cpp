// The report files of the resource report manager, byte for byte: the
// hidden-object items with their picture copies, the missing texts, the
// known sounds and music, and the used texts as a spreadsheet.
#include "tests/resources/info/ResourceReportTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using Texts = std::vector<std::string>;

const std::string kItemsHead =
    "<html><head></head><body><table border=\"1\" CELLPADDING=\"1\" CELLSPACING=\"0\">\n";
const std::string kItemsTail = "</table></body></html>";

std::string ItemRow(const std::string& name, const std::string& text, const std::string& texture)
{
    return "<tr><td>" + name + "</td><td>" + text + "</td><td><img src=\"images/_" + texture +
           "\" /></td></tr>\n";
}

const std::string kWorkbookHead =
    "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
    "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
    "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n"
    "\t<Worksheet ss:Name=\"Arkusz1\">\n"
    "\t\t<Table ss:ExpandedColumnCount=\"2\" x:FullColumns=\"1\" x:FullRows=\"1\">\n"
    "\t\t\t<Column ss:AutoFitWidth=\"0\" ss:Width=\"200\"/>\n"
    "\t\t\t<Column ss:AutoFitWidth=\"0\" ss:Width=\"500\"/>\n";
const std::string kWorkbookTail = "\t\t</Table>\n\t</Worksheet>\n</Workbook>\n";

std::string TextRow(const std::string& key, const std::string& text)
{
    auto cell = [](const std::string& value) {
        return "\t\t\t\t<Cell>\n\t\t\t\t\t<Data ss:Type=\"String\">" + value + "</Data>\n\t\t\t\t</Cell>\n";
    };
    return "\t\t\t<Row>\n" + cell(key) + cell(text) + "\t\t\t</Row>\n";
}

// A dictionary file holding the keys as String cells, in this order.
std::string DictionaryFile(const Texts& keys)
{
    std::string text = "<Workbook><Table>";
    for (const std::string& key : keys)
        text += "<Row><Cell><Data ss:Type=\"String\">" + key + "</Data></Cell><Cell><Data ss:Type=\"String\">" +
                "text of " + key + "</Data></Cell></Row>";
    return text + "</Table></Workbook>";
}

class ResourceReportsTest : public ResourceReportTest
{
protected:
    // Writes only the text and sound reports, from these keys and lines.
    void WriteTextReports(Texts keys, const Texts& missing = {})
    {
        m_Reports->WriteTextAndSoundReports(kProject, keys, missing);
    }
};

TEST_F(ResourceReportsTest, EachDistinctItemGetsOneRowAndOnePictureCopy)
{
    m_Locale->m_Texts = {{"ITEM_KEY", "Golden key"}, {"ITEM_CUP", "A <b>cup</b> & saucer"}};
    Data("items/key.png", "key picture");
    Data("items/key_old.png", "old key picture");
    Data("items/cup.png", "cup picture");
    Data("items/empty.png", "");

    m_Reports->WriteHoItemsReport(kProject,
                                  {"ITEM_KEY", "ITEM_KEY", "ITEM_KEY", "ITEM_CUP", "Loose <i>thing</i>", "ITEM_GONE",
                                   "ITEM_EMPTY", "ITEM_CUP"},
                                  {"items/key.png", "items/key.png", "items/key_old.png", "items/cup.png",
                                   "items/cup.png", "items/gone.png", "items/empty.png", "items/cup.png"},
                                  true);

    // Unknown names show themselves, markup goes through as it is, and a
    // picture that does not open or is empty still has its row.
    EXPECT_EQ(Report("hoItems.html"),
              kItemsHead + ItemRow("ITEM_KEY", "Golden key", "items/key.png") +
                  ItemRow("ITEM_KEY", "Golden key", "items/key_old.png") +
                  ItemRow("ITEM_CUP", "A <b>cup</b> & saucer", "items/cup.png") +
                  ItemRow("Loose <i>thing</i>", "Loose <i>thing</i>", "items/cup.png") +
                  ItemRow("ITEM_GONE", "ITEM_GONE", "items/gone.png") +
                  ItemRow("ITEM_EMPTY", "ITEM_EMPTY", "items/empty.png") + kItemsTail);
    EXPECT_EQ(Report("images/_items/key.png"), "key picture");
    EXPECT_EQ(Report("images/_items/key_old.png"), "old key picture");
    EXPECT_EQ(Report("images/_items/cup.png"), "cup picture");
    EXPECT_EQ(Reports(), (Texts{"hoItems.html", "images/_items/cup.png", "images/_items/key.png",
                                "images/_items/key_old.png"}));
}

TEST_F(ResourceReportsTest, PicturesAreCopiedOnlyWhenAskedAndNeverOutsideTheirFolder)
{
    struct SCase
    {
        std::string m_Texture;
        bool m_Copy;
        Texts m_Written;
    };
    const SCase cases[] = {
        {"items/key.png", false, {"hoItems.html"}},
        {"items/key.png", true, {"hoItems.html", "images/_items/key.png"}},
        {"../key.png", true, {"hoItems.html"}},
        {"items/../../key.png", true, {"hoItems.html"}},
        {"/items/key.png", true, {"hoItems.html"}},
        {"c:/items/key.png", true, {"hoItems.html"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_Texture);
        m_DataFiles->m_Files.clear();
        Data(c.m_Texture, "picture");

        m_Reports->WriteHoItemsReport(kProject, {"ITEM"}, {c.m_Texture}, c.m_Copy);

        EXPECT_EQ(Reports(), c.m_Written);
        EXPECT_EQ(Report("hoItems.html"), kItemsHead + ItemRow("ITEM", "ITEM", c.m_Texture) + kItemsTail);
    }
}

TEST_F(ResourceReportsTest, NoItemsGiveTheEmptyTable)
{
    m_Reports->WriteHoItemsReport(kProject, {}, {}, true);

    EXPECT_EQ(Report("hoItems.html"), kItemsHead + kItemsTail);
}

TEST_F(ResourceReportsTest, MissingTextLinesFollowTheHeadingUnchanged)
{
    const Texts cases[] = {
        {},
        {"<h4>File: a.meskmap</h4>", "<b>KEY_A</b> (Map.User0)</br>", "<b>KEY_B</b> (Map.User1)</br>"},
    };
    for (const Texts& lines : cases) {
        SCOPED_TRACE(lines.size());
        WriteTextReports({}, lines);

        std::string expected = "<h3>Missing texts</h3>";
        for (const std::string& line : lines)
            expected += line;
        EXPECT_EQ(Report("missingTexts.html"), expected);
    }
}

TEST_F(ResourceReportsTest, KnownSoundsAndMusicAreListedOnOneLineWithoutRegardToLetterCase)
{
    Script("a.snd", {"B.ogg"});
    Data("usedtextures.dump", "<used><texture name=\"Images/Tree.png\"/></used>");
    WriteScene("scene.meskmap", {{{"", "a.snd"}}, {}});
    WriteProject({"scene.meskmap"});

    m_Reports->CollectHierarchyResources(kProject, false, false, false);
    WriteTextReports({});
    EXPECT_EQ(Report("usedSoundsAndMusic.html"), "<h3>Used sounds and music</h3>a.snd</br>B.ogg</br>");

    // The used textures are listed with the rest.
    m_Reports->LoadUsedTextures("absent.meskresources");
    WriteTextReports({});
    EXPECT_EQ(Report("usedSoundsAndMusic.html"),
              "<h3>Used sounds and music</h3>a.snd</br>B.ogg</br>images/tree.png</br>");
}

TEST_F(ResourceReportsTest, UsedTextsFollowTheDictionaryFileOncePerKeyWithATextOnly)
{
    Data("text.xml", DictionaryFile({"K_SECOND", "GAME_TITLE", "K_FIRST", "K_SILENT", "K_QUOTED", "K&RAW",
                                     "CORRUPTED_DATA"}));
    m_Locale->m_Texts = {{"K_FIRST", "First"},
                         {"K_SECOND", "Second"},
                         {"K_QUOTED", "Tom & \"Jerry\" <b>don't</b>"},
                         {"K&RAW", "raw"},
                         {"GAME_TITLE", "The Game"},
                         {"K_UNLISTED", "Not in the file"}};
    Texts keys = {"K_FIRST", "K_SECOND", "K_FIRST", "", "K_SILENT", "K_UNLISTED", "K_QUOTED", "K&RAW", "k_second"};

    m_Reports->WriteTextAndSoundReports(kProject, keys, {});

    // The file's order, not the order of use; only the text is escaped.
    EXPECT_EQ(Report("usedTexts.xml"), kWorkbookHead + TextRow("K_SECOND", "Second") +
                                           TextRow("GAME_TITLE", "The Game") + TextRow("K_FIRST", "First") +
                                           TextRow("K_QUOTED", "Tom &amp; &quot;Jerry&quot; &lt;b&gt;don't&lt;/b&gt;") +
                                           TextRow("K&RAW", "raw") + kWorkbookTail);
    // The program's own texts join the keys.
    EXPECT_EQ(keys, (Texts{"K_FIRST", "K_SECOND", "K_FIRST", "", "K_SILENT", "K_UNLISTED", "K_QUOTED", "K&RAW",
                           "k_second", "GAME_TITLE", "GAME_TITLE_SE", "GAME_ALREADY_RUN", "CORRUPTED_DATA"}));
}

TEST_F(ResourceReportsTest, WithoutAKeyFoundTheWorkbookHasItsColumnsAndNoRow)
{
    m_Locale->m_Texts = {{"K_FIRST", "First"}, {"GAME_TITLE", "The Game"}};
    struct SCase
    {
        const char* m_Name;
        bool m_File;
        std::string m_Dictionary;
    };
    const SCase cases[] = {
        {"no dictionary file", false, ""},
        {"an empty dictionary file", true, ""},
        {"keys only as plain text", true, "K_FIRST GAME_TITLE <Data>K_FIRST</Data>"},
        {"keys as number cells", true, "<Data ss:Type=\"Number\">K_FIRST</Data>"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_Name);
        m_DataFiles->m_Files.clear();
        if (c.m_File)
            Data("text.xml", c.m_Dictionary);

        WriteTextReports({"K_FIRST"});

        EXPECT_EQ(Report("usedTexts.xml"), kWorkbookHead + kWorkbookTail);
        EXPECT_EQ(Reports(), (Texts{"missingTexts.html", "usedSoundsAndMusic.html", "usedTexts.xml"}));
    }
}

} // namespace
} // namespace Kelvo::Test
