// The document tree of the engine's XML reader and writer.
#pragma once

#include "core/engine/interface/IXMLNode.h"
#include "core/engine/XMLSaxParser.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CXMLDocument;

// A node made by its user (constructed or made shared) owns the document
// that holds its content. Every other node lives in a document's arena: the
// children loaded from a stream or added, which are handed out as pointers
// sharing the ownership of their document.
class CXMLNodeEx : public IXMLNode
{
public:
    CXMLNodeEx();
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
    // Reads the document in the bytes given, in place: the tree keeps them,
    // its texts lie in them. Nothing is copied where the vector has room for
    // the reader's few bytes of padding after the document.
    void LoadInPlace(std::vector<uint8_t>&& bytes, const std::string& name);
    // The same through the parser's tokens one by one, the reader Load's
    // single pass replaced; kept to check that pass against.
    void LoadByTokens(const std::shared_ptr<IStreamReader>& stream, uint32_t count);
    EXmlReadOutcome GetReadOutcome() const override { return m_ReadOutcome; }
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
    // Names and values are zero-terminated; a name or value of none reads
    // as the empty text.
    struct SAttribute
    {
        const char* name;
        const char* value;
    };

    class CTreeBuilder;

    explicit CXMLNodeEx(CXMLDocument& document);
    static CXMLNodeEx* NewNode(CXMLDocument& document);

    CXMLDocument& Document();
    std::shared_ptr<IXMLNode> Share(CXMLNodeEx* node) const;
    // Where an attribute of that name stands or would stand.
    SAttribute* AttributePlace(const char* name) const;
    SAttribute* FindAttribute(const char* name) const;
    void TakeStart(const char* name, const std::vector<SXMLAttribute>& attributes);
    void SetChildren(CXMLNodeEx* const* children, size_t count);
    // Clears the node for a load into a fresh document; answers that
    // document's parser, not open yet.
    CXMLSaxParser& StartLoad();
    // Builds the tree from the open parser in one pass.
    void ReadOpened(CXMLSaxParser& parser);
    void ClearContent();
    void ClearTree();
    void Write(const std::shared_ptr<IStreamWriter>& stream, bool escapeTexts);

    // Set on a node made by its user only: arena nodes are never destroyed
    // one by one, so they own nothing.
    std::shared_ptr<CXMLDocument> m_Owned;
    // Where this node's texts, arrays and children live.
    CXMLDocument* m_Document = nullptr;
    const char* m_Name = nullptr;
    const char* m_Text = nullptr;
    // Ordered by name byte by byte, names unique.
    SAttribute* m_Attributes = nullptr;
    CXMLNodeEx** m_Children = nullptr;
    uint32_t m_AttributeCount = 0;
    uint32_t m_AttributeRoom = 0;
    uint32_t m_ChildCount = 0;
    uint32_t m_ChildRoom = 0;
    EXmlReadOutcome m_ReadOutcome = XML_READ_WHOLE;
};

} // namespace Kelvo
