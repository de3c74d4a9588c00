// Files on disk: the small file interface with its buffered and unbuffered
// implementations, and the holder that opens a path with one of them.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace Kelvo {

// Open modes.
constexpr int kFileModeRead = 0;
constexpr int kFileModeWrite = 1;  // buffered: created or emptied; unbuffered: must exist, kept
constexpr int kFileModeAppend = 2; // buffered: created when missing; unbuffered: must exist

// File kinds of PlatformFile; the default is buffered as well.
constexpr int kFileKindDefault = 0;
constexpr int kFileKindBuffered = 1;
constexpr int kFileKindUnbuffered = 2;

class FileInterface
{
public:
    virtual ~FileInterface() = default;
    // 0 when nothing was open or every byte was written and the file closed;
    // otherwise non-zero with errno set.
    virtual int Close() = 0;
    // Writes buffered bytes and has the system write them through to the
    // disk; 0, or non-zero with errno set (also when nothing is open).
    virtual int Commit() = 0;
    virtual int GetSize() = 0;
    virtual bool IsEof() = 0;
    // Origins 0 start, 1 current, 2 end.
    virtual bool Seek(int offset, int origin) = 0;
    virtual int Tell() = 0;
    // 0 to 255, or -1.
    virtual int ReadByte() = 0;
    virtual int WriteByte(int value) = 0;
    virtual int Read(void* buffer, int count) = 0;
    virtual int Write(const void* buffer, int count) = 0;
};

// Over a standard stream. The path is used as given (no resolution).
class FileBufferedStdC final : public FileInterface
{
public:
    static std::shared_ptr<FileBufferedStdC> Open(const std::string& path, int mode);
    explicit FileBufferedStdC(std::FILE* file) : m_File(file) {}
    ~FileBufferedStdC() override;
    FileBufferedStdC(const FileBufferedStdC&) = delete;
    FileBufferedStdC& operator=(const FileBufferedStdC&) = delete;

    int Close() override;
    int Commit() override;
    int GetSize() override;
    // True once a read has run into the end.
    bool IsEof() override;
    bool Seek(int offset, int origin) override;
    int Tell() override;
    int ReadByte() override;
    int WriteByte(int value) override;
    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;

private:
    std::FILE* m_File;
};

// Over a low-level descriptor. The path is used as given (no resolution).
class FileUnbufferedStdC final : public FileInterface
{
public:
    static std::shared_ptr<FileUnbufferedStdC> Open(const std::string& path, int mode);
    explicit FileUnbufferedStdC(int descriptor) : m_Descriptor(descriptor) {}
    ~FileUnbufferedStdC() override;
    FileUnbufferedStdC(const FileUnbufferedStdC&) = delete;
    FileUnbufferedStdC& operator=(const FileUnbufferedStdC&) = delete;

    int Close() override;
    int Commit() override;
    int GetSize() override;
    // True when the position is at the end.
    bool IsEof() override;
    bool Seek(int offset, int origin) override;
    int Tell() override;
    int ReadByte() override;
    // The value given, or -1.
    int WriteByte(int value) override;
    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;

private:
    int m_Descriptor;
};

// Opens resolved paths (see ResolveFilePath). Without a file Write gives -1,
// Seek false, Close nothing and the others 0.
class PlatformFile
{
public:
    PlatformFile() = default;
    PlatformFile(const std::string& path, int mode, int kind);

    bool Open(const std::string& path, int mode, int kind);
    bool IsOpen() const { return m_File != nullptr; }
    // False when the file's last bytes could not be written or the close
    // failed (errno tells why); true when nothing was open.
    bool Close();
    // False when the bytes written so far could not be written through to
    // the disk, or nothing is open.
    bool Commit();
    int GetSize();
    bool IsEof();
    bool Seek(int offset, int origin);
    int Tell();
    int Read(void* buffer, int count);
    int Write(const void* buffer, int count);

    int GetMode() const { return m_Mode; }
    int GetKind() const { return m_Kind; }

private:
    std::shared_ptr<FileInterface> m_File;
    int m_Mode = kFileModeRead;
    int m_Kind = kFileKindDefault;
};

} // namespace Kelvo
