// The mesh builder of the cloth widgets: it turns an unordered set of points
// inside a rectangle into rows of equally many vertices, stitches
// neighbouring rows into quads and fills an animated mesh drawable with
// them. Later frames only move the vertices, keeping the topology.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class IGfxAnimatedCustom2D;

class CVertexImage
{
public:
    struct SVertex
    {
        float x = 0.0f;
        float y = 0.0f;
        float u = 0.0f;
        float v = 0.0f;
        // The input point that drives the vertex; -1 for a filler, the input
        // count for an added corner that was no input point.
        int32_t index = -1;
    };
    using Row = std::vector<SVertex>;

    // What the drawable's 16-bit indices reach, four vertices a quad.
    static constexpr uint64_t kMaxQuads = 16384;

    explicit CVertexImage(std::shared_ptr<IGfxAnimatedCustom2D> drawable);
    virtual ~CVertexImage();

    // Lines within 10 pixels are one, except that 0 and the border join
    // another line only when they lie exactly on it.
    static bool IsSameLine(float a, float b, float border);

    void Build(const std::vector<vec2>& points, float width, float height);
    // Rows of unequal length, or more quads than kMaxQuads, empty the rows
    // and drop the drawable.
    bool Validate();
    void ComputeTexCoords(float width, float height);
    // Begin..End with first, else an in-place BeginUpdate..EndUpdate.
    void Upload(bool first);
    // Moves every vertex driven by a point of the list; false without drawable.
    bool SetPositions(const std::vector<vec2>& points);
    bool BuildAndUpload(const std::vector<vec2>& points, float width, float height);

    const std::vector<Row>& GetRows() const { return m_Rows; }
    const std::shared_ptr<IGfxAnimatedCustom2D>& GetDrawable() const { return m_Drawable; }

private:
    std::shared_ptr<IGfxAnimatedCustom2D> m_Drawable;
    std::vector<Row> m_Rows;
    // The last build gave up on its fillers.
    bool m_Overflow = false;
};

} // namespace Kelvo
