// Reads the nested typed chunks a CChunkWriter wrote, mapping the numbers
// of the stream's class dictionary to the running program's records by name.
// It reads the bytes in place when the stream is in memory (else it reads the
// stream whole first), with the little-endian loads inline; positions count
// from where the stream stood when the reading began.
//
// The data is untrusted: a chunk whose size is below its header or reaches
// past its parent is refused, every read stays inside the open chunk, and
// nesting is bounded by the chunk stack.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/filesystem/ByteReader.h"
#include "core/reflection/MeskGuid.h"

namespace Kelvo {

class CClassField;
class CClassTypeInfo;
class CFunctionDef;
class CTriggerDef;
class CTypeInfo;

class CChunkReader
{
public:
    static constexpr int kMaxDepth = 100;

    CChunkReader() = default;
    ~CChunkReader();
    CChunkReader(const CChunkReader&) = delete;
    CChunkReader& operator=(const CChunkReader&) = delete;

    // Checks the header and loads the dictionary; false (stream released)
    // for a wrong magic or a dictionary that does not fit the stream.
    bool Begin(std::shared_ptr<IStreamReader> stream);

    // Opens the chunk at the position when it is of that kind. Another kind
    // is skipped whole and gives false, as does a chunk that cannot be read,
    // whose size does not fit, or that nests past the stack.
    bool ReadChunk(uint8_t kind, uint8_t& version);
    // Moves to the end of the open chunk and closes it.
    bool EndChunk();

    // Plain reads inside the open chunk; each returns the bytes read and
    // leaves the value untouched when they did not all come.
    int ReadByte(uint8_t& value) { return m_Bytes.ReadUChar(value); }
    int ReadShort(uint16_t& value) { return m_Bytes.ReadUShort(value); }
    int ReadInt(uint32_t& value) { return m_Bytes.ReadUInt(value); }
    int ReadString(std::string& value) { return m_Bytes.ReadString(value); }
    // 16 bytes; the qualifier is 0.
    int ReadGuid(MESK_GUID& id);

    // Empty for a number the dictionary does not map.
    std::shared_ptr<CTypeInfo> ReadTypeRef();
    std::shared_ptr<CClassField> ReadFieldRef();
    std::shared_ptr<CFunctionDef> ReadFunctionRef();
    std::shared_ptr<CTriggerDef> ReadTriggerDefRef();

    // The field of that dictionary number when objects of the class take it
    // (it is the class's or a base's); null otherwise. Answered from a table
    // per class, made on the class's first object.
    CClassField* FindClassField(const CClassTypeInfo& type, uint32_t number);

    // The number the last Read...Ref read (0 when none could be read).
    uint32_t GetLastRefNumber() const { return m_LastRefNumber; }
    // The dictionary's names of its numbers, also of those the running
    // program has no record for; empty for a number the dictionary lacks.
    std::string GetTypeName(uint32_t number) const;
    std::string GetFieldName(uint32_t number) const;
    std::string GetTriggerDefName(uint32_t number) const;

    // The bytes of the open chunk, for values that read themselves straight from them.
    CByteReader& GetBytes() { return m_Bytes; }
    uint32_t GetPosition() const { return m_Bytes.GetPosition(); }
    // Bytes between the position and the end of the open chunk (of the
    // stream when none is open).
    uint32_t GetBytesLeft() const { return m_Bytes.GetBytesLeft(); }
    int GetDepth() const { return m_Depth; }
    bool IsActive() const { return m_Stream != nullptr; }

private:
    struct SChunk
    {
        uint8_t Kind = 0;
        uint8_t Version = 0;
        uint32_t Size = 0;
        uint32_t Start = 0;
    };

    // A class's fields in the dictionary, by number: an array from the lowest
    // number when the numbers lie close together (a class's and its bases'
    // fields mostly do), else pairs sorted by number.
    struct SFieldTable
    {
        uint32_t First = 0;
        std::vector<CClassField*> Dense;
        std::vector<std::pair<uint32_t, CClassField*>> Sorted;

        CClassField* Find(uint32_t number) const;
    };

    uint32_t GetLimit() const;
    void MoveTo(uint32_t position) { m_Bytes.Seek(position); }
    bool LoadDictionary();
    const SFieldTable& FieldsOf(const CClassTypeInfo& type);
    void Reset();

    std::shared_ptr<IStreamReader> m_Stream;
    // The stream's bytes when it is not in memory.
    std::vector<uint8_t> m_Owned;
    std::string m_Name;
    // Ends where the open chunk ends.
    CByteReader m_Bytes;
    SChunk m_Stack[kMaxDepth];
    int m_Depth = 0;
    std::unordered_map<uint32_t, std::shared_ptr<CTriggerDef>> m_TriggerDefs;
    std::unordered_map<uint32_t, std::shared_ptr<CClassField>> m_Fields;
    std::unordered_map<uint32_t, std::shared_ptr<CTypeInfo>> m_Types;
    std::unordered_map<uint32_t, std::shared_ptr<CFunctionDef>> m_Functions;
    // The names of the entries that mapped to no record, to tell them.
    std::unordered_map<uint32_t, std::string> m_UnmappedTypes;
    std::unordered_map<uint32_t, std::string> m_UnmappedFields;
    std::unordered_map<uint32_t, std::string> m_UnmappedTriggerDefs;
    uint32_t m_LastRefNumber = 0;
    // The dictionary's fields by record, to make the tables per class.
    std::vector<std::pair<const CClassField*, uint32_t>> m_NumbersOfFields;
    std::unordered_map<const CClassTypeInfo*, SFieldTable> m_ClassFields;
    const CClassTypeInfo* m_LastClass = nullptr;
    const SFieldTable* m_LastFields = nullptr;
};

} // namespace Kelvo
