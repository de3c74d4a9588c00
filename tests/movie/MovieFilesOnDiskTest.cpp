// Movie files read through the engine's file system from a real data folder
// in a temporary folder: missing, empty, a folder in the way of the name, cut
// short, and named bare from a sub-folder. A movie that cannot be
// read does not open or load, one cut short plays less than the whole, and
// nothing reads past what the file holds.
#include "movie/OggDecoder.h"
#include "movie/WebmDecoder.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/movie/TestTexture.h"
#include "tests/support/OggClips.h"
#include "tests/support/Vp8Clips.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

struct SMovieKind
{
    const char* name;
    const char* file;
    std::function<std::shared_ptr<CMovieDecoder>()> make;
    std::function<std::vector<std::uint8_t>()> bytes;
    std::uint16_t width;
    std::uint16_t height;
    float frameSeconds;
};

void PrintTo(const SMovieKind& kind, std::ostream* out)
{
    *out << kind.name;
}

constexpr int kFrames = 8;

const SMovieKind kKinds[] = {
    {"Ogg", "movie.ogv", [] { return std::shared_ptr<CMovieDecoder>(CreateOggDecoder()); },
     [] { return MuxOgg({EncodeTheora({})}); }, 48, 32, 0.1f},
    {"WebM", "movie.webm", [] { return std::shared_ptr<CMovieDecoder>(CreateWebmDecoder()); },
     [] { return WriteWebm(MakeWebmClip(35, 21, kFrames, 40)); }, 35, 21, 0.04f},
};

class MovieFilesOnDisk : public CoreWithFiles, public ::testing::WithParamInterface<SMovieKind>
{
protected:
    MovieFilesOnDisk()
    {
        // The file system opens nothing while its file map is empty.
        Data("marker.txt", "data");
    }
    // Over the file the test wrote before, so that the file map keeps it.
    void Overwrite(const std::string& name, const std::vector<std::uint8_t>& bytes, size_t length)
    {
        std::ofstream(m_Folder / ("Game/" + name), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
    }
    // The frames the movie plays and copies out; -1 when it does not open
    // and load.
    int Play(const std::string& name)
    {
        std::shared_ptr<CMovieDecoder> decoder = GetParam().make();
        if (!decoder->Open(name) || !decoder->Load()) {
            EXPECT_FALSE(decoder->Advance(0.0f, false));
            return -1;
        }
        int frames = 0;
        for (int k = 0; k < kFrames && decoder->Advance(GetParam().frameSeconds * static_cast<float>(k), true); ++k) {
            decoder->CopyFrameToTexture(CTestTexture::Make(GetParam().width, GetParam().height));
            ++frames;
        }
        return frames;
    }
};

TEST_P(MovieFilesOnDisk, AMovieThatCannotBeReadDoesNotPlay)
{
    const std::string file = GetParam().file;
    std::filesystem::create_directories(m_Folder / ("Game/in_the_way_" + file + "/inside"));
    Data("empty_" + file, "");
    Start();
    for (const std::string& name : {"missing_" + file, "in_the_way_" + file}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Play(name), -1);
    }
    // An empty Ogg file opens as a file without a video stream.
    EXPECT_LE(Play("empty_" + file), 0);
}

// A cut plays less than the whole or nothing; the whole file plays every
// frame. Every length of the headers, then at a stride through the frames
// (every length takes half a minute under the sanitizers).
TEST_P(MovieFilesOnDisk, AMovieCutAtAnyLengthPlaysLessThanTheWhole)
{
    const std::string file = GetParam().file;
    const std::vector<std::uint8_t> whole = GetParam().bytes();
    Data(file, "");
    Start();
    for (size_t length = 0; length < whole.size(); length += length < 256 ? 1 : 1 + length / 64) {
        SCOPED_TRACE(::testing::Message() << "cut at " << length << " of " << whole.size());
        Overwrite(file, whole, length);
        ASSERT_LT(Play(file), kFrames);
    }
    Overwrite(file, whole, whole.size());
    EXPECT_EQ(Play(file), kFrames);
}

TEST_P(MovieFilesOnDisk, AMovieInASubFolderPlaysByItsBareName)
{
    const std::vector<std::uint8_t> whole = GetParam().bytes();
    Data(std::string("movies/intro/") + GetParam().file, std::string(whole.begin(), whole.end()));
    Start();
    EXPECT_EQ(Play(GetParam().file), kFrames);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MovieFilesOnDisk, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<SMovieKind>& info) { return info.param.name; });

} // namespace
} // namespace Kelvo::Test
