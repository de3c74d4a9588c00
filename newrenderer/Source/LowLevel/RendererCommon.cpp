#include "newrenderer/Source/LowLevel/RendererCommon.h"

#include "core/base/Log.h"
#include "newrenderer/Source/LowLevel/MatrixBuilders.h"

#include <cstdio>

namespace Kelvo {

std::atomic<cRendererCommon*> cRendererCommon::s_Instance{nullptr};

SRenderState::SRenderState()
{
    for (int i = 0; i < kStages; ++i) {
        minFilter[i] = TextureFilter::Linear;
        magFilter[i] = TextureFilter::Linear;
        colorOp[i] = StageOp::Modulate;
        alphaOp[i] = StageOp::Modulate;
        wrapU[i] = TextureWrap::Clamp;
        wrapV[i] = TextureWrap::Clamp;
        colorArg[i][0] = alphaArg[i][0] = StageArg::Texture;
        colorArg[i][1] = alphaArg[i][1] = StageArg::Current;
    }
}

cRendererCommon::cRendererCommon() = default;

cRendererCommon::~cRendererCommon() = default;

cRendererCommon* cRendererCommon::GetInstance()
{
    return s_Instance.load();
}

void cRendererCommon::SetInstance(cRendererCommon* renderer)
{
    s_Instance.store(renderer);
}

namespace {

// The kind and detail texts of a resource still registered at shutdown.
void LogLeftoverResource(IRendererRes& resource)
{
    char detail[512] = {};
    const char* kind = "Resource";
    switch (resource.GetResourceType()) {
    case ResourceKind::Texture: {
        auto& texture = static_cast<ITexture&>(resource);
        kind = "Texture";
        std::snprintf(detail, sizeof detail, "Name : %s , Size =%dx%d , Format = 0x%08X",
                      texture.GetName().c_str(), texture.GetWidth(), texture.GetHeight(), texture.GetFormat());
        break;
    }
    case ResourceKind::IndexBuffer: {
        auto& buffer = static_cast<IIndexBuffer&>(resource);
        kind = "Index buffer";
        std::snprintf(detail, sizeof detail, "Count %u , 32 Bit %s", buffer.GetCount(),
                      buffer.GetIndexSize() == 4 ? "True" : "False");
        break;
    }
    case ResourceKind::VertexBuffer: {
        auto& buffer = static_cast<IVertexBuffer&>(resource);
        const std::shared_ptr<IVertexDef> def = buffer.GetVertexDef();
        kind = "Vertex buffer";
        std::snprintf(detail, sizeof detail, "Count %u , Stride %u , Type 0x%08X", buffer.GetCount(),
                      buffer.GetStride(), def ? def->GetFormat() : 0u);
        break;
    }
    case ResourceKind::RenderWindow:
    case ResourceKind::RenderTexture: {
        auto& target = static_cast<IRenderTarget&>(resource);
        kind = "Render target";
        std::snprintf(detail, sizeof detail, "Size =%dx%d", target.GetWidth(), target.GetHeight());
        break;
    }
    case ResourceKind::VertexDef:
        kind = "Vertex definition";
        break;
    }
    Log("Renderer shutdown: %s still registered: %s", kind, detail);
}

} // namespace

bool cRendererCommon::Shutdown()
{
    ClearTextureCache();
    Lock();
    if (m_MainWindow)
        m_MainWindow->Release();
    m_MainWindow.reset();
    if (m_CurrentTarget)
        m_CurrentTarget->Release();
    m_CurrentTarget.reset();
    while (!m_Registry.empty()) {
        const std::shared_ptr<IRendererRes> live = m_Registry.front().lock();
        m_Registry.pop_front();
        if (live) {
            LogLeftoverResource(*live);
            live->Release();
        }
    }
    m_VertexDefs.clear();
    m_NameMap.clear();
    m_Callback.reset();
    // Another back end may be the instance by now (a fallback made after
    // this one); its publication stays.
    if (GetInstance() == this)
        SetInstance(nullptr);
    Unlock();
    return true;
}

void cRendererCommon::SetCallback(const std::shared_ptr<IRendererCallback>& callback)
{
    m_Callback = callback;
}

template <class T>
T cRendererCommon::CompareAndMark(T& stored, T value)
{
    const T previous = stored;
    if (previous != value) {
        stored = value;
        m_State.stateDirty = true;
    }
    return previous;
}

// Colours and matrices answer a copy of the value they replaced, kept until
// the setter's next change.
template <class T>
const T& cRendererCommon::ReplaceKeepingPrevious(T& stored, T& previous, const T& value, bool& dirty)
{
    if (stored == value)
        return stored;
    previous = stored;
    stored = value;
    dirty = true;
    return previous;
}

const color& cRendererCommon::SetColor(color& stored, color& previous, const color& value)
{
    return ReplaceKeepingPrevious(stored, previous, value, m_State.stateDirty);
}

const matrix4& cRendererCommon::SetTransform(matrix4& stored, matrix4& previous, const matrix4& value)
{
    return ReplaceKeepingPrevious(stored, previous, value, m_State.transformsDirty);
}

template <class T>
bool cRendererCommon::Bind(std::weak_ptr<T>& stored, const std::shared_ptr<T>& value)
{
    if (stored.lock() != value)
        m_State.stateDirty = true;
    stored = value;
    return true;
}

bool cRendererCommon::EnableAlphaBlend(bool enable) { return CompareAndMark(m_State.alphaBlend, enable); }
bool cRendererCommon::EnableAlphaTest(bool enable) { return CompareAndMark(m_State.alphaTest, enable); }
bool cRendererCommon::EnableZBuffer(bool enable) { return CompareAndMark(m_State.depthTest, enable); }
bool cRendererCommon::EnableZWrite(bool enable) { return CompareAndMark(m_State.depthWrite, enable); }
bool cRendererCommon::EnableLightening(bool enable) { return CompareAndMark(m_State.lighting, enable); }

bool cRendererCommon::EnableConstantBlend(bool enable)
{
    const bool previous = CompareAndMark(m_State.constantBlend, enable);
    // The back end applies the mode while it is on; switching off puts back
    // what it overrode.
    if (previous && !enable) {
        SetClearColor({0, 0, 0, 1});
        EnableLightening(false);
        SetAmbientColor({1, 1, 1, 1});
        SetBlendColor({0, 0, 0, 0});
        SetSrcBlend(BlendFactor::SrcAlpha);
        SetDstBlend(BlendFactor::InvSrcAlpha);
    }
    return previous;
}

DrawMode cRendererCommon::SetDrawMode(DrawMode mode) { return CompareAndMark(m_State.drawMode, mode); }
CullMode cRendererCommon::SetCullMode(CullMode mode) { return CompareAndMark(m_State.cullMode, mode); }
CompareFunc cRendererCommon::SetAlphaCmpFunc(CompareFunc func) { return CompareAndMark(m_State.alphaFunc, func); }
float cRendererCommon::SetAlphaRefVal(float value) { return CompareAndMark(m_State.alphaRef, value); }

TextureWrap cRendererCommon::SetTextureWrapU(std::uint8_t stage, TextureWrap wrap)
{
    return IsStageSettable(stage) ? CompareAndMark(m_State.wrapU[stage], wrap) : TextureWrap::Repeat;
}

TextureWrap cRendererCommon::SetTextureWrapV(std::uint8_t stage, TextureWrap wrap)
{
    return IsStageSettable(stage) ? CompareAndMark(m_State.wrapV[stage], wrap) : TextureWrap::Repeat;
}

TextureFilter cRendererCommon::SetMinFilter(std::uint8_t stage, TextureFilter filter)
{
    return IsStageSettable(stage) ? CompareAndMark(m_State.minFilter[stage], filter) : TextureFilter::Linear;
}

TextureFilter cRendererCommon::SetMagFilter(std::uint8_t stage, TextureFilter filter)
{
    return IsStageSettable(stage) ? CompareAndMark(m_State.magFilter[stage], filter) : TextureFilter::Linear;
}

StageArg cRendererCommon::SetColorArg(std::uint8_t stage, std::uint8_t index, StageArg arg)
{
    if (!IsStageSettable(stage) || index > 1)
        return StageArg::Constant;
    return CompareAndMark(m_State.colorArg[stage][index], arg);
}

StageArg cRendererCommon::SetAlphaArg(std::uint8_t stage, std::uint8_t index, StageArg arg)
{
    if (!IsStageSettable(stage) || index > 1)
        return StageArg::Constant;
    return CompareAndMark(m_State.alphaArg[stage][index], arg);
}

namespace {
const color kWhite{1, 1, 1, 1};
}

const color& cRendererCommon::SetStageConstColor(std::uint8_t stage, const color& value)
{
    if (!IsStageSettable(stage))
        return kWhite;
    return SetColor(m_State.stageConstColor[stage], m_PreviousStageColor[stage], value);
}

bool cRendererCommon::EnableStage(std::uint8_t stage, bool enable)
{
    return IsStageSettable(stage) ? CompareAndMark(m_State.stageEnabled[stage], enable) : false;
}

StageOp cRendererCommon::SetColorOp(std::uint8_t stage, StageOp op)
{
    return IsStageSettable(stage) ? CompareAndMark(m_State.colorOp[stage], op) : StageOp::Add;
}

StageOp cRendererCommon::SetAlphaOp(std::uint8_t stage, StageOp op)
{
    return IsStageSettable(stage) ? CompareAndMark(m_State.alphaOp[stage], op) : StageOp::Add;
}

std::uint8_t cRendererCommon::SetTexCoordsIndex(std::uint8_t stage, std::uint8_t index)
{
    return IsStageSettable(stage) ? CompareAndMark(m_State.texCoordIndex[stage], index) : std::uint8_t{0};
}

const matrix4& cRendererCommon::SetViewTransform(const matrix4& m)
{
    return SetTransform(m_State.view, m_PreviousView, m);
}

const matrix4& cRendererCommon::SetProjTransform(const matrix4& m)
{
    return SetTransform(m_State.projection, m_PreviousProjection, m);
}

const matrix4& cRendererCommon::SetWorldTransform(const matrix4& m)
{
    return SetTransform(m_State.world, m_PreviousWorld, m);
}

const color& cRendererCommon::SetBlendColor(const color& value)
{
    return SetColor(m_State.blendColor, m_PreviousBlendColor, value);
}

const color& cRendererCommon::SetClearColor(const color& value)
{
    return SetColor(m_State.clearColor, m_PreviousClearColor, value);
}

const color& cRendererCommon::SetAmbientColor(const color& value)
{
    return SetColor(m_State.ambientColor, m_PreviousAmbientColor, value);
}

void cRendererCommon::SetTexture(std::uint8_t stage, const std::shared_ptr<ITexture>& texture)
{
    if (!IsStageSettable(stage) || m_State.texture[stage].lock() == texture)
        return;
    m_State.stateDirty = true;
    m_State.texture[stage] = texture;
}

void cRendererCommon::RestoreState(const SRenderState& state)
{
    m_State = state;
    m_State.stateDirty = true;
    m_State.transformsDirty = true;
}

std::shared_ptr<IRenderTarget> cRendererCommon::SetRenderTarget(const std::shared_ptr<IRenderTarget>& target)
{
    std::shared_ptr<IRenderTarget> previous = m_CurrentTarget;
    m_CurrentTarget = (!target || m_SceneInProgress) ? m_MainWindow : target;
    return previous;
}

void cRendererCommon::SetViewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    m_State.viewport[0] = x;
    m_State.viewport[1] = y;
    m_State.viewport[2] = width;
    m_State.viewport[3] = height;
    m_State.stateDirty = true;
}

