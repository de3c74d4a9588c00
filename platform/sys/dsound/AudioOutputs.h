// Inside the DirectSound layer: the outputs that drive a mixer. An SDL2 audio
// device pulls the mix on SDL's audio thread; the silent output mixes on its
// own thread in step with the monotonic clock and drops the samples; the
// manual clock mixes only when a test steps it.
#pragma once

#include "platform/sys/dsound/DsoundOutput.h"
#include "platform/sys/dsound/Mixer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo::dsound {

class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    virtual DsoundOutput Kind() const = 0;
    // Only the manual clock steps; the others answer false.
    virtual bool Step(uint32_t frames, std::vector<int16_t>* mixed);
};

// Stopped outputs no longer call the mixer: destroying one waits for its thread.
// Device falls back to Silent, with a log line, when SDL opens no device.
std::unique_ptr<AudioOutput> OpenAudioOutput(DsoundOutput kind, std::shared_ptr<Mixer> mixer);

} // namespace Kelvo::dsound
