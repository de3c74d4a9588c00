// The audio working thread's cost: one second of sound is 250 ticks on the
// manual DirectSound clock, with one streamed Ogg Vorbis song and three short
// sounds playing in a loop. The reference is libvorbisfile decoding the same
// song straight from memory; the goal is sound under 1% of one core.
#include "bench/RatioReporter.h"
#include "platform/sys/dsound/DsoundOutput.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"
#include "sound/backend/Audio2File.h"
#include "sound/backend/DSAudioSystem.h"
#include "tests/support/AudioFixtures.h"
#include "tests/support/MemoryFileSystem.h"

#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

namespace Kelvo {
namespace {

constexpr uint32_t kRate = 44100;
constexpr uint32_t kBytesPerSecond = kRate * 4;
constexpr int kTicksPerSecond = 250;

LRESULT BenchWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

// The song and the sounds, playing on a system ticked by hand.
struct SAudioScene
{
    std::vector<uint8_t> song;
    std::shared_ptr<Test::CMemoryFileSystem> files = std::make_shared<Test::CMemoryFileSystem>();
    std::shared_ptr<cDSAudioSystem> system = std::make_shared<cDSAudioSystem>();
    std::vector<std::shared_ptr<ISoundControler>> playing;

    SAudioScene()
    {
        SelectWindowBackend(WindowBackend::Headless);
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = &BenchWindowProcedure;
        windowClass.lpszClassName = "AudioBench";
        RegisterClass(&windowClass);
        HWND window = CreateWindowEx(0, "AudioBench", "Audio", 0, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
        dsound::SelectDsoundOutput(dsound::DsoundOutput::Manual);
        SetAudioThreadByHand(true);

        song = Test::VorbisFile(2, kRate, kRate * 30);
        files->File("song.ogg") = song;
        Test::SWaveLayout layout;
        layout.rate = kRate;
        for (int i = 0; i < 3; ++i)
            files->File("sound" + std::to_string(i) + ".wav") =
                Test::WaveFile(layout, std::vector<uint8_t>(kBytesPerSecond / 2 * (i + 1), static_cast<uint8_t>(i)));

        system->SetSelf(system);
        if (!system->Initialize(window))
            return;
        system->SetFileSystem(std::make_shared<CAudio2FileSystem>(files));
        playing.push_back(system->CreateSoundControler("song.ogg", true));
        for (int i = 0; i < 3; ++i)
            playing.push_back(system->CreateSoundControler(("sound" + std::to_string(i) + ".wav").c_str(), false));
        for (const auto& sound : playing) {
            if (!sound)
                continue;
            sound->SetLooped(true);
            sound->Play();
        }
    }
    bool Ready() const { return playing.size() == 4 && playing[0] && playing[0]->IsPlaying(); }
};

SAudioScene& Scene()
{
    static SAudioScene scene;
    return scene;
}

void BM_WorkingThreadTicks(benchmark::State& state)
{
    SAudioScene& scene = Scene();
    if (!scene.Ready()) {
        state.SkipWithError("the audio scene did not start");
        return;
    }
    dsound::IDirectSound8* directSound = scene.system->GetDirectSound();
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        for (int tick = 0; tick < kTicksPerSecond; ++tick) {
            const uint32_t frames = (tick + 1) * kRate / kTicksPerSecond - tick * kRate / kTicksPerSecond;
            dsound::StepDsoundClock(directSound, frames, nullptr);
            AudioThreadTick(scene.system);
        }
    }
    state.SetBytesProcessed(state.iterations() * kBytesPerSecond);
    state.SetLabel("one second of sound");
}

// vorbisfile over the song's bytes in memory.
struct SMemorySource
{
    const std::vector<uint8_t>* bytes;
    size_t position = 0;

    static size_t Read(void* out, size_t size, size_t count, void* source)
    {
        auto* self = static_cast<SMemorySource*>(source);
        const size_t bytes = std::min(size * count, self->bytes->size() - self->position);
        std::memcpy(out, self->bytes->data() + self->position, bytes);
        self->position += bytes;
        return size ? bytes / size : 0;
    }
    static int Seek(void* source, ogg_int64_t offset, int whence)
    {
        auto* self = static_cast<SMemorySource*>(source);
        const int64_t base = whence == SEEK_SET ? 0
                             : whence == SEEK_CUR ? static_cast<int64_t>(self->position)
                                                  : static_cast<int64_t>(self->bytes->size());
        const int64_t target = base + offset;
        if (target < 0 || target > static_cast<int64_t>(self->bytes->size()))
            return -1;
        self->position = static_cast<size_t>(target);
        return 0;
    }
    static long Tell(void* source) { return static_cast<long>(static_cast<SMemorySource*>(source)->position); }
};

void BM_VorbisfileDecode(benchmark::State& state)
{
    SAudioScene& scene = Scene();
    SMemorySource source{&scene.song};
    ov_callbacks callbacks{&SMemorySource::Read, &SMemorySource::Seek, nullptr, &SMemorySource::Tell};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&source, &vorbis, nullptr, 0, callbacks) != 0) {
        state.SkipWithError("the song does not open");
        return;
    }
    std::vector<char> pcm(kBytesPerSecond);
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        size_t filled = 0;
        while (filled < pcm.size()) {
            int section = 0;
            const long read = ov_read(&vorbis, pcm.data() + filled, static_cast<int>(pcm.size() - filled), 0, 2, 1,
                                      &section);
            if (read <= 0) {
                ov_pcm_seek(&vorbis, 0);
                continue;
            }
            filled += static_cast<size_t>(read);
        }
        benchmark::DoNotOptimize(pcm.data());
    }
    ov_clear(&vorbis);
    state.SetBytesProcessed(state.iterations() * kBytesPerSecond);
    state.SetLabel("one second of the song");
}

BENCHMARK(BM_WorkingThreadTicks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VorbisfileDecode)->Unit(benchmark::kMillisecond);

void PrintRatios(const Bench::CRatioReporter& reporter)
{
    const double ticks = reporter.Time("BM_WorkingThreadTicks");
    const double decode = reporter.Time("BM_VorbisfileDecode");
    if (ticks <= 0.0 || decode <= 0.0)
        return;
    std::printf("Working thread per second of sound: %.3f ms, %.2f%% of one core (goal: under 1%%)\n", ticks,
                ticks / 10.0);
    std::printf("Working thread / bare libvorbisfile decode of the song: %.2f\n", ticks / decode);
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatios);
}
