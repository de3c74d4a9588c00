// A stand-in back end for one frame's passes that draws nothing: it hands
// every state call and query to the real back end and writes down what each
// clear and draw would have drawn with (the whole fixed-function state, the
// target, the stamps of the textures and buffers). Two frames whose records
// are equal draw the same picture, so the facade keeps the last one on the
// screen instead of drawing and presenting it again.
#pragma once

#include "newrenderer/Source/LowLevel/IRenderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class cRendererCommon;
struct SRenderState;

class CGfxFrameRecorder : public IRenderer
{
public:
    CGfxFrameRecorder();
    ~CGfxFrameRecorder() override;
    // False when the back end keeps no state the record could be read from:
    // such frames are always drawn.
    bool Begin(const std::shared_ptr<IRenderer>& real);
    // Puts the real back end's state back as Begin found it, so the frame
    // drawn for real sees what the record saw.
    void End();
    const std::vector<std::uint8_t>& GetRecord() const { return m_Record; }
    void TakeRecord(std::vector<std::uint8_t>& into) { into.swap(m_Record); }

    // Drawing, targets and presenting are written down, not done.
    bool BeginScene() override;
    bool EndScene() override;
    void Clear(bool clearColor, bool clearDepth) override;
    void RenderIndexed(PrimitiveType type, std::uint32_t baseVertex, std::uint32_t vertexCount,
                       std::uint32_t firstIndex, std::uint32_t primitiveCount) override;
    void RenderIndexed(PrimitiveType type, std::uint32_t baseVertex, std::uint32_t vertexCount) override;
    void Render(PrimitiveType type, std::uint32_t firstVertex, std::uint32_t primitiveCount) override;
    void Render(PrimitiveType type) override;
    bool RenderToBitmap(std::uint32_t width, std::uint32_t height) override;
    bool DrawBitmapToWindow() override;
    bool EnableHalfPixelOffset(bool enable) override;

