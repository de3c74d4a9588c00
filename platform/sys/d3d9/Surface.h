// IDirect3DSurface9: a level of a texture, a back buffer of a swap chain, or a
// plain surface in system memory. Surfaces of a texture or a swap chain count
// their references on it, as Direct3D 9 does.
#pragma once

#include "platform/sys/d3d9/D3D9Object.h"
#include "platform/sys/d3d9/D3D9Types.h"
#include "platform/sys/d3d9/GlContext.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Kelvo {

class IDirect3DDevice9;

// The pixels of a lockable surface; rows are `pitch` bytes apart.
struct SurfaceMemory
{
    UINT pitch = 0;
    std::vector<uint8_t> bytes;
};

// The OpenGL storage under a surface: a texture, with a framebuffer when the
// surface is a render target.
struct GlImage
{
    GLuint texture = 0;
    GLuint framebuffer = 0;
};

class IDirect3DSurface9 : public D3D9Object
{
public:
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetDesc(D3DSURFACE_DESC* desc);
    // A second lock fails; surfaces without memory (render targets) do not lock.
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect();

    // Inside the layer.
    struct Parts
    {
        IDirect3DDevice9* device = nullptr;
        D3D9Object* container = nullptr; // null: a plain surface owning its memory
        D3DSURFACE_DESC desc{};
        SurfaceMemory* memory = nullptr;
        const GlImage* image = nullptr;
        std::function<void()> written; // after an unlock that may have written
    };
    explicit IDirect3DSurface9(Parts parts);
    // A plain surface in system memory with its own pixels; it holds the device.
    static IDirect3DSurface9* MakePlain(IDirect3DDevice9* device, UINT width, UINT height, D3DFORMAT format,
        D3DPOOL pool);
    // The container destroys its surfaces with itself.
    static void Destroy(IDirect3DSurface9* surface) { delete surface; }

    const D3DSURFACE_DESC& Desc() const { return m_Parts.desc; }
    const GlImage* Image() const { return m_Parts.image; }
    SurfaceMemory* Memory() const { return m_Parts.memory; }
    IDirect3DDevice9* Device() const { return m_Parts.device; }
    D3D9Object* Container() const { return m_Parts.container; }
    bool IsLocked() const { return m_Locked; }

protected:
    ~IDirect3DSurface9() override;

private:
    Parts m_Parts;
    std::unique_ptr<SurfaceMemory> m_OwnMemory;
    bool m_Locked = false;
    bool m_LockWrites = false;
};

} // namespace Kelvo
