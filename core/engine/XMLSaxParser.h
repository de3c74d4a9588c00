// The engine's own XML tokenizer. It is byte-oriented and lenient: no
// encodings, no CDATA, and end tags are never checked against their start
// tags. Stored data depends on these quirks, so keep them. Its texts are the
// document's bytes: entities are left to the reader that uses them (the
// document tree decodes them, the pull reader when asked, the spreadsheet
// reader has its own rules).
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IStreamReader;

bool XMLTextEquals(const char* a, const char* b);

enum EXMLTokenKind
{
    XML_TOKEN_NONE = 0,
    XML_TOKEN_START = 1,
    XML_TOKEN_END = 2,
    XML_TOKEN_TEXT = 3,
};

struct SXMLAttribute
{
    const char* name;
    const char* value;
};

// Every text points into the parser's buffer and lives as long as the parser.
struct SXMLToken
{
    int kind = XML_TOKEN_NONE;
    const char* name = nullptr;
    const char* text = nullptr;
    // Ordered by name byte by byte, names unique (the first of duplicates
    // stays). Kept between tokens so that reading allocates nothing.
    std::vector<SXMLAttribute> attributes;
    // The text or a value holds an "&": there may be references to decode.
    bool references = false;

    void Clear();
    // The value, or null when the start tag has no such attribute.
    const char* FindAttribute(const char* name) const;
};

class CXMLSaxParser
{
public:
    CXMLSaxParser() = default;
    virtual ~CXMLSaxParser() = default;
    CXMLSaxParser(const CXMLSaxParser&) = delete;
    CXMLSaxParser& operator=(const CXMLSaxParser&) = delete;

    // Reads count bytes (0: all that remain) into the buffer.
    bool Open(const std::shared_ptr<IStreamReader>& stream, uint32_t count);
    bool NextToken(SXMLToken& token);
    // Reads the rest of the document in one pass, with no token in between,
    // and tells the sink what NextToken would hand out:
    //   Start(name, attributes, references) for a start tag (the attributes
    //     ordered as a token's, in a vector the sink may change),
    //   Text(text, references), which returns false to stop the pass,
    //   End() for an end tag (its name is not told).
    // The texts are the parser's, as a token's.
    template <typename Sink>
    void ReadAll(Sink& sink);

    bool HasError() const { return m_Error != 0; }
    const std::string& GetName() const { return m_Name; }

    // The bytes of the document.
    size_t GetSize() const { return static_cast<size_t>(m_End - m_Buffer.get()); }
    // True when the text lies in the buffer: a text the parser handed out.
    bool HoldsText(const char* text) const;

private:
    enum EState
    {
        STATE_TAG = 0,
        STATE_SELF_CLOSED = 1,
        STATE_AFTER_START = 2,
    };

    enum ETag
    {
        TAG_NONE = 0,
        TAG_START = 1,
        TAG_END = 2,
    };

    bool AtEnd() const { return m_Cursor >= m_End; }
    bool SkipPast(char c);
    bool SkipPastCommentEnd();
    void SkipWhiteSpace();
    // Cuts the text at the cursor at the first byte of the classes given
    // (white space always among them); returns that byte, or -1 when the
    // buffer ended first.
    int CutAtClass(uint8_t classes);
    // Cuts the text at the cursor at the next c, or keeps it to the end;
    // true when an "&" was passed.
    bool CutAt(char c);
    // Skips declarations and comments up to the next tag, the cursor then at
    // its name (after the "/" of an end tag).
    ETag SkipToTag();
    bool ReadTag(SXMLToken& token);
    void ReadEndTag(SXMLToken& token);
    void SkipEndTag();
    bool ReadStartTag(SXMLToken& token);
    // False on a syntax error.
    bool ReadStartTag(const char*& name, std::vector<SXMLAttribute>& attributes, bool& references);
    bool ReadAttribute(std::vector<SXMLAttribute>& attributes, bool& references);
    void Fail();

    std::string m_Name;
    // Zeros follow the document, so that a text running to the end still
    // finds its terminator and a scan for white space stops there.
    std::unique_ptr<char[]> m_Buffer;
    char* m_End = nullptr;
    char* m_Cursor = nullptr;
    uint8_t m_Error = 1;
    const char* m_SavedName = "";
    int m_State = STATE_TAG;
    // The attributes of the start tag being read by ReadAll.
    std::vector<SXMLAttribute> m_Attributes;
};

template <typename Sink>
void CXMLSaxParser::ReadAll(Sink& sink)
{
    if (m_Error || !m_Buffer)
        return;
    for (;;) {
        if (m_State == STATE_SELF_CLOSED) {
            SkipEndTag();
            sink.End();
            continue;
        }
        if (m_State == STATE_AFTER_START) {
            char* text = m_Cursor;
            SkipWhiteSpace();
            if (AtEnd())
                return;
            if (*m_Cursor != '<') {
                const bool references = CutAt('<');
                m_State = STATE_TAG;
                if (!sink.Text(text, references))
                    return;
                continue;
            }
        }
        switch (SkipToTag()) {
        case TAG_NONE:
            return;
        case TAG_END:
            SkipEndTag();
            sink.End();
            break;
        default: {
            const char* name = nullptr;
            bool references = false;
            m_Attributes.clear();
            if (!ReadStartTag(name, m_Attributes, references))
                return;
            sink.Start(name, m_Attributes, references);
        }
        }
    }
}

} // namespace Kelvo
