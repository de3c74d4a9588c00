#include "core/engine/Spreadsheet.h"

#include "core/filesystem/MemoryStream.h"
#include "tests/core/engine/DataServicesTest.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

struct SDecodeCase
{
    const char* text;
    const char* decoded;
};

class DecodeXmlEntitiesTest : public ::testing::TestWithParam<SDecodeCase>
{
};

TEST_P(DecodeXmlEntitiesTest, Decodes)
{
    EXPECT_EQ(DecodeXmlEntities(GetParam().text), GetParam().decoded) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Entities, DecodeXmlEntitiesTest,
    ::testing::Values(SDecodeCase{"plain text", "plain text"}, SDecodeCase{"&quot;&apos;&amp;&lt;&gt;", "\"'&<>"},
                      SDecodeCase{"a&nbsp;b", "a b"}, SDecodeCase{"one&cr;two", "one\\ntwo"},
                      // One pass only.
                      SDecodeCase{"&amp;lt;", "&lt;"},
                      // Fixed lengths are consumed whatever the bytes are, never past the end.
                      SDecodeCase{"&ampX", "&"}, SDecodeCase{"&lt", "<"}, SDecodeCase{"x&quot", "x\""},
                      SDecodeCase{"&#x41;&#65;", "AA"}, SDecodeCase{"&#X4a;", "J"}, SDecodeCase{"&#0x42;", "B"},
                      SDecodeCase{"&#233;", "\xC3\xA9"}, SDecodeCase{"&#x1F600;", "\xF0\x9F\x98\x80"},
                      // No ';': the '&' is dropped and the rest is text.
                      SDecodeCase{"&#65 and more", "#65 and more"},
                      // Unknown entities lose their '&' only.
                      SDecodeCase{"&copy; &", "copy; "}, SDecodeCase{"&quo;", "quo;"},
                      // Code points that are no characters are not decoded.
                      SDecodeCase{"&#0;", "#0;"}, SDecodeCase{"&#;", "#;"}, SDecodeCase{"&#xD800;", "#xD800;"},
                      SDecodeCase{"&#x110000;", "#x110000;"}, SDecodeCase{"&#xFFFFFFFFFF;", "#xFFFFFFFFFF;"},
                      SDecodeCase{"&#99999999999;", "#99999999999;"}, SDecodeCase{"&#-5;", "#-5;"}));

TEST(EscapeXmlText, EscapesQuotesAmpersandsAndAngleBracketsOnly)
{
    EXPECT_EQ(EscapeXmlText("a \"b\" & <c> 'd'\n\xC5\xBC"), "a &quot;b&quot; &amp; &lt;c&gt; 'd'\n\xC5\xBC");
    EXPECT_EQ(DecodeXmlEntities(EscapeXmlText("<&lt;>\"")), "<&lt;>\"");
}

class SpreadsheetTest : public Kelvo::Test::DataServicesTest
{
protected:
    // Parses the bytes as a spreadsheet with the worksheet element name.
    bool Read(const std::string& bytes, TextDictionary& texts, const char* worksheet = "Worksheet")
    {
        auto stream = std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()));
        return ReadSpreadsheet(stream, texts, worksheet);
    }

    std::string Write(const TextDictionary& texts)
    {
        auto writer = std::make_shared<CMemoryStreamWriter>();
        EXPECT_TRUE(WriteSpreadsheet(writer, texts));
        return std::string(writer->GetData().begin(), writer->GetData().end());
    }

    static std::string Workbook(const std::string& rows, const std::string& worksheet = "Worksheet")
    {
        return "<?xml version=\"1.0\"?>\n<Workbook><" + worksheet + "><Table>" + rows + "</Table></" + worksheet +
               "></Workbook>";
    }

};

TEST_F(SpreadsheetTest, OneRowWorkbookHasTheExactLayout)
{
    const std::string expected = "<?xml version=\"1.0\"?>\n"
                                 "<?mso-application progid=\"Excel.Sheet\"?>\n"
                                 "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                                 "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                                 "xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n"
                                 "\t<Worksheet ss:Name=\"Arkusz1\">\n"
                                 "\t\t<Table ss:ExpandedColumnCount=\"2\" x:FullColumns=\"1\" x:FullRows=\"1\">\n"
                                 "\t\t\t<Column ss:AutoFitWidth=\"0\" ss:Width=\"200\"/>\n"
                                 "\t\t\t<Column ss:AutoFitWidth=\"0\" ss:Width=\"500\"/>\n"
                                 "\t\t\t<Row>\n"
                                 "\t\t\t\t<Cell>\n"
                                 "\t\t\t\t\t<Data ss:Type=\"String\">ID_&amp;</Data>\n"
                                 "\t\t\t\t</Cell>\n"
                                 "\t\t\t\t<Cell>\n"
                                 "\t\t\t\t\t<Data ss:Type=\"String\">Tom &amp; &quot;Jerry&quot; &lt;3&gt;</Data>\n"
                                 "\t\t\t\t</Cell>\n"
                                 "\t\t\t</Row>\n"
                                 "\t\t</Table>\n"
                                 "\t</Worksheet>\n"
                                 "</Workbook>\n";
    EXPECT_EQ(Write({{"ID_&amp;", "Tom & \"Jerry\" <3>"}}), expected);
}

