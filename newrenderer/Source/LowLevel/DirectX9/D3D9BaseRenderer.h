// The device side of the Direct3D 9 back end: creation with fallbacks, modes,
// the frame bracket under the renderer lock, lost devices and resets, the
// adapter check, and the hooks that put one piece of the shadow state into
// the device while remembering what was sent.
#pragma once

#include "newrenderer/Source/LowLevel/RendererCommon.h"
#include "platform/sys/d3d9/D3D9StateTypes.h"
#include "platform/sys/d3d9/D3D9Types.h"

#include <mutex>
#include <string>
#include <vector>

namespace Kelvo {

class IDirect3D9;
class IDirect3DDevice9;
class IDirect3DSurface9;
class IDirect3DTexture9;
class cD3D9RenderWindow;

// A texture of this back end: what a stage binds on the device.
class ID3D9TextureBinding
{
public:
    virtual ~ID3D9TextureBinding() = default;
    virtual IDirect3DTexture9* GetD3DTexture() = 0;
};

struct SD3D9DisplayMode
{
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t refresh = 0;
};

class cD3D9BaseRenderer : public cRendererCommon
{
public:
    cD3D9BaseRenderer();
    ~cD3D9BaseRenderer() override;

    bool Init(const OsWinData& window, std::uint32_t width, std::uint32_t height) override;
    bool Shutdown() override;
    RendererType GetRendererType() override { return RendererType::DirectX9; }
    bool GetDisplayModes(std::vector<SDisplayMode>& modes) override;
    bool SetDisplayMode(bool fullscreen, std::uint32_t width, std::uint32_t height) override;
    bool SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() override { return !m_PresentParams.Windowed; }
    bool EnableVSync(bool enable) override;
    bool EnableHalfPixelOffset(bool enable) override;
    bool BeginScene() override;
    bool EndScene() override;
    bool KeepPicture() override;
    void Lock() override { m_Lock.lock(); }
    void Unlock() override { m_Lock.unlock(); }
    void Clear(bool clearColor, bool clearDepth) override;
    void Render(PrimitiveType type, std::uint32_t firstVertex, std::uint32_t primitiveCount) override;
    void Render(PrimitiveType type) override;
    void RenderIndexed(PrimitiveType type, std::uint32_t baseVertex, std::uint32_t vertexCount,
                       std::uint32_t firstIndex, std::uint32_t primitiveCount) override;
    void RenderIndexed(PrimitiveType type, std::uint32_t baseVertex, std::uint32_t vertexCount) override;
    std::shared_ptr<IVertexDef> CreateVertexDef(std::uint32_t format) override;
    std::shared_ptr<IVertexBuffer> CreateVertexBuffer(const std::shared_ptr<IVertexDef>& def,
                                                      std::uint32_t count) override;
    std::shared_ptr<IIndexBuffer> CreateIndexBuffer(std::uint32_t count, bool indices32) override;
    std::shared_ptr<IRenderTarget> CreateRenderWindow(const OsWinData& window) override;
    std::shared_ptr<IRenderTarget> CreateRenderTexture(std::uint16_t width, std::uint16_t height,
                                                       const std::string& name) override;
    std::shared_ptr<ITexture> LoadTexture(const std::string& fileName) override;
    std::shared_ptr<ITexture> CreateTexture(std::uint16_t width, std::uint16_t height, const std::uint32_t* pixels,
                                            std::uint32_t format) override;
    // A managed 32-bit texture under a dynamic name, registered: the copy a
    // render texture keeps of its last scene.
    std::shared_ptr<ITexture> CreateBackupTexture(std::uint16_t width, std::uint16_t height);

    virtual bool ResizeBackBuffer(std::uint32_t width, std::uint32_t height);
    virtual bool HasDepthBuffer() { return m_DepthBuffer; }
    virtual bool DoSetVertexDef(const std::shared_ptr<IVertexDef>& def);
    virtual void OnRenderTargetReleased(IRenderTarget* target);
    virtual void UnbindTexture(ITexture* texture);
    virtual void CreateDefaultWindow();
    virtual void FreeD3DData(bool lostOnly);
    virtual void InitDeviceState() = 0;
    virtual void RestoreRenderState() = 0;
    virtual void ApplyRenderState() = 0;

    virtual void DoSetRenderTarget(const std::shared_ptr<IRenderTarget>& target);
    virtual void DoSetTexture(std::uint8_t stage, const std::shared_ptr<ITexture>& texture);
    virtual bool DoSetVertexBuffer(const std::shared_ptr<IVertexBuffer>& buffer);
    virtual bool DoSetIndexBuffer(const std::shared_ptr<IIndexBuffer>& buffer);
    virtual void DoEnableAlphaBlend(bool enable);
    virtual void DoEnableAlphaTest(bool enable);
    virtual void DoEnableZBuffer(bool enable);
    virtual void DoEnableZWrite(bool enable);
    virtual void DoSetDrawMode(DrawMode mode);
    virtual void DoSetCullMode(CullMode mode);
    virtual void DoSetAlphaCmpFunc(CompareFunc func);
    virtual void DoSetAlphaRefVal(float value);
    virtual void DoSetTextureWrapU(std::uint8_t stage, TextureWrap wrap);
    virtual void DoSetTextureWrapV(std::uint8_t stage, TextureWrap wrap);
    virtual void DoSetMinFilter(std::uint8_t stage, TextureFilter filter);
    virtual void DoSetMagFilter(std::uint8_t stage, TextureFilter filter);
    virtual void DoSetViewTransform(const matrix4& m);
    virtual void DoSetProjTransform(const matrix4& m);
    virtual void DoSetWorldTransform(const matrix4& m);
    virtual bool DoSetViewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    virtual void DoSetSrcBlend(BlendFactor factor);
    virtual void DoSetDstBlend(BlendFactor factor);
    virtual void DoSetBlendOp(BlendOp op);
    virtual void DoSetClearColor(const color& value);
    virtual void DoSetBlendColor(const color& value);
    virtual void DoSetAmbientColor(const color& value);

