// The state hooks, buffer bindings, clear and draws of cD3D9BaseRenderer.
#include "newrenderer/Source/LowLevel/DirectX9/D3D9BaseRenderer.h"

#include "newrenderer/Source/LowLevel/DirectX9/D3D9Buffers.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9Log.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9RenderTargets.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9ValueTables.h"
#include "platform/sys/d3d9/Device.h"
#include "platform/sys/window/Window.h"

#include <algorithm>

#include <cstring>

namespace Kelvo {

namespace {

#define KELVO_D3D9_CHECK(call, function) CheckDXCall((call), function, __LINE__, kD3D9BaseFile)

D3DMATRIX ToD3DMatrix(const matrix4& m)
{
    D3DMATRIX out;
    std::memcpy(out.m, m.m, sizeof(out.m));
    return out;
}

std::uint32_t PerPrimitive(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::TriangleList: return 3;
    case PrimitiveType::LineList: return 2;
    default: return 0;
    }
}

D3DPRIMITIVETYPE ToD3DPrimitive(PrimitiveType type)
{
    return type == PrimitiveType::TriangleList ? D3DPT_TRIANGLELIST : D3DPT_LINELIST;
}

} // namespace

void cD3D9BaseRenderer::DoSetRenderTarget(const std::shared_ptr<IRenderTarget>& target)
{
    if (!m_Device)
        return;
    m_DeviceChanged = true;
    m_BoundTarget = std::dynamic_pointer_cast<cD3D9RenderTarget>(target);
    auto* bound = static_cast<cD3D9RenderTarget*>(m_BoundTarget.get());
    if (!bound || !bound->GetColorSurface() || !m_DeviceReady)
        return;
    KELVO_D3D9_CHECK(m_Device->SetRenderTarget(0, bound->GetColorSurface()), "cD3D9BaseRenderer::DoSetRenderTarget");
    if (HasDepthBuffer()) {
        auto* main = dynamic_cast<cD3D9RenderTarget*>(m_MainWindow.get());
        KELVO_D3D9_CHECK(m_Device->SetDepthStencilSurface(bound == main && main ? main->GetDepthSurface() : nullptr),
            "cD3D9BaseRenderer::DoSetRenderTarget");
    }
    // The device gives a new target its full size as viewport; a kept one
    // that does not fit the target (a window's, on a smaller texture) stays so.
    const auto width = static_cast<DWORD>(bound->GetWidth());
    const auto height = static_cast<DWORD>(bound->GetHeight());
    if (m_DevViewport.X + m_DevViewport.Width > width || m_DevViewport.Y + m_DevViewport.Height > height) {
        m_DevViewport = {0, 0, width, height, 0.0f, 1.0f};
        return;
    }
    KELVO_D3D9_CHECK(m_Device->SetViewport(&m_DevViewport), "cD3D9BaseRenderer::DoSetRenderTarget");
}

void cD3D9BaseRenderer::OnRenderTargetReleased(IRenderTarget* target)
{
    if (target && target == m_BoundTarget.get() && target != m_MainWindow.get())
        m_BoundTarget = m_MainWindow;
}

void cD3D9BaseRenderer::DoSetTexture(std::uint8_t stage, const std::shared_ptr<ITexture>& texture)
{
    if (stage >= SRenderState::kStages || !m_DeviceReady)
        return;
    auto* binding = dynamic_cast<ID3D9TextureBinding*>(texture.get());
    IDirect3DTexture9* d3dTexture = binding ? binding->GetD3DTexture() : nullptr;
    const bool bound = KELVO_D3D9_CHECK(m_Device->SetTexture(stage, d3dTexture), "cD3D9BaseRenderer::DoSetTexture");
    m_DevTexture[stage] = bound && d3dTexture ? texture.get() : nullptr;
}

void cD3D9BaseRenderer::UnbindTexture(ITexture* texture)
{
    for (std::uint8_t stage = 0; stage < SRenderState::kStages; ++stage) {
        if (!texture || m_DevTexture[stage] != texture)
            continue;
        if (m_Device)
            m_Device->SetTexture(stage, nullptr);
        m_DevTexture[stage] = nullptr;
        m_DeviceChanged = true;
    }
}

