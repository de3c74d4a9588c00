// The chart drawable: its defaults, the blocks it sizes from the series,
// samples and bands at every PrepareRender, and one indexed draw without
// the tint, blend mode or a texture.
#include "graphics/GfxChart2D.h"

#include "tests/graphics/GfxDrawableTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using ChartTest = GfxDrawableTest;

std::shared_ptr<CGfxChart2D> PreparedChart(std::uint32_t series, std::uint32_t samples)
{
    auto chart = std::make_shared<CGfxChart2D>();
    EXPECT_TRUE(chart->Setup(series, samples));
    EXPECT_TRUE(chart->Activate());
    EXPECT_TRUE(chart->PrepareRender(nullptr));
    return chart;
}

TEST_F(ChartTest, Defaults)
{
    const std::shared_ptr<IGfxChart2D> chart = facade->CreateChart2D();
    ASSERT_TRUE(chart);
    EXPECT_TRUE(std::dynamic_pointer_cast<CGfxChart2D>(chart));
    EXPECT_EQ(chart->GetChartWidth(), 300.0f);
    EXPECT_EQ(chart->GetChartHeight(), 200.0f);
    EXPECT_EQ(chart->GetGridLineCount(), 6u);
    EXPECT_EQ(chart->GetMinValue(), 0);
    EXPECT_EQ(chart->GetMaxValue(), 60);
    EXPECT_TRUE(chart->IsStacked());
    EXPECT_FALSE(chart->SetValue(0, 1)) << "no series yet";
    EXPECT_EQ(chart->GetSeriesColor(0), color(1, 1, 1, 1));
}

TEST_F(ChartTest, SettersStoreTheirValues)
{
    CGfxChart2D chart;
    ASSERT_TRUE(chart.Setup(2, 3));
    EXPECT_TRUE(chart.SetStacked(false));
    EXPECT_TRUE(chart.SetMinValue(-5));
    EXPECT_TRUE(chart.SetMaxValue(95));
    EXPECT_TRUE(chart.SetGridLineCount(3));
    EXPECT_TRUE(chart.SetChartWidth(120.0f));
    EXPECT_TRUE(chart.SetChartHeight(40.0f));
    EXPECT_TRUE(chart.SetSeriesColor(1, color(0, 1, 0, 1)));
    EXPECT_FALSE(chart.SetSeriesColor(2, color(0, 1, 0, 1)));
    EXPECT_FALSE(chart.IsStacked());
    EXPECT_EQ(chart.GetMinValue(), -5);
    EXPECT_EQ(chart.GetMaxValue(), 95);
    EXPECT_EQ(chart.GetGridLineCount(), 3u);
    EXPECT_EQ(chart.GetChartWidth(), 120.0f);
    EXPECT_EQ(chart.GetChartHeight(), 40.0f);
    EXPECT_EQ(chart.GetSeriesColor(1), color(0, 1, 0, 1));
    EXPECT_EQ(chart.GetSeriesColor(2), color(1, 1, 1, 1));
}

TEST_F(ChartTest, TwoSeriesOfFiveSamplesDrawTwentyEightTriangles)
{
    const auto chart = PreparedChart(2, 5);
    EXPECT_EQ(chart->GetVertexBlock().GetCount(), 44);
    EXPECT_EQ(chart->GetIndexBlock().GetCount(), 84);
    std::vector<std::uint16_t> indices;
    BuildChartIndices(2, 5, 6, indices);
    EXPECT_EQ(ReadIndices(chart->GetIndexBlock()), indices);

    matrix4 placed;
    placed.m[3][0] = 30.0f;
    chart->SetTransform(placed);
    recorder->EnableZBuffer(true);
    ASSERT_TRUE(chart->Render(recorder));
    ASSERT_EQ(recorder->draws.size(), 1u);
    const SDrawCall& draw = recorder->draws[0];
    EXPECT_EQ(draw.count, 28u);
    EXPECT_EQ(draw.first, std::uint32_t(chart->GetVertexBlock().GetFirst()));
    EXPECT_EQ(recorder->indexed[0].vertexCount, 44u);
    EXPECT_EQ(recorder->indexed[0].firstIndex, std::uint32_t(chart->GetIndexBlock().GetFirst()));
    EXPECT_EQ(draw.world, placed) << "no extra scale";
    EXPECT_FALSE(draw.states.zBuffer);
    EXPECT_FALSE(draw.texture0);
    EXPECT_TRUE(recorder->IsZBufferEnabled()) << "the depth test is given back";
}

