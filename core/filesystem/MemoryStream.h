// Streams over a byte vector in memory.
#pragma once

#include "core/filesystem/Stream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// Reads clamp to the end: a read across it returns the bytes that remain and
// leaves the rest of the destination untouched.
class CMemoryStreamReader : public IStreamReader
{
public:
    // Reads up to count bytes of the source (never more than it has left)
    // into its own vector and releases the source.
    CMemoryStreamReader(std::shared_ptr<IStreamReader> source, uint32_t count, const std::string& name);
    // Reads the caller's vector in place; it must outlive the reader. Null
    // reads as empty.
    explicit CMemoryStreamReader(const std::vector<uint8_t>* data, const char* name = nullptr);
    // Copies the bytes.
    CMemoryStreamReader(const void* bytes, uint32_t length, const char* name = nullptr);
    CMemoryStreamReader(const CMemoryStreamReader&) = delete;
    CMemoryStreamReader& operator=(const CMemoryStreamReader&) = delete;

    int Read(void* buffer, int size) override;
    // Unsigned arithmetic, clamped to the size: a skip before the start
    // lands at the end.
    void Skip(int offset) override;
    void Seek(uint32_t offset) override;
    uint32_t GetPosition() override { return m_Position; }
    bool IsEof() override { return m_Position == GetSize(); }
    uint32_t GetSize() override { return static_cast<uint32_t>(m_Data->size()); }
    const std::string& GetName() override { return m_Name; }

    const std::vector<uint8_t>& GetData() const { return *m_Data; }

private:
    std::vector<uint8_t> m_Owned;
    const std::vector<uint8_t>* m_Data;
    uint32_t m_Position = 0;
    std::string m_Name;
};

// Appends to its own vector or to the caller's.
class CMemoryStreamWriter : public IStreamWriter
{
public:
    CMemoryStreamWriter();
    // The caller's vector must outlive the writer; null writes to the own one.
    explicit CMemoryStreamWriter(std::vector<uint8_t>* target);
    CMemoryStreamWriter(const CMemoryStreamWriter&) = delete;
    CMemoryStreamWriter& operator=(const CMemoryStreamWriter&) = delete;

    int Write(const void* buffer, int size) override;
    // The count of bytes written so far.
    uint32_t GetPosition() override { return static_cast<uint32_t>(m_Target->size()); }
    // Overwrites in place; a range reaching past the end grows the vector, a
    // gap before it filled with zeros, as a file would.
    int WriteAt(uint32_t offset, const void* buffer, int size) override;
    int Append(const void* buffer, int size) { return Write(buffer, size); }

    const std::vector<uint8_t>& GetData() const { return *m_Target; }

private:
    std::vector<uint8_t> m_Owned;
    std::vector<uint8_t>* m_Target;
};

} // namespace Kelvo
