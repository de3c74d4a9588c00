// Services the map file operations share: XML documents and files through
// the engine core, whole streams in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/filesystem/IFileSystem.h"

namespace Kelvo {

class CMemoryStreamReader;
class IStreamReader;
class IXMLNode;

// Stored trees nest at most this deep; deeper objects are not loaded, so
// that untrusted files cannot exhaust the stack.
constexpr int kMaxStoredDepth = 256;

// A new empty document from the engine core (its own when the core has none).
std::shared_ptr<IXMLNode> NewXmlDocument();
// The document parsed from the stream, with what parsed before an error.
std::shared_ptr<IXMLNode> ReadXmlDocument(const std::shared_ptr<IStreamReader>& stream);
// The document's text.
std::vector<uint8_t> DocumentBytes(IXMLNode& document);
// The engine core's file system; empty without a core.
std::shared_ptr<IFileSystem> GetFileSystem();
// The rest of the stream, read once into memory.
std::shared_ptr<CMemoryStreamReader> ReadWholeStream(const std::shared_ptr<IStreamReader>& stream);

} // namespace Kelvo
