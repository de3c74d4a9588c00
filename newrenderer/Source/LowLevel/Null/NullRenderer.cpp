#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"

#include "core/base/Log.h"
#include "newrenderer/Source/LowLevel/MatrixBuilders.h"
#include "newrenderer/Source/LowLevel/Null/NullBuffers.h"
#include "newrenderer/Source/LowLevel/Null/NullRenderTargets.h"
#include "newrenderer/Source/LowLevel/Null/NullTexture.h"

namespace Kelvo {

cNullRenderer::~cNullRenderer()
{
    Shutdown();
}

bool cNullRenderer::Init(const OsWinData&, std::uint32_t width, std::uint32_t height)
{
    m_MaxTextureSize = 16384;
    m_NonPow2Supported = true;
    m_HardwareTnL = true;
    m_LowResCursor = true;
    m_ColorCursor = true;
    m_VSyncSupported = true;
    m_StageCount = 8;

    matrix4 projection;
    BuildPerspectiveProjection(projection, 45.0f, height ? float(width) / float(height) : 1.0f, 0.001f, 1000.0f);
    SetProjTransform(projection);
    SetDefaultView();
    SetWorldTransform(matrix4());

    CreateMainRenderWindow(width, height);
    Log("Null renderer initialized");
    SetInstance(this);
    return true;
}

bool cNullRenderer::BeginScene()
{
    Lock();
    return true;
}

bool cNullRenderer::EndScene()
{
    Unlock();
    return true;
}

void cNullRenderer::CreateMainRenderWindow(std::uint32_t width, std::uint32_t height)
{
    if (m_MainWindow)
        return;
    auto window = std::make_shared<cNullRenderWindow>();
    window->m_Width = static_cast<std::uint16_t>(width);
    window->m_Height = static_cast<std::uint16_t>(height);
    m_MainWindow = window;
    m_CurrentTarget = window;
}

std::shared_ptr<IVertexDef> cNullRenderer::CreateVertexDef(std::uint32_t format)
{
    return FindOrAddVertexDef(format, [] { return std::make_shared<cNullVertexDef>(); });
}

std::shared_ptr<IVertexBuffer> cNullRenderer::CreateVertexBuffer(const std::shared_ptr<IVertexDef>& def,
                                                                 std::uint32_t count)
{
    if (!def)
        return {};
    std::shared_ptr<cNullVertexBuffer> buffer(new cNullVertexBuffer, DeleteRendererResource);
    if (!buffer->Create(def, count))
        return {};
    RegisterResource(buffer, {});
    return buffer;
}

std::shared_ptr<IIndexBuffer> cNullRenderer::CreateIndexBuffer(std::uint32_t count, bool indices32)
{
    std::shared_ptr<cNullIndexBuffer> buffer(new cNullIndexBuffer, DeleteRendererResource);
    if (!buffer->Create(count, indices32))
        return {};
    RegisterResource(buffer, {});
    return buffer;
}

std::shared_ptr<IRenderTarget> cNullRenderer::CreateRenderWindow(const OsWinData&)
{
    std::shared_ptr<cNullRenderWindow> window(new cNullRenderWindow, DeleteRendererResource);
    if (!window->Create())
        return {};
    RegisterResource(window, {});
    return window;
}

std::shared_ptr<IRenderTarget> cNullRenderer::CreateRenderTexture(std::uint16_t width, std::uint16_t height,
                                                                  const std::string& name)
{
    std::shared_ptr<cNullRenderTexture> target(new cNullRenderTexture, DeleteRendererResource);
    std::shared_ptr<cNullTexture> texture(new cNullTexture, ReleaseCachedTexture);
    if (!target->Create(width, height, texture))
        return {};
    texture->SetName(name.empty() ? MakeDynamicName() : name);
    RegisterResource(target, {});
    RegisterResource(texture, texture->GetName());
    return target;
}

std::shared_ptr<ITexture> cNullRenderer::LoadTexture(const std::string& fileName)
{
    if (auto live = std::dynamic_pointer_cast<ITexture>(FindResourceByName(fileName)))
        return live;
    std::shared_ptr<cNullTexture> texture(new cNullTexture, ReleaseCachedTexture);
    if (!texture->LoadFromFile(fileName))
        return {};
    RegisterResource(texture, fileName);
    return texture;
}

std::shared_ptr<ITexture> cNullRenderer::CreateTexture(std::uint16_t width, std::uint16_t height,
                                                       const std::uint32_t* pixels, std::uint32_t format)
{
    std::shared_ptr<cNullTexture> texture(new cNullTexture, ReleaseCachedTexture);
    if (!texture->Create(width, height, pixels, format))
        return {};
    texture->SetName(MakeDynamicName());
    RegisterResource(texture, texture->GetName());
    return texture;
}

} // namespace Kelvo
