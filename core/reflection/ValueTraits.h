// What differs between the value types that fields, values and variants
// hold: the type record, equality, the text form, the variant getter that
// reads one, the binary form, and (for references) the qualifier word and id
// remapping. The text forms are those of the variant conversions, so every
// holder of a value prints and parses it the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/reflection/GuidUtils.h"
#include "core/base/MathTypes.h"
#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/Stream.h"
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

// Vectors and colours travel as their floats; out is set only when all the bytes came.
template <size_t N, class Reader>
int ReadFloats(Reader& reader, float (&out)[N])
{
    uint8_t bytes[4 * N];
    int count = reader.Read(bytes, sizeof(bytes));
    if (count == static_cast<int>(sizeof(bytes)))
        for (size_t i = 0; i < N; ++i)
            out[i] = LoadLittleEndian<float>(bytes + 4 * i);
    return count;
}

template <size_t N>
int WriteFloats(IStreamWriter& writer, const float (&values)[N])
{
    uint8_t bytes[4 * N];
    for (size_t i = 0; i < N; ++i)
        StoreLittleEndian(values[i], bytes + 4 * i);
    return writer.Write(bytes, sizeof(bytes));
}

template <class T>
struct ValueTraits
{
    // How raw element and value pointers pass this type.
    using Passed = T;
    static constexpr bool kStoresDefault = true;
    static constexpr bool kHasText = !std::is_same_v<T, quaternion>;
    // Bytes of the smallest binary form; 0 for a type without one.
    static constexpr uint32_t kMinBinarySize = std::is_same_v<T, bool>          ? 1
                                               : std::is_same_v<T, vec2>        ? 8
                                               : std::is_same_v<T, vec3>        ? 12
                                               : std::is_same_v<T, color>       ? 16
                                               : std::is_same_v<T, double>      ? 8
                                               : std::is_same_v<T, quaternion> ? 0
                                                                                : 4;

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

    // From a stream or straight from bytes (CByteReader).
    template <class Reader>
    static int Read(Reader& reader, T& value)
    {
        if constexpr (std::is_same_v<T, int>)
            return reader.ReadInt(value);
        else if constexpr (std::is_same_v<T, unsigned int>)
            return reader.ReadUInt(value);
        else if constexpr (std::is_same_v<T, bool>)
            return reader.ReadBool(value);
        else if constexpr (std::is_same_v<T, float>)
            return reader.ReadFloat(value);
        else if constexpr (std::is_same_v<T, double>)
            return reader.ReadDouble(value);
        else if constexpr (std::is_same_v<T, std::string>)
            return reader.ReadString(value);
        else if constexpr (std::is_same_v<T, vec2>) {
            float f[2];
            int count = ReadFloats<2>(reader, f);
            if (count == 8)
                value = vec2(f[0], f[1]);
            return count;
        } else if constexpr (std::is_same_v<T, vec3>) {
            float f[3];
            int count = ReadFloats<3>(reader, f);
            if (count == 12)
                value = vec3(f[0], f[1], f[2]);
            return count;
        } else if constexpr (std::is_same_v<T, color>) {
            float f[4];
            int count = ReadFloats<4>(reader, f);
            if (count == 16)
                value = color(f[0], f[1], f[2], f[3]);
            return count;
        } else {
            return 0;
        }
    }

    static int Write(IStreamWriter& writer, const T& value)
    {
        if constexpr (std::is_same_v<T, int>)
            return writer.WriteInt(value);
        else if constexpr (std::is_same_v<T, unsigned int>)
            return writer.WriteUInt(value);
        else if constexpr (std::is_same_v<T, bool>)
            return writer.WriteBool(value);
        else if constexpr (std::is_same_v<T, float>)
            return writer.WriteFloat(value);
        else if constexpr (std::is_same_v<T, double>)
            return writer.WriteDouble(value);
        else if constexpr (std::is_same_v<T, std::string>)
            return writer.WriteString(value);
        else if constexpr (std::is_same_v<T, vec2>)
            return WriteFloats<2>(writer, {value.x, value.y});
        else if constexpr (std::is_same_v<T, vec3>)
            return WriteFloats<3>(writer, {value.x, value.y, value.z});
        else if constexpr (std::is_same_v<T, color>)
            return WriteFloats<4>(writer, {value.r, value.g, value.b, value.a});
        else
            return 0;
    }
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
    // References of any class pass as their common base; only the id is taken over.
    using Passed = base_reference_ptr;
    // The default of every reference is the null reference.
    static constexpr bool kStoresDefault = false;
    static constexpr bool kHasText = true;
    static constexpr uint32_t kMinBinarySize = MESK_GUID::kByteSize;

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

    // The 20-byte id; a new id drops the cache.
    template <class Reader>
    static int Read(Reader& reader, T& value)
    {
        uint8_t bytes[MESK_GUID::kByteSize];
        int count = reader.Read(bytes, sizeof(bytes));
        if (count == static_cast<int>(sizeof(bytes)))
            value.SetId(MESK_GUID::FromBytes(bytes));
        return count;
    }
    static int Write(IStreamWriter& writer, const T& value)
    {
        uint8_t bytes[MESK_GUID::kByteSize];
        value.GetId().ToBytes(bytes);
        return writer.Write(bytes, sizeof(bytes));
    }
};

// Owned objects in a list: no text and no binary content.
template <class X>
struct ValueTraits<std::shared_ptr<X>>
{
    using T = std::shared_ptr<X>;
    using Passed = T;
    static constexpr bool kStoresDefault = false;
    static constexpr bool kHasText = false;
    static constexpr uint32_t kMinBinarySize = 0;

    static STypeDescriptor Describe() { return {DESCRIPTOR_REFERENCE, ReferencedClassRecord<X>()}; }
    static T Zero() { return T(); }
    static bool Equal(const T& a, const T& b) { return a == b; }
    static bool ToText(const T&, std::string&) { return false; }
    static bool FromText(const std::string&, T&) { return false; }
    static bool FromVariant(const ICastInterface&, T&) { return false; }
    static void ApplyWord(T&, uint32_t) {}
    static void Remap(T&, const GuidMap&) {}
    template <class Reader>
    static int Read(Reader&, T&)
    {
        return 0;
    }
    static int Write(IStreamWriter&, const T&) { return 0; }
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
