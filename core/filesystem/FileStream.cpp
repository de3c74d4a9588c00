#include "core/filesystem/FileStream.h"

#include "core/filesystem/FileNameRules.h"
#include "core/base/Log.h"
#include "core/base/Paths.h"

#include <cerrno>
#include <climits>
#include <cstring>

namespace Kelvo {
namespace {

std::string WithBackslashes(std::string name)
{
    ToBackslashes(name);
    return name;
}

} // namespace

CStreamReader::CStreamReader(const std::string& name) : m_Name(WithBackslashes(name)) {}

bool CStreamReader::Open()
{
    if (!m_File.Open(m_Name, kFileModeRead, kFileKindDefault))
        return false;
    m_Size = static_cast<uint32_t>(m_File.GetSize());
    return true;
}

int CStreamReader::Read(void* buffer, int size) { return m_File.Read(buffer, size); }
void CStreamReader::Skip(int offset) { m_File.Seek(offset, SEEK_CUR); }

void CStreamReader::Seek(uint32_t offset)
{
    m_File.Seek(offset > INT_MAX ? INT_MAX : static_cast<int>(offset), SEEK_SET);
}

uint32_t CStreamReader::GetPosition()
{
    const int position = m_File.Tell();
    return position < 0 ? 0 : static_cast<uint32_t>(position);
}

bool CStreamReader::IsEof() { return m_File.IsEof(); }
uint32_t CStreamReader::GetSize() { return m_Size; }
const std::string& CStreamReader::GetName() { return m_Name; }

CStreamWriter::CStreamWriter(const std::string& name) : m_Name(WithBackslashes(name)) {}

bool CStreamWriter::Open(int mode)
{
    if (mode != kFileModeWrite && mode != kFileModeAppend)
        return false;
    return m_File.Open(m_Name, mode, kFileKindDefault);
}

int CStreamWriter::Write(const void* buffer, int size)
{
    const int written = m_File.Write(buffer, size);
    if (written != size && m_File.IsOpen())
        NoteFailure();
    return written;
}

void CStreamWriter::NoteFailure()
{
    if (m_Error == 0)
        m_Error = errno != 0 ? errno : EIO;
}

bool CStreamWriter::Close()
{
    if (!m_File.IsOpen())
        return false;
    if (!m_File.Commit())
        NoteFailure();
    if (!m_File.Close())
        NoteFailure();
    if (m_Error == 0)
        return true;
    Log("File %s could not be written: %s", ToForwardSlashes(m_Name).c_str(), std::strerror(m_Error));
    return false;
}

uint32_t CStreamWriter::GetPosition()
{
    const int position = m_File.Tell();
    return position < 0 ? 0 : static_cast<uint32_t>(position);
}

int CStreamWriter::WriteAt(uint32_t offset, const void* buffer, int size)
{
    if (!m_File.IsOpen() || offset > INT_MAX)
        return -1;
    const int position = m_File.Tell();
    // Moving flushes the buffered bytes, so a full disk may show first here;
    // the close must tell it all the same.
    if (!m_File.Seek(static_cast<int>(offset), SEEK_SET)) {
        NoteFailure();
        return -1;
    }
    const int count = m_File.Write(buffer, size);
    if (count != size)
        NoteFailure();
    if (!m_File.Seek(position, SEEK_SET))
        NoteFailure();
    return count;
}

} // namespace Kelvo
