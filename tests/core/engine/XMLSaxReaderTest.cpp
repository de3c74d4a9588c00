#include "core/engine/XMLSaxReader.h"

#include "XMLTestStreams.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Test::TextStream;

std::shared_ptr<CXMLSaxParser> OpenParser(std::string_view document)
{
    auto parser = std::make_shared<CXMLSaxParser>();
    EXPECT_TRUE(parser->Open(TextStream(document), 0));
    return parser;
}

// The shape of a spreadsheet dictionary: rows of cells holding data texts.
constexpr const char* kWorkbook =
    "<?xml version=\"1.0\"?>\n"
    "<Workbook>\n"
    " <Styles><Style ID=\"s1\"><Font Bold=\"1\"/></Style></Styles>\n"
    " <Worksheet Name=\"texts\">\n"
    "  <Table>\n"
    "   <Row><Cell><Data>greeting</Data></Cell><Cell><Data>Hello</Data></Cell></Row>\n"
    "   <Row><Cell><Data>farewell</Data></Cell><Cell/></Row>\n"
    "  </Table>\n"
    " </Worksheet>\n"
    "</Workbook>\n";

TEST(XMLSaxReader, WalksASpreadsheet)
{
    CXMLSaxReader reader;
    ASSERT_TRUE(reader.Begin(OpenParser(kWorkbook)));
    ASSERT_TRUE(reader.Match(XML_TOKEN_START, "Workbook", true));
    ASSERT_TRUE(reader.Find(XML_TOKEN_START, "Worksheet", false));
    EXPECT_STREQ(reader.GetToken().FindAttribute("Name"), "texts");
    ASSERT_TRUE(reader.Match(XML_TOKEN_START, "Worksheet", true));
    ASSERT_TRUE(reader.Find(XML_TOKEN_START, "Table", true));

    std::vector<std::vector<std::string>> rows;
    while (reader.Match(XML_TOKEN_START, "Row", true)) {
        std::vector<std::string>& row = rows.emplace_back();
        while (reader.Match(XML_TOKEN_START, "Cell", true)) {
            std::string value;
            // The end tag after a text is never reported: the cell's comes next.
            if (reader.Match(XML_TOKEN_START, "Data", true) && reader.Match(XML_TOKEN_TEXT, nullptr, false)) {
                value = reader.GetToken().text;
                reader.Next();
            }
            row.push_back(value);
            EXPECT_TRUE(reader.Match(XML_TOKEN_END, "Cell", true));
        }
        EXPECT_TRUE(reader.Match(XML_TOKEN_END, "Row", true));
    }
    const std::vector<std::vector<std::string>> expected = {{"greeting", "Hello"}, {"farewell", ""}};
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(reader.Match(XML_TOKEN_END, "Table", false));
    EXPECT_FALSE(reader.Find(XML_TOKEN_START, "Row", false));
    EXPECT_TRUE(reader.IsAtEnd());
}

TEST(XMLSaxReader, MatchChecksKindAndName)
{
    CXMLSaxReader reader;
    ASSERT_TRUE(reader.Begin(OpenParser("<a x='1'>t")));
    EXPECT_FALSE(reader.Match(XML_TOKEN_END, "a", true));
    EXPECT_FALSE(reader.Match(XML_TOKEN_START, "b", true));
    EXPECT_TRUE(reader.Match(XML_TOKEN_START, nullptr, false));
    EXPECT_EQ(reader.GetToken().kind, XML_TOKEN_START);
    EXPECT_TRUE(reader.Match(XML_TOKEN_START, "a", true));
    EXPECT_STREQ(reader.GetToken().text, "t");
    // Matching the last token and advancing hits the end.
    EXPECT_FALSE(reader.Match(XML_TOKEN_TEXT, nullptr, true));
    EXPECT_TRUE(reader.IsAtEnd());
    EXPECT_FALSE(reader.Match(XML_TOKEN_NONE, nullptr, false));
}

TEST(XMLSaxReader, SkipElementStepsOverWholeElements)
{
    CXMLSaxReader reader;
    ASSERT_TRUE(reader.Begin(OpenParser("<r><a><a/><b>text<c/></a><d/></r>")));
    ASSERT_TRUE(reader.Match(XML_TOKEN_START, "r", true));
    // Inside "a": the inner "a" closes itself, "b" ends at its text.
    ASSERT_TRUE(reader.SkipElement());
    EXPECT_TRUE(reader.Match(XML_TOKEN_START, "d", false));
    ASSERT_TRUE(reader.SkipElement());
    EXPECT_TRUE(reader.Match(XML_TOKEN_END, "r", false));
    ASSERT_TRUE(reader.SkipElement());
    EXPECT_TRUE(reader.IsAtEnd());
    EXPECT_FALSE(reader.SkipElement());
}

TEST(XMLSaxReader, FailsWhenTheInputEndsInsideAnElement)
{
    CXMLSaxReader reader;
    ASSERT_TRUE(reader.Begin(OpenParser("<r><a><b/>")));
    EXPECT_FALSE(reader.SkipElement());
    EXPECT_TRUE(reader.IsAtEnd());

    CXMLSaxReader none;
    EXPECT_FALSE(none.Begin(nullptr));
    EXPECT_FALSE(none.Find(XML_TOKEN_START, nullptr, false));
}

TEST(XMLSaxReader, SkipsDeepElementsWithoutRecursion)
{
    std::string document = "<root>";
    for (int i = 0; i < 100000; ++i)
        document += "<n>";
    for (int i = 0; i < 100000; ++i)
        document += "</n>";
    document += "</root><after/>";
    CXMLSaxReader reader;
    ASSERT_TRUE(reader.Begin(OpenParser(document)));
    ASSERT_TRUE(reader.SkipElement());
    EXPECT_TRUE(reader.Match(XML_TOKEN_START, "after", false));
}

} // namespace
} // namespace Kelvo
