#include "game/map/HighlightMesh.h"

#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObject.h"
#include "graphics/interface/IGfxObject.h"
#include "scenario/IScene2DProject.h"

#include <algorithm>

namespace Kelvo {

namespace {

constexpr float kBorderLow = 0.05f;
constexpr float kBorderHigh = 0.95f;
constexpr float kSpotLow = 0.1f;
constexpr float kSpotHigh = 0.9f;
constexpr int kTrianglePrimitives = 1;

float Left(const SSpotSquare& spot)
{
    return spot.m_Centre.x - spot.m_Radius;
}

float Right(const SSpotSquare& spot)
{
    return spot.m_Centre.x + spot.m_Radius;
}

void AddQuadVertices(SOverlayMesh& mesh, const OverlayRect& rect, const std::array<vec2, 4>& masks)
{
    const int first = static_cast<int>(mesh.m_Vertices.size());
    const std::array<vec2, 4> corners = {vec2{rect[0], rect[1]}, vec2{rect[2], rect[1]}, vec2{rect[2], rect[3]},
                                         vec2{rect[0], rect[3]}};
    for (size_t i = 0; i < corners.size(); ++i)
        mesh.m_Vertices.push_back({corners[i], masks[i], {0.0f, 0.0f}});
    mesh.m_Quads.push_back({first, first + 1, first + 2, first + 3});
}

} // namespace

SOverlayMesh BuildSingleSpotOverlay(const vec2& spot, float radius, const vec2& size, const OverlayRect& texRect)
{
    const float w = size.x;
    const float h = size.y;
    const float r = radius;
    SOverlayMesh mesh;
    mesh.m_Vertices = {
        {{0.0f, 0.0f}, {kBorderLow, kBorderLow}, {}},
        {{w, 0.0f}, {kBorderHigh, kBorderLow}, {}},
        {{spot.x - r, spot.y - r}, {kSpotLow, kSpotLow}, {}},
        {{spot.x + r, spot.y - r}, {kSpotHigh, kSpotLow}, {}},
        {{spot.x - r, spot.y + r}, {kSpotLow, kSpotHigh}, {}},
        {{spot.x + r, spot.y + r}, {kSpotHigh, kSpotHigh}, {}},
        {{0.0f, h}, {kBorderLow, kBorderHigh}, {}},
        {{w, h}, {kBorderHigh, kBorderHigh}, {}},
    };
    for (SOverlayVertex& vertex : mesh.m_Vertices) {
        const float u = w != 0.0f ? vertex.m_Position.x / w : 0.0f;
        const float v = h != 0.0f ? vertex.m_Position.y / h : 0.0f;
        vertex.m_Background = {texRect[0] + (texRect[2] - texRect[0]) * u, texRect[1] + (texRect[3] - texRect[1]) * v};
    }
    mesh.m_Quads = {{0, 1, 3, 2}, {3, 1, 7, 5}, {4, 5, 7, 6}, {0, 2, 4, 6}, {2, 3, 5, 4}};
    return mesh;
}

std::vector<OverlayRect> ComputeDarkRects(std::vector<SSpotSquare> spots, float width, float height)
{
    std::stable_sort(spots.begin(), spots.end(),
                     [](const SSpotSquare& a, const SSpotSquare& b) { return Left(a) < Left(b); });
    std::vector<float> edges;
    for (const SSpotSquare& spot : spots) {
        if (spot.m_Radius <= 0.0f)
            continue;
        edges.push_back(spot.m_Centre.y - spot.m_Radius);
        edges.push_back(spot.m_Centre.y + spot.m_Radius);
    }
    edges.push_back(height);
    std::sort(edges.begin(), edges.end());

    std::vector<OverlayRect> rects;
    auto emit = [&rects](const OverlayRect& rect) {
        if (rect[2] > rect[0] && rect[3] > rect[1])
            rects.push_back(rect);
    };
    emit({0.0f, 0.0f, width, edges.front()});
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const float y0 = edges[i];
        const float y1 = edges[i + 1];
        float x = 0.0f;
        for (const SSpotSquare& spot : spots) {
            if (spot.m_Radius <= 0.0f)
                continue;
            // The square cut by the band must keep width and height.
            const float top = std::max(y0, spot.m_Centre.y - spot.m_Radius);
            const float bottom = std::min(y1, spot.m_Centre.y + spot.m_Radius);
            const float left = std::max(0.0f, Left(spot));
            const float right = std::min(width, Right(spot));
            if (bottom <= top || right <= left)
                continue;
            emit({x, y0, Left(spot), y1});
            x = std::max(x, Right(spot));
        }
        emit({x, y0, width, y1});
    }
    return rects;
}

SOverlayMesh BuildMultiSpotOverlay(const std::vector<SSpotSquare>& spots, const std::vector<OverlayRect>& rects)
{
    SOverlayMesh mesh;
    const std::array<vec2, 4> spotMasks = {vec2{kSpotLow, kSpotLow}, vec2{kSpotHigh, kSpotLow},
                                           vec2{kSpotHigh, kSpotHigh}, vec2{kSpotLow, kSpotHigh}};
    const std::array<vec2, 4> rectMasks = {vec2{kBorderLow, kBorderLow}, vec2{kBorderHigh, kBorderLow},
                                           vec2{kBorderHigh, kSpotLow}, vec2{kBorderLow, kSpotLow}};
    for (const SSpotSquare& spot : spots)
        AddQuadVertices(mesh, {Left(spot), spot.m_Centre.y - spot.m_Radius, Right(spot), spot.m_Centre.y + spot.m_Radius},
                        spotMasks);
    for (const OverlayRect& rect : rects)
        AddQuadVertices(mesh, rect, rectMasks);
    return mesh;
}

void WriteOverlayMesh(IGfxCustom2D& drawable, const SOverlayMesh& mesh, bool rebuild)
{
    if (rebuild) {
        drawable.Clear();
        drawable.Allocate(kTrianglePrimitives, static_cast<int32_t>(mesh.m_Vertices.size()),
                          static_cast<int32_t>(mesh.m_Quads.size() * 2));
        drawable.Begin(kTrianglePrimitives);
    } else {
        drawable.BeginUpdate();
    }
    for (const SOverlayVertex& vertex : mesh.m_Vertices) {
        drawable.AddVertexPoint(vertex.m_Position);
        drawable.AddColor({1.0f, 1.0f, 1.0f, 1.0f});
        drawable.AddTexCoord(vertex.m_Mask.x, vertex.m_Mask.y);
        drawable.AddTexCoord2(vertex.m_Background.x, vertex.m_Background.y);
    }
    for (const OverlayQuad& quad : mesh.m_Quads)
        drawable.AddQuad(quad[0], quad[1], quad[2], quad[3]);
    if (rebuild)
        drawable.End();
    else
        drawable.EndUpdate();
}

} // namespace Kelvo

namespace Kelvo {

vec2 HighlightNativeResolution(const CHierarchyObject& object)
{
    std::shared_ptr<CHierarchyObject> project = object.GetOwnerProject();
    if (const auto* scenes = dynamic_cast<const IScene2DProject*>(project.get()))
        return scenes->GetNativeResolution();
    return HighlightDesignSize();
}

vec2 HighlightDesignSize()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IConfig> config = core ? core->GetConfig() : nullptr;
    if (!config)
        return {1024.0f, 768.0f};
    return {static_cast<float>(config->GetDesignWidth()), static_cast<float>(config->GetDesignHeight())};
}

} // namespace Kelvo
