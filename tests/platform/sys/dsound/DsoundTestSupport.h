// Shared by the DirectSound layer's tests: an object on the manual clock and
// buffers made, filled and read back in a line each.
#pragma once

#include "platform/sys/dsound/DirectSound.h"
#include "platform/sys/dsound/DsoundOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Kelvo::dsound::test {

constexpr DWORD kAllControls = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                               DSBCAPS_GETCURRENTPOSITION2;

WAVEFORMATEX PcmFormat(uint32_t rate, uint16_t channels, uint16_t bits);

// Any non-null handle will do: the layer keeps no window.
HWND FakeWindow();

// Little-endian 16-bit samples as bytes.
std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples);

// 0, step, 2 step, ...
std::vector<int16_t> Ramp(size_t count, int step);

class DsoundTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A buffer with every control the back end asks for; null when refused.
    IDirectSoundBuffer8* MakeBuffer(const WAVEFORMATEX& format, DWORD bytes, DWORD flags = kAllControls);
    // A mono 16-bit buffer holding the samples.
    IDirectSoundBuffer8* MonoBuffer(uint32_t rate, const std::vector<int16_t>& samples);
    // Lock, copy and unlock at the offset; asserts each step succeeds.
    void Write(IDirectSoundBuffer8* buffer, DWORD offset, const std::vector<uint8_t>& bytes);
    // One region that must lock; its size goes to size when given.
    void* LockRange(IDirectSoundBuffer8* buffer, DWORD offset, DWORD bytes, DWORD* size = nullptr);
    std::vector<int16_t> Step(uint32_t frames);
    DWORD PlayCursor(IDirectSoundBuffer8* buffer);
    DWORD Status(IDirectSoundBuffer8* buffer);

    IDirectSound8* m_DirectSound = nullptr;
    std::vector<IDirectSoundBuffer8*> m_Buffers; // released by TearDown
    uint32_t m_OutputRate = kDsoundOutputRate;
};

} // namespace Kelvo::dsound::test
