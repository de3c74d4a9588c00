#include "platform/sys/dsound/AudioOutputs.h"

#include "core/base/Log.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Kelvo::dsound {

namespace {

// libasound prints to stderr whatever it cannot find while SDL looks for a
// card (no card, no "default" device); SDL reports the outcome, which is what
// the log keeps. Set before SDL loads the library; it is the same library
// (libasound.so.2) SDL opens, so the handler holds for SDL's calls too.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

class SdlOutput final : public AudioOutput
{
public:
    explicit SdlOutput(std::shared_ptr<Mixer> mixer)
        : m_Mixer(std::move(mixer))
    {
    }

    ~SdlOutput() override
    {
        if (m_Device != 0)
            SDL_CloseAudioDevice(m_Device); // waits for a running callback
        if (m_AudioStarted)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& failure)
    {
        snd_lib_error_set_handler(&QuietAlsa);
        // SDL counts its subsystem starts, so every object starts and stops its own.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            failure = SDL_GetError();
            return false;
        }
        m_AudioStarted = true;
        SDL_AudioSpec wanted{};
        wanted.freq = static_cast<int>(m_Mixer->OutputRate());
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        wanted.callback = &SdlOutput::Callback;
        wanted.userdata = m_Mixer.get();
        SDL_AudioSpec obtained{};
        // No changes allowed: SDL converts to whatever the device wants, and
        // the mixer keeps one rate.
        m_Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (m_Device == 0)
        {
            failure = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(m_Device, 0);
        return true;
    }

    DsoundOutput Kind() const override { return DsoundOutput::Device; }

private:
    static void Callback(void* mixer, Uint8* stream, int length)
    {
        const auto frames = static_cast<uint32_t>(length) / (2 * sizeof(int16_t));
        static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), frames);
    }

    std::shared_ptr<Mixer> m_Mixer;
    SDL_AudioDeviceID m_Device = 0;
    bool m_AudioStarted = false;
};

class SilentOutput final : public AudioOutput
{
public:
    explicit SilentOutput(std::shared_ptr<Mixer> mixer)
        : m_Mixer(std::move(mixer))
        , m_Thread([this] { Run(); })
    {
    }

    ~SilentOutput() override
    {
        {
            std::lock_guard lock(m_StopMutex);
            m_Stop = true;
        }
        m_StopSignal.notify_all();
        m_Thread.join();
    }

    DsoundOutput Kind() const override { return DsoundOutput::Silent; }

private:
    void Run()
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        uint64_t mixed = 0;
        std::unique_lock lock(m_StopMutex);
        // Due frames follow the clock itself, so waking late never loses time.
        while (!m_StopSignal.wait_for(lock, std::chrono::milliseconds(5), [this] { return m_Stop; }))
        {
            const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start);
            const uint64_t due = static_cast<uint64_t>(elapsed.count()) * m_Mixer->OutputRate() / 1000000000u;
            if (due > mixed)
            {
                m_Mixer->Mix(nullptr, static_cast<uint32_t>(due - mixed));
                mixed = due;
            }
        }
    }

    std::shared_ptr<Mixer> m_Mixer;
    std::mutex m_StopMutex;
    std::condition_variable m_StopSignal;
    bool m_Stop = false;
    std::thread m_Thread; // last: it starts once the rest stands
};

class ManualOutput final : public AudioOutput
{
public:
    explicit ManualOutput(std::shared_ptr<Mixer> mixer)
        : m_Mixer(std::move(mixer))
    {
    }

    DsoundOutput Kind() const override { return DsoundOutput::Manual; }

    bool Step(uint32_t frames, std::vector<int16_t>* mixed) override
    {
        if (!mixed)
        {
            m_Mixer->Mix(nullptr, frames);
            return true;
        }
        mixed->assign(size_t{frames} * 2, 0);
        m_Mixer->Mix(mixed->data(), frames);
        return true;
    }

private:
    std::shared_ptr<Mixer> m_Mixer;
};

} // namespace

bool AudioOutput::Step(uint32_t, std::vector<int16_t>*)
{
    return false;
}

std::unique_ptr<AudioOutput> OpenAudioOutput(DsoundOutput kind, std::shared_ptr<Mixer> mixer)
{
    if (kind == DsoundOutput::Manual)
        return std::make_unique<ManualOutput>(std::move(mixer));
    if (kind == DsoundOutput::Device)
    {
        auto device = std::make_unique<SdlOutput>(mixer);
        std::string failure;
        if (device->Open(failure))
            return device;
        Log("DirectSound: no audio device (%s); a silent output keeps time", failure.c_str());
    }
    return std::make_unique<SilentOutput>(std::move(mixer));
}

} // namespace Kelvo::dsound
