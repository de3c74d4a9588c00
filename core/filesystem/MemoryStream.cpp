#include "core/filesystem/MemoryStream.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Kelvo {
namespace {

constexpr size_t kReserved = 4096;

} // namespace

CMemoryStreamReader::CMemoryStreamReader(std::shared_ptr<IStreamReader> source, uint32_t count,
                                         const std::string& name)
    : m_Data(&m_Owned), m_Name(name)
{
    if (!source)
        return;
    // A count from a file header is no reason to allocate beyond the data.
    const uint32_t position = source->GetPosition();
    const uint32_t size = source->GetSize();
    const uint32_t left = position < size ? size - position : 0;
    m_Owned.resize(std::min<uint32_t>({count, left, INT_MAX}));
    const int read = m_Owned.empty() ? 0 : source->Read(m_Owned.data(), static_cast<int>(m_Owned.size()));
    m_Owned.resize(read > 0 ? static_cast<size_t>(read) : 0);
    m_Owned.shrink_to_fit();
    source.reset();
}

CMemoryStreamReader::CMemoryStreamReader(const std::vector<uint8_t>* data, const char* name)
    : m_Data(data ? data : &m_Owned), m_Name(name ? name : "")
{
}

CMemoryStreamReader::CMemoryStreamReader(const void* bytes, uint32_t length, const char* name)
    : m_Data(&m_Owned), m_Name(name ? name : "")
{
    if (bytes && length)
        m_Owned.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + length);
}

int CMemoryStreamReader::Read(void* buffer, int size)
{
    const uint32_t end = GetSize();
    m_Position = std::min(m_Position, end); // the caller's vector may have shrunk
    if (!buffer || size <= 0)
        return 0;
    const size_t count = std::min<size_t>(static_cast<size_t>(size), end - m_Position);
    if (count)
        std::memcpy(buffer, m_Data->data() + m_Position, count);
    m_Position += static_cast<uint32_t>(count);
    return static_cast<int>(count);
}

void CMemoryStreamReader::Skip(int offset)
{
    m_Position = std::min(m_Position + static_cast<uint32_t>(offset), GetSize());
}

void CMemoryStreamReader::Seek(uint32_t offset) { m_Position = std::min(offset, GetSize()); }

CMemoryStreamWriter::CMemoryStreamWriter() : m_Target(&m_Owned) { m_Owned.reserve(kReserved); }

CMemoryStreamWriter::CMemoryStreamWriter(std::vector<uint8_t>* target) : m_Target(target ? target : &m_Owned)
{
    if (m_Target->empty())
        m_Target->reserve(kReserved);
}

int CMemoryStreamWriter::Write(const void* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    m_Target->insert(m_Target->end(), bytes, bytes + size);
    return size;
}

int CMemoryStreamWriter::WriteAt(uint32_t offset, const void* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const size_t end = static_cast<size_t>(offset) + static_cast<size_t>(size);
    if (end > m_Target->size())
        m_Target->resize(end);
    std::memcpy(m_Target->data() + offset, buffer, static_cast<size_t>(size));
    return size;
}

} // namespace Kelvo
