#include "core/filesystem/Stream.h"

#include "core/filesystem/ByteOrder.h"
#include "core/base/Log.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Kelvo {
namespace {

template <typename T>
int ReadValue(IStreamReader& reader, T& value)
{
    uint8_t bytes[sizeof(typename LittleEndianBits<T>::type)];
    const int count = reader.Read(bytes, sizeof bytes);
    if (count == static_cast<int>(sizeof bytes))
        value = LoadLittleEndian<T>(bytes);
    return count;
}

template <typename T>
int WriteValue(IStreamWriter& writer, T value)
{
    uint8_t bytes[sizeof(typename LittleEndianBits<T>::type)];
    StoreLittleEndian(value, bytes);
    return writer.Write(bytes, sizeof bytes);
}

} // namespace

int IStreamReader::ReadInt(int32_t& value) { return ReadValue(*this, value); }
int IStreamReader::ReadShort(int16_t& value) { return ReadValue(*this, value); }
int IStreamReader::ReadChar(char& value) { return ReadValue(*this, value); }
int IStreamReader::ReadBool(bool& value) { return ReadValue(*this, value); }
int IStreamReader::ReadDouble(double& value) { return ReadValue(*this, value); }
int IStreamReader::ReadFloat(float& value) { return ReadValue(*this, value); }
int IStreamReader::ReadUInt(uint32_t& value) { return ReadValue(*this, value); }
int IStreamReader::ReadUChar(uint8_t& value) { return ReadValue(*this, value); }

int IStreamReader::ReadString(std::string& value)
{
    uint32_t length = 0;
    const int lengthCount = ReadUInt(length);
    value.clear();
    if (lengthCount != 4 || length == 0)
        return lengthCount;
    const uint32_t position = GetPosition();
    const uint32_t size = GetSize();
    const uint32_t wanted = StringBytesToRead(length, position < size ? size - position : 0, GetName());
    value.resize(wanted);
    const int count = wanted ? Read(value.data(), static_cast<int>(wanted)) : 0;
    value.resize(count > 0 ? static_cast<size_t>(count) : 0);
    return 4 + std::max(count, 0);
}

uint32_t StringBytesToRead(uint32_t length, uint32_t left, const std::string& name)
{
    // Never trust the declared length further than the bytes that exist.
    const uint32_t wanted = std::min<uint32_t>({length, left, INT_MAX - 4});
    if (wanted < length)
        Log("%s: string of %u bytes cut to the %u bytes left", name.c_str(), length, wanted);
    return wanted;
}

int IStreamWriter::WriteDouble(double value) { return WriteValue(*this, value); }
int IStreamWriter::WriteFloat(float value) { return WriteValue(*this, value); }
int IStreamWriter::WriteChar(char value) { return WriteValue(*this, value); }
int IStreamWriter::WriteShort(int16_t value) { return WriteValue(*this, value); }
int IStreamWriter::WriteInt(int32_t value) { return WriteValue(*this, value); }
int IStreamWriter::WriteUInt(uint32_t value) { return WriteValue(*this, value); }
int IStreamWriter::WriteBool(bool value) { return WriteValue(*this, value); }

int IStreamWriter::WriteString(const std::string& value)
{
    if (value.size() > INT_MAX - 4) {
        Log("A string of %zu bytes is too long for a stream", value.size());
        return -1;
    }
    const int lengthCount = WriteUInt(static_cast<uint32_t>(value.size()));
    if (lengthCount != 4 || value.empty())
        return lengthCount;
    const int count = WriteStringData(value);
    return count < 0 ? count : count + 4;
}

int IStreamWriter::WriteCString(const char* text)
{
    if (!text)
        return 0;
    const size_t length = std::strlen(text);
    return Write(text, static_cast<int>(std::min<size_t>(length, INT_MAX)));
}

int IStreamWriter::WriteStringData(const std::string& text)
{
    return Write(text.data(), static_cast<int>(std::min<size_t>(text.size(), INT_MAX)));
}

int StreamRead(IStreamReader& reader, void* buffer, int size) { return reader.Read(buffer, size); }
int StreamReadString(IStreamReader& reader, std::string& text) { return reader.ReadString(text); }
int StreamWrite(IStreamWriter& writer, const void* buffer, int size) { return writer.Write(buffer, size); }
int StreamWriteString(IStreamWriter& writer, const std::string& text) { return writer.WriteString(text); }

} // namespace Kelvo
