#include "sound/backend/DSAudioSystem.h"

#include "platform/sys/crash/Crash.h"
#include "platform/sys/window/Window.h"
#include "sound/backend/AudioCrashLog.h"
#include "sound/backend/AudioFile.h"
#include "sound/backend/CaffDecoder.h"
#include "sound/backend/DSSoundBuffer.h"
#include "sound/backend/VorbisDecoder.h"
#include "sound/backend/WaveDecoder.h"

#include <atomic>

namespace Kelvo {

using namespace dsound;

namespace {

std::atomic<bool> g_DirectSoundLibraryPresent{true};
std::atomic<bool> g_AudioThreadByHand{false};

// Vorbis decoding under the sanitizers needs far more than 64 KiB.
constexpr uint32_t kAudioThreadStackBytes = 1024 * 1024;
constexpr uint32_t kAudioTickSleepMs = 4;

struct SAudioThreadStart
{
    std::shared_ptr<cAudioSystem> system;
};

void AudioThreadMain(const std::weak_ptr<cAudioSystem>& system)
{
    while (AudioThreadTick(system))
        SleepMs(kAudioTickSleepMs);
}

uint32_t AudioThreadEntry(void* userData, ThreadHandle*)
{
    // Only a weak reference stays: the thread never keeps the system alive.
    std::weak_ptr<cAudioSystem> system;
    {
        std::unique_ptr<SAudioThreadStart> start(static_cast<SAudioThreadStart*>(userData));
        system = start->system;
    }
    // A fault leaves its call stack in a crash log and ends the thread;
    // processor faults go to the fatal-signal handler.
    RunGuardedReporting([&] { AudioThreadMain(system); }, [](const char* reason) { WriteAudioCrashLog(reason); });
    return 0;
}

} // namespace

void SetDirectSoundLibraryPresent(bool present)
{
    g_DirectSoundLibraryPresent = present;
}

void SetAudioThreadByHand(bool byHand)
{
    g_AudioThreadByHand = byHand;
}

bool AudioThreadTick(const std::weak_ptr<cAudioSystem>& system)
{
    ScopedLock lock(AudioLock());
    std::shared_ptr<cAudioSystem> running = system.lock();
    if (!running || !running->IsRunning())
        return false;
    running->Update();
    return true;
}

cDSAudioSystem::~cDSAudioSystem()
{
    Shutdown();
    // Ends within a tick now; waiting keeps it from outliving the process's
    // globals. On the thread itself Join returns at once.
    m_Thread.Join();
}

bool cDSAudioSystem::Initialize(HWND window)
{
    ScopedLock lock(AudioLock());
    std::shared_ptr<cAudioSystem> self = GetSelf().lock();
    if (GetCurrentAudioSystem() || !self)
        return false;
    if (!g_DirectSoundLibraryPresent) {
        Log(2, "Can't load direct sound dll");
        return false;
    }
    if (!IsWindow(window)) {
        Log(2, "Invalid handle passed to 'Initialize' function");
        return false;
    }
    Log(0, "Initialize of Direct Sound audio system ...");
    IDirectSound8* directSound = nullptr;
    if (FAILED(DirectSoundCreate(nullptr, &directSound, nullptr)) || !directSound) {
        Log(2, "Can't create Direct Sound object");
        return false;
    }
    Log(0, "Direct Sound object created ... OK");
    if (FAILED(directSound->SetCooperativeLevel(window, DSSCL_PRIORITY))) {
        Log(2, "Can't set cooperative level");
        directSound->Release();
        return false;
    }
    Log(0, "Cooperative level set ... OK");
    m_DirectSound = directSound;

    SetFileSystem(std::make_shared<cAudioFileSystem>());
    // Detection is by content, in this order.
    RegisterDecoder(std::make_shared<cWaveDecoder>());
    RegisterDecoder(std::make_shared<cVorbisDecoder>());
    RegisterDecoder(std::make_shared<cCaffDecoder>());

    if (!StartWorkingThread()) {
        Log(2, "Can't create working thread");
        Shutdown();
        return false;
    }
    Log(0, "Working thread created ... OK");
    SetCurrentAudioSystem(self);
    // The output gain is module-wide: a system shut down faded out must not
    // leave the next one silent.
    SetVolume(GetVolume());
    return true;
}

bool cDSAudioSystem::StartWorkingThread()
{
    std::shared_ptr<cAudioSystem> self = GetSelf().lock();
    if (!self)
        return false;
    if (g_AudioThreadByHand)
        return true;
    auto* start = new SAudioThreadStart{std::move(self)};
    if (StartThread(m_Thread, &AudioThreadEntry, kAudioThreadStackBytes, start))
        return true;
    delete start;
    return false;
}

bool cDSAudioSystem::Shutdown()
{
    ScopedLock lock(AudioLock());
    ReleaseAll();
    if (m_DirectSound)
        m_DirectSound->Release();
    m_DirectSound = nullptr;
    // A system that never became current must not unseat the one that is.
    std::shared_ptr<cAudioSystem> current = GetCurrentAudioSystem();
    if (current.get() == this)
        SetCurrentAudioSystem(nullptr);
    Log(0, "Deinitialize of Direct Sound audio system ... OK");
    return true;
}

std::shared_ptr<ISoundControler> cDSAudioSystem::CreateSoundControler(const char* fileName, bool stream)
{
    ScopedLock lock(AudioLock());
    if (!fileName || !HasFileSystem() || !m_DirectSound)
        return {};
    auto buffer = std::make_shared<cDSSoundBuffer>();
    if (!buffer->Load(fileName, stream, this)) {
        Log(1, "Can't load audio file '%s'", fileName);
        return {};
    }
    return Adopt(std::move(buffer));
}

bool cDSAudioSystem::IsRunning()
{
    ScopedLock lock(AudioLock());
    return m_DirectSound != nullptr;
}

void cDSAudioSystem::ApplyVolume(float volume)
{
    ScopedLock lock(AudioLock());
    SetAudioOutputGain(volume);
    for (const std::shared_ptr<cSoundBuffer>& buffer : Buffers())
        buffer->SetVolume(buffer->GetVolume());
}

IDirectSound8* cDSAudioSystem::GetDirectSound()
{
    ScopedLock lock(AudioLock());
    return m_DirectSound;
}

} // namespace Kelvo
