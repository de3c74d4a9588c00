// Emitters and particles declare each effect parameter as one reflected
// field per part ("Value", "Min", "Max", ...) through their PartOf accessor;
// their change handlers ask which parameter a changed field belongs to.
#pragma once

#include "core/reflection/ClassDeclaration.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Kelvo {

// Whether the field is one of the parts C declared for its parameter member
// Param; useRandom, when given, tells whether it is the part "Use Random".
template <class C, auto Param>
bool IsParamPartField(const std::shared_ptr<CClassField>& field, bool* useRandom = nullptr)
{
    using P = std::remove_cvref_t<decltype(std::declval<C&>().*Param)>;
    const bool random = IsField<&C::template PartOf<Param, &P::m_UseRandom>>(field);
    if (useRandom)
        *useRandom = random;
    bool part = random || IsField<&C::template PartOf<Param, &P::m_Value>>(field) ||
                IsField<&C::template PartOf<Param, &P::m_Min>>(field) ||
                IsField<&C::template PartOf<Param, &P::m_Max>>(field) ||
                IsField<&C::template PartOf<Param, &P::m_ProportionalRandom>>(field);
    if constexpr (requires { &P::m_UseCurve; })
        part = part || IsField<&C::template PartOf<Param, &P::m_UseCurve>>(field);
    return part;
}

} // namespace Kelvo
