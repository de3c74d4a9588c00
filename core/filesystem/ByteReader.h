// Values from bytes in memory, read up to a limit with the little-endian
// loads inline: the readers of stored objects take their fields straight
// from the bytes. The typed reads answer as IStreamReader's do: the count of
// bytes read (a short read takes the bytes there are), the value set only
// when all its bytes came.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/Stream.h"

namespace Kelvo {

class CByteReader
{
public:
    CByteReader() = default;
    // The bytes must outlive the reader; the name is for log lines.
    void Attach(const uint8_t* data, uint32_t size, const std::string* name)
    {
        m_Data = data;
        m_Size = data ? size : 0;
        m_Limit = m_Size;
        m_Position = 0;
        m_Name = name;
    }

    uint32_t GetPosition() const { return m_Position; }
    // Clamped to the limit.
    void Seek(uint32_t position) { m_Position = std::min(position, m_Limit); }
    // Reads stop at the limit, which is clamped to the size.
    void SetLimit(uint32_t limit) { m_Limit = std::min(limit, m_Size); }
    uint32_t GetLimit() const { return m_Limit; }
    uint32_t GetBytesLeft() const { return m_Position < m_Limit ? m_Limit - m_Position : 0; }
    const std::string& GetName() const;

    int Read(void* buffer, int size)
    {
        if (!buffer || size <= 0)
            return 0;
        const uint32_t count = std::min(static_cast<uint32_t>(size), GetBytesLeft());
        if (count)
            std::memcpy(buffer, m_Data + m_Position, count);
        m_Position += count;
        return static_cast<int>(count);
    }

    // The next 'size' bytes, moved past; null (nothing moved) when fewer are left.
    const uint8_t* Take(uint32_t size)
    {
        if (GetBytesLeft() < size)
            return nullptr;
        const uint8_t* bytes = m_Data + m_Position;
        m_Position += size;
        return bytes;
    }

    int ReadInt(int32_t& value) { return ReadValue(value); }
    int ReadShort(int16_t& value) { return ReadValue(value); }
    int ReadChar(char& value) { return ReadValue(value); }
    int ReadBool(bool& value) { return ReadValue(value); }
    int ReadDouble(double& value) { return ReadValue(value); }
    int ReadFloat(float& value) { return ReadValue(value); }
    int ReadUInt(uint32_t& value) { return ReadValue(value); }
    int ReadUShort(uint16_t& value) { return ReadValue(value); }
    int ReadUChar(uint8_t& value) { return ReadValue(value); }
    // As IStreamReader::ReadString: bounded by the bytes left.
    int ReadString(std::string& value);

private:
    template <typename T>
    int ReadValue(T& value)
    {
        constexpr uint32_t kSize = sizeof(typename LittleEndianBits<T>::type);
        const uint32_t left = GetBytesLeft();
        if (left < kSize) {
            m_Position += left;
            return static_cast<int>(left);
        }
        value = LoadLittleEndian<T>(m_Data + m_Position);
        m_Position += kSize;
        return static_cast<int>(kSize);
    }

    const uint8_t* m_Data = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_Limit = 0;
    uint32_t m_Position = 0;
    const std::string* m_Name = nullptr;
};

// A byte reader seen as a stream, for values that read themselves from one;
// both share the position.
class CByteStreamReader : public IStreamReader
{
public:
    explicit CByteStreamReader(CByteReader& bytes) : m_Bytes(bytes) {}

    int Read(void* buffer, int size) override { return m_Bytes.Read(buffer, size); }
    void Skip(int offset) override;
    void Seek(uint32_t offset) override { m_Bytes.Seek(offset); }
    uint32_t GetPosition() override { return m_Bytes.GetPosition(); }
    bool IsEof() override { return m_Bytes.GetBytesLeft() == 0; }
    uint32_t GetSize() override { return m_Bytes.GetLimit(); }
    const std::string& GetName() override { return m_Bytes.GetName(); }

private:
    CByteReader& m_Bytes;
};

} // namespace Kelvo
