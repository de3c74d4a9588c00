// From a C++ signature to its interned function type, through the type
// records of the return and argument types.
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/FunctionType.h"
#include "core/reflection/RTTISystem.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Kelvo {

struct SDragGestureEventInfo;
struct SGrabGestureEventInfo;

// The type record that describes a return or argument type.
template <typename T>
struct ArgumentRecord;

#define KELVO_ARGUMENT_RECORD(T, NAME)                                                                 \
    template <>                                                                                        \
    struct ArgumentRecord<T>                                                                           \
    {                                                                                                  \
        static std::shared_ptr<CTypeInfo> Get() { return FindTypeByName(NAME); }                      \
    }
KELVO_ARGUMENT_RECORD(void, "void");
KELVO_ARGUMENT_RECORD(bool, "bool");
KELVO_ARGUMENT_RECORD(std::string, "string");
KELVO_ARGUMENT_RECORD(vec2, "vec2");
KELVO_ARGUMENT_RECORD(SDragGestureEventInfo*, "SDragGestureEventInfo");
KELVO_ARGUMENT_RECORD(SGrabGestureEventInfo*, "SGrabGestureEventInfo");
#undef KELVO_ARGUMENT_RECORD

// A shared pointer to a reflected object is described by the object's class.
template <typename C>
struct ArgumentRecord<std::shared_ptr<C>>
{
    static std::shared_ptr<CTypeInfo> Get() { return C::GetStaticTypeInfo(); }
};

// Descriptor flags of every function argument and return type.
constexpr uint32_t kFunctionDescriptorFlags = 0;

// Empty when a record is missing or there are more than ten arguments.
std::shared_ptr<CFunctionType> MakeFunctionType(const std::shared_ptr<CTypeInfo>& returnType,
                                                const std::shared_ptr<CTypeInfo>* arguments, int count);

template <typename F>
struct SignatureType;

template <typename R, typename... A>
struct SignatureType<R(A...)>
{
    static std::shared_ptr<CFunctionType> Get()
    {
        // Interned types live as long as the program; keep the first one found.
        static std::shared_ptr<CFunctionType> s_Type;
        if (!s_Type) {
            const std::shared_ptr<CTypeInfo> arguments[] = {ArgumentRecord<std::remove_cvref_t<A>>::Get()..., nullptr};
            s_Type = MakeFunctionType(ArgumentRecord<R>::Get(), arguments, static_cast<int>(sizeof...(A)));
        }
        return s_Type;
    }
};

// The type of a function that takes nothing and returns void.
inline std::shared_ptr<CFunctionType> GetVoidFunctionType()
{
    return SignatureType<void()>::Get();
}

} // namespace Kelvo
