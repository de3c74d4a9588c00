#include "tests/newrenderer/Source/LowLevel/TestRenderer.h"

#include <gtest/gtest.h>

#include <thread>

namespace Kelvo::Testing {
namespace {

class TextureCache : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(renderer.Init({}, 64, 64)); }

    // Loads a texture of the given size and lets it go at once.
    void LoadAndRelease(const std::string& name, std::uint32_t bytes)
    {
        renderer.fileSize = bytes;
        renderer.LoadTexture(name).reset();
    }

    const SRendererFrameStats& Stats() { return renderer.GetFrameStats(); }

    cTestRenderer renderer;
};

TEST_F(TextureCache, ReleasedFileTextureComesBackWithoutReading)
{
    renderer.fileSize = 1000;
    auto texture = renderer.LoadTexture("hero.png");
    ITexture* object = texture.get();
    texture.reset();
    EXPECT_EQ(Stats().textureCacheCount, 1u);
    EXPECT_EQ(Stats().textureCacheBytes, 1000u);
    EXPECT_EQ(renderer.texturesDestroyed, 0);
    EXPECT_FALSE(renderer.FindResourceByName("hero.png"));

    texture = renderer.LoadTexture("hero.png");
    EXPECT_EQ(texture.get(), object);
    EXPECT_EQ(renderer.filesRead, 1);
    EXPECT_EQ(Stats().textureCacheCount, 0u);
    EXPECT_EQ(Stats().textureCacheBytes, 0u);
    EXPECT_EQ(renderer.FindResourceByName("hero.png"), texture);
}

TEST_F(TextureCache, TakeAnswersTheParkedObjectOnce)
{
    LoadAndRelease("a.png", 10);
    auto taken = renderer.TakeFromTextureCache("a.png");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->GetName(), "a.png");
    EXPECT_EQ(Stats().textureCacheCount, 0u);
    EXPECT_FALSE(renderer.TakeFromTextureCache("a.png"));
    EXPECT_FALSE(renderer.TakeFromTextureCache("missing.png"));
    // The new reference parks it again.
    taken.reset();
    EXPECT_EQ(Stats().textureCacheCount, 1u);
}

TEST_F(TextureCache, OldestGoesFirstWhenTheBudgetIsFull)
{
    renderer.SetTextureCacheSize(10000000);
    LoadAndRelease("1.png", 4000000);
    LoadAndRelease("2.png", 4000000);
    EXPECT_EQ(renderer.texturesDestroyed, 0);
    LoadAndRelease("3.png", 4000000);
    EXPECT_EQ(renderer.texturesDestroyed, 1);
    EXPECT_EQ(Stats().textureCacheCount, 2u);
    EXPECT_EQ(Stats().textureCacheBytes, 8000000u);
    EXPECT_FALSE(renderer.TakeFromTextureCache("1.png"));
    EXPECT_TRUE(renderer.TakeFromTextureCache("2.png"));
    EXPECT_TRUE(renderer.TakeFromTextureCache("3.png"));
}

TEST_F(TextureCache, ATextureAboveTheBudgetStaysAloneUntilTheNextArrives)
{
    LoadAndRelease("small1.png", 1000);
    LoadAndRelease("small2.png", 1000);
    LoadAndRelease("huge.png", 40000000);
    EXPECT_EQ(renderer.texturesDestroyed, 2);
    EXPECT_EQ(Stats().textureCacheCount, 1u);
    EXPECT_EQ(Stats().textureCacheBytes, 40000000u);
    LoadAndRelease("next.png", 1);
    EXPECT_EQ(renderer.texturesDestroyed, 3);
    EXPECT_EQ(Stats().textureCacheCount, 1u);
    EXPECT_EQ(Stats().textureCacheBytes, 1u);
}

