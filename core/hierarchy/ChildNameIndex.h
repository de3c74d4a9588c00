// How many children of one object bear each name, so that a long child list
// tells whether a name is taken without a look at every child.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Kelvo {

class CHierarchyObject;

class CChildNameIndex
{
public:
    explicit CChildNameIndex(const std::vector<std::shared_ptr<CHierarchyObject>>& children);
    // The parent's children so far, with room for as many more.
    CChildNameIndex(const CHierarchyObject& parent, size_t more);

    bool Contains(const std::string& name) const { return Find(name, std::hash<std::string>()(name)) != kNone; }
    void Add(const std::string& name) { Count(name, true); }
    // Counts the name unless a child bears it already: one lookup for the
    // check and the count. False (nothing counted) when the name is taken.
    bool AddIfFree(const std::string& name) { return Count(name, false); }
    // False when no child was counted under the name: the index no longer
    // matches its list and must be dropped.
    bool Remove(const std::string& name);
    // The children counted.
    size_t GetTotal() const { return m_Total; }
    // The first free "<base>_<n>" with n above the counter, counting up. The
    // run of taken counters from 1 found on the way is kept for the base, so
    // a parent whose children all ask for one name pays once for the run.
    std::string FirstFreeName(const std::string& base, int64_t counter);

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // The names sit in one array (open addressing, linear probing): a map
    // load counts thousands of them, and a node each cost an allocation.
    // A name whose count fell to 0 leaves a marker until the next rebuild.
    struct SSlot
    {
        std::string Name;
        size_t Hash = 0;
        uint32_t Children = 0;
        bool Used = false; // holds a name, or held one (a marker)
    };

    size_t Find(const std::string& name, size_t hash) const;
    // A freed "<base>_<n>" shortens the base's known run to below n.
    void NoteFreed(const std::string& name);
    bool Count(const std::string& name, bool always);
    // Room for 'names' without growing, at most three quarters used.
    void Rebuild(size_t names);
    void Reserve(size_t names);

    std::vector<SSlot> m_Slots; // a power of two in size
    size_t m_Used = 0;          // slots holding a name or a marker
    size_t m_Names = 0;         // slots holding a name
    size_t m_Total = 0;
    // For a base, every "<base>_1" up to "<base>_<n>" is taken.
    std::unordered_map<std::string, int64_t> m_TakenThrough;
};

} // namespace Kelvo
