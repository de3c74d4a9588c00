#include "newrenderer/Source/LowLevel/Null/NullBuffers.h"

#include "newrenderer/Source/LowLevel/Null/NullInstance.h"

#include <cstring>

namespace Kelvo {

void cNullVertexBuffer::Release()
{
    m_Bytes = {};
    m_Count = 0;
    m_ByteSize = 0;
}

bool cNullVertexBuffer::InRange(std::uint32_t first, std::uint32_t count) const
{
    return !m_Bytes.empty() && std::uint64_t{first} + count <= m_Count;
}

void* cNullVertexBuffer::Lock(std::uint32_t first, std::uint32_t count)
{
    MarkContentWritten();
    return InRange(first, count) ? m_Bytes.data() + std::size_t{first} * GetStride() : nullptr;
}

bool cNullVertexBuffer::Write(std::uint32_t first, std::uint32_t count, const void* source)
{
    if (!InRange(first, count) || !source)
        return false;
    std::memcpy(m_Bytes.data() + std::size_t{first} * GetStride(), source, std::size_t{count} * GetStride());
    MarkContentWritten();
    return true;
}

std::uint32_t cNullVertexBuffer::GetElementOffset(std::uint32_t element)
{
    return m_Def ? m_Def->GetElementOffset(element) : 0;
}

bool cNullVertexBuffer::Create(std::shared_ptr<IVertexDef> def, std::uint32_t count)
{
    if (!def || !IsNullRendererInstance() || m_Count != 0)
        return false;
    m_Def = std::move(def);
    m_Count = count;
    m_Bytes.assign(std::size_t{count} * m_Def->GetStride(), 0);
    m_ByteSize = static_cast<std::uint32_t>(m_Bytes.size());
    return true;
}

void cNullIndexBuffer::Release()
{
    m_Bytes = {};
    m_Count = 0;
}

std::uint8_t* cNullIndexBuffer::At(std::uint32_t first, std::uint32_t count, std::uint8_t indexSize)
{
    if (m_IndexSize != indexSize || m_Bytes.empty() || std::uint64_t{first} + count > m_Count)
        return nullptr;
    MarkContentWritten();
    return m_Bytes.data() + std::size_t{first} * indexSize;
}

std::uint16_t* cNullIndexBuffer::Lock16(std::uint32_t first, std::uint32_t count)
{
    return reinterpret_cast<std::uint16_t*>(At(first, count, 2));
}

std::uint32_t* cNullIndexBuffer::Lock32(std::uint32_t first, std::uint32_t count)
{
    return reinterpret_cast<std::uint32_t*>(At(first, count, 4));
}

bool cNullIndexBuffer::WriteAt(std::uint32_t first, std::uint32_t count, const void* source, std::uint8_t indexSize)
{
    std::uint8_t* target = At(first, count, indexSize);
    if (!target || !source)
        return false;
    std::memcpy(target, source, std::size_t{count} * indexSize);
    return true;
}

bool cNullIndexBuffer::Write16(std::uint32_t first, std::uint32_t count, const std::uint16_t* source)
{
    return WriteAt(first, count, source, 2);
}

bool cNullIndexBuffer::Write32(std::uint32_t first, std::uint32_t count, const std::uint32_t* source)
{
    return WriteAt(first, count, source, 4);
}

bool cNullIndexBuffer::Create(std::uint32_t count, bool indices32)
{
    if (!m_Bytes.empty() || m_Count != 0 || !IsNullRendererInstance())
        return false;
    m_IndexSize = indices32 ? 4 : 2;
    m_Count = count;
    m_Bytes.assign(std::size_t{count} * m_IndexSize, 0);
    return true;
}

} // namespace Kelvo
