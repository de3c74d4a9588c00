// Playing a 720p VP8 movie (a moving texture, so that decoding costs what a
// filmed picture costs): the WebM decoder moving its clock frame by frame
// and copying each picture into a 32-bit texture, against libvpx's own
// command-line decoder (vpxdec --noblit) on the same frames in the same run.
// Both sides are timed in CPU seconds: this process's own (every thread) for
// the engine, the child's resource usage for vpxdec. The ratio of the two is
// what the engine's container reading, clock handling and colour conversion
// cost on top of VP8 decoding. The conversion's share of the engine's clip
// (goal: under 5%) is measured inside the clip: the calling thread's CPU
// time in each copy of a decoded frame to the texture, which is the colour
// conversion of that frame. The colour converter alone is also measured on
// synthetic planes, with its vector path and with the plain table path it
// is held to.
#include "movie/WebmDecoder.h"
#include "movie/YuvConverter.h"
#include "tests/movie/TestTexture.h"
#include "tests/support/GfxFilesCore.h"
#include "tests/support/Vp8Clips.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Kelvo {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 60;
constexpr int kFrameMs = 40;

struct SClip
{
    std::vector<std::uint8_t> webm;
    std::string ivfPath;

    SClip()
    {
        const Test::SWebmClip clip = Test::MakeWebmClip(kWidth, kHeight, kFrames, kFrameMs, true);
        webm = Test::WriteWebm(clip);
        std::vector<Test::SVp8Frame> frames;
        for (const auto& frame : clip.frames)
            frames.push_back({frame.data, frame.key});
        const std::vector<std::uint8_t> ivf = Test::WriteIvf(kWidth, kHeight, frames);
        ivfPath = (std::filesystem::temp_directory_path() / ("kelvo-movie-" + std::to_string(getpid()) + ".ivf")).string();
        std::ofstream(ivfPath, std::ios::binary).write(reinterpret_cast<const char*>(ivf.data()),
                                                       static_cast<std::streamsize>(ivf.size()));
    }
    ~SClip() { std::filesystem::remove(ivfPath); }
};

const SClip& Clip()
{
    static const SClip clip;
    return clip;
}

