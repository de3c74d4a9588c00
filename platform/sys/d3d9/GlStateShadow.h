// What the fixed-function drawing last sent to OpenGL, so that a draw sends
// only what differs from it. Each entry is empty while unknown: at the start,
// and after Forget, which the layer calls whenever other OpenGL work (clears,
// presents, swap-chain rebuilds, deleted objects whose names may come back)
// may have changed what the drawing set. The keys hold Direct3D values where
// one value stands for a fixed group of OpenGL calls.
#pragma once

#include "platform/sys/d3d9/D3D9StateTypes.h"
#include "platform/sys/d3d9/GlContext.h"

#include <array>
#include <optional>

namespace Kelvo {

// True, and the held value replaced, when `value` differs from it or it is unknown.
template <class T>
bool ChangeShadow(std::optional<T>& held, const T& value)
{
    if (held && *held == value)
        return false;
    held = value;
    return true;
}

struct GlStateShadow
{
    // One client-side array: enabled or not, and where it points.
    struct ArrayPointer
    {
        GLuint buffer = 0;
        size_t offset = 0;
        GLsizei stride = 0;
        bool operator==(const ArrayPointer&) const = default;
    };
    // A vertex attribute that falls back to a constant without its array;
    // after a draw with the array on, OpenGL's constant is undefined.
    struct Attribute
    {
        std::optional<bool> enabled;
        std::optional<ArrayPointer> pointer;
        bool constantSet = false;
    };
    struct Combiner
    {
        DWORD op = 0, arg1 = 0, arg2 = 0;
        bool operator==(const Combiner&) const = default;
    };
    struct Sampler
    {
        DWORD addressU = 0, addressV = 0, border = 0, mag = 0, min = 0, mip = 0, maxLevel = 0;
        bool operator==(const Sampler&) const = default;
    };
    struct Unit
    {
        std::optional<bool> texturing;
        std::optional<GLuint> texture;
        std::optional<GLuint> sampler;
        std::optional<Sampler> samplerState;
        std::optional<DWORD> constant;
        std::optional<Combiner> colour;
        std::optional<Combiner> alpha;
        bool combineMode = false;
        bool identityMatrix = false;
        Attribute texCoords;
    };
    struct Projection
    {
        DWORD width = 0, height = 0;
        std::array<float, 16> matrix{};
        bool operator==(const Projection&) const = default;
    };
    struct ModelView
    {
        std::array<float, 16> view{}, world{};
        bool operator==(const ModelView&) const = default;
    };
    struct Blend
    {
        DWORD source = 0, destination = 0, alphaSource = 0, alphaDestination = 0, operation = 0,
              alphaOperation = 0, factor = 0;
        bool operator==(const Blend&) const = default;
    };
    struct Lighting
    {
        DWORD ambient = 0;
        std::array<float, 17> material{};
        bool operator==(const Lighting&) const = default;
    };

    void Forget() { *this = GlStateShadow{}; }

    // Capabilities the drawing turns on and off.
    enum Cap
    {
        kCull,
        kAlphaTest,
        kBlend,
        kLighting,
        kColorMaterial,
        kCapCount,
    };

    std::optional<GLuint> drawFramebuffer;
    std::optional<std::array<GLint, 4>> viewport;
    std::optional<std::array<float, 2>> depthRange;
    std::optional<GLenum> matrixMode;
    std::optional<Projection> projection;
    std::optional<ModelView> modelView;
    // Clip control, the tests and features never used, winding, provoking
    // vertex, lights and the light model's fixed parts.
    bool fixedStateSet = false;
    std::array<std::optional<bool>, kCapCount> caps;
    std::optional<GLenum> cullFace;
    std::optional<GLenum> polygonMode;
    std::optional<GLenum> shadeModel;
    std::optional<DWORD> colorMask;
    std::optional<std::array<DWORD, 2>> alphaFunc;
    std::optional<Blend> blend;
    std::optional<Lighting> lighting;
    std::optional<GLenum> colorMaterial;
    std::optional<UINT> activeUnit;
    std::optional<UINT> clientUnit;
    std::array<Unit, kD3DStageCount> units;
    std::optional<GLuint> arrayBuffer;
    std::optional<GLuint> elementBuffer;
    std::optional<ArrayPointer> positions;
    bool positionsEnabled = false;
    bool secondaryColourOff = false;
    Attribute normals;
    Attribute colours;
};

} // namespace Kelvo
