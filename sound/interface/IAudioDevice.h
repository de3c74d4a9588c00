// The audio output device.
#pragma once

namespace Kelvo {

class IAudioDevice
{
public:
    virtual ~IAudioDevice() = default;
    virtual void Shutdown() = 0;
    virtual void FadeOut(float seconds) = 0;
    virtual void FadeIn(float seconds) = 0;
};

} // namespace Kelvo
