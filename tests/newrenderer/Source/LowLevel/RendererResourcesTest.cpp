#include "tests/newrenderer/Source/LowLevel/TestRenderer.h"

#include "core/base/Log.h"

#include <gtest/gtest.h>

namespace Kelvo::Testing {
namespace {

struct LayoutCase
{
    std::uint32_t format;
    std::uint32_t stride;
    std::uint32_t position, normal, diffuse, specular, texCoords;
};

class VertexLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(VertexLayout, PlacesPresentElementsInOrder)
{
    const LayoutCase& c = GetParam();
    cTestRenderer renderer;
    const std::shared_ptr<IVertexDef> def = renderer.CreateVertexDef(c.format);
    EXPECT_EQ(def->GetFormat(), c.format);
    EXPECT_EQ(def->GetStride(), c.stride);
    EXPECT_EQ(def->GetElementOffset(VF_POSITION), c.position);
    EXPECT_EQ(def->GetElementOffset(VF_NORMAL), c.normal);
    EXPECT_EQ(def->GetElementOffset(VF_DIFFUSE), c.diffuse);
    EXPECT_EQ(def->GetElementOffset(VF_SPECULAR), c.specular);
    EXPECT_EQ(def->GetElementOffset(VF_TEXCOORD1), c.texCoords);
    // Only the single bit selects the texture coordinates.
    EXPECT_EQ(def->GetElementOffset(VF_TEXCOORD2), 0u);
}

INSTANTIATE_TEST_SUITE_P(Formats, VertexLayout,
                         ::testing::Values(LayoutCase{0x1 | 0x4 | 0x10, 24, 0, 0, 12, 0, 16},
                                           LayoutCase{0x1 | 0x2 | 0x4 | 0x8 | 0x20, 48, 0, 12, 24, 28, 32},
                                           LayoutCase{0x4 | 0x8, 8, 0, 0, 0, 4, 0},
                                           LayoutCase{0x1 | 0x30, 12, 0, 0, 0, 0, 0},
                                           LayoutCase{0, 0, 0, 0, 0, 0, 0}));

TEST(RendererResources, VertexDefinitionsAreCachedPerFormat)
{
    cTestRenderer renderer;
    const auto first = renderer.CreateVertexDef(0x15);
    EXPECT_EQ(renderer.CreateVertexDef(0x15), first);
    EXPECT_NE(renderer.CreateVertexDef(0x5), first);
    EXPECT_EQ(first->GetStride(), 24u);
    EXPECT_EQ(first->GetResourceType(), ResourceKind::VertexDef);
    EXPECT_TRUE(first->Apply(0));
}

TEST(RendererResources, DynamicNamesCountFromZeroWithFourDigits)
{
    cTestRenderer renderer;
    EXPECT_EQ(renderer.MakeDynamicName(), "##DYN##RES##0000");
    EXPECT_EQ(renderer.MakeDynamicName(), "##DYN##RES##0001");
    EXPECT_EQ(renderer.MakeDynamicName(), "##DYN##RES##0002");
    cTestRenderer other;
    EXPECT_EQ(other.MakeDynamicName(), "##DYN##RES##0000");
}

TEST(RendererResources, CreatedTexturesAreRegisteredUnderDynamicNames)
{
    cTestRenderer renderer;
    ASSERT_TRUE(renderer.Init({}, 64, 64));
    auto texture = renderer.CreateTextureDefault(4, 2, nullptr);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetName(), "##DYN##RES##0000");
    EXPECT_EQ(texture->GetFormat(), 0u);
    EXPECT_EQ(renderer.FindResourceByName("##DYN##RES##0000"), texture);
    EXPECT_EQ(renderer.GetFrameStats().texturesAlive.count, 1u);
    EXPECT_EQ(renderer.GetFrameStats().texturesAlive.bytes, 32u);
}

TEST(RendererResources, ALostTextureLeavesNeitherRegistryNorNameMap)
{
    cTestRenderer renderer;
    ASSERT_TRUE(renderer.Init({}, 64, 64));
    const std::size_t registeredBefore = renderer.GetRegistrySize();
    auto texture = renderer.CreateTexture(2, 2, nullptr, 0);
    const std::string name = texture->GetName();
    EXPECT_EQ(renderer.GetRegistrySize(), registeredBefore + 1);
    EXPECT_EQ(renderer.GetNameMapSize(), 1u);

    texture.reset();
    EXPECT_EQ(renderer.texturesDestroyed, 1);
    EXPECT_FALSE(renderer.FindResourceByName(name));
    EXPECT_EQ(renderer.GetRegistrySize(), registeredBefore);
    EXPECT_EQ(renderer.GetNameMapSize(), 0u);
    EXPECT_EQ(renderer.GetFrameStats().textureCacheCount, 0u);
}

TEST(RendererResources, LoadingALiveNameAnswersTheSameObject)
{
    cTestRenderer renderer;
    ASSERT_TRUE(renderer.Init({}, 64, 64));
    auto first = renderer.LoadTexture("a.png");
    EXPECT_EQ(renderer.LoadTexture("a.png"), first);
    EXPECT_EQ(renderer.filesRead, 1);
}

TEST(RendererResources, StatisticsPairsFollowTheUpdates)
{
    cTestRenderer renderer;
    cTestTexture texture(100, nullptr);
    renderer.UpdateTextureStats(texture, false);
    renderer.UpdateTextureStats(texture, false);
    renderer.UpdateTextureStats(texture, true);
    EXPECT_EQ(renderer.GetFrameStats().texturesAlive.count, 1u);
    EXPECT_EQ(renderer.GetFrameStats().texturesAlive.bytes, 100u);
}

TEST(RendererResources, ShutdownReleasesEveryLiveResourceAndForgetsTheRenderer)
{
    std::vector<std::string> lines;
    SetLogSink([&lines](const std::string& line) { lines.push_back(line); });
    {
        cTestRenderer renderer;
        ASSERT_TRUE(renderer.Init({}, 64, 32));
        auto window = std::static_pointer_cast<cTestRenderWindow>(renderer.GetMainRenderWindow());
        auto texture = renderer.CreateTexture(8, 4, nullptr, 5);
        auto def = renderer.CreateVertexDef(0x1);
        auto* testTexture = static_cast<cTestTexture*>(texture.get());

        EXPECT_TRUE(renderer.Shutdown());
        EXPECT_EQ(cRendererCommon::GetInstance(), nullptr);
        EXPECT_EQ(testTexture->releases, 1);
        EXPECT_GE(window->releases, 1);
        EXPECT_FALSE(renderer.GetMainRenderWindow());
        EXPECT_FALSE(renderer.GetRenderTarget());
        EXPECT_EQ(renderer.GetRegistrySize(), 0u);
        EXPECT_EQ(renderer.GetNameMapSize(), 0u);
        EXPECT_NE(renderer.CreateVertexDef(0x1), def);
        // The shell still answers its size and name.
        EXPECT_EQ(texture->GetWidth(), 8);
        EXPECT_EQ(texture->GetName(), "##DYN##RES##0000");
        EXPECT_EQ(renderer.GetFrameStats().texturesAlive.count, 0u);

        // With no renderer left, the deleter only destroys.
        texture.reset();
        EXPECT_EQ(renderer.texturesDestroyed, 1);
    }
    SetLogSink({});
    bool loggedTexture = false;
    for (const std::string& line : lines)
        if (line.find("Texture") != std::string::npos &&
            line.find("Name : ##DYN##RES##0000 , Size =8x4 , Format = 0x00000005") != std::string::npos)
            loggedTexture = true;
    EXPECT_TRUE(loggedTexture);
}

} // namespace
} // namespace Kelvo::Testing
