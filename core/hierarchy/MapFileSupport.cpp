#include "core/hierarchy/MapFileSupport.h"

#include "core/engine/IMesk.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"

namespace Kelvo {

std::shared_ptr<IXMLNode> NewXmlDocument()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IXMLNode> document = core ? core->CreateXMLNode() : nullptr;
    return document ? document : std::make_shared<CXMLNodeEx>();
}

std::shared_ptr<IXMLNode> ReadXmlDocument(const std::shared_ptr<IStreamReader>& stream)
{
    if (!stream)
        return {};
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<IXMLNode> document = core ? core->LoadXMLNode(stream) : nullptr)
        return document;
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
