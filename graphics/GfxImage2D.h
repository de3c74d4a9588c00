// The image drawable: one picture as a textured quad of six pooled vertices,
// a unit square scaled to the drawn size at draw time, tinted, blended by
// mode, optionally wrapped, with the image's alpha companion on stage 1. A
// movie or stop-motion name makes an animated element that draws instead.
#pragma once

#include "graphics/GfxAnimationHost.h"
#include "graphics/GfxObject2D.h"
#include "graphics/GfxVertexBufferManager.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CGfxImage;

// One vertex of format 0x15: position, ARGB colour, one texture pair.
struct SGfxImageVertex
{
    float x, y, z;
    std::uint32_t colour;
    float u, v;
};
static_assert(sizeof(SGfxImageVertex) == 24);

// The six vertices of two triangles over the rectangle from (x0, y0) to
// (x1, y1); uv holds the texture corners top-left, top-right, bottom-left,
// bottom-right.
std::array<SGfxImageVertex, 6> MakeImageQuad(float x0, float y0, float x1, float y1, std::uint32_t colour,
                                             const std::array<vec2, 4>& uv);

class CGfxImage2D : public CGfxObject2D, public IGfxImage2D, public CGfxAnimationHost
{
public:
    // Vertex format 0x15 and the six vertices of two triangles.
    static constexpr std::uint32_t kVertexFormat = 0x15;
    static constexpr std::int32_t kVertexCount = 6;

    CGfxImage2D();
    ~CGfxImage2D() override;

    using CGfxObject2D::Update;
    const std::string& GetImageName() override { return m_ImageName; }
    bool SetImage(const std::string& fileName) override;
    bool SetTexCoords(const vec2& topLeft, const vec2& topRight, const vec2& bottomLeft,
                      const vec2& bottomRight) override;
    bool SetTexRect(float left, float top, float right, float bottom) override;
    bool GetTextureWrapped() override { return m_Wrapped; }
    bool SetTextureWrapped(bool wrapped) override;
    void Update() override { Update(0.0f); }
    float GetSourceWidth() override;
    float GetSourceHeight() override;
    float GetScaleX() override { return m_ScaleX; }
    float GetScaleY() override { return m_ScaleY; }
    // Applied through the world matrix at draw time: no vertex rebuild.
    bool SetScale(float x, float y) override;
    bool HasContent() override;
    // The held image, or the facade's image of the name (loading it even
    // while the drawable is inactive); empty without a facade.
    std::shared_ptr<IGfxImage> GetImage() override;

    bool PrepareRender(const std::shared_ptr<IRenderer>& renderer) override;
    bool Render(const std::shared_ptr<IRenderer>& renderer) override;
    bool OnActivate() override;
    bool OnDeactivate() override;
    void OnDeviceLost() override;
    void OnDeviceRestored() override;
    bool OnRendererSwitched() override;

    // Top-left, top-right, bottom-left, bottom-right.
    const std::array<vec2, 4>& GetTexCorners() const { return m_Corners; }
    const CGfxVertexBlock& GetVertexBlock() const { return m_Vertices; }
    // The six vertices as the next rebuild writes them.
    std::array<SGfxImageVertex, kVertexCount> MakeVertices();

protected:
    bool SetColorImpl(const color& tint) override;
    // Advances the element.
    void UpdateImpl(float seconds) override;
    // The element's answer; false without one.
    bool SetSourceResourceImpl(std::shared_ptr<IGfxResource> resource) override;

private:
    // Takes or gives back the vertex block and the image handle, as the
    // activation state asks.
    void RefreshResources();
    // Rewrites the vertices; skipped, leaving the block dirty, without a block.
    void BuildVertices();
    // The element's rectangle: the span of the top-left and bottom-right corners.
    void HandTexRectToElement();

    std::string m_ImageName;
    std::array<vec2, 4> m_Corners{vec2(0.0f, 0.0f), vec2(1.0f, 0.0f), vec2(0.0f, 1.0f), vec2(1.0f, 1.0f)};
    float m_ScaleX = 100.0f;
    float m_ScaleY = 100.0f;
    // A user handle: keeps the texture loaded while the drawable is active.
    std::shared_ptr<CGfxImage> m_Image;
    CGfxVertexBlock m_Vertices;
    bool m_Wrapped = false;
};

} // namespace Kelvo
