#include "platform/sys/d3d9/CheaperState.h"

#include "platform/sys/d3d9/Buffers.h"

#include <cmath>
#include <cstring>

namespace Kelvo {

namespace {

// Sprites and quads: larger draws take the state they name without a look.
constexpr UINT kMostVerticesRead = 64;

// Calls `visit` with the bytes of every vertex the draw reads, until it
// answers false; false when any answer was false or the draw is not read.
template <class Visit>
bool EveryVertex(const FixedFunctionDraw& draw, Visit visit)
{
    if (draw.count > kMostVerticesRead || !draw.vertices)
        return false;
    const std::vector<uint8_t>& bytes = draw.vertices->Bytes();
    const auto vertexAt = [&](int64_t index) -> const uint8_t* {
        const int64_t start = int64_t(draw.vertexOffset) + index * int64_t(draw.stride);
        if (index < 0 || start + int64_t(draw.layout.size) > int64_t(bytes.size()))
            return nullptr;
        return bytes.data() + start;
    };
    for (UINT i = 0; i < draw.count; ++i) {
        int64_t index = int64_t(draw.first) + i;
        if (draw.indices) {
            const std::vector<uint8_t>& indexBytes = draw.indices->Bytes();
            const size_t size = draw.index32 ? 4 : 2;
            const size_t at = (size_t(draw.first) + i) * size;
            if (at + size > indexBytes.size())
                return false;
            uint32_t value = 0;
            if (draw.index32) {
                std::memcpy(&value, indexBytes.data() + at, 4);
            } else {
                uint16_t shortValue = 0;
                std::memcpy(&shortValue, indexBytes.data() + at, 2);
                value = shortValue;
            }
            index = int64_t(draw.baseVertex) + int64_t(value);
        }
        const uint8_t* vertex = vertexAt(index);
        if (!vertex || !visit(vertex))
            return false;
    }
    return true;
}

float FloatAt(const uint8_t* bytes, size_t offset)
{
    float value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

using Matrix = std::array<std::array<double, 4>, 4>;

Matrix Widen(const D3DMATRIX& matrix)
{
    Matrix wide;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            wide[row][column] = double(matrix.m[row][column]);
    return wide;
}

Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix product{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k)
                product[row][column] += a[row][k] * b[k][column];
    return product;
}

// How far a texel coordinate minus the pixel coordinate may stray from
// the first vertex's and from a half: well inside one step of a bilinear
// weight, and above the rounding of float transforms of a few thousand pixels.
constexpr double kTexelSlack = 1.0 / 1024.0;
// Coordinates past this many texels or pixels lose too much in floats.
constexpr double kFarthest = 65536.0;

bool OnHalf(double value)
{
    return std::abs(value - (std::floor(value) + 0.5)) <= kTexelSlack;
}

} // namespace

bool SamplesTexelCentres(const FixedFunctionDraw& draw, UINT unit, UINT width, UINT height)
{
    const DeviceState& state = *draw.state;
    const bool triangles =
        draw.type == D3DPT_TRIANGLELIST || draw.type == D3DPT_TRIANGLESTRIP || draw.type == D3DPT_TRIANGLEFAN;
    const DWORD index = state.stage[unit][D3DTSS_TEXCOORDINDEX];
    // Generated coordinates (the high bits) are not drawn here, but need no guess.
    if (!triangles || state.render[D3DRS_FILLMODE] != D3DFILL_SOLID || (index >> 16) != 0 ||
        index >= draw.layout.texCoordSets || width == 0 || height == 0)
        return false;
    const UINT texCoords = draw.layout.texCoords[index];
    const Matrix transform = Multiply(Multiply(Widen(state.world), Widen(state.view)), Widen(state.projection));
    const D3DVIEWPORT9& viewport = state.viewport;
    bool first = true;
    double firstW = 0.0, offsetU = 0.0, offsetV = 0.0;
    return EveryVertex(draw, [&](const uint8_t* vertex) {
        const double position[4] = {FloatAt(vertex, 0), FloatAt(vertex, 4), FloatAt(vertex, 8), 1.0};
        double clip[4] = {};
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k)
                clip[column] += position[k] * transform[k][column];
        // The same w everywhere keeps the interpolation affine in the pixels.
        if (!(clip[3] > 0.0) || (!first && std::abs(clip[3] - firstW) > 1e-9 * firstW))
            return false;
        // Direct3D's pixel coordinates: centres on integers, y down.
        const double x = double(viewport.X) + (clip[0] / clip[3] + 1.0) * 0.5 * double(viewport.Width);
        const double y = double(viewport.Y) + (1.0 - clip[1] / clip[3]) * 0.5 * double(viewport.Height);
        const double u = double(FloatAt(vertex, texCoords)) * double(width);
        const double v = double(FloatAt(vertex, texCoords + 4)) * double(height);
        for (double value : {x, y, u, v})
            if (!(std::abs(value) < kFarthest))
                return false;
        if (first) {
            first = false;
            firstW = clip[3];
            offsetU = u - x;
            offsetV = v - y;
            return OnHalf(offsetU) && OnHalf(offsetV);
        }
        return std::abs(u - x - offsetU) <= kTexelSlack && std::abs(v - y - offsetV) <= kTexelSlack;
    });
}

bool DiffuseIsWhite(const FixedFunctionDraw& draw)
{
    if (draw.state->render[D3DRS_LIGHTING] != 0)
        return false;
    if (draw.layout.diffuse == VertexLayout::kNone)
        return true; // drawn with the constant white
    const UINT offset = draw.layout.diffuse;
    return EveryVertex(draw, [offset](const uint8_t* vertex) {
        D3DCOLOR colour;
        std::memcpy(&colour, vertex + offset, sizeof colour);
        return colour == 0xFFFFFFFFu;
    });
}

} // namespace Kelvo