TEST_F(SpreadsheetTest, WrittenTextsReadBackUnchanged)
{
    const TextDictionary texts = {{"EMPTY", ""},
                                  {"LINE", "first\\nsecond"},
                                  {"MARKS", "a < b && \"c\" > 'd'"},
                                  {"PL", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"},
                                  {"SPACES", "  leading"}};
    TextDictionary read;
    ASSERT_TRUE(Read(Write(texts), read));
    EXPECT_EQ(read, texts);
}

TEST_F(SpreadsheetTest, MalformedRowsAreSkippedAndTheRestLoads)
{
    const std::string rows =
        "<Row><Cell><Data>A</Data></Cell><Cell><Data>first</Data></Cell></Row>"
        // Only one cell.
        "<Row><Cell><Data>LONELY</Data></Cell></Row>"
        // A cell without data.
        "<Row><Cell/><Cell><Data>lost</Data></Cell></Row>"
        "<Row><Cell><Data>NODATA</Data></Cell><Cell ss:Index=\"2\"></Cell></Row>"
        // An empty data element.
        "<Row><Cell><Data>EMPTY</Data></Cell><Cell><Data ss:Type=\"String\"/></Cell></Row>"
        // The same id again keeps the first text.
        "<Row><Cell><Data>A</Data></Cell><Cell><Data>second</Data></Cell></Row>"
        "<Row ss:Height=\"12\"><Cell ss:StyleID=\"s1\"><Data ss:Type=\"String\">B</Data></Cell>"
        "<Cell><Data ss:Type=\"String\">x &amp;lt; y&#33;</Data></Cell></Row>";
    TextDictionary texts;
    ASSERT_TRUE(Read(Workbook(rows), texts));
    EXPECT_EQ(texts, (TextDictionary{{"A", "first"}, {"B", "x &lt; y!"}, {"EMPTY", ""}}));
}

TEST_F(SpreadsheetTest, IdsAreTakenAsWritten)
{
    TextDictionary texts;
    ASSERT_TRUE(Read(Workbook("<Row><Cell><Data>A&amp;B</Data></Cell><Cell><Data>t</Data></Cell></Row>"), texts));
    EXPECT_EQ(texts, (TextDictionary{{"A&amp;B", "t"}}));
}

TEST_F(SpreadsheetTest, TheWorksheetElementNameIsTheCallers)
{
    const std::string sheet = Workbook(
        "<Column/><Row><Cell><Data>K</Data></Cell><Cell><Data>v</Data></Cell></Row>", "ss:Worksheet");
    TextDictionary texts;
    EXPECT_FALSE(Read(sheet, texts, "Worksheet"));
    ASSERT_TRUE(Read(sheet, texts, "ss:Worksheet"));
    EXPECT_EQ(texts, (TextDictionary{{"K", "v"}}));
}

TEST_F(SpreadsheetTest, DocumentsThatAreNoWorkbookFail)
{
    const std::string row = "<Row><Cell><Data>K</Data></Cell><Cell><Data>v</Data></Cell></Row>";
    const std::string cases[] = {
        "",
        "not xml at all",
        "<Other><Worksheet><Table>" + row + "</Table></Worksheet></Other>",
        "<Workbook><Table>" + row + "</Table></Workbook>",
        "<Workbook><Worksheet>" + row + "</Worksheet></Workbook>",
        // Cut short after the rows.
        "<Workbook><Worksheet><Table>" + row,
        "<Workbook><Worksheet><Table>" + row + "</Table>",
    };
    for (const std::string& bytes : cases) {
        TextDictionary texts;
        EXPECT_FALSE(Read(bytes, texts)) << bytes;
    }
    // The rows read before the failure stay.
    TextDictionary texts{{"OLD", "gone"}};
    EXPECT_FALSE(Read("<Workbook><Worksheet><Table>" + row, texts));
    EXPECT_EQ(texts, (TextDictionary{{"K", "v"}}));
}

TEST_F(SpreadsheetTest, NothingWithoutAStreamOrAWriter)
{
    TextDictionary texts;
    EXPECT_FALSE(ReadSpreadsheet(nullptr, texts, "Worksheet"));
    EXPECT_FALSE(WriteSpreadsheet(nullptr, texts));
}

} // namespace
} // namespace Kelvo
