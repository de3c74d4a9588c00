#include "core/filesystem/StreamReader.h"

#include <algorithm>
#include <cstring>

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

CMemoryStreamReader::CMemoryStreamReader(std::shared_ptr<IStreamReader> source, uint32_t count, std::string name)
    : m_Bytes(count)
    , m_Name(std::move(name))
{
    const int got = source && count ? source->Read(m_Bytes.data(), static_cast<int>(count)) : 0;
    m_Bytes.resize(static_cast<size_t>(std::max(got, 0)));
}

int CMemoryStreamReader::Read(void* buffer, int count)
{
    const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(std::max(count, 0)), GetSize() - m_Position);
    if (n)
        std::memcpy(buffer, m_Bytes.data() + m_Position, n);
    m_Position += n;
    return static_cast<int>(n);
}

void CMemoryStreamReader::Skip(int offset)
{
    m_Position = std::min<uint32_t>(m_Position + static_cast<uint32_t>(offset), GetSize());
}

void CMemoryStreamReader::Seek(uint32_t offset)
{
    m_Position = std::min(offset, GetSize());
}

} // namespace Kelvo
