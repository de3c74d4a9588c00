// The IMA ADPCM blocks of IMA4 packets: 64 frames a packet, one 34-byte block
// per channel (a 16-bit header, predictor in the top 9 bits and step index in
// the low 7, then 32 bytes of 4-bit samples, low nibble first).
#pragma once

#include <cstdint>

namespace Kelvo {

constexpr uint32_t kIma4FramesPerPacket = 64;
constexpr uint32_t kIma4BlockBytes = 34;

// Decodes one channel of a run of packets into interleaved 16-bit
// little-endian output, every channels-th sample. Only the first packet's
// header is read: predictor and step index run on across the packets of the
// run. Answers the bytes written per packet for this channel (128).
uint32_t DecodeIma4Channel(const uint8_t* packets, uint32_t packetCount, uint32_t channels, uint32_t channel,
                           uint8_t* output);

} // namespace Kelvo
