// Inside the DirectSound layer: the software mixer of one DirectSound object.
// Buffers are voices over sample memory that duplicates share; the output
// (SDL's audio thread, the silent thread or a test's manual clock) calls Mix.
#pragma once

#include "platform/sys/dsound/DsoundTypes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Kelvo::dsound {

// The bytes of a buffer and of all its duplicates, with their format. Written
// only under the mixer's lock, at Unlock.
struct SampleMemory
{
    std::vector<uint8_t> bytes;
    uint16_t channels = 1;
    uint16_t bitsPerSample = 16;
    uint16_t blockAlign = 2;
    uint32_t sampleRate = 0;
    uint32_t frames = 0; // whole frames in bytes; a partial last frame never plays
};

// One buffer's own playing state; touched only under the mixer's lock.
struct Voice
{
    std::shared_ptr<SampleMemory> memory;
    uint32_t frame = 0;    // the play cursor in frames
    uint32_t fraction = 0; // between frame and frame + 1, in 1/2^32
    uint32_t frequency = 0;
    int32_t volume = 0; // hundredths of a decibel, -10000..0
    int32_t pan = 0;    // hundredths of a decibel taken off the other side
    bool playing = false;
    bool looping = false;
};

// Gain of a level in hundredths of a decibel; -10000 and below are silence.
float DecibelGain(int32_t hundredths);

class Mixer
{
public:
    explicit Mixer(uint32_t outputRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Lock order: a caller may hold the engine's audio lock when it takes this
    // one, never the reverse; the output threads take only this lock and call
    // nothing outside the mixer while they hold it.
    std::mutex& Mutex() { return m_Mutex; }

    uint32_t OutputRate() const { return m_OutputRate; }

    // The rest under Mutex().
    void Add(Voice* voice);
    void Remove(Voice* voice);
    // The DirectSound object is gone: nothing plays any more.
    void Detach();
    bool IsDetached() const { return m_Detached; }
    void SetCooperativeLevel(DWORD level) { m_CooperativeLevel = level; }
    DWORD CooperativeLevel() const { return m_CooperativeLevel; }

    // Takes the lock. Mixes frames of interleaved stereo into out, or only
    // moves the cursors when out is null.
    void Mix(int16_t* out, uint32_t frames);

private:
    void MixVoice(Voice& voice, float* mix, uint32_t frames);

    std::mutex m_Mutex;
    const uint32_t m_OutputRate;
    std::vector<Voice*> m_Voices;
    std::vector<float> m_Mix;
    DWORD m_CooperativeLevel = 0;
    bool m_Detached = false;
};

} // namespace Kelvo::dsound
