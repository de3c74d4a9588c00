// A device-less back end for driving cRendererCommon in tests: textures are
// plain objects whose data size the test chooses, loading reads no file.
#pragma once

#include "newrenderer/Source/LowLevel/RendererCommon.h"

#include <atomic>
#include <mutex>

namespace Kelvo::Testing {

class cTestTexture : public cTexture
{
public:
    cTestTexture(std::uint32_t dataSize, std::atomic<int>* destroyed);
    ~cTestTexture() override;
    void Release() override;
    void* Lock(std::uint16_t& pitch) override;
    bool Unlock() override { return false; }

    std::atomic<int> releases{0};

private:
    std::atomic<int>* m_Destroyed;
};

class cTestRenderWindow : public cRenderTarget
{
public:
    void Release() override { ++releases; }
    ResourceKind GetResourceType() override { return ResourceKind::RenderWindow; }
    std::shared_ptr<ITexture> GetTexture() override { return {}; }
    bool Resize(std::uint16_t width, std::uint16_t height) override;
    bool ReadPixels(void*, std::uint32_t) override { return false; }
    bool EnableBackup(bool) override { return true; }

    int releases = 0;
};

class cTestRenderer : public cRendererCommon
{
public:
    ~cTestRenderer() override;

    bool Init(const OsWinData& window, std::uint32_t width, std::uint32_t height) override;
    bool GetDisplayModes(std::vector<SDisplayMode>&) override { return false; }
    bool EnableHalfPixelOffset(bool) override { return false; }
    bool SetDisplayMode(bool, std::uint32_t, std::uint32_t) override { return false; }
    bool SetFullscreen(bool) override { return false; }
    bool EnableVSync(bool) override { return false; }
    RendererType GetRendererType() override { return RendererType::Null; }
    void Clear(bool, bool) override {}
    bool BeginScene() override;
    bool EndScene() override;
    void RenderIndexed(PrimitiveType, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void RenderIndexed(PrimitiveType, std::uint32_t, std::uint32_t) override {}
    void Render(PrimitiveType, std::uint32_t, std::uint32_t) override {}
    void Render(PrimitiveType) override {}
    std::shared_ptr<IVertexDef> CreateVertexDef(std::uint32_t format) override;
    std::shared_ptr<IVertexBuffer> CreateVertexBuffer(const std::shared_ptr<IVertexDef>&, std::uint32_t) override;
    std::shared_ptr<IIndexBuffer> CreateIndexBuffer(std::uint32_t, bool) override { return {}; }
    std::shared_ptr<IRenderTarget> CreateRenderWindow(const OsWinData& window) override;
    std::shared_ptr<IRenderTarget> CreateRenderTexture(std::uint16_t, std::uint16_t, const std::string&) override;
    // Through the texture cache; the file's data size comes from fileSize.
    std::shared_ptr<ITexture> LoadTexture(const std::string& fileName) override;
    std::shared_ptr<ITexture> CreateTexture(std::uint16_t width, std::uint16_t height, const std::uint32_t* pixels,
                                            std::uint32_t format) override;
    void Lock() override { m_Lock.lock(); }
    void Unlock() override { m_Lock.unlock(); }

    void SetStageCount(std::int32_t count) { m_StageCount = count; }
    void SetSceneInProgress(bool inProgress) { m_SceneInProgress = inProgress; }
    void ClearDirtyFlags();

    std::uint32_t fileSize = 0;
    std::atomic<int> filesRead{0};
    std::atomic<int> texturesDestroyed{0};

private:
    std::recursive_mutex m_Lock;
};

} // namespace Kelvo::Testing
