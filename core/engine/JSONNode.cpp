#include "core/engine/JSONNode.h"

#include "core/engine/BracketPartners.h"

#include <algorithm>

namespace Kelvo {

template <class T>
void CJSONMembers<T>::Seal()
{
    auto byKey = [this](uint32_t a, uint32_t b) { return KeyAt(a) < KeyAt(b); };
    m_Sorted.resize(m_Members.size());
    for (uint32_t i = 0; i < m_Sorted.size(); ++i)
        m_Sorted[i] = i;
    std::stable_sort(m_Sorted.begin(), m_Sorted.end(), byKey);
    // Of members with one key, the one given last stays.
    std::vector<bool> replaced;
    for (size_t i = 0; i + 1 < m_Sorted.size(); ++i) {
        if (KeyAt(m_Sorted[i]) != KeyAt(m_Sorted[i + 1]))
            continue;
        replaced.resize(m_Members.size());
        replaced[m_Sorted[i]] = true;
    }
    if (replaced.empty())
        return;
    std::vector<std::pair<std::string, T>> kept;
    for (size_t i = 0; i < m_Members.size(); ++i)
        if (!replaced[i])
            kept.push_back(std::move(m_Members[i]));
    m_Members = std::move(kept);
    Seal();
}

template <class T>
const T* CJSONMembers<T>::Find(const std::string& key) const
{
    auto it = std::lower_bound(m_Sorted.begin(), m_Sorted.end(), key,
                               [this](uint32_t index, const std::string& wanted) { return KeyAt(index) < wanted; });
    return it == m_Sorted.end() || KeyAt(*it) != key ? nullptr : &m_Members[*it].second;
}

template class CJSONMembers<std::shared_ptr<CJSONNode>>;
template class CJSONMembers<std::string>;

namespace {

// Deeper nesting is skipped whole, so a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 200;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Only an escaped double quote is decoded; other backslash pairs stay as written.
std::string Unescape(std::string_view raw)
{
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == '"')
            continue;
        out += raw[i];
    }
    return out;
}

void ParseInto(CJSONNode& node, std::string_view text, const CBracketPartners& partners, size_t begin, size_t end,
               int depth);

void ParseArrayElements(CJSONNode& array, std::string_view text, const CBracketPartners& partners, size_t begin,
                        size_t end, int depth)
{
    for (size_t i = begin; i < end; ++i) {
        if (text[i] != '{')
            continue;
        const size_t partner = partners.Find(i, end);
        auto element = std::make_shared<CJSONNode>();
        ParseInto(*element, text, partners, i + 1, partner, depth + 1);
        array.m_Elements.push_back(element);
        i = partner;
    }
}

void ParseMembers(CJSONNode& node, std::string_view text, const CBracketPartners& partners, size_t begin,
                  size_t end, int depth)
{
    if (depth > kMaxDepth)
        return;
    std::string key;
    bool valueExpected = false;
    size_t i = begin;
    while (i < end) {
        const char c = text[i];
        if (c == '"') {
            size_t close = i + 1;
            while (close < end && text[close] != '"')
                close += text[close] == '\\' ? 2 : 1;
            if (close >= end)
                return; // unterminated string: nothing more in this object
            const std::string_view raw = text.substr(i + 1, close - i - 1);
            if (valueExpected) {
                if (!key.empty())
                    node.m_Values.Append(key, Unescape(raw));
                valueExpected = false;
            } else {
                key.assign(raw);
            }
            i = close + 1;
        } else if (c == ':') {
            valueExpected = true;
            ++i;
        } else if (c == '{') {
            const size_t partner = partners.Find(i, end);
            if (valueExpected) {
                auto child = std::make_shared<CJSONNode>();
                ParseInto(*child, text, partners, i + 1, partner, depth + 1);
                if (!key.empty())
                    node.m_Objects.Append(key, child);
                valueExpected = false;
            }
            i = partner + 1;
        } else if (c == '[') {
            const size_t partner = partners.Find(i, end);
            auto array = std::make_shared<CJSONNode>();
            if (!key.empty())
                node.m_Objects.Append(key, array);
            if (valueExpected) {
                ParseArrayElements(*array, text, partners, i + 1, partner, depth);
                valueExpected = false;
            }
            i = partner + 1;
        } else if (c == '}' || c == ']') {
            return;
        } else {
            // A number or literal is a value too: it stores nothing, but it must
            // not leave the next key string to be taken as this key's value.
            if (valueExpected && !IsBlank(c) && c != ',')
                valueExpected = false;
            ++i;
        }
    }
}

void ParseInto(CJSONNode& node, std::string_view text, const CBracketPartners& partners, size_t begin, size_t end,
               int depth)
{
    ParseMembers(node, text, partners, begin, end, depth);
    node.m_Values.Seal();
    node.m_Objects.Seal();
}

} // namespace

std::shared_ptr<CJSONNode> CJSONNode::ParseObject(std::string_view text)
{
    auto root = std::make_shared<CJSONNode>();
    const CBracketPartners partners(text);
    ParseInto(*root, text, partners, 0, text.size(), 0);
    return root;
}

} // namespace Kelvo
