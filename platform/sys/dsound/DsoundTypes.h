// Types, records and result codes of the DirectSound layer. The numbers are
// DirectSound's own, so the audio back end can be written against them.
#pragma once

#include "platform/sys/os/Guid.h"

#include <cstdint>

namespace Kelvo {
struct HWND__; // the window layer's handle type, so both name the same HWND
}

namespace Kelvo::dsound {

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using HRESULT = int32_t;
using HWND = Kelvo::HWND__*;
using GUID = os::SYS_GUID;
using LPCGUID = const GUID*;

constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
constexpr bool FAILED(HRESULT result) { return result < 0; }

constexpr HRESULT MakeError(uint32_t code) { return static_cast<HRESULT>(code); }

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_GENERIC = MakeError(0x80004005u);
constexpr HRESULT DSERR_UNSUPPORTED = MakeError(0x80004001u);
constexpr HRESULT DSERR_NOINTERFACE = MakeError(0x80004002u);
constexpr HRESULT DSERR_NOAGGREGATION = MakeError(0x80040110u);
constexpr HRESULT DSERR_OUTOFMEMORY = MakeError(0x8007000Eu);
constexpr HRESULT DSERR_INVALIDPARAM = MakeError(0x80070057u);
constexpr HRESULT DSERR_ALLOCATED = MakeError(0x8878000Au);
constexpr HRESULT DSERR_CONTROLUNAVAIL = MakeError(0x8878001Eu);
constexpr HRESULT DSERR_INVALIDCALL = MakeError(0x88780032u);
constexpr HRESULT DSERR_PRIOLEVELNEEDED = MakeError(0x88780046u);
constexpr HRESULT DSERR_BADFORMAT = MakeError(0x88780064u);
constexpr HRESULT DSERR_NODRIVER = MakeError(0x88780078u);
constexpr HRESULT DSERR_ALREADYINITIALIZED = MakeError(0x88780082u);
constexpr HRESULT DSERR_BUFFERLOST = MakeError(0x88780096u);

// Cooperative levels.
constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;
constexpr DWORD DSSCL_EXCLUSIVE = 3;
constexpr DWORD DSSCL_WRITEPRIMARY = 4;

// Buffer description flags.
constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_LOCHARDWARE = 0x00000004;
constexpr DWORD DSBCAPS_LOCSOFTWARE = 0x00000008;
constexpr DWORD DSBCAPS_CTRL3D = 0x00000010;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_CTRLPOSITIONNOTIFY = 0x00000100;
constexpr DWORD DSBCAPS_CTRLFX = 0x00000200;
constexpr DWORD DSBCAPS_STICKYFOCUS = 0x00004000;
constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x00008000;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;
constexpr DWORD DSBCAPS_MUTE3DATMAXDISTANCE = 0x00020000;
constexpr DWORD DSBCAPS_LOCDEFER = 0x00040000;

// Play flags.
constexpr DWORD DSBPLAY_LOOPING = 0x00000001;

// Status bits.
constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;

// Lock flags.
constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

// Limits of the buffer settings.
constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000;
constexpr LONG DSBPAN_CENTER = 0;
constexpr LONG DSBPAN_RIGHT = 10000;
constexpr DWORD DSBFREQUENCY_ORIGINAL = 0;
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 200000;
constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

constexpr WORD WAVE_FORMAT_PCM = 1;

struct WAVEFORMATEX
{
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};

struct DSBUFFERDESC
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    WAVEFORMATEX* lpwfxFormat;
    GUID guid3DAlgorithm;
};

// The older description without the 3D algorithm; accepted by its size.
struct DSBUFFERDESC1
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    WAVEFORMATEX* lpwfxFormat;
};

} // namespace Kelvo::dsound
