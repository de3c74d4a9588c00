#include "platform/sys/dsound/DsoundBuffer.h"

#include "core/base/Log.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Kelvo::dsound {

DsoundBuffer::DsoundBuffer(std::shared_ptr<Mixer> mixer, std::shared_ptr<SampleMemory> memory,
                           const BufferSettings& settings)
    : m_Mixer(std::move(mixer))
    , m_Flags(settings.flags)
    , m_Bytes(static_cast<DWORD>(memory->bytes.size()))
{
    m_Voice.memory = std::move(memory);
    m_Voice.frequency = settings.frequency;
    m_Voice.volume = settings.volume;
    m_Voice.pan = settings.pan;
    std::lock_guard lock(m_Mixer->Mutex());
    m_Mixer->Add(&m_Voice);
}

DsoundBuffer::~DsoundBuffer()
{
    std::lock_guard lock(m_Mixer->Mutex());
    m_Mixer->Remove(&m_Voice);
}

bool DsoundBuffer::HasControl(DWORD control, const char* call) const
{
    if (m_Flags & control)
        return true;
    Log("DirectSound: %s on a buffer made without its control", call);
    return false;
}

HRESULT DsoundBuffer::GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor)
{
    std::lock_guard lock(m_Mixer->Mutex());
    const DWORD position = m_Voice.frame * m_Voice.memory->blockAlign;
    if (playCursor)
        *playCursor = position;
    if (writeCursor)
        *writeCursor = position;
    return DS_OK;
}

template <typename Value>
HRESULT DsoundBuffer::ReadSetting(Value* value, DWORD control, const char* call, Value Voice::*setting)
{
    if (!value)
        return DSERR_INVALIDPARAM;
    if (!HasControl(control, call))
        return DSERR_CONTROLUNAVAIL;
    std::lock_guard lock(m_Mixer->Mutex());
    *value = m_Voice.*setting;
    return DS_OK;
}

template <typename Value>
HRESULT DsoundBuffer::WriteSetting(Value value, Value lowest, Value highest, DWORD control, const char* call,
                                   Value Voice::*setting)
{
    if (!HasControl(control, call))
        return DSERR_CONTROLUNAVAIL;
    if (value < lowest || value > highest)
        return DSERR_INVALIDPARAM;
    std::lock_guard lock(m_Mixer->Mutex());
    m_Voice.*setting = value;
    return DS_OK;
}

HRESULT DsoundBuffer::GetFrequency(DWORD* frequency)
{
    return ReadSetting(frequency, DSBCAPS_CTRLFREQUENCY, "GetFrequency", &Voice::frequency);
}

HRESULT DsoundBuffer::GetPan(LONG* pan)
{
    return ReadSetting(pan, DSBCAPS_CTRLPAN, "GetPan", &Voice::pan);
}

HRESULT DsoundBuffer::GetVolume(LONG* volume)
{
    return ReadSetting(volume, DSBCAPS_CTRLVOLUME, "GetVolume", &Voice::volume);
}

HRESULT DsoundBuffer::SetFrequency(DWORD frequency)
{
    // 0 asks for the rate of the format the buffer was made with.
    if (frequency == DSBFREQUENCY_ORIGINAL)
        frequency = m_Voice.memory->sampleRate;
    return WriteSetting(frequency, DSBFREQUENCY_MIN, DSBFREQUENCY_MAX, DSBCAPS_CTRLFREQUENCY, "SetFrequency",
                        &Voice::frequency);
}

HRESULT DsoundBuffer::SetPan(LONG pan)
{
    return WriteSetting(pan, DSBPAN_LEFT, DSBPAN_RIGHT, DSBCAPS_CTRLPAN, "SetPan", &Voice::pan);
}

HRESULT DsoundBuffer::SetVolume(LONG volume)
{
    return WriteSetting(volume, DSBVOLUME_MIN, DSBVOLUME_MAX, DSBCAPS_CTRLVOLUME, "SetVolume", &Voice::volume);
}

HRESULT DsoundBuffer::GetStatus(DWORD* status)
{
    if (!status)
        return DSERR_INVALIDPARAM;
    std::lock_guard lock(m_Mixer->Mutex());
    *status = 0;
    if (m_Voice.playing)
        *status |= DSBSTATUS_PLAYING | (m_Voice.looping ? DSBSTATUS_LOOPING : 0);
    if (m_Mixer->IsDetached())
        *status |= DSBSTATUS_BUFFERLOST;
    return DS_OK;
}