void cRendererCommon::GetViewport(std::int32_t& x, std::int32_t& y, std::int32_t& width, std::int32_t& height)
{
    x = m_State.viewport[0];
    y = m_State.viewport[1];
    width = m_State.viewport[2];
    height = m_State.viewport[3];
}

BlendFactor cRendererCommon::SetSrcBlend(BlendFactor factor) { return CompareAndMark(m_State.srcBlend, factor); }
BlendFactor cRendererCommon::SetDstBlend(BlendFactor factor) { return CompareAndMark(m_State.dstBlend, factor); }
BlendOp cRendererCommon::SetBlendOp(BlendOp op) { return CompareAndMark(m_State.blendOp, op); }

float cRendererCommon::SetConstantBlendFactor(float factor)
{
    const float previous = m_State.constantBlendFactor;
    m_State.constantBlendFactor = factor;
    return previous;
}

namespace {
constexpr bool IsStoredStage(std::uint8_t stage)
{
    return stage < SRenderState::kStages;
}
} // namespace

bool cRendererCommon::IsStageEnabled(std::uint8_t stage)
{
    return IsStoredStage(stage) && m_State.stageEnabled[stage];
}

TextureWrap cRendererCommon::GetTextureWrapU(std::uint8_t stage)
{
    return IsStoredStage(stage) ? m_State.wrapU[stage] : TextureWrap::Repeat;
}

