// The fuzzers' seed movies: small clips from the tests' writers, kept in
// fuzz/corpus so that every fuzzing run starts from files that play.
//
// To write them again:
//     KELVO_WRITE_MOVIE_SEEDS=1 build/dev/movie_tests --gtest_filter='MovieSeeds.*'
#include "movie/OggDecoder.h"
#include "movie/WebmDecoder.h"
#include "tests/support/OggClips.h"
#include "tests/support/Vp8Clips.h"
#include "tests/support/GfxFilesCore.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace Kelvo {
namespace {

struct SSeed
{
    const char* target;
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    int frames; // frames 40 ms apart (WebM) or 100 ms (Ogg)
};

std::vector<SSeed> Seeds()
{
    return {
        {"webm_decoder", "tiny.webm", [] { return Kelvo::Test::WriteWebm(Kelvo::Test::MakeWebmClip(16, 16, 3, 40)); },
         3},
        {"webm_decoder", "groups_audio.webm",
         [] {
             Kelvo::Test::SWebmClip clip = Kelvo::Test::MakeWebmClip(18, 10, 3, 40);
             clip.blockGroups = true;
             clip.audioFirst = true;
             clip.framesPerCluster = 2;
             return Kelvo::Test::WriteWebm(clip);
         },
         3},
        {"ogg_decoder", "theora.ogv",
         [] {
             Kelvo::Test::STheoraClip clip;
             clip.width = 16;
             clip.height = 16;
             clip.frames = 3;
             return Kelvo::Test::MuxOgg({Kelvo::Test::EncodeTheora(clip)});
         },
         3},
        {"ogg_decoder", "offset_two_streams.ogv",
         [] {
             Kelvo::Test::STheoraClip a, b;
             a.width = 10;
             a.height = 6;
             a.pictureX = 2;
             a.pictureY = 4;
             a.frames = 2;
             b = a;
             b.serial = 2;
             return Kelvo::Test::MuxOgg({Kelvo::Test::EncodeTheora(a), Kelvo::Test::EncodeTheora(b)});
         },
         2},
    };
}

std::filesystem::path SeedPath(const SSeed& seed)
{
    return std::filesystem::path(Kelvo::Test::SourceDir()) / "fuzz/corpus" / seed.target / seed.name;
}

TEST(MovieSeeds, KeptSeedsPlayEveryFrame)
{
    const char* rewrite = std::getenv("KELVO_WRITE_MOVIE_SEEDS");
    Kelvo::Test::GfxFilesCore core;
    for (const SSeed& seed : Seeds()) {
        SCOPED_TRACE(seed.name);
        const std::filesystem::path path = SeedPath(seed);
        if (rewrite && std::string(rewrite) == "1") {
            std::filesystem::create_directories(path.parent_path());
            const std::vector<std::uint8_t> bytes = seed.make();
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path << " is missing";
        core.Put(seed.name, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        const bool webm = std::string(seed.target) == "webm_decoder";
        std::shared_ptr<CMovieDecoder> decoder;
        if (webm)
            decoder = CreateWebmDecoder();
        else
            decoder = CreateOggDecoder();
        ASSERT_TRUE(decoder->Open(seed.name));
        ASSERT_TRUE(decoder->Load());
        const float period = webm ? 0.04f : 0.1f;
        const float end = webm ? 0.0f : period;
        for (int k = 0; k < seed.frames; ++k)
            EXPECT_TRUE(decoder->Advance(end + period * static_cast<float>(k), true)) << k;
        EXPECT_FALSE(decoder->Advance(end + period * static_cast<float>(seed.frames) + 0.01f, true));
    }
}

} // namespace
} // namespace Kelvo
