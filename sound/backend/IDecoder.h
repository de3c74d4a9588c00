// Decoders turn an audio file into PCM sound.
#pragma once

#include "sound/backend/IAudioFile.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

// The format of decoded sound, field for field the record the output device
// takes.
struct SWaveFormat
{
    uint16_t formatTag = 0; // 1 for PCM
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0; // bytes per frame
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

class IDecoder
{
public:
    virtual ~IDecoder() = default;

    // A fresh, closed decoder of the same kind.
    virtual std::shared_ptr<IDecoder> NewInstance() = 0;
    // Whether this kind of decoder takes the file; the file position is
    // restored before it answers.
    virtual bool CanDecode(const std::shared_ptr<IAudioFile>& file) = 0;
    // Prepares decoding from the start of the sound and keeps the file.
    virtual bool Open(const std::shared_ptr<IAudioFile>& file) = 0;
    virtual void Close() = 0;
    // Decoded bytes from the current position.
    virtual bool Read(void* destination, uint32_t count, uint32_t& delivered) = 0;
    // Moves to a byte position in the decoded sound.
    virtual bool Seek(uint32_t position) = 0;
    // Total bytes of decoded sound.
    virtual uint32_t GetLength() = 0;
    virtual const SWaveFormat* GetFormat() = 0;
    virtual const char* GetName() = 0;
};

} // namespace Kelvo