bool cD3D9BaseRenderer::DoSetVertexDef(const std::shared_ptr<IVertexDef>& def)
{
    if (!def || !m_Device)
        return false;
    if (m_DevVertexDef.lock() == def)
        return true;
    m_DevVertexDef = def;
    return def->Apply(0);
}

bool cD3D9BaseRenderer::DoSetVertexBuffer(const std::shared_ptr<IVertexBuffer>& buffer)
{
    if (!m_Device)
        return false;
    m_DeviceChanged = true;
    auto* d3dBuffer = dynamic_cast<cD3D9VertexBuffer*>(buffer.get());
    if (d3dBuffer && m_DeviceReady) {
        if (!DoSetVertexDef(buffer->GetVertexDef()))
            return false;
        if (Succeeded(m_Device->SetStreamSource(0, d3dBuffer->GetD3DBuffer(), 0, buffer->GetStride()))) {
            m_DevVertexBuffer = buffer;
            return true;
        }
        KELVO_D3D9_CHECK(m_Device->SetStreamSource(0, nullptr, 0, 0), "cD3D9BaseRenderer::DoSetVertexBuffer");
        m_DevVertexBuffer.reset();
        return false;
    }
    m_DevVertexBuffer.reset();
    if (m_DeviceReady)
        KELVO_D3D9_CHECK(m_Device->SetStreamSource(0, nullptr, 0, 0), "cD3D9BaseRenderer::DoSetVertexBuffer");
    return true;
}

bool cD3D9BaseRenderer::DoSetIndexBuffer(const std::shared_ptr<IIndexBuffer>& buffer)
{
    if (!m_Device)
        return false;
    m_DeviceChanged = true;
    auto* d3dBuffer = dynamic_cast<cD3D9IndexBuffer*>(buffer.get());
    if (d3dBuffer && m_DeviceReady) {
        if (Succeeded(m_Device->SetIndices(d3dBuffer->GetD3DBuffer()))) {
            m_DevIndexBuffer = buffer;
            return true;
        }
        KELVO_D3D9_CHECK(m_Device->SetIndices(nullptr), "cD3D9BaseRenderer::DoSetIndexBuffer");
        m_DevIndexBuffer.reset();
        return false;
    }
    m_DevIndexBuffer.reset();
    if (m_DeviceReady)
        KELVO_D3D9_CHECK(m_Device->SetIndices(nullptr), "cD3D9BaseRenderer::DoSetIndexBuffer");
    return true;
}

#define KELVO_D3D9_RENDER_STATE(function, state, value)                                                      \
    do {                                                                                                     \
        m_DeviceChanged = true;                                                                              \
        if (m_Device)                                                                                        \
            KELVO_D3D9_CHECK(m_Device->SetRenderState(state, value), function);                              \
    } while (false)

void cD3D9BaseRenderer::DoEnableAlphaBlend(bool enable)
{
    m_DevAlphaBlend = enable;
    KELVO_D3D9_RENDER_STATE("cD3D9BaseRenderer::DoEnableAlphaBlend", D3DRS_ALPHABLENDENABLE, enable);
}

void cD3D9BaseRenderer::DoEnableAlphaTest(bool enable)
{
    m_DevAlphaTest = enable;
    KELVO_D3D9_RENDER_STATE("cD3D9BaseRenderer::DoEnableAlphaTest", D3DRS_ALPHATESTENABLE, enable);
}

void cD3D9BaseRenderer::DoEnableZBuffer(bool enable)
{
    m_DevDepthTest = enable;
    m_DeviceChanged = true;
    if (HasDepthBuffer() && m_Device)
        KELVO_D3D9_CHECK(m_Device->SetRenderState(D3DRS_ZENABLE, enable), "cD3D9BaseRenderer::DoEnableZBuffer");
}

void cD3D9BaseRenderer::DoEnableZWrite(bool enable)
{
    m_DevDepthWrite = enable;
    KELVO_D3D9_RENDER_STATE("cD3D9BaseRenderer::DoEnableZWrite", D3DRS_ZWRITEENABLE, enable);
}

