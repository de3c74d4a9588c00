// Apple Lossless packets for tests, from libavcodec's ALAC encoder: lossless,
// so decoding them must give the source samples back exactly.
#pragma once

#include <cstdint>
#include <vector>

namespace Kelvo::Test {

struct SAlacStream
{
    // The encoder's settings atom: size, "alac", version, then 24 bytes of
    // settings.
    std::vector<uint8_t> cookie;
    std::vector<std::vector<uint8_t>> packets;
    uint32_t frameLength = 0;
};

// Samples interleaved, each in the range of bitDepth (16 or 24) bits. Empty
// packets when the encoder is missing or refuses.
SAlacStream EncodeAlac(const std::vector<int32_t>& samples, int channels, int bitDepth, int sampleRate);

// Interleaved samples of a few tones and some noise, in range for bitDepth.
std::vector<int32_t> TestSignal(uint32_t frames, int channels, int bitDepth);

// Samples as little-endian bytes of the given width.
std::vector<uint8_t> LittleEndianPcm(const std::vector<int32_t>& samples, int bytes);

} // namespace Kelvo::Test
