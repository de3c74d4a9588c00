// The wide image drawable: a picture stored as three atlas parts (a left
// end, a stretched centre and a right end) or as one image, laid out in its
// natural pixel size and scaled to the size its owner sets.
#pragma once

#include "graphics/GfxObject2D.h"
#include "graphics/GfxVertexBufferManager.h"
#include "graphics/GfxImage2D.h"
#include "graphics/interface/IGfxObject.h"
#include "resources/interface/IMeskAtlasManager.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CGfxImage;
class IGfxImage;

// Six vertices (two triangles) covering the part's rectangle, top-left,
// top-right, bottom-left, top-right, bottom-right, bottom-left; with an
// image, its whole picture mapped into its texture.
void BuildWidePartVertices(const AtlasRect& rect, IGfxImage* image, std::uint32_t diffuse,
                           SGfxImageVertex (&vertices)[6]);

class CGfxWideImage2D : public CGfxObject2D, public IGfxWideImage2D
{
public:
    // Parts in the order the atlas manager names them.
    enum EPart { kLeftEnd = 0, kRightEnd = 1, kCentre = 2, kPartCount = 3 };

    CGfxWideImage2D() = default;
    ~CGfxWideImage2D() override;

    const std::string& GetImageName() override { return m_ImageName; }
    // Resolves the name again; answers false.
    bool SetImage(const std::string& name) override;
    float GetImageWidth() override { return float(m_NaturalWidth); }
    float GetImageHeight() override { return float(m_NaturalHeight); }
    float GetSizeX() override { return m_SizeX; }
    float GetSizeY() override { return m_SizeY; }
    // Applied through the world transform: no rebuild.
    bool SetSize(float x, float y) override;

    bool PrepareRender(const std::shared_ptr<IRenderer>& renderer) override;
    // One draw per part; false without vertices or with a natural size of 0.
    bool Render(const std::shared_ptr<IRenderer>& renderer) override;
    bool OnActivate() override;
    bool OnDeactivate() override;
    void OnDeviceLost() override;
    void OnDeviceRestored() override;
    bool OnRendererSwitched() override;

    bool IsThreePart() const { return m_ThreePart; }
    const AtlasRect& GetPartRect(int part) const { return m_PartRects[part]; }
    const std::shared_ptr<CGfxImage>& GetPartImage(int part) const { return m_PartImages[part]; }
    const CGfxVertexBlock& GetVertexBlock() const { return m_Vertices; }

protected:
    bool SetColorImpl(const color& tint) override;

private:
    // Active: finds the parts and sizes the vertex block for them.
    // Inactive: lets everything go.
    void RefreshResources();
    // Nothing while the vertex block is not valid; it stays dirty.
    void BuildVertices();
    int GetPartCount() const { return m_ThreePart ? kPartCount : 1; }

    bool m_ThreePart = false;
    std::string m_ImageName;
    float m_SizeX = 100.0f;
    float m_SizeY = 100.0f;
    std::uint32_t m_NaturalWidth = 0;
    std::uint32_t m_NaturalHeight = 0;
    AtlasRect m_PartRects[kPartCount] = {};
    std::shared_ptr<CGfxImage> m_PartImages[kPartCount];
    CGfxVertexBlock m_Vertices;
};

} // namespace Kelvo
