#include "graphics/GfxAnimatedElement.h"

#include "graphics/interface/IGfxResource.h"

namespace Kelvo {

bool CGfxAnimatedElement::SetSourceResource(std::shared_ptr<IGfxResource>)
{
    return false;
}

float CGfxAnimatedElement::GetPositionTime(std::uint32_t)
{
    return 0.0f;
}

std::uint32_t CGfxAnimatedElement::GetPositionAtTime(float)
{
    return 0;
}

std::shared_ptr<CGfxImage> CGfxAnimatedElement::GetCurrentImage()
{
    return {};
}

CGfxAnimatedElement::TexRect CGfxAnimatedElement::GetFrameTexRect()
{
    return {};
}

bool CGfxAnimatedElement::SetPosition(std::uint32_t position)
{
    m_Position = position;
    return true;
}

bool CGfxAnimatedElement::Play(bool loop)
{
    if (m_Playing)
        return false;
    m_Looped = loop;
    m_Playing = true;
    m_Paused = false;
    SetPosition(0);
    return OnPlay();
}

bool CGfxAnimatedElement::Stop()
{
    if (!m_Playing)
        return false;
    m_Playing = false;
    m_Paused = false;
    return OnStop();
}

bool CGfxAnimatedElement::Pause()
{
    if (!m_Playing || m_Paused)
        return false;
    m_Paused = true;
    return OnPause();
}

bool CGfxAnimatedElement::Resume()
{
    if (!m_Playing || !m_Paused)
        return false;
    m_Paused = false;
    return OnResume();
}

bool CGfxAnimatedElement::SetLooped(bool looped)
{
    m_Looped = looped;
    return true;
}

bool CGfxAnimatedElement::Activate()
{
    if (m_Active)
        return false;
    m_Active = true;
    return CreateResources();
}

bool CGfxAnimatedElement::Deactivate()
{
    if (!m_Active)
        return false;
    m_Active = false;
    return ReleaseResources();
}

bool CGfxAnimatedElement::Tick(float seconds)
{
    m_FrameChanged = false;
    m_LoopedEvent = false;
    m_EndedEvent = false;
    return Update(seconds);
}

bool CGfxAnimatedElement::SetTexRect(float left, float top, float right, float bottom)
{
    m_TexRect = {left, top, right, bottom};
    return OnTexRectChanged(m_TexRect);
}

bool CGfxAnimatedElement::SetColor(const color& tint)
{
    m_Color = tint;
    return OnColorChanged(m_Color);
}

} // namespace Kelvo
