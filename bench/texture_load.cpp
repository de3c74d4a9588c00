// Loading one 1024 x 1024 picture into a Direct3D 9 texture on the headless
// device through the renderer's LoadTexture: from a PNG file (the engine's
// decoder), a DXT5 DDS file and an LZ4 texture container. Prints each
// form's megabytes of picture (4 bytes a pixel) per second and its speed
// against the PNG load, and the PNG load against its reference: the engine's
// PNG decoder and one plain glTexImage2D of its pixels on the same context.
#include "newrenderer/Source/LowLevel/DirectX9/D3D9RenderTargets.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9Renderer.h"
#include "newrenderer/Source/TextureFiles/EngineTexture.h"
#include "platform/sys/d3d9/Device.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"
#include "resources/images/PngDecoder.h"
#include "tests/newrenderer/Source/TextureFiles/TextureFileBuilders.h"
#include "tests/support/GfxFilesCore.h"
#include "tests/support/StbImage.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace Kelvo {
namespace {

constexpr int kSide = 1024;

// A picture with smooth areas and edges, so that PNG compresses it as it
// would a drawn background.
std::vector<std::uint8_t> Picture()
{
    std::vector<std::uint8_t> pixels(std::size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* p = &pixels[(std::size_t(y) * kSide + x) * 4];
            p[0] = static_cast<std::uint8_t>(x / 4);
            p[1] = static_cast<std::uint8_t>(y / 4);
            p[2] = static_cast<std::uint8_t>(((x / 64) ^ (y / 64)) & 1 ? 200 : 40);
            p[3] = 255;
        }
    }
    return pixels;
}

struct SFiles
{
    Test::Bytes png, dds, container;

    SFiles()
    {
        const std::string encoded = Test::EncodePng(kSide, kSide, 4, Picture());
        png.assign(encoded.begin(), encoded.end());
        Test::DdsSpec spec;
        spec.width = kSide;
        spec.height = kSide;
        spec.code = "DXT5";
        dds = Test::MakeDds(spec);
        ConvertDdsToEngineTexture(Test::View(dds), true, container);
    }
};

const SFiles& Files()
{
    static const SFiles files;
    return files;
}

// The headless device the loads go to, made once.
struct SDevice
{
    Test::GfxFilesCore core;
    std::shared_ptr<IRenderer> renderer;

    SDevice()
    {
        SelectWindowBackend(WindowBackend::Headless);
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = &DefWindowProc;
        windowClass.lpszClassName = "TextureLoadBench";
        RegisterClass(&windowClass);
        OsWinData window;
        window.window = CreateWindowEx(0, "TextureLoadBench", "Bench", WS_CAPTION, 0, 0, 64, 64, nullptr, nullptr,
            nullptr, nullptr);
        renderer = CreateD3D9Renderer();
        if (renderer && !renderer->Init(window, 64, 64))
            renderer.reset();
        core.Put("picture.png", Files().png);
        core.Put("picture.dds", Files().dds);
        core.Put("picture.kvtf", Files().container);
    }
};

SDevice& Device()
{
    static SDevice device;
    return device;
}

constexpr std::int64_t kPictureBytes = std::int64_t{kSide} * kSide * 4;

void Load(benchmark::State& state, const char* name)
{
    SDevice& device = Device();
    if (!device.renderer) {
        state.SkipWithError("no headless device");
        return;
    }
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        std::shared_ptr<ITexture> texture = device.renderer->LoadTexture(name);
        if (!texture) {
            state.SkipWithError("the file does not load");
            return;
        }
        state.PauseTiming();
        texture.reset();
        // Parked textures would answer the next load without reading.
        device.renderer->ClearTextureCache();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kPictureBytes);
}

// The reference of the PNG load: decoding, then one upload of the pixels as
// they come into a new OpenGL texture.
void DecodeAndUpload(benchmark::State& state)
{
    SDevice& device = Device();
    IDirect3DDevice9* d3d = device.renderer ? D3D9Instance()->GetDevice() : nullptr;
    if (!d3d || !d3d->EnterContext("DecodeAndUpload")) {
        state.SkipWithError("no headless device");
        return;
    }
    const Test::Bytes& png = Files().png;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        CPngDecoder decoder;
        CPixelBytes pixels;
        decoder.Decode(png.data(), png.size(), pixels);
        if (decoder.error != 0) {
            state.SkipWithError("the file does not decode");
            return;
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(decoder.info.width), GLsizei(decoder.info.height), 0,
            GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        state.PauseTiming();
        glDeleteTextures(1, &texture);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kPictureBytes);
}

void PngLoad(benchmark::State& state)
{
    Load(state, "picture.png");
}

void DdsLoad(benchmark::State& state)
{
    Load(state, "picture.dds");
}

void ContainerLoad(benchmark::State& state)
{
    Load(state, "picture.kvtf");
}

BENCHMARK(DecodeAndUpload)->Unit(benchmark::kMillisecond);
BENCHMARK(PngLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(DdsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(ContainerLoad)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    return Kelvo::Bench::RunAndSummarise(argc, argv, [](const Kelvo::Bench::CRatioReporter& reporter) {
        const double png = reporter.Time("PngLoad");
        for (const char* name : {"DecodeAndUpload", "PngLoad", "DdsLoad", "ContainerLoad"}) {
            const double ms = reporter.Time(name);
            if (ms <= 0)
                continue;
            std::printf("%-16s %8.1f MB/s of picture, %6.2f x the PNG load's speed, %7.1f page faults a load\n",
                name, static_cast<double>(Kelvo::kPictureBytes) / (ms / 1000.0) / 1e6, png > 0 ? png / ms : 0.0,
                reporter.Counter(name, "faults"));
        }
        const double reference = reporter.Time("DecodeAndUpload");
        if (png > 0 && reference > 0)
            std::printf("The PNG load takes %.2f x the time of decoding and one plain upload (%.2f against %.2f ms)\n",
                png / reference, png, reference);
        Kelvo::Device().renderer.reset();
    });
}