    // Sends the recorded sampler state and the shadow's global state whole.
    void ForceRenderState();
    // 0 valid, 1 changed (final until a reset succeeds), 2 nothing to ask.
    std::uint32_t ValidateAdapter();
    // The system-memory surface for reading targets back, remade on a
    // different size or format; null without a device.
    IDirect3DSurface9* GetMemorySurface(D3DFORMAT format, std::uint32_t width, std::uint32_t height);

    IDirect3DDevice9* GetDevice() const { return m_Device; }
    bool IsDeviceReady() const { return m_DeviceReady; }
    bool IsInScene() const { return m_SceneInProgress; }
    const std::vector<SD3D9DisplayMode>& GetModeList() const { return m_DisplayModes; }
    const D3DPRESENT_PARAMETERS& GetPresentParams() const { return m_PresentParams; }
    std::uint32_t GetAdapterState() const { return m_AdapterState; }

protected:
    bool CreateD3D();
    void SelectDeviceInitMode(DWORD& flags, UINT& adapter, D3DDEVTYPE& type);
    bool CreateDevice(DWORD flags, UINT adapter, D3DDEVTYPE type);
    void CheckDisplayModes();
    static void EnumDisplayModes(IDirect3D9* d3d, UINT adapter, std::vector<SD3D9DisplayMode>& list);
    // The largest 60 Hz mode within the request, walking from the list's end.
    void FindFullscreenMode(std::uint32_t& width, std::uint32_t& height) const;
    bool ChangePresentPars();
    void ReloadResources();
    void ReleaseDevice();
    void LogCapabilities();
    void LogAdapter(UINT adapter);
    void CountFrameResources();
    // Sends the shadow viewport when it differs from the device's.
    void ApplyViewport();
    struct SDrawRange
    {
        bool indexed;
        bool whole;
        std::uint32_t baseVertex;
        std::uint32_t vertexCount;
        std::uint32_t first;
        std::uint32_t primitives;
    };
    // Inside a scene: flush, count the bound buffers, draw when the range fits.
    void Draw(PrimitiveType type, const SDrawRange& range);

    IDirect3D9* m_D3D = nullptr;
    IDirect3DDevice9* m_Device = nullptr;
    bool m_ReloadPending = false;
    bool m_DeviceReady = false;
    bool m_DepthBuffer = false;
    bool m_StageColorSupport = false;
    std::uint32_t m_AdapterState = 0;
    HWND m_Window = nullptr;

    // What the device was last sent, in engine values.
    TextureFilter m_DevMinFilter[SRenderState::kStages] = {};
    TextureFilter m_DevMagFilter[SRenderState::kStages] = {};
    ITexture* m_DevTexture[SRenderState::kStages] = {};
    TextureWrap m_DevWrapU[SRenderState::kStages] = {};
    TextureWrap m_DevWrapV[SRenderState::kStages] = {};
    bool m_DevStageEnabled[SRenderState::kStages] = {};
    BlendFactor m_DevSrcBlend = BlendFactor::One;
    BlendFactor m_DevDstBlend = BlendFactor::Zero;
    BlendOp m_DevBlendOp = BlendOp::Add;
    DrawMode m_DevDrawMode = DrawMode::Solid;
    CullMode m_DevCullMode = CullMode::CounterClockwise;
    bool m_DevAlphaBlend = false;
    bool m_DevAlphaTest = false;
    bool m_DevDepthTest = true;
    bool m_DevDepthWrite = true;
    bool m_DeviceChanged = false;
    bool m_HalfPixelOffset = false;
    color m_DevBlendColor{0, 0, 0, 0};
    color m_DevClearColor{0, 0, 0, 0};
    color m_DevAmbientColor{0, 0, 0, 0};
    D3DCOLOR m_PackedBlendColor = 0;
    D3DCOLOR m_PackedClearColor = 0;
    D3DCOLOR m_PackedAmbientColor = 0xFFFFFFFF;
    float m_DevAlphaRef = 0.0f;
    CompareFunc m_DevAlphaFunc = CompareFunc::Always;
    std::weak_ptr<IVertexDef> m_DevVertexDef;
    std::weak_ptr<IVertexBuffer> m_DevVertexBuffer;
    std::weak_ptr<IIndexBuffer> m_DevIndexBuffer;
    D3DVIEWPORT9 m_DevViewport{0, 0, 0, 0, 0.0f, 1.0f};
    matrix4 m_DevProjection;
    matrix4 m_DevWorld;
    matrix4 m_DevView;

    UINT m_AdapterIndex = 0;
    std::string m_AdapterDeviceName;
    HMONITOR m_AdapterMonitor = nullptr;
    D3DPRESENT_PARAMETERS m_PresentParams{};
    D3DMATERIAL9 m_Material{};
    D3DCAPS9 m_Caps{};
    bool m_ResourceQuery = false;
    std::shared_ptr<IRenderTarget> m_BoundTarget;
    std::vector<SD3D9DisplayMode> m_DisplayModes;
    IDirect3DSurface9* m_MemorySurface = nullptr;
    std::recursive_mutex m_Lock;
};

} // namespace Kelvo
