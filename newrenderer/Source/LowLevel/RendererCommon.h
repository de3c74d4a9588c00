// The part of every back end that needs no graphics API: a shadow of the
// fixed-function state with two dirty flags, the live-resource registry, the
// vertex-definition cache and the texture cache. Setters never touch a
// device; a back end reads the shadow when it draws.
#pragma once

#include "newrenderer/Source/LowLevel/IRenderer.h"

#include <atomic>
#include <list>
#include <map>

namespace Kelvo {

struct SRenderState
{
    static constexpr int kStages = 8;

    TextureFilter minFilter[kStages];
    TextureFilter magFilter[kStages];
    std::uint8_t texCoordIndex[kStages] = {};
    StageOp colorOp[kStages];
    StageOp alphaOp[kStages];
    std::weak_ptr<ITexture> texture[kStages];
    TextureWrap wrapU[kStages];
    TextureWrap wrapV[kStages];
    StageArg colorArg[kStages][2];
    StageArg alphaArg[kStages][2];
    color stageConstColor[kStages];
    bool stageEnabled[kStages] = {true};
    BlendFactor srcBlend = BlendFactor::SrcAlpha;
    BlendFactor dstBlend = BlendFactor::InvSrcAlpha;
    DrawMode drawMode = DrawMode::Solid;
    CullMode cullMode = CullMode::None;
    BlendOp blendOp = BlendOp::Add;
    bool stateDirty = true;
    bool transformsDirty = true;
    bool alphaBlend = true;
    bool alphaTest = false;
    bool vsyncEnabled = false;
    bool lighting = false;
    bool depthTest = false;
    bool depthWrite = true;
    bool constantBlend = false;
    color blendColor{0, 0, 0, 0};
    color clearColor{0, 0, 0, 1};
    color ambientColor{1, 1, 1, 1};
    float alphaRef = 0.0f;
    float constantBlendFactor = 0.9f;
    CompareFunc alphaFunc = CompareFunc::Always;
    std::weak_ptr<IVertexBuffer> vertexBuffer;
    std::weak_ptr<IIndexBuffer> indexBuffer;
    std::weak_ptr<IRendererRes> extraResource;
    std::int32_t viewport[4] = {};
    matrix4 projection;
    matrix4 world;
    matrix4 view;

    SRenderState();
};

class cRendererCommon : public IRenderer
{
public:
    cRendererCommon();
    ~cRendererCommon() override;
    cRendererCommon(const cRendererCommon&) = delete;
    cRendererCommon& operator=(const cRendererCommon&) = delete;

    // The back end that completed Init, or null.
    static cRendererCommon* GetInstance();

    bool Shutdown() override;
    void SetCallback(const std::shared_ptr<IRendererCallback>& callback) override;
    bool IsRecreateNeeded() override { return m_RecreateNeeded; }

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