void cD3D9BaseRenderer::DoSetDrawMode(DrawMode mode)
{
    m_DevDrawMode = mode;
    KELVO_D3D9_RENDER_STATE("cD3D9BaseRenderer::DoSetDrawMode", D3DRS_FILLMODE, ToD3DFill(mode));
}

void cD3D9BaseRenderer::DoSetCullMode(CullMode mode)
{
    m_DevCullMode = mode;
    KELVO_D3D9_RENDER_STATE("cD3D9BaseRenderer::DoSetCullMode", D3DRS_CULLMODE, ToD3DCull(mode));
}

void cD3D9BaseRenderer::DoSetAlphaCmpFunc(CompareFunc func)
{
    m_DevAlphaFunc = func;
    KELVO_D3D9_RENDER_STATE("cD3D9BaseRenderer::DoSetAlphaCmpFunc", D3DRS_ALPHAFUNC, ToD3DCompare(func));
}

void cD3D9BaseRenderer::DoSetAlphaRefVal(float value)
{
    m_DevAlphaRef = value;
    KELVO_D3D9_RENDER_STATE("cD3D9BaseRenderer::DoSetAlphaRefVal", D3DRS_ALPHAREF,
        static_cast<DWORD>(static_cast<std::int64_t>(value * 255.0f)));
}

#define KELVO_D3D9_SAMPLER_STATE(function, stage, type, value)                                               \
    do {                                                                                                     \
        m_DeviceChanged = true;                                                                              \
        if (m_Device)                                                                                        \
            KELVO_D3D9_CHECK(m_Device->SetSamplerState(stage, type, value), function);                       \
    } while (false)

void cD3D9BaseRenderer::DoSetTextureWrapU(std::uint8_t stage, TextureWrap wrap)
{
    if (stage >= SRenderState::kStages)
        return;
    m_DevWrapU[stage] = wrap;
    KELVO_D3D9_SAMPLER_STATE("cD3D9BaseRenderer::DoSetTextureWrapU", stage, D3DSAMP_ADDRESSU, ToD3DAddress(wrap));
}

void cD3D9BaseRenderer::DoSetTextureWrapV(std::uint8_t stage, TextureWrap wrap)
{
    if (stage >= SRenderState::kStages)
        return;
    m_DevWrapV[stage] = wrap;
    KELVO_D3D9_SAMPLER_STATE("cD3D9BaseRenderer::DoSetTextureWrapV", stage, D3DSAMP_ADDRESSV, ToD3DAddress(wrap));
}

void cD3D9BaseRenderer::DoSetMinFilter(std::uint8_t stage, TextureFilter filter)
{
    if (stage >= SRenderState::kStages)
        return;
    m_DevMinFilter[stage] = filter;
    KELVO_D3D9_SAMPLER_STATE("cD3D9BaseRenderer::DoSetMinFilter", stage, D3DSAMP_MINFILTER, ToD3DFilter(filter));
}

void cD3D9BaseRenderer::DoSetMagFilter(std::uint8_t stage, TextureFilter filter)
{
    if (stage >= SRenderState::kStages)
        return;
    m_DevMagFilter[stage] = filter;
    KELVO_D3D9_SAMPLER_STATE("cD3D9BaseRenderer::DoSetMagFilter", stage, D3DSAMP_MAGFILTER, ToD3DFilter(filter));
}

void cD3D9BaseRenderer::DoSetViewTransform(const matrix4& m)
{
    m_DevView = m;
    m_DeviceChanged = true;
    if (!m_Device)
        return;
    matrix4 sent = m;
    if (m_HalfPixelOffset) {
        matrix4 shift;
        shift.m[3][0] = -0.5f;
        shift.m[3][1] = -0.5f;
        sent = m * shift;
    }
    const D3DMATRIX d3d = ToD3DMatrix(sent);
    KELVO_D3D9_CHECK(m_Device->SetTransform(D3DTS_VIEW, &d3d), "cD3D9BaseRenderer::DoSetViewTransform");
}

