#include "graphics/GfxRenderTexture.h"

#include "graphics/GfxImageManager.h"
#include "graphics/GfxRenderer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"

#include <utility>

namespace Kelvo {

namespace {

// The image manager of the facade; empty without a facade.
std::shared_ptr<CGfxImageManager> FacadeImages()
{
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    return facade ? facade->GetImageManager() : nullptr;
}

} // namespace

CGfxRenderTexture::CGfxRenderTexture(std::string name, std::uint32_t width, std::uint32_t height, bool backup)
    : m_Backup(backup), m_Width(width), m_Height(height), m_Name(std::move(name))
{
}

CGfxRenderTexture::~CGfxRenderTexture()
{
    if (!m_Created)
        return;
    if (const std::shared_ptr<CGfxImageManager> images = FacadeImages())
        images->ClearImage(m_Name);
}

bool CGfxRenderTexture::SetViewMatrix(const matrix4& view)
{
    m_View = view;
    return true;
}

bool CGfxRenderTexture::Create()
{
    if (m_Created)
        return true;
    std::shared_ptr<IRenderer> backEnd = CGfxRenderer::GetCurrentLowLevelRenderer();
    if (!backEnd)
        return false;
    m_Target = backEnd->CreateRenderTexture(static_cast<std::uint16_t>(m_Width), static_cast<std::uint16_t>(m_Height),
                                            m_Name);
    if (!m_Target)
        return false;
    m_Target->EnableBackup(m_Backup);
    m_Created = true;
    // The image of the same name shows the texture from now on.
    if (const std::shared_ptr<CGfxImageManager> images = FacadeImages())
        images->BindRenderTexture(m_Name, m_Target);
    return true;
}

void CGfxRenderTexture::ReleaseDeviceTarget()
{
    if (!m_Created)
        return;
    Release();
    m_CreateOnRestore = true;
}

void CGfxRenderTexture::RestoreDeviceTarget()
{
    if (std::exchange(m_CreateOnRestore, false))
        Create();
}

bool CGfxRenderTexture::Release()
{
    m_CreateOnRestore = false;
    if (const std::shared_ptr<CGfxImageManager> images = FacadeImages())
        images->ClearImage(m_Name);
    m_Created = false;
    m_Target.reset();
    return true;
}

} // namespace Kelvo
