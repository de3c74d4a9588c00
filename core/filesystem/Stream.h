// The byte-stream interfaces every subsystem reads and writes its data
// through, and the helpers the class system's field serialisers use.
//
// Encoding: little-endian, no padding. int, unsigned, float 4 bytes, double
// 8, short 2, char, unsigned char and bool 1 (bool as 0 or 1); a string is
// its unsigned 32-bit length and then its bytes, without terminator.
#pragma once

#include <cstdint>
#include <string>

namespace Kelvo {

class IStreamReader
{
public:
    virtual ~IStreamReader() = default;

    // Typed reads go through Read and return the count of bytes read; the
    // value is set only when all its bytes came.
    virtual int ReadInt(int32_t& value);
    virtual int ReadShort(int16_t& value);
    virtual int ReadChar(char& value);
    virtual int ReadBool(bool& value);
    // 4 plus the count of text bytes read. The text is bounded by the bytes
    // left in the stream, whatever length the stream declares, and holds
    // exactly the bytes read.
    virtual int ReadString(std::string& value);
    virtual int ReadDouble(double& value);
    virtual int ReadFloat(float& value);
    virtual int ReadUInt(uint32_t& value);
    virtual int ReadUChar(uint8_t& value);

    // Up to size bytes; the count read (0 at the end).
    virtual int Read(void* buffer, int size) = 0;
    virtual void Skip(int offset) = 0;
    virtual void Seek(uint32_t offset) = 0;
    virtual uint32_t GetPosition() = 0;
    virtual bool IsEof() = 0;
    virtual uint32_t GetSize() = 0;
    virtual const std::string& GetName() = 0;
};

class IStreamWriter
{
public:
    virtual ~IStreamWriter() = default;

    // Typed writes go through Write and return its result.
    virtual int WriteString(const std::string& value);
    virtual int WriteDouble(double value);
    virtual int WriteFloat(float value);
    virtual int WriteChar(char value);
    virtual int WriteShort(int16_t value);
    virtual int WriteInt(int32_t value);
    virtual int WriteUInt(uint32_t value);
    virtual int WriteBool(bool value);
    // The count written, -1 when nothing can be written.
    virtual int Write(const void* buffer, int size) = 0;
    // The text's bytes without length or terminator; 0 for null.
    virtual int WriteCString(const char* text);
    // The string's bytes without length.
    virtual int WriteStringData(const std::string& text);
    virtual uint32_t GetPosition() = 0;
    // Writes at an absolute offset and leaves the position where it was.
    virtual int WriteAt(uint32_t offset, const void* buffer, int size) = 0;
    // Ends the writing. False when some byte written may not have reached
    // its target (a full disk shows up here at the latest); a writer of a
    // file logs the file and the reason. Nothing is written afterwards.
    virtual bool Close() { return true; }
};

// The bytes of a stored string of that length to read when 'left' bytes
// remain: never more than exist (a cut is logged under the reader's name).
uint32_t StringBytesToRead(uint32_t length, uint32_t left, const std::string& name);

int StreamRead(IStreamReader& reader, void* buffer, int size);
int StreamReadString(IStreamReader& reader, std::string& text);
int StreamWrite(IStreamWriter& writer, const void* buffer, int size);
int StreamWriteString(IStreamWriter& writer, const std::string& text);

} // namespace Kelvo
