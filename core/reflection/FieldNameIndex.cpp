#include "core/reflection/FieldNameIndex.h"

#include "core/reflection/ClassField.h"

#include <cstring>

namespace Kelvo {
namespace {

template <typename T>
uint64_t Load(const char* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

// A full name hashes by its part after the last '.': the name alone gives
// that part whatever the group, so a lookup never joins group and name.
// The part's length and a few of its bytes at both ends make the hash.
uint64_t HashOfName(std::string_view name)
{
    const size_t dot = name.rfind('.');
    const char* part = dot == std::string_view::npos ? name.data() : name.data() + dot + 1;
    const size_t size = name.size() - static_cast<size_t>(part - name.data());
    uint64_t head = 0;
    uint64_t tail = 0;
    if (size >= 8) {
        head = Load<uint64_t>(part);
        tail = Load<uint64_t>(part + size - 8);
    } else if (size >= 4) {
        head = Load<uint32_t>(part);
        tail = Load<uint32_t>(part + size - 4);
    } else if (size > 0) {
        head = (uint64_t(uint8_t(part[0])) << 16) | (uint64_t(uint8_t(part[size / 2])) << 8) | uint8_t(part[size - 1]);
    }
    uint64_t hash = (head ^ (tail * 0x9E3779B97F4A7C15ull)) + size;
    hash ^= hash >> 31;
    hash *= 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 29);
}

bool IsFullName(std::string_view fullName, std::string_view group, std::string_view name)
{
    if (group.empty())
        return fullName == name;
    return fullName.size() == group.size() + 1 + name.size() && fullName.starts_with(group) &&
           fullName[group.size()] == '.' && fullName.ends_with(name);
}

constexpr size_t kFirstSize = 16;

} // namespace

void CFieldNameIndex::Clear()
{
    m_Slots.clear();
    m_Count = 0;
}

void CFieldNameIndex::Insert(const std::shared_ptr<CClassField>& field)
{
    if (!field)
        return;
    if ((m_Count + 1) * 2 > m_Slots.size())
        Grow();
    const std::string& fullName = field->GetFullName();
    const uint64_t hash = HashOfName(fullName);
    SSlot& slot = m_Slots[SlotOf(hash, {}, fullName)];
    if (!slot.Field)
        ++m_Count;
    slot.Hash = hash;
    slot.Field = field;
}

const std::shared_ptr<CClassField>& CFieldNameIndex::Find(std::string_view group, std::string_view name) const
{
    static const std::shared_ptr<CClassField> s_None;
    if (m_Slots.empty())
        return s_None;
    const uint64_t hash = HashOfName(name);
    return m_Slots[SlotOf(hash, group, name)].Field;
}

size_t CFieldNameIndex::SlotOf(uint64_t hash, std::string_view group, std::string_view name) const
{
    const size_t mask = m_Slots.size() - 1;
    for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
        const SSlot& slot = m_Slots[i];
        if (!slot.Field || (slot.Hash == hash && IsFullName(slot.Field->GetFullName(), group, name)))
            return i;
    }
}

void CFieldNameIndex::Grow()
{
    std::vector<SSlot> old(m_Slots.empty() ? kFirstSize : m_Slots.size() * 2);
    old.swap(m_Slots);
    for (SSlot& entry : old) {
        if (entry.Field) {
            const size_t index = SlotOf(entry.Hash, {}, entry.Field->GetFullName());
            m_Slots[index] = std::move(entry);
        }
    }
}

} // namespace Kelvo
