// IDirect3DTexture9. MANAGED textures keep their pixels in memory as well as
// in OpenGL, which is what carries them through a reset; SYSTEMMEM textures
// live in memory only; DEFAULT textures are render targets, in OpenGL only.
#pragma once

#include "platform/sys/d3d9/D3D9Object.h"
#include "platform/sys/d3d9/D3D9Types.h"
#include "platform/sys/d3d9/Surface.h"

#include <memory>
#include <vector>

namespace Kelvo {

class IDirect3DDevice9;

class IDirect3DTexture9 : public D3D9Object
{
public:
    DWORD GetLevelCount();
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc);
    // Adds a reference to the texture.
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface);
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect(UINT level);
    // Sub-levels are only generated for automatic mipmaps, which the layer
    // does not make: nothing to do.
    void GenerateMipSubLevels() {}

    // Inside the layer: checks the arguments, makes the texture or answers why not.
    static HRESULT Make(IDirect3DDevice9* device, UINT width, UINT height, UINT levels, DWORD usage,
        D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture);
    D3DPOOL Pool() const { return m_Pool; }
    IDirect3DDevice9* Device() const { return m_Device; }
    D3DFORMAT Format() const { return m_Format; }
    // On the context's thread with the device locked: uploads the levels
    // written since (and, once, those never written), so that OpenGL holds
    // the pixels in memory. 0 for system-memory textures. Binds nothing.
    GLuint SyncGl();
    const GlImage& Image() const { return m_Image; }

protected:
    ~IDirect3DTexture9() override;

private:
    IDirect3DTexture9(IDirect3DDevice9* device, D3DFORMAT format, D3DPOOL pool, DWORD usage);
    // The OpenGL texture with storage for every level and nothing uploaded;
    // false when OpenGL has no memory for it.
    bool MakeGlTexture();
    void Upload(UINT level);
    // Uploads now on the context's thread, else at the next SyncGl.
    void LevelWritten(UINT level);

    struct Level
    {
        SurfaceMemory memory;
        IDirect3DSurface9* surface = nullptr;
        // OpenGL lacks the pixels in memory. Nothing is uploaded at creation:
        // a level goes up when written, or at its first use if never written.
        bool dirty = true;
    };

    IDirect3DDevice9* m_Device;
    D3DFORMAT m_Format;
    D3DPOOL m_Pool;
    DWORD m_Usage;
    std::vector<std::unique_ptr<Level>> m_Levels;
    GlImage m_Image;
};

} // namespace Kelvo