void cD3D9BaseRenderer::DoSetProjTransform(const matrix4& m)
{
    m_DevProjection = m;
    m_DeviceChanged = true;
    if (!m_Device)
        return;
    const D3DMATRIX d3d = ToD3DMatrix(m);
    KELVO_D3D9_CHECK(m_Device->SetTransform(D3DTS_PROJECTION, &d3d), "cD3D9BaseRenderer::DoSetProjTransform");
}

void cD3D9BaseRenderer::DoSetWorldTransform(const matrix4& m)
{
    m_DevWorld = m;
    m_DeviceChanged = true;
    if (!m_Device)
        return;
    const D3DMATRIX d3d = ToD3DMatrix(m);
    KELVO_D3D9_CHECK(m_Device->SetTransform(D3DTS_WORLD, &d3d), "cD3D9BaseRenderer::DoSetWorldTransform");
}

bool cD3D9BaseRenderer::DoSetViewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    m_DevViewport.X = static_cast<DWORD>(x);
    m_DevViewport.Y = static_cast<DWORD>(y);
    m_DevViewport.Width = static_cast<DWORD>(width);
    m_DevViewport.Height = static_cast<DWORD>(height);
    m_DeviceChanged = true;
    return m_Device && Succeeded(m_Device->SetViewport(&m_DevViewport));
}

void cD3D9BaseRenderer::DoSetSrcBlend(BlendFactor factor)
{
    m_DevSrcBlend = factor;
    KELVO_D3D9_RENDER_STATE("cD3D9BaseRenderer::DoSetSrcBlend", D3DRS_SRCBLEND, ToD3DBlend(factor));
}

void cD3D9BaseRenderer::DoSetDstBlend(BlendFactor factor)
{
    m_DevDstBlend = factor;
    KELVO_D3D9_RENDER_STATE("cD3D9BaseRenderer::DoSetDstBlend", D3DRS_DESTBLEND, ToD3DBlend(factor));
}

void cD3D9BaseRenderer::DoSetBlendOp(BlendOp op)
{
    m_DevBlendOp = op;
    KELVO_D3D9_RENDER_STATE("cD3D9BaseRenderer::DoSetBlendOp", D3DRS_BLENDOP, ToD3DBlendOp(op));
}

void cD3D9BaseRenderer::DoSetClearColor(const color& value)
{
    m_DevClearColor = value;
    m_PackedClearColor = PackD3DColor(value);
    m_DeviceChanged = true;
}

void cD3D9BaseRenderer::DoSetBlendColor(const color& value)
{
    m_DevBlendColor = value;
    m_PackedBlendColor = PackD3DColor(value);
    KELVO_D3D9_RENDER_STATE("cD3D9BaseRenderer::DoSetBlendColor", D3DRS_BLENDFACTOR, m_PackedBlendColor);
}

void cD3D9BaseRenderer::DoSetAmbientColor(const color& value)
{
    m_DevAmbientColor = value;
    m_PackedAmbientColor = PackD3DColor(value);
    KELVO_D3D9_RENDER_STATE("cD3D9BaseRenderer::DoSetAmbientColor", D3DRS_AMBIENT, m_PackedAmbientColor);
}

bool cD3D9BaseRenderer::EnableHalfPixelOffset(bool enable)
{
    const bool previous = m_HalfPixelOffset;
    if (enable != previous) {
        m_HalfPixelOffset = enable;
        DoSetViewTransform(m_DevView);
    }
    return previous;
}

