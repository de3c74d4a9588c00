// The document tree of the engine's XML reader and writer.
#pragma once

#include "core/engine/interface/IXMLNode.h"
#include "core/engine/XMLSaxParser.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// A node's text: either borrowed from its parser's buffer, or an own copy
// made by a setter. None is different from the empty text only to HasNoText.
class CXMLNodeText
{
public:
    CXMLNodeText() = default;
    explicit CXMLNodeText(const char* borrowed) : m_Text(borrowed) {}

    void Borrow(const char* text);
    // An empty text stores none.
    void Assign(const std::string& text);
    void Reset();

    const char* Get() const { return m_Text; }
    const char* GetOrEmpty() const { return m_Text ? m_Text : ""; }

private:
    const char* m_Text = nullptr;
    std::unique_ptr<char[]> m_Owned;
};

struct SXMLNodeTextLess
{
    using is_transparent = void;
    bool operator()(const CXMLNodeText& a, const CXMLNodeText& b) const { return SXMLTextLess()(a.Get(), b.Get()); }
    bool operator()(const CXMLNodeText& a, const char* b) const { return SXMLTextLess()(a.Get(), b); }
    bool operator()(const char* a, const CXMLNodeText& b) const { return SXMLTextLess()(a, b.Get()); }
};

class CXMLNodeEx : public IXMLNode
{
public:
    CXMLNodeEx() = default;
    ~CXMLNodeEx() override;
    CXMLNodeEx(const CXMLNodeEx&) = delete;
    CXMLNodeEx& operator=(const CXMLNodeEx&) = delete;

    // Texts and values are escaped on saving and decoded on loading, so that
    // any text reads back as it was set.
    void Save(const std::shared_ptr<IStreamWriter>& stream) override;
    // Writes element texts byte for byte, for documents whose texts are
    // escaped already; attribute values are escaped as by Save.
    void SaveVerbatimTexts(const std::shared_ptr<IStreamWriter>& stream);
    void Load(const std::shared_ptr<IStreamReader>& stream, uint32_t count) override;
    std::shared_ptr<IXMLNode> AddChild() override;
    int GetChildCount() const override;
    std::shared_ptr<IXMLNode> GetChild(int index) const override;
    std::shared_ptr<IXMLNode> FindChild(const char* name) const override;
    void RemoveChild(int index) override;
    void SetText(const std::string& text) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void SetName(const std::string& name) override;
    const char* GetText() const override;
    bool HasNoText() const override;
    const char* GetName() const override;
    bool IsNamed(const std::string& name) const override;
    bool IsNamed(const char* name) const override;
    const char* GetAttribute(const std::string& name) const override;
    const char* GetAttribute(const char* name) const override;
    bool HasAttribute(const std::string& name) const override;
    bool HasAttribute(const char* name) const override;

private:
    using AttributeMap = std::map<CXMLNodeText, CXMLNodeText, SXMLNodeTextLess>;
    using ChildList = std::vector<std::shared_ptr<CXMLNodeEx>>;

    void Write(const std::shared_ptr<IStreamWriter>& stream, bool escapeTexts);
    void Clear();
    void ClearOwnContent();
    void TakeToken(const SXMLToken& token);

    std::shared_ptr<CXMLSaxParser> m_Parser;
    CXMLNodeText m_Name;
    CXMLNodeText m_Text;
    AttributeMap m_Attributes;
    ChildList m_Children;
};

} // namespace Kelvo