    // Everything else is the real back end's.
    bool Init(const OsWinData& window, std::uint32_t width, std::uint32_t height) override;
    bool Shutdown() override;
    void SetCallback(const std::shared_ptr<IRendererCallback>& callback) override;
    bool IsRecreateNeeded() override;
    bool GetDisplayModes(std::vector<SDisplayMode>& modes) override;
    bool SetDisplayMode(bool fullscreen, std::uint32_t width, std::uint32_t height) override;
    bool SetFullscreen(bool fullscreen) override;
    bool EnableVSync(bool enable) override;
    bool EnableAlphaBlend(bool enable) override;
    bool EnableAlphaTest(bool enable) override;
    bool EnableZBuffer(bool enable) override;
    bool EnableZWrite(bool enable) override;
    bool EnableLightening(bool enable) override;
    bool EnableConstantBlend(bool enable) override;
    DrawMode SetDrawMode(DrawMode mode) override;
    CullMode SetCullMode(CullMode mode) override;
    CompareFunc SetAlphaCmpFunc(CompareFunc func) override;
    float SetAlphaRefVal(float value) override;
    TextureWrap SetTextureWrapU(std::uint8_t stage, TextureWrap wrap) override;
    TextureWrap SetTextureWrapV(std::uint8_t stage, TextureWrap wrap) override;
    TextureFilter SetMinFilter(std::uint8_t stage, TextureFilter filter) override;
    TextureFilter SetMagFilter(std::uint8_t stage, TextureFilter filter) override;
    StageArg SetColorArg(std::uint8_t stage, std::uint8_t index, StageArg arg) override;
    StageArg SetAlphaArg(std::uint8_t stage, std::uint8_t index, StageArg arg) override;
    const color& SetStageConstColor(std::uint8_t stage, const color& value) override;
    bool EnableStage(std::uint8_t stage, bool enable) override;
    StageOp SetColorOp(std::uint8_t stage, StageOp op) override;
    StageOp SetAlphaOp(std::uint8_t stage, StageOp op) override;
    std::uint8_t SetTexCoordsIndex(std::uint8_t stage, std::uint8_t index) override;
    const matrix4& SetViewTransform(const matrix4& m) override;
    const matrix4& SetProjTransform(const matrix4& m) override;
    const matrix4& SetWorldTransform(const matrix4& m) override;
    const color& SetBlendColor(const color& value) override;
    const color& SetClearColor(const color& value) override;
    void SetTexture(std::uint8_t stage, const std::shared_ptr<ITexture>& texture) override;
    std::shared_ptr<IRenderTarget> SetRenderTarget(const std::shared_ptr<IRenderTarget>& target) override;
    void SetViewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;
    BlendFactor SetSrcBlend(BlendFactor factor) override;
    BlendFactor SetDstBlend(BlendFactor factor) override;
    BlendOp SetBlendOp(BlendOp op) override;
    void SetTextureCacheSize(std::uint32_t bytes) override;
    const color& SetAmbientColor(const color& value) override;
    float SetConstantBlendFactor(float factor) override;
    const color& GetBlendColor() override;
    const color& GetAmbientColor() override;
    const matrix4& GetViewTransform() override;
    const matrix4& GetProjTransform() override;
    const matrix4& GetWorldTransform() override;
    RendererType GetRendererType() override;
    DrawMode GetDrawMode() override;
    CullMode GetCullMode() override;
    std::uint32_t GetMaxTextureSize() override;
    float GetAlphaRefVal() override;
    void GetViewport(std::int32_t& x, std::int32_t& y, std::int32_t& width, std::int32_t& height) override;
    BlendFactor GetSrcBlend() override;
    BlendFactor GetDstBlend() override;
    BlendOp GetBlendOp() override;
    std::shared_ptr<IRenderTarget> GetMainRenderWindow() override;
    std::shared_ptr<IRenderTarget> GetRenderTarget() override;
    float GetConstantBlendFactor() override;
    bool IsVSyncEnabled() override;
    bool IsFullscreen() override;
    bool IsVertexColorSupported() override;
    bool IsUnusedFeatureA() override;
    bool IsUnusedFeatureB() override;
    bool IsAlphaBlendEnabled() override;
    bool IsAlphaTestEnabled() override;
    bool IsZBufferEnabled() override;
    bool IsZWriteEnabled() override;
    bool IsConstantBlendEnabled() override;
    bool IsStageEnabled(std::uint8_t stage) override;
    CompareFunc GetAlphaCmpFunc() override;
    TextureWrap GetTextureWrapU(std::uint8_t stage) override;
    TextureWrap GetTextureWrapV(std::uint8_t stage) override;
    StageOp GetColorOp(std::uint8_t stage) override;
    StageOp GetAlphaOp(std::uint8_t stage) override;
    std::uint8_t GetTexCoordsIndex(std::uint8_t stage) override;
    const color& GetStageConstColor(std::uint8_t stage) override;
    StageArg GetColorArg(std::uint8_t stage, std::uint8_t index) override;
    StageArg GetAlphaArg(std::uint8_t stage, std::uint8_t index) override;
    const color& GetClearColor() override;
    const SRendererFrameStats& GetFrameStats() override;
    std::uint32_t GetTextureCacheSize() override;
    bool IsNonPow2Supported() override;
    void ClearTextureCache() override;
    bool SetVertexBuffer(const std::shared_ptr<IVertexBuffer>& buffer) override;
    bool SetIndexBuffer(const std::shared_ptr<IIndexBuffer>& buffer) override;
    std::shared_ptr<IVertexDef> CreateVertexDef(std::uint32_t format) override;
    std::shared_ptr<IVertexBuffer> CreateVertexBufferForFormat(std::uint32_t format, std::uint32_t count) override;
    std::shared_ptr<IVertexBuffer> CreateVertexBuffer(const std::shared_ptr<IVertexDef>& def,
                                                      std::uint32_t count) override;
    std::shared_ptr<IIndexBuffer> CreateIndexBuffer(std::uint32_t count, bool indices32) override;
    std::shared_ptr<IRenderTarget> CreateRenderWindow(const OsWinData& window) override;
    std::shared_ptr<IRenderTarget> CreateRenderTexture(std::uint16_t width, std::uint16_t height,
                                                       const std::string& name) override;
    std::shared_ptr<ITexture> LoadTexture(const std::string& fileName) override;
    std::shared_ptr<ITexture> CreateTexture(std::uint16_t width, std::uint16_t height, const std::uint32_t* pixels,
                                            std::uint32_t format) override;
    std::shared_ptr<ITexture> CreateTextureDefault(std::uint16_t width, std::uint16_t height,
                                                   const std::uint32_t* pixels) override;
    std::shared_ptr<IRendererRes> CreateUnusedResourceA(std::uint32_t unused) override;
    void DebugDump() override;
    void Lock() override;
    void Unlock() override;

private:
    enum class EEntry : std::uint8_t { Scene, Clear, Draw, Bitmap, HalfPixel };
    void Write(const void* bytes, std::size_t size);
    template <class T> void Write(const T& value) { Write(&value, sizeof(T)); }
    void WriteStamp(const IRendererRes* resource);
    // What a clear or a draw reads: the state in force and what it names.
    void WriteState();
    void WriteDraw(std::uint8_t kind, PrimitiveType type, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                   std::uint32_t d);

    std::shared_ptr<IRenderer> m_Real;
    cRendererCommon* m_Common = nullptr;
    std::unique_ptr<SRenderState> m_Saved;
    std::shared_ptr<IRenderTarget> m_SavedTarget;
    bool m_HalfPixelSeen = false;
    bool m_SavedHalfPixel = false;
    bool m_HalfPixel = false;
    std::vector<std::uint8_t> m_Record;
};

} // namespace Kelvo
