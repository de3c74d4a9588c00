// The darkening overlays of highlights: one screen-sized mesh textured with a
// soft spot image whose centre (0.1 to 0.9) lies over each clear spot and
// whose border (0.05 to 0.95) is stretched over the dark rest. The geometry
// is worked out here apart from the drawables, so that both highlight kinds
// write their quads the same way.
#pragma once

#include "core/base/MathTypes.h"

#include <array>
#include <vector>

namespace Kelvo {

class IGfxCustom2D;

struct SOverlayVertex
{
    vec2 m_Position{0.0f, 0.0f};
    vec2 m_Mask{0.0f, 0.0f};
    vec2 m_Background{0.0f, 0.0f};
};

using OverlayQuad = std::array<int, 4>;

struct SOverlayMesh
{
    std::vector<SOverlayVertex> m_Vertices;
    std::vector<OverlayQuad> m_Quads;
};

// Left, top, right and bottom.
using OverlayRect = std::array<float, 4>;

// The single-spot overlay: eight vertices (the screen's corners and the
// spot's), five quads around and over the spot. The spot is a local point,
// the size the highlight's; the background coordinates map the size onto
// the texture rectangle.
SOverlayMesh BuildSingleSpotOverlay(const vec2& spot, float radius, const vec2& size, const OverlayRect& texRect);

struct SSpotSquare
{
    vec2 m_Centre{0.0f, 0.0f};
    float m_Radius = 0.0f;
};

// The dark rectangles around the spots, band by band from the top of a
// screen of that size. Rectangles without area (spots overlapping in a band)
// are dropped: they would only draw slivers of the border over the spots.
std::vector<OverlayRect> ComputeDarkRects(std::vector<SSpotSquare> spots, float width, float height);

// The multi-spot overlay: one quad per spot, then one per dark rectangle.
SOverlayMesh BuildMultiSpotOverlay(const std::vector<SSpotSquare>& spots, const std::vector<OverlayRect>& rects);

// Writes the mesh into the drawable: anew (triangles) when rebuilding, else
// over the arrays in place.
void WriteOverlayMesh(IGfxCustom2D& drawable, const SOverlayMesh& mesh, bool rebuild);

} // namespace Kelvo

namespace Kelvo {

class CHierarchyObject;

// The screen the highlights cover: the project's native resolution, or
// without a project that answers for scenes the configuration's design
// size (1024 by 768 without a configuration).
vec2 HighlightNativeResolution(const CHierarchyObject& object);
// The configuration's design size; 1024 by 768 without a configuration.
vec2 HighlightDesignSize();

} // namespace Kelvo
