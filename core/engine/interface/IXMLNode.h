// A node of an XML document tree, loaded whole from a stream and written
// back to one. Texts are bytes in no particular encoding; the characters the
// markup needs are escaped on writing and decoded on reading, so a text
// reads back as it was set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class IStreamReader;
class IStreamWriter;

// How the last load of a document went: read whole, or what stopped it.
enum EXmlReadOutcome : uint8_t
{
    XML_READ_WHOLE = 0,
    // Ends before its elements are closed: cut between two tags.
    XML_READ_CUT_SHORT = 1,
    // Not read, empty, holding no element, or with a syntax error.
    XML_READ_BROKEN = 2,
};

class IXMLNode
{
public:
    virtual ~IXMLNode() = default;

    virtual void Save(const std::shared_ptr<IStreamWriter>& stream) = 0;
    // Replaces the node's content with the document read from the stream;
    // count 0 reads all that remains.
    virtual void Load(const std::shared_ptr<IStreamReader>& stream, uint32_t count) = 0;
    // What the last Load found; the reader keeps what it got either way. A
    // node built in memory reads as whole.
    virtual EXmlReadOutcome GetReadOutcome() const { return XML_READ_WHOLE; }
    virtual std::shared_ptr<IXMLNode> AddChild() = 0;
    virtual int GetChildCount() const = 0;
    virtual std::shared_ptr<IXMLNode> GetChild(int index) const = 0;
    virtual std::shared_ptr<IXMLNode> FindChild(const char* name) const = 0;
    virtual void RemoveChild(int index) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetAttribute(const std::string& name, const std::string& value) = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual const char* GetText() const = 0;
    virtual bool HasNoText() const = 0;
    virtual const char* GetName() const = 0;
    virtual bool IsNamed(const std::string& name) const = 0;
    virtual bool IsNamed(const char* name) const = 0;
    virtual const char* GetAttribute(const std::string& name) const = 0;
    virtual const char* GetAttribute(const char* name) const = 0;
    virtual bool HasAttribute(const std::string& name) const = 0;
    virtual bool HasAttribute(const char* name) const = 0;
};

} // namespace Kelvo
