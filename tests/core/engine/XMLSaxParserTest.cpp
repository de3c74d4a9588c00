#include "core/engine/XMLSaxParser.h"

#include "XMLTestStreams.h"
#include "core/base/Log.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Test::TextStream;

// One line per token: "<name a=v>", "</name>" or "text:...", and "error" when
// the parser stopped on a syntax error.
std::vector<std::string> Tokens(std::string_view document)
{
    SetLogSink([](const std::string&) {});
    std::vector<std::string> out;
    CXMLSaxParser parser;
    if (!parser.Open(TextStream(document), 0)) {
        SetLogSink({});
        return {"no document"};
    }
    SXMLToken token;
    while (parser.NextToken(token)) {
        std::string line;
        if (token.kind == XML_TOKEN_START) {
            line = std::string("<") + token.name;
            for (const auto& [name, value] : token.attributes)
                line += std::string(" ") + name + "=" + value;
            line += ">";
        } else if (token.kind == XML_TOKEN_END) {
            line = std::string("</") + token.name + ">";
        } else {
            line = std::string("text:") + token.text;
        }
        out.push_back(line);
    }
    EXPECT_EQ(token.kind, XML_TOKEN_NONE);
    if (parser.HasError())
        out.push_back("error");
    SetLogSink({});
    return out;
}

struct STokenCase
{
    const char* name;
    const char* document;
    std::vector<std::string> tokens;
};

class XMLTokens : public ::testing::TestWithParam<STokenCase>
{
};

TEST_P(XMLTokens, AreDeliveredInOrder)
{
    EXPECT_EQ(Tokens(GetParam().document), GetParam().tokens);
}

const STokenCase kTokenCases[] = {
    {"TextEndsItsElement", "<a>text</a>", {"<a>", "text:text"}},
    {"TextKeepsSurroundingWhiteSpace", "<a> ab\n</a>", {"<a>", "text: ab\n"}},
    {"WhiteSpaceBeforeChildIsNoText", "<a>\n  <b></b>\n</a>", {"<a>", "<b>", "</b>", "</a>"}},
    {"SelfClosedAfterName", "<a/>", {"<a>", "</a>"}},
    {"SelfClosedAfterAttributes", "<a x='1' />", {"<a x=1>", "</a>"}},
    {"FirstDuplicateAttributeWins", "<a x=\"1\" x=\"2\"/>", {"<a x=1>", "</a>"}},
    {"AttributeSpacingAndQuotes", "<a  x = \"1\"\ty='2 3' >", {"<a x=1 y=2 3>"}},
    {"QuoteOfTheOtherKindInValue", "<a x='say \"hi\"'/>", {"<a x=say \"hi\">", "</a>"}},
    {"DeclarationCommentAndBracketSkipped",
     "<?xml version=\"1.0\"?>\n<!-- <b> -->\n<a><![CDATA[x]]></a>",
     {"<a>", "</a>"}},
    {"CDataEndsAtItsFirstBracket", "<a><![CDATA[x>y]]>z</a>", {"<a>", "</a>"}},
    {"TextAfterChildIsDropped", "<a><b>x</b>tail<c/></a>", {"<a>", "<b>", "text:x", "<c>", "</c>", "</a>"}},
    {"TagAfterTextIsSkipped", "<a>text<b/><c/>", {"<a>", "text:text", "<c>", "</c>"}},
    {"EndTagNamesAreNotChecked", "<a></b></>", {"<a>", "</b>", "</>"}},
    {"EmptyEndTagTakesSavedName", "<a/></>", {"<a>", "</a>", "</a>"}},
    {"TextRunsToEndOfBuffer", "<a>abc", {"<a>", "text:abc"}},
    {"OnlyWhiteSpaceAfterStart", "<a>  \n", {"<a>"}},
    {"BytesOutsideTagsSkipped", "junk<a/>more junk", {"<a>", "</a>"}},
    {"DeclarationOnly", "<?xml version=\"1.0\"?>", {}},
    {"UnterminatedDeclaration", "<?xml", {}},
    {"DoctypeWithoutCommentEndIsError", "<!DOCTYPE a><a/>", {"error"}},
    {"UnterminatedCommentIsError", "<a/><!-- open", {"<a>", "</a>", "error"}},
    {"LoneBangIsError", "<!", {"error"}},
    {"MissingEqualsIsError", "<a x\"1\">", {"error"}},
    {"MissingQuoteIsError", "<a x=1>", {"error"}},
    {"TruncatedStartTagIsError", "<a x=\"1", {"error"}},
    {"TruncatedNameIsError", "<abc", {"error"}},
    {"LoneOpeningBracket", "<", {}},
    {"EmptyDocument", "", {"no document"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, XMLTokens, ::testing::ValuesIn(kTokenCases),
                         [](const ::testing::TestParamInfo<STokenCase>& info) { return info.param.name; });

TEST(XMLSaxParser, OpenReadsTheGivenCountFromThePosition)
{
    auto stream = std::make_shared<CMemoryStreamReader>("xx<a/>yy", 8, "part");
    stream->Seek(2);
    CXMLSaxParser parser;
    ASSERT_TRUE(parser.Open(stream, 4));
    EXPECT_EQ(stream->GetPosition(), 6u);
    SXMLToken token;
    ASSERT_TRUE(parser.NextToken(token));
    EXPECT_STREQ(token.name, "a");
    EXPECT_EQ(parser.GetName(), "part");
}

TEST(XMLSaxParser, OpenRefusesCountsBeyondTheStream)
{
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    CXMLSaxParser parser;
    EXPECT_FALSE(parser.Open(TextStream("<a/>"), 5));
    EXPECT_FALSE(parser.Open(nullptr, 0));
    SetLogSink({});
    EXPECT_EQ(lines.size(), 1u);
    SXMLToken token;
    EXPECT_FALSE(parser.NextToken(token));
}

TEST(XMLSaxParser, ReopeningStartsAfresh)
{
    CXMLSaxParser parser;
    SXMLToken token;
    SetLogSink([](const std::string&) {});
    ASSERT_TRUE(parser.Open(TextStream("<!x"), 0));
    EXPECT_FALSE(parser.NextToken(token));
    EXPECT_TRUE(parser.HasError());
    SetLogSink({});
    ASSERT_TRUE(parser.Open(TextStream("<b/>"), 0));
    EXPECT_FALSE(parser.HasError());
    ASSERT_TRUE(parser.NextToken(token));
    EXPECT_STREQ(token.name, "b");
}

} // namespace
} // namespace Kelvo
