#include "core/engine/JSONNode.h"

#include "core/engine/BracketPartners.h"

namespace Kelvo {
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

void ParseInto(CJSONNode& node, std::string_view text, const CBracketPartners& partners, size_t begin, size_t end,
               int depth)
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
                    node.m_Values[key] = Unescape(raw);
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
                    node.m_Objects[key] = child;
                valueExpected = false;
            }
            i = partner + 1;
        } else if (c == '[') {
            const size_t partner = partners.Find(i, end);
            auto array = std::make_shared<CJSONNode>();
            if (!key.empty())
                node.m_Objects[key] = array;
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

} // namespace

std::shared_ptr<CJSONNode> CJSONNode::ParseObject(std::string_view text)
{
    auto root = std::make_shared<CJSONNode>();
    const CBracketPartners partners(text);
    ParseInto(*root, text, partners, 0, text.size(), 0);
    return root;
}

} // namespace Kelvo
