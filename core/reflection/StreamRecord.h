// Framing of the self-describing stream forms: records that start with a
// byte kind, a byte version and a 32-bit size counting the whole record,
// written in one pass with the size patched at the end.
#pragma once

#include <cstdint>
#include <string>

#include "core/reflection/MeskGuid.h"

namespace Kelvo {

class IStreamReader;
class IStreamWriter;

// Counts every byte written through it.
class CRecordWriter
{
public:
    explicit CRecordWriter(IStreamWriter& writer) : m_Writer(writer) {}

    void WriteByte(uint8_t value);
    void WriteShort(uint16_t value);
    void WriteInt(uint32_t value);
    void WriteString(const std::string& value);
    void WriteBytes(const void* bytes, int size);
    // All 20 bytes, qualifier included.
    void WriteGuid(const MESK_GUID& id);
    // Bytes someone else wrote on the same writer.
    void Add(uint32_t count) { m_Count += count; }

    // Kind, version and a placeholder size; the position of the size.
    uint32_t BeginRecord(uint8_t kind, uint8_t version);
    // Writes the record's size (from its kind byte to here) over the placeholder.
    uint32_t EndRecord(uint32_t sizePosition, uint32_t countAtBegin);
    void PatchInt(uint32_t position, uint32_t value);
    void PatchShort(uint32_t position, uint16_t value);

    uint32_t GetCount() const { return m_Count; }
    uint32_t GetPosition() const;
    IStreamWriter& GetWriter() { return m_Writer; }

private:
    void Count(int written);

    IStreamWriter& m_Writer;
    uint32_t m_Count = 0;
};

struct SStreamRecord
{
    uint8_t Kind = 0;
    uint8_t Version = 0;
    uint32_t Start = 0;
    uint32_t Size = 0;

    uint32_t End() const { return Start + Size; }
};

// Reads a record header at the reader's position. False when the header
// cannot be read or its size is below the header or reaches past the
// reader's end: nothing after a broken frame can be trusted, so the reader
// is then left at its end.
bool ReadStreamRecordHeader(IStreamReader& reader, SStreamRecord& record);
// Moves to the record's end; the bytes consumed since its start.
uint32_t FinishStreamRecord(IStreamReader& reader, const SStreamRecord& record);
// A 20-byte id; false (id untouched) when the bytes are not all there.
bool ReadStreamGuid(IStreamReader& reader, MESK_GUID& id);

} // namespace Kelvo
