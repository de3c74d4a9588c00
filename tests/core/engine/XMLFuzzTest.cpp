// Arbitrary bytes given to the XML reader must end cleanly: no crash, no
// read outside the buffer (the sanitizers watch), no endless token stream;
// the document tree read in the tokenizer's one pass must equal the one read
// token by token; and the tokenizer searching in blocks must read what it
// reads searching byte by byte.
#include "core/engine/XMLEscaping.h"
#include "core/engine/XMLNodeEx.h"
#include "core/engine/XMLSaxReader.h"

#include "XMLTestStreams.h"
#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {
namespace {

using Test::STextSink;
using Test::TextStream;

const char* const kSeeds[] = {
    "<?xml version=\"1.0\"?>\n<CONFIGURATION>\n <OPTION NAME=\"FileSystem\">\n"
    "  <OPTION NAME=\"RootPaths\">Game;Extra</OPTION>\n </OPTION>\n</CONFIGURATION>\n",
    "<!-- c --><map a='1' b = \"2\"><obj/><obj x='y' /><![CDATA[z]]><t> text </t></map>",
    "<!DOCTYPE x><a><b>t<c/></b></a></z></>",
    "<catalog><!-- e --><book id=\"bk1\" lang='en' id='x'><title>a &amp; b &#65;&#x42;</title>"
    "<author first=\"&lt;c&gt;\" last='d'/><tags>\n  <tag w=\"1\">e</tag>\n</tags></book><p/></catalog><x>y</x>",
};

// What a loaded tree holds: every node's name, text and count of children,
// depth first, then the outcome and the document as written, which gives
// the attributes.
std::string Describe(CXMLNodeEx& root)
{
    std::string out;
    std::vector<std::pair<std::shared_ptr<IXMLNode>, int>> pending;
    for (int i = root.GetChildCount() - 1; i >= 0; --i)
        pending.emplace_back(root.GetChild(i), 1);
    out += std::string(root.GetName()) + "|" + (root.HasNoText() ? "-" : root.GetText()) + "|" +
           std::to_string(root.GetChildCount()) + "\n";
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        out += std::string(static_cast<size_t>(depth), ' ') + node->GetName() + "|" +
               (node->HasNoText() ? "-" : node->GetText()) + "|" + std::to_string(node->GetChildCount()) + "\n";
        for (int i = node->GetChildCount() - 1; i >= 0; --i)
            pending.emplace_back(node->GetChild(i), depth + 1);
    }
    out += "outcome " + std::to_string(root.GetReadOutcome()) + "\n";
    STextSink sink;
    root.Save(sink.writer);
    return out + sink.Text();
}

void ExpectOnePassAsTokens(const std::string& input)
{
    CXMLNodeEx onePass;
    onePass.Load(TextStream(input), 0);
    CXMLNodeEx byTokens;
    byTokens.LoadByTokens(TextStream(input), 0);
    const std::string expected = Describe(byTokens);
    ASSERT_EQ(Describe(onePass), expected) << input;
    // In place, in bytes with no room for the padding (the usual vector).
    CXMLNodeEx inPlace;
    inPlace.LoadInPlace(std::vector<uint8_t>(input.begin(), input.end()), "in place");
    ASSERT_EQ(Describe(inPlace), expected) << input;
}

void Exercise(const std::string& input)
{
    // Every token but a self-closed element's end consumes at least one byte.
    CXMLSaxParser parser;
    if (parser.Open(TextStream(input), 0)) {
        SXMLToken token;
        size_t tokens = 0;
        while (parser.NextToken(token))
            ASSERT_LE(++tokens, 2 * input.size() + 2) << "endless tokens";
    }

    CXMLNodeEx root;
    root.Load(TextStream(input), 0);
    STextSink sink;
    root.Save(sink.writer);
    CXMLNodeEx again;
    again.Load(TextStream(sink.Text()), 0);

    auto readerParser = std::make_shared<CXMLSaxParser>();
    CXMLSaxReader reader;
    if (readerParser->Open(TextStream(input), 0) && reader.Begin(readerParser)) {
        size_t steps = 0;
        while (reader.SkipElement())
            ASSERT_LE(++steps, 2 * input.size() + 2) << "endless skipping";
        EXPECT_TRUE(reader.IsAtEnd());
    }
}

