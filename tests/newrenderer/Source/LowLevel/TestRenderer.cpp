#include "tests/newrenderer/Source/LowLevel/TestRenderer.h"

namespace Kelvo::Testing {

cTestTexture::cTestTexture(std::uint32_t dataSize, std::atomic<int>* destroyed) : m_Destroyed(destroyed)
{
    m_DataSize = dataSize;
}

cTestTexture::~cTestTexture()
{
    if (m_Destroyed)
        ++*m_Destroyed;
}

void cTestTexture::Release()
{
    ++releases;
    if (m_Counted) {
        if (cRendererCommon* renderer = cRendererCommon::GetInstance())
            renderer->UpdateTextureStats(*this, true);
        m_Counted = false;
    }
    m_DataSize = 0;
}

void* cTestTexture::Lock(std::uint16_t& pitch)
{
    pitch = 0;
    return nullptr;
}

bool cTestRenderWindow::Resize(std::uint16_t width, std::uint16_t height)
{
    m_Width = width;
    m_Height = height;
    return true;
}

cTestRenderer::~cTestRenderer()
{
    if (GetInstance() == this)
        Shutdown();
}

bool cTestRenderer::Init(const OsWinData& window, std::uint32_t width, std::uint32_t height)
{
    m_MainWindow = CreateRenderWindow(window);
    m_MainWindow->Resize(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    m_CurrentTarget = m_MainWindow;
    SetInstance(this);
    return true;
}

bool cTestRenderer::BeginScene()
{
    m_SceneInProgress = true;
    ++m_FrameCounter;
    return true;
}

bool cTestRenderer::EndScene()
{
    m_SceneInProgress = false;
    return true;
}

namespace {
class cTestVertexDef : public cVertexDef
{
public:
    bool Apply(std::uint32_t) override { return true; }
};
} // namespace

std::shared_ptr<IVertexDef> cTestRenderer::CreateVertexDef(std::uint32_t format)
{
    return FindOrAddVertexDef(format, [] { return std::make_shared<cTestVertexDef>(); });
}

std::shared_ptr<IVertexBuffer> cTestRenderer::CreateVertexBuffer(const std::shared_ptr<IVertexDef>&, std::uint32_t)
{
    return {};
}

std::shared_ptr<IRenderTarget> cTestRenderer::CreateRenderWindow(const OsWinData&)
{
    std::shared_ptr<IRenderTarget> window(new cTestRenderWindow, DeleteRendererResource);
    RegisterResource(window, {});
    return window;
}

std::shared_ptr<IRenderTarget> cTestRenderer::CreateRenderTexture(std::uint16_t, std::uint16_t, const std::string&)
{
    return {};
}

std::shared_ptr<ITexture> cTestRenderer::LoadTexture(const std::string& fileName)
{
    // Held across the look-ups so a deleter on another thread cannot park the
    // texture between them.
    Lock();
    std::shared_ptr<ITexture> texture = std::dynamic_pointer_cast<ITexture>(FindResourceByName(fileName));
    if (texture) {
        Unlock();
        return texture;
    }
    texture = TakeFromTextureCache(fileName);
    if (!texture) {
        ++filesRead;
        auto* created = new cTestTexture(fileSize, &texturesDestroyed);
        created->SetName(fileName);
        texture = std::shared_ptr<ITexture>(created, ReleaseCachedTexture);
    }
    static_cast<cTexture&>(*texture).SetCacheable(true);
    RegisterResource(texture, fileName);
    Unlock();
    return texture;
}

std::shared_ptr<ITexture> cTestRenderer::CreateTexture(std::uint16_t width, std::uint16_t height,
                                                       const std::uint32_t*, std::uint32_t format)
{
    auto* created = new cTestTexture(std::uint32_t{width} * height * 4, &texturesDestroyed);
    created->m_Width = width;
    created->m_Height = height;
    created->m_Format = format;
    created->m_Counted = true;
    created->SetName(MakeDynamicName());
    std::shared_ptr<ITexture> texture(created, ReleaseCachedTexture);
    UpdateTextureStats(*texture, false);
    RegisterResource(texture, created->GetName());
    return texture;
}

void cTestRenderer::ClearDirtyFlags()
{
    m_State.stateDirty = false;
    m_State.transformsDirty = false;
}

} // namespace Kelvo::Testing
