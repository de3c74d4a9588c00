#include "resources/images/StreamBytes.h"

#include "core/filesystem/Stream.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Kelvo {

void ReadOrZero(IStreamReader& stream, uint8_t* buffer, size_t size)
{
    if (size == 0)
        return;
    std::memset(buffer, 0, size);
    size_t done = 0;
    while (done < size) {
        const int piece = static_cast<int>(std::min<size_t>(size - done, INT_MAX));
        const int got = stream.Read(buffer + done, piece);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
}

CStreamBytes::CStreamBytes(IStreamReader& stream, uint64_t count)
{
    const uint32_t size = stream.GetSize();
    const uint32_t position = stream.GetPosition();
    const uint64_t left = size > position ? size - position : 0;
    m_Bytes.resize(static_cast<size_t>(std::min(count, left)));
    ReadOrZero(stream, m_Bytes.data(), m_Bytes.size());
}

void CStreamBytes::Copy(uint64_t offset, uint8_t* out, size_t size) const
{
    std::memset(out, 0, size);
    if (offset >= m_Bytes.size())
        return;
    const size_t available = std::min<size_t>(size, static_cast<size_t>(m_Bytes.size() - offset));
    std::memcpy(out, m_Bytes.data() + offset, available);
}

} // namespace Kelvo
