// The decoded sound of one opened file in a device buffer: the whole sound
// when it is short, or a window of it that is refilled while it plays
// (streamed). Positions and lengths are bytes of decoded sound. Used only
// under the audio lock; the device operations belong to the realisation.
#pragma once

#include "sound/backend/IDecoder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class cAudioSystem;

class cSoundBuffer
{
public:
    // Sounds up to this size are never streamed; a streamed buffer's device
    // buffer has this size.
    static constexpr uint32_t kStreamBytes = 262144;
    // Sounds above this size are always streamed.
    static constexpr uint32_t kAlwaysStreamBytes = 5242880;

    cSoundBuffer() = default;
    virtual ~cSoundBuffer() = default;
    cSoundBuffer(const cSoundBuffer&) = delete;
    cSoundBuffer& operator=(const cSoundBuffer&) = delete;

    virtual std::shared_ptr<cSoundBuffer> Duplicate(cAudioSystem* system) = 0;
    virtual void Release();
    // Refills a streamed buffer; the tick calls it.
    virtual bool Update() = 0;
    virtual bool CreateBuffer(uint32_t bytes, cAudioSystem* system, const SWaveFormat* format) = 0;
    // Fills the whole device buffer from the decoder; the bytes written.
    virtual uint32_t FillFrom(uint32_t start, const std::shared_ptr<IDecoder>& decoder) = 0;
    virtual uint32_t SeekStream(uint32_t position);
    virtual void SetDevicePosition(uint32_t bytes) = 0;
    virtual void ApplyPan() = 0;
    virtual void ApplyVolume() = 0;
    virtual void ApplyPitch() = 0;
    virtual void DevicePlay(bool loop) = 0;
    // Also rewinds the device cursor.
    virtual void DeviceStop() = 0;
    virtual bool IsCreated() = 0;
    virtual bool IsDevicePlaying() = 0;
    virtual uint32_t GetPlayCursor() = 0;
    // The byte offset in the sound being heard.
    virtual uint32_t GetStreamPosition() = 0;

    bool Load(const char* name, bool streamRequest, cAudioSystem* system);
    bool Play();
    // Rewinds too.
    void Stop();
    bool UpdatePlaying();
    bool SetPosition(uint32_t bytes);
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetPan(float pan);
    void SetLooped(bool looped);
    void SetCircular(bool circular);

    bool IsStreamed() const { return m_Flags & kStreamed; }
    bool IsLooped() const { return m_Flags & kLooped; }
    bool IsCircular() const { return m_Flags & kCircular; }
    bool IsPlayingFlag() const { return m_Flags & kPlaying; }
    bool IsInPlayingList() const { return m_Flags & kInPlayingList; }
    void SetInPlayingList(bool listed) { SetFlag(kInPlayingList, listed); }
    float GetPitch() const { return m_Pitch; }
    float GetVolume() const { return m_Volume; }
    float GetPan() const { return m_Pan; }
    uint32_t GetTotal() const { return m_Total; }
    uint32_t GetBytesPerSecond() const { return m_BytesPerSecond; }
    uint32_t GetDeviceBytes() const { return m_DeviceBytes; }
    uint32_t GetStreamOffset() const { return m_StreamPosition; }
    const std::string& GetName() const { return m_Name; }

    // A fresh decoder over the file, moved to the position; empty on failure.
    std::shared_ptr<IDecoder> OpenDecoderAt(uint32_t position);
    // The next bytes of the sound from the stream position; wrapped tells
    // that the sound ended inside the block.
    bool ReadStream(uint8_t* destination, uint32_t bytes, bool& wrapped);
    // Bytes of the sound from the position through a fresh decoder; what it
    // does not deliver is silence.
    void ReadAt(uint32_t position, uint8_t* destination, uint32_t bytes);

protected:
    static constexpr uint8_t kStreamed = 1;
    static constexpr uint8_t kCircular = 2;
    static constexpr uint8_t kLooped = 4;
    static constexpr uint8_t kPlaying = 8;
    static constexpr uint8_t kInPlayingList = 16;

    void SetFlag(uint8_t flag, bool on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag); }
    // For duplicates: the sound's identity and position, not its settings.
    void CopySoundFrom(const cSoundBuffer& source);

    std::string m_Name;
    std::shared_ptr<IDecoder> m_Decoder; // a prototype, never read from
    uint32_t m_Total = 0;
    uint32_t m_StreamPosition = 0;
    uint32_t m_DeviceBytes = 0;
    uint32_t m_BytesPerSecond = 0;
    uint32_t m_SampleRate = 0;
    uint16_t m_BlockAlign = 0;
    float m_Pitch = 1.0f;
    float m_Volume = 1.0f;
    float m_Pan = 0.0f;
    uint8_t m_Flags = 0;
};

} // namespace Kelvo
