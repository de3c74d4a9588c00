// The facade's developer aids: the statistics texts, the frame-time chart
// with its average, the console commands, and how a frame runs the overlay.
#include "graphics/GfxRendererDiagnostics.h"

#include "graphics/GfxCustom2D.h"
#include "graphics/GfxRenderer.h"
#include "graphics/interface/IGfxObject.h"
#include "platform/sys/d3d9/D3D9Control.h"
#include "tests/graphics/GfxRendererTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Kelvo::GfxTests {
namespace {

using Words = std::vector<std::string>;

TEST(GfxConsoleWords, LeadingSpacesGoAndEveryFurtherSpaceCutsAWord)
{
    const std::pair<std::string, Words> cases[] = {
        {"", {}},
        {"    ", {}},
        {"  SWITCH DX9", {"switch", "dx9"}},
        {"switch  dx9", {"switch", "", "dx9"}},
        {"FpsChart", {"fpschart"}},
        {"vsync on ", {"vsync", "on", ""}},
        {"\tswitch", {"\tswitch"}},
    };
    for (const auto& [line, words] : cases)
        EXPECT_EQ(SplitCommandWords(line), words) << '"' << line << '"';
}

TEST(GfxConsoleWords, SwitchWordsNameTheBackEndKinds)
{
    const std::pair<std::string, std::int32_t> known[] = {{"dx9", 0}, {"dx10", 6}, {"dx11", 7},
                                                          {"gl", 1},  {"glsl", 5}, {"null", -1}};
    for (const auto& [word, kind] : known) {
        std::int32_t found = 100;
        EXPECT_TRUE(RendererKindOfWord(word, found)) << word;
        EXPECT_EQ(found, kind) << word;
    }
    for (const std::string word : {"", "dx", "dx12", "DX9", "dx9 ", "opengl"}) {
        std::int32_t found = 100;
        EXPECT_FALSE(RendererKindOfWord(word, found)) << word;
        EXPECT_EQ(found, 100) << word;
    }
}

TEST(GfxStatisticsLines, EveryLineHasItsPlaceAndTheTotalsLeaveTheCacheOut)
{
    SRendererFrameStats stats;
    stats.texturesUsed = {3, 5000};
    // The cache is subtracted before the shift: 3146000 - 1048900 bytes is
    // 2047 KB, where 3072 KB - 1024 KB would be 2048.
    stats.texturesAlive = {10, 3146000};
    stats.textureCacheBytes = 1048900;
    stats.textureCacheCount = 4;
    stats.vertexBuffersUsed = {2, 65536};
    stats.vertexBuffersAlive = {5, 262144};
    stats.indexBuffersUsed = {1, 2048};
    stats.indexBuffersAlive = {3, 10240};
    const std::vector<SGfxStatisticsLine> expected = {
        {744, 0, "Renderer : DirectX 9"},
        {744, 15, "Texture usage stats :"},
        {784, 30, "Memory : 4 KB"},
        {784, 45, "Count  : 3"},
        {744, 60, "Texture total stats :"},
        {784, 75, "Memory : 2047 KB (+ 1024 KB on stack)"},
        {784, 90, "Count  : 6 (+ 4 on stack)"},
        {744, 105, "Vertex buffer usage stats :"},
        {784, 120, "Memory : 64 KB"},
        {784, 135, "Count  : 2"},
        {744, 150, "Vertex buffer total stats :"},
        {784, 165, "Memory : 256 KB"},
        {784, 180, "Count  : 5"},
        {744, 195, "Index buffer usage stats :"},
        {784, 210, "Memory : 2 KB"},
        {784, 225, "Count  : 1"},
        {744, 240, "Index buffer total stats :"},
        {784, 255, "Memory : 10 KB"},
        {784, 270, "Count  : 3"},
    };
    const std::vector<SGfxStatisticsLine> lines = MakeStatisticsLines(stats, 0, 744);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].m_Text, expected[i].m_Text) << i;
        EXPECT_EQ(lines[i].m_X, expected[i].m_X) << expected[i].m_Text;
        EXPECT_EQ(lines[i].m_Y, expected[i].m_Y) << expected[i].m_Text;
    }
}