TEST_F(TextureCache, ShrinkingTheBudgetEvictsOldestFirst)
{
    LoadAndRelease("a.png", 300);
    LoadAndRelease("b.png", 200);
    renderer.SetTextureCacheSize(250);
    EXPECT_EQ(renderer.GetTextureCacheSize(), 250u);
    EXPECT_EQ(renderer.texturesDestroyed, 1);
    EXPECT_FALSE(renderer.TakeFromTextureCache("a.png"));
    LoadAndRelease("b.png", 200);

    LoadAndRelease("empty.png", 0);
    renderer.SetTextureCacheSize(0);
    EXPECT_EQ(Stats().textureCacheBytes, 0u);
    EXPECT_EQ(Stats().textureCacheCount, 1u);
    EXPECT_TRUE(renderer.TakeFromTextureCache("empty.png"));
    EXPECT_EQ(renderer.texturesDestroyed, 2);

    renderer.SetTextureCacheSize(100000);
    EXPECT_EQ(renderer.texturesDestroyed, 2);
}

TEST_F(TextureCache, TwoParkedTexturesOfOneNameAnswerTheNewer)
{
    renderer.fileSize = 10;
    auto older = renderer.LoadTexture("same.png");
    ITexture* olderObject = older.get();
    // A second object under the same name, as a back end may make one.
    auto* newer = new cTestTexture(20, &renderer.texturesDestroyed);
    newer->SetName("same.png");
    newer->SetCacheable(true);
    std::shared_ptr<ITexture> newerReference(newer, ReleaseCachedTexture);
    older.reset();
    newerReference.reset();
    EXPECT_EQ(Stats().textureCacheCount, 2u);

    auto answered = renderer.LoadTexture("same.png");
    EXPECT_EQ(answered.get(), newer);
    EXPECT_EQ(Stats().textureCacheCount, 1u);
    answered.reset();

    // Evicting the older one keeps the newer one's index entry.
    renderer.SetTextureCacheSize(20);
    EXPECT_EQ(renderer.texturesDestroyed, 1);
    EXPECT_EQ(Stats().textureCacheCount, 1u);
    answered = renderer.TakeFromTextureCache("same.png");
    EXPECT_EQ(answered.get(), newer);
    EXPECT_NE(answered.get(), olderObject);
    EXPECT_EQ(renderer.filesRead, 1);
}

TEST_F(TextureCache, ClearReleasesAndDestroysEverything)
{
    renderer.ClearTextureCache();
    EXPECT_EQ(Stats().textureCacheCount, 0u);
    LoadAndRelease("a.png", 10);
    LoadAndRelease("b.png", 20);
    renderer.ClearTextureCache();
    EXPECT_EQ(renderer.texturesDestroyed, 2);
    EXPECT_EQ(Stats().textureCacheCount, 0u);
    EXPECT_EQ(Stats().textureCacheBytes, 0u);
    EXPECT_FALSE(renderer.TakeFromTextureCache("a.png"));
}

TEST_F(TextureCache, CreatedTexturesAreNeverParked)
{
    renderer.CreateTexture(4, 4, nullptr, 0).reset();
    EXPECT_EQ(renderer.texturesDestroyed, 1);
    EXPECT_EQ(Stats().textureCacheCount, 0u);
}

TEST_F(TextureCache, ShutdownEmptiesTheCacheAndLaterReleasesOnlyDestroy)
{
    LoadAndRelease("a.png", 10);
    auto held = renderer.LoadTexture("b.png");
    renderer.Shutdown();
    EXPECT_EQ(renderer.texturesDestroyed, 1);
    held.reset();
    EXPECT_EQ(renderer.texturesDestroyed, 2);
    EXPECT_EQ(Stats().textureCacheCount, 0u);
}

TEST_F(TextureCache, AReleaseOnAnotherThreadRacingALoadHandsTheTextureOutOnce)
{
    renderer.fileSize = 64;
    for (int round = 0; round < 200; ++round) {
        auto texture = renderer.LoadTexture("race.png");
        ITexture* object = texture.get();
        std::thread releaser([moved = std::move(texture)]() mutable { moved.reset(); });
        auto loaded = renderer.LoadTexture("race.png");
        releaser.join();

        // Either the load found it parked (or still alive) and got the same
        // object, or it read a new one while the old one went to the cache.
        const std::uint32_t parked = Stats().textureCacheCount;
        if (loaded.get() == object)
            EXPECT_EQ(parked, 0u) << round;
        else
            EXPECT_EQ(parked, 1u) << round;
        loaded.reset();
        renderer.ClearTextureCache();
    }
    EXPECT_EQ(renderer.texturesDestroyed + 0, renderer.filesRead + 0);
}

} // namespace
} // namespace Kelvo::Testing
