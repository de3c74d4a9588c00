// Byte stream reading: the interface, disk files and memory. Values are
// little-endian. (Provisional until the platform branch brings the engine's streams.)
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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

class CStreamReader : public IStreamReader
{
public:
    explicit CStreamReader(std::string name);
    ~CStreamReader() override;

    bool Open();

    int Read(void* buffer, int count) override;
    void Skip(int offset) override;
    void Seek(uint32_t offset) override;
    uint32_t GetPosition() override;
    bool IsEof() override;
    uint32_t GetSize() override;
    const std::string& GetName() override;

private:
    std::string m_Name;
    FILE* m_File = nullptr;
    uint32_t m_Size = 0;
};

class CMemoryStreamReader : public IStreamReader
{
public:
    // Reads up to count bytes of the source into its own bytes.
    CMemoryStreamReader(std::shared_ptr<IStreamReader> source, uint32_t count, std::string name);

    int Read(void* buffer, int count) override;
    void Skip(int offset) override;
    void Seek(uint32_t offset) override;
    uint32_t GetPosition() override { return m_Position; }
    bool IsEof() override { return m_Position == m_Bytes.size(); }
    uint32_t GetSize() override { return static_cast<uint32_t>(m_Bytes.size()); }
    const std::string& GetName() override { return m_Name; }

private:
    std::vector<uint8_t> m_Bytes;
    uint32_t m_Position = 0;
    std::string m_Name;
};

} // namespace Kelvo