HRESULT DsoundBuffer::Lock(DWORD offset, DWORD bytes, void** audio1, DWORD* bytes1, void** audio2, DWORD* bytes2,
                           DWORD flags)
{
    if (!audio1 || !bytes1)
        return DSERR_INVALIDPARAM;
    *audio1 = nullptr;
    *bytes1 = 0;
    if (audio2)
        *audio2 = nullptr;
    if (bytes2)
        *bytes2 = 0;
    if (flags & DSBLOCK_ENTIREBUFFER)
        bytes = m_Bytes;
    if (bytes == 0 || bytes > m_Bytes || (!(flags & DSBLOCK_FROMWRITECURSOR) && offset >= m_Bytes))
    {
        Log("DirectSound: Lock of %u bytes at %u is outside a buffer of %u", bytes, offset, m_Bytes);
        return DSERR_INVALIDPARAM;
    }
    PendingLock pending;
    pending.copy.reset(new (std::nothrow) uint8_t[bytes]);
    if (!pending.copy)
        return DSERR_OUTOFMEMORY;

    std::lock_guard lock(m_Mixer->Mutex());
    if (flags & DSBLOCK_FROMWRITECURSOR)
        offset = m_Voice.frame * m_Voice.memory->blockAlign;
    pending.offset = offset;
    pending.bytes1 = std::min(bytes, m_Bytes - offset);
    pending.bytes2 = bytes - pending.bytes1;
    if (pending.bytes2 > 0 && (!audio2 || !bytes2))
    {
        Log("DirectSound: Lock of %u bytes at %u runs past the buffer's end", bytes, offset);
        return DSERR_INVALIDPARAM;
    }
    const uint8_t* memory = m_Voice.memory->bytes.data();
    std::memcpy(pending.copy.get(), memory + offset, pending.bytes1);
    std::memcpy(pending.copy.get() + pending.bytes1, memory, pending.bytes2);
    *audio1 = pending.copy.get();
    *bytes1 = pending.bytes1;
    if (pending.bytes2 > 0)
    {
        *audio2 = pending.copy.get() + pending.bytes1;
        *bytes2 = pending.bytes2;
    }
    m_Locks.push_back(std::move(pending));
    return DS_OK;
}

HRESULT DsoundBuffer::Unlock(void* audio1, DWORD bytes1, void* audio2, DWORD bytes2)
{
    std::lock_guard lock(m_Mixer->Mutex());
    const auto found = std::find_if(m_Locks.begin(), m_Locks.end(),
                                    [audio1](const PendingLock& pending) { return pending.copy.get() == audio1; });
    if (audio1 == nullptr || found == m_Locks.end())
    {
        Log("DirectSound: Unlock of a range that was not locked");
        return DSERR_INVALIDPARAM;
    }
    // The lock ends either way; a bad unlock publishes nothing.
    const PendingLock pending = std::move(*found);
    m_Locks.erase(found);
    const bool secondMatches = bytes2 == 0 || audio2 == pending.copy.get() + pending.bytes1;
    if (bytes1 > pending.bytes1 || bytes2 > pending.bytes2 || !secondMatches)
    {
        Log("DirectSound: Unlock of more than was locked");
        return DSERR_INVALIDPARAM;
    }
    // Published whole under the mixer's lock, so a block being mixed never tears.
    uint8_t* memory = m_Voice.memory->bytes.data();
    std::memcpy(memory + pending.offset, pending.copy.get(), bytes1);
    std::memcpy(memory, pending.copy.get() + pending.bytes1, bytes2);
    return DS_OK;
}

HRESULT DsoundBuffer::Play(DWORD reserved1, DWORD priority, DWORD flags)
{
    if (reserved1 != 0 || (priority != 0 && !(m_Flags & DSBCAPS_LOCDEFER)))
        return DSERR_INVALIDPARAM;
    std::lock_guard lock(m_Mixer->Mutex());
    if (m_Mixer->IsDetached())
        return DSERR_BUFFERLOST;
    if (m_Mixer->CooperativeLevel() == 0)
    {
        Log("DirectSound: Play before a cooperative level was set");
        return DSERR_PRIOLEVELNEEDED;
    }
    m_Voice.looping = (flags & DSBPLAY_LOOPING) != 0;
    m_Voice.playing = true;
    return DS_OK;
}

HRESULT DsoundBuffer::SetCurrentPosition(DWORD newPosition)
{
    const SampleMemory& memory = *m_Voice.memory;
    if (newPosition / memory.blockAlign >= memory.frames)
    {
        Log("DirectSound: position %u is outside a buffer of %u bytes", newPosition, m_Bytes);
        return DSERR_INVALIDPARAM;
    }
    std::lock_guard lock(m_Mixer->Mutex());
    m_Voice.frame = newPosition / memory.blockAlign;
    m_Voice.fraction = 0;
    return DS_OK;
}

HRESULT DsoundBuffer::Stop()
{
    std::lock_guard lock(m_Mixer->Mutex());
    m_Voice.playing = false;
    return DS_OK;
}

DsoundBuffer* DsoundBuffer::Duplicate()
{
    BufferSettings settings;
    settings.flags = m_Flags;
    {
        std::lock_guard lock(m_Mixer->Mutex());
        settings.frequency = m_Voice.frequency;
        settings.volume = m_Voice.volume;
        settings.pan = m_Voice.pan;
    }
    return new (std::nothrow) DsoundBuffer(m_Mixer, m_Voice.memory, settings);
}

} // namespace Kelvo::dsound
