#include "graphics/GfxIndexBufferManager.h"
#include "graphics/GfxLowLevelAccess.h"
#include "graphics/GfxVertexBufferManager.h"

#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace Kelvo {
namespace {

using Ranges = std::vector<CGfxBufferPool::SFreeRange>;

constexpr uint32_t kImageFormat = 21;
constexpr uint32_t kMeshFormat = 37;
constexpr uint32_t kChartFormat = 5;

// The null back end, counting the buffers asked of it; it can refuse them
// and play a back end with the limited feature.
class CountingRenderer : public cNullRenderer
{
public:
    std::shared_ptr<IVertexBuffer> CreateVertexBufferForFormat(uint32_t format, uint32_t count) override
    {
        m_VertexRequests.emplace_back(format, count);
        return m_Refuse ? nullptr : cNullRenderer::CreateVertexBufferForFormat(format, count);
    }
    std::shared_ptr<IIndexBuffer> CreateIndexBuffer(uint32_t count, bool indices32) override
    {
        m_IndexRequests.emplace_back(count, indices32);
        return m_Refuse ? nullptr : cNullRenderer::CreateIndexBuffer(count, indices32);
    }
    bool IsUnusedFeatureA() override { return m_Limited; }

    bool m_Refuse = false;
    bool m_Limited = false;
    std::vector<std::pair<uint32_t, uint32_t>> m_VertexRequests;
    std::vector<std::pair<uint32_t, bool>> m_IndexRequests;
};

std::shared_ptr<IRenderer>& CurrentBackEnd()
{
    static std::shared_ptr<IRenderer> backEnd;
    return backEnd;
}

std::shared_ptr<IRenderer> AnswerCurrentBackEnd()
{
    return CurrentBackEnd();
}

class GfxBufferManagerTest : public ::testing::Test
{
protected:
    GfxBufferManagerTest()
    {
        SetGfxLowLevelRendererSource(&AnswerCurrentBackEnd);
        CGfxVertexBufferManager::SetInstance(vertices);
        CGfxIndexBufferManager::SetInstance(indices);
    }
    ~GfxBufferManagerTest() override
    {
        CGfxVertexBufferManager::SetInstance(nullptr);
        CGfxIndexBufferManager::SetInstance(nullptr);
        SetGfxLowLevelRendererSource(nullptr);
        CurrentBackEnd().reset();
    }

    static std::shared_ptr<CountingRenderer> UseNewBackEnd()
    {
        auto backEnd = std::make_shared<CountingRenderer>();
        backEnd->Init({}, 64, 64);
        CurrentBackEnd() = backEnd;
        return backEnd;
    }

    const CGfxBufferPool::SPage& VertexPage(int32_t index) const { return vertices->GetPages().at(std::size_t(index)); }

