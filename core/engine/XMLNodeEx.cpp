#include "core/engine/XMLNodeEx.h"

#include "core/engine/XMLEscaping.h"
#include "core/filesystem/Stream.h"

#include <algorithm>
#include <cstring>

namespace Kelvo {

void CXMLNodeText::Borrow(const char* text)
{
    m_Owned.reset();
    m_Text = text;
}

void CXMLNodeText::Assign(const std::string& text)
{
    if (text.empty()) {
        Reset();
        return;
    }
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    m_Owned = std::move(copy);
    m_Text = m_Owned.get();
}

void CXMLNodeText::Reset()
{
    m_Owned.reset();
    m_Text = nullptr;
}

CXMLNodeEx::~CXMLNodeEx()
{
    // Release deep trees without recursing once per level.
    ChildList pending = std::move(m_Children);
    while (!pending.empty()) {
        std::shared_ptr<CXMLNodeEx> node = std::move(pending.back());
        pending.pop_back();
        if (node.use_count() == 1) {
            for (std::shared_ptr<CXMLNodeEx>& child : node->m_Children)
                pending.push_back(std::move(child));
            node->m_Children.clear();
        }
    }
}

void CXMLNodeEx::ClearOwnContent()
{
    // Texts first: borrowed ones point into the parser's buffer.
    m_Name.Reset();
    m_Text.Reset();
    m_Attributes.clear();
    m_Parser.reset();
}

void CXMLNodeEx::Clear()
{
    // Nodes held elsewhere stay alive but empty, like the whole subtree.
    ChildList pending = std::move(m_Children);
    m_Children.clear();
    ClearOwnContent();
    while (!pending.empty()) {
        std::shared_ptr<CXMLNodeEx> node = std::move(pending.back());
        pending.pop_back();
        for (std::shared_ptr<CXMLNodeEx>& child : node->m_Children)
            pending.push_back(std::move(child));
        node->m_Children.clear();
        node->ClearOwnContent();
    }
}

void CXMLNodeEx::TakeToken(const SXMLToken& token)
{
    m_Name.Borrow(token.name);
    for (const auto& [name, value] : token.attributes) {
        // The token's texts lie in the buffer, which this document owns.
        DecodeXmlReferences(const_cast<char*>(value));
        m_Attributes.emplace(CXMLNodeText(name), CXMLNodeText(value));
    }
}

void CXMLNodeEx::Load(const std::shared_ptr<IStreamReader>& stream, uint32_t count)
{
    Clear();
    auto parser = std::make_shared<CXMLSaxParser>();
    m_Parser = parser;
    if (!parser->Open(stream, count))
        return;

    // An explicit stack: documents may nest deeper than the call stack allows.
    std::vector<CXMLNodeEx*> stack{this};
    CXMLNodeEx* current = this;
    bool first = true;
    SXMLToken token;
    while (parser->NextToken(token)) {
        switch (token.kind) {
        case XML_TOKEN_START:
            if (first) {
                TakeToken(token);
                first = false;
            } else {
                auto child = std::make_shared<CXMLNodeEx>();
                child->m_Parser = parser;
                child->TakeToken(token);
                current->m_Children.push_back(child);
                current = child.get();
            }
            stack.push_back(current);
            break;
        case XML_TOKEN_TEXT:
            // The text ends its element: its end tag is never reported.
            DecodeXmlReferences(const_cast<char*>(token.text));
            current->m_Text.Borrow(token.text);
            if (!stack.empty())
                stack.pop_back();
            if (stack.empty())
                return;
            current = stack.back();
            break;
        case XML_TOKEN_END:
            // Lenient: the end tag's name is not checked.
            if (!stack.empty())
                stack.pop_back();
            current = stack.empty() ? this : stack.back();
            break;
        default:
            break;
        }
    }
}

namespace {

void AppendIndentation(std::string& out, int depth)
{
    if (depth >= 1 && depth <= 10)
        out.append(static_cast<size_t>(depth), '\t');
}

} // namespace

void CXMLNodeEx::Save(const std::shared_ptr<IStreamWriter>& stream)
{
    Write(stream, true);
}

void CXMLNodeEx::SaveVerbatimTexts(const std::shared_ptr<IStreamWriter>& stream)
{
    Write(stream, false);
}

void CXMLNodeEx::Write(const std::shared_ptr<IStreamWriter>& stream, bool escapeTexts)
{
    if (!stream)
        return;

    std::string out;
    // Writes the start of a node; true when its children follow.
    auto open = [&out, escapeTexts](const CXMLNodeEx& node, int depth) {
        const char* name = node.m_Name.Get();
        if (!name || !*name)
            return false;
        AppendIndentation(out, depth);
        out += '<';
        out += name;
        const char* text = node.m_Text.Get();
        if (node.m_Attributes.empty() && !text && node.m_Children.empty()) {
            out += "/>\n";
            return false;
        }
        for (const auto& [key, value] : node.m_Attributes)
            AppendXmlAttribute(out, key.GetOrEmpty(), value.GetOrEmpty());
        if (!text && node.m_Children.empty()) {
            out += "/>\n";
            return false;
        }
        out += '>';
        if (text && escapeTexts)
            AppendXmlText(out, text);
        else if (text)
            out += text;
        if (!node.m_Children.empty()) {
            out += '\n';
            return true;
        }
        out += "</";
        out += name;
        out += ">\n";
        return false;
    };

    struct Frame
    {
        const CXMLNodeEx* node;
        size_t next;
        int depth;
    };
    std::vector<Frame> stack;
    if (open(*this, 0))
        stack.push_back({this, 0, 0});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next < frame.node->m_Children.size()) {
            const CXMLNodeEx* child = frame.node->m_Children[frame.next++].get();
            const int depth = frame.depth + 1;
            if (open(*child, depth))
                stack.push_back({child, 0, depth});
            continue;
        }
        AppendIndentation(out, frame.depth);
        out += "</";
        out += frame.node->m_Name.Get();
        out += ">\n";
        stack.pop_back();
    }
    // The writer counts in int.
    constexpr size_t chunk = size_t(1) << 30;
    for (size_t at = 0; at < out.size(); at += chunk)
        stream->Write(out.data() + at, static_cast<int>(std::min(chunk, out.size() - at)));
}

