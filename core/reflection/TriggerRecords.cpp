#include "core/reflection/TriggerRecords.h"

#include <algorithm>

#include "core/reflection/GuidUtils.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/reflection/ObjectInterfaces.h"
#include "core/base/TextConversions.h"
#include "core/filesystem/Stream.h"
#include "core/reflection/BoundedStreamReader.h"
#include "core/reflection/ChunkReader.h"
#include "core/reflection/ChunkWriter.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/StreamRecord.h"
#include "core/reflection/Trigger.h"

namespace Kelvo {
namespace {

constexpr uint8_t kTriggerKind = 6;
constexpr uint8_t kTriggerVersion = 1;
constexpr uint8_t kConnectionKind = 5;
constexpr uint8_t kConnectionVersion = 2;
constexpr uint8_t kOldConnectionVersion = 1;
// The smallest connection record: its header and the empty flag.
constexpr uint32_t kMinConnectionSize = 7;

constexpr uint32_t kTypeConst = 0x1;
constexpr uint32_t kTypePointer = 0x10;

bool IsEmptyConnection(const IFunctionBase& connection)
{
    return !connection.GetCaller(false) || !connection.GetFunctionDef();
}

std::shared_ptr<CClassTypeInfo> ClassOfTarget(const MESK_GUID& target, const std::string& storedClass)
{
    if (std::shared_ptr<IHierarchyObject> object = FindRegisteredObject(target))
        return object->GetTypeInfo();
    return FindClassByName(storedClass);
}

std::shared_ptr<CFunctionDef> FindByFunId(const std::string& text)
{
    SFunId parsed;
    if (!ParseFunId(text, parsed))
        return {};
    std::shared_ptr<CClassTypeInfo> type = FindClassByName(parsed.ClassName);
    return type ? type->FindFunction(parsed.FunctionName, parsed.Type) : nullptr;
}

bool Bind(IFunctionBase& connection, const std::shared_ptr<CFunctionDef>& definition, const MESK_GUID& target)
{
    return definition && definition->BindCaller(connection, target);
}

std::string FormatFunIdType(const SArgumentDescriptor& descriptor)
{
    std::string text;
    if (descriptor.m_Flags & kTypeConst)
        text += "const ";
    if (std::shared_ptr<CTypeInfo> type = descriptor.m_Type.lock())
        text += type->GetName();
    if (descriptor.m_Flags & kTypePointer)
        text += "*";
    return text;
}

// Reads one type at the position; false when it names no type record.
bool ParseFunIdType(const std::string& text, size_t& position, std::shared_ptr<CTypeInfo>& type)
{
    static const std::string kConst = "const ";
    if (text.compare(position, kConst.size(), kConst) == 0)
        position += kConst.size();
    const size_t end = text.find_first_of(" ,*", position);
    const std::string name = text.substr(position, end == std::string::npos ? std::string::npos : end - position);
    position = end == std::string::npos ? text.size() : end;
    if (position < text.size() && text[position] == '*')
        ++position;
    if (position < text.size() && text[position] == ' ')
        ++position;
    type = FindTypeByName(name);
    return type != nullptr;
}

} // namespace

std::string FormatFunId(const CFunctionDef& definition)
{
    std::string text = FormatFunIdType(definition.GetReturnDescriptor()) + " ";
    if (std::shared_ptr<CClassTypeInfo> owner = definition.GetOwnerType())
        text += owner->GetName() + "::";
    text += definition.GetName() + "(";
    for (int i = 0; i < definition.GetArgumentCount(); ++i)
        text += FormatFunIdType(*definition.GetArgument(i)) + ",";
    return text + ")";
}

bool ParseFunId(const std::string& text, SFunId& out)
{
    size_t position = 0;
    std::shared_ptr<CTypeInfo> returnType;
    if (!ParseFunIdType(text, position, returnType))
        return false;
    auto collect = [&](const char* stops) {
        const size_t end = std::min(text.find_first_of(stops, position), text.size());
        std::string part = text.substr(position, end - position);
        position = end;
        return part;
    };
    std::string className;
    std::string name = collect(":(");
    if (position < text.size() && text[position] == ':') {
        if (position + 1 >= text.size() || text[position + 1] != ':')
            return false;
        position += 2;
        className = std::move(name);
        name = collect("(");
    }
    if (position >= text.size() || text[position] != '(' || name.empty())
        return false;
    ++position;
    std::shared_ptr<CTypeInfo> arguments[CFunctionType::kMaxArguments];
    int count = 0;
    while (position < text.size() && text[position] != ')') {
        if (count == CFunctionType::kMaxArguments)
            return false;
        if (!ParseFunIdType(text, position, arguments[count]))
            return false;
        if (position >= text.size() || text[position] != ',')
            return false;
        ++position;
        ++count;
    }
    if (position >= text.size() || text[position] != ')')
        return false;
    // The function types of this build carry no descriptor flags, so a
    // "const " or "*" read above names the same type as without it.
    std::shared_ptr<CFunctionType> type = MakeFunctionType(returnType, arguments, count);
    if (!type)
        return false;
    out.Type = std::move(type);
    out.ClassName = std::move(className);
    out.FunctionName = std::move(name);
    return true;
}

void SaveConnectionXml(const IFunctionBase& connection, IXMLNode& element)
{
    element.SetName("FUNCTION");
    if (IsEmptyConnection(connection)) {
        element.SetAttribute("empty", "1");
        return;
    }
    element.SetAttribute("empty", "0");
    element.SetAttribute("FunID", FormatFunId(*connection.GetFunctionDef()));
    element.SetAttribute("GUID", GuidToString(connection.GetTargetId()));
}

bool LoadConnectionXml(IFunctionBase& connection, const IXMLNode& element, uint32_t layer)
{
    connection.Reset();
    if (!element.IsNamed("FUNCTION"))
        return false;
    if (CStringToInt(element.GetAttribute("empty")) == 1)
        return true;
    MESK_GUID target = ParseGuid(element.GetAttribute("GUID"));
    const std::string signature = element.GetAttribute("ID");
    std::shared_ptr<CFunctionDef> definition;
    if (!signature.empty()) {
        std::shared_ptr<CClassTypeInfo> type = ClassOfTarget(target, element.GetAttribute("Scope"));
        definition = type ? type->FindFunctionBySignature(signature) : nullptr;
    } else {
        definition = FindByFunId(element.GetAttribute("FunID"));
        target.Qualifier = layer;
    }
    return Bind(connection, definition, target);
}

void SaveTriggerXml(CTrigger& trigger, IXMLNode& element)
{
    element.SetName("TRIGGER");
    element.SetAttribute("name", trigger.GetName());
    element.SetAttribute("connections", IntToString(trigger.GetConnectionCount()));
    for (int i = 0; i < trigger.GetConnectionCount(); ++i)
        SaveConnectionXml(*trigger.GetConnection(i), *element.AddChild());
}

bool ReadTriggerXmlName(const IXMLNode& element, std::string& name)
{
    if (!element.IsNamed("TRIGGER"))
        return false;
    name = element.GetAttribute("name");
    return true;
}

bool LoadTriggerXml(CTrigger& trigger, const IXMLNode& element, uint32_t layer)
{
    trigger.RemoveAllConnections();
    std::string name;
    if (!ReadTriggerXmlName(element, name) || name != trigger.GetName())
        return false;
    // Indices past the children add nothing, so the loop stops with them.
    const int count = std::min(CStringToInt(element.GetAttribute("connections")), element.GetChildCount());
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<IXMLNode> child = element.GetChild(i);
        if (child)
            LoadConnectionXml(*trigger.CreateConnection(), *child, layer);
    }
    return true;
}

