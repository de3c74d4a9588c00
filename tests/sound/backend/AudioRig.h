// A running DirectSound audio system for the back end's tests: a headless
// window, the manual DirectSound clock, the working thread left unstarted
// (the test ticks by hand) and sound files in memory.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/IHost.h"
#include "platform/sys/window/WindowTypes.h"
#include "sound/interface/IAudioDevice.h"
#include "sound/backend/DSAudioSystem.h"
#include "sound/backend/DSSoundBuffer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// 44.1 kHz stereo 16-bit PCM whose every 4-byte frame holds its own index
// (32 bits, little-endian), so any byte offset tells where in the sound it is.
std::vector<uint8_t> CountingPcm(uint32_t bytes);
uint32_t FrameIndexAt(const std::vector<uint8_t>& bytes, uint32_t offset);
// A wave file of that sound.
std::vector<uint8_t> CountingWave(uint32_t bytes);

// The in-memory files, which can be made to throw on opening, as a fault on
// the working thread.
class CAudioRigFiles : public CMemoryFileSystem
{
public:
    std::atomic<bool> m_Throw{false};
    std::shared_ptr<IStreamReader> OpenFileEx(const std::string& name, bool defaultOnly) override;
};

// The application host the audio device asks for its window.
class CRigHost : public IHost
{
public:
    HWND m_Window = nullptr;
    HWND GetWindowHandle() override { return m_Window; }
    int GetWidth() override { return 64; }
    int GetHeight() override { return 64; }
};

class AudioRig : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A headless window for Initialize.
    static HWND MakeWindow();
    // A new system, initialised on the rig's window and file system.
    std::shared_ptr<cDSAudioSystem> MakeSystem();

    // Adds a file to the in-memory file system.
    void AddFile(const std::string& name, const std::vector<uint8_t>& bytes);
    std::shared_ptr<ISoundControler> Open(const std::string& name, bool stream = false);
    static std::shared_ptr<cDSSoundBuffer> BufferOf(const std::shared_ptr<ISoundControler>& controler);
    // The device buffer's bytes from offset on.
    static std::vector<uint8_t> DeviceBytes(cDSSoundBuffer& buffer, uint32_t offset, uint32_t bytes);
    // The frame index of the counting sound at the device's play cursor.
    static uint32_t FrameHeard(cDSSoundBuffer& buffer);

    // Output frames of the manual clock (44.1 kHz).
    void Step(uint32_t frames);
    // One tick of the working thread.
    void Tick();
    // Steps and ticks in slices of the given frames, count times.
    void Run(uint32_t slices, uint32_t framesPerSlice);

    HWND m_Window = nullptr;
    std::shared_ptr<CAudioRigFiles> m_Files;
    std::shared_ptr<cDSAudioSystem> m_System;
};

// The device singleton on the rig's window and files; the rig's own system
// makes way for the device's.
class AudioDeviceRig : public AudioRig
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A new device of the kind (0 DirectSound, 2 null), whose audio system
    // becomes the rig's.
    std::shared_ptr<IAudioDevice> MakeDevice(int32_t kind = 0);

    CMesk m_Core;
    CRigHost m_Host;
    IHost* m_PreviousHost = nullptr;
};

} // namespace Kelvo::Test
