#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "sound/backend/Audio2File.h"
#include "sound/backend/CaffDecoder.h"
#include "sound/backend/VorbisDecoder.h"
#include "sound/backend/WaveDecoder.h"

#include <algorithm>
#include <vector>

namespace Kelvo::Fuzz {
namespace {

// The bytes as an audio file from the engine's file system, checked and
// opened as the audio system does, read in pieces the size of a streamed
// refill and after seeks. A decoder that delivers more than it was asked for
// has written past the caller's block.
int FuzzDecoder(IDecoder& kind, const uint8_t* data, size_t size)
{
    auto file = std::make_shared<CAudio2File>(BytesStream(data, size, "fuzz.snd"));
    const int64_t position = file->Tell();
    kind.CanDecode(file);
    if (file->Tell() != position)
        __builtin_trap();
    std::shared_ptr<IDecoder> decoder = kind.NewInstance();
    if (!decoder->Open(file))
        return 0;
    std::vector<uint8_t> out(16384);
    uint32_t delivered = 0;
    for (int i = 0; i < 8 && decoder->Read(out.data(), static_cast<uint32_t>(out.size()), delivered); ++i) {
        if (delivered > out.size())
            __builtin_trap();
    }
    const uint32_t length = decoder->GetLength();
    const uint32_t frame = std::max<uint32_t>(decoder->GetFormat()->blockAlign, 1);
    for (uint32_t at : {length / 2 / frame * frame, 1000u, length - 1}) {
        if (decoder->Seek(at) && decoder->Read(out.data(), 4099, delivered) && delivered > 4099)
            __builtin_trap();
    }
    decoder->Close();
    return 0;
}

} // namespace

int FuzzWaveDecoder(const uint8_t* data, size_t size)
{
    cWaveDecoder decoder;
    return FuzzDecoder(decoder, data, size);
}

int FuzzVorbisDecoder(const uint8_t* data, size_t size)
{
    cVorbisDecoder decoder;
    return FuzzDecoder(decoder, data, size);
}

int FuzzCaffDecoder(const uint8_t* data, size_t size)
{
    cCaffDecoder decoder;
    return FuzzDecoder(decoder, data, size);
}

} // namespace Kelvo::Fuzz
