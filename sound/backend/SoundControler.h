// The only sound controller: every operation takes the audio lock, so that it
// never interleaves with the working thread's tick.
#pragma once

#include "sound/backend/ISoundControler.h"

#include <memory>

namespace Kelvo {

class cSoundBuffer;

class cSoundControler : public ISoundControler
{
public:
    explicit cSoundControler(std::shared_ptr<cSoundBuffer> buffer);
    ~cSoundControler() override;
    cSoundControler(const cSoundControler&) = delete;
    cSoundControler& operator=(const cSoundControler&) = delete;

    bool PlayFrom(float seconds) override;
    bool Play() override;
    void Stop() override;
    void SetVolume(float volume) override;
    void SetPitch(float pitch) override;
    void SetPan(float pan) override;
    void SetLooped(bool looped) override;
    bool IsPlaying() override;
    bool IsLooped() override;
    float GetLength() override;
    float GetPosition() override;
    uint32_t GetPositionBytes() override;
    float GetPitch() override;
    float GetPan() override;
    float GetVolume() override;

    const std::shared_ptr<cSoundBuffer>& GetBuffer() const { return m_Buffer; }

private:
    bool StartAt(uint32_t bytes);
    // Bytes to seconds at the buffer's pitch.
    float Seconds(uint32_t bytes) const;

    std::shared_ptr<cSoundBuffer> m_Buffer;
};

} // namespace Kelvo
