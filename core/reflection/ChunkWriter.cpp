#include "core/reflection/ChunkWriter.h"

#include <algorithm>

#include "core/filesystem/ByteOrder.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/TriggerDef.h"
#include "core/base/Log.h"

namespace Kelvo {
namespace {

constexpr int32_t kMaxNumber16 = 0xFFFF;

// The highest running number of each kind of record the program holds, so
// that the tables are sized once and the dictionary carries their length.
struct SHighestNumbers
{
    int32_t Types = 0;
    int32_t TriggerDefs = 0;
    int32_t Fields = 0;
    int32_t Functions = 0;
};

SHighestNumbers FindHighestNumbers()
{
    SHighestNumbers highest;
    for (CTypeInfo* record = CTypeInfo::GetFirstRecord(); record; record = record->GetNextRecord()) {
        highest.Types = std::max(highest.Types, record->GetTypeNumber());
        if (!record->IsClassType())
            continue;
        const auto* type = static_cast<const CClassTypeInfo*>(record);
        for (int i = 0; i < type->GetOwnFieldCount(); ++i)
            highest.Fields = std::max(highest.Fields, type->GetOwnFieldAt(i)->GetFieldNumber());
        for (int i = 0; i < type->GetFunctionCount(); ++i)
            highest.Functions = std::max(highest.Functions, type->GetFunctionAt(i)->GetFunctionNumber());
        for (int i = 0; i < type->GetTriggerDefCount(); ++i)
            highest.TriggerDefs = std::max(highest.TriggerDefs, type->GetTriggerDefAt(i)->GetNumber());
    }
    return highest;
}

template <class T>
void Note(std::vector<std::shared_ptr<T>>& table, int32_t number, const std::shared_ptr<T>& record)
{
    if (number < 0)
        return;
    if (static_cast<size_t>(number) >= table.size())
        table.resize(static_cast<size_t>(number) + 1);
    table[static_cast<size_t>(number)] = record;
}

template <class T>
int32_t OwnerNumber(const T& record)
{
    std::shared_ptr<CClassTypeInfo> owner = record.GetOwnerType();
    return owner ? owner->GetTypeNumber() : 0;
}

} // namespace

CChunkWriter::~CChunkWriter() = default;

void CChunkWriter::Reset()
{
    m_Stream.reset();
    m_Depth = 0;
    m_Overflow = 0;
    m_TriggerDefs.clear();
    m_Fields.clear();
    m_Types.clear();
    m_Functions.clear();
}

bool CChunkWriter::Begin(std::shared_ptr<IStreamWriter> stream)
{
    if (!stream || m_Stream)
        return false;
    m_Stream = std::move(stream);
    m_Depth = 0;
    m_Overflow = 0;
    m_Total = 0;
    m_ChunksWritten = 0;
    m_Failed = false;
    const SHighestNumbers highest = FindHighestNumbers();
    m_Types.assign(static_cast<size_t>(highest.Types) + 1, nullptr);
    m_TriggerDefs.assign(static_cast<size_t>(highest.TriggerDefs) + 1, nullptr);
    m_Fields.assign(static_cast<size_t>(highest.Fields) + 1, nullptr);
    m_Functions.assign(static_cast<size_t>(highest.Functions) + 1, nullptr);
    m_HeaderPosition = m_Stream->GetPosition();
    WriteInt(kMagic);
    WriteInt(0);
    WriteInt(0);
    return true;
}

int CChunkWriter::Count(int written)
{
    if (written < 0) {
        m_Failed = true;
        return written;
    }
    m_Total += static_cast<uint32_t>(written);
    if (m_Depth > 0)
        m_Stack[m_Depth - 1].Size += static_cast<uint32_t>(written);
    return written;
}

bool CChunkWriter::BeginChunk(uint8_t kind, uint8_t version)
{
    if (!m_Stream)
        return false;
    if (m_Depth == kMaxDepth || m_Overflow > 0) {
        if (m_Overflow == 0)
            Log("Chunk writer: chunks nested deeper than %d; the stream is not valid", kMaxDepth);
        ++m_Overflow;
        m_Failed = true;
        return false;
    }
    SChunk& chunk = m_Stack[m_Depth];
    chunk.Kind = kind;
    chunk.Version = version;
    chunk.Start = m_Stream->GetPosition();
    uint8_t header[kChunkHeaderSize] = {kind, version};
    // The placeholder holds the bytes counted so far; EndChunk overwrites it.
    StoreLittleEndian<uint32_t>(2, header + 2);
    const int written = m_Stream->Write(header, kChunkHeaderSize);
    if (written != kChunkHeaderSize)
        m_Failed = true;
    chunk.Size = kChunkHeaderSize;
    m_Total += kChunkHeaderSize;
    ++m_Depth;
    ++m_ChunksWritten;
    return true;
}

bool CChunkWriter::EndChunk()
{
    if (m_Overflow > 0) {
        --m_Overflow;
        return false;
    }
    if (!m_Stream || m_Depth == 0)
        return false;
    const SChunk& chunk = m_Stack[m_Depth - 1];
    uint8_t size[4];
    StoreLittleEndian(chunk.Size, size);
    if (m_Stream->WriteAt(chunk.Start + 2, size, 4) != 4)
        m_Failed = true;
    --m_Depth;
    if (m_Depth > 0)
        m_Stack[m_Depth - 1].Size += chunk.Size;
    return true;
}

int CChunkWriter::WriteByte(uint8_t value)
{
    return m_Stream ? m_Content.WriteChar(static_cast<char>(value)) : 0;
}

int CChunkWriter::WriteShort(uint16_t value)
{
    return m_Stream ? m_Content.WriteShort(static_cast<int16_t>(value)) : 0;
}

int CChunkWriter::WriteInt(uint32_t value)
{
    return m_Stream ? m_Content.WriteUInt(value) : 0;
}

int CChunkWriter::WriteString(const std::string& value)
{
    return m_Stream ? m_Content.WriteString(value) : 0;
}

int CChunkWriter::WriteGuid(const MESK_GUID& id)
{
    if (!m_Stream)
        return 0;
    uint8_t bytes[MESK_GUID::kByteSize];
    id.ToBytes(bytes);
    return m_Content.Write(bytes, 16);
}

bool CChunkWriter::Patch(const void* bytes, int size, uint32_t position)
{
    if (!m_Stream || m_Depth == 0)
        return false;
    const SChunk& chunk = m_Stack[m_Depth - 1];
    const uint64_t end = static_cast<uint64_t>(chunk.Start) + chunk.Size;
    if (position < chunk.Start + kChunkHeaderSize || position + static_cast<uint64_t>(size) > end)
        return false;
    return m_Stream->WriteAt(position, bytes, size) == size;
}

bool CChunkWriter::PatchInt(uint32_t value, uint32_t position)
{
    uint8_t bytes[4];
    StoreLittleEndian(value, bytes);
    return Patch(bytes, 4, position);
}

bool CChunkWriter::PatchShort(uint16_t value, uint32_t position)
{
    uint8_t bytes[2];
    StoreLittleEndian(value, bytes);
    return Patch(bytes, 2, position);
}

uint32_t CChunkWriter::GetPosition() const
{
    return m_Stream ? m_Stream->GetPosition() : 0;
}

int CChunkWriter::WriteNumber16(int32_t number)
{
    if (number < 0 || number > kMaxNumber16) {
        Log("Chunk writer: record number %d does not fit a 16-bit reference", number);
        m_Failed = true;
        number = 0;
    }
    return WriteShort(static_cast<uint16_t>(number));
}

void CChunkWriter::NoteType(const std::shared_ptr<CTypeInfo>& type)
{
    if (type)
        Note(m_Types, type->GetTypeNumber(), type);
}

int CChunkWriter::WriteTypeRef(const std::shared_ptr<CTypeInfo>& type)
{
    NoteType(type);
    return WriteNumber16(type ? type->GetTypeNumber() : 0);
}

int CChunkWriter::WriteFieldRef(const std::shared_ptr<CClassField>& field)
{
    if (!field)
        return WriteInt(0);
    NoteType(field->GetOwnerType());
    Note(m_Fields, field->GetFieldNumber(), field);
    return WriteInt(static_cast<uint32_t>(field->GetFieldNumber()));
}

int CChunkWriter::WriteFunctionRef(const std::shared_ptr<CFunctionDef>& definition)
{
    if (!definition)
        return WriteNumber16(0);
    NoteType(definition->GetOwnerType());
    Note(m_Functions, definition->GetFunctionNumber(), definition);
    return WriteNumber16(definition->GetFunctionNumber());
}

int CChunkWriter::WriteTriggerDefRef(const std::shared_ptr<CTriggerDef>& definition)
{
    if (!definition)
        return WriteNumber16(0);
    NoteType(definition->GetOwnerType());
    Note(m_TriggerDefs, definition->GetNumber(), definition);
    return WriteNumber16(definition->GetNumber());
}

void CChunkWriter::WriteDictionary()
{
    // One section: placeholder count, table length, entries; then the count.
    auto section = [this](const auto& table, auto writeEntry) {
        const uint32_t countPosition = m_Stream->GetPosition();
        WriteInt(0);
        WriteInt(static_cast<uint32_t>(table.size()));
        uint32_t count = 0;
        for (size_t number = 0; number < table.size(); ++number) {
            if (!table[number])
                continue;
            WriteInt(static_cast<uint32_t>(number));
            writeEntry(*table[number]);
            ++count;
        }
        uint8_t bytes[4];
        StoreLittleEndian(count, bytes);
        if (m_Stream->WriteAt(countPosition, bytes, 4) != 4)
            m_Failed = true;
    };
    section(m_Types, [this](const CTypeInfo& type) { WriteString(type.GetName()); });
    section(m_TriggerDefs, [this](const CTriggerDef& definition) {
        WriteInt(static_cast<uint32_t>(OwnerNumber(definition)));
        WriteString(definition.GetName());
    });
    section(m_Fields, [this](const CClassField& field) {
        WriteInt(static_cast<uint32_t>(OwnerNumber(field)));
        WriteString(field.GetFullName());
        WriteShort(static_cast<uint16_t>(field.GetValueTypeId()));
    });
    section(m_Functions, [this](const CFunctionDef& definition) {
        WriteInt(static_cast<uint32_t>(OwnerNumber(definition)));
        WriteString(definition.GetSignature());
    });
}

bool CChunkWriter::Finish()
{
    if (!m_Stream || m_Depth > 0 || m_Overflow > 0)
        return false;
    const uint32_t dictionary = m_Stream->GetPosition();
    WriteDictionary();
    uint8_t bytes[4];
    StoreLittleEndian(dictionary, bytes);
    if (m_Stream->WriteAt(m_HeaderPosition + 4, bytes, 4) != 4)
        m_Failed = true;
    StoreLittleEndian(m_Total, bytes);
    if (m_Stream->WriteAt(m_HeaderPosition + 8, bytes, 4) != 4)
        m_Failed = true;
    Reset();
    return !m_Failed;
}

int CChunkWriter::CContentWriter::Write(const void* buffer, int size)
{
    return m_Owner.m_Stream ? m_Owner.Count(m_Owner.m_Stream->Write(buffer, size)) : -1;
}

int CChunkWriter::CContentWriter::WriteAt(uint32_t offset, const void* buffer, int size)
{
    return m_Owner.m_Stream ? m_Owner.m_Stream->WriteAt(offset, buffer, size) : -1;
}

} // namespace Kelvo