void cD3D9BaseRenderer::ForceRenderState()
{
    if (!m_Device)
        return;
    const auto stages = static_cast<std::uint8_t>(std::min<std::int32_t>(m_StageCount, SRenderState::kStages));
    for (std::uint8_t stage = 0; stage < stages; ++stage) {
        DoSetMinFilter(stage, m_DevMinFilter[stage]);
        DoSetMagFilter(stage, m_DevMagFilter[stage]);
        DoSetTextureWrapU(stage, m_DevWrapU[stage]);
        DoSetTextureWrapV(stage, m_DevWrapV[stage]);
        DoSetTexture(stage, m_State.texture[stage].lock());
    }
    KELVO_D3D9_CHECK(m_Device->SetMaterial(&m_Material), "cD3D9BaseRenderer::ForceRenderState");
    DoEnableAlphaBlend(m_State.alphaBlend);
    DoEnableZBuffer(m_State.depthTest);
    DoEnableZWrite(m_State.depthWrite);
    DoEnableAlphaTest(m_State.alphaTest);
    DoSetSrcBlend(m_State.srcBlend);
    DoSetDstBlend(m_State.dstBlend);
    DoSetDrawMode(m_State.drawMode);
    DoSetBlendColor(m_State.blendColor);
    DoSetCullMode(m_State.cullMode);
    DoSetAlphaRefVal(m_State.alphaRef);
    DoSetAlphaCmpFunc(m_State.alphaFunc);
    DoSetAmbientColor(m_State.ambientColor);
    DoSetBlendOp(m_State.blendOp);
    if (auto def = m_DevVertexDef.lock())
        def->Apply(0);
    DoSetIndexBuffer(m_State.indexBuffer.lock());
    DoSetVertexBuffer(m_State.vertexBuffer.lock());
    DoSetProjTransform(m_State.projection);
    DoSetViewTransform(m_State.view);
    DoSetWorldTransform(m_State.world);
    m_Device->SetRenderState(D3DRS_COLORVERTEX, 1);
}

void cD3D9BaseRenderer::Clear(bool clearColor, bool clearDepth)
{
    if (!m_DeviceReady)
        return;
    if (m_State.constantBlend)
        SetClearColor(color(1, 1, 1, 1));
    const bool depth = clearDepth && HasDepthBuffer();
    if (!(m_DevClearColor == m_State.clearColor))
        DoSetClearColor(m_State.clearColor);
    ApplyViewport();
    if (!clearColor && !depth)
        return;
    const DWORD flags = D3DCLEAR_TARGET | (depth ? D3DCLEAR_ZBUFFER : 0);
    KELVO_D3D9_CHECK(m_Device->Clear(0, nullptr, flags, m_PackedClearColor, 1.0f, 0), "cD3D9BaseRenderer::Clear");
}

void cD3D9BaseRenderer::ApplyViewport()
{
    const std::int32_t* shadow = m_State.viewport;
    if (m_DevViewport.X != DWORD(shadow[0]) || m_DevViewport.Y != DWORD(shadow[1]) ||
        m_DevViewport.Width != DWORD(shadow[2]) || m_DevViewport.Height != DWORD(shadow[3]))
        DoSetViewport(shadow[0], shadow[1], shadow[2], shadow[3]);
}

void cD3D9BaseRenderer::CountFrameResources()
{
    const std::uint32_t frame = m_FrameCounter;
    // What the device draws with: the shadow state may hold a texture that
    // binds nothing (its device texture released). A released texture
    // unbinds itself, so the pointer is live.
    if (auto* stamped = dynamic_cast<cTexture*>(m_DevTexture[0]); stamped && stamped->m_LastUsedFrame != frame) {
        stamped->m_LastUsedFrame = frame;
        ++m_Stats.texturesUsed.count;
        m_Stats.texturesUsed.bytes += stamped->GetDataSize();
    }
    if (auto indices = std::dynamic_pointer_cast<cIndexBuffer>(m_DevIndexBuffer.lock());
        indices && indices->m_LastUsedFrame != frame) {
        indices->m_LastUsedFrame = frame;
        ++m_Stats.indexBuffersUsed.count;
        m_Stats.indexBuffersUsed.bytes += indices->GetIndexSize() * indices->GetCount();
    }
    if (auto vertices = std::dynamic_pointer_cast<cD3D9VertexBuffer>(m_DevVertexBuffer.lock());
        vertices && vertices->m_LastUsedFrame != frame) {
        vertices->m_LastUsedFrame = frame;
        ++m_Stats.vertexBuffersUsed.count;
        m_Stats.vertexBuffersUsed.bytes += vertices->GetStride() * vertices->GetCount();
    }
}

