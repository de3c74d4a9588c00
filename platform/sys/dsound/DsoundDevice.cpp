#include "platform/sys/dsound/DsoundDevice.h"

#include "core/base/Log.h"
#include "platform/sys/dsound/DsoundBuffer.h"
#include "platform/sys/dsound/SampleFormat.h"

#include <new>

namespace Kelvo::dsound {

namespace {

std::atomic<DsoundOutput> g_SelectedOutput{DsoundOutput::Device};
std::atomic<uint32_t> g_ManualRate{kDsoundOutputRate};

constexpr DWORD kUnavailableControls = DSBCAPS_CTRL3D | DSBCAPS_CTRLFX | DSBCAPS_CTRLPOSITIONNOTIFY;

DsoundDevice* AsDevice(IDirectSound8* directSound)
{
    return dynamic_cast<DsoundDevice*>(directSound);
}

} // namespace

DsoundDevice::DsoundDevice(DsoundOutput output, uint32_t outputRate)
    : m_Mixer(std::make_shared<Mixer>(outputRate))
    , m_Output(OpenAudioOutput(output, m_Mixer))
{
}

DsoundDevice::~DsoundDevice()
{
    m_Output.reset();
    std::lock_guard lock(m_Mixer->Mutex());
    m_Mixer->Detach();
}

HRESULT DsoundDevice::CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer8** buffer, IUnknown* outer)
{
    if (!buffer)
        return DSERR_INVALIDPARAM;
    *buffer = nullptr;
    if (outer)
        return DSERR_NOAGGREGATION;
    if (!desc || (desc->dwSize != sizeof(DSBUFFERDESC) && desc->dwSize != sizeof(DSBUFFERDESC1)))
        return DSERR_INVALIDPARAM;
    if (desc->dwFlags & (DSBCAPS_PRIMARYBUFFER | DSBCAPS_LOCHARDWARE))
    {
        Log("DirectSound: only software secondary buffers are made (flags 0x%X)", desc->dwFlags);
        return DSERR_UNSUPPORTED;
    }
    if (desc->dwFlags & kUnavailableControls)
    {
        Log("DirectSound: buffer controls 0x%X are not available", desc->dwFlags & kUnavailableControls);
        return DSERR_CONTROLUNAVAIL;
    }
    const WAVEFORMATEX* format = desc->lpwfxFormat;
    if (!format)
        return DSERR_INVALIDPARAM;
    if (!IsPlayableFormat(*format))
    {
        Log("DirectSound: refused format %u, %u channels, %u bits, %u Hz", format->wFormatTag, format->nChannels,
            format->wBitsPerSample, format->nSamplesPerSec);
        return DSERR_BADFORMAT;
    }
    if (desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX ||
        desc->dwBufferBytes < format->nBlockAlign)
    {
        Log("DirectSound: refused buffer size %u", desc->dwBufferBytes);
        return DSERR_INVALIDPARAM;
    }

    auto memory = std::make_shared<SampleMemory>();
    memory->channels = format->nChannels;
    memory->bitsPerSample = format->wBitsPerSample;
    memory->blockAlign = format->nBlockAlign;
    memory->sampleRate = format->nSamplesPerSec;
    memory->frames = desc->dwBufferBytes / format->nBlockAlign;
    try
    {
        memory->bytes.assign(desc->dwBufferBytes, SilenceByte(format->wBitsPerSample));
    }
    catch (const std::bad_alloc&)
    {
        Log("DirectSound: no memory for a buffer of %u bytes", desc->dwBufferBytes);
        return DSERR_OUTOFMEMORY;
    }
    BufferSettings settings;
    settings.flags = desc->dwFlags;
    settings.frequency = format->nSamplesPerSec;
    *buffer = new (std::nothrow) DsoundBuffer(m_Mixer, std::move(memory), settings);
    return *buffer ? DS_OK : DSERR_OUTOFMEMORY;
}

HRESULT DsoundDevice::DuplicateSoundBuffer(IDirectSoundBuffer8* original, IDirectSoundBuffer8** duplicate)
{
    if (!duplicate)
        return DSERR_INVALIDPARAM;
    *duplicate = nullptr;
    auto* source = dynamic_cast<DsoundBuffer*>(original);
    if (!source || source->GetMixer() != m_Mixer.get())
    {
        Log("DirectSound: DuplicateSoundBuffer of a buffer this object did not make");
        return DSERR_INVALIDPARAM;
    }
    *duplicate = source->Duplicate();
    return *duplicate ? DS_OK : DSERR_OUTOFMEMORY;
}

HRESULT DsoundDevice::SetCooperativeLevel(HWND window, DWORD level)
{
    if (!window || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY)
        return DSERR_INVALIDPARAM;
    std::lock_guard lock(m_Mixer->Mutex());
    m_Mixer->SetCooperativeLevel(level);
    return DS_OK;
}

HRESULT DirectSoundCreate8(LPCGUID device, IDirectSound8** directSound, IUnknown* outer)
{
    if (!directSound)
        return DSERR_INVALIDPARAM;
    *directSound = nullptr;
    if (outer)
        return DSERR_NOAGGREGATION;
    if (device)
    {
        Log("DirectSound: only the default device is offered");
        return DSERR_NODRIVER;
    }
    const DsoundOutput output = g_SelectedOutput.load();
    const uint32_t rate = output == DsoundOutput::Manual ? g_ManualRate.load() : kDsoundOutputRate;
    *directSound = new (std::nothrow) DsoundDevice(output, rate);
    return *directSound ? DS_OK : DSERR_OUTOFMEMORY;
}

HRESULT DirectSoundCreate(LPCGUID device, IDirectSound** directSound, IUnknown* outer)
{
    return DirectSoundCreate8(device, directSound, outer);
}

void SelectDsoundOutput(DsoundOutput output, uint32_t manualRate)
{
    g_SelectedOutput = output;
    g_ManualRate = manualRate != 0 ? manualRate : kDsoundOutputRate;
}

DsoundOutput GetDsoundOutput(IDirectSound8* directSound)
{
    DsoundDevice* device = AsDevice(directSound);
    return device ? device->OutputKind() : DsoundOutput::Silent;
}

uint32_t GetDsoundOutputRate(IDirectSound8* directSound)
{
    DsoundDevice* device = AsDevice(directSound);
    return device ? device->OutputRate() : 0;
}

HRESULT StepDsoundClock(IDirectSound8* directSound, uint32_t frames, std::vector<int16_t>* mixed)
{
    DsoundDevice* device = AsDevice(directSound);
    return device && device->Step(frames, mixed) ? DS_OK : DSERR_INVALIDCALL;
}

} // namespace Kelvo::dsound
