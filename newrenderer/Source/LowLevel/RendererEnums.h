// The values the renderer interface passes as 32-bit integers; a back end
// translates them to its graphics API.
#pragma once

#include <cstdint>

namespace Kelvo {

enum class BlendFactor : std::int32_t {
    Zero = 0, One = 1, SrcColor = 2, InvSrcColor = 3, SrcAlpha = 4, InvSrcAlpha = 5,
    DestAlpha = 6, InvDestAlpha = 7, DestColor = 8, InvDestColor = 9, BlendFactor = 10, InvBlendFactor = 11
};

enum class BlendOp : std::int32_t { Add = 0, Subtract = 1, RevSubtract = 2, Min = 3, Max = 4 };

enum class CompareFunc : std::int32_t {
    Never = 0, Less = 1, Equal = 2, LessEqual = 3, Greater = 4, NotEqual = 5, GreaterEqual = 6, Always = 7
};

enum class DrawMode : std::int32_t { Points = 0, Wireframe = 1, Solid = 2 };

enum class CullMode : std::int32_t { Clockwise = 0, CounterClockwise = 1, None = 2 };

// 0 and 1 are both point sampling.
enum class TextureFilter : std::int32_t { Point = 0, Point1 = 1, Linear = 2 };

enum class TextureWrap : std::int32_t { Repeat = 0, Clamp = 1 };

enum class StageOp : std::int32_t { Modulate = 0, Add = 1, Subtract = 2, SelectArg1 = 3, SelectArg2 = 4 };

// 4 to 7 also read the texture.
enum class StageArg : std::int32_t { Current = 0, Texture = 1, Constant = 2, Diffuse = 3 };

// Other values draw nothing.
enum class PrimitiveType : std::int32_t { TriangleList = 1, LineList = 2 };

enum class RendererType : std::int32_t {
    Null = -1, DirectX9 = 0, OpenGl = 1, OpenGlShader = 5, DirectX10 = 6, DirectX11 = 7
};

enum class ResourceKind : std::int32_t {
    IndexBuffer = 1, VertexBuffer = 2, Texture = 3, RenderWindow = 4, RenderTexture = 5, VertexDef = 6
};

// Bits and the texture-coordinate field of a vertex format word.
enum VertexFormatBits : std::uint32_t {
    VF_POSITION = 0x1,
    VF_NORMAL = 0x2,
    VF_DIFFUSE = 0x4,
    VF_SPECULAR = 0x8,
    VF_TEXCOORD_MASK = 0xF0,
    VF_TEXCOORD1 = 0x10,
    VF_TEXCOORD2 = 0x20,
};

} // namespace Kelvo