TEST(GfxStatisticsLines, TheFirstLineNamesTheBackEndKind)
{
    const std::pair<std::int32_t, std::string> cases[] = {
        {0, "DirectX 9"}, {1, "Open Gl"}, {5, "Open Gl Shader"}, {6, "DirectX 10"},
        {7, "DirectX 11"}, {-1, ""},      {3, ""},
    };
    for (const auto& [kind, name] : cases) {
        EXPECT_EQ(RendererKindName(kind), name) << kind;
        EXPECT_EQ(MakeStatisticsLines({}, kind, 0).front().m_Text, "Renderer : " + name) << kind;
    }
}

TEST(GfxFrameChart, AnOpenBoxAndOneRatePerFrameFromTheOldest)
{
    CGfxCustom2D mesh;
    mesh.SetBlendMode(1);
    GfxFrameTimes times;
    times.fill(20000.0f);
    // Slot 150 is written next, so it holds the oldest frame and 149 the newest.
    times[150] = 10000.0f;
    times[149] = 40000.0f;
    const float average = BuildFrameChart(mesh, times, 150, 574.0f);
    EXPECT_NEAR(average, (100.0f + 25.0f + 198 * 50.0f) / 200.0f, 1e-3f);

    EXPECT_FALSE(mesh.IsBuilding());
    EXPECT_EQ(mesh.GetPrimitiveType(), 2);
    EXPECT_EQ(mesh.GetBlendMode(), 0);
    EXPECT_FALSE(mesh.GetDrawFlagA());
    const std::vector<vec2>& points = mesh.GetPositions();
    ASSERT_EQ(points.size(), 204u);
    EXPECT_EQ(std::vector<vec2>(points.begin(), points.begin() + 4),
              (std::vector<vec2>{vec2(574, 300), vec2(574, 450), vec2(974, 450), vec2(974, 300)}));
    EXPECT_EQ(points[4], vec2(574, 300)) << "100 frames a second reach the top";
    EXPECT_EQ(points[5], vec2(576, 375));
    EXPECT_EQ(points[203], vec2(574 + 398, 412.5f)) << "the newest frame, 25 a second";

    const std::vector<std::uint16_t>& indices = mesh.GetIndices();
    ASSERT_EQ(indices.size(), 6u + 2 * 199);
    EXPECT_EQ(std::vector<std::uint16_t>(indices.begin(), indices.begin() + 8),
              (std::vector<std::uint16_t>{0, 1, 1, 2, 3, 2, 4, 5}));
    EXPECT_EQ(indices[6 + 2 * 198], 202);
    EXPECT_EQ(indices[6 + 2 * 198 + 1], 203);
    EXPECT_EQ(mesh.GetPrimitiveCount(), 3u + 199);
}

TEST(GfxFrameChart, FramesOfUnknownLengthCountAsFiftyASecond)
{
    CGfxCustom2D mesh;
    GfxFrameTimes times{};
    EXPECT_EQ(BuildFrameChart(mesh, times, 0, 0.0f), 50.0f);
    for (std::size_t v = 4; v < mesh.GetPositions().size(); ++v)
        EXPECT_EQ(mesh.GetPositions()[v].y, 375.0f) << v;
    EXPECT_EQ(FormatAverageFps(50.0f), "Avg Fps 50");
}

TEST(GfxFrameChart, TheAverageIsTruncatedAndSaturates)
{
    const std::pair<float, std::string> cases[] = {
        {59.99f, "Avg Fps 59"},
        {-3.7f, "Avg Fps -3"},
        {1e12f, "Avg Fps 2147483647"},
        {-1e12f, "Avg Fps -2147483648"},
        {std::numeric_limits<float>::quiet_NaN(), "Avg Fps 0"},
    };
    for (const auto& [average, text] : cases)
        EXPECT_EQ(FormatAverageFps(average), text) << average;
}

// A facade on a chosen back end, with every debug-draw flag clear before and
// after, since the flags belong to the process.
class GfxDiagnosticsTest : public GfxRendererTest
{
protected:
    void SetUp() override
    {
        GfxRendererTest::SetUp();
        CGfxRenderer().DisableDebugFlags(~0u);
    }
    void TearDown() override
    {
        if (m_Renderer)
            m_Renderer->Shutdown();
        m_Renderer.reset();
        CGfxRenderer().DisableDebugFlags(~0u);
        GfxRendererTest::TearDown();
    }

    const CGfxDebugOverlay& Overlay() { return m_Renderer->GetDebugOverlay(); }
    // The text of the overlay's pool entry with the text, or null.
    IGfxText2D* FindText(const std::string& text)
    {
        for (const CGfxDebugOverlay::SText& entry : Overlay().GetTexts())
            if (entry.m_Text->GetText() == text)
                return entry.m_Text.get();
        return nullptr;
    }
    static vec2 Translation(IGfxText2D& text)
    {
        const matrix4& m = text.GetTransform();
        return vec2(m.m[3][0], m.m[3][1]);
    }

