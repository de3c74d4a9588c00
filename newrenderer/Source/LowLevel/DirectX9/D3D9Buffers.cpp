#include "newrenderer/Source/LowLevel/DirectX9/D3D9Buffers.h"

#include "newrenderer/Source/LowLevel/DirectX9/D3D9BaseRenderer.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9RenderTargets.h"
#include "platform/sys/d3d9/Buffers.h"
#include "platform/sys/d3d9/Device.h"

#include <cstring>

namespace Kelvo {

bool cD3D9VertexDef::Apply(std::uint32_t)
{
    cD3D9BaseRenderer* renderer = D3D9Instance();
    return renderer && renderer->GetDevice() && Succeeded(renderer->GetDevice()->SetFVF(m_Fvf));
}

cD3D9VertexBuffer::~cD3D9VertexBuffer()
{
    Release();
}

void cD3D9VertexBuffer::Release()
{
    if (m_Buffer) {
        m_Buffer->Release();
        m_Buffer = nullptr;
        if (cD3D9BaseRenderer* renderer = D3D9Instance())
            renderer->UpdateVertexBufferStats(*this, true);
    }
    m_Count = 0;
}

bool cD3D9VertexBuffer::Create(const std::shared_ptr<IVertexDef>& def, std::uint32_t count)
{
    cD3D9BaseRenderer* renderer = D3D9Instance();
    auto* d3dDef = dynamic_cast<cD3D9VertexDef*>(def.get());
    if (!renderer || !renderer->GetDevice() || !d3dDef || m_Buffer)
        return false;
    DWORD usage = D3DUSAGE_WRITEONLY;
    if (!renderer->IsHardwareTnLSupported())
        usage |= D3DUSAGE_SOFTWAREPROCESSING;
    const std::uint64_t length = std::uint64_t(def->GetStride()) * count;
    if (length > 0xFFFFFFFFu ||
        Failed(renderer->GetDevice()->CreateVertexBuffer(static_cast<UINT>(length), usage, d3dDef->m_Fvf,
            D3DPOOL_MANAGED, &m_Buffer, nullptr))) {
        m_Buffer = nullptr;
        return false;
    }
    m_Def = def;
    m_Count = count;
    renderer->UpdateVertexBufferStats(*this, false);
    return true;
}

bool cD3D9VertexBuffer::InRange(std::uint32_t first, std::uint32_t count) const
{
    return m_Buffer && std::uint64_t(first) + count <= m_Count;
}

void* cD3D9VertexBuffer::Lock(std::uint32_t first, std::uint32_t count)
{
    if (!InRange(first, count))
        return nullptr;
    const std::uint32_t stride = GetStride();
    void* data = nullptr;
    if (Failed(m_Buffer->Lock(first * stride, count * stride, &data, 0)))
        return nullptr;
    MarkContentWritten();
    return data;
}

bool cD3D9VertexBuffer::Write(std::uint32_t first, std::uint32_t count, const void* source)
{
    if (!source)
        return false;
    void* data = Lock(first, count);
    if (!data)
        return false;
    std::memcpy(data, source, std::size_t(count) * GetStride());
    Unlock();
    return true;
}

void cD3D9VertexBuffer::Unlock()
{
    if (m_Buffer)
        m_Buffer->Unlock();
    MarkContentWritten();
}

std::uint32_t cD3D9VertexBuffer::GetElementOffset(std::uint32_t element)
{
    return m_Def ? m_Def->GetElementOffset(element) : 0;
}

cD3D9IndexBuffer::~cD3D9IndexBuffer()
{
    Release();
}

void cD3D9IndexBuffer::Release()
{
    if (m_Buffer) {
        m_Buffer->Release();
        m_Buffer = nullptr;
        if (cD3D9BaseRenderer* renderer = D3D9Instance())
            renderer->UpdateIndexBufferStats(*this, true);
    }
    m_Count = 0;
}

bool cD3D9IndexBuffer::Create(std::uint32_t count, bool indices32)
{
    cD3D9BaseRenderer* renderer = D3D9Instance();
    if (!renderer || !renderer->GetDevice() || m_Buffer)
        return false;
    m_IndexSize = indices32 ? 4 : 2;
    const std::uint64_t length = std::uint64_t(m_IndexSize) * count;
    if (length > 0xFFFFFFFFu ||
        Failed(renderer->GetDevice()->CreateIndexBuffer(static_cast<UINT>(length), D3DUSAGE_WRITEONLY,
            indices32 ? D3DFMT_INDEX32 : D3DFMT_INDEX16, D3DPOOL_MANAGED, &m_Buffer, nullptr))) {
        m_Buffer = nullptr;
        return false;
    }
    m_Count = count;
    renderer->UpdateIndexBufferStats(*this, false);
    return true;
}

void* cD3D9IndexBuffer::LockRange(std::uint32_t first, std::uint32_t count, std::uint8_t indexSize)
{
    if (!m_Buffer || indexSize != m_IndexSize || std::uint64_t(first) + count > m_Count)
        return nullptr;
    void* data = nullptr;
    if (Failed(m_Buffer->Lock(first * indexSize, count * indexSize, &data, 0)))
        return nullptr;
    MarkContentWritten();
    return data;
}

bool cD3D9IndexBuffer::WriteRange(std::uint32_t first, std::uint32_t count, const void* source,
                                  std::uint8_t indexSize)
{
    if (!source)
        return false;
    void* data = LockRange(first, count, indexSize);
    if (!data)
        return false;
    std::memcpy(data, source, std::size_t(count) * indexSize);
    Unlock();
    return true;
}

std::uint16_t* cD3D9IndexBuffer::Lock16(std::uint32_t first, std::uint32_t count)
{
    return static_cast<std::uint16_t*>(LockRange(first, count, 2));
}

std::uint32_t* cD3D9IndexBuffer::Lock32(std::uint32_t first, std::uint32_t count)
{
    return static_cast<std::uint32_t*>(LockRange(first, count, 4));
}

bool cD3D9IndexBuffer::Write16(std::uint32_t first, std::uint32_t count, const std::uint16_t* source)
{
    return WriteRange(first, count, source, 2);
}

bool cD3D9IndexBuffer::Write32(std::uint32_t first, std::uint32_t count, const std::uint32_t* source)
{
    return WriteRange(first, count, source, 4);
}

void cD3D9IndexBuffer::Unlock()
{
    if (m_Buffer)
        m_Buffer->Unlock();
    MarkContentWritten();
}

} // namespace Kelvo
