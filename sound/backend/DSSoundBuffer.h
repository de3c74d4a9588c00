// A sound buffer on a DirectSound secondary buffer. A streamed sound keeps
// flowing by refilling one half of the device buffer while the other plays.
#pragma once

#include "platform/sys/dsound/DirectSound.h"
#include "sound/backend/SoundBuffer.h"

namespace Kelvo {

// DirectSound's units: hundredths of a decibel from -10000 to 0 for a volume
// level 0..1 (natural logarithm times 1000, unclamped below -10000), of one
// side's attenuation for a pan -1..1, and samples per second.
int32_t DsVolumeValue(float level);
int32_t DsPanValue(float pan);
uint32_t DsFrequencyValue(uint32_t sampleRate, float pitch);

class cDSSoundBuffer : public cSoundBuffer
{
public:
    static constexpr uint32_t kHalfBytes = kStreamBytes / 2;

    cDSSoundBuffer() = default;
    ~cDSSoundBuffer() override;

    std::shared_ptr<cSoundBuffer> Duplicate(cAudioSystem* system) override;
    void Release() override;
    bool Update() override;
    bool CreateBuffer(uint32_t bytes, cAudioSystem* system, const SWaveFormat* format) override;
    uint32_t FillFrom(uint32_t start, const std::shared_ptr<IDecoder>& decoder) override;
    void SetDevicePosition(uint32_t bytes) override;
    void ApplyPan() override;
    void ApplyVolume() override;
    void ApplyPitch() override;
    void DevicePlay(bool loop) override;
    void DeviceStop() override;
    bool IsCreated() override { return m_Device != nullptr; }
    bool IsDevicePlaying() override;
    uint32_t GetPlayCursor() override;
    uint32_t GetStreamPosition() override;

    dsound::IDirectSoundBuffer8* GetDevice() const { return m_Device; }

private:
    static constexpr uint8_t kNoHalf = 2;

    uint8_t* LockRange(uint32_t offset, uint32_t bytes);
    void UnlockRange(uint8_t* memory, uint32_t bytes);
    void DropDevice();
    // The device buffer's own copy of the sound, for a streamed duplicate.
    std::shared_ptr<cSoundBuffer> DuplicateStreamed(cAudioSystem* system);

    dsound::IDirectSoundBuffer8* m_Device = nullptr;
    SWaveFormat m_SourceFormat;
    dsound::WAVEFORMATEX m_Format{};
    uint8_t m_NextHalf = 0;
    uint32_t m_HalfPosition[2] = {0, 0};
    // The half holding the end of a non-looped streamed sound, once written.
    uint8_t m_EndHalf = kNoHalf;
};

} // namespace Kelvo
