#include "core/reflection/BoundedStreamReader.h"

#include <algorithm>

namespace Kelvo {

void CBoundedStreamReader::Attach(IStreamReader* source, uint32_t end)
{
    m_Source = source;
    SetEnd(end);
}

void CBoundedStreamReader::SetEnd(uint32_t end)
{
    m_End = m_Source ? std::min(end, m_Source->GetSize()) : 0;
}

uint32_t CBoundedStreamReader::GetPosition()
{
    return m_Source ? m_Source->GetPosition() : 0;
}

uint32_t CBoundedStreamReader::GetBytesLeft()
{
    const uint32_t position = GetPosition();
    return position < m_End ? m_End - position : 0;
}

int CBoundedStreamReader::Read(void* buffer, int size)
{
    if (!m_Source || size <= 0)
        return 0;
    const uint32_t count = std::min(static_cast<uint32_t>(size), GetBytesLeft());
    return count > 0 ? m_Source->Read(buffer, static_cast<int>(count)) : 0;
}

void CBoundedStreamReader::Skip(int offset)
{
    const int64_t target = static_cast<int64_t>(GetPosition()) + offset;
    Seek(static_cast<uint32_t>(std::clamp<int64_t>(target, 0, m_End)));
}

void CBoundedStreamReader::Seek(uint32_t offset)
{
    if (m_Source)
        m_Source->Seek(std::min(offset, m_End));
}

const std::string& CBoundedStreamReader::GetName()
{
    static const std::string s_None;
    return m_Source ? m_Source->GetName() : s_None;
}

} // namespace Kelvo
