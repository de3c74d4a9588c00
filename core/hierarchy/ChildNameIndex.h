// How many children of one object bear each name, so that a long child list
// tells whether a name is taken without a look at every child.
#pragma once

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

    bool Contains(const std::string& name) const { return m_Counts.count(name) != 0; }
    void Add(const std::string& name)
    {
        ++m_Counts[name];
        ++m_Total;
    }
    // Counts the name unless a child bears it already: one lookup for the
    // check and the count. False (nothing counted) when the name is taken.
    bool AddIfFree(const std::string& name)
    {
        auto [it, made] = m_Counts.try_emplace(name, 1);
        if (made)
            ++m_Total;
        return made;
    }
    // False when no child was counted under the name: the index no longer
    // matches its list and must be dropped.
    bool Remove(const std::string& name);
    // The children counted.
    size_t GetTotal() const { return m_Total; }

private:
    std::unordered_map<std::string, int> m_Counts;
    size_t m_Total = 0;
};

} // namespace Kelvo
