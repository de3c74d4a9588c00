// Arbitrary bytes given to the XML reader must end cleanly: no crash, no
// read outside the buffer (the sanitizers watch), no endless token stream.
#include "core/engine/XMLNodeEx.h"
#include "core/engine/XMLSaxReader.h"

#include "XMLTestStreams.h"
#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <random>

namespace Kelvo {
namespace {

using Test::STextSink;
using Test::TextStream;

const char* const kSeeds[] = {
    "<?xml version=\"1.0\"?>\n<CONFIGURATION>\n <OPTION NAME=\"FileSystem\">\n"
    "  <OPTION NAME=\"RootPaths\">Game;Extra</OPTION>\n </OPTION>\n</CONFIGURATION>\n",
    "<!-- c --><map a='1' b = \"2\"><obj/><obj x='y' /><![CDATA[z]]><t> text </t></map>",
    "<!DOCTYPE x><a><b>t<c/></b></a></z></>",
};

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

TEST_F(XMLFuzz, TruncatedDocumentsEndCleanly)
{
    for (const char* seed : kSeeds) {
        const std::string document = seed;
        for (size_t length = 0; length <= document.size(); ++length)
            Exercise(document.substr(0, length));
    }
}

TEST_F(XMLFuzz, RandomBytesEndCleanly)
{
    // Mostly the bytes that steer the tokenizer, some of any value.
    const std::string steering("<<>>//!?-=\"' \t\n\0[ab", 20);
    for (int i = 0; i < 3000; ++i) {
        std::string input(m_Random() % 96, '\0');
        for (char& c : input)
            c = m_Random() % 4 ? steering[m_Random() % steering.size()] : static_cast<char>(m_Random());
        Exercise(input);
    }
}

TEST_F(XMLFuzz, MutatedDocumentsEndCleanly)
{
    for (int i = 0; i < 2000; ++i) {
        std::string input = kSeeds[m_Random() % std::size(kSeeds)];
        for (int edits = 1 + m_Random() % 4; edits > 0 && !input.empty(); --edits) {
            const size_t at = m_Random() % input.size();
            switch (m_Random() % 3) {
            case 0:
                input[at] = static_cast<char>(m_Random());
                break;
            case 1:
                input.erase(at, 1 + m_Random() % 8);
                break;
            default:
                input.insert(at, 1, "<>/\"'=!-"[m_Random() % 8]);
                break;
            }
        }
        Exercise(input);
    }
}

} // namespace
} // namespace Kelvo
