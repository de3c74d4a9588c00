// Per-type facts of the value types that fields, values and variants hold:
// the type record, equality and (below) the text and binary forms.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/engine/MathTypes.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/RTTISystem.h"

namespace Kelvo {

template <class T>
struct IsStdVector : std::false_type
{
};
template <class E>
struct IsStdVector<std::vector<E>> : std::true_type
{
};

template <class T>
struct ValueTraits;

// Plain values: a named value type record, compared with ==.
template <class T>
struct PlainValueTraits
{
    static STypeDescriptor Describe(const char* typeName) { return {0, FindTypeByName(typeName)}; }
    static bool Equal(const T& a, const T& b) { return a == b; }
};

template <>
struct ValueTraits<int> : PlainValueTraits<int>
{
    static STypeDescriptor Describe() { return PlainValueTraits::Describe("int32"); }
};

template <>
struct ValueTraits<unsigned int> : PlainValueTraits<unsigned int>
{
    static STypeDescriptor Describe() { return PlainValueTraits::Describe("uint32"); }
};

template <>
struct ValueTraits<bool> : PlainValueTraits<bool>
{
    static STypeDescriptor Describe() { return PlainValueTraits::Describe("bool"); }
};

template <>
struct ValueTraits<float> : PlainValueTraits<float>
{
    static STypeDescriptor Describe() { return PlainValueTraits::Describe("float"); }
};

template <>
struct ValueTraits<double> : PlainValueTraits<double>
{
    static STypeDescriptor Describe() { return PlainValueTraits::Describe("double"); }
};

template <>
struct ValueTraits<std::string> : PlainValueTraits<std::string>
{
    static STypeDescriptor Describe() { return PlainValueTraits::Describe("string"); }
};

template <>
struct ValueTraits<vec2> : PlainValueTraits<vec2>
{
    static STypeDescriptor Describe() { return PlainValueTraits::Describe("vec2"); }
};

template <>
struct ValueTraits<vec3> : PlainValueTraits<vec3>
{
    static STypeDescriptor Describe() { return PlainValueTraits::Describe("vec3"); }
};

template <>
struct ValueTraits<color> : PlainValueTraits<color>
{
    static STypeDescriptor Describe() { return PlainValueTraits::Describe("color"); }
};

template <>
struct ValueTraits<quaternion> : PlainValueTraits<quaternion>
{
    static STypeDescriptor Describe() { return PlainValueTraits::Describe("quaternion"); }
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
