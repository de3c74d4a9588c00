#include "core/hierarchy/MapFileSupport.h"

#include "core/engine/XMLNodeEx.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/MemoryStream.h"

namespace Kelvo {

// The map's XML reader and writer lie below it: it uses them directly, with or
// without an engine core.
std::shared_ptr<IXMLNode> NewXmlDocument()
{
    return std::make_shared<CXMLNodeEx>();
}

std::shared_ptr<IXMLNode> ReadXmlDocument(const std::shared_ptr<IStreamReader>& stream)
{
    if (!stream)
        return {};
    auto document = std::make_shared<CXMLNodeEx>();
    document->Load(stream, 0);
    return document;
}

std::vector<uint8_t> DocumentBytes(IXMLNode& document)
{
    auto writer = std::make_shared<CMemoryStreamWriter>();
    document.Save(writer);
    return writer->GetData();
}

std::shared_ptr<IFileSystem> GetFileSystem()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetFileSystem() : nullptr;
}

std::shared_ptr<CMemoryStreamReader> ReadWholeStream(const std::shared_ptr<IStreamReader>& stream)
{
    const uint32_t position = stream->GetPosition();
    const uint32_t size = stream->GetSize();
    return std::make_shared<CMemoryStreamReader>(stream, position < size ? size - position : 0, stream->GetName());
}

} // namespace Kelvo
