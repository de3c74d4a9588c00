#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/XMLSaxParser.h"
#include "resources/atlas/AtlasFiles.h"

namespace Kelvo::Fuzz {

namespace {

void CheckEntry(const std::string&, const std::shared_ptr<atlas_data>& entry)
{
    if (!entry || entry->width < 0 || entry->height < 0)
        __builtin_trap();
}

} // namespace

// The bytes as a binary atlas description.
int FuzzAtlasBinary(const uint8_t* data, size_t size)
{
    ReadBinaryAtlas(data, size, CheckEntry);
    return 0;
}

// The bytes as an XML atlas description.
int FuzzAtlasXml(const uint8_t* data, size_t size)
{
    auto parser = std::make_shared<CXMLSaxParser>();
    if (parser->Open(BytesStream(data, size, "fuzz.xml"), 0))
        ReadXmlAtlas(parser, CheckEntry);
    return 0;
}

} // namespace Kelvo::Fuzz
