#include "graphics/GfxChart2D.h"

#include <algorithm>

namespace Kelvo {
namespace {

constexpr color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

std::uint32_t SegmentCount(std::uint32_t sampleCount)
{
    return sampleCount < 2 ? 0 : sampleCount - 1;
}

} // namespace

void CGfxChartSeries::Setup(std::uint32_t seriesCount, std::uint32_t sampleCount)
{
    m_SeriesCount = seriesCount;
    m_SampleCount = sampleCount;
    m_Cursor = 0;
    m_Colors.assign(seriesCount, kWhite);
    m_Values.assign(std::size_t(seriesCount) * sampleCount, 0);
}

bool CGfxChartSeries::SetValue(std::uint32_t series, std::int32_t value)
{
    // Without samples there is no row to write to.
    if (series >= m_SeriesCount || m_SampleCount == 0)
        return false;
    m_Values[std::size_t(m_Cursor) * m_SeriesCount + series] = value;
    return true;
}

void CGfxChartSeries::Advance(std::uint32_t count)
{
    if (m_SampleCount == 0)
        return;
    // Past S - 1 copies every row already holds the cursor's row.
    const std::uint32_t copies = std::min(count == 0 ? 0 : count - 1, m_SampleCount - 1);
    const auto row = m_Values.begin() + std::ptrdiff_t(m_Cursor) * m_SeriesCount;
    for (std::uint32_t k = 1; k <= copies; ++k) {
        const std::uint32_t target = static_cast<std::uint32_t>((std::uint64_t(m_Cursor) + k) % m_SampleCount);
        std::copy(row, row + m_SeriesCount, m_Values.begin() + std::ptrdiff_t(target) * m_SeriesCount);
    }
    m_Cursor = static_cast<std::uint32_t>((std::uint64_t(m_Cursor) + count) % m_SampleCount);
}

const color& CGfxChartSeries::GetColor(std::uint32_t series) const
{
    static constexpr color s_White = kWhite;
    return series < m_SeriesCount ? m_Colors[series] : s_White;
}

bool CGfxChartSeries::SetColor(std::uint32_t series, const color& fill)
{
    if (series >= m_SeriesCount)
        return false;
    m_Colors[series] = fill;
    return true;
}

std::uint32_t GetChartVertexCount(std::uint32_t seriesCount, std::uint32_t sampleCount, std::uint32_t bands)
{
    return 2 * (sampleCount * seriesCount + 2 * bands);
}

std::uint32_t GetChartTriangleCount(std::uint32_t seriesCount, std::uint32_t sampleCount, std::uint32_t bands)
{
    return 2 * bands + 2 * SegmentCount(sampleCount) * seriesCount;
}

void BuildChartVertices(const CGfxChartSeries& series, const SGfxChartShape& shape,
                        std::vector<SGfxColouredVertex>& vertices)
{
    const std::uint32_t bands = shape.bands;
    const std::uint32_t samples = series.GetSampleCount();
    const std::uint32_t count = series.GetSeriesCount();
    const float width = shape.width;
    const float height = shape.height;
    vertices.resize(GetChartVertexCount(count, samples, bands));
    auto out = vertices.begin();

    const std::uint32_t grid = kChartGridColor.ToARGB();
    for (std::uint32_t k = 0; k < bands; ++k) {
        const float top = height * float(k) / float(bands);
        const float bottom = height * float(k + 1) / float(bands) + 1.0f;
        *out++ = {0.0f, top, 0.0f, grid};
        *out++ = {width, top, 0.0f, grid};
        *out++ = {0.0f, bottom, 0.0f, grid};
        *out++ = {width, bottom, 0.0f, grid};
    }

    // Only the span of the range scales; the base line is value 0.
    const float span = float(std::int64_t(shape.maxValue) - shape.minValue);
    for (std::uint32_t column = 0; column < samples; ++column) {
        const std::uint32_t row = series.GetRowOfColumn(column);
        const float x = samples > 1 ? width * float(column) / float(samples - 1) : 0.0f;
        float base = height;
        for (std::uint32_t j = 0; j < count; ++j) {
            const float top = base - float(series.GetValue(row, j)) * height / span;
            const std::uint32_t fill = series.GetColor(j).ToARGB();
            *out++ = {x, top, 0.0f, fill};
            *out++ = {x, base, 0.0f, fill};
            if (shape.stacked)
                base = top;
        }
    }
}

void BuildChartIndices(std::uint32_t seriesCount, std::uint32_t sampleCount, std::uint32_t bands,
                       std::vector<std::uint16_t>& indices)
{
    indices.clear();
    indices.reserve(3 * std::size_t(GetChartTriangleCount(seriesCount, sampleCount, bands)));
    const auto add = [&indices](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(static_cast<std::uint16_t>(a));
        indices.push_back(static_cast<std::uint16_t>(b));
        indices.push_back(static_cast<std::uint16_t>(c));
    };
    for (std::uint32_t k = 0; k < bands; ++k) {
        add(4 * k, 4 * k + 1, 4 * k + 2);
        add(4 * k + 2, 4 * k + 1, 4 * k + 3);
    }
    for (std::uint32_t i = 0; i < SegmentCount(sampleCount); ++i) {
        for (std::uint32_t j = 0; j < seriesCount; ++j) {
            const std::uint32_t a = 4 * bands + 2 * (i * seriesCount + j);
            const std::uint32_t b = a + 2 * seriesCount;
            add(a + 1, b + 1, a);
            add(a, b + 1, b);
        }
    }
}

} // namespace Kelvo
