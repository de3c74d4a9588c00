#include "core/filesystem/MemoryStreamReader.h"

#include <algorithm>
#include <cstring>

namespace Kelvo {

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
