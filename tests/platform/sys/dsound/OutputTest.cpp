#include "tests/platform/sys/dsound/DsoundTestSupport.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace Kelvo::dsound::test {
namespace {

struct OutputCase
{
    const char* driver;
    DsoundOutput selected;
    DsoundOutput running;
};

TEST(DsoundOutputs, WithoutASoundCardCursorsMoveInRealTime)
{
    const OutputCase cases[] = {
        {"dummy", DsoundOutput::Device, DsoundOutput::Device},
        {"no-such-driver", DsoundOutput::Device, DsoundOutput::Silent},
        {"dummy", DsoundOutput::Silent, DsoundOutput::Silent},
    };
    for (const OutputCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.driver << " " << static_cast<int>(c.selected));
        Kelvo::Test::ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        const bool audioWasUp = SDL_WasInit(SDL_INIT_AUDIO) != 0;
        SelectDsoundOutput(c.selected);
        IDirectSound8* directSound = nullptr;
        ASSERT_EQ(DirectSoundCreate8(nullptr, &directSound, nullptr), DS_OK);
        EXPECT_EQ(GetDsoundOutput(directSound), c.running);
        EXPECT_EQ(GetDsoundOutputRate(directSound), kDsoundOutputRate);
        EXPECT_EQ(StepDsoundClock(directSound, 10, nullptr), DSERR_INVALIDCALL);
        ASSERT_EQ(directSound->SetCooperativeLevel(FakeWindow(), DSSCL_PRIORITY), DS_OK);

        // Ten seconds of 22,050 Hz mono 16-bit sound: it cannot run out here.
        WAVEFORMATEX format = PcmFormat(22050, 1, 16);
        DSBUFFERDESC desc{sizeof(DSBUFFERDESC), 0x100E0, 441000, 0, &format, {}};
        IDirectSoundBuffer8* buffer = nullptr;
        ASSERT_EQ(directSound->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        DWORD play = 0;
        ASSERT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double played = play / 2 / 22050.0;
        // Outputs mix ahead by up to one device period and may be starved on a busy machine.
        EXPECT_GT(played, 0.05);
        EXPECT_LT(played, seconds * 1.1 + 0.1);
        DWORD status = 0;
        ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
        EXPECT_EQ(status, DSBSTATUS_PLAYING);

        EXPECT_EQ(buffer->Release(), 0u);
        EXPECT_EQ(directSound->Release(), 0u);
        // The object stopped the audio subsystem it started.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, audioWasUp);
    }
    SelectDsoundOutput(DsoundOutput::Device);
}

TEST(DsoundOutputs, ReleasingTheObjectStopsItsOutput)
{
    SelectDsoundOutput(DsoundOutput::Silent);
    IDirectSound8* directSound = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &directSound, nullptr), DS_OK);
    SelectDsoundOutput(DsoundOutput::Device);
    ASSERT_EQ(directSound->SetCooperativeLevel(FakeWindow(), DSSCL_PRIORITY), DS_OK);
    WAVEFORMATEX format = PcmFormat(44100, 2, 16);
    DSBUFFERDESC desc{sizeof(DSBUFFERDESC), 0x100E0, 1764000, 0, &format, {}};
    IDirectSoundBuffer8* buffer = nullptr;
    ASSERT_EQ(directSound->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(directSound->Release(), 0u);
    DWORD before = 0;
    ASSERT_EQ(buffer->GetCurrentPosition(&before, nullptr), DS_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    DWORD after = 1;
    ASSERT_EQ(buffer->GetCurrentPosition(&after, nullptr), DS_OK);
    EXPECT_EQ(after, before);
    EXPECT_EQ(buffer->Release(), 0u);
}

// Buffers made, played, refilled, duplicated and released on two threads while
// SDL's audio thread mixes them; the sanitizer build sees any slip.
TEST(DsoundOutputs, BuffersComeAndGoWhileTheDeviceMixes)
{
    Kelvo::Test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SelectDsoundOutput(DsoundOutput::Device);
    IDirectSound8* directSound = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &directSound, nullptr), DS_OK);
    ASSERT_EQ(directSound->SetCooperativeLevel(FakeWindow(), DSSCL_PRIORITY), DS_OK);
    std::atomic<int> failures{0};
    auto churn = [&](uint32_t seed) {
        WAVEFORMATEX format = PcmFormat(22050 + seed, 2, 16);
        DSBUFFERDESC desc{sizeof(DSBUFFERDESC), 0x100E0, 4096, 0, &format, {}};
        const std::vector<uint8_t> block = Samples16(Ramp(1024, 7));
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        while (std::chrono::steady_clock::now() < end)
        {
            IDirectSoundBuffer8* buffer = nullptr;
            IDirectSoundBuffer8* duplicate = nullptr;
            if (directSound->CreateSoundBuffer(&desc, &buffer, nullptr) != DS_OK ||
                buffer->Play(0, 0, DSBPLAY_LOOPING) != DS_OK ||
                directSound->DuplicateSoundBuffer(buffer, &duplicate) != DS_OK ||
                duplicate->Play(0, 0, 0) != DS_OK)
            {
                ++failures;
                break;
            }
            for (int refill = 0; refill < 20; ++refill)
            {
                void* region = nullptr;
                DWORD bytes = 0;
                if (buffer->Lock(static_cast<DWORD>(refill % 2) * 2048, 2048, &region, &bytes, nullptr, nullptr, 0) !=
                    DS_OK)
                {
                    ++failures;
                    break;
                }
                std::memcpy(region, block.data(), bytes);
                buffer->Unlock(region, bytes, nullptr, 0);
                duplicate->SetFrequency(11025 + 1000 * static_cast<DWORD>(refill));
                buffer->SetVolume(-100 * refill);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            duplicate->Release();
            buffer->Release();
        }
    };
    std::thread other(churn, 1);
    churn(2);
    other.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(directSound->Release(), 0u);
}

