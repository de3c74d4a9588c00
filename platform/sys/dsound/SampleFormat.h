// Inside the DirectSound layer: the sample formats buffers may hold and
// reading one sample of them.
#pragma once

#include "platform/sys/dsound/DsoundTypes.h"

#include <cstdint>

namespace Kelvo::dsound {

// PCM of 8 (unsigned), 16, 24 or 32 bits, one or two channels, a block
// alignment of whole frames and a rate DirectSound can play.
bool IsPlayableFormat(const WAVEFORMATEX& format);

// One sample scaled to -1..1 (8-bit samples are unsigned around 128).
float ReadSample(const uint8_t* sample, uint16_t bitsPerSample);

// The byte that stands for silence: 128 for 8 bits, 0 otherwise.
uint8_t SilenceByte(uint16_t bitsPerSample);

} // namespace Kelvo::dsound
