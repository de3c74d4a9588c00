// The custom mesh with one texture that may move: its texture name is a
// still image or a movie or stop-motion source. With a source the mesh shows
// the source's current frame image, its coordinates mapped into that frame,
// and uploads again whenever the source moves to another frame.
#pragma once

#include "graphics/GfxAnimationHost.h"
#include "graphics/GfxImage2D.h"
#include "graphics/GfxMeshDrawable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CGfxImage;

class CGfxAnimatedCustom2D : public CGfxMeshDrawable<IGfxAnimatedCustom2D>, public CGfxAnimationHost
{
public:
    // Position, colour and one texture pair, as the image drawable's vertices.
    static constexpr std::uint32_t kVertexFormat = 0x15;

    CGfxAnimatedCustom2D() : CGfxMeshDrawable(1) {}
    ~CGfxAnimatedCustom2D() override;

    bool SetTexture(const std::string& fileName) override;

    bool PrepareRender(const std::shared_ptr<IRenderer>& renderer) override;
    bool Render(const std::shared_ptr<IRenderer>& renderer) override;
    bool OnActivate() override;
    bool OnDeactivate() override;
    bool Upload() override;

    const std::string& GetTextureName() const { return m_TextureName; }
    // The source's frame image with a source, else the still image.
    std::shared_ptr<CGfxImage> GetCurrentImage() const;
    const std::vector<float>& GetTexCoords() const { return m_Mesh.GetTexCoords(0); }
    // The vertices as the next upload writes them; empty on mismatched arrays.
    std::vector<SGfxImageVertex> MakeVertices() const;
    static std::size_t GetScratchSize() { return CGfxMeshScratch<SGfxImageVertex>::GetSize(); }

protected:
    // Advances the source.
    void UpdateImpl(float seconds) override;
    void DropImage() override { m_Image.reset(); }

private:
    // The still image of the name while active; none for an empty name.
    void FindImage();

    CGfxMeshScratch<SGfxImageVertex> m_Scratch;
    // A user handle: keeps the texture loaded while held.
    std::shared_ptr<CGfxImage> m_Image;
    std::string m_TextureName;
};

} // namespace Kelvo
