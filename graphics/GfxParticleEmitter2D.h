// The particle emitter drawable: the live particles of one emitter of a
// particle effect, drawn as rotated, tinted, textured quads in one indexed
// draw from pooled vertex and index blocks.
#pragma once

#include "core/base/MathTypes.h"
#include "graphics/GfxIndexBufferManager.h"
#include "graphics/GfxObject2D.h"
#include "graphics/GfxVertexBufferManager.h"
#include "graphics/GfxImage2D.h"
#include "graphics/interface/GfxParticle2D.h"
#include "graphics/interface/IGfxObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CGfxImage;
class IGfxImage;

// Blocks grow and shrink in steps of this many particles, so a cloud whose
// size changes every frame rarely re-allocates.
constexpr std::int32_t kParticleCapacityStep = 30;
// 16-bit indices reach this many quads (65,536 vertices) from the block's
// first vertex; particles past it are not drawn.
constexpr std::int32_t kMaxParticleQuads = 16384;

// The count rounded down to a step, plus a step; at most kMaxParticleQuads.
std::int32_t GetParticleCapacity(std::size_t count);

// Four vertices per particle, top-left, top-right, bottom-left,
// bottom-right, each particle's colour times the tint; with an image, the
// texture coordinates mapped into its texture.
void BuildParticleVertices(const SGfxParticle2D* particles, std::size_t count, const color& tint, IGfxImage* image,
                           SGfxImageVertex* vertices);

// Two triangles per quad over its four vertices: (0, 1, 2) and (1, 3, 2).
void BuildQuadIndices(std::int32_t quads, std::vector<std::uint16_t>& indices);

class CGfxParticleEmitter2D : public CGfxObject2D, public IGfxParticleEmitter2D
{
public:
    CGfxParticleEmitter2D() = default;
    ~CGfxParticleEmitter2D() override;

    const std::string& GetTextureName() override { return m_TextureName; }
    // Stores the name; while active, the image of that name becomes the texture.
    bool SetTexture(const std::string& fileName) override;
    // Replaces the list; only the vertices are rebuilt.
    bool SetParticles(const std::vector<SGfxParticle2D>& particles) override;

    // Rebuilds what is dirty; with no particles nothing.
    bool PrepareRender(const std::shared_ptr<IRenderer>& renderer) override;
    // One indexed draw of the particles; true with none, false without blocks.
    bool Render(const std::shared_ptr<IRenderer>& renderer) override;
    bool OnActivate() override;
    bool OnDeactivate() override;
    // The next PrepareRender makes the blocks anew on the new back end.
    bool OnRendererSwitched() override;

    const std::vector<SGfxParticle2D>& GetParticles() const { return m_Particles; }
    const std::shared_ptr<CGfxImage>& GetTextureImage() const { return m_Texture; }
    const CGfxVertexBlock& GetVertexBlock() const { return m_Vertices; }
    const CGfxIndexBlock& GetIndexBlock() const { return m_Indices; }

protected:
    bool SetColorImpl(const color& tint) override;

private:
    // Resizes both blocks when the list's capacity changed, then writes the
    // vertices; false, still dirty, without a vertex block.
    bool RebuildVertices();
    // The quad pattern over the whole capacity.
    bool RebuildIndices();
    // Blocks for four vertices and six indices per particle of the capacity.
    void AllocateBlocks(std::int32_t capacity);
    // The particles both blocks have room for.
    std::size_t GetDrawnCount() const;

    std::string m_TextureName;
    std::vector<SGfxParticle2D> m_Particles;
    std::shared_ptr<CGfxImage> m_Texture;
    CGfxVertexBlock m_Vertices;
    CGfxIndexBlock m_Indices;
};

} // namespace Kelvo
