#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/XMLSaxReader.h"

namespace Kelvo::Fuzz {

int FuzzXmlPull(const uint8_t* data, size_t size)
{
    {
        CXMLSaxParser parser;
        if (parser.Open(BytesStream(data, size, "fuzz.xml"), 0)) {
            SXMLToken token;
            while (parser.NextToken(token)) {
            }
        }
    }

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
