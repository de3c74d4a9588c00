// Replays every kept fuzzer input through its target once, so that a fault
// found by a fuzzer and fixed stays fixed. The sanitizers of the build watch
// each call.
#include "fuzz/FuzzTargets.h"

#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace Kelvo::Fuzz {
namespace {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CorpusReplay : public ::testing::TestWithParam<SFuzzTarget>
{
protected:
    void SetUp() override { QuietLog(); }
};

TEST_P(CorpusReplay, EveryKeptInputRunsThrough)
{
    const std::filesystem::path folder = std::filesystem::path(Kelvo::Test::SourceDir()) / "fuzz/corpus" / GetParam().name;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder << " is missing";
    bool any = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().string());
        const std::vector<uint8_t> bytes = ReadBytes(entry.path());
        // No clock here: a reader that turned exponential again on a kept
        // input (the doubling ones) runs into the test entry's time-out.
        EXPECT_EQ(GetParam().entry(bytes.data(), bytes.size()), 0);
        any = true;
    }
    EXPECT_TRUE(any) << folder << " holds no input";
}

// Empty and one-byte inputs reach every reader's earliest failure path.
TEST_P(CorpusReplay, TinyInputsRunThrough)
{
    const uint8_t bytes[] = {'<'};
    EXPECT_EQ(GetParam().entry(bytes, 0), 0);
    EXPECT_EQ(GetParam().entry(bytes, 1), 0);
}

// The playback target plays what it reads: the effects the corpus keeps give
// live particles on their way, within the emitters' caps (the target stops
// on a cap passed).
TEST(EffectPlaybackReplay, KeptEffectsGiveLiveParticles)
{
    QuietLog();
    const std::filesystem::path folder = std::filesystem::path(Kelvo::Test::SourceDir()) / "fuzz/corpus/effect_playback";
    for (const char* name : {"fire.kelvoeffect", "legacy.kelvoeffect"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = ReadBytes(folder / name);
        const SEffectPlaybackRun run = PlayEffectFile(bytes.data(), bytes.size());
        EXPECT_TRUE(run.read);
        EXPECT_GT(run.mostLive, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         [](const ::testing::TestParamInfo<SFuzzTarget>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kelvo::Fuzz