    const color& GetBlendColor() override { return m_State.blendColor; }
    const color& GetAmbientColor() override { return m_State.ambientColor; }
    const matrix4& GetViewTransform() override { return m_State.view; }
    const matrix4& GetProjTransform() override { return m_State.projection; }
    const matrix4& GetWorldTransform() override { return m_State.world; }
    DrawMode GetDrawMode() override { return m_State.drawMode; }
    CullMode GetCullMode() override { return m_State.cullMode; }
    std::uint32_t GetMaxTextureSize() override { return m_MaxTextureSize; }
    float GetAlphaRefVal() override { return m_State.alphaRef; }
    void GetViewport(std::int32_t& x, std::int32_t& y, std::int32_t& width, std::int32_t& height) override;
    BlendFactor GetSrcBlend() override { return m_State.srcBlend; }
    BlendFactor GetDstBlend() override { return m_State.dstBlend; }
    BlendOp GetBlendOp() override { return m_State.blendOp; }
    std::shared_ptr<IRenderTarget> GetMainRenderWindow() override { return m_MainWindow; }
    std::shared_ptr<IRenderTarget> GetRenderTarget() override { return m_CurrentTarget; }
    float GetConstantBlendFactor() override { return m_State.constantBlendFactor; }
    bool IsVSyncEnabled() override { return m_State.vsyncEnabled; }
    bool IsFullscreen() override { return m_Fullscreen; }
    bool IsVertexColorSupported() override { return m_VertexColorSupported; }
    bool IsUnusedFeatureA() override { return false; }
    bool IsUnusedFeatureB() override { return false; }
    bool IsAlphaBlendEnabled() override { return m_State.alphaBlend; }
    bool IsAlphaTestEnabled() override { return m_State.alphaTest; }
    bool IsZBufferEnabled() override { return m_State.depthTest; }
    bool IsZWriteEnabled() override { return m_State.depthWrite; }
    bool IsConstantBlendEnabled() override { return m_State.constantBlend; }
    // The per-stage getters read stages 0 to 7 without the stage count; above
    // 7 they answer what the matching out-of-range setter answers.
    bool IsStageEnabled(std::uint8_t stage) override;
    CompareFunc GetAlphaCmpFunc() override { return m_State.alphaFunc; }
    TextureWrap GetTextureWrapU(std::uint8_t stage) override;
    TextureWrap GetTextureWrapV(std::uint8_t stage) override;
    StageOp GetColorOp(std::uint8_t stage) override;
    StageOp GetAlphaOp(std::uint8_t stage) override;
    std::uint8_t GetTexCoordsIndex(std::uint8_t stage) override;
    const color& GetStageConstColor(std::uint8_t stage) override;
    StageArg GetColorArg(std::uint8_t stage, std::uint8_t index) override;
    StageArg GetAlphaArg(std::uint8_t stage, std::uint8_t index) override;
    const color& GetClearColor() override { return m_State.clearColor; }
    const SRendererFrameStats& GetFrameStats() override { return m_Stats; }
    std::uint32_t GetTextureCacheSize() override { return m_Stats.textureCacheBudget; }
    bool IsNonPow2Supported() override { return m_NonPow2Supported; }
    void ClearTextureCache() override;
    bool SetVertexBuffer(const std::shared_ptr<IVertexBuffer>& buffer) override;
    bool SetIndexBuffer(const std::shared_ptr<IIndexBuffer>& buffer) override;
    std::shared_ptr<IVertexBuffer> CreateVertexBufferForFormat(std::uint32_t format, std::uint32_t count) override;
    std::shared_ptr<ITexture> CreateTextureDefault(std::uint16_t width, std::uint16_t height,
                                                   const std::uint32_t* pixels) override;
    std::shared_ptr<IRendererRes> CreateUnusedResourceA(std::uint32_t) override { return {}; }
    bool RenderToBitmap(std::uint32_t, std::uint32_t) override { return false; }
    bool DrawBitmapToWindow() override { return false; }
    void DebugDump() override {}

    virtual bool SetUnusedResource(const std::shared_ptr<IRendererRes>& resource);
    virtual bool IsHardwareTnLSupported() { return m_HardwareTnL; }
    virtual bool IsVSyncSupported() { return m_VSyncSupported; }
    virtual bool IsLowResCursorSupported() { return m_LowResCursor; }
    virtual bool IsColorCursorSupported() { return m_ColorCursor; }
    virtual bool IsUnusedFeatureC() { return m_UnusedFeatureC; }
    virtual std::shared_ptr<IRendererRes> CreateUnusedResourceB(std::uint32_t, std::uint32_t, std::uint32_t);
    virtual std::shared_ptr<IRendererRes> CreateUnusedResourceC(std::uint32_t, std::uint32_t, std::uint32_t);
    virtual std::shared_ptr<IRendererRes> CreateUnusedResourcePair(std::shared_ptr<IRendererRes> first,
                                                                   std::shared_ptr<IRendererRes> second);
    // Forgets registry and name-map entries whose resources are gone.
    virtual void PurgeExpiredResources();

    // Keep the alive pairs of the statistics; remove subtracts.
    void UpdateTextureStats(ITexture& texture, bool remove);
    void UpdateVertexBufferStats(IVertexBuffer& buffer, bool remove);
    void UpdateIndexBufferStats(IIndexBuffer& buffer, bool remove);

    // "##DYN##RES##" and a counter of at least four digits.
    std::string MakeDynamicName();
    void SetDefaultView();

    // The live resource registered under the name, or empty.
    std::shared_ptr<IRendererRes> FindResourceByName(const std::string& name);
    // Points the name at another resource without registering it again.
    void SetNameMapEntry(const std::string& name, const std::shared_ptr<IRendererRes>& resource);

