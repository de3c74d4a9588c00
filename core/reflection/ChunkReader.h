// Reads the nested typed chunks a CChunkWriter wrote, mapping the numbers
// of the stream's class dictionary to the running program's records by name.
//
// The data is untrusted: a chunk whose size is below its header or reaches
// past its parent is refused, every read stays inside the open chunk, and
// nesting is bounded by the chunk stack.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/reflection/BoundedStreamReader.h"
#include "core/reflection/MeskGuid.h"

namespace Kelvo {

class CClassField;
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
    int ReadByte(uint8_t& value);
    int ReadShort(uint16_t& value);
    int ReadInt(uint32_t& value);
    int ReadString(std::string& value);
    // 16 bytes; the qualifier is 0.
    int ReadGuid(MESK_GUID& id);

    // Empty for a number the dictionary does not map.
    std::shared_ptr<CTypeInfo> ReadTypeRef();
    std::shared_ptr<CClassField> ReadFieldRef();
    std::shared_ptr<CFunctionDef> ReadFunctionRef();
    std::shared_ptr<CTriggerDef> ReadTriggerDefRef();

    // A view of the stream that ends where the open chunk ends, for values
    // that read themselves from a stream.
    IStreamReader& GetContent() { return m_Content; }
    uint32_t GetPosition() const;
    // Bytes between the position and the end of the open chunk (of the
    // stream when none is open).
    uint32_t GetBytesLeft() const;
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

    uint32_t GetLimit() const;
    void MoveTo(uint32_t position);
    bool LoadDictionary();
    void Reset();

    std::shared_ptr<IStreamReader> m_Stream;
    // The stream, ending where the open chunk ends.
    CBoundedStreamReader m_Content;
    SChunk m_Stack[kMaxDepth];
    int m_Depth = 0;
    uint32_t m_StreamSize = 0;
    std::unordered_map<uint32_t, std::shared_ptr<CTriggerDef>> m_TriggerDefs;
    std::unordered_map<uint32_t, std::shared_ptr<CClassField>> m_Fields;
    std::unordered_map<uint32_t, std::shared_ptr<CTypeInfo>> m_Types;
    std::unordered_map<uint32_t, std::shared_ptr<CFunctionDef>> m_Functions;
};

} // namespace Kelvo