    std::shared_ptr<CGfxRenderer> m_Renderer;
};

TEST_F(GfxDiagnosticsTest, SwitchCommandsChangeTheBackEndAndMalformedOnesChangeNothing)
{
    m_Renderer = MakeRenderer(-1);
    ASSERT_TRUE(m_Renderer);
    EXPECT_TRUE(m_Renderer->ExecuteCommand("  SWITCH DX9"));
    EXPECT_EQ(m_Renderer->GetRendererType(), 0);
    EXPECT_TRUE(IsDirect3D9(m_Renderer->GetLowLevelRenderer()));

    const std::shared_ptr<IRenderer> backEnd = m_Renderer->GetLowLevelRenderer();
    for (const std::string line : {"switch  dx9", "switch", "switch dx12", "switchdx9", "", "   ", "bogus null"}) {
        EXPECT_FALSE(m_Renderer->ExecuteCommand(line)) << '"' << line << '"';
        EXPECT_EQ(m_Renderer->GetRendererType(), 0) << '"' << line << '"';
        EXPECT_EQ(m_Renderer->GetLowLevelRenderer(), backEnd) << '"' << line << '"';
    }

    EXPECT_TRUE(m_Renderer->ExecuteCommand("switch gl extra words"));
    EXPECT_EQ(m_Renderer->GetRendererType(), 1);
    EXPECT_TRUE(IsNull(m_Renderer->GetLowLevelRenderer()));
    EXPECT_TRUE(m_Renderer->ExecuteCommand("switch dx11"));
    EXPECT_EQ(m_Renderer->GetRendererType(), 7);
    EXPECT_TRUE(IsDirect3D9(m_Renderer->GetLowLevelRenderer()));
}

TEST_F(GfxDiagnosticsTest, DisableAndEnableCommandsLeaveAndComeBackToTheLastRealBackEnd)
{
    m_Renderer = MakeRenderer(0);
    ASSERT_TRUE(m_Renderer);
    EXPECT_FALSE(m_Renderer->ExecuteCommand("disable"));
    EXPECT_EQ(m_Renderer->GetRendererType(), -1);
    EXPECT_TRUE(IsNull(m_Renderer->GetLowLevelRenderer()));
    EXPECT_FALSE(m_Renderer->ExecuteCommand(" Enable"));
    EXPECT_EQ(m_Renderer->GetRendererType(), 0);
    EXPECT_TRUE(IsDirect3D9(m_Renderer->GetLowLevelRenderer()));
}

TEST_F(GfxDiagnosticsTest, AFailedSwitchAnswersFalse)
{
    m_Renderer = MakeRenderer(-1);
    ASSERT_TRUE(m_Renderer);
    SetD3D9ModuleFailures(true, false, false);
    EXPECT_FALSE(m_Renderer->ExecuteCommand("switch dx9"));
    EXPECT_EQ(m_Renderer->GetRendererType(), -1);
    SetD3D9ModuleFailures(false, false, false);
}

TEST_F(GfxDiagnosticsTest, VsyncFlipsTheBackEndsOwnSettingOnly)
{
    m_Renderer = MakeRenderer(0);
    ASSERT_TRUE(m_Renderer);
    const std::shared_ptr<IRenderer> backEnd = m_Renderer->GetLowLevelRenderer();
    const bool start = backEnd->IsVSyncEnabled();
    EXPECT_FALSE(m_Renderer->ExecuteCommand("vsync"));
    EXPECT_EQ(backEnd->IsVSyncEnabled(), !start);
    EXPECT_TRUE(m_Renderer->IsVSyncEnabled()) << "the facade's setting stays";
    EXPECT_FALSE(m_Renderer->ExecuteCommand("VSYNC"));
    EXPECT_EQ(backEnd->IsVSyncEnabled(), start);
}

TEST_F(GfxDiagnosticsTest, VsyncWithoutABackEndDoesNothing)
{
    m_Renderer = MakeRendererWithoutBackEnd();
    ASSERT_TRUE(m_Renderer);
    EXPECT_FALSE(m_Renderer->ExecuteCommand("vsync"));
    SetD3D9ModuleFailures(false, false, false);
}

