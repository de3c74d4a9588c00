#include "core/engine/XMLNodeEx.h"

#include "core/engine/XMLDocument.h"
#include "core/engine/XMLEscaping.h"
#include "core/filesystem/Stream.h"
#include "core/base/Log.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace Kelvo {

namespace {

const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

// Arrays that grow do so by doubling; those of parsed nodes are made to
// measure.
uint32_t GrownRoom(uint32_t room)
{
    return room ? room * 2 : 4;
}

void AppendIndentation(std::string& out, int depth)
{
    if (depth >= 1 && depth <= 10)
        out.append(static_cast<size_t>(depth), '\t');
}

} // namespace

CXMLNodeEx::CXMLNodeEx() = default;

CXMLNodeEx::CXMLNodeEx(CXMLDocument& document) : m_Document(&document) {}

CXMLNodeEx::~CXMLNodeEx() = default;

CXMLNodeEx* CXMLNodeEx::NewNode(CXMLDocument& document)
{
    return new (document.Allocate<CXMLNodeEx>(1)) CXMLNodeEx(document);
}

CXMLDocument& CXMLNodeEx::Document()
{
    if (!m_Document) {
        m_Owned = std::make_shared<CXMLDocument>();
        m_Document = m_Owned.get();
    }
    return *m_Document;
}

std::shared_ptr<IXMLNode> CXMLNodeEx::Share(CXMLNodeEx* node) const
{
    // A child lives in this node's document: holding the child holds that.
    std::shared_ptr<CXMLDocument> document = m_Owned ? m_Owned : m_Document->shared_from_this();
    return std::shared_ptr<IXMLNode>(std::move(document), node);
}

void CXMLNodeEx::ClearContent()
{
    m_Name = nullptr;
    m_Text = nullptr;
    m_Attributes = nullptr;
    m_AttributeCount = m_AttributeRoom = 0;
    m_Children = nullptr;
    m_ChildCount = m_ChildRoom = 0;
}

void CXMLNodeEx::ClearTree()
{
    // Nodes held elsewhere stay alive but empty, like their subtrees.
    std::vector<CXMLNodeEx*> pending{this};
    while (!pending.empty()) {
        CXMLNodeEx* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->m_Children, node->m_Children + node->m_ChildCount);
        node->ClearContent();
    }
}

KELVO_XML_INLINE inline void CXMLNodeEx::TakeStart(const char* name, const std::vector<SXMLAttribute>& attributes)
{
    m_Name = name;
    const size_t count = attributes.size();
    if (count == 0)
        return;
    m_Attributes = m_Document->Allocate<SAttribute>(count);
    // The texts lie in the buffer of this node's document.
    for (size_t i = 0; i < count; ++i)
        m_Attributes[i] = {attributes[i].name, attributes[i].value};
    m_AttributeCount = m_AttributeRoom = static_cast<uint32_t>(count);
}

void CXMLNodeEx::SetChildren(CXMLNodeEx* const* children, size_t count)
{
    if (count == 0)
        return;
    m_Children = m_Document->Allocate<CXMLNodeEx*>(count);
    std::copy_n(children, count, m_Children);
    m_ChildCount = m_ChildRoom = static_cast<uint32_t>(count);
}

// A stack for the tree builder: its pushes stay inline in the reader's loop,
// only growing calls out.
template <typename T>
class CBuildStack
{
public:
    explicit CBuildStack(size_t room) : m_Items(room) {}

    KELVO_XML_INLINE void Push(const T& item)
    {
        if (m_Size == m_Items.size())
            Grow();
        m_Items[m_Size++] = item;
    }
    bool Empty() const { return m_Size == 0; }
    size_t Size() const { return m_Size; }
    T* Data() { return m_Items.data(); }
    T& Back() { return m_Items[m_Size - 1]; }
    void Pop() { --m_Size; }
    void CutTo(size_t size) { m_Size = size; }

private:
    [[gnu::noinline]] void Grow() { m_Items.resize(m_Items.size() * 2); }

    std::vector<T> m_Items;
    size_t m_Size = 0;
};

