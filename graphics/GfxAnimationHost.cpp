#include "graphics/GfxAnimationHost.h"

#include "graphics/GfxAnimatedElement.h"

namespace Kelvo {

bool CGfxAnimationHost::PlayAnimation(bool loop)
{
    return m_Element && m_Element->Play(loop);
}

bool CGfxAnimationHost::StopAnimation()
{
    return m_Element && m_Element->Stop();
}

bool CGfxAnimationHost::PauseAnimation()
{
    return m_Element && m_Element->Pause();
}

bool CGfxAnimationHost::ResumeAnimation()
{
    return m_Element && m_Element->Resume();
}

bool CGfxAnimationHost::IsAnimationPlaying()
{
    return m_Element && m_Element->IsPlaying();
}

bool CGfxAnimationHost::IsAnimationPaused()
{
    return m_Element && m_Element->IsPaused();
}

bool CGfxAnimationHost::GetAnimationFlagA()
{
    return m_Element && m_Element->HasLoopedEvent();
}

bool CGfxAnimationHost::GetAnimationFlagB()
{
    return m_Element && m_Element->HasEndedEvent();
}

bool CGfxAnimationHost::IsAnimationLooped()
{
    return m_Element && m_Element->IsLooped();
}

bool CGfxAnimationHost::SetAnimationLooped(bool looped)
{
    return m_Element && m_Element->SetLooped(looped);
}

uint32_t CGfxAnimationHost::GetAnimationFrameCount()
{
    return m_Element ? m_Element->GetFrameCount() : 0;
}

int32_t CGfxAnimationHost::GetAnimationPosition()
{
    return m_Element ? static_cast<int32_t>(m_Element->GetPosition()) : 0;
}

bool CGfxAnimationHost::SetAnimationPosition(int32_t position)
{
    return m_Element && m_Element->SetPosition(static_cast<uint32_t>(position));
}

float CGfxAnimationHost::GetFrameTime(int32_t position)
{
    return m_Element ? m_Element->GetPositionTime(static_cast<uint32_t>(position)) : 0.0f;
}

int32_t CGfxAnimationHost::GetFrameAtTime(float seconds)
{
    return m_Element ? static_cast<int32_t>(m_Element->GetPositionAtTime(seconds)) : 0;
}

} // namespace Kelvo
