#include "graphics/GfxMeshArrays.h"

#include "core/base/Log.h"
#include "graphics/GfxRenderer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"
#include "newrenderer/Source/LowLevel/RendererResources.h"

namespace Kelvo {

namespace {

constexpr int32_t kTriangles = static_cast<int32_t>(PrimitiveType::TriangleList);
constexpr int32_t kLines = static_cast<int32_t>(PrimitiveType::LineList);

// Any other kind counts as lines.
constexpr std::size_t IndicesPerPrimitive(int32_t primitiveType)
{
    return primitiveType == kTriangles ? 3 : 2;
}

} // namespace

CGfxMeshArrays::CGfxMeshArrays(std::size_t texCoordSets) : m_TexCoords(texCoordSets) {}

void CGfxMeshArrays::Allocate(int32_t primitiveType, int32_t vertices, int32_t primitives)
{
    m_PrimitiveType = primitiveType;
    const std::size_t vertexCount = vertices > 0 ? std::size_t(vertices) : 0;
    const int64_t needed = primitives > 0 ? int64_t(primitives) * int64_t(IndicesPerPrimitive(primitiveType)) : 0;
    if (m_Positions.size() < vertexCount)
        m_Positions.resize(vertexCount, vec2(0.0f, 0.0f));
    if (m_Colors.size() < vertexCount)
        m_Colors.resize(vertexCount, color(1.0f, 1.0f, 1.0f, 1.0f));
    for (SCoordSet& coords : m_TexCoords) {
        if (coords.values.size() < 2 * vertexCount)
            coords.values.resize(2 * vertexCount, 0.0f);
    }
    if (m_Indices.size() < std::size_t(needed))
        m_Indices.resize(std::size_t(needed), 0);
}

void CGfxMeshArrays::Clear()
{
    m_Positions.clear();
    m_Colors.clear();
    m_Indices.clear();
    for (SCoordSet& coords : m_TexCoords)
        coords.values.clear();
    m_PrimitiveCount = 0;
}

bool CGfxMeshArrays::Begin(int32_t primitiveType)
{
    if (m_Building || m_Updating)
        return false;
    if (primitiveType == kTriangles || primitiveType == kLines)
        m_PrimitiveType = primitiveType;
    Clear();
    m_Building = true;
    return true;
}

bool CGfxMeshArrays::End(bool& mismatch)
{
    mismatch = false;
    if (!m_Building || m_Updating)
        return false;
    if (m_Colors.empty() || m_Colors.size() == m_Positions.size()) {
        m_Building = false;
        m_UploadNeeded = true;
        return true;
    }
    Log("mesh: %zu colours for %zu vertices; mesh emptied", m_Colors.size(), m_Positions.size());
    mismatch = true;
    return false;
}

namespace {

bool HasBackEnd()
{
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    return facade && facade->GetLowLevelRenderer();
}

} // namespace

bool CGfxMeshArrays::BeginUpdate()
{
    if (m_Building || m_Updating)
        return false;
    m_PositionCursor = m_IndexCursor = m_ColorCursor = 0;
    for (SCoordSet& coords : m_TexCoords)
        coords.cursor = 0;
    m_Updating = true;
    return true;
}

bool CGfxMeshArrays::EndUpdate()
{
    if (m_Building || !m_Updating || !HasBackEnd())
        return false;
    m_Updating = false;
    m_UploadNeeded = true;
    return true;
}

void CGfxMeshArrays::AddVertexPoint(const vec2& point)
{
    if (m_Building)
        m_Positions.push_back(point);
    else if (m_Updating && m_PositionCursor < m_Positions.size())
        m_Positions[m_PositionCursor++] = point;
}

void CGfxMeshArrays::AddColor(const color& vertexColor)
{
    if (m_Building)
        m_Colors.push_back(vertexColor);
    else if (m_Updating && m_ColorCursor < m_Colors.size())
        m_Colors[m_ColorCursor++] = vertexColor;
}

void CGfxMeshArrays::AddTexCoord(std::size_t set, float u, float v)
{
    std::vector<float>& coords = m_TexCoords[set].values;
    uint32_t& cursor = m_TexCoords[set].cursor;
    if (m_Building) {
        coords.push_back(u);
        coords.push_back(v);
    } else if (m_Updating && 2 * std::size_t(cursor) < coords.size()) {
        coords[2 * std::size_t(cursor)] = u;
        if (2 * std::size_t(cursor) + 1 < coords.size())
            coords[2 * std::size_t(cursor) + 1] = v;
        ++cursor;
    }
}

void CGfxMeshArrays::AppendIndex(int32_t index)
{
    m_Indices.push_back(static_cast<uint16_t>(index & 0xFFFF));
}

void CGfxMeshArrays::UpdatePrimitiveCount()
{
    m_PrimitiveCount = static_cast<uint32_t>(m_Indices.size() / IndicesPerPrimitive(m_PrimitiveType));
}

void CGfxMeshArrays::AddIndex(int32_t index)
{
    if (m_Building) {
        AppendIndex(index);
        UpdatePrimitiveCount();
    } else if (m_Updating && m_IndexCursor < m_Indices.size()) {
        m_Indices[m_IndexCursor++] = static_cast<uint16_t>(index & 0xFFFF);
    }
}

void CGfxMeshArrays::AddTriangle(int32_t a, int32_t b, int32_t c)
{
    if (m_Building) {
        for (int32_t index : {a, b, c})
            AppendIndex(index);
        UpdatePrimitiveCount();
    } else if (m_Updating && std::size_t(m_IndexCursor) + 2 < m_Indices.size()) {
        for (int32_t index : {a, b, c})
            m_Indices[m_IndexCursor++] = static_cast<uint16_t>(index & 0xFFFF);
    }
}

void CGfxMeshArrays::AddQuad(int32_t a, int32_t b, int32_t c, int32_t d)
{
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

bool CGfxMeshArrays::Matches() const
{
    const std::size_t count = m_Positions.size();
    if (m_Colors.size() != count)
        return false;
    for (const SCoordSet& coords : m_TexCoords) {
        if (coords.values.size() != 2 * count)
            return false;
    }
    return true;
}

bool CGfxMeshArrays::CompleteArrays()
{
    const std::size_t count = m_Positions.size();
    if (m_Colors.empty())
        m_Colors.assign(count, color(1.0f, 1.0f, 1.0f, 1.0f));
    for (SCoordSet& coords : m_TexCoords) {
        if (coords.values.empty())
            coords.values.assign(2 * count, 0.0f);
    }
    return Matches();
}

vec2 CGfxMeshArrays::TexCoordAt(std::size_t set, std::size_t vertex) const
{
    const std::vector<float>& coords = m_TexCoords[set].values;
    return vec2(coords[2 * vertex], coords[2 * vertex + 1]);
}

bool CGfxMeshArrays::ReadyToUpload()
{
    if (m_Positions.empty()) {
        m_UploadNeeded = false;
        return false;
    }
    if (!CompleteArrays()) {
        Log("mesh: texture coordinates do not match its %zu vertices", m_Positions.size());
        return false;
    }
    return HasBackEnd();
}

void CGfxMeshArrays::WriteBlocks(CGfxVertexBlock& vertexBlock, CGfxIndexBlock& indexBlock, uint32_t format,
                                 const void* vertices)
{
    const int32_t vertexCount = static_cast<int32_t>(m_Positions.size());
    const int32_t indexCount = static_cast<int32_t>(m_Indices.size());
    const std::shared_ptr<IVertexDef> def = vertexBlock.IsValid() ? vertexBlock.GetVertexDef() : nullptr;
    if (!vertexBlock.IsValid() || !def || def->GetFormat() != format || vertexBlock.GetCount() != vertexCount)
        vertexBlock.Allocate(format, vertexCount);
    if (!indexBlock.IsValid() || indexBlock.GetCount() != indexCount)
        indexBlock.Allocate(indexCount, false);
    vertexBlock.Write(0, vertexCount, vertices);
    indexBlock.Write(0, indexCount, m_Indices.data());
    m_UploadNeeded = false;
}

void CGfxMeshArrays::Draw(IRenderer& renderer, const CGfxVertexBlock& vertexBlock,
                          const CGfxIndexBlock& indexBlock) const
{
    renderer.SetVertexBuffer(vertexBlock.GetBuffer());
    renderer.SetIndexBuffer(indexBlock.GetBuffer());
    renderer.RenderIndexed(static_cast<PrimitiveType>(m_PrimitiveType), static_cast<uint32_t>(vertexBlock.GetFirst()),
                           static_cast<uint32_t>(vertexBlock.GetCount()), static_cast<uint32_t>(indexBlock.GetFirst()),
                           m_PrimitiveCount);
}

} // namespace Kelvo
