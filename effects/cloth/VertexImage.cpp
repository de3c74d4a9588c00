#include "effects/cloth/VertexImage.h"

#include "core/base/Log.h"
#include "graphics/interface/IGfxObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace Kelvo {

namespace {

constexpr float kLineTolerance = 10.0f;

// The tolerant line test makes the row order no strict weak order, which
// std::sort may answer by reading outside the range. A bottom-up merge
// only ever compares elements inside its two runs, whatever the answers.
template <class T, class Less>
void MergeSortSafely(std::vector<T>& items, Less less)
{
    std::vector<T> buffer(items.size());
    for (size_t width = 1; width < items.size(); width *= 2) {
        for (size_t start = 0; start < items.size(); start += 2 * width) {
            const size_t middle = std::min(start + width, items.size());
            const size_t end = std::min(start + 2 * width, items.size());
            std::merge(items.begin() + static_cast<std::ptrdiff_t>(start),
                       items.begin() + static_cast<std::ptrdiff_t>(middle),
                       items.begin() + static_cast<std::ptrdiff_t>(middle),
                       items.begin() + static_cast<std::ptrdiff_t>(end),
                       buffer.begin() + static_cast<std::ptrdiff_t>(start), less);
        }
        items.swap(buffer);
    }
}

// Exactly equal points share a key (both zeros alike); NaN points have none.
bool PointKey(const vec2& point, uint64_t& key)
{
    if (std::isnan(point.x) || std::isnan(point.y))
        return false;
    const float x = point.x + 0.0f;
    const float y = point.y + 0.0f;
    uint32_t bitsX = 0;
    uint32_t bitsY = 0;
    std::memcpy(&bitsX, &x, sizeof(bitsX));
    std::memcpy(&bitsY, &y, sizeof(bitsY));
    key = (static_cast<uint64_t>(bitsX) << 32) | bitsY;
    return true;
}

} // namespace

CVertexImage::CVertexImage(std::shared_ptr<IGfxAnimatedCustom2D> drawable) : m_Drawable(std::move(drawable)) {}

CVertexImage::~CVertexImage() = default;

bool CVertexImage::IsSameLine(float a, float b, float border)
{
    if (a == b)
        return true;
    if (a == 0.0f || b == 0.0f || a == border || b == border)
        return false;
    return std::fabs(a - b) < kLineTolerance;
}

void CVertexImage::Build(const std::vector<vec2>& points, float width, float height)
{
    m_Rows.clear();
    m_Overflow = false;
    if (points.empty())
        return;

    // The first position of each point of the input drives its vertex.
    std::unordered_map<uint64_t, int32_t> firstIndex;
    for (size_t i = 0; i < points.size(); ++i) {
        uint64_t key = 0;
        if (PointKey(points[i], key))
            firstIndex.emplace(key, static_cast<int32_t>(i));
    }
    const auto indexOf = [&](const vec2& point) {
        uint64_t key = 0;
        if (PointKey(point, key))
            if (const auto found = firstIndex.find(key); found != firstIndex.end())
                return found->second;
        return static_cast<int32_t>(points.size());
    };

    std::vector<vec2> sorted = points;
    sorted.push_back({0.0f, 0.0f});
    sorted.push_back({width, height});
    MergeSortSafely(sorted, [height](const vec2& a, const vec2& b) {
        if (IsSameLine(a.y, b.y, height))
            return a.x < b.x;
        return a.y < b.y;
    });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i == 0 || !IsSameLine(sorted[i].y, sorted[i - 1].y, height))
            m_Rows.emplace_back();
        SVertex vertex;
        vertex.x = sorted[i].x;
        vertex.y = sorted[i].y;
        vertex.index = indexOf(sorted[i]);
        m_Rows.back().push_back(vertex);
    }

    // Every row gets a vertex in every column some row has. A point set
    // that would need more fillers than any drawable mesh holds stops here.
    const size_t vertexLimit = 4 * kMaxQuads + 2 * sorted.size();
    size_t vertexCount = sorted.size();
    for (size_t r = 0; r < m_Rows.size() && !m_Overflow; ++r) {
        for (size_t k = 0; k < m_Rows[r].size(); ++k) {
            const float x = m_Rows[r][k].x;
            for (size_t g = 0; g < m_Rows.size(); ++g) {
                if (g == r)
                    continue;
                Row& other = m_Rows[g];
                SVertex filler;
                filler.x = x;
                size_t at = 0;
                bool insert = false;
                bool hasColumn = false;
                for (; at < other.size(); ++at) {
                    if (IsSameLine(other[at].x, x, width)) {
                        hasColumn = true;
                        break;
                    }
                    if (other[at].x - x > kLineTolerance) {
                        insert = true;
                        break;
                    }
                }
                if (hasColumn)
                    continue;
                if (++vertexCount > vertexLimit) {
                    m_Overflow = true;
                    return;
                }
                if (insert) {
                    filler.y = other[at].y;
                    other.insert(other.begin() + static_cast<std::ptrdiff_t>(at), filler);
                } else {
                    filler.y = other.back().y;
                    other.push_back(filler);
                }
            }
        }
    }
}