TextureWrap cRendererCommon::GetTextureWrapV(std::uint8_t stage)
{
    return IsStoredStage(stage) ? m_State.wrapV[stage] : TextureWrap::Repeat;
}

StageOp cRendererCommon::GetColorOp(std::uint8_t stage)
{
    return IsStoredStage(stage) ? m_State.colorOp[stage] : StageOp::Add;
}

StageOp cRendererCommon::GetAlphaOp(std::uint8_t stage)
{
    return IsStoredStage(stage) ? m_State.alphaOp[stage] : StageOp::Add;
}

std::uint8_t cRendererCommon::GetTexCoordsIndex(std::uint8_t stage)
{
    return IsStoredStage(stage) ? m_State.texCoordIndex[stage] : std::uint8_t{0};
}

const color& cRendererCommon::GetStageConstColor(std::uint8_t stage)
{
    return IsStoredStage(stage) ? m_State.stageConstColor[stage] : kWhite;
}

StageArg cRendererCommon::GetColorArg(std::uint8_t stage, std::uint8_t index)
{
    return IsStoredStage(stage) && index <= 1 ? m_State.colorArg[stage][index] : StageArg::Constant;
}

StageArg cRendererCommon::GetAlphaArg(std::uint8_t stage, std::uint8_t index)
{
    return IsStoredStage(stage) && index <= 1 ? m_State.alphaArg[stage][index] : StageArg::Constant;
}

