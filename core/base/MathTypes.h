// Float vector, colour and matrix types shared by every subsystem.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Kelvo {

struct vec2
{
    float x = 0.0f, y = 0.0f;
    constexpr vec2() = default;
    constexpr vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr vec2 operator+(const vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr vec2 operator-(const vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct vec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    constexpr vec3() = default;
    constexpr vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr vec3 operator+(const vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr vec3 operator-(const vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const vec3&) const = default;

    // A zero-length source leaves this vector as it was, so normalising a
    // zero vector in place keeps it zero instead of filling it with NaN.
    vec3& SetNormalized(const vec3& source)
    {
        const float lengthSquared = source.x * source.x + source.y * source.y + source.z * source.z;
        if (lengthSquared == 0.0f)
            return *this;
        const float inverse = 1.0f / std::sqrt(lengthSquared);
        x = source.x * inverse;
        y = source.y * inverse;
        z = source.z * inverse;
        return *this;
    }
};

struct quaternion
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
    constexpr bool operator==(const quaternion&) const = default;
};

// Red, green, blue and alpha in 0 to 1; packed to ARGB only by the renderer.
struct color
{
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr color() = default;
    constexpr color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr color operator*(const color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const color&) const = default;

    // One channel times 255, truncated toward zero into a saturated 32-bit
    // integer (NaN as 0), low 8 bits kept: channels outside 0 to 1 wrap
    // instead of being undefined behaviour.
    static std::uint32_t ChannelByte(float channel)
    {
        const float scaled = channel * 255.0f;
        std::int32_t whole = 0;
        if (std::isnan(scaled))
            whole = 0;
        else if (scaled >= 2147483648.0f)
            whole = std::numeric_limits<std::int32_t>::max();
        else if (scaled < -2147483648.0f)
            whole = std::numeric_limits<std::int32_t>::min();
        else
            whole = static_cast<std::int32_t>(scaled);
        return static_cast<std::uint32_t>(whole) & 0xFFu;
    }

    // Alpha in the top byte, then red, green, blue.
    std::uint32_t ToARGB() const
    {
        return (ChannelByte(a) << 24) | (ChannelByte(r) << 16) | (ChannelByte(g) << 8) | ChannelByte(b);
    }
};

// Row-major 4x4 matrix used with row vectors (v * M); identity by default.
struct matrix4
{
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static constexpr matrix4 Identity() { return matrix4{}; }

    constexpr matrix4 operator*(const matrix4& o) const
    {
        matrix4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k)
                    s += m[i][k] * o.m[k][j];
                r.m[i][j] = s;
            }
        return r;
    }
    constexpr bool operator==(const matrix4&) const = default;
};

} // namespace Kelvo
