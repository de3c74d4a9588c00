#include "core/filesystem/StreamWriter.h"

namespace Kelvo {

CStreamWriter::CStreamWriter(std::string name)
    : m_Name(std::move(name))
{
}

CStreamWriter::~CStreamWriter()
{
    if (m_File)
        std::fclose(m_File);
}

bool CStreamWriter::Open(int mode)
{
    m_File = std::fopen(m_Name.c_str(), mode == kAppend ? "ab" : "wb");
    return m_File != nullptr;
}

int CStreamWriter::Write(const void* buffer, int count)
{
    if (!m_File)
        return -1;
    return count > 0 ? static_cast<int>(std::fwrite(buffer, 1, static_cast<size_t>(count), m_File)) : 0;
}

uint32_t CStreamWriter::GetPosition()
{
    return m_File ? static_cast<uint32_t>(std::ftell(m_File)) : 0;
}

int CStreamWriter::WriteAt(uint32_t offset, const void* buffer, int count)
{
    if (!m_File)
        return -1;
    const long back = std::ftell(m_File);
    std::fseek(m_File, static_cast<long>(offset), SEEK_SET);
    const int written = Write(buffer, count);
    std::fseek(m_File, back, SEEK_SET);
    return written;
}

} // namespace Kelvo
