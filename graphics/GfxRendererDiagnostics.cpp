// The facade's developer aids: the statistics overlay, the frame-time chart
// and the console commands.
#include "graphics/GfxRendererDiagnostics.h"

#include "core/base/MathUtils.h"
#include "core/base/TextConversions.h"
#include "graphics/GfxRenderer.h"
#include "graphics/interface/IGfxObject.h"
#include "newrenderer/Source/LowLevel/RendererResources.h"

#include <algorithm>

namespace Kelvo {

namespace {

constexpr auto kLineList = static_cast<std::int32_t>(PrimitiveType::LineList);
constexpr std::int32_t kBlendOpaque = 0;
constexpr float kChartTop = 300.0f;
constexpr float kChartBottom = 450.0f;
constexpr float kChartWidth = 400.0f;
// A frame rate of this many frames a second reaches the box's top.
constexpr float kChartFullScale = 100.0f;
// What a frame of unknown length counts as.
constexpr float kUnknownFrameSeconds = 0.02f;
constexpr float kAverageTextY = 480.0f;
constexpr float kAverageTextInset = 400.0f;
const color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

std::string Number(std::uint32_t value)
{
    return std::to_string(static_cast<std::int32_t>(value));
}

std::string Kilobytes(std::uint32_t bytes)
{
    return Number(bytes >> 10);
}

} // namespace

std::string RendererKindName(std::int32_t kind)
{
    switch (static_cast<RendererType>(kind)) {
    case RendererType::DirectX9:
        return "DirectX 9";
    case RendererType::OpenGl:
        return "Open Gl";
    case RendererType::OpenGlShader:
        return "Open Gl Shader";
    case RendererType::DirectX10:
        return "DirectX 10";
    case RendererType::DirectX11:
        return "DirectX 11";
    default:
        return {};
    }
}

std::vector<SGfxStatisticsLine> MakeStatisticsLines(const SRendererFrameStats& stats, std::int32_t kind,
                                                    std::int32_t x)
{
    const std::int32_t indented = x + 40;
    std::vector<SGfxStatisticsLine> lines;
    const auto add = [&lines](std::int32_t lineX, std::string text) {
        const auto y = static_cast<std::int32_t>(lines.size()) * 15;
        lines.push_back({lineX, y, std::move(text)});
    };
    // A heading with the memory and the count under it.
    const auto group = [&](const char* heading, const SCountAndBytes& counted) {
        add(x, heading);
        add(indented, "Memory : " + Kilobytes(counted.bytes) + " KB");
        add(indented, "Count  : " + Number(counted.count));
    };

    add(x, "Renderer : " + RendererKindName(kind));
    group("Texture usage stats :", stats.texturesUsed);
    // Cached textures are counted among the live ones; the overlay shows them apart.
    add(x, "Texture total stats :");
    add(indented, "Memory : " + Kilobytes(stats.texturesAlive.bytes - stats.textureCacheBytes) + " KB (+ " +
                      Kilobytes(stats.textureCacheBytes) + " KB on stack)");
    add(indented, "Count  : " + Number(stats.texturesAlive.count - stats.textureCacheCount) + " (+ " +
                      Number(stats.textureCacheCount) + " on stack)");
    group("Vertex buffer usage stats :", stats.vertexBuffersUsed);
    group("Vertex buffer total stats :", stats.vertexBuffersAlive);
    group("Index buffer usage stats :", stats.indexBuffersUsed);
    group("Index buffer total stats :", stats.indexBuffersAlive);
    return lines;
}

float BuildFrameChart(IGfxCustom2D& mesh, const GfxFrameTimes& microseconds, std::int32_t next, float x0)
{
    const float x1 = x0 + kChartWidth;
    mesh.Begin(kLineList);
    mesh.AddVertex(x0, kChartTop);
    mesh.AddVertex(x0, kChartBottom);
    mesh.AddVertex(x1, kChartBottom);
    mesh.AddVertex(x1, kChartTop);
    // Left, bottom and right sides: the top stays open for fast frames.
    for (std::int32_t index : {0, 1, 1, 2, 3, 2})
        mesh.AddIndex(index);
    mesh.SetBlendMode(kBlendOpaque);
    mesh.SetDrawFlagA(false);

    const std::size_t slots = microseconds.size();
    const std::size_t oldest = static_cast<std::size_t>(next) % slots;
    float sum = 0.0f;
    for (std::size_t j = 0; j < slots; ++j) {
        const float sample = microseconds[(oldest + j) % slots];
        const float seconds = sample == 0.0f ? kUnknownFrameSeconds : sample * 0.000001f;
        const float fps = 1.0f / seconds;
        sum += fps;
        const float y = kChartBottom - fps / kChartFullScale * (kChartBottom - kChartTop);
        mesh.AddVertex(x0 + 2.0f * static_cast<float>(j), y);
        if (j >= 1) {
            mesh.AddIndex(static_cast<std::int32_t>(3 + j));
            mesh.AddIndex(static_cast<std::int32_t>(4 + j));
        }
    }
    mesh.End();
    return sum / static_cast<float>(slots);
}

std::string FormatAverageFps(float average)
{
    // Truncated toward zero; out-of-range averages saturate instead of being
    // undefined.
    return "Avg Fps " + std::to_string(TruncateToInt32(average));
}

std::vector<std::string> SplitCommandWords(const std::string& line)
{
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    std::string lowered = line.substr(start);
    ToLowerAscii(lowered);
    std::vector<std::string> words;
    SplitByChar(lowered, ' ', words);
    return words;
}

bool RendererKindOfWord(const std::string& word, std::int32_t& kind)
{
    static const std::pair<const char*, RendererType> kKinds[] = {
        {"dx9", RendererType::DirectX9},  {"dx10", RendererType::DirectX10},   {"dx11", RendererType::DirectX11},
        {"gl", RendererType::OpenGl},     {"glsl", RendererType::OpenGlShader}, {"null", RendererType::Null}};
    for (const auto& [name, value] : kKinds) {
        if (word == name) {
            kind = static_cast<std::int32_t>(value);
            return true;
        }
    }
    return false;
}

std::int32_t CGfxRenderer::CurrentTargetWidth()
{
    const std::shared_ptr<IRenderTarget> target = m_BackEnd ? m_BackEnd->GetRenderTarget() : nullptr;
    return target ? static_cast<std::int32_t>(target->GetWidth()) : 0;
}

void CGfxRenderer::DrawStatistics()
{
    if (!IsDebugFlagSet(kGfxStatisticsFlag) || !m_BackEnd)
        return;
    const SRendererFrameStats stats = m_BackEnd->GetFrameStats();
    const auto kind = static_cast<std::int32_t>(m_BackEnd->GetRendererType());
    const std::int32_t x = CurrentTargetWidth() - kGfxStatisticsInset;
    // Read as 16-bit coordinates, as every debug text's are.
    for (const SGfxStatisticsLine& line : MakeStatisticsLines(stats, kind, x))
        DrawDebugTextAt(line.m_Text, kWhite, static_cast<std::uint16_t>(line.m_X),
                        static_cast<std::uint16_t>(line.m_Y));
}

void CGfxRenderer::UpdateFrameChart()
{
    if (!m_FrameChartMesh)
        return;
    // The chart belongs to the statistics overlay: it needs both flags.
    m_FrameChartMesh->SetVisible(IsDebugFlagSet(kGfxStatisticsFlag) && IsDebugFlagSet(kGfxFrameChartFlag));
    if (!m_FrameChartMesh->IsVisible())
        return;
    const float width = static_cast<float>(CurrentTargetWidth());
    const float average = BuildFrameChart(*m_FrameChartMesh, m_FrameTimes, m_FrameTimeIndex,
                                          width - static_cast<float>(kGfxFrameChartInset));
    DrawDebugTextCentered(vec2(width - kAverageTextInset, kAverageTextY), FormatAverageFps(average), kWhite);
}

bool CGfxRenderer::ExecuteCommand(const std::string& line)
{
    const std::vector<std::string> words = SplitCommandWords(line);
    if (words.empty())
        return false;
    const std::string& command = words[0];
    if (command == "switch") {
        std::int32_t kind = 0;
        return words.size() > 1 && RendererKindOfWord(words[1], kind) && SetRendererType(kind);
    }
    if (command == "fpschart") {
        ToggleDebugFlag(kGfxFrameChartFlag);
    } else if (command == "vsync") {
        // The back end's own setting flips; the facade's stays as it was.
        if (m_BackEnd)
            m_BackEnd->EnableVSync(!m_BackEnd->IsVSyncEnabled());
    } else if (command == "disable") {
        DisableRendering();
    } else if (command == "enable") {
        RestoreRenderer();
    }
    return false;
}

} // namespace Kelvo
