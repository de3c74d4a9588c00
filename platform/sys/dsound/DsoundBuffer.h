// Inside the DirectSound layer: a secondary buffer, one voice of the mixer.
#pragma once

#include "platform/sys/dsound/DirectSound.h"
#include "platform/sys/dsound/Mixer.h"
#include "platform/sys/dsound/RefCounted.h"

#include <memory>
#include <vector>

namespace Kelvo::dsound {

struct BufferSettings
{
    DWORD flags = 0;
    DWORD frequency = 0;
    LONG volume = 0;
    LONG pan = 0;
};

class DsoundBuffer final : public RefCounted<IDirectSoundBuffer8>
{
public:
    // Joins the mixer, stopped at 0, with one reference.
    DsoundBuffer(std::shared_ptr<Mixer> mixer, std::shared_ptr<SampleMemory> memory, const BufferSettings& settings);

    HRESULT GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) override;
    HRESULT GetFrequency(DWORD* frequency) override;
    HRESULT GetPan(LONG* pan) override;
    HRESULT GetStatus(DWORD* status) override;
    HRESULT GetVolume(LONG* volume) override;
    HRESULT Lock(DWORD offset, DWORD bytes, void** audio1, DWORD* bytes1, void** audio2, DWORD* bytes2,
                 DWORD flags) override;
    HRESULT Play(DWORD reserved1, DWORD priority, DWORD flags) override;
    HRESULT SetCurrentPosition(DWORD newPosition) override;
    HRESULT SetFrequency(DWORD frequency) override;
    HRESULT SetPan(LONG pan) override;
    HRESULT SetVolume(LONG volume) override;
    HRESULT Stop() override;
    HRESULT Unlock(void* audio1, DWORD bytes1, void* audio2, DWORD bytes2) override;

    // A new buffer over the same memory with this one's settings, stopped at 0.
    DsoundBuffer* Duplicate();
    const Mixer* GetMixer() const { return m_Mixer.get(); }

private:
    ~DsoundBuffer() override;

    // A locked range: the copy handed out and where its two regions go back.
    struct PendingLock
    {
        std::unique_ptr<uint8_t[]> copy;
        DWORD offset = 0;
        DWORD bytes1 = 0;
        DWORD bytes2 = 0;
    };

    bool HasControl(DWORD control, const char* call) const;
    template <typename Value>
    HRESULT ReadSetting(Value* value, DWORD control, const char* call, Value Voice::*setting);
    template <typename Value>
    HRESULT WriteSetting(Value value, Value lowest, Value highest, DWORD control, const char* call,
                         Value Voice::*setting);

    const std::shared_ptr<Mixer> m_Mixer;
    const DWORD m_Flags;
    const DWORD m_Bytes;
    Voice m_Voice;                    // under the mixer's lock
    std::vector<PendingLock> m_Locks; // under the mixer's lock
};

} // namespace Kelvo::dsound
