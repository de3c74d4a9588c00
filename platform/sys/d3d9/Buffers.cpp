#include "platform/sys/d3d9/Buffers.h"

#include "platform/sys/d3d9/ControlState.h"
#include "platform/sys/d3d9/Device.h"

namespace Kelvo {

D3D9BufferData::D3D9BufferData(IDirect3DDevice9* device, UINT length, D3DPOOL pool)
    : m_Device(device), m_Pool(pool), m_Bytes(length, 0)
{
    auto guard = m_Device->Lock();
    m_Device->AddRef();
    m_Device->ResourceMade(pool);
}

D3D9BufferData::~D3D9BufferData()
{
    {
        auto guard = m_Device->Lock();
        m_Device->Unbind(this);
        m_Device->Context()->Delete(GlContext::Kind::Buffer, m_GlBuffer);
        m_Device->ResourceGone(m_Pool);
    }
    m_Device->Release();
}

HRESULT D3D9BufferData::Lock(UINT offset, UINT size, void** data, DWORD flags)
{
    D3D9Layer::LogCall("Lock");
    auto guard = m_Device->Lock();
    if (!data || m_Locked || offset > m_Bytes.size())
        return D3DERR_INVALIDCALL;
    if (size == 0)
        size = UINT(m_Bytes.size()) - offset;
    if (size > m_Bytes.size() - offset)
        return D3DERR_INVALIDCALL;
    *data = m_Bytes.data() + offset;
    m_Locked = true;
    m_LockWrites = !(flags & D3DLOCK_READONLY);
    return D3D_OK;
}

HRESULT D3D9BufferData::Unlock()
{
    D3D9Layer::LogCall("Unlock");
    auto guard = m_Device->Lock();
    if (!m_Locked)
        return D3DERR_INVALIDCALL;
    m_Locked = false;
    if (m_LockWrites)
        ++m_Version;
    return D3D_OK;
}

GLuint D3D9BufferData::SyncGl()
{
    if (m_GlBuffer == 0) {
        glCreateBuffers(1, &m_GlBuffer);
        m_GlVersion = m_Version + 1;
    }
    if (m_GlVersion != m_Version) {
        glNamedBufferData(m_GlBuffer, GLsizeiptr(m_Bytes.size()), m_Bytes.data(), GL_STATIC_DRAW);
        m_GlVersion = m_Version;
    }
    return m_GlBuffer;
}

IDirect3DVertexBuffer9::IDirect3DVertexBuffer9(IDirect3DDevice9* device, UINT length, DWORD usage, DWORD fvf,
    D3DPOOL pool)
    : D3D9BufferData(device, length, pool), m_Desc{D3DFMT_UNKNOWN, D3DRTYPE_VERTEXBUFFER, usage, pool, length, fvf}
{
}

HRESULT IDirect3DVertexBuffer9::GetDesc(D3DVERTEXBUFFER_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = m_Desc;
    return D3D_OK;
}

IDirect3DIndexBuffer9::IDirect3DIndexBuffer9(IDirect3DDevice9* device, UINT length, DWORD usage, D3DFORMAT format,
    D3DPOOL pool)
    : D3D9BufferData(device, length, pool), m_Desc{format, D3DRTYPE_INDEXBUFFER, usage, pool, length}
{
}

HRESULT IDirect3DIndexBuffer9::GetDesc(D3DINDEXBUFFER_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = m_Desc;
    return D3D_OK;
}

} // namespace Kelvo
