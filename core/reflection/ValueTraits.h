// What differs between the value types that fields, values and variants
// hold: the type record, equality, the text form, the variant getter that
// reads one, and (for references) the qualifier word and id remapping. The
// text forms are those of the variant conversions, so every holder of a
// value prints and parses it the same way.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/engine/GuidUtils.h"
#include "core/engine/MathTypes.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/Reference.h"
#include "core/reflection/RttiClass.h"
#include "core/reflection/Variant.h"

namespace Kelvo {

template <class T>
struct IsStdVector : std::false_type
{
};
template <class E>
struct IsStdVector<std::vector<E>> : std::true_type
{
};

// The variant getter for each held type.
inline bool ReadVariant(const ICastInterface& v, int* out) { return v.GetInt(out); }
inline bool ReadVariant(const ICastInterface& v, unsigned int* out) { return v.GetUInt(out); }
inline bool ReadVariant(const ICastInterface& v, bool* out) { return v.GetBool(out); }
inline bool ReadVariant(const ICastInterface& v, float* out) { return v.GetFloat(out); }
inline bool ReadVariant(const ICastInterface& v, double* out) { return v.GetDouble(out); }
inline bool ReadVariant(const ICastInterface& v, std::string* out) { return v.GetString(out); }
inline bool ReadVariant(const ICastInterface& v, vec2* out) { return v.GetVec2(out); }
inline bool ReadVariant(const ICastInterface& v, vec3* out) { return v.GetVec3(out); }
inline bool ReadVariant(const ICastInterface& v, color* out) { return v.GetColor(out); }
inline bool ReadVariant(const ICastInterface& v, quaternion* out) { return v.GetQuaternion(out); }
inline bool ReadVariant(const ICastInterface& v, MESK_GUID* out) { return v.GetGuid(out); }
inline bool ReadVariant(const ICastInterface& v, base_reference_ptr* out) { return v.GetReference(out); }

template <class T>
struct ValueTraits
{
    static constexpr bool kStoresDefault = true;

    static const char* TypeName()
    {
        if constexpr (std::is_same_v<T, int>)
            return "int32";
        else if constexpr (std::is_same_v<T, unsigned int>)
            return "uint32";
        else if constexpr (std::is_same_v<T, bool>)
            return "bool";
        else if constexpr (std::is_same_v<T, float>)
            return "float";
        else if constexpr (std::is_same_v<T, double>)
            return "double";
        else if constexpr (std::is_same_v<T, std::string>)
            return "string";
        else if constexpr (std::is_same_v<T, vec2>)
            return "vec2";
        else if constexpr (std::is_same_v<T, vec3>)
            return "vec3";
        else if constexpr (std::is_same_v<T, color>)
            return "color";
        else if constexpr (std::is_same_v<T, quaternion>)
            return "quaternion";
        else
            static_assert(std::is_same_v<T, quaternion>, "not a value type of the class system");
    }

    static STypeDescriptor Describe() { return {0, FindTypeByName(TypeName())}; }
    // A fresh value: zero, an empty text, the all-zero colour.
    static T Zero()
    {
        if constexpr (std::is_same_v<T, color>)
            return color(0.0f, 0.0f, 0.0f, 0.0f);
        else
            return T{};
    }
    static bool Equal(const T& a, const T& b) { return a == b; }
    static bool ToText(const T& value, std::string& out) { return VariantCast::Convert(value, &out); }
    // Text that does not parse gives the zero value.
    static bool FromText(const std::string& text, T& out) { return VariantCast::Convert(text, &out); }
    static bool FromVariant(const ICastInterface& variant, T& out) { return ReadVariant(variant, &out); }
    static void ApplyWord(T&, uint32_t) {}
    static void Remap(T&, const GuidMap&) {}
};

// The class record a reference to X carries; interfaces stand for every reflected class.
template <class X>
std::shared_ptr<CTypeInfo> ReferencedClassRecord()
{
    if constexpr (requires { X::GetStaticTypeInfo(); })
        return X::GetStaticTypeInfo();
    else
        return CRttiClass::GetStaticTypeInfo();
}

template <class X>
struct ValueTraits<reference_ptr<X>>
{
    using T = reference_ptr<X>;
    // The default of every reference is the null reference.
    static constexpr bool kStoresDefault = false;

    static STypeDescriptor Describe() { return {DESCRIPTOR_REFERENCE, ReferencedClassRecord<X>()}; }
    static T Zero() { return T(); }
    static bool Equal(const T& a, const T& b) { return a.GetId() == b.GetId(); }
    static bool ToText(const T& value, std::string& out) { return VariantCast::Convert(value, &out); }
    static bool FromText(const std::string& text, T& out) { return T::AssignFromText(out, text); }
    static bool FromVariant(const ICastInterface& variant, T& out) { return ReadVariant(variant, &out); }
    // The qualifier of the map the id belongs to; a cache of another target goes.
    static void ApplyWord(T& value, uint32_t word)
    {
        value.DropCache();
        value.SetQualifier(word);
    }
    static void Remap(T& value, const GuidMap& map) { value.SetId(RemapGuid(map, value.GetId())); }
};

// A list is described by its element, marked as a vector.
template <class E>
STypeDescriptor DescribeList()
{
    STypeDescriptor descriptor = ValueTraits<E>::Describe();
    descriptor.Flags |= DESCRIPTOR_VECTOR;
    return descriptor;
}

} // namespace Kelvo