// Builds a loaded document under its root node from what the parser reads.
// The stack of the open elements is kept here rather than on the call stack,
// so that deep documents cannot exhaust it. The root may stand on it more
// than once (the document element adds an entry); the elements below it are
// open, collecting their children at the end of one list until they close,
// when they get an array of just their size.
class CXMLNodeEx::CTreeBuilder
{
public:
    CTreeBuilder(CXMLNodeEx& root, CXMLDocument& document)
        : m_Root(root), m_Document(document), m_Open(64), m_Children(256)
    {
    }

    // The one-pass reader decodes texts and values as it cuts them; tokens
    // come with their references still in.
    static constexpr bool kDecodesReferences = true;

    KELVO_XML_INLINE void Start(const char* name, std::vector<SXMLAttribute>& attributes, bool references)
    {
        if (references)
            for (SXMLAttribute& attribute : attributes)
                DecodeXmlReferences(const_cast<char*>(attribute.value));
        // The first element is the root itself; a second top-level element
        // becomes its child.
        if (m_First) {
            m_Root.TakeStart(name, attributes);
            m_First = false;
            ++m_OwnEntries;
            return;
        }
        CXMLNodeEx* node = NewNode();
        node->TakeStart(name, attributes);
        m_Children.Push(node);
        m_Open.Push({node, m_Children.Size()});
    }

    // The text ends its element: its end tag is never reported. False once
    // the document element is done.
    KELVO_XML_INLINE bool Text(char* text, char* reference)
    {
        // The bytes before the first "&" stay as they are.
        if (reference)
            DecodeXmlReferences(reference);
        CXMLNodeEx* current = m_Open.Empty() ? &m_Root : m_Open.Back().node;
        current->m_Text = text;
        m_LastText = current;
        End();
        return !(m_Open.Empty() && m_OwnEntries == 0);
    }

    // Lenient: the end tag's name is not checked.
    void End()
    {
        if (!m_Open.Empty())
            Close();
        else if (m_OwnEntries > 0)
            --m_OwnEntries;
    }

    void Finish(const CXMLSaxParser& parser)
    {
        // A file cut between two tags reads without a syntax error; the
        // reader keeps what it got, but the cut is told.
        // A text the end of the file cut is not taken: its bytes may be only
        // the start of the value written (a cut "demo.meskproject" would
        // read "demo.me"). Its element reads as if cut before its text.
        const bool textCut = m_LastText && parser.TextRanToEnd();
        if (textCut)
            m_LastText->m_Text = nullptr;
        const bool cut = !m_First && !parser.HasError() && (!m_Open.Empty() || m_OwnEntries > 1 || textCut);
        if (cut)
            Log("XML: %s ends before its elements are closed (cut short?)", parser.GetName().c_str());
        // A text cut before its first element (a lone "<") has no syntax error either.
        if (m_First && !parser.HasError())
            Log("XML: %s holds no element", parser.GetName().c_str());
        m_Root.m_ReadOutcome = m_First || parser.HasError() ? XML_READ_BROKEN
                               : cut                         ? XML_READ_CUT_SHORT
                                                             : XML_READ_WHOLE;
        while (!m_Open.Empty())
            Close();
        m_Root.SetChildren(m_Children.Data(), m_Children.Size());
    }

private:
    struct SOpen
    {
        CXMLNodeEx* node;
        size_t firstChild;
    };

    // Nodes come from the document in runs, not one allocation each.
    CXMLNodeEx* NewNode()
    {
        if (m_RunLeft == 0) {
            m_RunSize = std::min<size_t>(m_RunSize * 2, 256);
            m_Run = m_Document.Allocate<CXMLNodeEx>(m_RunSize);
            m_RunLeft = m_RunSize;
        }
        --m_RunLeft;
        return new (m_Run++) CXMLNodeEx(m_Document);
    }

    void Close()
    {
        const SOpen top = m_Open.Back();
        m_Open.Pop();
        top.node->SetChildren(m_Children.Data() + top.firstChild, m_Children.Size() - top.firstChild);
        m_Children.CutTo(top.firstChild);
    }

    CXMLNodeEx& m_Root;
    CXMLDocument& m_Document;
    CBuildStack<SOpen> m_Open;
    CBuildStack<CXMLNodeEx*> m_Children;
    CXMLNodeEx* m_Run = nullptr;
    size_t m_RunLeft = 0;
    size_t m_RunSize = 2;
    int m_OwnEntries = 1;
    bool m_First = true;
    CXMLNodeEx* m_LastText = nullptr;
};

