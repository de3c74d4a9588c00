// What kept a whole-map load (LoadMapEx, ReloadCompiledFile) from reading its
// file whole. A file read with the recoveries its form allows (an unknown
// field, a class no longer there) is whole: damage is a file that is not
// there, that cannot be read, or that ends before the map does. What was
// read stays loaded either way; callers decide what a damaged map is worth.
#pragma once

#include <cstdint>

namespace Kelvo {

class IHierarchy;

enum class EMapDamage : uint8_t
{
    None,
    NotFound,
    Unreadable,
    CutShort,
};

// The words a log line tells the damage with.
const char* DescribeMapDamage(EMapDamage damage);

// What the map's last whole-map load found; None before any. The map
// interface keeps to its operations: the loads note it here, and a map that
// goes takes its note along.
EMapDamage GetMapLoadDamage(const IHierarchy& map);
void SetMapLoadDamage(const IHierarchy& map, EMapDamage damage);
void ForgetMapLoadDamage(const IHierarchy& map);

} // namespace Kelvo
