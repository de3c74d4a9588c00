// The chart drawable: series of integer samples kept in a ring, drawn as
// filled areas (stacked by default) over translucent horizontal bands, for
// developer overlays.
#pragma once

#include "core/base/MathTypes.h"
#include "graphics/GfxIndexBufferManager.h"
#include "graphics/GfxObject2D.h"
#include "graphics/GfxVertexBufferManager.h"
#include "graphics/interface/IGfxObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

// One vertex of format 0x05: position and ARGB colour.
struct SGfxColouredVertex
{
    float x, y, z;
    std::uint32_t diffuse;
};
static_assert(sizeof(SGfxColouredVertex) == 16);

// The samples of every series in a ring of rows, one row per sample, and the
// series' colours. The cursor is the row the next values go to.
class CGfxChartSeries
{
public:
    // seriesCount white series of sampleCount zeros; cursor 0.
    void Setup(std::uint32_t seriesCount, std::uint32_t sampleCount);
    // False for a series not below the count, or without samples.
    bool SetValue(std::uint32_t series, std::int32_t value);
    // Copies the cursor's row into the next count - 1 rows, then moves the
    // cursor count rows on; without samples nothing changes.
    void Advance(std::uint32_t count);
    // White for a series not below the count.
    const color& GetColor(std::uint32_t series) const;
    // False for a series not below the count.
    bool SetColor(std::uint32_t series, const color& fill);

    std::int32_t GetValue(std::uint32_t row, std::uint32_t series) const
    {
        return m_Values[std::size_t(row) * m_SeriesCount + series];
    }
    // The row drawn in a column: column 0 (left) is the oldest sample.
    std::uint32_t GetRowOfColumn(std::uint32_t column) const { return (m_Cursor + column) % m_SampleCount; }
    std::uint32_t GetSeriesCount() const { return m_SeriesCount; }
    std::uint32_t GetSampleCount() const { return m_SampleCount; }
    std::uint32_t GetCursor() const { return m_Cursor; }

private:
    std::uint32_t m_SeriesCount = 0;
    std::uint32_t m_SampleCount = 0;
    std::uint32_t m_Cursor = 0;
    std::vector<color> m_Colors;
    std::vector<std::int32_t> m_Values;
};

// How a chart draws its series: its size in scene units, the value range
// (only max - min scales; the base line is value 0), the band count, and
// whether each series stands on the one before it.
struct SGfxChartShape
{
    float width = 300.0f;
    float height = 200.0f;
    std::int32_t minValue = 0;
    std::int32_t maxValue = 60;
    std::uint32_t bands = 6;
    bool stacked = true;
};

// The bands' colour: white at 60 % opacity.
constexpr color kChartGridColor{1.0f, 1.0f, 1.0f, 0.6f};

// Four vertices per band, two per sample of each series.
std::uint32_t GetChartVertexCount(std::uint32_t seriesCount, std::uint32_t sampleCount, std::uint32_t bands);
// Two triangles per band and, from two samples on, per segment of a series.
std::uint32_t GetChartTriangleCount(std::uint32_t seriesCount, std::uint32_t sampleCount, std::uint32_t bands);

// Bands first, each reaching one unit into the next; then for each column,
// oldest sample first, each series' top and the line it stands on.
void BuildChartVertices(const CGfxChartSeries& series, const SGfxChartShape& shape,
                        std::vector<SGfxColouredVertex>& vertices);
// The bands' quads, then a quad per series between neighbouring columns.
void BuildChartIndices(std::uint32_t seriesCount, std::uint32_t sampleCount, std::uint32_t bands,
                       std::vector<std::uint16_t>& indices);

// Draws with its own series and band colours and the renderer's current
// blending: the tint and blend mode of a 2D drawable do not apply. Its
// geometry is rebuilt at every PrepareRender while it is active.
class CGfxChart2D : public CGfxObject2D, public IGfxChart2D
{
public:
    static constexpr std::uint32_t kVertexFormat = 0x05;

    CGfxChart2D() = default;
    ~CGfxChart2D() override;

    bool Setup(std::uint32_t seriesCount, std::uint32_t sampleCount) override;
    bool SetValue(std::uint32_t series, std::int32_t value) override;
    bool Advance(std::uint32_t count) override;
    bool IsStacked() override { return m_Shape.stacked; }
    bool SetStacked(bool stacked) override;
    const color& GetSeriesColor(std::uint32_t series) override { return m_Series.GetColor(series); }
    bool SetSeriesColor(std::uint32_t series, const color& fill) override;
    std::int32_t GetMinValue() override { return m_Shape.minValue; }
    bool SetMinValue(std::int32_t value) override;
    std::int32_t GetMaxValue() override { return m_Shape.maxValue; }
    bool SetMaxValue(std::int32_t value) override;
    std::uint32_t GetGridLineCount() override { return m_Shape.bands; }
    bool SetGridLineCount(std::uint32_t count) override;
    float GetChartWidth() override { return m_Shape.width; }
    bool SetChartWidth(float width) override;
    float GetChartHeight() override { return m_Shape.height; }
    bool SetChartHeight(float height) override;

    // Visible and active: no alpha rule.
    bool IsRenderable() override;
    bool PrepareRender(const std::shared_ptr<IRenderer>& renderer) override;
    // One indexed draw of bands and areas; false without both blocks.
    bool Render(const std::shared_ptr<IRenderer>& renderer) override;
    bool OnActivate() override;
    bool OnDeactivate() override;
    bool OnRendererSwitched() override;

    const CGfxChartSeries& GetSeries() const { return m_Series; }
    const CGfxVertexBlock& GetVertexBlock() const { return m_Vertices; }
    const CGfxIndexBlock& GetIndexBlock() const { return m_Indices; }

private:
    // Neither clears its block's dirty flag.
    void BuildVertices();
    void BuildIndices();

    CGfxVertexBlock m_Vertices;
    CGfxIndexBlock m_Indices;
    CGfxChartSeries m_Series;
    SGfxChartShape m_Shape;
};

} // namespace Kelvo
