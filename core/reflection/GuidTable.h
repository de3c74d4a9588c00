// A hash table keyed by object id, its entries in one array (open addressing,
// linear probing). A lookup touches one or two neighbouring entries instead
// of chasing list nodes scattered between the objects they stand for. An
// entry's index stays valid until the table grows; Holds tells whether it
// still names the id. Erased entries leave a marker until the next rebuild.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/reflection/MeskGuid.h"

namespace Kelvo {

template <class V>
class CGuidTable
{
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // The index of the id's entry; kNone when it has none.
    size_t IndexOf(const MESK_GUID& id) const
    {
        if (m_Slots.empty())
            return kNone;
        const size_t mask = m_Slots.size() - 1;
        for (size_t i = SGuidHash()(id) & mask;; i = (i + 1) & mask) {
            const SSlot& slot = m_Slots[i];
            if (slot.State == kEmpty)
                return kNone;
            if (slot.State == kFull && slot.Id == id)
                return i;
        }
    }

    V* Find(const MESK_GUID& id)
    {
        const size_t index = IndexOf(id);
        return index == kNone ? nullptr : &m_Slots[index].Value;
    }
    const V* Find(const MESK_GUID& id) const { return const_cast<CGuidTable*>(this)->Find(id); }

    // The index of the id's entry, made (with an empty value) when missing;
    // the flag tells whether it was made.
    std::pair<size_t, bool> Insert(const MESK_GUID& id)
    {
        const size_t found = IndexOf(id);
        if (found != kNone)
            return {found, false};
        if ((m_Used + 1) * 2 > m_Slots.size())
            Rebuild(m_Live + 1);
        const size_t mask = m_Slots.size() - 1;
        size_t i = SGuidHash()(id) & mask;
        while (m_Slots[i].State == kFull)
            i = (i + 1) & mask;
        SSlot& slot = m_Slots[i];
        if (slot.State == kEmpty)
            ++m_Used;
        slot.State = kFull;
        slot.Id = id;
        ++m_Live;
        return {i, true};
    }

    V& operator[](const MESK_GUID& id) { return m_Slots[Insert(id).first].Value; }

    bool Holds(size_t index, const MESK_GUID& id) const
    {
        return index < m_Slots.size() && m_Slots[index].State == kFull && m_Slots[index].Id == id;
    }
    // The value at an index Holds answered true for.
    V& At(size_t index) { return m_Slots[index].Value; }

    void EraseAt(size_t index)
    {
        SSlot& slot = m_Slots[index];
        slot.State = kErased;
        slot.Value = V();
        --m_Live;
    }

    bool Erase(const MESK_GUID& id)
    {
        const size_t index = IndexOf(id);
        if (index == kNone)
            return false;
        EraseAt(index);
        return true;
    }

    // Room for that many more entries without growing on the way.
    void Reserve(size_t more)
    {
        if ((m_Used + more) * 2 > m_Slots.size())
            Rebuild(m_Live + more);
    }

    size_t Size() const { return m_Live; }

private:
    static constexpr uint8_t kEmpty = 0;
    static constexpr uint8_t kFull = 1;
    static constexpr uint8_t kErased = 2;

    struct SSlot
    {
        MESK_GUID Id;
        uint8_t State = kEmpty;
        V Value{};
    };

    // Room for 'entries' at most half full, without erased markers.
    void Rebuild(size_t entries)
    {
        std::vector<SSlot> old(std::bit_ceil(std::max<size_t>(16, entries * 2 + 1)));
        old.swap(m_Slots);
        m_Used = 0;
        m_Live = 0;
        const size_t mask = m_Slots.size() - 1;
        for (SSlot& slot : old) {
            if (slot.State != kFull)
                continue;
            size_t i = SGuidHash()(slot.Id) & mask;
            while (m_Slots[i].State != kEmpty)
                i = (i + 1) & mask;
            m_Slots[i] = std::move(slot);
            ++m_Used;
            ++m_Live;
        }
    }

    std::vector<SSlot> m_Slots; // a power of two in size, at most half used
    size_t m_Used = 0;          // full and erased entries
    size_t m_Live = 0;          // full entries
};

} // namespace Kelvo
