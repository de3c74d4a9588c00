// The conversions a variant answers: for each requested type, what each held
// type gives (false when the held type does not convert to it). Numbers out
// of range saturate and NaN reads as zero, so no conversion is undefined.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "core/reflection/GuidUtils.h"
#include "core/base/MathTypes.h"
#include "core/base/MathUtils.h"
#include "core/base/TextConversions.h"
#include "core/reflection/MeskGuid.h"
#include "core/reflection/Reference.h"

namespace Kelvo::VariantCast {

template <class H>
constexpr bool kIsInteger = std::is_same_v<H, int> || std::is_same_v<H, unsigned int>;
template <class H>
constexpr bool kIsFloating = std::is_same_v<H, float> || std::is_same_v<H, double>;
template <class H>
constexpr bool kIsReference = std::is_base_of_v<base_reference_ptr, H>;

template <class H>
bool Convert(const H& held, base_reference_ptr* out)
{
    if constexpr (std::is_same_v<H, std::string>)
        out->ReplaceId(StringToGuid(held));
    else if constexpr (std::is_same_v<H, MESK_GUID>)
        out->ReplaceId(held);
    else if constexpr (kIsReference<H>)
        out->ReplaceId(held.GetId());
    else
        return false;
    return true;
}

template <class H>
bool Convert(const H& held, MESK_GUID* out)
{
    if constexpr (std::is_same_v<H, std::string>)
        *out = StringToGuid(held);
    else if constexpr (std::is_same_v<H, MESK_GUID>)
        *out = held;
    else if constexpr (kIsReference<H>)
        *out = held.GetId();
    else
        return false;
    return true;
}

// The structured types convert only from themselves and from their text.
template <class H, class V, V (*Parse)(const std::string&)>
bool ConvertStructured(const H& held, V* out)
{
    if constexpr (std::is_same_v<H, V>)
        *out = held;
    else if constexpr (std::is_same_v<H, std::string>)
        *out = Parse(held);
    else
        return false;
    return true;
}

template <class H>
bool Convert(const H& held, color* out)
{
    return ConvertStructured<H, color, &StringToColor>(held, out);
}

template <class H>
bool Convert(const H& held, vec3* out)
{
    return ConvertStructured<H, vec3, &StringToVec3>(held, out);
}

template <class H>
bool Convert(const H& held, vec2* out)
{
    return ConvertStructured<H, vec2, &StringToVec2>(held, out);
}

template <class H>
bool Convert(const H& held, quaternion* out)
{
    if constexpr (std::is_same_v<H, quaternion>) {
        *out = held;
        return true;
    }
    return false;
}

template <class H>
bool Convert(const H& held, char* out)
{
    if constexpr (kIsInteger<H>)
        *out = static_cast<char>(static_cast<uint8_t>(held));
    else if constexpr (kIsFloating<H>)
        *out = static_cast<char>(static_cast<uint8_t>(TruncateToInt64(held)));
    else
        return false;
    return true;
}

template <class H>
bool Convert(const H& held, std::string* out)
{
    if constexpr (kIsInteger<H>)
        *out = IntToString(static_cast<int>(held));
    else if constexpr (std::is_same_v<H, bool>)
        *out = BoolToString(held);
    else if constexpr (kIsFloating<H>)
        *out = DoubleToString(held);
    else if constexpr (std::is_same_v<H, std::string>)
        *out = held;
    else if constexpr (std::is_same_v<H, vec2>)
        *out = Vec2ToString(held);
    else if constexpr (std::is_same_v<H, vec3>)
        *out = Vec3ToString(held);
    else if constexpr (std::is_same_v<H, color>)
        *out = Vec4ToString(held);
    else if constexpr (std::is_same_v<H, MESK_GUID>)
        *out = GuidToString(held);
    else if constexpr (kIsReference<H>)
        *out = GuidToString(held.GetId());
    else
        return false;
    return true;
}

template <class H>
bool Convert(const H& held, bool* out)
{
    if constexpr (kIsInteger<H> || kIsFloating<H>)
        *out = held != 0; // a NaN is not zero
    else if constexpr (std::is_same_v<H, bool>)
        *out = held;
    else if constexpr (std::is_same_v<H, std::string>)
        *out = StringToBool(held);
    else
        return false;
    return true;
}

// The numeric getters: integers cast, floating values and texts by rule.
template <class Out, class H, class FromFloating, class FromText>
bool ConvertNumber(const H& held, Out* out, FromFloating fromFloating, FromText fromText)
{
    if constexpr (kIsInteger<H>)
        *out = static_cast<Out>(held);
    else if constexpr (kIsFloating<H>)
        *out = fromFloating(held);
    else if constexpr (std::is_same_v<H, std::string>)
        *out = fromText(held);
    else
        return false;
    return true;
}

template <class H>
bool Convert(const H& held, double* out)
{
    return ConvertNumber(held, out, [](double v) { return v; }, &StringToDouble);
}

template <class H>
bool Convert(const H& held, float* out)
{
    return ConvertNumber(held, out, &NarrowToFloat, &StringToFloat);
}

template <class H>
bool Convert(const H& held, uint32_t* out)
{
    // -1.0 gives 4294967295.
    return ConvertNumber(
        held, out, [](double v) { return static_cast<uint32_t>(TruncateToInt64(v)); },
        [](const std::string& text) { return static_cast<uint32_t>(StringToInt(text)); });
}

template <class H>
bool Convert(const H& held, int32_t* out)
{
    return ConvertNumber(held, out, &TruncateToInt32, &StringToInt);
}

} // namespace Kelvo::VariantCast