CXMLSaxParser& CXMLNodeEx::StartLoad()
{
    const bool madeByUser = m_Owned || !m_Document;
    // A document nobody else holds goes whole, without a walk.
    if (madeByUser && m_Owned.use_count() <= 1)
        ClearContent();
    else
        ClearTree();
    auto document = std::make_shared<CXMLDocument>();
    if (madeByUser)
        m_Owned = document;
    else
        m_Document->Keep(document);
    m_Document = document.get();
    m_ReadOutcome = XML_READ_BROKEN;
    return document->GetParser();
}

void CXMLNodeEx::ReadOpened(CXMLSaxParser& parser)
{
    // The nodes take about as much room as the text they are read from.
    m_Document->Reserve(parser.GetSize());
    CTreeBuilder builder(*this, *m_Document);
    parser.ReadAll(builder);
    builder.Finish(parser);
}

void CXMLNodeEx::Load(const std::shared_ptr<IStreamReader>& stream, uint32_t count)
{
    CXMLSaxParser& parser = StartLoad();
    if (parser.Open(stream, count))
        ReadOpened(parser);
}

void CXMLNodeEx::LoadInPlace(std::vector<uint8_t>&& bytes, const std::string& name)
{
    CXMLSaxParser& parser = StartLoad();
    if (parser.OpenInPlace(std::move(bytes), name))
        ReadOpened(parser);
}

void CXMLNodeEx::LoadByTokens(const std::shared_ptr<IStreamReader>& stream, uint32_t count)
{
    CXMLSaxParser& parser = StartLoad();
    if (!parser.Open(stream, count))
        return;
    m_Document->Reserve(parser.GetSize());
    CTreeBuilder builder(*this, *m_Document);
    SXMLToken token;
    bool more = true;
    while (more && parser.NextToken(token)) {
        if (token.kind == XML_TOKEN_START)
            builder.Start(token.name, token.attributes, token.references);
        else if (token.kind == XML_TOKEN_TEXT)
            more = builder.Text(const_cast<char*>(token.text),
                                token.references ? std::strchr(const_cast<char*>(token.text), '&') : nullptr);
        else if (token.kind == XML_TOKEN_END)
            builder.End();
    }
    builder.Finish(parser);
}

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
        const char* name = node.m_Name;
        if (!name || !*name)
            return false;
        AppendIndentation(out, depth);
        out += '<';
        out += name;
        const char* text = node.m_Text;
        if (node.m_AttributeCount == 0 && !text && node.m_ChildCount == 0) {
            out += "/>\n";
            return false;
        }
        for (uint32_t i = 0; i < node.m_AttributeCount; ++i)
            AppendXmlAttribute(out, OrEmpty(node.m_Attributes[i].name), OrEmpty(node.m_Attributes[i].value));
        if (!text && node.m_ChildCount == 0) {
            out += "/>\n";
            return false;
        }
        out += '>';
        if (text && escapeTexts)
            AppendXmlText(out, text);
        else if (text)
            out += text;
        if (node.m_ChildCount != 0) {
            out += '\n';
            return true;
        }
        out += "</";
        out += name;
        out += ">\n";
        return false;
    };

    struct SFrame
    {
        const CXMLNodeEx* node;
        uint32_t next;
        int depth;
    };
    std::vector<SFrame> stack;
    if (open(*this, 0))
        stack.push_back({this, 0, 0});
    while (!stack.empty()) {
        SFrame& frame = stack.back();
        if (frame.next < frame.node->m_ChildCount) {
            const CXMLNodeEx* child = frame.node->m_Children[frame.next++];
            const int depth = frame.depth + 1;
            if (open(*child, depth))
                stack.push_back({child, 0, depth});
            continue;
        }
        AppendIndentation(out, frame.depth);
        out += "</";
        out += frame.node->m_Name;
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
    CXMLDocument& document = Document();
    if (m_ChildCount == m_ChildRoom) {
        const uint32_t room = GrownRoom(m_ChildRoom);
        CXMLNodeEx** children = document.Allocate<CXMLNodeEx*>(room);
        std::copy_n(m_Children, m_ChildCount, children);
        m_Children = children;
        m_ChildRoom = room;
    }
    CXMLNodeEx* child = NewNode(document);
    m_Children[m_ChildCount++] = child;
    return Share(child);
}

