#include "graphics/GfxRenderTexture.h"

#include "graphics/GfxRenderer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"

#include <utility>

namespace Kelvo {

// The image of the texture's name is bound on Create and cleared on Release
// and destruction once the image manager exists.

CGfxRenderTexture::CGfxRenderTexture(std::string name, std::uint32_t width, std::uint32_t height, bool backup)
    : m_Backup(backup), m_Width(width), m_Height(height), m_Name(std::move(name))
{
}

CGfxRenderTexture::~CGfxRenderTexture() = default;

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
    return true;
}

bool CGfxRenderTexture::Release()
{
    m_Created = false;
    m_Target.reset();
    return true;
}

} // namespace Kelvo
