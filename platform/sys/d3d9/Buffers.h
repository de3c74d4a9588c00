// IDirect3DVertexBuffer9 and IDirect3DIndexBuffer9: bytes kept in memory,
// which drawing hands to OpenGL. DEFAULT-pool buffers count against Reset as
// Direct3D 9's do.
#pragma once

#include "platform/sys/d3d9/D3D9Object.h"
#include "platform/sys/d3d9/D3D9Types.h"
#include "platform/sys/d3d9/GlContext.h"

#include <cstdint>
#include <vector>

namespace Kelvo {

class IDirect3DDevice9;

struct D3DVERTEXBUFFER_DESC
{
    D3DFORMAT Format;
    DWORD Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
    DWORD FVF;
};

struct D3DINDEXBUFFER_DESC
{
    D3DFORMAT Format;
    DWORD Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
};

// The memory and lock of either kind of buffer.
class D3D9BufferData : public D3D9Object
{
public:
    // A size of 0 locks to the end; a range past the end or a second lock fails.
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT Unlock();

    // Inside the layer.
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    IDirect3DDevice9* Device() const { return m_Device; }
    // Grows with every unlock that may have written.
    uint64_t Version() const { return m_Version; }
    // On the context's thread with the device locked: the OpenGL buffer,
    // holding the bytes of the latest version. Binds nothing.
    GLuint SyncGl();

protected:
    D3D9BufferData(IDirect3DDevice9* device, UINT length, D3DPOOL pool);
    ~D3D9BufferData() override;
    IDirect3DDevice9* m_Device;
    D3DPOOL m_Pool;

private:
    std::vector<uint8_t> m_Bytes;
    bool m_Locked = false;
    bool m_LockWrites = false;
    uint64_t m_Version = 0;
    GLuint m_GlBuffer = 0;
    uint64_t m_GlVersion = 0;
};

class IDirect3DVertexBuffer9 : public D3D9BufferData
{
public:
    IDirect3DVertexBuffer9(IDirect3DDevice9* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc);

private:
    D3DVERTEXBUFFER_DESC m_Desc;
};

class IDirect3DIndexBuffer9 : public D3D9BufferData
{
public:
    IDirect3DIndexBuffer9(IDirect3DDevice9* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool);
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc);

private:
    D3DINDEXBUFFER_DESC m_Desc;
};

} // namespace Kelvo
