#include "platform/sys/d3d9/Surface.h"

#include "platform/sys/d3d9/ControlState.h"
#include "platform/sys/d3d9/Device.h"
#include "platform/sys/d3d9/PixelFormats.h"
#include "core/base/Log.h"

namespace Kelvo {

IDirect3DSurface9::IDirect3DSurface9(Parts parts) : m_Parts(std::move(parts)) {}

IDirect3DSurface9::~IDirect3DSurface9()
{
    if (!m_Parts.container && m_Parts.device)
        m_Parts.device->Release();
}

IDirect3DSurface9* IDirect3DSurface9::MakePlain(IDirect3DDevice9* device, UINT width, UINT height,
    D3DFORMAT format, D3DPOOL pool)
{
    const PixelFormatInfo* info = FindPixelFormat(format);
    auto memory = std::make_unique<SurfaceMemory>();
    memory->pitch = RowBytes(*info, width) + D3D9Layer::PitchPadding();
    memory->bytes.assign(size_t(memory->pitch) * RowCount(*info, height), 0);
    Parts parts;
    parts.device = device;
    parts.desc = D3DSURFACE_DESC{format, D3DRTYPE_SURFACE, 0, pool, D3DMULTISAMPLE_NONE, 0, width, height};
    parts.memory = memory.get();
    auto* surface = new IDirect3DSurface9(std::move(parts));
    surface->m_OwnMemory = std::move(memory);
    device->AddRef();
    return surface;
}

ULONG IDirect3DSurface9::AddRef()
{
    return m_Parts.container ? m_Parts.container->AddRef() : D3D9Object::AddRef();
}

ULONG IDirect3DSurface9::Release()
{
    return m_Parts.container ? m_Parts.container->Release() : D3D9Object::Release();
}

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = m_Parts.desc;
    return D3D_OK;
}

HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    D3D9Layer::LogCall("LockRect");
    auto guard = m_Parts.device->Lock();
    if (!locked || !m_Parts.memory || m_Locked)
        return D3DERR_INVALIDCALL;
    const PixelFormatInfo* info = FindPixelFormat(m_Parts.desc.Format);
    RECT whole{0, 0, LONG(m_Parts.desc.Width), LONG(m_Parts.desc.Height)};
    RECT area = rect ? *rect : whole;
    if (area.left < 0 || area.top < 0 || area.right > whole.right || area.bottom > whole.bottom ||
        area.left >= area.right || area.top >= area.bottom)
        return D3DERR_INVALIDCALL;
    size_t offset = 0;
    if (info->block) {
        // Blocks lock whole: a rectangle starts on a block and ends on one or at the edge.
        auto aligned = [](LONG value, LONG edge) { return value % 4 == 0 || value == edge; };
        if (!aligned(area.left, 0) || !aligned(area.top, 0) || !aligned(area.right, whole.right) ||
            !aligned(area.bottom, whole.bottom))
            return D3DERR_INVALIDCALL;
        offset = size_t(area.top / 4) * m_Parts.memory->pitch + size_t(area.left / 4) * info->bytes;
    } else {
        offset = size_t(area.top) * m_Parts.memory->pitch + size_t(area.left) * info->bytes;
    }
    locked->Pitch = static_cast<int32_t>(m_Parts.memory->pitch);
    locked->pBits = m_Parts.memory->bytes.data() + offset;
    m_Locked = true;
    m_LockWrites = !(flags & D3DLOCK_READONLY);
    return D3D_OK;
}

HRESULT IDirect3DSurface9::UnlockRect()
{
    D3D9Layer::LogCall("UnlockRect");
    auto guard = m_Parts.device->Lock();
    if (!m_Locked)
        return D3DERR_INVALIDCALL;
    m_Locked = false;
    if (m_LockWrites && m_Parts.written)
        m_Parts.written();
    return D3D_OK;
}

} // namespace Kelvo
