// The value types that tracks, keys and timeline actions animate: their kind
// numbers, typed reads and writes through a property, and the interpolation
// that a key's blend mode selects.
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/ClassField.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace Kelvo {

class IProperty;

// The value kinds of the class system that the timeline handles: the
// numbers of the fields' edit types.
enum ETrackValueKind : int
{
    TRACK_VALUE_NONE = EDIT_TYPE_NONE,
    TRACK_VALUE_INT = EDIT_TYPE_INT,
    TRACK_VALUE_FLOAT = EDIT_TYPE_FLOAT,
    TRACK_VALUE_BOOL = EDIT_TYPE_BOOL,
    TRACK_VALUE_STRING = EDIT_TYPE_STRING,
    TRACK_VALUE_VEC2 = EDIT_TYPE_VEC2,
    TRACK_VALUE_VEC3 = EDIT_TYPE_VEC3,
    TRACK_VALUE_QUATERNION = EDIT_TYPE_QUATERNION,
    TRACK_VALUE_COLOR = EDIT_TYPE_COLOR,
};

// Calls visit with a value of the kind's type when keys of that kind can be
// packed and interpolated (float, bool, string, vec2, vec3, color), and
// returns its answer; any other kind gives the fallback.
template <class R, class Visit>
R VisitKeyValueKind(int kind, R fallback, Visit&& visit)
{
    switch (kind) {
    case TRACK_VALUE_FLOAT:
        return visit(float{});
    case TRACK_VALUE_BOOL:
        return visit(bool{});
    case TRACK_VALUE_STRING:
        return visit(std::string{});
    case TRACK_VALUE_VEC2:
        return visit(vec2{});
    case TRACK_VALUE_VEC3:
        return visit(vec3{});
    case TRACK_VALUE_COLOR:
        return visit(color{});
    default:
        return fallback;
    }
}

// The kind of a value type the keys pack.
template <class T>
constexpr int KeyValueKindOf()
{
    if constexpr (std::is_same_v<T, float>)
        return TRACK_VALUE_FLOAT;
    else if constexpr (std::is_same_v<T, bool>)
        return TRACK_VALUE_BOOL;
    else if constexpr (std::is_same_v<T, std::string>)
        return TRACK_VALUE_STRING;
    else if constexpr (std::is_same_v<T, vec2>)
        return TRACK_VALUE_VEC2;
    else if constexpr (std::is_same_v<T, vec3>)
        return TRACK_VALUE_VEC3;
    else
        return TRACK_VALUE_COLOR;
}

// How the stretch from one key to the next is filled.
enum EBlendMode : int
{
    BLEND_HOLD = 0,
    BLEND_LINEAR = 1,
    BLEND_SWITCH_HALF_WAY = 2,
    BLEND_SPLINE = 3,
    BLEND_HOLD_TOO = 4,
};

// The value kind of the property's field; 0 when it has none.
int GetPropertyValueKind(const IProperty& property);

void ReadPropertyValue(const IProperty& property, float& out);
void ReadPropertyValue(const IProperty& property, bool& out);
void ReadPropertyValue(const IProperty& property, std::string& out);
void ReadPropertyValue(const IProperty& property, vec2& out);
void ReadPropertyValue(const IProperty& property, vec3& out);
void ReadPropertyValue(const IProperty& property, color& out);
void ReadPropertyValue(const IProperty& property, quaternion& out);

void WritePropertyValue(IProperty& property, float value);
void WritePropertyValue(IProperty& property, bool value);
void WritePropertyValue(IProperty& property, const std::string& value);
void WritePropertyValue(IProperty& property, const vec2& value);
void WritePropertyValue(IProperty& property, const vec3& value);
void WritePropertyValue(IProperty& property, const color& value);
void WritePropertyValue(IProperty& property, const quaternion& value);

// What a key that cannot give a value of the type adds to the gathered
// values: zero in every component, false, or the empty text.
template <class T>
T ZeroTrackValue()
{
    if constexpr (std::is_same_v<T, color>)
        return color(0.0f, 0.0f, 0.0f, 0.0f);
    else
        return T{};
}

// a + (b - a) * t, per component.
float LerpValue(float a, float b, float t);
vec2 LerpValue(const vec2& a, const vec2& b, float t);
vec3 LerpValue(const vec3& a, const vec3& b, float t);
color LerpValue(const color& a, const color& b, float t);

inline float CatmullRomValue(float p0, float p1, float p2, float p3, float t)
{
    return CatmullRom(p0, p1, p2, p3, t);
}
template <class T>
T CatmullRomValue(const T& p0, const T& p1, const T& p2, const T& p3, float t)
{
    return T::CatmullRom(p0, p1, p2, p3, t);
}

// The value from key i towards key i + 1 at t by the mode of key i. False
// when i is not below the number of values or the mode is not 0 to 4; a
// missing key i + 1 counts as key i.
template <class T, class Values>
bool InterpolateTrackValue(int mode, const Values& values, size_t i, float t, T& out)
{
    const size_t n = values.size();
    if (i >= n || mode < BLEND_HOLD || mode > BLEND_HOLD_TOO)
        return false;
    const T current = values[i];
    const T next = i + 1 < n ? T(values[i + 1]) : current;
    if (mode == BLEND_SWITCH_HALF_WAY) {
        out = t >= 0.5f ? next : current;
        return true;
    }
    constexpr bool kStepped = std::is_same_v<T, bool> || std::is_same_v<T, std::string>;
    if constexpr (!kStepped) {
        if (mode == BLEND_LINEAR) {
            out = LerpValue(current, next, t);
            return true;
        }
        if (mode == BLEND_SPLINE) {
            const T before = i > 0 ? T(values[i - 1]) : current;
            const T after = i + 2 < n ? T(values[i + 2]) : next;
            out = CatmullRomValue(before, current, next, after, t);
            return true;
        }
    }
    out = current;
    return true;
}

} // namespace Kelvo
