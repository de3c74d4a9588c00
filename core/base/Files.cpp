#include "core/base/Files.h"

#include "platform/sys/os/Files.h"
#include "core/base/Paths.h"
#include "core/base/Utf8.h"

#include <climits>

namespace Kelvo {
namespace {

bool IsOrigin(int origin) { return origin == SEEK_SET || origin == SEEK_CUR || origin == SEEK_END; }

int ClampToInt(long long value) { return value > INT_MAX ? INT_MAX : static_cast<int>(value); }

} // namespace

std::shared_ptr<FileBufferedStdC> FileBufferedStdC::Open(const std::string& path, int mode)
{
    const char16_t* modes[] = {u"rb", u"wb", u"ab"};
    if (mode < kFileModeRead || mode > kFileModeAppend)
        return nullptr;
    std::FILE* file = os::_wfopen(Utf8ToWide(path), modes[mode]);
    if (!file)
        return nullptr;
    return std::make_shared<FileBufferedStdC>(file);
}

FileBufferedStdC::~FileBufferedStdC() { Close(); }

int FileBufferedStdC::Close()
{
    if (!m_File)
        return 0;
    const int result = std::fclose(m_File);
    m_File = nullptr;
    return result;
}

int FileBufferedStdC::GetSize()
{
    if (!m_File)
        return 0;
    const long at = std::ftell(m_File);
    std::fseek(m_File, 0, SEEK_END);
    const long end = std::ftell(m_File);
    std::fseek(m_File, at, SEEK_SET);
    return end < 0 ? 0 : ClampToInt(end);
}

int FileBufferedStdC::Commit()
{
    if (!m_File)
        return -1;
    if (std::fflush(m_File) != 0)
        return -1;
    return os::_commit(os::_fileno(m_File));
}

bool FileBufferedStdC::IsEof() { return m_File && std::feof(m_File) != 0; }

bool FileBufferedStdC::Seek(int offset, int origin)
{
    return m_File && IsOrigin(origin) && std::fseek(m_File, offset, origin) == 0;
}

int FileBufferedStdC::Tell() { return m_File ? ClampToInt(std::ftell(m_File)) : 0; }

int FileBufferedStdC::ReadByte() { return m_File ? std::fgetc(m_File) : -1; }

int FileBufferedStdC::WriteByte(int value) { return m_File ? std::fputc(value, m_File) : -1; }

int FileBufferedStdC::Read(void* buffer, int count)
{
    if (!m_File || !buffer || count <= 0)
        return 0;
    return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(count), m_File));
}

int FileBufferedStdC::Write(const void* buffer, int count)
{
    if (!m_File)
        return -1;
    if (!buffer || count <= 0)
        return 0;
    return static_cast<int>(std::fwrite(buffer, 1, static_cast<size_t>(count), m_File));
}

std::shared_ptr<FileUnbufferedStdC> FileUnbufferedStdC::Open(const std::string& path, int mode)
{
    const int flags[] = {os::_O_RDONLY | os::_O_BINARY, os::_O_WRONLY | os::_O_BINARY,
                         os::_O_WRONLY | os::_O_APPEND | os::_O_BINARY};
    if (mode < kFileModeRead || mode > kFileModeAppend)
        return nullptr;
    const int descriptor = os::_wopen(Utf8ToWide(path), flags[mode]);
    if (descriptor < 0)
        return nullptr;
    return std::make_shared<FileUnbufferedStdC>(descriptor);
}

FileUnbufferedStdC::~FileUnbufferedStdC() { Close(); }

int FileUnbufferedStdC::Close()
{
    if (m_Descriptor == -1)
        return 0;
    const int result = os::_close(m_Descriptor);
    m_Descriptor = -1;
    return result;
}

int FileUnbufferedStdC::Commit() { return m_Descriptor == -1 ? -1 : os::_commit(m_Descriptor); }

int FileUnbufferedStdC::GetSize()
{
    const int64_t at = os::_lseek(m_Descriptor, 0, SEEK_CUR);
    if (at < 0)
        return 0;
    const int64_t end = os::_lseek(m_Descriptor, 0, SEEK_END);
    if (end <= 0)
        return 0;
    os::_lseek(m_Descriptor, at, SEEK_SET);
    return ClampToInt(end);
}

bool FileUnbufferedStdC::IsEof() { return os::_eof(m_Descriptor) == 1; }

bool FileUnbufferedStdC::Seek(int offset, int origin)
{
    return IsOrigin(origin) && os::_lseek(m_Descriptor, offset, origin) != -1;
}

int FileUnbufferedStdC::Tell()
{
    const int64_t at = os::_lseek(m_Descriptor, 0, SEEK_CUR);
    return at < 0 ? -1 : ClampToInt(at);
}

int FileUnbufferedStdC::ReadByte()
{
    unsigned char byte = 0;
    return os::_read(m_Descriptor, &byte, 1) == 1 ? byte : -1;
}

int FileUnbufferedStdC::WriteByte(int value)
{
    const auto byte = static_cast<unsigned char>(value);
    return os::_write(m_Descriptor, &byte, 1) == 1 ? value : -1;
}

int FileUnbufferedStdC::Read(void* buffer, int count)
{
    if (!buffer || count < 0)
        return -1;
    return os::_read(m_Descriptor, buffer, static_cast<uint32_t>(count));
}

int FileUnbufferedStdC::Write(const void* buffer, int count)
{
    if (!buffer || count < 0)
        return -1;
    return os::_write(m_Descriptor, buffer, static_cast<uint32_t>(count));
}

PlatformFile::PlatformFile(const std::string& path, int mode, int kind) : m_Mode(mode), m_Kind(kind)
{
    Open(path, mode, kind);
}

bool PlatformFile::Open(const std::string& path, int mode, int kind)
{
    const std::string resolved = ResolveFilePath(path);
    std::shared_ptr<FileInterface> file;
    if (kind == kFileKindDefault || kind == kFileKindBuffered)
        file = FileBufferedStdC::Open(resolved, mode);
    else if (kind == kFileKindUnbuffered)
        file = FileUnbufferedStdC::Open(resolved, mode);
    if (!file)
        return false;
    m_File = std::move(file);
    m_Mode = mode;
    m_Kind = kind;
    return true;
}

bool PlatformFile::Close()
{
    if (!m_File)
        return true;
    const bool closed = m_File->Close() == 0;
    m_File.reset();
    return closed;
}

bool PlatformFile::Commit() { return m_File && m_File->Commit() == 0; }

int PlatformFile::GetSize() { return m_File ? m_File->GetSize() : 0; }
bool PlatformFile::IsEof() { return m_File && m_File->IsEof(); }
bool PlatformFile::Seek(int offset, int origin) { return m_File && m_File->Seek(offset, origin); }
int PlatformFile::Tell() { return m_File ? m_File->Tell() : 0; }
int PlatformFile::Read(void* buffer, int count) { return m_File ? m_File->Read(buffer, count) : 0; }
int PlatformFile::Write(const void* buffer, int count) { return m_File ? m_File->Write(buffer, count) : -1; }

} // namespace Kelvo
