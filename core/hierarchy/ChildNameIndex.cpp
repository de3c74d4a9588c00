#include "core/hierarchy/ChildNameIndex.h"

#include "core/hierarchy/HierarchyObject.h"

#include <algorithm>
#include <bit>
#include <charconv>

namespace Kelvo {

CChildNameIndex::CChildNameIndex(const std::vector<std::shared_ptr<CHierarchyObject>>& children)
{
    Reserve(children.size());
    for (const auto& child : children)
        Add(child->GetName());
}

CChildNameIndex::CChildNameIndex(const CHierarchyObject& parent, size_t more)
{
    const int count = parent.GetChildCount();
    Reserve(static_cast<size_t>(count) + more);
    for (int i = 0; i < count; ++i)
        Add(parent.GetChild(i)->GetName());
}

size_t CChildNameIndex::Find(const std::string& name, size_t hash) const
{
    if (m_Slots.empty())
        return kNone;
    const size_t mask = m_Slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const SSlot& slot = m_Slots[i];
        if (!slot.Used)
            return kNone;
        if (slot.Children > 0 && slot.Hash == hash && slot.Name == name)
            return i;
    }
}

bool CChildNameIndex::Count(const std::string& name, bool always)
{
    const size_t hash = std::hash<std::string>()(name);
    const size_t found = Find(name, hash);
    if (found != kNone) {
        if (!always)
            return false;
        ++m_Slots[found].Children;
        ++m_Total;
        return true;
    }
    if ((m_Used + 1) * 4 > m_Slots.size() * 3)
        Rebuild(m_Names + 1);
    const size_t mask = m_Slots.size() - 1;
    size_t i = hash & mask;
    while (m_Slots[i].Children > 0)
        i = (i + 1) & mask;
    SSlot& slot = m_Slots[i];
    if (!slot.Used)
        ++m_Used;
    slot.Name = name;
    slot.Hash = hash;
    slot.Children = 1;
    slot.Used = true;
    ++m_Names;
    ++m_Total;
    return true;
}

bool CChildNameIndex::Remove(const std::string& name)
{
    const size_t found = Find(name, std::hash<std::string>()(name));
    if (found == kNone)
        return false;
    SSlot& slot = m_Slots[found];
    if (--slot.Children == 0) {
        NoteFreed(slot.Name);
        slot.Name.clear();
        --m_Names;
    }
    --m_Total;
    return true;
}

std::string CChildNameIndex::FirstFreeName(const std::string& base, int64_t counter)
{
    int64_t& known = m_TakenThrough[base];
    // Only a search from the run's start on learns about the run.
    const bool fromRun = counter >= 0 && counter <= known;
    if (fromRun)
        counter = known;
    std::string candidate;
    do {
        ++counter;
        candidate = base + "_" + std::to_string(counter);
    } while (Contains(candidate));
    if (fromRun)
        known = counter - 1;
    return candidate;
}

void CChildNameIndex::NoteFreed(const std::string& name)
{
    if (m_TakenThrough.empty())
        return;
    const size_t cut = name.rfind('_');
    if (cut == std::string::npos)
        return;
    auto known = m_TakenThrough.find(name.substr(0, cut));
    if (known == m_TakenThrough.end())
        return;
    // Only the counter's own spelling is a name the search gives.
    int64_t counter = 0;
    const char* first = name.data() + cut + 1;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, counter);
    if (error != std::errc() || end != last || counter < 1 || std::to_string(counter) != std::string(first, last))
        return;
    known->second = std::min(known->second, counter - 1);
}

void CChildNameIndex::Reserve(size_t names)
{
    if ((m_Used + names) * 4 > m_Slots.size() * 3)
        Rebuild(m_Names + names);
}

void CChildNameIndex::Rebuild(size_t names)
{
    std::vector<SSlot> old(std::bit_ceil(std::max<size_t>(8, names + names / 3 + 1)));
    old.swap(m_Slots);
    m_Used = m_Names;
    const size_t mask = m_Slots.size() - 1;
    for (SSlot& slot : old) {
        if (slot.Children == 0)
            continue;
        size_t i = slot.Hash & mask;
        while (m_Slots[i].Used)
            i = (i + 1) & mask;
        m_Slots[i] = std::move(slot);
    }
}

} // namespace Kelvo
