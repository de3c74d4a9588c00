#include "platform/sys/dsound/SampleFormat.h"

namespace Kelvo::dsound {

bool IsPlayableFormat(const WAVEFORMATEX& format)
{
    if (format.wFormatTag != WAVE_FORMAT_PCM)
        return false;
    if (format.nChannels != 1 && format.nChannels != 2)
        return false;
    const uint16_t bits = format.wBitsPerSample;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (format.nBlockAlign != format.nChannels * (bits / 8))
        return false;
    return format.nSamplesPerSec >= DSBFREQUENCY_MIN && format.nSamplesPerSec <= DSBFREQUENCY_MAX;
}

float ReadSample(const uint8_t* sample, uint16_t bitsPerSample)
{
    switch (bitsPerSample)
    {
    case 8:
        return (static_cast<float>(sample[0]) - 128.0f) * (1.0f / 128.0f);
    case 16:
        return static_cast<float>(static_cast<int16_t>(sample[0] | sample[1] << 8)) * (1.0f / 32768.0f);
    case 24: {
        const uint32_t bits = uint32_t{sample[0]} << 8 | uint32_t{sample[1]} << 16 | uint32_t{sample[2]} << 24;
        return static_cast<float>(static_cast<int32_t>(bits)) * (1.0f / 2147483648.0f);
    }
    case 32: {
        const uint32_t bits = uint32_t{sample[0]} | uint32_t{sample[1]} << 8 | uint32_t{sample[2]} << 16 |
                              uint32_t{sample[3]} << 24;
        return static_cast<float>(static_cast<int32_t>(bits)) * (1.0f / 2147483648.0f);
    }
    default:
        return 0.0f;
    }
}

uint8_t SilenceByte(uint16_t bitsPerSample)
{
    return bitsPerSample == 8 ? 128 : 0;
}

} // namespace Kelvo::dsound
