// The engine's PNG decoder against libpng (the reference) and stb_image, on
// the images of testdata/png_bench (made by scripts/make_png_bench_images):
// each side decodes the file from memory to 8-bit red, green, blue, alpha,
// into memory nobody cleared first (the engine as a texture load decodes,
// into the caller's rows). The engine skips the chunks' CRCs and the zlib
// stream's Adler-32; libpng checks both unless told not to, so it is timed
// both ways, and the ratio without its checks is the like-for-like one.
// The engine's vector form (the pixels a game's image load keeps) is timed
// beside its decode into the caller's rows. Before timing, the outputs of
// every image must be equal.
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
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Decoded pixels in memory from malloc, which none of the sides clears.
struct SPixels
{
    std::unique_ptr<uint8_t, decltype(&std::free)> data{nullptr, &std::free};
    size_t size = 0;

    void Allocate(size_t bytes)
    {
        data.reset(static_cast<uint8_t*>(std::malloc(bytes)));
        size = data ? bytes : 0;
    }
    bool operator==(const SPixels& other) const
    {
        return size == other.size && (size == 0 || std::memcmp(data.get(), other.data.get(), size) == 0);
    }
};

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

SPixels Engine(const Bytes& file)
{
    CPngDecoder decoder;
    SPixels out;
    decoder.DecodeInto(file.data(), file.size(), EPngPixelOrder::Rgba, [&out](const SPngInfo& info) {
        const size_t pitch = static_cast<size_t>(info.width) * 4;
        out.Allocate(pitch * info.height);
        return SPngTarget{out.data.get(), pitch};
    });
    if (decoder.error != 0)
        out = SPixels();
    return out;
}

// The vector form, which sizes its own buffer.
CPixelBytes EngineVector(const Bytes& file)
{
    CPngDecoder decoder;
    CPixelBytes out;
    decoder.Decode(file.data(), file.size(), out);
    if (decoder.error != 0)
        out.clear();
    return out;
}

size_t ByteCount(const SPixels& pixels)
{
    return pixels.size;
}

size_t ByteCount(const CPixelBytes& pixels)
{
    return pixels.size();
}

const uint8_t* FirstByte(const SPixels& pixels)
{
    return pixels.data.get();
}

const uint8_t* FirstByte(const CPixelBytes& pixels)
{
    return pixels.data();
}

struct SMemoryReader
{
    const Bytes* file;
    size_t at;
};

// libpng set up for the same output: palettes, greys and keys expanded,
// 16-bit samples cut to their high byte, opaque images given an alpha.
// Without checks it neither verifies the chunks' CRCs nor the stream's
// Adler-32, as the engine does not.
SPixels LibpngDecode(const Bytes& file, bool checks)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    SPixels out;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return SPixels();
    }
    if (!checks) {
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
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
    out.Allocate(static_cast<size_t>(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = out.data.get() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

SPixels Libpng(const Bytes& file)
{
    return LibpngDecode(file, true);
}

SPixels LibpngNoChecks(const Bytes& file)
{
    return LibpngDecode(file, false);
}

// stb_image's buffer comes from malloc: it is taken as it is.
SPixels Stb(const Bytes& file)
{
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4);
    SPixels out;
    if (pixels) {
        out.data.reset(pixels);
        out.size = static_cast<size_t>(width) * height * 4;
    }
    return out;
}

template <auto Decode>
void Measure(benchmark::State& state, const char* name)
{
    const Bytes& file = File(name);
    size_t pixels = 0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        const auto out = Decode(file);
        pixels = ByteCount(out) / 4;
        benchmark::DoNotOptimize(FirstByte(out));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixels));
}

void PrintRatios(const Bench::CRatioReporter& reporter)
{
    std::printf("\nOther decoder's CPU time / engine CPU time (above 1: the engine is faster)\n"
                "  %-14s %7s %16s %9s %24s\n",
                "", "libpng", "libpng unchecked", "stb_image", "libpng unchecked/vector");
    double libpngTotal = 0.0;
    double uncheckedTotal = 0.0;
    double engineTotal = 0.0;
    double vectorTotal = 0.0;
    for (const char* name : kImages) {
        const double engine = reporter.Time(std::string("Engine/") + name);
        const double vector = reporter.Time(std::string("EngineVector/") + name);
        const double libpng = reporter.Time(std::string("Libpng/") + name);
        const double unchecked = reporter.Time(std::string("LibpngNoChecks/") + name);
        const double stb = reporter.Time(std::string("Stb/") + name);
        if (engine <= 0.0 || vector <= 0.0)
            continue;
        libpngTotal += libpng;
        uncheckedTotal += unchecked;
        engineTotal += engine;
        vectorTotal += vector;
        std::printf("  %-14s %7.2f %16.2f %9.2f %24.2f\n", name, libpng / engine, unchecked / engine, stb / engine,
                    unchecked / vector);
    }
    if (engineTotal > 0.0)
        std::printf("  %-14s %7.2f %16.2f %9s %24.2f\n", "all images", libpngTotal / engineTotal,
                    uncheckedTotal / engineTotal, "", uncheckedTotal / vectorTotal);
    std::printf("  (libpng unchecked: CRCs and Adler-32 not verified, as the engine does not: the like-for-like "
                "figure; vector: the engine's vector form, which sizes its own buffer)\n");
    if (engineTotal > 0.0)
        std::printf("  engine vector form / engine into the caller's rows, all images: %.3f\n",
                    vectorTotal / engineTotal);
}

// Every side must give the same pixels, or the times mean nothing.
bool OutputsAgree()
{
    bool agree = true;
    for (const char* name : kImages) {
        const Bytes& file = File(name);
        const SPixels engine = Engine(file);
        const CPixelBytes vector = EngineVector(file);
        const bool vectorAgrees =
            vector.size() == engine.size && std::memcmp(vector.data(), engine.data.get(), engine.size) == 0;
        if (engine.size == 0 || !vectorAgrees || !(engine == Libpng(file)) || !(engine == LibpngNoChecks(file)) ||
            !(engine == Stb(file))) {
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
        benchmark::RegisterBenchmark((std::string("EngineVector/") + name).c_str(), Measure<EngineVector>, name)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Libpng/") + name).c_str(), Measure<Libpng>, name)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("LibpngNoChecks/") + name).c_str(), Measure<LibpngNoChecks>, name)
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