TEST_F(GfxDiagnosticsTest, FpschartTogglesOnlyTheChartFlag)
{
    m_Renderer = MakeRenderer(-1);
    ASSERT_TRUE(m_Renderer);
    m_Renderer->EnableDebugFlags(0x1 | 0x4 | 0x8000);
    EXPECT_FALSE(m_Renderer->ExecuteCommand("fpschart"));
    for (const std::uint32_t flag : {0x1u, 0x2u, 0x4u, 0x8000u})
        EXPECT_TRUE(m_Renderer->IsDebugFlagSet(flag)) << flag;
    EXPECT_FALSE(m_Renderer->ExecuteCommand("fpschart"));
    EXPECT_FALSE(m_Renderer->IsDebugFlagSet(0x2));
    for (const std::uint32_t flag : {0x1u, 0x4u, 0x8000u})
        EXPECT_TRUE(m_Renderer->IsDebugFlagSet(flag)) << flag;
}

TEST_F(GfxDiagnosticsTest, StatisticsAppearAtTheTargetsRightEdgeWhileTheirFlagIsSet)
{
    m_Renderer = MakeRenderer(3);
    ASSERT_TRUE(m_Renderer);
    EXPECT_TRUE(m_Renderer->Render());
    EXPECT_FALSE(FindText("Renderer : DirectX 9")) << "flag 1 is clear";

    m_Renderer->EnableDebugFlags(0x1);
    EXPECT_TRUE(m_Renderer->Render());
    ASSERT_EQ(m_Renderer->GetLowLevelRenderer()->GetRenderTarget()->GetWidth(), 1024);
    IGfxText2D* title = FindText("Renderer : DirectX 9");
    ASSERT_TRUE(title);
    EXPECT_EQ(Translation(*title), vec2(1024 - 280, 0));
    EXPECT_TRUE(title->IsVisible());
    EXPECT_EQ(title->GetColor(), color(1, 1, 1, 1));
    IGfxText2D* heading = FindText("Index buffer total stats :");
    ASSERT_TRUE(heading);
    EXPECT_EQ(Translation(*heading), vec2(744, 240));
    EXPECT_EQ(Overlay().GetTexts().size(), 19u);

    // Asked for anew each frame: the same pooled texts serve again.
    EXPECT_TRUE(m_Renderer->Render());
    EXPECT_EQ(Overlay().GetTexts().size(), 19u);
    m_Renderer->DisableDebugFlags(0x1);
    EXPECT_TRUE(m_Renderer->Render());
    EXPECT_TRUE(m_Renderer->Render());
    for (const CGfxDebugOverlay::SText& entry : Overlay().GetTexts())
        EXPECT_FALSE(entry.m_Text->IsVisible()) << entry.m_Text->GetText();
}

TEST_F(GfxDiagnosticsTest, TheChartShowsWithBothFlagsWithItsAverageUnderIt)
{
    m_Renderer = MakeRenderer(0);
    ASSERT_TRUE(m_Renderer);
    const std::shared_ptr<IGfxCustom2D> chart = m_Renderer->GetFrameChartMesh();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->GetRenderOrder(), 65000);

    m_Renderer->EnableDebugFlags(0x2);
    EXPECT_TRUE(m_Renderer->Render());
    EXPECT_FALSE(chart->IsVisible()) << "the chart needs flag 1 too";
    EXPECT_FALSE(FindText("Avg Fps 50"));

    // A new facade's ring holds no frame yet: every frame counts as 20 ms.
    m_Renderer->Shutdown();
    m_Renderer = MakeRenderer(0);
    ASSERT_TRUE(m_Renderer);
    m_Renderer->EnableDebugFlags(0x1);
    EXPECT_TRUE(m_Renderer->Render());
    auto& mesh = dynamic_cast<CGfxCustom2D&>(*m_Renderer->GetFrameChartMesh());
    EXPECT_TRUE(mesh.IsVisible());
    ASSERT_EQ(mesh.GetPositions().size(), 204u);
    EXPECT_EQ(mesh.GetPositions()[0], vec2(1024 - 450, 300));
    EXPECT_EQ(mesh.GetPositions()[5], vec2(1024 - 450 + 2, 375));
    // The average is asked for before the frame's layout, so the statistics
    // of that frame take its pooled text; from the next frame on it has its own.
    EXPECT_TRUE(m_Renderer->Render());
    IGfxText2D* average = nullptr;
    for (const CGfxDebugOverlay::SText& entry : Overlay().GetTexts())
        if (entry.m_Text->GetText().starts_with("Avg Fps "))
            average = entry.m_Text.get();
    ASSERT_TRUE(average);
    EXPECT_TRUE(average->IsVisible());
    EXPECT_EQ(Translation(*average), vec2(1024 - 400, 480)) << "a text without font has no size to centre";

    m_Renderer->DisableDebugFlags(0x1);
    EXPECT_TRUE(m_Renderer->Render());
    EXPECT_FALSE(mesh.IsVisible());
}