// What the tokenizer hands out, one line a token, attributes and whether
// references wait in it included.
struct SRecorder
{
    std::string out;

    void Start(const char* name, std::vector<SXMLAttribute>& attributes, bool references)
    {
        out += std::string("start ") + name + (references ? " &" : "");
        for (const SXMLAttribute& attribute : attributes)
            out += std::string(" ") + attribute.name + "=" + attribute.value;
        out += "\n";
    }
    bool Text(const char* text, const char* reference)
    {
        // A zero byte in the document ends the text before an "&" past it.
        const size_t length = std::strlen(text);
        out += std::string("text ") + text;
        if (reference && reference < text + length)
            out += " & at " + std::to_string(reference - text);
        out += "\n";
        return true;
    }
    void End() { out += "end\n"; }
};

// The same, for a sink that has the one pass decode the references as it
// cuts the texts.
struct SDecodingRecorder : SRecorder
{
    static constexpr bool kDecodesReferences = true;
};

template <typename Recorder = SRecorder>
std::string ReadInOnePass(const std::string& input, bool byBytes)
{
    CXMLSaxParser parser;
    parser.ScanByBytes(byBytes);
    Recorder recorder;
    if (parser.Open(TextStream(input), 0))
        parser.ReadAll(recorder);
    return recorder.out + "error " + std::to_string(parser.HasError());
}

// Token by token, the references decoded after each token when asked, as the
// tree read token by token decodes them.
std::string ReadByTokens(const std::string& input, bool byBytes, bool decode = false)
{
    CXMLSaxParser parser;
    parser.ScanByBytes(byBytes);
    SRecorder recorder;
    if (parser.Open(TextStream(input), 0)) {
        SXMLToken token;
        while (parser.NextToken(token)) {
            if (decode)
                DecodeTokenReferences(token);
            if (token.kind == XML_TOKEN_START)
                recorder.Start(token.name, token.attributes, token.references);
            else if (token.kind == XML_TOKEN_TEXT)
                recorder.Text(token.text, token.references ? std::strchr(token.text, '&') : nullptr);
            else
                recorder.End();
        }
    }
    return recorder.out + "error " + std::to_string(parser.HasError());
}

void ExpectBlocksAsBytes(const std::string& input)
{
    const std::string reference = ReadByTokens(input, true);
    ASSERT_EQ(ReadByTokens(input, false), reference) << input;
    ASSERT_EQ(ReadInOnePass(input, true), reference) << input;
    ASSERT_EQ(ReadInOnePass(input, false), reference) << input;
    // Decoded in the pass that cuts, with word tests of first bytes where
    // the searches go by blocks.
    const std::string decoded = ReadByTokens(input, true, true);
    ASSERT_EQ(ReadInOnePass<SDecodingRecorder>(input, true), decoded) << input;
    ASSERT_EQ(ReadInOnePass<SDecodingRecorder>(input, false), decoded) << input;
}

class XMLFuzz : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetLogSink([](const std::string&) {});
    }
    void TearDown() override { SetLogSink({}); }

    std::mt19937 m_Random{20240611};
};

template <typename Check>
void ForTruncations(Check check)
{
    for (const char* seed : kSeeds) {
        const std::string document = seed;
        for (size_t length = 0; length <= document.size(); ++length)
            check(document.substr(0, length));
    }
}

