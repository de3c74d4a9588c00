// What the facade's developer aids compute: the statistics overlay's lines,
// the frame-time chart's mesh and average, and the console command's words.
#pragma once

#include "newrenderer/Source/LowLevel/RendererFrameStats.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

class IGfxCustom2D;

// Debug-draw flags of the diagnostics: 1 the statistics overlay (and the
// chart's precondition), 2 the frame-time chart.
constexpr std::uint32_t kGfxStatisticsFlag = 0x1;
constexpr std::uint32_t kGfxFrameChartFlag = 0x2;

constexpr std::size_t kGfxFrameTimeSlots = 200;
using GfxFrameTimes = std::array<float, kGfxFrameTimeSlots>;

// The statistics overlay is this far left of the target's right edge, the
// chart's box this far.
constexpr std::int32_t kGfxStatisticsInset = 280;
constexpr std::int32_t kGfxFrameChartInset = 450;

struct SGfxStatisticsLine
{
    std::int32_t m_X = 0;
    std::int32_t m_Y = 0;
    std::string m_Text;

    bool operator==(const SGfxStatisticsLine&) const = default;
};

// The back end's display name by its kind; empty for kinds without one.
std::string RendererKindName(std::int32_t kind);

// The overlay's lines for a back end of the kind, their headings at x and
// the values indented under them, 15 pixels apart from y 0 down.
std::vector<SGfxStatisticsLine> MakeStatisticsLines(const SRendererFrameStats& stats, std::int32_t kind,
                                                    std::int32_t x);

// Rebuilds the chart mesh as lines: an open-topped box from (x0, 300) to
// (x0 + 400, 450) and the frame rate of each frame, oldest (at `next`, the
// slot written next) first, 2 pixels apart, 100 frames a second at the
// box's top. A zero time stands for a frame of 20 ms. Answers the average
// frame rate.
float BuildFrameChart(IGfxCustom2D& mesh, const GfxFrameTimes& microseconds, std::int32_t next, float x0);

// "Avg Fps " and the average truncated to a whole number.
std::string FormatAverageFps(float average);

// The console line without its leading spaces, lower-cased and cut at every
// further space (two spaces in a row give an empty word); none when nothing
// is left.
std::vector<std::string> SplitCommandWords(const std::string& line);

// The back-end kind that "switch" names with the word; false for words
// naming none.
bool RendererKindOfWord(const std::string& word, std::int32_t& kind);

} // namespace Kelvo
