// Inside the DirectSound layer: the DirectSound object, owner of one mixer and
// of the output that drives it.
#pragma once

#include "platform/sys/dsound/AudioOutputs.h"
#include "platform/sys/dsound/DirectSound.h"
#include "platform/sys/dsound/Mixer.h"
#include "platform/sys/dsound/RefCounted.h"

#include <memory>

namespace Kelvo::dsound {

class DsoundDevice final : public RefCounted<IDirectSound8>
{
public:
    DsoundDevice(DsoundOutput output, uint32_t outputRate);

    HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer8** buffer, IUnknown* outer) override;
    HRESULT DuplicateSoundBuffer(IDirectSoundBuffer8* original, IDirectSoundBuffer8** duplicate) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD level) override;

    DsoundOutput OutputKind() const { return m_Output->Kind(); }
    uint32_t OutputRate() const { return m_Mixer->OutputRate(); }
    bool Step(uint32_t frames, std::vector<int16_t>* mixed) { return m_Output->Step(frames, mixed); }

private:
    // The last release stops the output; buffers still held stay valid but
    // are lost: they stop and no longer play.
    ~DsoundDevice() override;

    std::shared_ptr<Mixer> m_Mixer;
    std::unique_ptr<AudioOutput> m_Output;
};

} // namespace Kelvo::dsound