bool cRendererCommon::SetVertexBuffer(const std::shared_ptr<IVertexBuffer>& buffer)
{
    return Bind(m_State.vertexBuffer, buffer);
}

bool cRendererCommon::SetIndexBuffer(const std::shared_ptr<IIndexBuffer>& buffer)
{
    return Bind(m_State.indexBuffer, buffer);
}

bool cRendererCommon::SetUnusedResource(const std::shared_ptr<IRendererRes>& resource)
{
    return Bind(m_State.extraResource, resource);
}

std::shared_ptr<IVertexBuffer> cRendererCommon::CreateVertexBufferForFormat(std::uint32_t format, std::uint32_t count)
{
    return CreateVertexBuffer(CreateVertexDef(format), count);
}

std::shared_ptr<ITexture> cRendererCommon::CreateTextureDefault(std::uint16_t width, std::uint16_t height,
                                                                const std::uint32_t* pixels)
{
    return CreateTexture(width, height, pixels, 0);
}

std::shared_ptr<IRendererRes> cRendererCommon::CreateUnusedResourceB(std::uint32_t, std::uint32_t, std::uint32_t)
{
    return {};
}

std::shared_ptr<IRendererRes> cRendererCommon::CreateUnusedResourceC(std::uint32_t, std::uint32_t, std::uint32_t)
{
    return {};
}

