// The DirectSound object and its secondary buffers, mixed in software onto an
// SDL2 audio device (or a silent output that keeps time when none opens).
// Reference counted like DirectSound: each creation hands out one reference,
// Release drops one and the object goes away with the last.
#pragma once

#include "platform/sys/dsound/DsoundTypes.h"

namespace Kelvo::dsound {

class IUnknown
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

class IDirectSoundBuffer8 : public IUnknown
{
public:
    // Bytes; the mixer reads samples only as it mixes them, so the write
    // cursor is the play cursor. Either pointer may be null.
    virtual HRESULT GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) = 0;
    virtual HRESULT GetFrequency(DWORD* frequency) = 0;
    virtual HRESULT GetPan(LONG* pan) = 0;
    virtual HRESULT GetStatus(DWORD* status) = 0;
    virtual HRESULT GetVolume(LONG* volume) = 0;
    // The locked bytes are a copy: they reach the sound (and every duplicate)
    // at Unlock, all at once. A range running past the end wraps into the
    // second region; without a second region to receive it, it is refused.
    virtual HRESULT Lock(DWORD offset, DWORD bytes, void** audio1, DWORD* bytes1, void** audio2, DWORD* bytes2,
                         DWORD flags) = 0;
    // From the current cursor; on a playing buffer only the looping changes.
    virtual HRESULT Play(DWORD reserved1, DWORD priority, DWORD flags) = 0;
    virtual HRESULT SetCurrentPosition(DWORD newPosition) = 0;
    virtual HRESULT SetFrequency(DWORD frequency) = 0;
    virtual HRESULT SetPan(LONG pan) = 0;
    virtual HRESULT SetVolume(LONG volume) = 0;
    // Keeps the cursor.
    virtual HRESULT Stop() = 0;
    // The byte counts are those written, at most those locked.
    virtual HRESULT Unlock(void* audio1, DWORD bytes1, void* audio2, DWORD bytes2) = 0;
};

class IDirectSound8 : public IUnknown
{
public:
    virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer8** buffer, IUnknown* outer) = 0;
    // The duplicate shares the original's sample memory and starts stopped at
    // 0 with the original's frequency, volume and pan.
    virtual HRESULT DuplicateSoundBuffer(IDirectSoundBuffer8* original, IDirectSoundBuffer8** duplicate) = 0;
    // Buffers play only once a level is set.
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
};

using IDirectSound = IDirectSound8;
using IDirectSoundBuffer = IDirectSoundBuffer8;
using LPDIRECTSOUND = IDirectSound8*;
using LPDIRECTSOUND8 = IDirectSound8*;
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer8*;
using LPDIRECTSOUNDBUFFER8 = IDirectSoundBuffer8*;

// Only the default device (a null identifier); no aggregation. Succeeds
// without a sound device too: the silent output then moves the cursors.
HRESULT DirectSoundCreate8(LPCGUID device, IDirectSound8** directSound, IUnknown* outer);
HRESULT DirectSoundCreate(LPCGUID device, IDirectSound** directSound, IUnknown* outer);

} // namespace Kelvo::dsound
