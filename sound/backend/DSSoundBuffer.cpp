#include "sound/backend/DSSoundBuffer.h"

#include "sound/backend/AudioSystem.h"
#include "sound/backend/DSAudioSystem.h"

#include <cmath>
#include <cstring>

namespace Kelvo {

using namespace dsound;

namespace {

// Hundredths of a decibel below full for a level above 0, in single precision.
int32_t AttenuationOf(float level)
{
    const float reciprocal = 1.0f / level;
    const float logarithm = std::log(reciprocal);
    return static_cast<int32_t>(logarithm * -1000.0f);
}

} // namespace

int32_t DsVolumeValue(float level)
{
    if (level == 0.0f)
        return DSBVOLUME_MIN;
    return AttenuationOf(level);
}

int32_t DsPanValue(float pan)
{
    if (pan < 0.0f)
        return -DsPanValue(-pan);
    const float other = 1.0f - pan;
    if (other == 0.0f)
        return DSBPAN_RIGHT;
    return -AttenuationOf(other);
}

uint32_t DsFrequencyValue(uint32_t sampleRate, float pitch)
{
    return static_cast<uint32_t>(static_cast<int64_t>(static_cast<float>(sampleRate) * pitch));
}

cDSSoundBuffer::~cDSSoundBuffer()
{
    DropDevice();
}

void cDSSoundBuffer::DropDevice()
{
    if (m_Device)
        m_Device->Release();
    m_Device = nullptr;
}

void cDSSoundBuffer::Release()
{
    DropDevice();
    m_NextHalf = 0;
    m_HalfPosition[0] = m_HalfPosition[1] = 0;
    m_EndHalf = kNoHalf;
    cSoundBuffer::Release();
}

uint8_t* cDSSoundBuffer::LockRange(uint32_t offset, uint32_t bytes)
{
    if (!m_Device || static_cast<uint64_t>(offset) + bytes > m_DeviceBytes)
        return nullptr;
    void* memory = nullptr;
    DWORD locked = 0;
    if (FAILED(m_Device->Lock(offset, bytes, &memory, &locked, nullptr, nullptr, 0)))
        return nullptr;
    return static_cast<uint8_t*>(memory);
}

void cDSSoundBuffer::UnlockRange(uint8_t* memory, uint32_t bytes)
{
    m_Device->Unlock(memory, bytes, nullptr, 0);
}

bool cDSSoundBuffer::CreateBuffer(uint32_t bytes, cAudioSystem* system, const SWaveFormat* format)
{
    auto* directSoundSystem = dynamic_cast<cDSAudioSystem*>(system);
    if (!directSoundSystem || !directSoundSystem->GetDirectSound() || m_Device || !format)
        return false;
    if (bytes % 2 != 0)
        ++bytes;
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Pan = 0.0f;

    m_SourceFormat = *format;
    m_Format.wFormatTag = format->formatTag;
    m_Format.nChannels = format->channels;
    m_Format.nSamplesPerSec = format->samplesPerSec;
    m_Format.nAvgBytesPerSec = format->avgBytesPerSec;
    m_Format.nBlockAlign = format->blockAlign;
    m_Format.wBitsPerSample = format->bitsPerSample;
    m_Format.cbSize = format->extraSize;
    DSBUFFERDESC description{};
    description.dwSize = sizeof(DSBUFFERDESC);
    description.dwFlags =
        DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GETCURRENTPOSITION2;
    description.dwBufferBytes = bytes;
    description.lpwfxFormat = &m_Format;
    IDirectSoundBuffer8* device = nullptr;
    if (FAILED(directSoundSystem->GetDirectSound()->CreateSoundBuffer(&description, &device, nullptr)))
        return false;
    m_Device = device;
    m_DeviceBytes = bytes;
    return true;
}

uint32_t cDSSoundBuffer::FillFrom(uint32_t start, const std::shared_ptr<IDecoder>& decoder)
{
    if (!decoder)
        return 0;
    uint8_t* memory = LockRange(0, m_DeviceBytes);
    if (!memory)
        return 0;
    const uint32_t half = m_DeviceBytes / 2;
    m_HalfPosition[0] = start;
    m_HalfPosition[1] = start + half;
    // The rest of the sound, then silence, or for a looped streamed sound
    // its start again.
    const uint32_t rest = start >= m_Total ? 0 : std::min(m_DeviceBytes, m_Total - start);
    const bool wraps = IsStreamed() && IsLooped() && rest < m_DeviceBytes;
    // The decoders answer false when the sound ends inside the read, and a
    // damaged file reads short: either way the buffer holds the sound up to
    // there and silence after it, and the stream goes on past this fill (a
    // fill counted as nothing would be read, and heard, again).
    const uint32_t asked = wraps ? rest : m_DeviceBytes;
    uint32_t delivered = 0;
    decoder->Read(memory, asked, delivered);
    delivered = std::min(delivered, asked);
    std::memset(memory + delivered, 0, m_DeviceBytes - delivered);
    if (wraps)
        ReadAt(0, memory + rest, m_DeviceBytes - rest);
    UnlockRange(memory, m_DeviceBytes);
    m_NextHalf = 1;
    // A seek close to the end puts the sound's end inside this fill.
    m_EndHalf = kNoHalf;
    if (!wraps && static_cast<uint64_t>(start) + m_DeviceBytes >= m_Total)
        m_EndHalf = m_Total - start <= half ? 0 : 1;
    return m_DeviceBytes;
}

bool cDSSoundBuffer::Update()
{
    if (!IsStreamed() || !m_Decoder || !m_Device || m_DeviceBytes == 0)
        return false;
    const uint8_t current = static_cast<uint8_t>(static_cast<uint64_t>(GetPlayCursor()) * 2 / m_DeviceBytes % 2);
    if (current != m_NextHalf)
        return false;
    const uint8_t target = 1 - current;
    uint8_t* memory = LockRange(target * kHalfBytes, kHalfBytes);
    if (!memory)
        return false;

    if (m_EndHalf != kNoHalf && !IsLooped()) {
        // The end of the sound is in the half being heard (or already
        // behind it): silence after it, and the device stops at its buffer's
        // end, so the last bytes are heard whichever half holds them.
        std::memset(memory, 0, kHalfBytes);
        UnlockRange(memory, kHalfBytes);
        m_HalfPosition[target] = m_Total;
        m_EndHalf = kNoHalf;
        m_NextHalf = target;
        SetCircular(false);
        return true;
    }

    m_HalfPosition[target] = m_StreamPosition;
    bool wrapped = false;
    if (!ReadStream(memory, kHalfBytes, wrapped)) {
        UnlockRange(memory, kHalfBytes);
        return false;
    }
    UnlockRange(memory, kHalfBytes);
    if (wrapped && !IsLooped())
        m_EndHalf = target;
    m_NextHalf = target;
    return true;
}

void cDSSoundBuffer::SetDevicePosition(uint32_t bytes)
{
    if (m_Device)
        m_Device->SetCurrentPosition(bytes);
}

void cDSSoundBuffer::ApplyPan()
{
    if (m_Device)
        m_Device->SetPan(DsPanValue(m_Pan));
}

void cDSSoundBuffer::ApplyVolume()
{
    if (m_Device)
        m_Device->SetVolume(DsVolumeValue(GetAudioOutputGain() * m_Volume));
}

void cDSSoundBuffer::ApplyPitch()
{
    if (m_Device)
        m_Device->SetFrequency(DsFrequencyValue(m_SampleRate, m_Pitch));
}

void cDSSoundBuffer::DevicePlay(bool loop)
{
    if (m_Device)
        m_Device->Play(0, 0, loop ? DSBPLAY_LOOPING : 0);
}

void cDSSoundBuffer::DeviceStop()
{
    if (!m_Device)
        return;
    m_Device->Stop();
    m_Device->SetCurrentPosition(0);
}

bool cDSSoundBuffer::IsDevicePlaying()
{
    DWORD status = 0;
    return m_Device && SUCCEEDED(m_Device->GetStatus(&status)) && (status & DSBSTATUS_PLAYING);
}

uint32_t cDSSoundBuffer::GetPlayCursor()
{
    DWORD cursor = 0;
    if (!m_Device || FAILED(m_Device->GetCurrentPosition(&cursor, nullptr)))
        return 0;
    return cursor;
}

uint32_t cDSSoundBuffer::GetStreamPosition()
{
    const uint32_t cursor = GetPlayCursor();
    const uint32_t half = m_DeviceBytes / 2;
    return cursor < half ? m_HalfPosition[0] + cursor : m_HalfPosition[1] + cursor - half;
}

std::shared_ptr<cSoundBuffer> cDSSoundBuffer::Duplicate(cAudioSystem* system)
{
    auto* directSoundSystem = dynamic_cast<cDSAudioSystem*>(system);
    if (!m_Device || !directSoundSystem || !directSoundSystem->GetDirectSound())
        return {};
    if (IsStreamed())
        return DuplicateStreamed(system);
    auto duplicate = std::make_shared<cDSSoundBuffer>();
    duplicate->CopySoundFrom(*this);
    duplicate->m_SourceFormat = m_SourceFormat;
    duplicate->m_Format = m_Format;
    duplicate->m_NextHalf = m_NextHalf;
    duplicate->m_HalfPosition[0] = m_HalfPosition[0];
    duplicate->m_HalfPosition[1] = m_HalfPosition[1];
    IDirectSoundBuffer8* device = nullptr;
    if (FAILED(directSoundSystem->GetDirectSound()->DuplicateSoundBuffer(m_Device, &device)))
        return {};
    duplicate->m_Device = device;
    return duplicate;
}

// Sharing the device memory would let the refills of source and duplicate
// overwrite each other: a streamed duplicate gets its own device buffer,
// filled from the start of the sound.
std::shared_ptr<cSoundBuffer> cDSSoundBuffer::DuplicateStreamed(cAudioSystem* system)
{
    auto duplicate = std::make_shared<cDSSoundBuffer>();
    duplicate->CopySoundFrom(*this);
    if (!duplicate->CreateBuffer(m_DeviceBytes, system, &m_SourceFormat))
        return {};
    duplicate->m_StreamPosition = duplicate->FillFrom(0, duplicate->OpenDecoderAt(0));
    return duplicate;
}

} // namespace Kelvo