    // Declared first, so the pages let their buffers go while it lives.
    std::shared_ptr<CountingRenderer> backEnd = UseNewBackEnd();
    std::shared_ptr<CGfxVertexBufferManager> vertices = std::make_shared<CGfxVertexBufferManager>();
    std::shared_ptr<CGfxIndexBufferManager> indices = std::make_shared<CGfxIndexBufferManager>();
};

TEST_F(GfxBufferManagerTest, TheFirstImageBlockMakesAPageThatLaterBlocksShare)
{
    CGfxVertexBlock first;
    CGfxVertexBlock second;
    EXPECT_EQ(first.GetPage(), -1);
    EXPECT_EQ(first.GetFirst(), -1);
    EXPECT_EQ(first.GetCount(), -1);
    EXPECT_TRUE(first.IsDirty());
    first.ClearDirty();

    ASSERT_TRUE(first.Allocate(kImageFormat, 10));
    EXPECT_EQ(first.GetPage(), 0);
    EXPECT_EQ(first.GetFirst(), 0);
    EXPECT_EQ(first.GetCount(), 10);
    EXPECT_TRUE(first.IsDirty()) << "a new range must be written";
    EXPECT_TRUE(first.IsValid());
    ASSERT_TRUE(second.Allocate(kImageFormat, 20));
    EXPECT_EQ(second.GetPage(), 0);
    EXPECT_EQ(second.GetFirst(), 10);

    ASSERT_EQ(vertices->GetPages().size(), 1u);
    EXPECT_EQ(VertexPage(0).kind, int32_t(kImageFormat));
    EXPECT_EQ(VertexPage(0).capacity, 32767);
    EXPECT_EQ(VertexPage(0).freeRanges, (Ranges{{30, 32737}}));
    EXPECT_EQ(backEnd->m_VertexRequests, (std::vector<std::pair<uint32_t, uint32_t>>{{kImageFormat, 32767}}));
    EXPECT_EQ(first.GetBuffer(), second.GetBuffer());
    ASSERT_TRUE(first.GetVertexDef());
    EXPECT_EQ(first.GetVertexDef()->GetFormat(), kImageFormat);
}

TEST_F(GfxBufferManagerTest, PageSizesFollowTheFormatTheRequestAndTheBackEndLimit)
{
    struct Case
    {
        uint32_t format;
        int32_t count;
        bool limited;
        int32_t capacity;
    };
    const Case cases[] = {
        {kImageFormat, 10, false, 32767}, {kMeshFormat, 10, false, 4095},   {kChartFormat, 10, false, 32767},
        {kImageFormat, 40000, false, 40000}, {kMeshFormat, 5000, false, 5000}, {kImageFormat, 10, true, 4095},
        {kMeshFormat, 10, true, 4095},     {kImageFormat, 40000, true, 40000},
    };
    for (const Case& c : cases) {
        auto manager = std::make_shared<CGfxVertexBufferManager>();
        CGfxVertexBufferManager::SetInstance(manager);
        backEnd->m_Limited = c.limited;
        CGfxVertexBlock block;
        ASSERT_TRUE(block.Allocate(c.format, c.count)) << c.format << " " << c.count;
        ASSERT_EQ(manager->GetPages().size(), 1u);
        EXPECT_EQ(manager->GetPages()[0].capacity, c.capacity) << c.format << " " << c.count << " " << c.limited;
        EXPECT_EQ(block.GetBuffer()->GetCount(), uint32_t(c.capacity));
        block.Free();
    }
}

TEST_F(GfxBufferManagerTest, ARequestTakesTheSmallestRangeThatFitsAtTheLowestStart)
{
    // Blocks of 10, 40, 6, 44, 6 and the rest; freeing the first, third and
    // fifth leaves (0, 10), (50, 6) and (100, 6).
    std::vector<CGfxVertexBlock> blocks(6);
    const int32_t sizes[] = {10, 40, 6, 44, 6, 32767 - 106};
    for (std::size_t i = 0; i < blocks.size(); ++i)
        ASSERT_TRUE(blocks[i].Allocate(kImageFormat, sizes[i]));
    for (std::size_t i : {0u, 2u, 4u})
        blocks[i].Free();
    EXPECT_EQ(VertexPage(0).freeRanges, (Ranges{{50, 6}, {100, 6}, {0, 10}}));

    CGfxVertexBlock request;
    ASSERT_TRUE(request.Allocate(kImageFormat, 6));
    EXPECT_EQ(request.GetFirst(), 50);
    EXPECT_EQ(VertexPage(0).freeRanges, (Ranges{{100, 6}, {0, 10}}));
    EXPECT_EQ(vertices->GetPages().size(), 1u);
}

TEST_F(GfxBufferManagerTest, FreeingABlockBetweenTwoFreeRangesJoinsTheThree)
{
    CGfxVertexBlock before;
    CGfxVertexBlock middle;
    CGfxVertexBlock after;
    CGfxVertexBlock rest;
    ASSERT_TRUE(before.Allocate(kImageFormat, 10));
    ASSERT_TRUE(middle.Allocate(kImageFormat, 20));
    ASSERT_TRUE(after.Allocate(kImageFormat, 30));
    ASSERT_TRUE(rest.Allocate(kImageFormat, 100));
    before.Free();
    after.Free();
    EXPECT_EQ(VertexPage(0).freeRanges, (Ranges{{0, 10}, {30, 30}, {160, 32607}}));
    middle.Free();
    EXPECT_EQ(VertexPage(0).freeRanges, (Ranges{{0, 60}, {160, 32607}}));
    EXPECT_EQ(middle.GetPage(), -1);
    EXPECT_EQ(middle.GetFirst(), 0);
    EXPECT_EQ(middle.GetCount(), 0);
}

TEST(GfxBufferPool, GivingARangeBackJoinsItsNeighbours)
{
    struct Case
    {
        const char* name;
        Ranges ranges;
        int32_t first;
        int32_t count;
        Ranges expected;
    };
    const Case cases[] = {
        {"both", {{0, 10}, {20, 5}}, 10, 10, {{0, 25}}},
        {"predecessor", {{0, 10}, {40, 5}}, 10, 5, {{40, 5}, {0, 15}}},
        {"follower", {{20, 5}}, 10, 10, {{10, 15}}},
        {"neither", {{0, 5}}, 10, 3, {{10, 3}, {0, 5}}},
        {"into an empty list", {}, 7, 4, {{7, 4}}},
        {"nothing", {{0, 5}}, 10, 0, {{0, 5}}},
    };
    for (const Case& c : cases) {
        Ranges ranges = c.ranges;
        CGfxBufferPool::GiveRange(ranges, c.first, c.count);
        EXPECT_EQ(ranges, c.expected) << c.name;
    }
}

TEST(GfxBufferPool, TakingARangeKeepsTheListSortedByLengthThenStart)
{
    struct Case
    {
        const char* name;
        Ranges ranges;
        int32_t count;
        bool taken;
        int32_t first;
        Ranges expected;
    };
    const Case cases[] = {
        {"best fit", {{50, 6}, {100, 6}, {0, 10}}, 6, true, 50, {{100, 6}, {0, 10}}},
        {"part of a range", {{0, 10}}, 4, true, 0, {{4, 6}}},
        {"resorted", {{0, 3}, {10, 8}}, 6, true, 10, {{16, 2}, {0, 3}}},
        {"none fits", {{0, 5}}, 6, false, -1, {{0, 5}}},
        {"empty list", {}, 1, false, -1, {}},
    };
    for (const Case& c : cases) {
        Ranges ranges = c.ranges;
        int32_t first = -1;
        EXPECT_EQ(CGfxBufferPool::TakeRange(ranges, c.count, first), c.taken) << c.name;
        EXPECT_EQ(first, c.first) << c.name;
        EXPECT_EQ(ranges, c.expected) << c.name;
    }
}

TEST_F(GfxBufferManagerTest, EmptyPagesLoseTheirBuffersAndTheSlotServesAnyKind)
{
    CGfxVertexBlock image;
    CGfxVertexBlock mesh;
    ASSERT_TRUE(image.Allocate(kImageFormat, 10));
    ASSERT_TRUE(mesh.Allocate(kMeshFormat, 10));
    ASSERT_EQ(mesh.GetPage(), 1);
    image.Free();
    vertices->FreeUnusedPages();
    EXPECT_FALSE(VertexPage(0).buffer);
    EXPECT_TRUE(VertexPage(1).buffer) << "blocks are still taken from it";

    CGfxVertexBlock bigMesh;
    ASSERT_TRUE(bigMesh.Allocate(kMeshFormat, 4095)) << "does not fit the mesh page's remaining 4085";
    EXPECT_EQ(bigMesh.GetPage(), 0);
    EXPECT_EQ(VertexPage(0).kind, int32_t(kMeshFormat));
    EXPECT_EQ(vertices->GetPages().size(), 2u);
}

TEST_F(GfxBufferManagerTest, FreeingAnUnallocatedBlockChangesNothing)
{
    CGfxVertexBlock block;
    block.Free();
    EXPECT_EQ(block.GetPage(), -1);
    EXPECT_EQ(block.GetFirst(), -1);
    EXPECT_EQ(block.GetCount(), -1);
    EXPECT_FALSE(vertices->Free(block));
    EXPECT_FALSE(block.IsValid());
}

TEST_F(GfxBufferManagerTest, WithoutAManagerBlocksDoNothing)
{
    CGfxVertexBlock kept;
    ASSERT_TRUE(kept.Allocate(kImageFormat, 10));
    CGfxVertexBufferManager::SetInstance(nullptr);

    CGfxVertexBlock block;
    EXPECT_FALSE(block.Allocate(kImageFormat, 10));
    EXPECT_FALSE(kept.IsValid());
    EXPECT_EQ(kept.GetBuffer(), nullptr);
    EXPECT_EQ(kept.GetVertexDef(), nullptr);
    const uint8_t bytes[64] = {};
    EXPECT_FALSE(kept.Write(0, 1, bytes));
    kept.Free();
    EXPECT_EQ(kept.GetPage(), -1);
    EXPECT_EQ(kept.GetFirst(), 0) << "only the page index is reset";
    EXPECT_EQ(kept.GetCount(), 10);
    EXPECT_EQ(VertexPage(0).freeRanges, (Ranges{{10, 32757}})) << "the manager never heard of it";
}

TEST_F(GfxBufferManagerTest, ARefusedOrMissingBufferAddsNoPage)
{
    backEnd->m_Refuse = true;
    CGfxVertexBlock vertexBlock;
    CGfxIndexBlock indexBlock;
    EXPECT_FALSE(vertexBlock.Allocate(kImageFormat, 10));
    EXPECT_FALSE(indexBlock.Allocate(6, false));
    EXPECT_EQ(vertexBlock.GetPage(), -1);
    EXPECT_TRUE(vertices->GetPages().empty());
    EXPECT_TRUE(indices->GetPages().empty());

    backEnd->m_Refuse = false;
    SetGfxLowLevelRendererSource(nullptr);
    EXPECT_FALSE(vertexBlock.Allocate(kImageFormat, 10)) << "no back end";
    EXPECT_FALSE(vertexBlock.Allocate(kImageFormat, -1)) << "a negative count";
    EXPECT_TRUE(vertices->GetPages().empty());
}

TEST_F(GfxBufferManagerTest, AllocatingAgainGivesTheOldRangeBackFirst)
{
    CGfxVertexBlock block;
    ASSERT_TRUE(block.Allocate(kImageFormat, 10));
    ASSERT_TRUE(block.Allocate(kImageFormat, 20));
    EXPECT_EQ(block.GetFirst(), 0);
    EXPECT_EQ(VertexPage(0).freeRanges, (Ranges{{20, 32747}}));
}

TEST_F(GfxBufferManagerTest, VerticesAreWrittenInsideTheBlockOnly)
{
    CGfxVertexBlock before;
    CGfxVertexBlock block;
    ASSERT_TRUE(before.Allocate(kImageFormat, 10));
    ASSERT_TRUE(block.Allocate(kImageFormat, 4));
    const std::shared_ptr<IVertexBuffer> buffer = block.GetBuffer();
    const uint32_t stride = buffer->GetStride();
    ASSERT_GT(stride, 0u);
    std::vector<uint8_t> data(2 * stride);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i + 1);