bool SaveTriggerBinary(CTrigger& trigger, CChunkWriter& writer)
{
    writer.BeginChunk(kTriggerKind, kTriggerVersion);
    const int count = trigger.GetConnectionCount();
    writer.WriteShort(static_cast<uint16_t>(count));
    for (int i = 0; i < count; ++i) {
        const IFunctionBase& connection = *trigger.GetConnection(i);
        writer.BeginChunk(kConnectionKind, kConnectionVersion);
        if (IsEmptyConnection(connection)) {
            writer.WriteByte(1);
        } else {
            writer.WriteByte(0);
            writer.WriteGuid(connection.GetTargetId());
            writer.WriteFunctionRef(connection.GetFunctionDef());
        }
        writer.EndChunk();
    }
    writer.EndChunk();
    return true;
}

bool LoadTriggerBinary(CTrigger& trigger, CChunkReader& reader)
{
    trigger.RemoveAllConnections();
    uint8_t version = 0;
    if (!reader.ReadChunk(kTriggerKind, version))
        return false;
    uint16_t count = 0;
    if (version != kTriggerVersion || reader.ReadShort(count) != 2 || count > reader.GetBytesLeft() / kMinConnectionSize) {
        reader.EndChunk();
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        // Made empty.
        IFunctionBase& connection = *trigger.CreateConnection();
        if (!reader.ReadChunk(kConnectionKind, version))
            continue;
        uint8_t empty = 1;
        MESK_GUID target;
        std::shared_ptr<CFunctionDef> definition;
        if (version == kConnectionVersion && reader.ReadByte(empty) == 1 && empty == 0 &&
            reader.ReadGuid(target) == 16)
            definition = reader.ReadFunctionRef();
        reader.EndChunk();
        Bind(connection, definition, target);
    }
    reader.EndChunk();
    return true;
}

