// The stored forms of an event instance and its connections: the XML form
// of map source files, the dictionary form of compiled maps and the
// self-describing stream form. Every form keeps every connection in order,
// empty ones included.
//
// Readers take the layer value of the map the owning object belongs to (0
// outside a map): the qualifier that target ids read in some forms take.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CChunkReader;
class CChunkWriter;
class CFunctionDef;
class CFunctionType;
class CTrigger;
class IFunctionBase;
class IStreamReader;
class IStreamWriter;
class IXMLNode;

// XML form: a "TRIGGER" element with "name" and "connections", one
// "FUNCTION" child per connection.
void SaveTriggerXml(CTrigger& trigger, IXMLNode& element);
// False for an element that is no "TRIGGER" of this event; the trigger is
// left without connections then.
bool LoadTriggerXml(CTrigger& trigger, const IXMLNode& element, uint32_t layer);
// The event name of a "TRIGGER" element; false (name untouched) for others.
bool ReadTriggerXmlName(const IXMLNode& element, std::string& name);

// Dictionary form: chunk kind 6 version 1, a 16-bit count, one chunk of
// kind 5 version 2 per connection.
bool SaveTriggerBinary(CTrigger& trigger, CChunkWriter& writer);
bool LoadTriggerBinary(CTrigger& trigger, CChunkReader& reader);
// Passes over the record of an event the object cannot have.
void SkipTriggerBinary(CChunkReader& reader);

// Stream form: kind 6 version 1 with a 32-bit size and count, then the
// connection records. byteCount is set to the bytes written or consumed.
void SaveTriggerToStream(CTrigger& trigger, IStreamWriter& writer, uint32_t& byteCount);
bool LoadTriggerFromStream(CTrigger& trigger, IStreamReader& reader, uint32_t layer, uint32_t& byteCount);
// Passes over one record whatever its kind; the bytes consumed.
uint32_t SkipTriggerStream(IStreamReader& reader);

// One connection of each form.
void SaveConnectionXml(const IFunctionBase& connection, IXMLNode& element);
bool LoadConnectionXml(IFunctionBase& connection, const IXMLNode& element, uint32_t layer);
uint32_t SaveConnectionStream(const IFunctionBase& connection, IStreamWriter& writer);
uint32_t LoadConnectionStream(IFunctionBase& connection, IStreamReader& reader, uint32_t layer);

// The function id text: return type, " ", class "::", name, "(", each
// argument type followed by ",", ")".
std::string FormatFunId(const CFunctionDef& definition);

struct SFunId
{
    std::shared_ptr<CFunctionType> Type;
    std::string ClassName;
    std::string FunctionName;
};
bool ParseFunId(const std::string& text, SFunId& out);

} // namespace Kelvo
