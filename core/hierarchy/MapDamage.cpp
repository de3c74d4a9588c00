#include "core/hierarchy/MapDamage.h"

#include <mutex>
#include <unordered_map>

namespace Kelvo {
namespace {

// Maps load on the background loader and the content jobs too. Only
// damaged maps have an entry.
struct SDamageNotes
{
    std::mutex lock;
    std::unordered_map<const IHierarchy*, EMapDamage> damaged;
};

SDamageNotes& Notes()
{
    static SDamageNotes notes;
    return notes;
}

} // namespace

const char* DescribeMapDamage(EMapDamage damage)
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

EMapDamage GetMapLoadDamage(const IHierarchy& map)
{
    SDamageNotes& notes = Notes();
    std::lock_guard<std::mutex> lock(notes.lock);
    auto found = notes.damaged.find(&map);
    return found == notes.damaged.end() ? EMapDamage::None : found->second;
}

void SetMapLoadDamage(const IHierarchy& map, EMapDamage damage)
{
    SDamageNotes& notes = Notes();
    std::lock_guard<std::mutex> lock(notes.lock);
    if (damage == EMapDamage::None)
        notes.damaged.erase(&map);
    else
        notes.damaged[&map] = damage;
}

void ForgetMapLoadDamage(const IHierarchy& map)
{
    SetMapLoadDamage(map, EMapDamage::None);
}

} // namespace Kelvo
