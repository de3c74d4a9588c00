// Where a DirectSound object's mix goes, chosen when it is created. The manual
// clock is for tests: nothing moves until the test steps it.
#pragma once

#include "platform/sys/dsound/DirectSound.h"

#include <cstdint>
#include <vector>

namespace Kelvo::dsound {

enum class DsoundOutput
{
    Device, // an SDL2 audio device, or the silent output when none opens
    Silent, // no sound; its own thread moves the cursors in real time
    Manual, // no sound and no time: StepDsoundClock moves the cursors
};

constexpr uint32_t kDsoundOutputRate = 44100;

// For the objects created from now on; the manual clock runs at the given rate.
void SelectDsoundOutput(DsoundOutput output, uint32_t manualRate = kDsoundOutputRate);

// What the object runs on; Device only when an SDL device really opened.
DsoundOutput GetDsoundOutput(IDirectSound8* directSound);
// Output frames per second of the object.
uint32_t GetDsoundOutputRate(IDirectSound8* directSound);

// Mixes the given number of output frames on a manual clock and, when mixed is
// not null, stores them there as interleaved left and right 16-bit samples.
// DSERR_INVALIDCALL on any other output.
HRESULT StepDsoundClock(IDirectSound8* directSound, uint32_t frames, std::vector<int16_t>* mixed);

} // namespace Kelvo::dsound