void SkipTriggerBinary(CChunkReader& reader)
{
    uint8_t version = 0;
    if (reader.ReadChunk(kTriggerKind, version))
        reader.EndChunk();
}

uint32_t SaveConnectionStream(const IFunctionBase& connection, IStreamWriter& stream)
{
    CRecordWriter writer(stream);
    const uint32_t sizePosition = writer.BeginRecord(kConnectionKind, kConnectionVersion);
    if (IsEmptyConnection(connection)) {
        writer.WriteByte(1);
    } else {
        std::shared_ptr<CFunctionDef> definition = connection.GetFunctionDef();
        std::shared_ptr<CClassTypeInfo> owner = definition->GetOwnerType();
        writer.WriteByte(0);
        writer.WriteString(definition->GetSignature());
        writer.WriteString(owner ? owner->GetName() : std::string());
        writer.WriteGuid(connection.GetTargetId());
    }
    return writer.EndRecord(sizePosition, 0);
}

uint32_t LoadConnectionStream(IFunctionBase& connection, IStreamReader& stream, uint32_t layer)
{
    connection.Reset();
    SStreamRecord record;
    const uint32_t start = stream.GetPosition();
    if (!ReadStreamRecordHeader(stream, record))
        return stream.GetPosition() - start;
    if (record.Kind != kConnectionKind ||
        (record.Version != kConnectionVersion && record.Version != kOldConnectionVersion))
        return FinishStreamRecord(stream, record);
    CBoundedStreamReader reader(stream, record.End());
    uint8_t empty = 1;
    if (reader.ReadUChar(empty) != 1 || empty != 0)
        return FinishStreamRecord(stream, record);
    std::shared_ptr<CFunctionDef> definition;
    MESK_GUID target;
    if (record.Version == kConnectionVersion) {
        std::string signature;
        std::string className;
        reader.ReadString(signature);
        reader.ReadString(className);
        if (ReadStreamGuid(reader, target)) {
            target.Qualifier = layer;
            std::shared_ptr<CClassTypeInfo> type = ClassOfTarget(target, className);
            definition = type ? type->FindFunctionBySignature(signature) : nullptr;
        }
    } else {
        std::string funId;
        reader.ReadString(funId);
        if (ReadStreamGuid(reader, target)) {
            target.Qualifier = layer;
            definition = FindByFunId(funId);
        }
    }
    Bind(connection, definition, target);
    return FinishStreamRecord(stream, record);
}

void SaveTriggerToStream(CTrigger& trigger, IStreamWriter& stream, uint32_t& byteCount)
{
    CRecordWriter writer(stream);
    const uint32_t sizePosition = writer.BeginRecord(kTriggerKind, kTriggerVersion);
    const int count = trigger.GetConnectionCount();
    writer.WriteInt(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i)
        writer.Add(SaveConnectionStream(*trigger.GetConnection(i), stream));
    byteCount = writer.EndRecord(sizePosition, 0);
}

bool LoadTriggerFromStream(CTrigger& trigger, IStreamReader& stream, uint32_t layer, uint32_t& byteCount)
{
    trigger.RemoveAllConnections();
    const uint32_t start = stream.GetPosition();
    SStreamRecord record;
    if (!ReadStreamRecordHeader(stream, record)) {
        byteCount = stream.GetPosition() - start;
        return false;
    }
    CBoundedStreamReader reader(stream, record.End());
    uint32_t count = 0;
    const bool accepted = record.Kind == kTriggerKind && record.Version == kTriggerVersion &&
                          reader.ReadUInt(count) == 4 && count <= reader.GetBytesLeft() / kMinConnectionSize;
    if (accepted) {
        for (uint32_t i = 0; i < count; ++i)
            LoadConnectionStream(*trigger.CreateConnection(), reader, layer);
    }
    byteCount = FinishStreamRecord(stream, record);
    return accepted;
}

uint32_t SkipTriggerStream(IStreamReader& stream)
{
    const uint32_t start = stream.GetPosition();
    SStreamRecord record;
    if (!ReadStreamRecordHeader(stream, record))
        return stream.GetPosition() - start;
    return FinishStreamRecord(stream, record);
}

} // namespace Kelvo
