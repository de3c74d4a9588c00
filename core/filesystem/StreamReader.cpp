#include "core/filesystem/StreamReader.h"

namespace Kelvo {

CStreamReader::CStreamReader(std::string name)
    : m_Name(std::move(name))
{
}

CStreamReader::~CStreamReader()
{
    if (m_File)
        std::fclose(m_File);
}

bool CStreamReader::Open()
{
    m_File = std::fopen(m_Name.c_str(), "rb");
    if (!m_File)
        return false;
    std::fseek(m_File, 0, SEEK_END);
    m_Size = static_cast<uint32_t>(std::ftell(m_File));
    std::fseek(m_File, 0, SEEK_SET);
    return true;
}

int CStreamReader::Read(void* buffer, int count)
{
    return m_File && count > 0 ? static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(count), m_File)) : 0;
}

void CStreamReader::Skip(int offset)
{
    if (m_File)
        std::fseek(m_File, offset, SEEK_CUR);
}

void CStreamReader::Seek(uint32_t offset)
{
    if (m_File)
        std::fseek(m_File, static_cast<long>(offset), SEEK_SET);
}

uint32_t CStreamReader::GetPosition()
{
    return m_File ? static_cast<uint32_t>(std::ftell(m_File)) : 0;
}

bool CStreamReader::IsEof()
{
    return m_File && std::feof(m_File);
}

uint32_t CStreamReader::GetSize()
{
    return m_Size;
}

const std::string& CStreamReader::GetName()
{
    return m_Name;
}

} // namespace Kelvo
