// The one interface through which the graphics layer talks to a graphics
// back end. Setters answer the value in force before the call.
#pragma once

#include "core/base/MathTypes.h"
#include "core/engine/interface/IDeviceTypeInfo.h"
#include "newrenderer/Source/LowLevel/RendererEnums.h"
#include "newrenderer/Source/LowLevel/RendererFrameStats.h"
#include "newrenderer/Source/LowLevel/RendererResources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// The operating system's window a back end draws into.
struct OsWinData
{
    void* window = nullptr;
};

// Told by the back end about device events.
class IRendererCallback
{
public:
    virtual ~IRendererCallback() = default;
    // 1: the device was reset; resources are about to be made again.
    virtual void OnRendererEvent(std::int32_t) {}
};

class IRenderer
{
public:
    virtual ~IRenderer() = default;

    virtual bool Init(const OsWinData& window, std::uint32_t width, std::uint32_t height) = 0;
    virtual bool Shutdown() = 0;
    virtual void SetCallback(const std::shared_ptr<IRendererCallback>& callback) = 0;
    virtual bool IsRecreateNeeded() = 0;
    virtual bool GetDisplayModes(std::vector<SDisplayMode>& modes) = 0;
    virtual bool EnableHalfPixelOffset(bool enable) = 0;
    virtual bool SetDisplayMode(bool fullscreen, std::uint32_t width, std::uint32_t height) = 0;
    virtual bool SetFullscreen(bool fullscreen) = 0;
    virtual bool EnableVSync(bool enable) = 0;
    virtual bool EnableAlphaBlend(bool enable) = 0;
    virtual bool EnableAlphaTest(bool enable) = 0;
    virtual bool EnableZBuffer(bool enable) = 0;
    virtual bool EnableZWrite(bool enable) = 0;
    virtual bool EnableLightening(bool enable) = 0;
    virtual bool EnableConstantBlend(bool enable) = 0;
    virtual DrawMode SetDrawMode(DrawMode mode) = 0;
    virtual CullMode SetCullMode(CullMode mode) = 0;
    virtual CompareFunc SetAlphaCmpFunc(CompareFunc func) = 0;
    virtual float SetAlphaRefVal(float value) = 0;
    virtual TextureWrap SetTextureWrapU(std::uint8_t stage, TextureWrap wrap) = 0;
    virtual TextureWrap SetTextureWrapV(std::uint8_t stage, TextureWrap wrap) = 0;
    virtual TextureFilter SetMinFilter(std::uint8_t stage, TextureFilter filter) = 0;
    virtual TextureFilter SetMagFilter(std::uint8_t stage, TextureFilter filter) = 0;
    virtual StageArg SetColorArg(std::uint8_t stage, std::uint8_t index, StageArg arg) = 0;
    virtual StageArg SetAlphaArg(std::uint8_t stage, std::uint8_t index, StageArg arg) = 0;
    virtual const color& SetStageConstColor(std::uint8_t stage, const color& value) = 0;
    virtual bool EnableStage(std::uint8_t stage, bool enable) = 0;
    virtual StageOp SetColorOp(std::uint8_t stage, StageOp op) = 0;
    virtual StageOp SetAlphaOp(std::uint8_t stage, StageOp op) = 0;
    virtual std::uint8_t SetTexCoordsIndex(std::uint8_t stage, std::uint8_t index) = 0;
    virtual const matrix4& SetViewTransform(const matrix4& m) = 0;
    virtual const matrix4& SetProjTransform(const matrix4& m) = 0;
    virtual const matrix4& SetWorldTransform(const matrix4& m) = 0;
    virtual const color& SetBlendColor(const color& value) = 0;
    virtual const color& SetClearColor(const color& value) = 0;
    virtual void SetTexture(std::uint8_t stage, const std::shared_ptr<ITexture>& texture) = 0;
    virtual std::shared_ptr<IRenderTarget> SetRenderTarget(const std::shared_ptr<IRenderTarget>& target) = 0;
    virtual void SetViewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) = 0;
    virtual BlendFactor SetSrcBlend(BlendFactor factor) = 0;
    virtual BlendFactor SetDstBlend(BlendFactor factor) = 0;
    virtual BlendOp SetBlendOp(BlendOp op) = 0;
    virtual void SetTextureCacheSize(std::uint32_t bytes) = 0;
    virtual const color& SetAmbientColor(const color& value) = 0;
    virtual float SetConstantBlendFactor(float factor) = 0;
    virtual const color& GetBlendColor() = 0;
    virtual const color& GetAmbientColor() = 0;
    virtual const matrix4& GetViewTransform() = 0;
    virtual const matrix4& GetProjTransform() = 0;
    virtual const matrix4& GetWorldTransform() = 0;
    virtual RendererType GetRendererType() = 0;
    virtual DrawMode GetDrawMode() = 0;
    virtual CullMode GetCullMode() = 0;
    virtual std::uint32_t GetMaxTextureSize() = 0;
    virtual float GetAlphaRefVal() = 0;
    virtual void GetViewport(std::int32_t& x, std::int32_t& y, std::int32_t& width, std::int32_t& height) = 0;
    virtual BlendFactor GetSrcBlend() = 0;
    virtual BlendFactor GetDstBlend() = 0;
    virtual BlendOp GetBlendOp() = 0;
    virtual std::shared_ptr<IRenderTarget> GetMainRenderWindow() = 0;
    virtual std::shared_ptr<IRenderTarget> GetRenderTarget() = 0;
    virtual float GetConstantBlendFactor() = 0;
    virtual bool IsVSyncEnabled() = 0;
    virtual bool IsFullscreen() = 0;
    virtual bool IsVertexColorSupported() = 0;
    virtual bool IsUnusedFeatureA() = 0;
    virtual bool IsUnusedFeatureB() = 0;
    virtual bool IsAlphaBlendEnabled() = 0;
    virtual bool IsAlphaTestEnabled() = 0;
    virtual bool IsZBufferEnabled() = 0;
    virtual bool IsZWriteEnabled() = 0;
    virtual bool IsConstantBlendEnabled() = 0;
    virtual bool IsStageEnabled(std::uint8_t stage) = 0;
    virtual CompareFunc GetAlphaCmpFunc() = 0;
    virtual TextureWrap GetTextureWrapU(std::uint8_t stage) = 0;
    virtual TextureWrap GetTextureWrapV(std::uint8_t stage) = 0;
    virtual StageOp GetColorOp(std::uint8_t stage) = 0;
    virtual StageOp GetAlphaOp(std::uint8_t stage) = 0;
    virtual std::uint8_t GetTexCoordsIndex(std::uint8_t stage) = 0;
    virtual const color& GetStageConstColor(std::uint8_t stage) = 0;
    virtual StageArg GetColorArg(std::uint8_t stage, std::uint8_t index) = 0;
    virtual StageArg GetAlphaArg(std::uint8_t stage, std::uint8_t index) = 0;
    virtual const color& GetClearColor() = 0;
    virtual const SRendererFrameStats& GetFrameStats() = 0;
    virtual std::uint32_t GetTextureCacheSize() = 0;
    virtual bool IsNonPow2Supported() = 0;
    virtual void ClearTextureCache() = 0;
    virtual void Clear(bool clearColor, bool clearDepth) = 0;
    virtual bool BeginScene() = 0;
    virtual bool EndScene() = 0;
    virtual bool SetVertexBuffer(const std::shared_ptr<IVertexBuffer>& buffer) = 0;
    virtual bool SetIndexBuffer(const std::shared_ptr<IIndexBuffer>& buffer) = 0;
    virtual void RenderIndexed(PrimitiveType type, std::uint32_t baseVertex, std::uint32_t vertexCount,
                               std::uint32_t firstIndex, std::uint32_t primitiveCount) = 0;
    virtual void RenderIndexed(PrimitiveType type, std::uint32_t baseVertex, std::uint32_t vertexCount) = 0;
    virtual void Render(PrimitiveType type, std::uint32_t firstVertex, std::uint32_t primitiveCount) = 0;
    virtual void Render(PrimitiveType type) = 0;
    virtual std::shared_ptr<IVertexDef> CreateVertexDef(std::uint32_t format) = 0;
    virtual std::shared_ptr<IVertexBuffer> CreateVertexBufferForFormat(std::uint32_t format, std::uint32_t count) = 0;
    virtual std::shared_ptr<IVertexBuffer> CreateVertexBuffer(const std::shared_ptr<IVertexDef>& def,
                                                              std::uint32_t count) = 0;
    virtual std::shared_ptr<IIndexBuffer> CreateIndexBuffer(std::uint32_t count, bool indices32) = 0;
    virtual std::shared_ptr<IRenderTarget> CreateRenderWindow(const OsWinData& window) = 0;
    virtual std::shared_ptr<IRenderTarget> CreateRenderTexture(std::uint16_t width, std::uint16_t height,
                                                               const std::string& name) = 0;
    virtual std::shared_ptr<ITexture> LoadTexture(const std::string& fileName) = 0;
    virtual std::shared_ptr<ITexture> CreateTexture(std::uint16_t width, std::uint16_t height,
                                                    const std::uint32_t* pixels, std::uint32_t format) = 0;
    virtual std::shared_ptr<ITexture> CreateTextureDefault(std::uint16_t width, std::uint16_t height,
                                                           const std::uint32_t* pixels) = 0;
    virtual std::shared_ptr<IRendererRes> CreateUnusedResourceA(std::uint32_t unused) = 0;
    virtual bool RenderToBitmap(std::uint32_t width, std::uint32_t height) = 0;
    virtual bool DrawBitmapToWindow() = 0;
    virtual void DebugDump() = 0;
    // A frame with nothing new to show: nothing is drawn or presented, the
    // window keeps its picture, and the call waits as a present would, so a
    // still game does not spin.
    virtual bool KeepPicture() { return true; }
    // The renderer lock; recursive, since a deleter may run while it is held.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

} // namespace Kelvo
