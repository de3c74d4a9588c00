// Byte stream writing: the interface and disk files. Values are
// little-endian. (Provisional until the platform branch brings the engine's streams.)
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace Kelvo {

class IStreamWriter
{
public:
    virtual ~IStreamWriter() = default;

    virtual int WriteString(const std::string& value)
    {
        const int got = WriteInt(static_cast<int32_t>(value.size()));
        if (got != 4 || value.empty())
            return got;
        return 4 + Write(value.data(), static_cast<int>(value.size()));
    }
    virtual int WriteDouble(double value) { return Write(&value, 8); }
    virtual int WriteFloat(float value) { return Write(&value, 4); }
    virtual int WriteChar(char value) { return Write(&value, 1); }
    virtual int WriteShort(int16_t value) { return Write(&value, 2); }
    virtual int WriteInt(int32_t value) { return Write(&value, 4); }
    virtual int WriteUInt(uint32_t value) { return Write(&value, 4); }
    virtual int WriteBool(bool value)
    {
        const uint8_t byte = value ? 1 : 0;
        return Write(&byte, 1);
    }
    virtual int Write(const void* buffer, int count) = 0;
    virtual int WriteCString(const char* text) { return text ? Write(text, static_cast<int>(std::strlen(text))) : 0; }
    virtual int WriteStringData(const std::string& text) { return Write(text.data(), static_cast<int>(text.size())); }
    virtual uint32_t GetPosition() = 0;
    virtual int WriteAt(uint32_t offset, const void* buffer, int count) = 0;
};

class CStreamWriter : public IStreamWriter
{
public:
    static constexpr int kWrite = 1;
    static constexpr int kAppend = 2;

    explicit CStreamWriter(std::string name);
    ~CStreamWriter() override;

    bool Open(int mode);

    int Write(const void* buffer, int count) override;
    uint32_t GetPosition() override;
    int WriteAt(uint32_t offset, const void* buffer, int count) override;

private:
    std::string m_Name;
    FILE* m_File = nullptr;
};

} // namespace Kelvo
