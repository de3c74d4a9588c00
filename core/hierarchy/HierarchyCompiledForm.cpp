// The binary forms of object trees: the compiled map (chunks with a class
// dictionary) and the subtree stream that carries copies through memory.
#include "core/hierarchy/Hierarchy.h"

#include "core/reflection/ObjectRegistry.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/ChildNameIndex.h"
#include "core/hierarchy/HierarchyLocks.h"
#include "core/hierarchy/MapFileSupport.h"
#include "core/hierarchy/ReservedIds.h"
#include "core/hierarchy/TreeWalker.h"
#include "core/hierarchy/UnreadNamesLog.h"
#include "core/reflection/BoundedStreamReader.h"
#include "core/reflection/ChunkReader.h"
#include "core/reflection/ChunkWriter.h"
#include "core/reflection/StreamRecord.h"
#include "core/reflection/UnreadNames.h"
#include "core/base/Log.h"

namespace Kelvo {
namespace {

constexpr uint8_t kMapKind = 7;
constexpr uint8_t kMapVersion = 1;
constexpr uint8_t kRecordKind = 2;
constexpr uint8_t kRecordVersion = 1;
constexpr uint8_t kFieldsKind = 3;

constexpr uint16_t kDynamicFlag = 0x1;
constexpr uint16_t kEditorOnlyFlag = 0x2;
constexpr uint32_t kMaxCompiledChildren = 0xFFFF;

// The smallest records, to refuse counts the bytes left cannot hold: header,
// class, empty name, id, flags, the smallest field block, child count.
constexpr uint32_t kMinCompiledRecord = 6 + 2 + 4 + 16 + 2 + 11 + 2;
// Header, two empty names, id, dynamic byte, the smallest field block, child count.
constexpr uint32_t kMinStreamRecord = 6 + 4 + 4 + 20 + 1 + 14 + 4;

std::vector<std::shared_ptr<CHierarchyObject>> PreOrder(const std::shared_ptr<CHierarchyObject>& start)
{
    std::vector<std::shared_ptr<CHierarchyObject>> objects;
    for (CTreeWalker walker(start); auto object = walker.GetCurrent(); walker.Next())
        objects.push_back(std::move(object));
    return objects;
}

// The objects of the tree once each has prepared for the save, which may
// change the tree.
std::vector<std::shared_ptr<CHierarchyObject>> PreparedForSave(const std::shared_ptr<CHierarchyObject>& start)
{
    for (const std::shared_ptr<CHierarchyObject>& object : PreOrder(start))
        object->PrepareSave();
    return PreOrder(start);
}

uint32_t ChildrenToStore(const CHierarchyObject& object, bool withChildren, uint32_t limit)
{
    if (!withChildren)
        return 0;
    const uint32_t count = static_cast<uint32_t>(object.GetChildCount());
    if (count <= limit)
        return count;
    Log("%s has %u children; only the first %u are stored", object.GetName().c_str(), count, limit);
    return limit;
}

} // namespace

// --- Compiled form ---

void CHierarchy::WriteCompiledRecord(CChunkWriter& writer, const std::shared_ptr<CHierarchyObject>& object,
                                     bool withChildren)
{
    writer.BeginChunk(kRecordKind, kRecordVersion);
    writer.WriteTypeRef(object->GetTypeInfo());
    writer.WriteString(object->GetName());
    writer.WriteGuid(object->GetGUID());
    writer.WriteShort(object->IsDynamic() ? kDynamicFlag : 0);
    object->SaveBinary(writer);
    const uint32_t children = ChildrenToStore(*object, withChildren, kMaxCompiledChildren);
    writer.WriteShort(static_cast<uint16_t>(children));
    for (uint32_t i = 0; i < children; ++i)
        WriteCompiledRecord(writer, object->GetChild(static_cast<int>(i)), true);
    writer.EndChunk();
}

bool CHierarchy::SaveBinary(const std::shared_ptr<IStreamWriter>& writer)
{
    CChunkWriter chunks;
    if (!chunks.Begin(writer))
        return false;
    {
        // The background saver walks the child lists while the main thread
        // may edit them; every edit takes this lock, so the walk sees each whole.
        ScopedLock lock(GetHierarchyLock());
        std::shared_ptr<CHierarchyObject> root = GetRoot();
        chunks.BeginChunk(kMapKind, kMapVersion);
        const uint32_t countPosition = chunks.GetPosition();
        chunks.WriteInt(0);
        const std::vector<std::shared_ptr<CHierarchyObject>> objects = PreparedForSave(root);
        for (const auto& object : objects)
            chunks.WriteGuid(object->GetGUID());
        chunks.PatchInt(static_cast<uint32_t>(objects.size()), countPosition);
        chunks.WriteInt(1);
        WriteCompiledRecord(chunks, root, true);
        chunks.EndChunk();
    }
    if (!chunks.Finish()) {
        Log("Map %s: the compiled form could not be written", m_Name.c_str());
        return false;
    }
    m_Modified = false;
    return true;
}

bool CHierarchy::SaveBinaryArgs(const std::shared_ptr<IStreamWriter>& writer)
{
    return SaveBinary(writer);
}

bool CHierarchy::ReadCompiledIdTable(CChunkReader& reader, GuidMap& idMap, CReservedIds& reserved)
{
    uint32_t count = 0;
    if (reader.ReadInt(count) != 4 || count > reader.GetBytesLeft() / 16)
        return false;
    std::vector<MESK_GUID> ids(count);
    for (MESK_GUID& id : ids)
        reader.ReadGuid(id);
    CObjectRegistry& registry = GetObjectRegistry();
    registry.EnterLock();
    ReserveLoadedIds(ids, idMap, reserved);
    registry.LeaveLock();
    return true;
}

namespace {

// The child count of a record, 0 when the bytes left cannot hold that many.
uint16_t ReadCompiledChildCount(CChunkReader& reader)
{
    uint16_t children = 0;
    reader.ReadShort(children);
    return children > reader.GetBytesLeft() / kMinCompiledRecord ? 0 : children;
}

// The objects stored under the record whose fields are next, read past them.
// The depth is bounded by the reader's chunk stack.
uint32_t CountCompiledBelow(CChunkReader& reader)
{
    uint8_t version = 0;
    if (reader.ReadChunk(kFieldsKind, version))
        reader.EndChunk();
    uint32_t count = 0;
    for (uint16_t i = ReadCompiledChildCount(reader); i > 0; --i) {
        if (!reader.ReadChunk(kRecordKind, version))
            continue;
        std::string name;
        MESK_GUID id;
        uint16_t flags = 0;
        reader.ReadTypeRef();
        reader.ReadString(name);
        reader.ReadGuid(id);
        reader.ReadShort(flags);
        count += 1 + CountCompiledBelow(reader);
        reader.EndChunk();
    }
    return count;
}

// The head of an object record: opens its chunk and reads the class (a class
// record, else the chunk is left and nothing is answered), name, id and flags.
// A class the dictionary names but the program lacks is kept by name, with
// the count of the objects skipped under it.
struct SCompiledRecordHead
{
    std::shared_ptr<CClassTypeInfo> Type;
    std::string Name;
    MESK_GUID Id;
    uint16_t Flags = 0;
    std::string MissingClass;
    uint32_t SkippedBelow = 0;
};

bool ReadCompiledRecordHead(CChunkReader& reader, SCompiledRecordHead& head)
{
    uint8_t version = 0;
    if (!reader.ReadChunk(kRecordKind, version))
        return false;
    std::shared_ptr<CTypeInfo> type = version == kRecordVersion ? reader.ReadTypeRef() : nullptr;
    if (!type && version == kRecordVersion) {
        head.MissingClass = reader.GetTypeName(reader.GetLastRefNumber());
        if (!head.MissingClass.empty()) {
            reader.ReadString(head.Name);
            reader.ReadGuid(head.Id);
            reader.ReadShort(head.Flags);
            head.SkippedBelow = CountCompiledBelow(reader);
        }
    }
    if (!type || !type->IsClassType()) {
        reader.EndChunk();
        return false;
    }
    head.Type = std::static_pointer_cast<CClassTypeInfo>(type);
    reader.ReadString(head.Name);
    reader.ReadGuid(head.Id);
    reader.ReadShort(head.Flags);
    return true;
}

} // namespace

std::shared_ptr<CHierarchyObject> CHierarchy::ReadCompiledRecord(CChunkReader& reader,
                                                                 const std::shared_ptr<CHierarchyObject>& parent,
                                                                 const GuidMap& idMap, CReservedIds& reserved,
                                                                 CChildNameIndex* siblings)
{
    SCompiledRecordHead head;
    if (!ReadCompiledRecordHead(reader, head)) {
        if (!head.MissingClass.empty() && (!(head.Flags & kEditorOnlyFlag) || m_Editor))
            LogUnknownClass(ReadingFileName(), StoredObjectPath(parent ? parent : m_Root, head.Name),
                            head.MissingClass, head.SkippedBelow);
        return {};
    }
    std::shared_ptr<CHierarchyObject> object;
    if (!(head.Flags & kEditorOnlyFlag) || m_Editor) {
        CIdReservation reservation;
        const MESK_GUID id = LoadedId(head.Id, idMap, reserved, reservation);
        if (!siblings) {
            object = CreateObjectOfClass(id, head.Name, head.Type, parent, true, &reservation);
        } else {
            // The name is counted before the object is made; a clash picks
            // a free name, and an object not made takes its name back.
            if (!siblings->AddIfFree(head.Name)) {
                std::string base;
                int64_t counter = 0;
                SplitNameCounter(head.Name, base, counter);
                head.Name = siblings->FirstFreeName(base, counter);
                siblings->Add(head.Name);
            }
            object = MakeObject(id, head.Name, head.Type, parent, true, &reservation);
            if (!object)
                siblings->Remove(head.Name);
        }
    }
    if (!object) {
        reader.EndChunk();
        return {};
    }
    object->SetDynamic((head.Flags & kDynamicFlag) != 0);
    SUnreadNames unread;
    {
        CUnreadNamesScope collecting(unread);
        object->LoadBinary(reader, idMap);
    }
    LogUnreadNames(ReadingFileName(), *object, unread);
    if (const uint16_t children = ReadCompiledChildCount(reader)) {
        // The children's names are checked against one index for the whole
        // list, kept here, instead of the object's own on every creation.
        // A list that gained children by other means leaves the check to the map.
        CChildNameIndex names(*object, children);
        for (uint16_t i = children; i > 0; --i) {
            const bool indexed = names.GetTotal() == static_cast<size_t>(object->GetChildCount());
            ReadCompiledRecord(reader, object, idMap, reserved, indexed ? &names : nullptr);
        }
    }
    reader.EndChunk();
    return object;
}

void CHierarchy::ReadCompiledRootChildren(CChunkReader& reader, const std::shared_ptr<CHierarchyObject>& parent,
                                          const GuidMap& idMap, CReservedIds& reserved,
                                          std::vector<std::shared_ptr<CHierarchyObject>>& loaded)
{
    SCompiledRecordHead head;
    if (!ReadCompiledRecordHead(reader, head))
        return;
    uint8_t version = 0;
    if (reader.ReadChunk(kFieldsKind, version))
        reader.EndChunk();
    // The parent is the map's already: its names are checked by the map, which
    // sees children other threads add meanwhile.
    for (uint16_t i = ReadCompiledChildCount(reader); i > 0; --i)
        if (std::shared_ptr<CHierarchyObject> object = ReadCompiledRecord(reader, parent, idMap, reserved, nullptr))
            loaded.push_back(std::move(object));
    reader.EndChunk();
}

void CHierarchy::ReadCompiled(CChunkReader& reader, const std::shared_ptr<CHierarchyObject>& parent)
{
    uint8_t version = 0;
    if (!reader.ReadChunk(kMapKind, version))
        return;
    GuidMap idMap;
    CReservedIds reserved;
    if (version != kMapVersion || !ReadCompiledIdTable(reader, idMap, reserved)) {
        reader.EndChunk();
        return;
    }
    std::vector<std::shared_ptr<CHierarchyObject>> loaded;
    const std::shared_ptr<CHierarchyObject> previousRoot = m_Root;
    uint32_t roots = 0;
    reader.ReadInt(roots);
    if (roots == 1) {
        if (parent)
            ReadCompiledRootChildren(reader, parent, idMap, reserved, loaded);
        else if (std::shared_ptr<CHierarchyObject> root = ReadCompiledRecord(reader, nullptr, idMap, reserved, nullptr))
            loaded.push_back(std::move(root));
    }
    reader.EndChunk();
    FinishLoaded(loaded, idMap, previousRoot);
}

// --- Subtree stream ---

uint32_t CHierarchy::WriteStreamRecord(IStreamWriter& stream, const std::shared_ptr<CHierarchyObject>& object,
                                       bool withChildren)
{
    CRecordWriter writer(stream);
    const uint32_t sizePosition = writer.BeginRecord(kRecordKind, kRecordVersion);
    writer.WriteString(object->GetName());
    writer.WriteString(object->GetClassName());
    writer.WriteGuid(object->GetGUID());
    writer.WriteByte(object->IsDynamic() ? 1 : 0);
    uint32_t written = 0;
    object->SaveStream(stream, written);
    writer.Add(written);
    const uint32_t children = ChildrenToStore(*object, withChildren, UINT32_MAX);
    writer.WriteInt(children);
    for (uint32_t i = 0; i < children; ++i)
        writer.Add(WriteStreamRecord(stream, object->GetChild(static_cast<int>(i)), true));
    return writer.EndRecord(sizePosition, 0);
}

void CHierarchy::SaveSubtreeStream(const std::shared_ptr<IStreamWriter>& stream,
                                   const std::shared_ptr<CHierarchyObject>& object)
{
    if (!stream || !object)
        return;
    CRecordWriter writer(*stream);
    const uint32_t sizePosition = writer.BeginRecord(kMapKind, kMapVersion);
    const uint32_t countPosition = writer.GetPosition();
    writer.WriteInt(0);
    const std::vector<std::shared_ptr<CHierarchyObject>> objects = PreparedForSave(object);
    for (const auto& member : objects)
        writer.WriteGuid(member->GetGUID());
    writer.WriteInt(1);
    writer.Add(WriteStreamRecord(*stream, object, true));
    writer.EndRecord(sizePosition, 0);
    writer.PatchInt(countPosition, static_cast<uint32_t>(objects.size()));
}

bool CHierarchy::ReadStreamIdTable(IStreamReader& stream, GuidMap& idMap, CReservedIds& reserved)
{
    uint32_t count = 0;
    if (stream.ReadUInt(count) != 4 || count > (stream.GetSize() - stream.GetPosition()) / MESK_GUID::kByteSize)
        return false;
    std::vector<MESK_GUID> ids(count);
    for (MESK_GUID& id : ids)
        ReadStreamGuid(stream, id);
    CObjectRegistry& registry = GetObjectRegistry();
    registry.EnterLock();
    ReserveLoadedIds(ids, idMap, reserved);
    registry.LeaveLock();
    return true;
}

std::shared_ptr<CHierarchyObject> CHierarchy::ReadStreamRecord(IStreamReader& stream,
                                                               const std::shared_ptr<CHierarchyObject>& parent,
                                                               const GuidMap& idMap, CReservedIds& reserved, int depth)
{
    SStreamRecord record;
    if (!ReadStreamRecordHeader(stream, record))
        return {};
    if (record.Kind != kRecordKind || record.Version != kRecordVersion || depth >= kMaxStoredDepth) {
        FinishStreamRecord(stream, record);
        return {};
    }
    CBoundedStreamReader reader(stream, record.End());
    std::string name;
    std::string className;
    MESK_GUID id;
    uint8_t dynamic = 0;
    reader.ReadString(name);
    reader.ReadString(className);
    std::shared_ptr<CHierarchyObject> object;
    CIdReservation reservation;
    if (ReadStreamGuid(reader, id) && reader.ReadUChar(dynamic) == 1)
        object = CreateObjectByClassName(LoadedId(id, idMap, reserved, reservation), name, className, parent, true);
    if (!object) {
        FinishStreamRecord(stream, record);
        return {};
    }
    object->SetDynamic(dynamic != 0);
    uint32_t consumed = 0;
    object->LoadStream(reader, idMap, consumed);
    uint32_t children = 0;
    reader.ReadUInt(children);
    if (children > reader.GetBytesLeft() / kMinStreamRecord)
        children = 0;
    for (uint32_t i = 0; i < children; ++i)
        ReadStreamRecord(reader, object, idMap, reserved, depth + 1);
    FinishStreamRecord(stream, record);
    return object;
}

void CHierarchy::ReadStreamRootChildren(IStreamReader& stream, const std::shared_ptr<CHierarchyObject>& parent,
                                        const GuidMap& idMap, CReservedIds& reserved,
                                        std::vector<std::shared_ptr<CHierarchyObject>>& loaded)
{
    SStreamRecord record;
    if (!ReadStreamRecordHeader(stream, record))
        return;
    CBoundedStreamReader reader(stream, record.End());
    std::string text;
    reader.ReadString(text);
    reader.ReadString(text);
    reader.Skip(MESK_GUID::kByteSize + 1);
    SStreamRecord fields;
    if (ReadStreamRecordHeader(reader, fields))
        FinishStreamRecord(reader, fields);
    uint32_t children = 0;
    reader.ReadUInt(children);
    if (children > reader.GetBytesLeft() / kMinStreamRecord)
        children = 0;
    for (uint32_t i = 0; i < children; ++i)
        if (std::shared_ptr<CHierarchyObject> object = ReadStreamRecord(reader, parent, idMap, reserved, 1))
            loaded.push_back(std::move(object));
    FinishStreamRecord(stream, record);
}

namespace {

// Opens the stream's map record; false (the record skipped) for another kind.
bool ReadSubtreeHeader(IStreamReader& stream, SStreamRecord& record)
{
    // Stored objects cut inside their header are damage told as any other
    // cut is; a longer cut is told by the header's size.
    constexpr uint32_t kSubtreeHeaderSize = 6;
    if (stream.GetSize() - stream.GetPosition() < kSubtreeHeaderSize) {
        Log("%s: %u bytes is too short for stored objects", stream.GetName().c_str(),
            stream.GetSize() - stream.GetPosition());
        stream.Seek(stream.GetSize());
        return false;
    }
    if (!ReadStreamRecordHeader(stream, record))
        return false;
    if (record.Kind == kMapKind && record.Version == kMapVersion)
        return true;
    FinishStreamRecord(stream, record);
    return false;
}

} // namespace

void CHierarchy::LoadObjectsFromMemory(const std::shared_ptr<IStreamReader>& stream,
                                       const std::shared_ptr<CHierarchyObject>& parent)
{
    if (!stream)
        return;
    std::shared_ptr<CMemoryStreamReader> memory = ReadWholeStream(stream);
    SStreamRecord record;
    if (!ReadSubtreeHeader(*memory, record))
        return;
    CBoundedStreamReader reader(*memory, record.End());
    GuidMap idMap;
    CReservedIds reserved;
    uint32_t count = 0;
    if (!ReadStreamIdTable(reader, idMap, reserved) || reader.ReadUInt(count) != 4 || count != 1)
        return;
    std::vector<std::shared_ptr<CHierarchyObject>> loaded;
    const std::shared_ptr<CHierarchyObject> previousRoot = m_Root;
    if (parent)
        ReadStreamRootChildren(reader, parent, idMap, reserved, loaded);
    else if (std::shared_ptr<CHierarchyObject> object = ReadStreamRecord(reader, nullptr, idMap, reserved, 0))
        loaded.push_back(std::move(object));
    FinishLoaded(loaded, idMap, previousRoot);
}

bool CHierarchy::LoadObjectsFromStream(const std::shared_ptr<IStreamReader>& stream,
                                       const std::shared_ptr<CHierarchyObject>& parent, SMapLoadResult* result)
{
    if (!stream)
        return false;
    std::shared_ptr<CMemoryStreamReader> memory = ReadWholeStream(stream);
    SStreamRecord record;
    if (!ReadSubtreeHeader(*memory, record))
        return false;
    CBoundedStreamReader reader(*memory, record.End());
    auto idMap = std::make_shared<CGuidReplacer>();
    CReservedIds reserved;
    uint32_t count = 0;
    if (!ReadStreamIdTable(reader, *idMap, reserved) || reader.ReadUInt(count) != 4 ||
        count > reader.GetBytesLeft() / kMinStreamRecord)
        count = 0;
    std::vector<std::shared_ptr<CHierarchyObject>> loaded;
    const std::shared_ptr<CHierarchyObject> previousRoot = m_Root;
    for (uint32_t i = 0; i < count; ++i)
        if (std::shared_ptr<CHierarchyObject> object = ReadStreamRecord(reader, parent, *idMap, reserved, 0))
            loaded.push_back(std::move(object));
    FinishLoaded(loaded, *idMap, previousRoot);
    if (result && result->m_WantIdMap)
        result->m_IdMap = idMap;
    return true;
}

void CHierarchy::LoadObjectsFromStreamArgs(const std::shared_ptr<IStreamReader>& stream,
                                           const std::shared_ptr<CHierarchyObject>& parent)
{
    SMapLoadResult result;
    LoadObjectsFromStream(stream, parent, &result);
}

} // namespace Kelvo
