#include "core/engine/Curve.h"

#include "core/filesystem/Stream.h"
#include "core/base/Log.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

constexpr int32_t kSplineType = 1;
// Bytes of a spline record after its size value, besides the points.
constexpr uint32_t kRecordFixedSize = 52;

const vec2 kZeroPoint{};

bool ReadFloat(IStreamReader& reader, float& value)
{
    return reader.ReadFloat(value) == 4;
}

} // namespace

CCurve::CCurve(const std::string& name, const std::string& packName) : m_Name(name), m_PackName(packName)
{
    ResetTable(kMinTableSize);
}

CCurve::~CCurve() = default;

const std::string& CCurve::GetName()
{
    return m_Name;
}

std::string CCurve::GetPackName()
{
    return m_PackName;
}

int32_t CCurve::GetType()
{
    return 0;
}

float CCurve::GetMinX()
{
    return m_MinX.load();
}

float CCurve::GetMaxX()
{
    return m_MaxX.load();
}

float CCurve::GetMinY()
{
    return m_MinY.load();
}

float CCurve::GetMaxY()
{
    return m_MaxY.load();
}

float CCurve::Evaluate(float)
{
    return 0.0f;
}

float CCurve::GetValue(float x)
{
    std::lock_guard lock(m_TableLock);
    return m_Table->ValueAt(x);
}

std::shared_ptr<const SCurveTable> CCurve::GetTable()
{
    std::lock_guard lock(m_TableLock);
    return m_Table;
}

void CCurve::BuildTable(uint32_t size)
{
    ScopedLock lock(m_Lock);
    if (size > kTableSizeLimit) {
        Log("Curve %s: table size %u cut to %u", m_Name.c_str(), size, kTableSizeLimit);
        size = kTableSizeLimit;
    }
    SCurveTable table;
    table.minX = m_MinX.load();
    table.maxX = m_MaxX.load();
    if (size > 1) {
        const float a = table.minX;
        const float b = table.maxX;
        table.values.reserve(size);
        for (uint32_t j = 0; j + 1 < size; ++j)
            table.values.push_back(Evaluate(a + static_cast<float>(j) * (b - a) / static_cast<float>(size - 1)));
        table.values.push_back(Evaluate(b));
    }
    PublishTable(std::move(table));
}

uint32_t CCurve::GetTableSize()
{
    std::lock_guard lock(m_TableLock);
    return static_cast<uint32_t>(m_Table->values.size());
}

void CCurve::ResetTable(uint32_t size)
{
    SCurveTable table;
    table.minX = m_MinX.load();
    table.maxX = m_MaxX.load();
    table.values.assign(size, 0.0f);
    PublishTable(std::move(table));
}

void CCurve::PublishTable(SCurveTable table)
{
    std::shared_ptr<const SCurveTable> published = std::make_shared<const SCurveTable>(std::move(table));
    {
        std::lock_guard lock(m_TableLock);
        m_Table.swap(published);
    }
    // The old table goes here, outside the lock, unless a reader still holds it.
}

void CCurve::SetRanges(float minX, float maxX, float minY, float maxY)
{
    m_MinX.store(minX);
    m_MaxX.store(maxX);
    m_MinY.store(minY);
    m_MaxY.store(maxY);
}

void CCurve::Load(std::shared_ptr<IStreamReader>) {}
void CCurve::Save(std::shared_ptr<IStreamWriter>) {}
void CCurve::AddPoint(const vec2&) {}
void CCurve::SetPoint(uint32_t, const vec2&, bool) {}
void CCurve::RemovePoint(uint32_t) {}

const vec2& CCurve::GetPoint(uint32_t)
{
    return kZeroPoint;
}

uint32_t CCurve::GetPointCount()
{
    return 0;
}

void CCurve::Refresh(bool) {}

int32_t CCatmulRomSpline::GetType()
{
    return kSplineType;
}

float CCatmulRomSpline::Evaluate(float x)
{
    ScopedLock lock(m_Lock);
    if (m_Points.empty())
        return 0.0f;
    const auto found =
        std::find_if(m_Points.begin(), m_Points.end(), [x](const vec2& point) { return !(point.x < x); });
    if (found == m_Points.begin())
        return m_Points.front().y;
    if (found == m_Points.end())
        return m_Points.back().y;

    const size_t i = static_cast<size_t>(found - m_Points.begin());
    const size_t last = m_Points.size() - 1;
    const vec2& p0 = m_Points[i >= 2 ? i - 2 : 0];
    const vec2& p1 = m_Points[i - 1];
    const vec2& p2 = m_Points[i];
    const vec2& p3 = m_Points[std::min(i + 1, last)];
    // p1.x < x <= p2.x here, so the span is never zero for ordered points;
    // points left unsorted by SetPoint may still give an empty span.
    const float span = p2.x - p1.x;
    if (!(span > 0.0f))
        return p2.y;
    const float t = (x - p1.x) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p0.y * (-t3 + 2.0f * t2 - t) + p1.y * (3.0f * t3 - 5.0f * t2 + 2.0f) +
            p2.y * (-3.0f * t3 + 4.0f * t2 + t) + p3.y * (t3 - t2)) *
           0.5f;
}