template <typename Check>
void ForRandomBytes(std::mt19937& random, Check check)
{
    // Mostly the bytes that steer the tokenizer, some of any value.
    const std::string steering("<<>>//!?-=\"'& \t\n\0[ab;", 22);
    for (int i = 0; i < 3000; ++i) {
        std::string input(random() % 96, '\0');
        for (char& c : input)
            c = random() % 4 ? steering[random() % steering.size()] : static_cast<char>(random());
        check(input);
    }
}

template <typename Check>
void ForMutations(std::mt19937& random, Check check)
{
    for (int i = 0; i < 2000; ++i) {
        std::string input = kSeeds[random() % std::size(kSeeds)];
        for (int edits = 1 + random() % 4; edits > 0 && !input.empty(); --edits) {
            const size_t at = random() % input.size();
            switch (random() % 3) {
            case 0:
                input[at] = static_cast<char>(random());
                break;
            case 1:
                input.erase(at, 1 + random() % 8);
                break;
            default:
                input.insert(at, 1, "<>/\"'=!-&"[random() % 9]);
                break;
            }
        }
        check(input);
    }
}

TEST_F(XMLFuzz, TruncatedDocumentsEndCleanly)
{
    ForTruncations(Exercise);
}

TEST_F(XMLFuzz, RandomBytesEndCleanly)
{
    ForRandomBytes(m_Random, Exercise);
}

TEST_F(XMLFuzz, MutatedDocumentsEndCleanly)
{
    ForMutations(m_Random, Exercise);
}

TEST_F(XMLFuzz, OnePassReadsTheTreeTokenByTokenReads)
{
    ForTruncations(ExpectOnePassAsTokens);
    ForRandomBytes(m_Random, ExpectOnePassAsTokens);
    ForMutations(m_Random, ExpectOnePassAsTokens);
}

TEST_F(XMLFuzz, BlockSearchesReadAsByteSearches)
{
    ForTruncations(ExpectBlocksAsBytes);
    ForRandomBytes(m_Random, ExpectBlocksAsBytes);
    ForMutations(m_Random, ExpectBlocksAsBytes);
    // Texts, values and runs of white space longer than a block or a word,
    // with the bytes searched for and references on either side of their
    // edges.
    for (int i = 0; i < 2000; ++i) {
        std::string input;
        for (int count = 1 + static_cast<int>(m_Random() % 12); count > 0; --count) {
            const std::string run(m_Random() % 40, "ab \t"[m_Random() % 4]);
            switch (m_Random() % 6) {
            case 0: input += "<e a='" + run + "' b=\"" + run + "&amp;\" c='" + run + "&lt;" + run + "&#x41;'>"; break;
            case 1: input += run + "&lt;" + run + "</e>"; break;
            case 2: input += "<!--" + run + "-" + run + "-->"; break;
            case 3: input += "<?" + run + "?>" + run; break;
            case 4: input += "<" + run + "/>"; break;
            default: input += "<e>" + run; break;
            }
        }
        ExpectBlocksAsBytes(input);
        ExpectBlocksAsBytes(input.substr(0, m_Random() % (input.size() + 1)));
    }
}

TEST_F(XMLFuzz, ReferencesDecodeAsByteByByte)
{
    // Pieces of references, whole and broken, and plain bytes between.
    const char* const pieces[] = {"&", "amp;", "lt;", "gt;", "quot;", "apos;", "&#", "&#x", "65", "1F600", "D800",
                                  ";", "a", "  ", "&amp;", "&#233;", "&#x10FFFF;", "&#1114112;", "&lt", "\xC3\xA9"};
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        for (int count = static_cast<int>(m_Random() % 12); count > 0; --count)
            text += pieces[m_Random() % std::size(pieces)];
        std::string blocks = text;
        std::string bytes = text;
        DecodeXmlReferences(blocks.data());
        DecodeXmlReferencesByteByByte(bytes.data());
        ASSERT_STREQ(blocks.c_str(), bytes.c_str()) << text;
    }
}

} // namespace
} // namespace Kelvo
