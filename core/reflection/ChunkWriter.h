// Writes a binary stream of nested typed chunks and, at its end, the class
// dictionary that maps the numbers records refer to back to names, so that
// a later build whose numbers have shifted still reads the stream.
//
// Layout: uint32 magic 0x12345678, uint32 stream position of the dictionary,
// uint32 total bytes written through the writer; then the chunks (uint8
// kind, uint8 version, uint32 size counting the 6 header bytes and every
// nested chunk, content); then the dictionary: four sections (types,
// trigger definitions, fields, functions), each a uint32 entry count, the
// uint32 table length and the entries in increasing number order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/filesystem/Stream.h"
#include "core/reflection/MeskGuid.h"

namespace Kelvo {

class CClassField;
class CClassTypeInfo;
class CFunctionDef;
class CTriggerDef;
class CTypeInfo;

class CChunkWriter
{
public:
    static constexpr uint32_t kMagic = 0x12345678;
    static constexpr int kHeaderSize = 12;
    static constexpr int kChunkHeaderSize = 6;
    static constexpr int kMaxDepth = 100;

    CChunkWriter() = default;
    ~CChunkWriter();
    CChunkWriter(const CChunkWriter&) = delete;
    CChunkWriter& operator=(const CChunkWriter&) = delete;

    // Writes the header; false without a stream or while a save is running.
    bool Begin(std::shared_ptr<IStreamWriter> stream);
    // False (and the save fails) past the nesting limit.
    bool BeginChunk(uint8_t kind, uint8_t version);
    bool EndChunk();

    // Each returns the bytes written and counts them into the open chunk.
    int WriteByte(uint8_t value);
    int WriteShort(uint16_t value);
    int WriteInt(uint32_t value);
    int WriteString(const std::string& value);
    // The 16 bytes of the GUID; the qualifier is not stored.
    int WriteGuid(const MESK_GUID& id);

    // Overwrite a number written earlier inside the open chunk's content;
    // false when no chunk is open or the position is not in its content.
    bool PatchInt(uint32_t value, uint32_t position);
    bool PatchShort(uint16_t value, uint32_t position);
    uint32_t GetPosition() const;

    // References by dictionary number: types, functions and trigger
    // definitions in 16 bits, fields in 32. Each notes the record (and its
    // owner class) for the dictionary.
    int WriteTypeRef(const std::shared_ptr<CTypeInfo>& type);
    int WriteFieldRef(const std::shared_ptr<CClassField>& field);
    int WriteFunctionRef(const std::shared_ptr<CFunctionDef>& definition);
    int WriteTriggerDefRef(const std::shared_ptr<CTriggerDef>& definition);

    // Writes the dictionary and patches the header. False with a chunk still
    // open, and when anything written could not be represented (nesting past
    // the limit, a number past 16 bits, a failed write): the stream then holds
    // no valid map and the caller must not keep it.
    bool Finish();

    // A writer whose bytes count into the open chunk, for values that write
    // themselves to a stream.
    IStreamWriter& GetContent() { return m_Content; }

    bool IsActive() const { return m_Stream != nullptr; }
    int GetDepth() const { return m_Depth; }
    uint32_t GetTotal() const { return m_Total; }
    uint32_t GetChunksWritten() const { return m_ChunksWritten; }

private:
    struct SChunk
    {
        uint8_t Kind = 0;
        uint8_t Version = 0;
        uint32_t Size = 0;
        uint32_t Start = 0;
    };

    class CContentWriter : public IStreamWriter
    {
    public:
        explicit CContentWriter(CChunkWriter& owner) : m_Owner(owner) {}
        int Write(const void* buffer, int size) override;
        uint32_t GetPosition() override { return m_Owner.GetPosition(); }
        int WriteAt(uint32_t offset, const void* buffer, int size) override;

    private:
        CChunkWriter& m_Owner;
    };

    int Count(int written);
    bool Patch(const void* bytes, int size, uint32_t position);
    void NoteType(const std::shared_ptr<CTypeInfo>& type);
    int WriteNumber16(int32_t number);
    void WriteDictionary();
    void Reset();

    std::shared_ptr<IStreamWriter> m_Stream;
    CContentWriter m_Content{*this};
    SChunk m_Stack[kMaxDepth];
    int m_Depth = 0;
    // Chunks begun past the limit; their ends are swallowed.
    int m_Overflow = 0;
    uint32_t m_HeaderPosition = 0;
    uint32_t m_Total = 0;
    uint32_t m_ChunksWritten = 0;
    bool m_Failed = false;
    // Indexed by running number; grown when a record made after Begin is noted.
    std::vector<std::shared_ptr<CTriggerDef>> m_TriggerDefs;
    std::vector<std::shared_ptr<CClassField>> m_Fields;
    std::vector<std::shared_ptr<CTypeInfo>> m_Types;
    std::vector<std::shared_ptr<CFunctionDef>> m_Functions;
};

} // namespace Kelvo
