#include "graphics/GfxChart2D.h"

#include "newrenderer/Source/LowLevel/IRenderer.h"

#include <algorithm>

namespace Kelvo {
namespace {

// Shared by every chart: steady drawing allocates nothing.
std::vector<SGfxColouredVertex>& VertexScratch()
{
    static std::vector<SGfxColouredVertex> s_Vertices;
    return s_Vertices;
}

std::vector<std::uint16_t>& IndexScratch()
{
    static std::vector<std::uint16_t> s_Indices;
    return s_Indices;
}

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

CGfxChart2D::~CGfxChart2D()
{
    m_Vertices.Free();
    m_Indices.Free();
}

bool CGfxChart2D::Setup(std::uint32_t seriesCount, std::uint32_t sampleCount)
{
    m_Series.Setup(seriesCount, sampleCount);
    m_Vertices.SetDirty();
    m_Indices.SetDirty();
    return true;
}

bool CGfxChart2D::SetValue(std::uint32_t series, std::int32_t value)
{
    if (!m_Series.SetValue(series, value))
        return false;
    m_Vertices.SetDirty();
    return true;
}

bool CGfxChart2D::Advance(std::uint32_t count)
{
    m_Series.Advance(count);
    m_Vertices.SetDirty();
    return true;
}

bool CGfxChart2D::SetStacked(bool stacked)
{
    m_Shape.stacked = stacked;
    m_Vertices.SetDirty();
    return true;
}

bool CGfxChart2D::SetSeriesColor(std::uint32_t series, const color& fill)
{
    if (!m_Series.SetColor(series, fill))
        return false;
    m_Vertices.SetDirty();
    return true;
}

bool CGfxChart2D::SetMinValue(std::int32_t value)
{
    m_Shape.minValue = value;
    m_Vertices.SetDirty();
    return true;
}

bool CGfxChart2D::SetMaxValue(std::int32_t value)
{
    m_Shape.maxValue = value;
    m_Vertices.SetDirty();
    return true;
}

bool CGfxChart2D::SetGridLineCount(std::uint32_t count)
{
    m_Shape.bands = count;
    m_Vertices.SetDirty();
    return true;
}

bool CGfxChart2D::SetChartWidth(float width)
{
    m_Shape.width = width;
    m_Vertices.SetDirty();
    return true;
}

bool CGfxChart2D::SetChartHeight(float height)
{
    m_Shape.height = height;
    m_Vertices.SetDirty();
    return true;
}

bool CGfxChart2D::IsRenderable()
{
    return CGfxObject::IsRenderable();
}

bool CGfxChart2D::OnActivate()
{
    CGfxObject2D::OnActivate();
    m_Vertices.SetDirty();
    m_Indices.SetDirty();
    return true;
}

bool CGfxChart2D::OnDeactivate()
{
    CGfxObject2D::OnDeactivate();
    m_Vertices.Free();
    m_Indices.Free();
    return true;
}

bool CGfxChart2D::OnRendererSwitched()
{
    m_Vertices.Free();
    m_Vertices.SetDirty();
    return true;
}

bool CGfxChart2D::PrepareRender(const std::shared_ptr<IRenderer>&)
{
    if (m_Vertices.IsDirty())
        BuildVertices();
    if (m_Indices.IsDirty())
        BuildIndices();
    return true;
}

void CGfxChart2D::BuildVertices()
{
    const auto count = std::int32_t(
        GetChartVertexCount(m_Series.GetSeriesCount(), m_Series.GetSampleCount(), m_Shape.bands));
    if ((!m_Vertices.IsValid() || m_Vertices.GetCount() != count) &&
        !m_Vertices.Allocate(kVertexFormat, count))
        return;
    std::vector<SGfxColouredVertex>& vertices = VertexScratch();
    BuildChartVertices(m_Series, m_Shape, vertices);
    m_Vertices.Write(0, count, vertices.data());
}

void CGfxChart2D::BuildIndices()
{
    std::vector<std::uint16_t>& indices = IndexScratch();
    BuildChartIndices(m_Series.GetSeriesCount(), m_Series.GetSampleCount(), m_Shape.bands, indices);
    const auto count = std::int32_t(indices.size());
    if ((!m_Indices.IsValid() || m_Indices.GetCount() != count) && !m_Indices.Allocate(count, false))
        return;
    m_Indices.Write(0, count, indices.data());
}

bool CGfxChart2D::Render(const std::shared_ptr<IRenderer>& renderer)
{
    if (!renderer || !m_Vertices.IsValid() || !m_Indices.IsValid())
        return false;
    const bool depthTest = renderer->IsZBufferEnabled();
    renderer->SetWorldTransform(GetWorldTransform());
    renderer->EnableZBuffer(false);
    renderer->SetTexture(0, nullptr);
    renderer->SetVertexBuffer(m_Vertices.GetBuffer());
    renderer->SetIndexBuffer(m_Indices.GetBuffer());
    // Never more triangles than the indices built last hold.
    const std::uint32_t triangles =
        std::min(GetChartTriangleCount(m_Series.GetSeriesCount(), m_Series.GetSampleCount(), m_Shape.bands),
                 std::uint32_t(m_Indices.GetCount()) / 3);
    renderer->RenderIndexed(PrimitiveType::TriangleList, std::uint32_t(m_Vertices.GetFirst()),
                            std::uint32_t(m_Vertices.GetCount()), std::uint32_t(m_Indices.GetFirst()), triangles);
    renderer->EnableZBuffer(depthTest);
    return true;
}

} // namespace Kelvo
