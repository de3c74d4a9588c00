#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/XMLSaxReader.h"

#include <string>

namespace Kelvo::Fuzz {

namespace {

// The tokens in one text: kinds, names, texts and attributes.
std::string ReadTokens(const uint8_t* data, size_t size, bool byBytes)
{
    CXMLSaxParser parser;
    parser.ScanByBytes(byBytes);
    std::string out;
    if (parser.Open(BytesStream(data, size, "fuzz.xml"), 0)) {
        SXMLToken token;
        while (parser.NextToken(token)) {
            out += std::to_string(token.kind) + (token.name ? token.name : "") + "|" + (token.text ? token.text : "");
            for (const SXMLAttribute& attribute : token.attributes)
                out += std::string("|") + attribute.name + "=" + attribute.value;
            out += "\n";
        }
    }
    return out + std::to_string(parser.HasError());
}

} // namespace

int FuzzXmlPull(const uint8_t* data, size_t size)
{
    // Searching in blocks must read what searching byte by byte reads.
    if (ReadTokens(data, size, false) != ReadTokens(data, size, true))
        __builtin_trap();

    auto parser = std::make_shared<CXMLSaxParser>();
    CXMLSaxReader reader;
    if (parser->Open(BytesStream(data, size, "fuzz.xml"), 0) && reader.Begin(parser)) {
        // Alternate stepping into elements and skipping whole ones.
        bool skip = false;
        while (!reader.IsAtEnd() && (skip ? reader.SkipElement() : reader.Next()))
            skip = !skip;
    }
    return 0;
}

} // namespace Kelvo::Fuzz
