#include "core/filesystem/ByteReader.h"

namespace Kelvo {

const std::string& CByteReader::GetName() const
{
    static const std::string s_None;
    return m_Name ? *m_Name : s_None;
}

int CByteReader::ReadString(std::string& value)
{
    uint32_t length = 0;
    const int lengthCount = ReadUInt(length);
    value.clear();
    if (lengthCount != 4 || length == 0)
        return lengthCount;
    const uint32_t wanted = StringBytesToRead(length, GetBytesLeft(), GetName());
    value.assign(reinterpret_cast<const char*>(m_Data + m_Position), wanted);
    m_Position += wanted;
    return 4 + static_cast<int>(wanted);
}

void CByteStreamReader::Skip(int offset)
{
    const int64_t target = static_cast<int64_t>(m_Bytes.GetPosition()) + offset;
    m_Bytes.Seek(static_cast<uint32_t>(std::clamp<int64_t>(target, 0, m_Bytes.GetLimit())));
}

} // namespace Kelvo