void CCatmulRomSpline::Load(std::shared_ptr<IStreamReader> reader)
{
    if (reader)
        LoadRecord(*reader);
}

bool CCatmulRomSpline::LoadRecord(IStreamReader& reader)
{
    ScopedLock lock(m_Lock);
    std::string name;
    uint32_t tableSize = 0;
    float ranges[4] = {};
    uint32_t count = 0;
    if (reader.ReadString(name) < 4 || reader.ReadUInt(tableSize) != 4)
        return false;
    for (float& range : ranges)
        if (!ReadFloat(reader, range))
            return false;
    if (reader.ReadUInt(count) != 4)
        return false;
    const uint32_t position = reader.GetPosition();
    const uint32_t left = reader.GetSize() > position ? reader.GetSize() - position : 0;
    if (tableSize > kTableSizeLimit || count > left / 8) {
        Log("Curve %s: impossible sizes (table %u, %u points) in %s", name.c_str(), tableSize, count,
            reader.GetName().c_str());
        return false;
    }
    std::vector<vec2> points(count);
    for (vec2& point : points)
        if (!ReadFloat(reader, point.x) || !ReadFloat(reader, point.y))
            return false;

    m_Name = std::move(name);
    SetRanges(ranges[0], ranges[1], ranges[2], ranges[3]);
    m_Points = std::move(points);
    ResetTable(tableSize);
    if (!m_Points.empty())
        BuildTable(tableSize);
    return true;
}

void CCatmulRomSpline::Save(std::shared_ptr<IStreamWriter> writer)
{
    if (!writer)
        return;
    ScopedLock lock(m_Lock);
    const uint32_t count = static_cast<uint32_t>(m_Points.size());
    writer->WriteUInt(static_cast<uint32_t>(GetType()));
    writer->WriteUInt(8 * count + kRecordFixedSize);
    writer->WriteString(m_Name);
    writer->WriteUInt(GetTableSize());
    writer->WriteFloat(GetMinX());
    writer->WriteFloat(GetMaxX());
    writer->WriteFloat(GetMinY());
    writer->WriteFloat(GetMaxY());
    writer->WriteUInt(count);
    for (const vec2& point : m_Points) {
        writer->WriteFloat(point.x);
        writer->WriteFloat(point.y);
    }
}

void CCatmulRomSpline::SortPoints()
{
    std::sort(m_Points.begin(), m_Points.end(), [](const vec2& a, const vec2& b) { return a.x < b.x; });
}

void CCatmulRomSpline::UpdateBounds()
{
    if (m_Points.empty()) {
        SetRanges(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const auto [lowest, highest] =
        std::minmax_element(m_Points.begin(), m_Points.end(), [](const vec2& a, const vec2& b) { return a.y < b.y; });
    SetRanges(m_Points.front().x, m_Points.back().x, lowest->y, highest->y);
}

void CCatmulRomSpline::AddPoint(const vec2& point)
{
    ScopedLock lock(m_Lock);
    m_Points.push_back(point);
    SortPoints();
    UpdateBounds();
    BuildTable(GetTableSize());
}

void CCatmulRomSpline::SetPoint(uint32_t index, const vec2& point, bool resort)
{
    ScopedLock lock(m_Lock);
    if (index >= m_Points.size())
        m_Points.resize(static_cast<size_t>(index) + 1);
    m_Points[index] = point;
    if (!resort)
        return;
    SortPoints();
    UpdateBounds();
    BuildTable(GetTableSize());
}

void CCatmulRomSpline::RemovePoint(uint32_t index)
{
    ScopedLock lock(m_Lock);
    if (index >= m_Points.size())
        return;
    m_Points.erase(m_Points.begin() + index);
    UpdateBounds();
    BuildTable(GetTableSize());
}

const vec2& CCatmulRomSpline::GetPoint(uint32_t index)
{
    ScopedLock lock(m_Lock);
    return index < m_Points.size() ? m_Points[index] : kZeroPoint;
}

uint32_t CCatmulRomSpline::GetPointCount()
{
    ScopedLock lock(m_Lock);
    return static_cast<uint32_t>(m_Points.size());
}

bool CCatmulRomSpline::NeedsFinerTable()
{
    for (size_t j = 0; j < m_Points.size(); ++j) {
        const vec2& point = m_Points[j];
        if (std::fabs(point.y - Evaluate(point.x)) > kTolerance)
            return true;
        if (j + 1 == m_Points.size())
            break;
        const vec2& next = m_Points[j + 1];
        if (std::fabs((point.y + next.y) * 0.5f - Evaluate((point.x + next.x) * 0.5f)) > kTolerance)
            return true;
    }
    return false;
}

void CCatmulRomSpline::Refresh(bool adaptive)
{
    ScopedLock lock(m_Lock);
    SortPoints();
    UpdateBounds();
    uint32_t size = adaptive ? kMinTableSize : GetTableSize();
    for (;;) {
        BuildTable(size);
        if (!adaptive || size >= kMaxTableSize || !NeedsFinerTable())
            break;
        ++size;
    }
}

} // namespace Kelvo
