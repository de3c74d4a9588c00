// Playing a 720p VP8 movie (a moving texture, so that decoding costs what a
// filmed picture costs): the WebM decoder moving its clock frame by frame
// and copying each picture into a 32-bit texture, against libvpx's own
// command-line decoder (vpxdec --noblit) on the same frames in the same run.
// The ratio of the two is what the engine's container reading, clock
// handling and colour conversion cost on top of VP8 decoding (goal: at most
// 1.2). The colour converter alone is measured in megapixels per second.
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
#include <filesystem>
#include <fstream>
#include <string>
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

// Wall seconds of one whole clip, as a counter both sides report alike:
// vpxdec runs in a process of its own, where this one's CPU time does not see it.
void ReportClipSeconds(benchmark::State& state, double seconds)
{
    state.counters["clip_seconds"] = benchmark::Counter(seconds / static_cast<double>(state.iterations()));
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames / seconds);
}

void EngineDecoder(benchmark::State& state)
{
    Test::GfxFilesCore core;
    core.Put("clip.webm", Clip().webm);
    auto texture = Test::CTestTexture::Make(kWidth, kHeight);
    double seconds = 0.0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto decoder = CreateWebmDecoder();
        if (!decoder->Open("clip.webm") || !decoder->Load()) {
            state.SkipWithError("the clip does not load");
            return;
        }
        for (int k = 0; k < kFrames; ++k) {
            if (!decoder->Advance(static_cast<float>(k * kFrameMs) / 1000.0f, true) ||
                !decoder->CopyFrameToTexture(texture)) {
                state.SkipWithError("a frame does not decode");
                return;
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportClipSeconds(state, seconds);
}

void Vpxdec(benchmark::State& state)
{
    const std::string command = "vpxdec --noblit --codec=vp8 -o /dev/null '" + Clip().ivfPath + "' 2>/dev/null";
    double seconds = 0.0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("vpxdec is missing (Debian: vpx-tools) or failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportClipSeconds(state, seconds);
}

void Converter(benchmark::State& state)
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
        ConvertYuv420ToBgra(out.data(), luma.data(), cb.data(), cr.data(), kWidth, kHeight, kWidth, kWidth / 2,
                            kWidth * 4, YuvToRgbTable.data(), 1, false, false);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["megapixels_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK(EngineDecoder)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Vpxdec)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Converter)->Unit(benchmark::kMillisecond);

void PrintRatios(const Bench::CRatioReporter& reporter)
{
    const double engine = reporter.Counter("EngineDecoder/iterations:5", "clip_seconds");
    const double vpxdec = reporter.Counter("Vpxdec/iterations:5", "clip_seconds");
    if (engine > 0.0 && vpxdec > 0.0)
        std::printf("%d frames of %dx%d: engine decoder with copies %.3f s, vpxdec --noblit %.3f s, "
                    "engine / vpxdec %.2f (goal: at most 1.2)\n",
                    kFrames, kWidth, kHeight, engine, vpxdec, engine / vpxdec);
    const double rate = reporter.Counter("Converter", "megapixels_per_second");
    if (rate > 0.0)
        std::printf("YUV to BGRA converter: %.0f megapixels per second\n", rate);
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatios);
}
