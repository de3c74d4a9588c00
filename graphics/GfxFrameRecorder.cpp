#include "graphics/GfxFrameRecorder.h"

#include "newrenderer/Source/LowLevel/RendererCommon.h"

#include <cstring>

namespace Kelvo {

CGfxFrameRecorder::CGfxFrameRecorder() = default;
CGfxFrameRecorder::~CGfxFrameRecorder() = default;

bool CGfxFrameRecorder::Begin(const std::shared_ptr<IRenderer>& real)
{
    m_Real = real;
    m_Common = dynamic_cast<cRendererCommon*>(real.get());
    m_Record.clear();
    if (!m_Common)
        return false;
    m_Saved = std::make_unique<SRenderState>(m_Common->GetState());
    m_SavedTarget = m_Common->GetRenderTarget();
    m_HalfPixelSeen = false;
    return true;
}

void CGfxFrameRecorder::End()
{
    if (m_Common && m_Saved) {
        m_Common->RestoreState(*m_Saved);
        m_Common->SetRenderTarget(m_SavedTarget);
        if (m_HalfPixelSeen)
            m_Real->EnableHalfPixelOffset(m_SavedHalfPixel);
    }
    m_Saved.reset();
    m_SavedTarget.reset();
    m_Common = nullptr;
    m_Real.reset();
}

void CGfxFrameRecorder::Write(const void* bytes, std::size_t size)
{
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    m_Record.insert(m_Record.end(), first, first + size);
}

void CGfxFrameRecorder::WriteStamp(const IRendererRes* resource)
{
    Write<std::uint64_t>(resource ? resource->GetContentStamp() : 0);
}

void CGfxFrameRecorder::WriteState()
{
    const SRenderState& state = m_Common->GetState();
    const std::int32_t stages = std::min<std::int32_t>(m_Common->GetStageCount(), SRenderState::kStages);
    for (std::int32_t i = 0; i < stages; ++i) {
        Write(state.minFilter[i]);
        Write(state.magFilter[i]);
        Write(state.texCoordIndex[i]);
        Write(state.colorOp[i]);
        Write(state.alphaOp[i]);
        WriteStamp(state.texture[i].lock().get());
        Write(state.wrapU[i]);
        Write(state.wrapV[i]);
        Write(state.colorArg[i]);
        Write(state.alphaArg[i]);
        Write(state.stageConstColor[i]);
        Write(state.stageEnabled[i]);
    }
    Write(state.srcBlend);
    Write(state.dstBlend);
    Write(state.drawMode);
    Write(state.cullMode);
    Write(state.blendOp);
    const bool flags[] = {state.alphaBlend, state.alphaTest, state.lighting, state.depthTest, state.depthWrite,
                          state.constantBlend};
    Write(flags);
    Write(state.blendColor);
    Write(state.clearColor);
    Write(state.ambientColor);
    Write(state.alphaRef);
    Write(state.constantBlendFactor);
    Write(state.alphaFunc);
    const std::shared_ptr<IVertexBuffer> vertices = state.vertexBuffer.lock();
    WriteStamp(vertices.get());
    WriteStamp(vertices ? vertices->GetVertexDef().get() : nullptr);
    WriteStamp(state.indexBuffer.lock().get());
    WriteStamp(state.extraResource.lock().get());
    Write(state.viewport);
    Write(state.projection);
    Write(state.world);
    Write(state.view);
}

void CGfxFrameRecorder::WriteDraw(std::uint8_t kind, PrimitiveType type, std::uint32_t a, std::uint32_t b,
                                  std::uint32_t c, std::uint32_t d)
{
    Write(EEntry::Draw);
    const std::uint32_t call[] = {kind, static_cast<std::uint32_t>(type), a, b, c, d};
    Write(call);
    WriteState();
}

bool CGfxFrameRecorder::BeginScene()
{
    // The target is what the scene draws into; its stamp names it.
    Write(EEntry::Scene);
    WriteStamp(m_Real->GetRenderTarget().get());
    return true;
}

bool CGfxFrameRecorder::EndScene()
{
    return true;
}

void CGfxFrameRecorder::Clear(bool clearColor, bool clearDepth)
{
    Write(EEntry::Clear);
    const bool what[] = {clearColor, clearDepth};
    Write(what);
    WriteState();
}

void CGfxFrameRecorder::RenderIndexed(PrimitiveType type, std::uint32_t baseVertex, std::uint32_t vertexCount,
                                      std::uint32_t firstIndex, std::uint32_t primitiveCount)
{
    WriteDraw(0, type, baseVertex, vertexCount, firstIndex, primitiveCount);
}

void CGfxFrameRecorder::RenderIndexed(PrimitiveType type, std::uint32_t baseVertex, std::uint32_t vertexCount)
{
    WriteDraw(1, type, baseVertex, vertexCount, 0, 0);
}

void CGfxFrameRecorder::Render(PrimitiveType type, std::uint32_t firstVertex, std::uint32_t primitiveCount)
{
    WriteDraw(2, type, firstVertex, primitiveCount, 0, 0);
}

void CGfxFrameRecorder::Render(PrimitiveType type)
{
    WriteDraw(3, type, 0, 0, 0, 0);
}

bool CGfxFrameRecorder::RenderToBitmap(std::uint32_t width, std::uint32_t height)
{
    Write(EEntry::Bitmap);
    const std::uint32_t size[] = {width, height};
    Write(size);
    return true;
}

bool CGfxFrameRecorder::DrawBitmapToWindow()
{
    Write(EEntry::Bitmap);
    return true;
}

bool CGfxFrameRecorder::EnableHalfPixelOffset(bool enable)
{
    // The real back end applies this to its device at once, so the record
    // only keeps it; the first call learns the value in force.
    if (!m_HalfPixelSeen) {
        m_SavedHalfPixel = m_Real->EnableHalfPixelOffset(enable);
        m_Real->EnableHalfPixelOffset(m_SavedHalfPixel);
        m_HalfPixelSeen = true;
        m_HalfPixel = m_SavedHalfPixel;
    }
    const bool previous = m_HalfPixel;
    m_HalfPixel = enable;
    Write(EEntry::HalfPixel);
    Write(enable);
    return previous;
}

bool CGfxFrameRecorder::Init(const OsWinData& window, std::uint32_t width, std::uint32_t height) { return m_Real->Init(window, width, height); }
bool CGfxFrameRecorder::Shutdown() { return m_Real->Shutdown(); }
void CGfxFrameRecorder::SetCallback(const std::shared_ptr<IRendererCallback>& callback) { m_Real->SetCallback(callback); }
bool CGfxFrameRecorder::IsRecreateNeeded() { return m_Real->IsRecreateNeeded(); }
bool CGfxFrameRecorder::GetDisplayModes(std::vector<SDisplayMode>& modes) { return m_Real->GetDisplayModes(modes); }
bool CGfxFrameRecorder::SetDisplayMode(bool fullscreen, std::uint32_t width, std::uint32_t height) { return m_Real->SetDisplayMode(fullscreen, width, height); }
bool CGfxFrameRecorder::SetFullscreen(bool fullscreen) { return m_Real->SetFullscreen(fullscreen); }
bool CGfxFrameRecorder::EnableVSync(bool enable) { return m_Real->EnableVSync(enable); }
bool CGfxFrameRecorder::EnableAlphaBlend(bool enable) { return m_Real->EnableAlphaBlend(enable); }
bool CGfxFrameRecorder::EnableAlphaTest(bool enable) { return m_Real->EnableAlphaTest(enable); }
bool CGfxFrameRecorder::EnableZBuffer(bool enable) { return m_Real->EnableZBuffer(enable); }
bool CGfxFrameRecorder::EnableZWrite(bool enable) { return m_Real->EnableZWrite(enable); }
bool CGfxFrameRecorder::EnableLightening(bool enable) { return m_Real->EnableLightening(enable); }
bool CGfxFrameRecorder::EnableConstantBlend(bool enable) { return m_Real->EnableConstantBlend(enable); }
DrawMode CGfxFrameRecorder::SetDrawMode(DrawMode mode) { return m_Real->SetDrawMode(mode); }
CullMode CGfxFrameRecorder::SetCullMode(CullMode mode) { return m_Real->SetCullMode(mode); }
CompareFunc CGfxFrameRecorder::SetAlphaCmpFunc(CompareFunc func) { return m_Real->SetAlphaCmpFunc(func); }
float CGfxFrameRecorder::SetAlphaRefVal(float value) { return m_Real->SetAlphaRefVal(value); }
TextureWrap CGfxFrameRecorder::SetTextureWrapU(std::uint8_t stage, TextureWrap wrap) { return m_Real->SetTextureWrapU(stage, wrap); }
TextureWrap CGfxFrameRecorder::SetTextureWrapV(std::uint8_t stage, TextureWrap wrap) { return m_Real->SetTextureWrapV(stage, wrap); }
TextureFilter CGfxFrameRecorder::SetMinFilter(std::uint8_t stage, TextureFilter filter) { return m_Real->SetMinFilter(stage, filter); }
TextureFilter CGfxFrameRecorder::SetMagFilter(std::uint8_t stage, TextureFilter filter) { return m_Real->SetMagFilter(stage, filter); }
StageArg CGfxFrameRecorder::SetColorArg(std::uint8_t stage, std::uint8_t index, StageArg arg) { return m_Real->SetColorArg(stage, index, arg); }
StageArg CGfxFrameRecorder::SetAlphaArg(std::uint8_t stage, std::uint8_t index, StageArg arg) { return m_Real->SetAlphaArg(stage, index, arg); }
const color& CGfxFrameRecorder::SetStageConstColor(std::uint8_t stage, const color& value) { return m_Real->SetStageConstColor(stage, value); }
bool CGfxFrameRecorder::EnableStage(std::uint8_t stage, bool enable) { return m_Real->EnableStage(stage, enable); }
StageOp CGfxFrameRecorder::SetColorOp(std::uint8_t stage, StageOp op) { return m_Real->SetColorOp(stage, op); }
StageOp CGfxFrameRecorder::SetAlphaOp(std::uint8_t stage, StageOp op) { return m_Real->SetAlphaOp(stage, op); }
std::uint8_t CGfxFrameRecorder::SetTexCoordsIndex(std::uint8_t stage, std::uint8_t index) { return m_Real->SetTexCoordsIndex(stage, index); }
const matrix4& CGfxFrameRecorder::SetViewTransform(const matrix4& m) { return m_Real->SetViewTransform(m); }
const matrix4& CGfxFrameRecorder::SetProjTransform(const matrix4& m) { return m_Real->SetProjTransform(m); }
const matrix4& CGfxFrameRecorder::SetWorldTransform(const matrix4& m) { return m_Real->SetWorldTransform(m); }
const color& CGfxFrameRecorder::SetBlendColor(const color& value) { return m_Real->SetBlendColor(value); }
const color& CGfxFrameRecorder::SetClearColor(const color& value) { return m_Real->SetClearColor(value); }
void CGfxFrameRecorder::SetTexture(std::uint8_t stage, const std::shared_ptr<ITexture>& texture) { m_Real->SetTexture(stage, texture); }
std::shared_ptr<IRenderTarget> CGfxFrameRecorder::SetRenderTarget(const std::shared_ptr<IRenderTarget>& target) { return m_Real->SetRenderTarget(target); }
void CGfxFrameRecorder::SetViewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) { m_Real->SetViewport(x, y, width, height); }
BlendFactor CGfxFrameRecorder::SetSrcBlend(BlendFactor factor) { return m_Real->SetSrcBlend(factor); }
BlendFactor CGfxFrameRecorder::SetDstBlend(BlendFactor factor) { return m_Real->SetDstBlend(factor); }
BlendOp CGfxFrameRecorder::SetBlendOp(BlendOp op) { return m_Real->SetBlendOp(op); }
void CGfxFrameRecorder::SetTextureCacheSize(std::uint32_t bytes) { m_Real->SetTextureCacheSize(bytes); }
const color& CGfxFrameRecorder::SetAmbientColor(const color& value) { return m_Real->SetAmbientColor(value); }
float CGfxFrameRecorder::SetConstantBlendFactor(float factor) { return m_Real->SetConstantBlendFactor(factor); }
const color& CGfxFrameRecorder::GetBlendColor() { return m_Real->GetBlendColor(); }
const color& CGfxFrameRecorder::GetAmbientColor() { return m_Real->GetAmbientColor(); }
const matrix4& CGfxFrameRecorder::GetViewTransform() { return m_Real->GetViewTransform(); }
const matrix4& CGfxFrameRecorder::GetProjTransform() { return m_Real->GetProjTransform(); }
const matrix4& CGfxFrameRecorder::GetWorldTransform() { return m_Real->GetWorldTransform(); }
RendererType CGfxFrameRecorder::GetRendererType() { return m_Real->GetRendererType(); }
DrawMode CGfxFrameRecorder::GetDrawMode() { return m_Real->GetDrawMode(); }
CullMode CGfxFrameRecorder::GetCullMode() { return m_Real->GetCullMode(); }
std::uint32_t CGfxFrameRecorder::GetMaxTextureSize() { return m_Real->GetMaxTextureSize(); }
float CGfxFrameRecorder::GetAlphaRefVal() { return m_Real->GetAlphaRefVal(); }
void CGfxFrameRecorder::GetViewport(std::int32_t& x, std::int32_t& y, std::int32_t& width, std::int32_t& height) { m_Real->GetViewport(x, y, width, height); }
BlendFactor CGfxFrameRecorder::GetSrcBlend() { return m_Real->GetSrcBlend(); }
BlendFactor CGfxFrameRecorder::GetDstBlend() { return m_Real->GetDstBlend(); }
BlendOp CGfxFrameRecorder::GetBlendOp() { return m_Real->GetBlendOp(); }
std::shared_ptr<IRenderTarget> CGfxFrameRecorder::GetMainRenderWindow() { return m_Real->GetMainRenderWindow(); }
std::shared_ptr<IRenderTarget> CGfxFrameRecorder::GetRenderTarget() { return m_Real->GetRenderTarget(); }
float CGfxFrameRecorder::GetConstantBlendFactor() { return m_Real->GetConstantBlendFactor(); }
bool CGfxFrameRecorder::IsVSyncEnabled() { return m_Real->IsVSyncEnabled(); }
bool CGfxFrameRecorder::IsFullscreen() { return m_Real->IsFullscreen(); }
bool CGfxFrameRecorder::IsVertexColorSupported() { return m_Real->IsVertexColorSupported(); }
bool CGfxFrameRecorder::IsUnusedFeatureA() { return m_Real->IsUnusedFeatureA(); }
bool CGfxFrameRecorder::IsUnusedFeatureB() { return m_Real->IsUnusedFeatureB(); }
bool CGfxFrameRecorder::IsAlphaBlendEnabled() { return m_Real->IsAlphaBlendEnabled(); }
bool CGfxFrameRecorder::IsAlphaTestEnabled() { return m_Real->IsAlphaTestEnabled(); }
bool CGfxFrameRecorder::IsZBufferEnabled() { return m_Real->IsZBufferEnabled(); }
bool CGfxFrameRecorder::IsZWriteEnabled() { return m_Real->IsZWriteEnabled(); }
bool CGfxFrameRecorder::IsConstantBlendEnabled() { return m_Real->IsConstantBlendEnabled(); }
bool CGfxFrameRecorder::IsStageEnabled(std::uint8_t stage) { return m_Real->IsStageEnabled(stage); }
CompareFunc CGfxFrameRecorder::GetAlphaCmpFunc() { return m_Real->GetAlphaCmpFunc(); }
TextureWrap CGfxFrameRecorder::GetTextureWrapU(std::uint8_t stage) { return m_Real->GetTextureWrapU(stage); }
TextureWrap CGfxFrameRecorder::GetTextureWrapV(std::uint8_t stage) { return m_Real->GetTextureWrapV(stage); }
StageOp CGfxFrameRecorder::GetColorOp(std::uint8_t stage) { return m_Real->GetColorOp(stage); }
StageOp CGfxFrameRecorder::GetAlphaOp(std::uint8_t stage) { return m_Real->GetAlphaOp(stage); }
std::uint8_t CGfxFrameRecorder::GetTexCoordsIndex(std::uint8_t stage) { return m_Real->GetTexCoordsIndex(stage); }
const color& CGfxFrameRecorder::GetStageConstColor(std::uint8_t stage) { return m_Real->GetStageConstColor(stage); }
StageArg CGfxFrameRecorder::GetColorArg(std::uint8_t stage, std::uint8_t index) { return m_Real->GetColorArg(stage, index); }
StageArg CGfxFrameRecorder::GetAlphaArg(std::uint8_t stage, std::uint8_t index) { return m_Real->GetAlphaArg(stage, index); }
const color& CGfxFrameRecorder::GetClearColor() { return m_Real->GetClearColor(); }
const SRendererFrameStats& CGfxFrameRecorder::GetFrameStats() { return m_Real->GetFrameStats(); }
std::uint32_t CGfxFrameRecorder::GetTextureCacheSize() { return m_Real->GetTextureCacheSize(); }
bool CGfxFrameRecorder::IsNonPow2Supported() { return m_Real->IsNonPow2Supported(); }
void CGfxFrameRecorder::ClearTextureCache() { m_Real->ClearTextureCache(); }
bool CGfxFrameRecorder::SetVertexBuffer(const std::shared_ptr<IVertexBuffer>& buffer) { return m_Real->SetVertexBuffer(buffer); }
bool CGfxFrameRecorder::SetIndexBuffer(const std::shared_ptr<IIndexBuffer>& buffer) { return m_Real->SetIndexBuffer(buffer); }
std::shared_ptr<IVertexDef> CGfxFrameRecorder::CreateVertexDef(std::uint32_t format) { return m_Real->CreateVertexDef(format); }
std::shared_ptr<IVertexBuffer> CGfxFrameRecorder::CreateVertexBufferForFormat(std::uint32_t format, std::uint32_t count) { return m_Real->CreateVertexBufferForFormat(format, count); }
std::shared_ptr<IVertexBuffer> CGfxFrameRecorder::CreateVertexBuffer(const std::shared_ptr<IVertexDef>& def, std::uint32_t count) { return m_Real->CreateVertexBuffer(def, count); }
std::shared_ptr<IIndexBuffer> CGfxFrameRecorder::CreateIndexBuffer(std::uint32_t count, bool indices32) { return m_Real->CreateIndexBuffer(count, indices32); }
std::shared_ptr<IRenderTarget> CGfxFrameRecorder::CreateRenderWindow(const OsWinData& window) { return m_Real->CreateRenderWindow(window); }
std::shared_ptr<IRenderTarget> CGfxFrameRecorder::CreateRenderTexture(std::uint16_t width, std::uint16_t height, const std::string& name) { return m_Real->CreateRenderTexture(width, height, name); }
std::shared_ptr<ITexture> CGfxFrameRecorder::LoadTexture(const std::string& fileName) { return m_Real->LoadTexture(fileName); }
std::shared_ptr<ITexture> CGfxFrameRecorder::CreateTexture(std::uint16_t width, std::uint16_t height, const std::uint32_t* pixels, std::uint32_t format) { return m_Real->CreateTexture(width, height, pixels, format); }
std::shared_ptr<ITexture> CGfxFrameRecorder::CreateTextureDefault(std::uint16_t width, std::uint16_t height, const std::uint32_t* pixels) { return m_Real->CreateTextureDefault(width, height, pixels); }
std::shared_ptr<IRendererRes> CGfxFrameRecorder::CreateUnusedResourceA(std::uint32_t unused) { return m_Real->CreateUnusedResourceA(unused); }
void CGfxFrameRecorder::DebugDump() { m_Real->DebugDump(); }
void CGfxFrameRecorder::Lock() { m_Real->Lock(); }
void CGfxFrameRecorder::Unlock() { m_Real->Unlock(); }

} // namespace Kelvo
