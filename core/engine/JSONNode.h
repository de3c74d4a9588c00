// One object or array of "game.json" as the engine's own lenient reader keeps it:
// string values, nested objects and arrays of objects; nothing else.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kelvo {

// The members of one kind of an object, kept in the order the text gives them
// (so that a large document is built and freed walking memory forwards) with
// an index in byte order of the keys for the lookups.
template <class T>
class CJSONMembers
{
public:
    // A key given again replaces the member once the object is sealed.
    void Append(std::string key, T value) { m_Members.emplace_back(std::move(key), std::move(value)); }
    // Called once every member is in: drops replaced members and sorts the index.
    void Seal();

    // Empty when no member has the key.
    const T* Find(const std::string& key) const;
    // The member whose key comes first in byte order; empty when there is none.
    const T* First() const { return m_Sorted.empty() ? nullptr : &m_Members[m_Sorted.front()].second; }
    bool empty() const { return m_Sorted.empty(); }
    size_t size() const { return m_Sorted.size(); }

private:
    const std::string& KeyAt(uint32_t index) const { return m_Members[index].first; }

    std::vector<std::pair<std::string, T>> m_Members;
    std::vector<uint32_t> m_Sorted; // indices of m_Members by key
};

class CJSONNode
{
public:
    // Parses the bytes between an object's braces (the opening brace excluded).
    // Brackets are counted inside strings too, so a stray brace in a value
    // upsets the matching just as it does in the games' own data.
    static std::shared_ptr<CJSONNode> ParseObject(std::string_view text);

    CJSONMembers<std::shared_ptr<CJSONNode>> m_Objects;
    CJSONMembers<std::string> m_Values;
    std::vector<std::shared_ptr<CJSONNode>> m_Elements;
};

} // namespace Kelvo