    // Texture cache: the deleter parks released cacheable textures here, oldest
    // evicted first when the byte budget needs room.
    void AddToTextureCache(cTexture* texture);
    std::shared_ptr<ITexture> TakeFromTextureCache(const std::string& name);
    void MakeRoomInTextureCache(std::uint32_t bytes);

    const SRenderState& GetState() const { return m_State; }
    // Puts back a state read with GetState; the next draw sends all of it.
    void RestoreState(const SRenderState& state);
    std::int32_t GetStageCount() const { return m_StageCount; }
    std::uint32_t GetFrameCounter() const { return m_FrameCounter; }
    std::size_t GetRegistrySize();
    std::size_t GetNameMapSize();

protected:
    // The back end publishes itself when Init succeeds.
    static void SetInstance(cRendererCommon* renderer);

    // Appends to the registry; a non-empty name also enters the name map,
    // replacing an entry of the same name.
    void RegisterResource(const std::shared_ptr<IRendererRes>& resource, const std::string& name);
    // The registry's live resources in order, expired entries forgotten.
    std::vector<std::shared_ptr<IRendererRes>> LiveResources();
    // The cached definition of this format, or a new one from the back end's
    // factory, laid out and kept until Shutdown.
    template <class Factory>
    std::shared_ptr<IVertexDef> FindOrAddVertexDef(std::uint32_t format, Factory make)
    {
        auto found = m_VertexDefs.find(format);
        if (found != m_VertexDefs.end())
            return found->second;
        std::shared_ptr<cVertexDef> def = make();
        def->Layout(format);
        m_VertexDefs.emplace(format, def);
        return def;
    }

    SRenderState m_State;
    SRendererFrameStats m_Stats;
    std::int32_t m_StageCount = 1;
    std::uint32_t m_MaxTextureSize = 1024;
    std::uint32_t m_RenderTargetCount = 1;
    std::uint32_t m_DynamicNameCounter = 0;
    std::uint32_t m_FrameCounter = 0;
    bool m_NonPow2Supported = false;
    bool m_UnusedFeatureC = false;
    bool m_SceneInProgress = false;
    bool m_Fullscreen = false;
    bool m_HardwareTnL = true;
    bool m_LowResCursor = false;
    bool m_ColorCursor = false;
    bool m_VSyncSupported = true;
    bool m_VertexColorSupported = true;
    bool m_RecreateNeeded = false;
    std::shared_ptr<IRenderTarget> m_MainWindow;
    std::shared_ptr<IRenderTarget> m_CurrentTarget;
    std::weak_ptr<IRendererCallback> m_Callback;

private:
    template <class T>
    T CompareAndMark(T& stored, T value);
    template <class T>
    const T& ReplaceKeepingPrevious(T& stored, T& previous, const T& value, bool& dirty);
    const color& SetColor(color& stored, color& previous, const color& value);
    const matrix4& SetTransform(matrix4& stored, matrix4& previous, const matrix4& value);
    template <class T>
    bool Bind(std::weak_ptr<T>& stored, const std::shared_ptr<T>& value);
    bool IsStageSettable(std::uint8_t stage) const { return stage < m_StageCount; }
    void UnlinkFromTextureCache(cTexture* texture);

    std::list<std::weak_ptr<IRendererRes>> m_Registry;
    std::map<std::string, std::weak_ptr<IRendererRes>> m_NameMap;
    std::map<std::uint32_t, std::shared_ptr<IVertexDef>> m_VertexDefs;

    std::map<std::string, cTexture*> m_CacheIndex;
    cTexture* m_CacheOldest = nullptr;
    cTexture* m_CacheNewest = nullptr;

    // The colour and matrix answered by a setter that changed its value.
    color m_PreviousBlendColor, m_PreviousClearColor, m_PreviousAmbientColor;
    color m_PreviousStageColor[SRenderState::kStages];
    matrix4 m_PreviousView, m_PreviousProjection, m_PreviousWorld;

    static std::atomic<cRendererCommon*> s_Instance;
};

// Deleters of the shared references the back ends hand out. Both may run on
// any thread and reach the renderer only through its instance.
void DeleteRendererResource(IRendererRes* resource);
void ReleaseCachedTexture(cTexture* texture);

} // namespace Kelvo