    ASSERT_TRUE(block.Write(1, 2, data.data()));
    const auto* written = static_cast<const uint8_t*>(buffer->Lock(11, 2));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(std::memcmp(written, data.data(), data.size()), 0);

    EXPECT_FALSE(block.Write(3, 2, data.data())) << "would pass the block's end";
    EXPECT_FALSE(block.Write(-1, 1, data.data()));
    EXPECT_TRUE(block.Write(2, 2, data.data()));
}

TEST_F(GfxBufferManagerTest, IndexPagesMatchTheirIndexSizeAndTakeSixteenBitWrites)
{
    CGfxIndexBlock narrow;
    CGfxIndexBlock wide;
    CGfxIndexBlock large;
    ASSERT_TRUE(narrow.Allocate(6, false));
    ASSERT_TRUE(wide.Allocate(6, true));
    ASSERT_TRUE(large.Allocate(40000, false));
    ASSERT_EQ(indices->GetPages().size(), 3u);
    EXPECT_EQ(narrow.GetPage(), 0);
    EXPECT_EQ(wide.GetPage(), 1);
    EXPECT_EQ(indices->GetPages()[0].capacity, 32767);
    EXPECT_EQ(indices->GetPages()[0].kind, 0);
    EXPECT_EQ(indices->GetPages()[1].kind, 1);
    EXPECT_EQ(indices->GetPages()[2].capacity, 40000);
    EXPECT_EQ(backEnd->m_IndexRequests,
              (std::vector<std::pair<uint32_t, bool>>{{32767, false}, {32767, true}, {40000, false}}));

    const uint16_t values[] = {0, 1, 2, 0, 2, 3};
    CGfxIndexBlock second;
    ASSERT_TRUE(second.Allocate(6, false));
    ASSERT_TRUE(second.Write(0, 6, values));
    const uint16_t* stored = second.GetBuffer()->Lock16(6, 6);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::vector<uint16_t>(stored, stored + 6), std::vector<uint16_t>(values, values + 6))
        << "stored unchanged, after the first block";
    EXPECT_FALSE(wide.Write(0, 6, values)) << "a 32-bit page takes no 16-bit writes";
    EXPECT_FALSE(second.Write(1, 6, values));
}

