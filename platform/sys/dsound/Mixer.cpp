#include "platform/sys/dsound/Mixer.h"

#include "platform/sys/dsound/SampleFormat.h"

#include <algorithm>
#include <cmath>

namespace Kelvo::dsound {

namespace {

// Frames mixed at once; the mix area is made for this many before any output runs.
constexpr uint32_t kChunkFrames = 1024;

float SampleAt(const SampleMemory& memory, uint32_t frame, uint16_t channel)
{
    const size_t offset = size_t{frame} * memory.blockAlign + size_t{channel} * (memory.bitsPerSample / 8);
    return ReadSample(memory.bytes.data() + offset, memory.bitsPerSample);
}

int16_t ToOutputSample(float value)
{
    const float scaled = std::nearbyint(value * 32768.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

} // namespace

float DecibelGain(int32_t hundredths)
{
    if (hundredths <= DSBVOLUME_MIN)
        return 0.0f;
    return static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}

Mixer::Mixer(uint32_t outputRate)
    : m_OutputRate(outputRate)
    , m_Mix(size_t{kChunkFrames} * 2)
{
}

void Mixer::Add(Voice* voice)
{
    m_Voices.push_back(voice);
}

void Mixer::Remove(Voice* voice)
{
    std::erase(m_Voices, voice);
}

void Mixer::Detach()
{
    m_Detached = true;
    for (Voice* voice : m_Voices)
        voice->playing = false;
}

void Mixer::Mix(int16_t* out, uint32_t frames)
{
    std::lock_guard lock(m_Mutex);
    while (frames > 0)
    {
        const uint32_t count = std::min(frames, kChunkFrames);
        std::fill_n(m_Mix.begin(), size_t{count} * 2, 0.0f);
        for (Voice* voice : m_Voices)
        {
            if (voice->playing)
                MixVoice(*voice, m_Mix.data(), count);
        }
        if (out)
        {
            for (size_t i = 0; i < size_t{count} * 2; ++i)
                out[i] = ToOutputSample(m_Mix[i]);
            out += size_t{count} * 2;
        }
        frames -= count;
    }
}

void Mixer::MixVoice(Voice& voice, float* mix, uint32_t frames)
{
    const SampleMemory& memory = *voice.memory;
    if (memory.frames == 0)
    {
        voice.playing = false;
        return;
    }
    // The cursor moves at the voice's frequency, stepped in 1/2^32 frames per output frame.
    const uint64_t step = (uint64_t{voice.frequency} << 32) / m_OutputRate;
    const float gain = DecibelGain(voice.volume);
    const float left = gain * (voice.pan > 0 ? DecibelGain(-voice.pan) : 1.0f);
    const float right = gain * (voice.pan < 0 ? DecibelGain(voice.pan) : 1.0f);
    const uint16_t last = memory.channels - 1;
    const float weight = 1.0f / 4294967296.0f;

    for (uint32_t i = 0; i < frames; ++i)
    {
        uint32_t next = voice.frame + 1;
        if (next >= memory.frames)
            next = voice.looping ? 0 : voice.frame;
        const float t = static_cast<float>(voice.fraction) * weight;
        const float l0 = SampleAt(memory, voice.frame, 0);
        const float r0 = SampleAt(memory, voice.frame, last);
        float l = l0;
        float r = r0;
        if (voice.fraction != 0)
        {
            l += (SampleAt(memory, next, 0) - l0) * t;
            r += (SampleAt(memory, next, last) - r0) * t;
        }
        mix[2 * i] += l * left;
        mix[2 * i + 1] += r * right;

        const uint64_t position = (uint64_t{voice.frame} << 32 | voice.fraction) + step;
        voice.fraction = static_cast<uint32_t>(position);
        const uint64_t frame = position >> 32;
        if (frame < memory.frames)
        {
            voice.frame = static_cast<uint32_t>(frame);
        }
        else if (voice.looping)
        {
            voice.frame = static_cast<uint32_t>(frame % memory.frames);
        }
        else
        {
            // A one-shot ends by itself and rewinds, as DirectSound does.
            voice.playing = false;
            voice.frame = 0;
            voice.fraction = 0;
            return;
        }
    }
}

} // namespace Kelvo::dsound
