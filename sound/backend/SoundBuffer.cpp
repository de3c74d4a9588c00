#include "sound/backend/SoundBuffer.h"

#include "sound/backend/AudioSystem.h"

#include <algorithm>
#include <cstring>

namespace Kelvo {

namespace {

// Reads count bytes; what the decoder does not deliver is silence, so a cut
// or corrupt file plays on quietly and ends like any other.
void ReadOrSilence(IDecoder* decoder, uint8_t* destination, uint32_t count)
{
    uint32_t delivered = 0;
    if (decoder)
        decoder->Read(destination, count, delivered);
    delivered = std::min(delivered, count);
    std::memset(destination + delivered, 0, count - delivered);
}

} // namespace

void cSoundBuffer::Release()
{
    m_Decoder.reset();
    m_Name.clear();
    m_Total = 0;
    m_StreamPosition = 0;
    m_DeviceBytes = 0;
    m_BytesPerSecond = 0;
    m_SampleRate = 0;
    m_Pitch = 1.0f;
    m_Volume = 1.0f;
    m_Pan = 0.0f;
    m_Flags &= kInPlayingList;
}

uint32_t cSoundBuffer::SeekStream(uint32_t position)
{
    return FillFrom(position, OpenDecoderAt(position));
}

bool cSoundBuffer::Load(const char* name, bool streamRequest, cAudioSystem* system)
{
    if (IsCreated() || !system || !name)
        return false;
    std::shared_ptr<IAudioFile> file = system->OpenFile(name);
    if (!file)
        return false;
    std::shared_ptr<IDecoder> prototype = system->FindDecoder(file);
    if (!prototype)
        return false;
    std::shared_ptr<IDecoder> decoder = prototype->NewInstance();
    if (!decoder || !decoder->Open(file))
        return false;
    const uint32_t total = decoder->GetLength();
    const SWaveFormat* format = decoder->GetFormat();
    if (total < 2 || !format)
        return false;

    const bool streamed = (streamRequest || total > kAlwaysStreamBytes) && total > kStreamBytes;
    // A buffer whose device buffer was not made loads, but never plays.
    CreateBuffer(streamed ? kStreamBytes : total, system, format);
    m_Total = total;
    m_StreamPosition = FillFrom(0, decoder);
    m_Name = name;
    SetFlag(kStreamed, streamed);
    m_Decoder = prototype;
    m_BytesPerSecond = format->avgBytesPerSec;
    m_SampleRate = format->samplesPerSec;
    m_BlockAlign = format->blockAlign;
    SetCircular(streamed);
    SetLooped(false);
    return true;
}

bool cSoundBuffer::Play()
{
    if (!IsCreated())
        return false;
    if (IsStreamed())
        SetFlag(kCircular, true);
    DevicePlay(IsCircular() || IsLooped());
    SetFlag(kPlaying, true);
    return true;
}

void cSoundBuffer::Stop()
{
    if (!IsCreated())
        return;
    DeviceStop();
    SetFlag(kPlaying, false);
    m_StreamPosition = 0;
}

bool cSoundBuffer::UpdatePlaying()
{
    const bool playing = IsDevicePlaying();
    SetFlag(kPlaying, playing);
    return playing;
}

bool cSoundBuffer::SetPosition(uint32_t bytes)
{
    if (bytes > m_Total || !IsCreated())
        return false;
    if (!IsStreamed()) {
        SetDevicePosition(bytes);
        return true;
    }
    const bool wasPlaying = UpdatePlaying();
    Stop();
    if (m_BlockAlign != 0)
        bytes -= bytes % m_BlockAlign;
    m_StreamPosition = bytes + SeekStream(bytes);
    // A looped sound's fill wrapped to its start: the stream goes on from there.
    if (IsLooped() && m_StreamPosition > m_Total)
        m_StreamPosition -= m_Total;
    if (wasPlaying)
        Play();
    return true;
}

void cSoundBuffer::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void cSoundBuffer::SetPitch(float pitch)
{
    m_Pitch = std::clamp(pitch, 0.5f, 2.0f);
    ApplyPitch();
}

void cSoundBuffer::SetPan(float pan)
{
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    ApplyPan();
}

void cSoundBuffer::SetLooped(bool looped)
{
    if (looped == IsLooped())
        return;
    SetFlag(kLooped, looped);
    if (IsPlayingFlag() && IsCreated())
        Play();
}

void cSoundBuffer::SetCircular(bool circular)
{
    if (circular == IsCircular())
        return;
    SetFlag(kCircular, circular);
    if (IsPlayingFlag() && IsCreated())
        DevicePlay(IsCircular() || IsLooped());
}

std::shared_ptr<IDecoder> cSoundBuffer::OpenDecoderAt(uint32_t position)
{
    std::shared_ptr<cAudioSystem> system = GetCurrentAudioSystem();
    if (!m_Decoder || !system)
        return {};
    std::shared_ptr<IAudioFile> file = system->OpenFile(m_Name.c_str());
    if (!file)
        return {};
    std::shared_ptr<IDecoder> decoder = m_Decoder->NewInstance();
    if (!decoder || !decoder->Open(file) || !decoder->Seek(position))
        return {};
    return decoder;
}

bool cSoundBuffer::ReadStream(uint8_t* destination, uint32_t bytes, bool& wrapped)
{
    wrapped = false;
    if (!destination)
        return false;
    // After a seek close to the end the position may lie past it.
    const uint32_t count = m_StreamPosition >= m_Total ? 0 : std::min(bytes, m_Total - m_StreamPosition);
    if (count > 0) {
        // A decoder that cannot be made plays as silence and the position
        // moves on, so a broken file still comes to its end.
        ReadAt(m_StreamPosition, destination, count);
        m_StreamPosition += count;
    }
    if (count == bytes)
        return true;
    wrapped = true;
    if (IsLooped()) {
        m_StreamPosition = bytes - count;
        ReadAt(0, destination + count, bytes - count);
    } else {
        std::memset(destination + count, 0, bytes - count);
    }
    return true;
}

void cSoundBuffer::ReadAt(uint32_t position, uint8_t* destination, uint32_t bytes)
{
    ReadOrSilence(OpenDecoderAt(position).get(), destination, bytes);
}

void cSoundBuffer::CopySoundFrom(const cSoundBuffer& source)
{
    m_Total = source.m_Total;
    m_StreamPosition = source.m_StreamPosition;
    m_Name = source.m_Name;
    SetFlag(kStreamed, source.IsStreamed());
    m_Decoder = source.m_Decoder;
    m_BytesPerSecond = source.m_BytesPerSecond;
    m_DeviceBytes = source.m_DeviceBytes;
    m_SampleRate = source.m_SampleRate;
    m_BlockAlign = source.m_BlockAlign;
}

} // namespace Kelvo