// Everything written to the process's standard error while it lives.
class StderrCapture
{
public:
    StderrCapture()
        : m_File(std::tmpfile())
    {
        std::fflush(stderr);
        m_Saved = dup(2);
        if (m_File)
            dup2(fileno(m_File), 2);
    }
    ~StderrCapture()
    {
        Restore();
        if (m_File)
            std::fclose(m_File);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string Take()
    {
        Restore();
        std::string text;
        if (!m_File)
            return text;
        std::rewind(m_File);
        char chunk[512];
        while (const size_t n = std::fread(chunk, 1, sizeof chunk, m_File))
            text.append(chunk, n);
        return text;
    }

private:
    void Restore()
    {
        if (m_Saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_Saved, 2);
        close(m_Saved);
        m_Saved = -1;
    }

    std::FILE* m_File;
    int m_Saved = -1;
};

// SDL's search for a card through ALSA (the search of a start without
// SDL_AUDIODRIVER on most desktops) leaves the terminal to the engine's log:
// libasound's own complaints about missing cards are not printed.
TEST(DsoundOutputs, LookingForACardThroughAlsaPrintsNoLibraryNoise)
{
    Kelvo::Test::ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    SelectDsoundOutput(DsoundOutput::Device);
    StderrCapture capture;
    IDirectSound8* directSound = nullptr;
    const HRESULT created = DirectSoundCreate8(nullptr, &directSound, nullptr);
    const DsoundOutput running = created == DS_OK ? GetDsoundOutput(directSound) : DsoundOutput::Silent;
    if (directSound)
        directSound->Release();
    const std::string printed = capture.Take();
    ASSERT_EQ(created, DS_OK);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    // With a card the device runs; without one the silent output keeps time.
    EXPECT_TRUE(running == DsoundOutput::Device || running == DsoundOutput::Silent);
}

} // namespace
} // namespace Kelvo::dsound::test
