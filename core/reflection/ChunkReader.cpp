#include "core/reflection/ChunkReader.h"

#include <algorithm>

#include "core/filesystem/ByteOrder.h"
#include "core/reflection/ChunkWriter.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/TriggerDef.h"
#include "core/base/Log.h"

namespace Kelvo {
namespace {

constexpr int kChunkHeaderSize = CChunkWriter::kChunkHeaderSize;

// Smallest entry of each dictionary section: the numbers, an empty name,
// and for fields the value type id.
constexpr uint32_t kTypeEntrySize = 4 + 4;
constexpr uint32_t kOwnedEntrySize = 4 + 4 + 4;
constexpr uint32_t kFieldEntrySize = 4 + 4 + 4 + 2;

template <class T>
std::shared_ptr<T> Lookup(const std::unordered_map<uint32_t, std::shared_ptr<T>>& table, uint32_t number)
{
    auto found = table.find(number);
    return found == table.end() ? nullptr : found->second;
}

std::shared_ptr<CClassTypeInfo> AsClass(const std::shared_ptr<CTypeInfo>& type)
{
    if (!type || !type->IsClassType())
        return {};
    return std::static_pointer_cast<CClassTypeInfo>(type);
}

} // namespace

CChunkReader::~CChunkReader() = default;

void CChunkReader::Reset()
{
    m_Stream.reset();
    m_Content.Attach(nullptr, 0);
    m_Depth = 0;
    m_StreamSize = 0;
    m_TriggerDefs.clear();
    m_Fields.clear();
    m_Types.clear();
    m_Functions.clear();
}

uint32_t CChunkReader::GetPosition() const
{
    return m_Stream ? m_Stream->GetPosition() : 0;
}

uint32_t CChunkReader::GetLimit() const
{
    if (m_Depth == 0)
        return m_StreamSize;
    const SChunk& chunk = m_Stack[m_Depth - 1];
    return chunk.Start + chunk.Size;
}

uint32_t CChunkReader::GetBytesLeft() const
{
    const uint32_t position = GetPosition();
    const uint32_t limit = GetLimit();
    return position < limit ? limit - position : 0;
}

void CChunkReader::MoveTo(uint32_t position)
{
    if (m_Stream)
        m_Stream->Seek(std::min(position, m_StreamSize));
}

bool CChunkReader::Begin(std::shared_ptr<IStreamReader> stream)
{
    if (!stream || m_Stream)
        return false;
    m_Stream = std::move(stream);
    m_StreamSize = m_Stream->GetSize();
    m_Depth = 0;
    m_Content.Attach(m_Stream.get(), m_StreamSize);
    uint32_t magic = 0;
    uint32_t dictionary = 0;
    uint32_t total = 0;
    if (ReadInt(magic) != 4 || magic != CChunkWriter::kMagic || ReadInt(dictionary) != 4 || ReadInt(total) != 4) {
        Reset();
        return false;
    }
    const uint32_t body = GetPosition();
    if (dictionary < body || dictionary > m_StreamSize) {
        Log("%s: class dictionary at %u lies outside the stream", m_Stream->GetName().c_str(), dictionary);
        Reset();
        return false;
    }
    MoveTo(dictionary);
    if (!LoadDictionary()) {
        Log("%s: class dictionary is cut short", m_Stream->GetName().c_str());
        Reset();
        return false;
    }
    MoveTo(body);
    return true;
}

bool CChunkReader::LoadDictionary()
{
    // One section: count and table length, then count entries each read by
    // readEntry (which answers false when the stream ran out).
    auto section = [this](uint32_t entrySize, auto readEntry) {
        uint32_t count = 0;
        uint32_t length = 0;
        if (ReadInt(count) != 4 || ReadInt(length) != 4 || count > GetBytesLeft() / entrySize)
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t number = 0;
            if (ReadInt(number) != 4 || !readEntry(number, number < length))
                return false;
        }
        return true;
    };
    auto readName = [this](std::string& name) {
        uint32_t length = 0;
        const uint32_t position = GetPosition();
        if (ReadInt(length) != 4 || length > GetBytesLeft())
            return false;
        MoveTo(position);
        return ReadString(name) == static_cast<int>(4 + length);
    };
    // Numbers past the stated table length are corrupt and stay unmapped.
    const bool types = section(kTypeEntrySize, [&](uint32_t number, bool valid) {
        std::string name;
        if (!readName(name))
            return false;
        if (valid)
            m_Types[number] = FindTypeByName(name);
        return true;
    });
    const bool triggerDefs = types && section(kOwnedEntrySize, [&](uint32_t number, bool valid) {
        uint32_t owner = 0;
        std::string name;
        if (ReadInt(owner) != 4 || !readName(name))
            return false;
        std::shared_ptr<CClassTypeInfo> type = AsClass(Lookup(m_Types, owner));
        if (valid && type)
            m_TriggerDefs[number] = type->FindTriggerDef(name);
        return true;
    });
    const bool fields = triggerDefs && section(kFieldEntrySize, [&](uint32_t number, bool valid) {
        uint32_t owner = 0;
        std::string fullName;
        uint16_t valueType = 0;
        if (ReadInt(owner) != 4 || !readName(fullName) || ReadShort(valueType) != 2)
            return false;
        std::shared_ptr<CClassTypeInfo> type = AsClass(Lookup(m_Types, owner));
        std::shared_ptr<CClassField> field = type ? type->FindFieldByFullName(fullName) : nullptr;
        // A field that stopped being stored or changed its value type reads as unknown.
        if (valid && field && !(field->GetFlags() & FIELD_FLAGS_NOT_STORED) && field->GetValueTypeId() == valueType)
            m_Fields[number] = field;
        return true;
    });
    return fields && section(kOwnedEntrySize, [&](uint32_t number, bool valid) {
        uint32_t owner = 0;
        std::string signature;
        if (ReadInt(owner) != 4 || !readName(signature))
            return false;
        std::shared_ptr<CClassTypeInfo> type = AsClass(Lookup(m_Types, owner));
        if (valid && type)
            m_Functions[number] = type->FindFunctionBySignature(signature);
        return true;
    });
}

