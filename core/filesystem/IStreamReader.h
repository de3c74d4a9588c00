// Byte stream reading; values are little-endian. (Provisional until the
// platform branch brings the engine's streams.)
#pragma once

#include <cstdint>
#include <string>

namespace Kelvo {

class IStreamReader
{
public:
    virtual ~IStreamReader() = default;

    virtual int ReadInt(int32_t& value) { return Read(&value, 4); }
    virtual int ReadShort(int16_t& value) { return Read(&value, 2); }
    virtual int ReadChar(char& value) { return Read(&value, 1); }
    virtual int ReadBool(bool& value)
    {
        uint8_t byte = 0;
        const int got = Read(&byte, 1);
        value = byte != 0;
        return got;
    }
    virtual int ReadString(std::string& value)
    {
        int32_t length = 0;
        const int got = ReadInt(length);
        if (got != 4 || length <= 0) {
            value.clear();
            return got;
        }
        value.assign(static_cast<size_t>(length), '\0');
        return 4 + Read(value.data(), length);
    }
    virtual int ReadDouble(double& value) { return Read(&value, 8); }
    virtual int ReadFloat(float& value) { return Read(&value, 4); }
    virtual int ReadUInt(uint32_t& value) { return Read(&value, 4); }
    virtual int ReadUChar(uint8_t& value) { return Read(&value, 1); }
    virtual int Read(void* buffer, int count) = 0;
    virtual void Skip(int offset) = 0;
    virtual void Seek(uint32_t offset) = 0;
    virtual uint32_t GetPosition() = 0;
    virtual bool IsEof() = 0;
    virtual uint32_t GetSize() = 0;
    virtual const std::string& GetName() = 0;
};

} // namespace Kelvo
