// The custom mesh with one texture that may move: its texture name is a
// still image or a movie or stop-motion source. With a source the mesh shows
// the source's current frame image, its coordinates mapped into that frame,
// and uploads again whenever the source moves to another frame.
#pragma once

#include "graphics/GfxAnimationHost.h"
#include "graphics/GfxImage2D.h"
#include "graphics/GfxMeshArrays.h"
#include "graphics/GfxObject2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CGfxImage;

class CGfxAnimatedCustom2D : public CGfxObject2D, public IGfxAnimatedCustom2D, public CGfxAnimationHost
{
public:
    // Position, colour and one texture pair, as the image drawable's vertices.
    static constexpr std::uint32_t kVertexFormat = 0x15;

    CGfxAnimatedCustom2D() = default;
    ~CGfxAnimatedCustom2D() override;

    using CGfxObject2D::Update;
    bool Allocate(int32_t primitiveType, int32_t vertices, int32_t primitives) override;
    bool Begin(int32_t primitiveType) override;
    // A colour count that matches no position count empties the mesh.
    bool End() override;
    bool BeginUpdate() override;
    // False without a back end.
    bool EndUpdate() override;
    void Clear() override;
    void AddVertex(float x, float y) override { AddVertexPoint(vec2(x, y)); }
    void AddVertexPoint(const vec2& point) override { m_Mesh.AddVertexPoint(point); }
    void AddColor(const color& vertexColor) override { m_Mesh.AddColor(vertexColor); }
    void AddTexCoord(float u, float v) override { m_Mesh.AddTexCoord(0, u, v); }
    void AddIndex(int32_t index) override { m_Mesh.AddIndex(index); }
    void AddTriangle(int32_t a, int32_t b, int32_t c) override { m_Mesh.AddTriangle(a, b, c); }
    void AddQuad(int32_t a, int32_t b, int32_t c, int32_t d) override { m_Mesh.AddQuad(a, b, c, d); }
    uint32_t GetPrimitiveCount() override { return m_Mesh.GetPrimitiveCount(); }
    void SetPrimitiveCount(uint32_t count) override { m_Mesh.SetPrimitiveCount(count); }
    bool SetTexture(const std::string& fileName) override;

    bool PrepareRender(const std::shared_ptr<IRenderer>& renderer) override;
    bool Render(const std::shared_ptr<IRenderer>& renderer) override;
    bool OnActivate() override;
    bool OnDeactivate() override;
    bool OnRendererSwitched() override;

    // Builds the vertices and writes both blocks; false, leaving the upload
    // pending, on mismatched arrays or without a back end.
    virtual bool Upload();

    const std::string& GetTextureName() const { return m_TextureName; }
    // The source's frame image with a source, else the still image.
    std::shared_ptr<CGfxImage> GetCurrentImage() const;
    int32_t GetPrimitiveType() const { return m_Mesh.GetPrimitiveType(); }
    bool IsBuilding() const { return m_Mesh.IsBuilding(); }
    bool IsUpdating() const { return m_Mesh.IsUpdating(); }
    bool IsUploadNeeded() const { return m_Mesh.IsUploadNeeded(); }
    const std::vector<vec2>& GetPositions() const { return m_Mesh.GetPositions(); }
    const std::vector<float>& GetTexCoords() const { return m_Mesh.GetTexCoords(0); }
    const CGfxVertexBlock& GetVertexBlock() const { return m_VertexBlock; }
    const CGfxIndexBlock& GetIndexBlock() const { return m_IndexBlock; }
    // The vertices as the next upload writes them; empty on mismatched arrays.
    std::vector<SGfxImageVertex> MakeVertices() const;
    static std::size_t GetScratchSize() { return CGfxMeshScratch<SGfxImageVertex>::GetSize(); }

protected:
    // Stored for the vertices only; a source keeps its own colour.
    bool SetColorImpl(const color& tint) override;
    // Advances the source.
    void UpdateImpl(float seconds) override;

private:
    // The still image of the name while active; none for an empty name.
    void FindImage();

    CGfxMeshScratch<SGfxImageVertex> m_Scratch;
    CGfxVertexBlock m_VertexBlock;
    CGfxIndexBlock m_IndexBlock;
    CGfxMeshArrays m_Mesh{1};
    // A user handle: keeps the texture loaded while held.
    std::shared_ptr<CGfxImage> m_Image;
    std::string m_TextureName;
};

} // namespace Kelvo
