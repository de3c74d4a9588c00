#include "core/reflection/ChunkReader.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/MemoryStream.h"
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

bool BelongsTo(const CClassField& field, const CClassTypeInfo& type)
{
    std::shared_ptr<CClassTypeInfo> owner = field.GetOwnerType();
    return owner && type.IsDerivedFrom(owner.get());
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
    m_Owned.clear();
    m_Bytes.Attach(nullptr, 0, &m_Name);
    m_Depth = 0;
    m_TriggerDefs.clear();
    m_Fields.clear();
    m_Types.clear();
    m_Functions.clear();
    m_UnmappedTypes.clear();
    m_UnmappedFields.clear();
    m_UnmappedTriggerDefs.clear();
    m_LastRefNumber = 0;
    m_NumbersOfFields.clear();
    m_ClassFields.clear();
    m_LastClass = nullptr;
    m_LastFields = nullptr;
}

uint32_t CChunkReader::GetLimit() const
{
    if (m_Depth == 0)
        return UINT32_MAX;
    const SChunk& chunk = m_Stack[m_Depth - 1];
    return chunk.Start + chunk.Size;
}

bool CChunkReader::Begin(std::shared_ptr<IStreamReader> stream)
{
    if (!stream || m_Stream)
        return false;
    m_Stream = std::move(stream);
    m_Name = m_Stream->GetName();
    const uint32_t start = m_Stream->GetPosition();
    const uint32_t size = m_Stream->GetSize();
    const uint32_t length = start < size ? size - start : 0;
    if (auto* memory = dynamic_cast<CMemoryStreamReader*>(m_Stream.get());
        memory && memory->GetData().size() == size) {
        m_Bytes.Attach(memory->GetData().data() + (size - length), length, &m_Name);
    } else {
        m_Owned.resize(std::min<uint32_t>(length, INT_MAX));
        m_Owned.resize(static_cast<size_t>(std::max(m_Stream->Read(m_Owned.data(), static_cast<int>(m_Owned.size())), 0)));
        m_Bytes.Attach(m_Owned.data(), static_cast<uint32_t>(m_Owned.size()), &m_Name);
    }
    m_Depth = 0;
    uint32_t magic = 0;
    uint32_t dictionary = 0;
    uint32_t total = 0;
    if (ReadInt(magic) != 4 || magic != CChunkWriter::kMagic || ReadInt(dictionary) != 4 || ReadInt(total) != 4) {
        Reset();
        return false;
    }
    const uint32_t body = GetPosition();
    if (dictionary < body || dictionary > m_Bytes.GetLimit()) {
        Log("%s: class dictionary at %u lies outside the stream", m_Name.c_str(), dictionary);
        Reset();
        return false;
    }
    MoveTo(dictionary);
    if (!LoadDictionary()) {
        Log("%s: class dictionary is cut short", m_Name.c_str());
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
            if (!(m_Types[number] = FindTypeByName(name)))
                m_UnmappedTypes[number] = std::move(name);
        return true;
    });
    const bool triggerDefs = types && section(kOwnedEntrySize, [&](uint32_t number, bool valid) {
        uint32_t owner = 0;
        std::string name;
        if (ReadInt(owner) != 4 || !readName(name))
            return false;
        std::shared_ptr<CClassTypeInfo> type = AsClass(Lookup(m_Types, owner));
        std::shared_ptr<CTriggerDef> definition = valid && type ? type->FindTriggerDef(name) : nullptr;
        if (definition)
            m_TriggerDefs[number] = std::move(definition);
        else if (valid)
            m_UnmappedTriggerDefs[number] = std::move(name);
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
        else if (valid)
            m_UnmappedFields[number] = std::move(fullName);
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
    const uint32_t limit = m_Bytes.GetLimit();
    const uint8_t* header = m_Bytes.Take(kChunkHeaderSize);
    if (!header) {
        MoveTo(limit);
        return false;
    }
    const uint32_t size = LoadLittleEndian<uint32_t>(header + 2);
    if (size < kChunkHeaderSize || size > limit - start) {
        // The rest of the parent cannot be framed any more.
        Log("%s: chunk of kind %u at %u has size %u, which does not fit; the rest of its parent is skipped",
            m_Name.c_str(), header[0], start, size);
        MoveTo(limit);
        return false;
    }
    if (header[0] != kind) {
        MoveTo(start + size);
        return false;
    }
    if (m_Depth == kMaxDepth) {
        Log("%s: chunks nested deeper than %d; the chunk at %u is skipped", m_Name.c_str(), kMaxDepth, start);
        MoveTo(start + size);
        return false;
    }
    SChunk& chunk = m_Stack[m_Depth++];
    chunk.Kind = header[0];
    chunk.Version = header[1];
    chunk.Size = size;
    chunk.Start = start;
    m_Bytes.SetLimit(start + size);
    version = header[1];
    return true;
}

bool CChunkReader::EndChunk()
{
    if (!m_Stream || m_Depth == 0)
        return false;
    const SChunk& chunk = m_Stack[m_Depth - 1];
    const uint32_t end = chunk.Start + chunk.Size;
    --m_Depth;
    m_Bytes.SetLimit(GetLimit());
    if (GetPosition() < end)
        MoveTo(end);
    return true;
}

int CChunkReader::ReadGuid(MESK_GUID& id)
{
    if (const uint8_t* bytes = m_Bytes.Take(16)) {
        uint8_t padded[MESK_GUID::kByteSize] = {};
        std::memcpy(padded, bytes, 16);
        id = MESK_GUID::FromBytes(padded);
        return 16;
    }
    uint8_t rest[16];
    return m_Bytes.Read(rest, 16);
}

std::shared_ptr<CTypeInfo> CChunkReader::ReadTypeRef()
{
    uint16_t number = 0;
    const bool read = ReadShort(number) == 2;
    m_LastRefNumber = number;
    return read ? Lookup(m_Types, number) : nullptr;
}

std::shared_ptr<CClassField> CChunkReader::ReadFieldRef()
{
    uint32_t number = 0;
    const bool read = ReadInt(number) == 4;
    m_LastRefNumber = number;
    return read ? Lookup(m_Fields, number) : nullptr;
}

std::shared_ptr<CFunctionDef> CChunkReader::ReadFunctionRef()
{
    uint16_t number = 0;
    const bool read = ReadShort(number) == 2;
    m_LastRefNumber = number;
    return read ? Lookup(m_Functions, number) : nullptr;
}

std::shared_ptr<CTriggerDef> CChunkReader::ReadTriggerDefRef()
{
    uint16_t number = 0;
    const bool read = ReadShort(number) == 2;
    m_LastRefNumber = number;
    return read ? Lookup(m_TriggerDefs, number) : nullptr;
}

namespace {

std::string UnmappedName(const std::unordered_map<uint32_t, std::string>& names, uint32_t number)
{
    auto found = names.find(number);
    return found == names.end() ? std::string() : found->second;
}

} // namespace

std::string CChunkReader::GetTypeName(uint32_t number) const
{
    std::shared_ptr<CTypeInfo> type = Lookup(m_Types, number);
    return type ? type->GetName() : UnmappedName(m_UnmappedTypes, number);
}

std::string CChunkReader::GetFieldName(uint32_t number) const
{
    std::shared_ptr<CClassField> field = Lookup(m_Fields, number);
    return field ? field->GetFullName() : UnmappedName(m_UnmappedFields, number);
}

std::string CChunkReader::GetTriggerDefName(uint32_t number) const
{
    std::shared_ptr<CTriggerDef> definition = Lookup(m_TriggerDefs, number);
    return definition ? definition->GetName() : UnmappedName(m_UnmappedTriggerDefs, number);
}

const CChunkReader::SFieldTable& CChunkReader::FieldsOf(const CClassTypeInfo& type)
{
    auto [it, made] = m_ClassFields.try_emplace(&type);
    SFieldTable& table = it->second;
    if (!made)
        return table;
    if (m_NumbersOfFields.empty()) {
        for (const auto& [number, field] : m_Fields)
            m_NumbersOfFields.emplace_back(field.get(), number);
        std::sort(m_NumbersOfFields.begin(), m_NumbersOfFields.end());
    }
    // The class's own fields and those of each base: the fields that may
    // touch its objects. A field stored under several numbers is found by each.
    std::vector<std::pair<uint32_t, CClassField*>> numbered;
    for (std::shared_ptr<CClassTypeInfo> owner = std::static_pointer_cast<CClassTypeInfo>(type.GetSelf()); owner;
         owner = owner->GetBaseType()) {
        for (int i = 0; i < owner->GetOwnFieldCount(); ++i) {
            std::shared_ptr<CClassField> field = owner->GetOwnFieldAt(i);
            auto entry = std::lower_bound(m_NumbersOfFields.begin(), m_NumbersOfFields.end(),
                                          std::make_pair(static_cast<const CClassField*>(field.get()), 0u));
            for (; entry != m_NumbersOfFields.end() && entry->first == field.get(); ++entry)
                if (BelongsTo(*field, type))
                    numbered.emplace_back(entry->second, field.get());
        }
    }
    if (numbered.empty())
        return table;
    std::sort(numbered.begin(), numbered.end());
    const uint64_t span = uint64_t{numbered.back().first} - numbered.front().first + 1;
    if (span > numbered.size() * 4 + 256) {
        table.Sorted = std::move(numbered);
        return table;
    }
    table.First = numbered.front().first;
    table.Dense.assign(static_cast<size_t>(span), nullptr);
    for (const auto& [number, field] : numbered)
        table.Dense[number - table.First] = field;
    return table;
}

CClassField* CChunkReader::SFieldTable::Find(uint32_t number) const
{
    if (Sorted.empty()) {
        const uint32_t index = number - First; // numbers below First wrap past the end
        return index < Dense.size() ? Dense[index] : nullptr;
    }
    auto it = std::lower_bound(Sorted.begin(), Sorted.end(), number,
                               [](const auto& entry, uint32_t wanted) { return entry.first < wanted; });
    return it != Sorted.end() && it->first == number ? it->second : nullptr;
}

CClassField* CChunkReader::FindClassField(const CClassTypeInfo& type, uint32_t number)
{
    if (m_LastClass != &type) {
        m_LastFields = &FieldsOf(type);
        m_LastClass = &type;
    }
    return m_LastFields->Find(number);
}

} // namespace Kelvo
