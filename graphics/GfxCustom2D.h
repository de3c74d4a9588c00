// The custom mesh drawable: a caller-built mesh of 2D positions, per-vertex
// colours, two texture-coordinate sets and 16-bit indices, drawn as a
// triangle or line list with up to two images as textures. Built afresh
// (Begin ... End) or sized once and overwritten in place every frame
// (Allocate, BeginUpdate ... EndUpdate); uploaded in the next PrepareRender.
#pragma once

#include "graphics/GfxMeshDrawable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CGfxImage;

// One vertex of format 0x25: position, ARGB colour, two texture pairs.
struct SGfxCustomVertex
{
    float x, y, z;
    std::uint32_t colour;
    float u1, v1;
    float u2, v2;
};
static_assert(sizeof(SGfxCustomVertex) == 32);

class CGfxCustom2D : public CGfxMeshDrawable<IGfxCustom2D>
{
public:
    static constexpr std::uint32_t kVertexFormat = 0x25;

    CGfxCustom2D();
    ~CGfxCustom2D() override;

    void AddTexCoord2(float u, float v) override { m_Mesh.AddTexCoord(1, u, v); }
    bool SetTexture(const std::string& fileName) override;
    bool SetSecondTexture(const std::string& fileName) override;
    bool GetDrawFlagA() override { return m_DrawFlagA; }
    bool SetDrawFlagA(bool value) override;
    bool GetDrawFlagB() override { return m_DrawFlagB; }
    bool SetDrawFlagB(bool value) override;
    int32_t GetStageOpA() override { return static_cast<int32_t>(m_StageOpA); }
    bool SetStageOpA(int32_t op) override;
    int32_t GetStageOpB() override { return static_cast<int32_t>(m_StageOpB); }
    bool SetStageOpB(int32_t op) override;

    bool IsRenderable() override;
    bool PrepareRender(const std::shared_ptr<IRenderer>& renderer) override;
    bool Render(const std::shared_ptr<IRenderer>& renderer) override;
    bool OnActivate() override;
    bool OnDeactivate() override;
    bool Upload() override;

    const std::vector<float>& GetTexCoords1() const { return m_Mesh.GetTexCoords(0); }
    const std::vector<float>& GetTexCoords2() const { return m_Mesh.GetTexCoords(1); }
    // The vertices as the next upload writes them; empty on mismatched arrays.
    std::vector<SGfxCustomVertex> MakeVertices() const;
    // The shared scratch array's size in bytes.
    static std::size_t GetScratchSize() { return CGfxMeshScratch<SGfxCustomVertex>::GetSize(); }

protected:
    void DropImage() override { m_FirstImage.reset(); }

private:
    void FindImages();
    // Active meshes hold the named image at once; an empty name holds none.
    void SetImageName(std::string& name, std::shared_ptr<CGfxImage>& image, const std::string& fileName);
    void BindTextures(IRenderer& r);

    CGfxMeshScratch<SGfxCustomVertex> m_Scratch;
    bool m_DrawFlagA = true;
    bool m_DrawFlagB = false;
    StageOp m_StageOpA = StageOp::Modulate;
    StageOp m_StageOpB = StageOp::Modulate;
    // User handles: keep the textures loaded while held.
    std::shared_ptr<CGfxImage> m_FirstImage;
    std::shared_ptr<CGfxImage> m_SecondImage;
    std::string m_FirstName;
    std::string m_SecondName;
};

} // namespace Kelvo
