#include "core/reflection/StreamRecord.h"

#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/Stream.h"
#include "core/base/Log.h"

namespace Kelvo {

namespace {

constexpr uint32_t kHeaderSize = 6;

} // namespace

void CRecordWriter::Count(int written)
{
    if (written > 0)
        m_Count += static_cast<uint32_t>(written);
}

void CRecordWriter::WriteByte(uint8_t value)
{
    Count(m_Writer.Write(&value, 1));
}

void CRecordWriter::WriteShort(uint16_t value)
{
    Count(m_Writer.WriteShort(static_cast<int16_t>(value)));
}

void CRecordWriter::WriteInt(uint32_t value)
{
    Count(m_Writer.WriteUInt(value));
}

void CRecordWriter::WriteString(const std::string& value)
{
    Count(m_Writer.WriteString(value));
}

void CRecordWriter::WriteBytes(const void* bytes, int size)
{
    Count(m_Writer.Write(bytes, size));
}

void CRecordWriter::WriteGuid(const MESK_GUID& id)
{
    uint8_t bytes[MESK_GUID::kByteSize];
    id.ToBytes(bytes);
    WriteBytes(bytes, MESK_GUID::kByteSize);
}

uint32_t CRecordWriter::GetPosition() const
{
    return m_Writer.GetPosition();
}

uint32_t CRecordWriter::BeginRecord(uint8_t kind, uint8_t version)
{
    WriteByte(kind);
    WriteByte(version);
    const uint32_t position = m_Writer.GetPosition();
    // The bytes counted so far; overwritten when the record ends.
    WriteInt(2);
    return position;
}

uint32_t CRecordWriter::EndRecord(uint32_t sizePosition, uint32_t countAtBegin)
{
    const uint32_t size = m_Count - countAtBegin;
    PatchInt(sizePosition, size);
    return size;
}

void CRecordWriter::PatchInt(uint32_t position, uint32_t value)
{
    uint8_t bytes[4];
    StoreLittleEndian(value, bytes);
    m_Writer.WriteAt(position, bytes, 4);
}

void CRecordWriter::PatchShort(uint32_t position, uint16_t value)
{
    uint8_t bytes[2];
    StoreLittleEndian(value, bytes);
    m_Writer.WriteAt(position, bytes, 2);
}

bool ReadStreamRecordHeader(IStreamReader& reader, SStreamRecord& record)
{
    record.Start = reader.GetPosition();
    const uint32_t size = reader.GetSize();
    const uint32_t left = record.Start < size ? size - record.Start : 0;
    uint8_t header[kHeaderSize];
    if (left < kHeaderSize || reader.Read(header, kHeaderSize) != static_cast<int>(kHeaderSize)) {
        reader.Seek(size);
        return false;
    }
    record.Kind = header[0];
    record.Version = header[1];
    record.Size = LoadLittleEndian<uint32_t>(header + 2);
    if (record.Size < kHeaderSize || record.Size > left) {
        Log("%s: record of kind %u at %u has size %u, which does not fit; the rest is skipped",
            reader.GetName().c_str(), record.Kind, record.Start, record.Size);
        reader.Seek(size);
        return false;
    }
    return true;
}

uint32_t FinishStreamRecord(IStreamReader& reader, const SStreamRecord& record)
{
    reader.Seek(record.End());
    return reader.GetPosition() - record.Start;
}

bool ReadStreamGuid(IStreamReader& reader, MESK_GUID& id)
{
    uint8_t bytes[MESK_GUID::kByteSize];
    if (reader.Read(bytes, MESK_GUID::kByteSize) != MESK_GUID::kByteSize)
        return false;
    id = MESK_GUID::FromBytes(bytes);
    return true;
}

} // namespace Kelvo