TEST_F(GfxDiagnosticsTest, AFrameRebuildsTheLinesAndShowsTheGreyStripWithItsFlag)
{
    m_Renderer = MakeRenderer(0);
    ASSERT_TRUE(m_Renderer);
    m_Renderer->DrawDebugLine(vec2(1, 2), vec2(3, 4), color(1, 0, 0, 1));
    EXPECT_FALSE(Overlay().GetLineMesh()) << "lines wait for the frame";
    EXPECT_TRUE(m_Renderer->Render());
    ASSERT_TRUE(Overlay().GetLineMesh());
    auto& lines = dynamic_cast<CGfxCustom2D&>(*Overlay().GetLineMesh());
    EXPECT_TRUE(lines.IsVisible());
    EXPECT_EQ(lines.GetPositions(), (std::vector<vec2>{vec2(1, 2), vec2(3, 4)}));
    EXPECT_TRUE(m_Renderer->Render());
    EXPECT_FALSE(lines.IsVisible());

    EXPECT_FALSE(Overlay().GetGreyStrip());
    m_Renderer->EnableDebugFlags(0x4);
    EXPECT_TRUE(m_Renderer->Render());
    ASSERT_TRUE(Overlay().GetGreyStrip());
    EXPECT_TRUE(Overlay().GetGreyStrip()->IsVisible());
    m_Renderer->DisableDebugFlags(0x4);
    EXPECT_TRUE(m_Renderer->Render());
    EXPECT_FALSE(Overlay().GetGreyStrip()->IsVisible());
}

TEST_F(GfxDiagnosticsTest, ASwitchDropsTheOverlaysDrawablesAndTheyComeBackOnNeed)
{
    m_Renderer = MakeRenderer(0);
    ASSERT_TRUE(m_Renderer);
    m_Renderer->EnableDebugFlags(0x4);
    m_Renderer->DrawDebugText("kept?", color(1, 1, 1, 1));
    m_Renderer->DrawDebugLine(vec2(1, 2), vec2(3, 4), color(1, 0, 0, 1));
    EXPECT_TRUE(m_Renderer->Render());
    m_Renderer->DrawDebugLine(vec2(5, 6), vec2(7, 8), color(1, 0, 0, 1));
    ASSERT_TRUE(Overlay().GetLineMesh());
    ASSERT_TRUE(Overlay().GetGreyStrip());

    ASSERT_TRUE(m_Renderer->SetRendererType(-1));
    EXPECT_TRUE(Overlay().GetTexts().empty());
    EXPECT_TRUE(Overlay().GetLines().empty());
    EXPECT_FALSE(Overlay().GetLineMesh());
    EXPECT_FALSE(Overlay().GetGreyStrip());

    m_Renderer->DrawDebugText("again", color(1, 1, 1, 1));
    m_Renderer->DrawDebugLine(vec2(1, 2), vec2(3, 4), color(1, 0, 0, 1));
    EXPECT_TRUE(m_Renderer->Render());
    EXPECT_TRUE(FindText("again"));
    EXPECT_TRUE(Overlay().GetLineMesh());
    EXPECT_TRUE(Overlay().GetGreyStrip());
}

TEST_F(GfxDiagnosticsTest, WithoutABackEndFrameRequestsDoNotPileUp)
{
    m_Renderer = MakeRendererWithoutBackEnd();
    ASSERT_TRUE(m_Renderer);
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 50; ++i) {
            m_Renderer->DrawDebugLine(vec2(0, 0), vec2(1, 1), color(1, 1, 1, 1));
            m_Renderer->DrawDebugText("text", color(1, 1, 1, 1));
        }
        EXPECT_FALSE(m_Renderer->Render());
        EXPECT_TRUE(Overlay().GetLines().empty()) << frame;
        EXPECT_EQ(Overlay().GetUsedTexts(), 0) << frame;
    }
    EXPECT_EQ(Overlay().GetTexts().size(), 50u);
    SetD3D9ModuleFailures(false, false, false);
}

} // namespace
} // namespace Kelvo::GfxTests
