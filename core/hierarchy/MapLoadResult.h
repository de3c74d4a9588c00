// What a load hands back to a caller that asks for it: the map from the ids
// stored in the file to the fresh ids that replaced those already taken; and
// what kept a whole-map load from reading its file whole.
#pragma once

#include <cstdint>
#include <memory>

#include "core/reflection/MeskGuid.h"

namespace Kelvo {

// Old id to new id; an id without an entry stands for itself.
using CGuidReplacer = GuidMap;

// A file read with the recoveries its form allows (an unknown field, a
// class no longer there) is whole: damage is a file that is not there, that
// cannot be read, or that ends before the map does.
enum class EMapDamage : uint8_t
{
    None,
    NotFound,
    Unreadable,
    CutShort,
};

// The words a log line tells the damage with.
constexpr const char* DescribeMapDamage(EMapDamage damage)
{
    switch (damage) {
    case EMapDamage::NotFound:
        return "not found";
    case EMapDamage::Unreadable:
        return "unreadable";
    case EMapDamage::CutShort:
        return "cut short";
    case EMapDamage::None:
        break;
    }
    return "whole";
}

struct SMapLoadResult
{
    // Set by the caller when it wants the id map.
    bool m_WantIdMap = false;
    // Filled at the end of the load when asked for.
    std::shared_ptr<CGuidReplacer> m_IdMap;
};

} // namespace Kelvo