std::shared_ptr<IXMLNode> CXMLNodeEx::AddChild()
{
    auto child = std::make_shared<CXMLNodeEx>();
    m_Children.push_back(child);
    return child;
}

int CXMLNodeEx::GetChildCount() const
{
    return static_cast<int>(m_Children.size());
}

std::shared_ptr<IXMLNode> CXMLNodeEx::GetChild(int index) const
{
    if (index < 0 || index >= GetChildCount())
        return {};
    return m_Children[static_cast<size_t>(index)];
}

std::shared_ptr<IXMLNode> CXMLNodeEx::FindChild(const char* name) const
{
    for (const std::shared_ptr<CXMLNodeEx>& child : m_Children)
        if (XMLTextEquals(child->m_Name.Get(), name))
            return child;
    return {};
}

void CXMLNodeEx::RemoveChild(int index)
{
    if (index < 0 || index >= GetChildCount())
        return;
    std::shared_ptr<CXMLNodeEx> child = m_Children[static_cast<size_t>(index)];
    m_Children.erase(m_Children.begin() + index);
    child->Clear();
}

void CXMLNodeEx::SetText(const std::string& text)
{
    m_Text.Assign(text);
}

void CXMLNodeEx::SetAttribute(const std::string& name, const std::string& value)
{
    auto found = m_Attributes.find(name.c_str());
    if (found != m_Attributes.end()) {
        found->second.Assign(value);
        return;
    }
    CXMLNodeText key;
    key.Assign(name);
    CXMLNodeText text;
    text.Assign(value);
    m_Attributes.emplace(std::move(key), std::move(text));
}

void CXMLNodeEx::SetName(const std::string& name)
{
    m_Name.Assign(name);
}

const char* CXMLNodeEx::GetText() const
{
    return m_Text.GetOrEmpty();
}

bool CXMLNodeEx::HasNoText() const
{
    return m_Text.Get() == nullptr;
}

const char* CXMLNodeEx::GetName() const
{
    return m_Name.GetOrEmpty();
}

bool CXMLNodeEx::IsNamed(const std::string& name) const
{
    return IsNamed(name.c_str());
}

bool CXMLNodeEx::IsNamed(const char* name) const
{
    return XMLTextEquals(m_Name.Get(), name);
}

const char* CXMLNodeEx::GetAttribute(const std::string& name) const
{
    return GetAttribute(name.c_str());
}

const char* CXMLNodeEx::GetAttribute(const char* name) const
{
    auto found = m_Attributes.find(name);
    return found == m_Attributes.end() ? "" : found->second.GetOrEmpty();
}

bool CXMLNodeEx::HasAttribute(const std::string& name) const
{
    return HasAttribute(name.c_str());
}

bool CXMLNodeEx::HasAttribute(const char* name) const
{
    return m_Attributes.find(name) != m_Attributes.end();
}

} // namespace Kelvo
