// What the two custom meshes share as drawables: the building and updating
// operations of their interface, answered from their arrays, the blocks the
// arrays upload into, and the new upload a colour or a back end asks for.
#pragma once

#include "graphics/GfxMeshArrays.h"
#include "graphics/GfxObject2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kelvo {

template <class Interface>
class CGfxMeshDrawable : public CGfxObject2D, public Interface
{
public:
    using CGfxObject2D::Update;
    ~CGfxMeshDrawable() override
    {
        m_IndexBlock.Free();
        m_VertexBlock.Free();
    }

    bool Allocate(int32_t primitiveType, int32_t vertices, int32_t primitives) override
    {
        m_Mesh.Allocate(primitiveType, vertices, primitives);
        return true;
    }
    bool Begin(int32_t primitiveType) override { return m_Mesh.Begin(primitiveType); }
    // A colour count that matches no position count empties the mesh.
    bool End() override
    {
        bool mismatch = false;
        if (m_Mesh.End(mismatch))
            return true;
        if (mismatch)
            Clear();
        return false;
    }
    bool BeginUpdate() override { return m_Mesh.BeginUpdate(); }
    // False without a back end.
    bool EndUpdate() override { return m_Mesh.EndUpdate(); }
    // Frees the blocks, empties the arrays and drops the image; names stay.
    void Clear() override
    {
        m_VertexBlock.Free();
        m_IndexBlock.Free();
        m_Mesh.Clear();
        DropImage();
    }
    void AddVertex(float x, float y) override { AddVertexPoint(vec2(x, y)); }
    void AddVertexPoint(const vec2& point) override { m_Mesh.AddVertexPoint(point); }
    void AddColor(const color& vertexColor) override { m_Mesh.AddColor(vertexColor); }
    void AddTexCoord(float u, float v) override { m_Mesh.AddTexCoord(0, u, v); }
    void AddIndex(int32_t index) override { m_Mesh.AddIndex(index); }
    void AddTriangle(int32_t a, int32_t b, int32_t c) override { m_Mesh.AddTriangle(a, b, c); }
    void AddQuad(int32_t a, int32_t b, int32_t c, int32_t d) override { m_Mesh.AddQuad(a, b, c, d); }
    uint32_t GetPrimitiveCount() override { return m_Mesh.GetPrimitiveCount(); }
    void SetPrimitiveCount(uint32_t count) override { m_Mesh.SetPrimitiveCount(count); }
    // The vertex block is made again for the new back end.
    bool OnRendererSwitched() override
    {
        m_VertexBlock.Free();
        Upload();
        return true;
    }

    // Builds the vertices and writes both blocks; false, leaving the upload
    // pending, on mismatched arrays or without a back end.
    virtual bool Upload() = 0;

    int32_t GetPrimitiveType() const { return m_Mesh.GetPrimitiveType(); }
    bool IsBuilding() const { return m_Mesh.IsBuilding(); }
    bool IsUpdating() const { return m_Mesh.IsUpdating(); }
    bool IsUploadNeeded() const { return m_Mesh.IsUploadNeeded(); }
    const std::vector<vec2>& GetPositions() const { return m_Mesh.GetPositions(); }
    const std::vector<color>& GetColors() const { return m_Mesh.GetColors(); }
    const std::vector<uint16_t>& GetIndices() const { return m_Mesh.GetIndices(); }
    const CGfxVertexBlock& GetVertexBlock() const { return m_VertexBlock; }
    const CGfxIndexBlock& GetIndexBlock() const { return m_IndexBlock; }

protected:
    explicit CGfxMeshDrawable(std::size_t texCoordSets) : m_Mesh(texCoordSets) {}
    // The colour is baked into the vertices.
    bool SetColorImpl(const color& tint) override
    {
        m_Mesh.SetUploadNeeded(true);
        return CGfxObject2D::SetColorImpl(tint);
    }
    // The image Clear drops.
    virtual void DropImage() = 0;

    CGfxVertexBlock m_VertexBlock;
    CGfxIndexBlock m_IndexBlock;
    CGfxMeshArrays m_Mesh;
};

} // namespace Kelvo
