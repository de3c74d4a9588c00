// The arrays a caller-built mesh keeps before they reach its vertex and index
// blocks: positions, colours, texture-coordinate sets and 16-bit indices,
// built afresh (Begin ... End) or sized once and overwritten in place
// (Allocate, BeginUpdate ... EndUpdate); and the upload of finished vertices
// into the blocks. The custom meshes keep one each.
#pragma once

#include "core/base/MathTypes.h"
#include "graphics/GfxIndexBufferManager.h"
#include "graphics/GfxVertexBufferManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kelvo {

class IRenderer;

// A vertex array shared by every mesh of one class, so that uploads do not
// allocate; freed when the last such mesh goes. Each mesh class keeps its own.
template <class Vertex>
class CGfxMeshScratch
{
public:
    CGfxMeshScratch() { ++State().liveMeshes; }
    ~CGfxMeshScratch()
    {
        SState& state = State();
        if (--state.liveMeshes == 0)
            std::vector<Vertex>().swap(state.vertices);
    }
    CGfxMeshScratch(const CGfxMeshScratch&) = delete;
    CGfxMeshScratch& operator=(const CGfxMeshScratch&) = delete;

    // The shared array made to hold the vertices (replaced when smaller), with their copy.
    static const Vertex* Hold(std::vector<Vertex>& vertices)
    {
        std::vector<Vertex>& scratch = State().vertices;
        if (scratch.size() < vertices.size())
            scratch.swap(vertices);
        else
            std::copy(vertices.begin(), vertices.end(), scratch.begin());
        return scratch.data();
    }
    static std::size_t GetSize() { return State().vertices.size() * sizeof(Vertex); }

private:
    struct SState
    {
        std::vector<Vertex> vertices;
        int liveMeshes = 0;
    };
    static SState& State()
    {
        static SState s_State;
        return s_State;
    }
};

class CGfxMeshArrays
{
public:
    explicit CGfxMeshArrays(std::size_t texCoordSets);

    // Sizes the arrays for in-place updates; never shrinks them.
    void Allocate(int32_t primitiveType, int32_t vertices, int32_t primitives);
    // False while building or updating; otherwise empties the arrays.
    bool Begin(int32_t primitiveType);
    // False when not building or while updating. With as many colours as
    // positions (or none) building ends and an upload is due; otherwise
    // mismatch is set and the caller empties the mesh.
    bool End(bool& mismatch);
    bool BeginUpdate();
    // False without a back end, staying in the update.
    bool EndUpdate();
    // Empties the arrays; the primitive count becomes 0.
    void Clear();

    void AddVertexPoint(const vec2& point);
    void AddColor(const color& vertexColor);
    void AddTexCoord(std::size_t set, float u, float v);
    void AddIndex(int32_t index);
    void AddTriangle(int32_t a, int32_t b, int32_t c);
    void AddQuad(int32_t a, int32_t b, int32_t c, int32_t d);

    // Fills missing colours (white) and coordinates (0, 0); false when the
    // arrays do not match the positions.
    bool CompleteArrays();
    // Whether the colours and every coordinate set match the positions.
    bool Matches() const;

    int32_t GetPrimitiveType() const { return m_PrimitiveType; }
    uint32_t GetPrimitiveCount() const { return m_PrimitiveCount; }
    void SetPrimitiveCount(uint32_t count) { m_PrimitiveCount = count; }
    bool IsBuilding() const { return m_Building; }
    bool IsUpdating() const { return m_Updating; }
    bool IsUploadNeeded() const { return m_UploadNeeded; }
    void SetUploadNeeded(bool needed) { m_UploadNeeded = needed; }
    const std::vector<vec2>& GetPositions() const { return m_Positions; }
    const std::vector<color>& GetColors() const { return m_Colors; }
    const std::vector<uint16_t>& GetIndices() const { return m_Indices; }
    const std::vector<float>& GetTexCoords(std::size_t set) const { return m_TexCoords[set].values; }
    // The (u, v) pair of a vertex in a set.
    vec2 TexCoordAt(std::size_t set, std::size_t vertex) const;

    // Completes the arrays, then writes the vertices that make(*this) builds
    // and the indices, making both blocks anew when their size or format no
    // longer fits. False, leaving the upload due, on mismatched arrays or
    // without a back end; without positions nothing is written and no
    // upload is due.
    template <class Vertex, class Make>
    bool Upload(CGfxVertexBlock& vertexBlock, CGfxIndexBlock& indexBlock, uint32_t format, Make make)
    {
        if (!ReadyToUpload())
            return m_Positions.empty();
        std::vector<Vertex> vertices = make();
        WriteBlocks(vertexBlock, indexBlock, format, CGfxMeshScratch<Vertex>::Hold(vertices));
        return true;
    }
    // One indexed draw of the blocks with the primitive type and count.
    void Draw(IRenderer& renderer, const CGfxVertexBlock& vertexBlock, const CGfxIndexBlock& indexBlock) const;

private:
    struct SCoordSet
    {
        std::vector<float> values;
        uint32_t cursor = 0;
    };

    void AppendIndex(int32_t index);
    void UpdatePrimitiveCount();
    // Whether vertices can be written now; clears a due upload of no positions.
    bool ReadyToUpload();
    void WriteBlocks(CGfxVertexBlock& vertexBlock, CGfxIndexBlock& indexBlock, uint32_t format,
                     const void* vertices);

    int32_t m_PrimitiveType = 0;
    std::vector<vec2> m_Positions;
    std::vector<color> m_Colors;
    std::vector<uint16_t> m_Indices;
    std::vector<SCoordSet> m_TexCoords;
    bool m_Updating = false;
    bool m_Building = false;
    bool m_UploadNeeded = false;
    uint32_t m_PositionCursor = 0;
    uint32_t m_IndexCursor = 0;
    uint32_t m_ColorCursor = 0;
    uint32_t m_PrimitiveCount = 0;
};

} // namespace Kelvo
