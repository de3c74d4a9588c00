// Streams over a file on disk.
#pragma once

#include "core/filesystem/Stream.h"
#include "core/base/Files.h"

#include <string>

namespace Kelvo {

// Nothing is opened until Open. A reader that is not open reads nothing,
// stands at 0 and is never at its end.
class CStreamReader : public IStreamReader
{
public:
    // The name keeps '\' as separator; paths resolve as PlatformFile does.
    explicit CStreamReader(const std::string& name);

    // Opens the file for reading and records its size.
    bool Open();

    int Read(void* buffer, int size) override;
    void Skip(int offset) override;
    void Seek(uint32_t offset) override;
    uint32_t GetPosition() override;
    // True only after a read has run into the end.
    bool IsEof() override;
    // The size when the file was opened.
    uint32_t GetSize() override;
    const std::string& GetName() override;

private:
    std::string m_Name;
    PlatformFile m_File;
    uint32_t m_Size = 0;
};

// A writer that is not open writes -1. Dropped without Close, the file is
// closed without a word on what failed.
class CStreamWriter : public IStreamWriter
{
public:
    explicit CStreamWriter(const std::string& name);

    // kFileModeWrite creates or empties the file, kFileModeAppend appends.
    bool Open(int mode);

    int Write(const void* buffer, int size) override;
    uint32_t GetPosition() override;
    int WriteAt(uint32_t offset, const void* buffer, int size) override;
    // Writes the buffered bytes through to the disk and closes the file;
    // false (logged with the reason) when that or an earlier write failed,
    // or when no file is open.
    bool Close() override;
    const std::string& GetName() const { return m_Name; }

private:
    // Keeps the first failure's errno for the log.
    void NoteFailure();

    std::string m_Name;
    PlatformFile m_File;
    int m_Error = 0;
};

} // namespace Kelvo
