// The playback operations of a drawable that shows an animated element,
// answered from the element it holds (none: false or 0).
#pragma once

#include "graphics/interface/IGfxObject.h"

#include <memory>

namespace Kelvo {

class CGfxAnimatedElement;

class CGfxAnimationHost : public virtual IGfxAnimation
{
public:
    bool PlayAnimation(bool loop) override;
    bool StopAnimation() override;
    bool PauseAnimation() override;
    bool ResumeAnimation() override;
    bool IsAnimationPlaying() override;
    bool IsAnimationPaused() override;
    bool GetAnimationFlagA() override;
    bool GetAnimationFlagB() override;
    bool IsAnimationLooped() override;
    bool SetAnimationLooped(bool looped) override;
    uint32_t GetAnimationFrameCount() override;
    int32_t GetAnimationPosition() override;
    bool SetAnimationPosition(int32_t position) override;
    float GetFrameTime(int32_t position) override;
    int32_t GetFrameAtTime(float seconds) override;

    const std::shared_ptr<CGfxAnimatedElement>& GetAnimatedElement() const { return m_Element; }

protected:
    std::shared_ptr<CGfxAnimatedElement> m_Element;
};

} // namespace Kelvo