TEST_F(ChartTest, GeometryIsRebuiltAtEveryPrepare)
{
    const auto chart = PreparedChart(1, 5);
    EXPECT_TRUE(chart->GetVertexBlock().IsDirty()) << "the builds leave the blocks dirty";
    EXPECT_TRUE(chart->GetIndexBlock().IsDirty());
    ASSERT_TRUE(chart->SetValue(0, 30));
    ASSERT_TRUE(chart->Advance(1));
    ASSERT_TRUE(chart->PrepareRender(nullptr));
    const auto vertices = ReadVertices<SGfxColouredVertex>(chart->GetVertexBlock());
    ASSERT_EQ(vertices.size(), 34u);
    const SGfxColouredVertex& newest = vertices[24 + 2 * 4];
    EXPECT_EQ(newest.x, 300.0f) << "the newest sample at the right edge";
    EXPECT_FLOAT_EQ(newest.y, 100.0f);

    ASSERT_TRUE(chart->Setup(3, 4));
    ASSERT_TRUE(chart->PrepareRender(nullptr));
    EXPECT_EQ(chart->GetVertexBlock().GetCount(), 2 * (12 + 12));
    EXPECT_EQ(chart->GetIndexBlock().GetCount(), 6 * (6 + 9));
}

TEST_F(ChartTest, OneSampleDrawsTheBandsOnly)
{
    const auto chart = PreparedChart(3, 1);
    ASSERT_TRUE(chart->Render(recorder));
    ASSERT_EQ(recorder->draws.size(), 1u);
    EXPECT_EQ(recorder->draws[0].count, 12u);
}

TEST_F(ChartTest, TintAndBlendModeDoNotHideIt)
{
    const auto chart = PreparedChart(1, 2);
    chart->SetColor(color(1, 1, 1, 0.0f));
    chart->SetBlendMode(2);
    EXPECT_TRUE(chart->IsRenderable());
    chart->SetVisible(false);
    EXPECT_FALSE(chart->IsRenderable());
    chart->SetVisible(true);
    ASSERT_TRUE(chart->Render(recorder));
    EXPECT_EQ(recorder->draws[0].states.srcBlend, BlendFactor::SrcAlpha) << "the renderer's blending";
    EXPECT_EQ(recorder->draws[0].states.dstBlend, BlendFactor::InvSrcAlpha);
}

TEST_F(ChartTest, BlocksComeAndGoWithActivationAndBackEnds)
{
    auto chart = std::make_shared<CGfxChart2D>();
    ASSERT_TRUE(chart->Setup(1, 3));
    EXPECT_FALSE(chart->Render(recorder)) << "nothing built yet";
    const auto prepared = PreparedChart(1, 3);
    EXPECT_TRUE(prepared->OnRendererSwitched());
    EXPECT_FALSE(prepared->GetVertexBlock().IsValid());
    EXPECT_TRUE(prepared->GetIndexBlock().IsValid());
    EXPECT_FALSE(prepared->Render(recorder));
    ASSERT_TRUE(prepared->PrepareRender(nullptr));
    EXPECT_TRUE(prepared->Render(recorder));
    EXPECT_TRUE(prepared->Deactivate());
    EXPECT_FALSE(prepared->GetVertexBlock().IsValid());
    EXPECT_FALSE(prepared->GetIndexBlock().IsValid());
}

} // namespace
} // namespace Kelvo::Test