double CpuSeconds(const rusage& usage)
{
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return CpuSeconds(usage);
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Wall and CPU seconds of one whole clip, as counters both sides report
// alike: vpxdec runs in a process of its own, where this one's CPU time does
// not see it.
void ReportClipSeconds(benchmark::State& state, double seconds, double cpuSeconds)
{
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["clip_seconds"] = benchmark::Counter(seconds / iterations);
    state.counters["clip_cpu_seconds"] = benchmark::Counter(cpuSeconds / iterations);
    state.counters["frames_per_second"] = benchmark::Counter(iterations * kFrames / seconds);
}

void EngineDecoder(benchmark::State& state)
{
    Test::GfxFilesCore core;
    core.Put("clip.webm", Clip().webm);
    auto texture = Test::CTestTexture::Make(kWidth, kHeight);
    double seconds = 0.0, cpuSeconds = 0.0, copySeconds = 0.0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        auto decoder = CreateWebmDecoder();
        if (!decoder->Open("clip.webm") || !decoder->Load()) {
            state.SkipWithError("the clip does not load");
            return;
        }
        for (int k = 0; k < kFrames; ++k) {
            if (!decoder->Advance(static_cast<float>(k * kFrameMs) / 1000.0f, true)) {
                state.SkipWithError("a frame does not decode");
                return;
            }
            const double copyStart = ThreadCpuSeconds();
            const bool copied = decoder->CopyFrameToTexture(texture);
            copySeconds += ThreadCpuSeconds() - copyStart;
            if (!copied) {
                state.SkipWithError("a frame does not convert");
                return;
            }
        }
        cpuSeconds += ProcessCpuSeconds() - cpuStart;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportClipSeconds(state, seconds, cpuSeconds);
    state.counters["convert_cpu_seconds"] = benchmark::Counter(copySeconds / static_cast<double>(state.iterations()));
}

// Runs vpxdec on the clip and answers its CPU seconds, or a negative value
// when it is missing or fails.
double RunVpxdec()
{
    const std::string path = Clip().ivfPath;
    const char* arguments[] = {"vpxdec", "--noblit", "--codec=vp8", "-o", "/dev/null", path.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "vpxdec", &actions, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1.0;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return CpuSeconds(usage);
}

void Vpxdec(benchmark::State& state)
{
    double seconds = 0.0, cpuSeconds = 0.0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu = RunVpxdec();
        if (cpu < 0.0) {
            state.SkipWithError("vpxdec is missing (Debian: vpx-tools) or failed");
            return;
        }
        cpuSeconds += cpu;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportClipSeconds(state, seconds, cpuSeconds);
}

using ConvertFunction = void (*)(void*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, int, int, int,
                                 int, int, const std::uint32_t*, int, bool, bool);

void Converter(benchmark::State& state, ConvertFunction convert)
{
    // Picture-like samples: video-range luma ramps and moderate chroma.
    std::vector<std::uint8_t> luma(static_cast<std::size_t>(kWidth * kHeight));
    std::vector<std::uint8_t> cb(luma.size() / 4), cr(luma.size() / 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            luma[static_cast<std::size_t>(y * kWidth + x)] = static_cast<std::uint8_t>(16 + (x + y) % 220);
    for (int y = 0; y < kHeight / 2; ++y) {
        for (int x = 0; x < kWidth / 2; ++x) {
            cb[static_cast<std::size_t>(y * kWidth / 2 + x)] = static_cast<std::uint8_t>(96 + x % 64);
            cr[static_cast<std::size_t>(y * kWidth / 2 + x)] = static_cast<std::uint8_t>(160 - y % 64);
        }
    }
    std::vector<std::uint32_t> out(luma.size());
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        convert(out.data(), luma.data(), cb.data(), cr.data(), kWidth, kHeight, kWidth, kWidth / 2,
                kWidth * 4, YuvToRgbTable.data(), 1, false, false);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["megapixels_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK(EngineDecoder)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Vpxdec)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Converter, vector, ConvertYuv420ToBgra)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Converter, plain, ConvertYuv420ToBgraPlain)->Unit(benchmark::kMillisecond);

void PrintRatios(const Bench::CRatioReporter& reporter)
{
    const double engine = reporter.Counter("EngineDecoder/iterations:5", "clip_cpu_seconds");
    const double vpxdec = reporter.Counter("Vpxdec/iterations:5", "clip_cpu_seconds");
    if (engine > 0.0 && vpxdec > 0.0)
        std::printf("%d frames of %dx%d in CPU seconds: engine decoder with copies %.3f s, vpxdec --noblit %.3f s, "
                    "engine / vpxdec %.2f\n",
                    kFrames, kWidth, kHeight, engine, vpxdec, engine / vpxdec);
    const double vector = reporter.Time("Converter/vector");
    const double plain = reporter.Time("Converter/plain");
    if (vector > 0.0 && plain > 0.0)
        std::printf("YUV to BGRA converter: %.3f ms a frame, plain table path %.3f ms (%.2fx)\n", vector, plain,
                    plain / vector);
    const double converted = reporter.Counter("EngineDecoder/iterations:5", "convert_cpu_seconds");
    if (engine > 0.0 && converted > 0.0)
        std::printf("Conversion's share of the engine's clip CPU, timed in the clip: %.1f%% (%.3f ms a frame; goal: "
                    "under 5%%)\n",
                    100.0 * converted / engine, 1000.0 * converted / kFrames);
    if (engine > 0.0 && vector > 0.0) {
        // Estimated, not measured: the synthetic planes' figures put into the clip.
        const double estimated = vector * kFrames / 1000.0, plainConverted = plain * kFrames / 1000.0;
        std::printf("  from the synthetic planes instead (an estimate): %.1f%%; with the plain path %.1f%%\n",
                    100.0 * estimated / engine, 100.0 * plainConverted / (engine - estimated + plainConverted));
    }
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatios);
}
