#include "tests/effects/particles/ParticleTestSupport.h"

#include "scenario/HitmapImage.h"
#include "tests/support/GfxFilesCore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Test {
namespace {

template <class T>
void Put(std::vector<uint8_t>& out, T value)
{
    uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

// A top-down 1-bit bitmap of rows of '#' (set) and '.'.
std::vector<uint8_t> Bitmap(const std::vector<std::string>& rows)
{
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    const int rowBytes = CHitmapImage::RowBytes(width);
    std::vector<uint8_t> out;
    Put<uint16_t>(out, 0x4D42);
    Put<uint32_t>(out, static_cast<uint32_t>(62 + rowBytes * height));
    Put<uint32_t>(out, 0);
    Put<uint32_t>(out, 62);
    Put<uint32_t>(out, 40);
    Put<int32_t>(out, width);
    Put<int32_t>(out, -height);
    Put<uint16_t>(out, 1);
    Put<uint16_t>(out, 1);
    Put<uint32_t>(out, 0);
    Put<uint32_t>(out, static_cast<uint32_t>(rowBytes * height));
    for (int i = 0; i < 4; ++i)
        Put<uint32_t>(out, 0);
    Put<uint32_t>(out, 0xFF000000u);
    Put<uint32_t>(out, 0xFFFFFFFFu);
    for (const std::string& row : rows) {
        std::vector<uint8_t> bytes(static_cast<size_t>(rowBytes), 0);
        for (int x = 0; x < width; ++x)
            if (row[static_cast<size_t>(x)] == '#')
                bytes[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// Emitters of the GenMap shape on a core whose files live in memory.
class GenMapEmission : public ::testing::Test
{
protected:
    GenMapEmission()
    {
        m_Core.Put("effects/empty.bmp", Bitmap({"....", "...."}));
        m_Core.Put("effects/top_row.bmp", Bitmap({"####", "...."}));
        m_Core.Put("effects/one_pixel.bmp", Bitmap({".#..", "...."}));
    }

    static SEffectRun Run(const std::string& genMap, vec2 size, float frequency = 40.0f)
    {
        SEmitterDesc emitter;
        emitter.m_Shape = EMITTER_SHAPE_GENMAP;
        emitter.m_ParticleFrequency = frequency;
        emitter.m_Duration = 0.0f;
        emitter.m_LifeTime.m_Value = 100.0f;
        emitter.m_InitialSpeed.m_Value = 0.0f;
        SEffectRun run({emitter});
        run.definition.SetGenMapName(genMap);
        run.definition.SetGenMapSize(size);
        return run;
    }

    static std::vector<size_t> Births(SEffectRun& run, int steps)
    {
        std::vector<size_t> births;
        for (int step = 0; step < steps; ++step) {
            const size_t before = run.Live();
            run.Advance(0.05f);
            births.push_back(run.Live() - before);
        }
        return births;
    }

    static std::set<std::pair<float, float>> Places(const SEffectRun& run)
    {
        std::set<std::pair<float, float>> places;
        for (const SDrawnParticle& p : run.Emitter().m_Drawn)
            places.emplace(p.x, p.y);
        return places;
    }

    GfxFilesCore m_Core;
};

TEST_F(GenMapEmission, AMapWithoutSetPixelsGivesOnlyTheOpeningParticleAtTheOrigin)
{
    SEffectRun run = Run("effects/empty.bmp", {100, 50});
    EXPECT_EQ(Births(run, 6), (std::vector<size_t>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Places(run), (std::set<std::pair<float, float>>{{0.0f, 0.0f}}));
}

TEST_F(GenMapEmission, ParticlesLandOnTheSetPixelsStretchedOverTheSize)
{
    SEffectRun one = Run("effects/one_pixel.bmp", {100, 50}, 400.0f);
    Births(one, 4);
    // Column 1 of 4 and row 0 of 2, from the top left corner of the size.
    EXPECT_EQ(Places(one), (std::set<std::pair<float, float>>{{-25.0f, -25.0f}}));

    SEffectRun row = Run("effects/top_row.bmp", {100, 50});
    Births(row, 20);
    EXPECT_EQ(Places(row), (std::set<std::pair<float, float>>{{-50, -25}, {-25, -25}, {0, -25}, {25, -25}}));
}

TEST_F(GenMapEmission, TheRateFollowsTheShareOfSetPixelsAndTheSizeOverride)
{
    // Half the pixels set: 40 a second in 0.05 s steps is one particle a step.
    SEffectRun half = Run("effects/top_row.bmp", {100, 50});
    EXPECT_EQ(Births(half, 4), (std::vector<size_t>{1, 1, 1, 1}));

    // Twice the definition's area on this object alone.
    SEffectRun grown = Run("effects/top_row.bmp", {100, 50});
    grown.state.m_GenMapNameOverride = "effects/top_row.bmp";
    grown.state.m_GenMapSizeOverride = {200, 50};
    EXPECT_EQ(Births(grown, 4), (std::vector<size_t>{2, 2, 2, 2}));
    Births(grown, 16);
    EXPECT_EQ(Places(grown), (std::set<std::pair<float, float>>{{-100, -25}, {-50, -25}, {0, -25}, {50, -25}}));
    EXPECT_EQ(grown.definition.GetGenMapSize(), (vec2{100, 50}));

    // The override names another map: its pixels and its share.
    SEffectRun other = Run("effects/top_row.bmp", {100, 50}, 320.0f);
    other.state.m_GenMapNameOverride = "effects/one_pixel.bmp";
    other.state.m_GenMapSizeOverride = {100, 50};
    EXPECT_EQ(Births(other, 3), (std::vector<size_t>{2, 2, 2}));
    EXPECT_EQ(Places(other), (std::set<std::pair<float, float>>{{-25.0f, -25.0f}}));

    // A negative size owes nothing; the opening particle still comes.
    SEffectRun negative = Run("effects/top_row.bmp", {100, 50});
    negative.state.m_GenMapNameOverride = "effects/top_row.bmp";
    negative.state.m_GenMapSizeOverride = {-200, 50};
    EXPECT_EQ(Births(negative, 4), (std::vector<size_t>{1, 0, 0, 0}));
}

TEST_F(GenMapEmission, WithoutAMapParticlesFillTheSizeAtTheFullRate)
{
    for (const char* name : {"effects/missing.bmp", ""}) {
        SEffectRun run = Run(name, {100, 50});
        EXPECT_EQ(Births(run, 4), (std::vector<size_t>{2, 2, 2, 2})) << name;
        for (const SDrawnParticle& p : run.Emitter().m_Drawn) {
            EXPECT_TRUE(p.x >= -50 && p.x < 50 && p.y >= -25 && p.y < 25) << name << ": " << p.x << ", " << p.y;
        }
        SEffectRun flat = Run(name, {0, 0});
        Births(flat, 4);
        EXPECT_EQ(Places(flat), (std::set<std::pair<float, float>>{{0.0f, 0.0f}})) << name;
    }
}

TEST(GenMapLookup, AFoundMapStaysForTheStepAndAMissingOneIsAskedAgain)
{
    GfxFilesCore core;
    SSpawnContext context;
    context.m_GenMapName = "effects/late.bmp";
    EXPECT_EQ(context.GetGenMap(), nullptr);
    core.Put("effects/late.bmp", Bitmap({"#"}));
    const std::shared_ptr<CHitmapImage> found = context.GetGenMap();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetSetPixelCount(), 1);
    core.files->m_Files.clear();
    EXPECT_EQ(context.GetGenMap(), found);

    // Without an engine core there is no file system to ask.
    SSpawnContext orphan;
    orphan.m_GenMapName = "effects/late.bmp";
    SetMeskInstance(nullptr);
    EXPECT_EQ(orphan.GetGenMap(), nullptr);
}

} // namespace
} // namespace Kelvo::Test
