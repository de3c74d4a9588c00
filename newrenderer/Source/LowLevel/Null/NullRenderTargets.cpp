#include "newrenderer/Source/LowLevel/Null/NullRenderTargets.h"

#include "newrenderer/Source/LowLevel/Null/NullInstance.h"

namespace Kelvo {

bool cNullRenderTarget::Resize(std::uint16_t width, std::uint16_t height)
{
    if (!IsNullRendererInstance() || width == 0 || height == 0 || !CanRemake())
        return false;
    if (width == m_Width && height == m_Height)
        return true;
    Release();
    m_Width = width;
    m_Height = height;
    return Remake();
}

bool cNullRenderWindow::Create()
{
    return IsNullRendererInstance();
}

void cNullRenderTexture::Release()
{
    if (m_Texture)
        m_Texture->Release();
}

bool cNullRenderTexture::Create(std::uint16_t width, std::uint16_t height, std::shared_ptr<cNullTexture> texture)
{
    if (!IsNullRendererInstance() || !texture)
        return false;
    m_Width = width;
    m_Height = height;
    m_Texture = std::move(texture);
    return Recreate();
}

bool cNullRenderTexture::Recreate()
{
    if (!m_Texture)
        return false;
    m_Texture->Release();
    if (!m_Texture->CreateRenderable(m_Width, m_Height)) {
        Release();
        return false;
    }
    m_Width = m_Texture->GetWidth();
    m_Height = m_Texture->GetHeight();
    return true;
}

} // namespace Kelvo