bool CChunkReader::ReadChunk(uint8_t kind, uint8_t& version)
{
    if (!m_Stream)
        return false;
    const uint32_t start = GetPosition();
    const uint32_t limit = GetLimit();
    uint8_t header[kChunkHeaderSize];
    if (GetBytesLeft() < kChunkHeaderSize || m_Stream->Read(header, kChunkHeaderSize) != kChunkHeaderSize) {
        MoveTo(limit);
        return false;
    }
    const uint32_t size = LoadLittleEndian<uint32_t>(header + 2);
    if (size < kChunkHeaderSize || size > limit - start) {
        // The rest of the parent cannot be framed any more.
        Log("%s: chunk of kind %u at %u has size %u, which does not fit; the rest of its parent is skipped",
            m_Stream->GetName().c_str(), header[0], start, size);
        MoveTo(limit);
        return false;
    }
    if (header[0] != kind) {
        MoveTo(start + size);
        return false;
    }
    if (m_Depth == kMaxDepth) {
        Log("%s: chunks nested deeper than %d; the chunk at %u is skipped", m_Stream->GetName().c_str(), kMaxDepth,
            start);
        MoveTo(start + size);
        return false;
    }
    SChunk& chunk = m_Stack[m_Depth++];
    chunk.Kind = header[0];
    chunk.Version = header[1];
    chunk.Size = size;
    chunk.Start = start;
    m_Content.SetEnd(GetLimit());
    version = header[1];
    return true;
}

bool CChunkReader::EndChunk()
{
    if (!m_Stream || m_Depth == 0)
        return false;
    const SChunk& chunk = m_Stack[m_Depth - 1];
    const uint32_t end = chunk.Start + chunk.Size;
    if (GetPosition() < end)
        MoveTo(end);
    --m_Depth;
    m_Content.SetEnd(GetLimit());
    return true;
}

int CChunkReader::ReadByte(uint8_t& value)
{
    return m_Content.ReadUChar(value);
}

int CChunkReader::ReadShort(uint16_t& value)
{
    int16_t read = 0;
    const int count = m_Content.ReadShort(read);
    if (count == 2)
        value = static_cast<uint16_t>(read);
    return count;
}

int CChunkReader::ReadInt(uint32_t& value)
{
    return m_Content.ReadUInt(value);
}

int CChunkReader::ReadString(std::string& value)
{
    return m_Content.ReadString(value);
}

int CChunkReader::ReadGuid(MESK_GUID& id)
{
    uint8_t bytes[MESK_GUID::kByteSize] = {};
    const int count = m_Content.Read(bytes, 16);
    if (count == 16)
        id = MESK_GUID::FromBytes(bytes);
    return count;
}

std::shared_ptr<CTypeInfo> CChunkReader::ReadTypeRef()
{
    uint16_t number = 0;
    return ReadShort(number) == 2 ? Lookup(m_Types, number) : nullptr;
}

std::shared_ptr<CClassField> CChunkReader::ReadFieldRef()
{
    uint32_t number = 0;
    return ReadInt(number) == 4 ? Lookup(m_Fields, number) : nullptr;
}

std::shared_ptr<CFunctionDef> CChunkReader::ReadFunctionRef()
{
    uint16_t number = 0;
    return ReadShort(number) == 2 ? Lookup(m_Functions, number) : nullptr;
}

std::shared_ptr<CTriggerDef> CChunkReader::ReadTriggerDefRef()
{
    uint16_t number = 0;
    return ReadShort(number) == 2 ? Lookup(m_TriggerDefs, number) : nullptr;
}

} // namespace Kelvo