int CXMLNodeEx::GetChildCount() const
{
    return static_cast<int>(m_ChildCount);
}

std::shared_ptr<IXMLNode> CXMLNodeEx::GetChild(int index) const
{
    if (index < 0 || index >= GetChildCount())
        return {};
    return Share(m_Children[index]);
}

std::shared_ptr<IXMLNode> CXMLNodeEx::FindChild(const char* name) const
{
    for (uint32_t i = 0; i < m_ChildCount; ++i)
        if (XMLTextEquals(m_Children[i]->m_Name, name))
            return Share(m_Children[i]);
    return {};
}

void CXMLNodeEx::RemoveChild(int index)
{
    if (index < 0 || index >= GetChildCount())
        return;
    CXMLNodeEx* child = m_Children[index];
    std::copy(m_Children + index + 1, m_Children + m_ChildCount, m_Children + index);
    --m_ChildCount;
    child->ClearTree();
}

void CXMLNodeEx::SetText(const std::string& text)
{
    m_Text = text.empty() ? nullptr : Document().CopyText(text, m_Text);
}

void CXMLNodeEx::SetName(const std::string& name)
{
    m_Name = name.empty() ? nullptr : Document().CopyText(name, m_Name);
}

CXMLNodeEx::SAttribute* CXMLNodeEx::AttributePlace(const char* name) const
{
    return std::lower_bound(m_Attributes, m_Attributes + m_AttributeCount, OrEmpty(name),
                            [](const SAttribute& a, const char* key) { return std::strcmp(OrEmpty(a.name), key) < 0; });
}

CXMLNodeEx::SAttribute* CXMLNodeEx::FindAttribute(const char* name) const
{
    SAttribute* place = AttributePlace(name);
    const bool found = place != m_Attributes + m_AttributeCount && XMLTextEquals(place->name, name);
    return found ? place : nullptr;
}

void CXMLNodeEx::SetAttribute(const std::string& name, const std::string& value)
{
    CXMLDocument& document = Document();
    if (SAttribute* found = FindAttribute(name.c_str())) {
        found->value = value.empty() ? nullptr : document.CopyText(value, found->value);
        return;
    }
    if (m_AttributeCount == m_AttributeRoom) {
        const uint32_t room = GrownRoom(m_AttributeRoom);
        SAttribute* attributes = document.Allocate<SAttribute>(room);
        std::copy_n(m_Attributes, m_AttributeCount, attributes);
        m_Attributes = attributes;
        m_AttributeRoom = room;
    }
    SAttribute* at = AttributePlace(name.c_str());
    std::copy_backward(at, m_Attributes + m_AttributeCount, m_Attributes + m_AttributeCount + 1);
    *at = {name.empty() ? nullptr : document.CopyText(name, nullptr),
           value.empty() ? nullptr : document.CopyText(value, nullptr)};
    ++m_AttributeCount;
}

const char* CXMLNodeEx::GetText() const
{
    return OrEmpty(m_Text);
}

bool CXMLNodeEx::HasNoText() const
{
    return m_Text == nullptr;
}

const char* CXMLNodeEx::GetName() const
{
    return OrEmpty(m_Name);
}

bool CXMLNodeEx::IsNamed(const std::string& name) const
{
    return IsNamed(name.c_str());
}

bool CXMLNodeEx::IsNamed(const char* name) const
{
    return XMLTextEquals(m_Name, name);
}

const char* CXMLNodeEx::GetAttribute(const std::string& name) const
{
    return GetAttribute(name.c_str());
}

const char* CXMLNodeEx::GetAttribute(const char* name) const
{
    const SAttribute* found = FindAttribute(name);
    return found ? OrEmpty(found->value) : "";
}

bool CXMLNodeEx::HasAttribute(const std::string& name) const
{
    return HasAttribute(name.c_str());
}

bool CXMLNodeEx::HasAttribute(const char* name) const
{
    return FindAttribute(name) != nullptr;
}

} // namespace Kelvo
