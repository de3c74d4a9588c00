// The engine's PNG decoder against libpng (the reference) and stb_image, on
// the images of testdata/png_bench (made by scripts/make_png_bench_images):
// each side decodes the file from memory to 8-bit red, green, blue, alpha.
// Before timing, the three outputs of every image must be equal.
#include "resources/images/PngDecoder.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <png.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

const char* const kImages[] = {"background", "sprite_stone", "sprite_glow", "sprite_button",
                               "icon",       "interlaced",   "deep"};

const Bytes& File(const std::string& name)
{
    static std::vector<std::pair<std::string, Bytes>> files;
    for (const auto& [known, bytes] : files)
        if (known == name)
            return bytes;
    std::ifstream in(std::string(KELVO_PNG_BENCH_IMAGES) + "/" + name + ".png", std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        std::fprintf(stderr, "missing benchmark image %s (scripts/make_png_bench_images)\n", name.c_str());
        std::exit(1);
    }
    files.emplace_back(name, std::move(bytes));
    return files.back().second;
}

Bytes Engine(const Bytes& file)
{
    CPngDecoder decoder;
    Bytes out;
    decoder.Decode(file.data(), file.size(), out);
    if (decoder.error != 0)
        out.clear();
    return out;
}

struct SMemoryReader
{
    const Bytes* file;
    size_t at;
};

// libpng set up for the same output: palettes, greys and keys expanded,
// 16-bit samples cut to their high byte, opaque images given an alpha.
Bytes Libpng(const Bytes& file)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Bytes out;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Bytes();
    }
    SMemoryReader reader{&file, 0};
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep data, png_size_t length) {
        auto* r = static_cast<SMemoryReader*>(png_get_io_ptr(p));
        if (r->at + length > r->file->size())
            png_error(p, "read past the end");
        std::memcpy(data, r->file->data() + r->at, length);
        r->at += length;
    });
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    out.resize(static_cast<size_t>(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = out.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

Bytes Stb(const Bytes& file)
{
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4);
    if (!pixels)
        return Bytes();
    Bytes out(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return out;
}

template <Bytes (*Decode)(const Bytes&)>
void Measure(benchmark::State& state, const char* name)
{
    const Bytes& file = File(name);
    size_t pixels = 0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        Bytes out = Decode(file);
        pixels = out.size() / 4;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixels));
}

void PrintRatios(const Bench::CRatioReporter& reporter)
{
    std::printf("\nlibpng time / engine time (above 1: the engine is faster); stb_image time / engine time\n");
    double libpngTotal = 0.0;
    double engineTotal = 0.0;
    for (const char* name : kImages) {
        const double engine = reporter.Time(std::string("Engine/") + name);
        const double libpng = reporter.Time(std::string("Libpng/") + name);
        const double stb = reporter.Time(std::string("Stb/") + name);
        if (engine <= 0.0)
            continue;
        libpngTotal += libpng;
        engineTotal += engine;
        std::printf("  %-14s %5.2f   %5.2f\n", name, libpng / engine, stb / engine);
    }
    if (engineTotal > 0.0)
        std::printf("  %-14s %5.2f\n", "all images", libpngTotal / engineTotal);
}

// Every side must give the same pixels, or the times mean nothing.
bool OutputsAgree()
{
    bool agree = true;
    for (const char* name : kImages) {
        const Bytes& file = File(name);
        const Bytes engine = Engine(file);
        if (engine.empty() || engine != Libpng(file) || engine != Stb(file)) {
            std::fprintf(stderr, "%s: the decoders disagree\n", name);
            agree = false;
        }
    }
    return agree;
}

void RegisterAll()
{
    for (const char* name : kImages) {
        benchmark::RegisterBenchmark((std::string("Engine/") + name).c_str(), Measure<Engine>, name)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Libpng/") + name).c_str(), Measure<Libpng>, name)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Stb/") + name).c_str(), Measure<Stb>, name)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    if (!Kelvo::OutputsAgree())
        return 1;
    Kelvo::RegisterAll();
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatios);
}
