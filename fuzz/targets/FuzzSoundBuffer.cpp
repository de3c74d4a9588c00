#include "fuzz/FuzzTargets.h"

#include "platform/sys/dsound/DsoundOutput.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"
#include "sound/backend/Audio2File.h"
#include "sound/backend/DSAudioSystem.h"
#include "sound/backend/ISoundControler.h"
#include "tests/support/MemoryFileSystem.h"

#include <memory>

namespace Kelvo::Fuzz {
namespace {

LRESULT FuzzWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

// The headless window the audio system is started on; one per process.
HWND AudioWindow()
{
    static const HWND window = [] {
        SelectWindowBackend(WindowBackend::Headless);
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = &FuzzWindowProcedure;
        windowClass.lpszClassName = "FuzzAudio";
        RegisterClass(&windowClass);
        return CreateWindowEx(0, "FuzzAudio", "Audio", 0, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    }();
    return window;
}

// The device's clock moved by hand and the working thread's ticks run here,
// for the life of the object.
class CHandDrivenAudio
{
public:
    CHandDrivenAudio()
    {
        dsound::SelectDsoundOutput(dsound::DsoundOutput::Manual);
        SetAudioThreadByHand(true);
    }
    ~CHandDrivenAudio()
    {
        SetAudioThreadByHand(false);
        dsound::SelectDsoundOutput(dsound::DsoundOutput::Device);
    }
    CHandDrivenAudio(const CHandDrivenAudio&) = delete;
    CHandDrivenAudio& operator=(const CHandDrivenAudio&) = delete;
};

// Output frames at 44.1 kHz, then one tick of the working thread, count times.
void Run(cDSAudioSystem& system, const std::shared_ptr<cDSAudioSystem>& shared, int count, uint32_t frames)
{
    for (int i = 0; i < count; ++i) {
        dsound::StepDsoundClock(system.GetDirectSound(), frames, nullptr);
        AudioThreadTick(shared);
    }
}

} // namespace

// A sound file played by the DirectSound audio system with its device clock
// driven by hand: the first byte chooses the file's kind (wave, Ogg Vorbis,
// CAF), whether streaming is asked for and whether the sound loops; the rest
// is the file. The buffer is played, refilled tick by tick past its end (and
// round its loop), moved and played again, as the sound manager does.
int FuzzSoundBuffer(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t options = data[0];
    static const char* const kNames[] = {"fuzz.wav", "fuzz.ogg", "fuzz.caf", "fuzz.snd"};
    const char* name = kNames[options & 3];
    const bool stream = (options & 4) != 0;
    const bool looped = (options & 8) != 0;

    const HWND window = AudioWindow();
    const CHandDrivenAudio byHand;
    auto files = std::make_shared<Test::CMemoryFileSystem>();
    files->File(name).assign(data + 1, data + size);
    auto system = std::make_shared<cDSAudioSystem>();
    system->SetSelf(system);
    if (!system->Initialize(window))
        return 0;
    system->SetFileSystem(std::make_shared<CAudio2FileSystem>(files));
    if (std::shared_ptr<ISoundControler> sound = system->CreateSoundControler(name, stream)) {
        sound->SetLooped(looped);
        sound->SetPitch((options & 16) ? 2.0f : 1.0f);
        sound->Play();
        // Half a second in 10 ms slices, then a long stall of three seconds.
        Run(*system, system, 50, 441);
        Run(*system, system, 1, 132300);
        Run(*system, system, 20, 441);
        sound->GetPosition();
        sound->PlayFrom(sound->GetLength() * 0.75f);
        Run(*system, system, 30, 441);
        sound->SetLooped(!looped);
        Run(*system, system, 30, 882);
        sound->Stop();
        sound->PlayFrom(-1.0f);
        Run(*system, system, 5, 441);
        sound->Stop();
    }
    system->Shutdown();
    return 0;
}

} // namespace Kelvo::Fuzz
