// Float vector, colour and matrix types shared by every subsystem.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Kelvo {

// The four weights of a Catmull-Rom point at t, each rounded to float before
// it multiplies its control point.
struct SCatmullRomWeights
{
    float w0, w1, w2, w3;
    static constexpr SCatmullRomWeights At(float t)
    {
        return {0.5f * t * (t * (2.0f - t) - 1.0f), 0.5f * (t * t * (3.0f * t - 5.0f) + 2.0f),
                0.5f * t * (t * (4.0f - 3.0f * t) + 1.0f), 0.5f * t * t * (t - 1.0f)};
    }
};

// The curve through p1 (t = 0) and p2 (t = 1), shaped by p0 and p3.
constexpr float CatmullRom(float p0, float p1, float p2, float p3, float t)
{
    const SCatmullRomWeights w = SCatmullRomWeights::At(t);
    return w.w0 * p0 + w.w1 * p1 + w.w2 * p2 + w.w3 * p3;
}

// The smaller of value and maximum, then the larger of that and minimum: a
// minimum above the maximum wins, and NaN comes back unchanged.
constexpr float Clamp(float value, float minimum, float maximum)
{
    const float capped = maximum < value ? maximum : value;
    return capped < minimum ? minimum : capped;
}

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
    // The unit vector of the same direction; zero stays zero.
    vec2 Normalize() const
    {
        const float length = Length();
        return length > 0.0f ? vec2(x / length, y / length) : vec2();
    }
    // Every step in float.
    static float Distance(const vec2& a, const vec2& b)
    {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    static constexpr vec2 CatmullRom(const vec2& p0, const vec2& p1, const vec2& p2, const vec2& p3, float t)
    {
        return {Kelvo::CatmullRom(p0.x, p1.x, p2.x, p3.x, t), Kelvo::CatmullRom(p0.y, p1.y, p2.y, p3.y, t)};
    }
};

// A rectangle by two corners; the second lies right of and below the first.
struct rect
{
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;

    // Edges inside. A rectangle without width or height, or with its second
    // corner left of or above its first, holds no point.
    constexpr bool Contains(const vec2& point) const
    {
        if (x1 - x0 == 0.0f || y1 - y0 == 0.0f)
            return false;
        return x0 <= point.x && point.x <= x1 && y0 <= point.y && point.y <= y1;
    }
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
    static constexpr vec3 CatmullRom(const vec3& p0, const vec3& p1, const vec3& p2, const vec3& p3, float t)
    {
        return {Kelvo::CatmullRom(p0.x, p1.x, p2.x, p3.x, t), Kelvo::CatmullRom(p0.y, p1.y, p2.y, p3.y, t),
                Kelvo::CatmullRom(p0.z, p1.z, p2.z, p3.z, t)};
    }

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

    // Spherical interpolation along the shorter arc, not normalised; nearly
    // equal rotations fall back to the linear weights.
    static quaternion Slerp(const quaternion& q0, const quaternion& q1, float t)
    {
        const float d = q0.x * q1.x + q0.y * q1.y + q0.z * q1.z + q0.w * q1.w;
        const float m = std::fabs(d);
        float w0 = 1.0f - t;
        float w1 = t;
        if (1.0f - m > 0.0f) {
            const float theta = std::acos(m);
            const float s = std::sin(theta);
            w0 = std::sin((1.0f - t) * theta) / s;
            w1 = std::sin(t * theta) / s;
        }
        if (d < 0.0f)
            w1 = -w1;
        return {w0 * q0.x + w1 * q1.x, w0 * q0.y + w1 * q1.y, w0 * q0.z + w1 * q1.z, w0 * q0.w + w1 * q1.w};
    }
};

// Red, green, blue and alpha in 0 to 1; packed to ARGB only by the renderer.
struct color
{
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr color() = default;
    constexpr color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr color operator*(const color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const color&) const = default;
    // Channel by channel, without clamping.
    static constexpr color CatmullRom(const color& p0, const color& p1, const color& p2, const color& p3, float t)
    {
        return {Kelvo::CatmullRom(p0.r, p1.r, p2.r, p3.r, t), Kelvo::CatmullRom(p0.g, p1.g, p2.g, p3.g, t),
                Kelvo::CatmullRom(p0.b, p1.b, p2.b, p3.b, t), Kelvo::CatmullRom(p0.a, p1.a, p2.a, p3.a, t)};
    }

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