void cD3D9BaseRenderer::Draw(PrimitiveType type, const SDrawRange& range)
{
    if (!m_SceneInProgress)
        return;
    ApplyRenderState();
    const auto vertices = m_DevVertexBuffer.lock();
    const auto indices = m_DevIndexBuffer.lock();
    if (!vertices || (range.indexed && !indices))
        return;
    CountFrameResources();
    const std::uint32_t per = PerPrimitive(type);
    if (per == 0)
        return;
    // The whole buffer rounds down; an explicit range must fit inside it.
    const std::uint32_t available = range.indexed ? indices->GetCount() : vertices->GetCount();
    std::uint32_t count = range.primitives;
    if (range.whole)
        count = available / per;
    else if (std::uint64_t(range.first) + std::uint64_t(count) * per > available)
        return;
    if (range.indexed)
        KELVO_D3D9_CHECK(m_Device->DrawIndexedPrimitive(ToD3DPrimitive(type), static_cast<INT>(range.baseVertex), 0,
                             range.vertexCount, range.first, count),
            "cD3D9BaseRenderer::RenderIndexed");
    else
        KELVO_D3D9_CHECK(m_Device->DrawPrimitive(ToD3DPrimitive(type), range.first, count),
            "cD3D9BaseRenderer::Render");
}

void cD3D9BaseRenderer::Render(PrimitiveType type, std::uint32_t firstVertex, std::uint32_t primitiveCount)
{
    Draw(type, {false, false, 0, 0, firstVertex, primitiveCount});
}

void cD3D9BaseRenderer::Render(PrimitiveType type)
{
    Draw(type, {false, true, 0, 0, 0, 0});
}

void cD3D9BaseRenderer::RenderIndexed(PrimitiveType type, std::uint32_t baseVertex, std::uint32_t vertexCount,
                                      std::uint32_t firstIndex, std::uint32_t primitiveCount)
{
    Draw(type, {true, false, baseVertex, vertexCount, firstIndex, primitiveCount});
}

void cD3D9BaseRenderer::RenderIndexed(PrimitiveType type, std::uint32_t baseVertex, std::uint32_t vertexCount)
{
    Draw(type, {true, true, baseVertex, vertexCount, 0, 0});
}

std::shared_ptr<IVertexDef> cD3D9BaseRenderer::CreateVertexDef(std::uint32_t format)
{
    return FindOrAddVertexDef(format, [format] {
        auto def = std::make_shared<cD3D9VertexDef>();
        def->m_Fvf = ToD3DFvf(format);
        return def;
    });
}

std::shared_ptr<IVertexBuffer> cD3D9BaseRenderer::CreateVertexBuffer(const std::shared_ptr<IVertexDef>& def,
                                                                     std::uint32_t count)
{
    std::shared_ptr<cD3D9VertexBuffer> buffer(new cD3D9VertexBuffer, DeleteRendererResource);
    if (!buffer->Create(def, count))
        return {};
    Lock();
    Unlock();
    RegisterResource(buffer, {});
    return buffer;
}

std::shared_ptr<IIndexBuffer> cD3D9BaseRenderer::CreateIndexBuffer(std::uint32_t count, bool indices32)
{
    std::shared_ptr<cD3D9IndexBuffer> buffer(new cD3D9IndexBuffer, DeleteRendererResource);
    if (!buffer->Create(count, indices32))
        return {};
    Lock();
    Unlock();
    RegisterResource(buffer, {});
    return buffer;
}

std::shared_ptr<IRenderTarget> cD3D9BaseRenderer::CreateRenderWindow(const OsWinData& window)
{
    if (!window.window)
        return {};
    RECT client{0, 0, 0, 0};
    GetClientRect(static_cast<HWND>(window.window), &client);
    std::shared_ptr<cD3D9RenderWindow> target(new cD3D9RenderWindow(static_cast<HWND>(window.window)),
        DeleteRendererResource);
    if (!target->Create(static_cast<std::uint32_t>(client.right - client.left),
            static_cast<std::uint32_t>(client.bottom - client.top)))
        return {};
    Lock();
    Unlock();
    RegisterResource(target, {});
    return target;
}

} // namespace Kelvo

#undef KELVO_D3D9_CHECK
#undef KELVO_D3D9_RENDER_STATE
#undef KELVO_D3D9_SAMPLER_STATE
