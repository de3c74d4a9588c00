// Render targets of the Direct3D 9 back end: the common colour surface,
// scene bracket and read-back, and windows (the device's own swap chain for
// the main window, an additional one for any other window).
#pragma once

#include "newrenderer/Source/LowLevel/RendererResources.h"
#include "platform/sys/d3d9/D3D9Types.h"

namespace Kelvo {

class IDirect3DSurface9;
class IDirect3DSwapChain9;
class cD3D9BaseRenderer;

class cD3D9RenderTarget : public cRenderTarget
{
public:
    ~cD3D9RenderTarget() override;

    bool ReadPixels(void* buffer, std::uint32_t length) override;
    virtual bool BeginScene();
    virtual bool EndScene();
    virtual bool FlipBuffer() = 0;
    // Makes the device objects again at the stored size.
    virtual bool Recreate() = 0;

    // Copies the target into a system-memory surface of its size.
    bool CopyDataToMemTexture(IDirect3DSurface9* surface);
    IDirect3DSurface9* GetColorSurface() const { return m_ColorSurface; }
    IDirect3DSurface9* GetDepthSurface() const { return m_DepthSurface; }

protected:
    void ReleaseSurfaces();
    // The same size answers true; another releases and recreates at it.
    bool RecreateAtSize(std::uint16_t width, std::uint16_t height);

    IDirect3DSurface9* m_ColorSurface = nullptr;
    IDirect3DSurface9* m_DepthSurface = nullptr;
};

class cD3D9RenderWindow : public cD3D9RenderTarget
{
public:
    explicit cD3D9RenderWindow(HWND window) : m_WindowHandle(window) {}
    ~cD3D9RenderWindow() override;

    void Release() override;
    ResourceKind GetResourceType() override { return ResourceKind::RenderWindow; }
    std::shared_ptr<ITexture> GetTexture() override { return {}; }
    bool Resize(std::uint16_t width, std::uint16_t height) override;
    bool EnableBackup(bool) override { return false; }
    bool FlipBuffer() override;
    bool Recreate() override;
    virtual bool Create(std::uint32_t width, std::uint32_t height);

    void SetDefaultWindow(bool isDefault) { m_DefaultWindow = isDefault; }
    bool IsDefaultWindow() const { return m_DefaultWindow; }
    IDirect3DSwapChain9* GetSwapChain() const { return m_SwapChain; }

private:
    bool CreateDefault(std::uint32_t width, std::uint32_t height);
    bool CreateAdditional();

    bool m_DefaultWindow = false;
    IDirect3DSwapChain9* m_SwapChain = nullptr;
    HWND m_WindowHandle = nullptr;
};

// Drawing into a texture, with an optional managed-pool copy made at the end
// of every scene, which survives a device loss.
class cD3D9RenderTexture : public cD3D9RenderTarget
{
public:
    void Release() override;
    ResourceKind GetResourceType() override { return ResourceKind::RenderTexture; }
    // The backup while it is on, else the render-target texture.
    std::shared_ptr<ITexture> GetTexture() override;
    bool Resize(std::uint16_t width, std::uint16_t height) override;
    bool EnableBackup(bool enable) override;
    bool EndScene() override;
    bool FlipBuffer() override { return true; }
    virtual bool Create(std::uint32_t width, std::uint32_t height, const std::shared_ptr<ITexture>& texture);
    bool Recreate() override;
    // The last scene into the backup, every pixel opaque.
    virtual bool CopyToBackup();

    const std::shared_ptr<ITexture>& GetBackup() const { return m_Backup; }

private:
    std::shared_ptr<ITexture> m_Texture;
    std::shared_ptr<ITexture> m_Backup;
    bool m_BackupOn = false;
};

// One X8R8G8B8 back buffer, discarded, windowed, no multisampling, no
// automatic depth buffer.
D3DPRESENT_PARAMETERS WindowedPresentParams(HWND window, std::uint32_t width, std::uint32_t height);

// The Direct3D 9 back end when it is the renderer instance, else null.
cD3D9BaseRenderer* D3D9Instance();

} // namespace Kelvo
