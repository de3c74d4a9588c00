// A class's fields by full name ("Group.Name", or the name alone when the
// group is empty), in one open-addressed table; a lookup by group and name
// never joins the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Kelvo {

class CClassField;

class CFieldNameIndex
{
public:
    void Clear();
    // A second field of the same full name takes the first one's place.
    void Insert(const std::shared_ptr<CClassField>& field);
    // An empty pointer when no field has that full name.
    const std::shared_ptr<CClassField>& Find(std::string_view group, std::string_view name) const;

private:
    struct SSlot
    {
        uint64_t Hash = 0;
        std::shared_ptr<CClassField> Field; // empty: a free slot
    };

    // The slot of that full name, or the free slot where it would go.
    size_t SlotOf(uint64_t hash, std::string_view group, std::string_view name) const;
    void Grow();

    // A power of two in size, never more than half full.
    std::vector<SSlot> m_Slots;
    size_t m_Count = 0;
};

} // namespace Kelvo
