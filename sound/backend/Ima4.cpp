#include "sound/backend/Ima4.h"

#include <algorithm>

namespace Kelvo {
namespace {

constexpr int kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

constexpr int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct SImaState
{
    int predictor;
    int index;
};

int16_t DecodeNibble(SImaState& state, int nibble)
{
    const int step = kStepTable[state.index];
    int difference = step >> 3;
    if (nibble & 4)
        difference += step;
    if (nibble & 2)
        difference += step >> 1;
    if (nibble & 1)
        difference += step >> 2;
    state.predictor += (nibble & 8) ? -difference : difference;
    state.predictor = std::clamp(state.predictor, -32768, 32767);
    state.index = std::clamp(state.index + kIndexTable[nibble], 0, 88);
    return static_cast<int16_t>(state.predictor);
}

} // namespace

uint32_t DecodeIma4Channel(const uint8_t* packets, uint32_t packetCount, uint32_t channels, uint32_t channel,
                           uint8_t* output)
{
    if (packetCount == 0)
        return kIma4FramesPerPacket * 2;
    const uint32_t packetBytes = kIma4BlockBytes * channels;
    const uint8_t* block = packets + channel * kIma4BlockBytes;
    const int header = block[0] << 8 | block[1];
    // A step index past the table's end is taken as its last entry.
    SImaState state{static_cast<int16_t>(header & 0xFF80), std::min(header & 0x7F, 88)};
    uint8_t* out = output + channel * 2;
    for (uint32_t packet = 0; packet < packetCount; ++packet) {
        const uint8_t* data = packets + packet * packetBytes + channel * kIma4BlockBytes + 2;
        for (uint32_t i = 0; i < kIma4BlockBytes - 2; ++i) {
            for (int nibble : {data[i] & 0x0F, data[i] >> 4}) {
                const auto sample = static_cast<uint16_t>(DecodeNibble(state, nibble));
                out[0] = static_cast<uint8_t>(sample);
                out[1] = static_cast<uint8_t>(sample >> 8);
                out += channels * 2;
            }
        }
    }
    return kIma4FramesPerPacket * 2;
}

} // namespace Kelvo