TEST_F(GfxBufferManagerTest, PageRecordsSurviveABackEndSwitchAndGetNewBuffers)
{
    CGfxVertexBlock image;
    CGfxVertexBlock mesh;
    CGfxIndexBlock index;
    ASSERT_TRUE(image.Allocate(kImageFormat, 10));
    ASSERT_TRUE(mesh.Allocate(kMeshFormat, 30));
    ASSERT_TRUE(index.Allocate(12, false));
    const std::vector<CGfxBufferPool::SPage> vertexPages = vertices->GetPages();

    indices->ReleaseBuffers();
    vertices->ReleaseBuffers();
    EXPECT_FALSE(image.IsValid());
    EXPECT_FALSE(index.IsValid());
    ASSERT_EQ(vertices->GetPages().size(), 2u);

    CGfxVertexBlock duringSwitch;
    ASSERT_TRUE(duringSwitch.Allocate(kImageFormat, 5));
    EXPECT_EQ(duringSwitch.GetPage(), 2) << "released pages with blocks out are no free slots";
    duringSwitch.Free();

    const std::shared_ptr<CountingRenderer> oldBackEnd = std::exchange(backEnd, UseNewBackEnd());
    EXPECT_TRUE(vertices->RecreateBuffers());
    EXPECT_TRUE(indices->RecreateBuffers());
    for (std::size_t i = 0; i < vertexPages.size(); ++i) {
        EXPECT_EQ(vertices->GetPages()[i].kind, vertexPages[i].kind);
        EXPECT_EQ(vertices->GetPages()[i].capacity, vertexPages[i].capacity);
        EXPECT_EQ(vertices->GetPages()[i].freeRanges, vertexPages[i].freeRanges);
    }
    EXPECT_EQ(backEnd->m_VertexRequests, (std::vector<std::pair<uint32_t, uint32_t>>{
                                             {kImageFormat, 32767}, {kMeshFormat, 4095}, {kImageFormat, 32767}}));
    EXPECT_EQ(backEnd->m_IndexRequests, (std::vector<std::pair<uint32_t, bool>>{{32767, false}}));
    EXPECT_TRUE(image.IsValid());
    EXPECT_TRUE(mesh.IsValid());
    EXPECT_TRUE(index.IsValid());
    EXPECT_EQ(image.GetFirst(), 0);
    EXPECT_EQ(mesh.GetPage(), 1);
    EXPECT_EQ(image.GetBuffer()->GetCount(), 32767u);

    SetGfxLowLevelRendererSource(nullptr);
    EXPECT_FALSE(vertices->RecreateBuffers()) << "no back end";
}

} // namespace
} // namespace Kelvo