std::shared_ptr<IRendererRes> cRendererCommon::CreateUnusedResourcePair(std::shared_ptr<IRendererRes> first,
                                                                        std::shared_ptr<IRendererRes> second)
{
    first.reset();
    second.reset();
    return {};
}

void cRendererCommon::PurgeExpiredResources()
{
    Lock();
    m_Registry.remove_if([](const std::weak_ptr<IRendererRes>& entry) { return entry.expired(); });
    std::erase_if(m_NameMap, [](const auto& entry) { return entry.second.expired(); });
    Unlock();
}

std::vector<std::shared_ptr<IRendererRes>> cRendererCommon::LiveResources()
{
    PurgeExpiredResources();
    std::vector<std::shared_ptr<IRendererRes>> live;
    Lock();
    for (const auto& entry : m_Registry)
        if (auto resource = entry.lock())
            live.push_back(std::move(resource));
    Unlock();
    return live;
}

void cRendererCommon::RegisterResource(const std::shared_ptr<IRendererRes>& resource, const std::string& name)
{
    Lock();
    m_Registry.push_back(resource);
    if (!name.empty())
        m_NameMap[name] = resource;
    Unlock();
}

void cRendererCommon::SetNameMapEntry(const std::string& name, const std::shared_ptr<IRendererRes>& resource)
{
    Lock();
    m_NameMap[name] = resource;
    Unlock();
}

std::shared_ptr<IRendererRes> cRendererCommon::FindResourceByName(const std::string& name)
{
    Lock();
    std::shared_ptr<IRendererRes> found;
    const auto entry = m_NameMap.find(name);
    if (entry != m_NameMap.end())
        found = entry->second.lock();
    Unlock();
    return found;
}

std::size_t cRendererCommon::GetRegistrySize()
{
    Lock();
    const std::size_t size = m_Registry.size();
    Unlock();
    return size;
}

std::size_t cRendererCommon::GetNameMapSize()
{
    Lock();
    const std::size_t size = m_NameMap.size();
    Unlock();
    return size;
}

namespace {
void AddToPair(SCountAndBytes& pair, std::uint32_t bytes, bool remove)
{
    if (remove) {
        pair.count -= 1;
        pair.bytes -= bytes;
    } else {
        pair.count += 1;
        pair.bytes += bytes;
    }
}
} // namespace

void cRendererCommon::UpdateTextureStats(ITexture& texture, bool remove)
{
    AddToPair(m_Stats.texturesAlive, texture.GetDataSize(), remove);
}

void cRendererCommon::UpdateVertexBufferStats(IVertexBuffer& buffer, bool remove)
{
    AddToPair(m_Stats.vertexBuffersAlive, buffer.GetStride() * buffer.GetCount(), remove);
}

void cRendererCommon::UpdateIndexBufferStats(IIndexBuffer& buffer, bool remove)
{
    AddToPair(m_Stats.indexBuffersAlive, buffer.GetIndexSize() * buffer.GetCount(), remove);
}

std::string cRendererCommon::MakeDynamicName()
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%04u", "##DYN##RES##", m_DynamicNameCounter);
    ++m_DynamicNameCounter;
    return name;
}

void cRendererCommon::SetDefaultView()
{
    matrix4 view;
    BuildLookAtView(view, {0, 0, 4}, {0, 0, 0}, {0, 1, 0});
    SetViewTransform(view);
}

void DeleteRendererResource(IRendererRes* resource)
{
    delete resource;
    if (cRendererCommon* renderer = cRendererCommon::GetInstance())
        renderer->PurgeExpiredResources();
}

} // namespace Kelvo