bool CVertexImage::Validate()
{
    bool valid = !m_Overflow;
    if (m_Overflow)
        Log("A cloth's points need more vertices than a mesh holds");
    for (size_t i = 1; i < m_Rows.size() && valid; ++i)
        valid = m_Rows[i].size() == m_Rows[i - 1].size();
    if (valid && m_Rows.size() > 1 && !m_Rows[0].empty() &&
        static_cast<uint64_t>(m_Rows.size() - 1) * (m_Rows[0].size() - 1) > kMaxQuads) {
        Log("A cloth mesh of %zu x %zu vertices is more than its indices reach", m_Rows[0].size(), m_Rows.size());
        valid = false;
    }
    if (!valid) {
        m_Rows.clear();
        m_Drawable.reset();
    }
    return valid;
}

void CVertexImage::ComputeTexCoords(float width, float height)
{
    for (Row& row : m_Rows)
        for (SVertex& vertex : row) {
            vertex.u = vertex.x / width;
            vertex.v = vertex.y / height;
        }
}

void CVertexImage::Upload(bool first)
{
    if (!m_Drawable)
        return;
    IGfxAnimatedCustom2D& mesh = *m_Drawable;
    if (first)
        mesh.Begin(1);
    else
        mesh.BeginUpdate();
    int32_t n = 0;
    for (size_t i = 0; i + 1 < m_Rows.size(); ++i) {
        const Row& top = m_Rows[i];
        const Row& bottom = m_Rows[i + 1];
        for (size_t k = 0; k + 1 < top.size() && k + 1 < bottom.size(); ++k) {
            for (const SVertex* corner : {&top[k], &top[k + 1], &bottom[k + 1], &bottom[k]}) {
                mesh.AddVertex(corner->x, corner->y);
                mesh.AddTexCoord(corner->u, corner->v);
            }
            mesh.AddQuad(n, n + 1, n + 2, n + 3);
            n += 4;
        }
    }
    if (first)
        mesh.End();
    else
        mesh.EndUpdate();
}

bool CVertexImage::SetPositions(const std::vector<vec2>& points)
{
    if (!m_Drawable)
        return false;
    for (Row& row : m_Rows)
        for (SVertex& vertex : row)
            if (static_cast<uint32_t>(vertex.index) < points.size()) {
                vertex.x = points[static_cast<uint32_t>(vertex.index)].x;
                vertex.y = points[static_cast<uint32_t>(vertex.index)].y;
            }
    Upload(false);
    return true;
}

bool CVertexImage::BuildAndUpload(const std::vector<vec2>& points, float width, float height)
{
    if (!m_Drawable || points.empty())
        return false;
    Build(points, width, height);
    if (!Validate())
        return false;
    ComputeTexCoords(width, height);
    Upload(true);
    return true;
}

} // namespace Kelvo
