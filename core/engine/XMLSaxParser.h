// The engine's own XML tokenizer. It is byte-oriented and lenient: no
// encodings, no CDATA, and end tags are never checked against their start
// tags. Stored data depends on these quirks, so keep them. Its texts are the
// document's bytes: entities are left to the reader that uses them (the
// document tree decodes them, the spreadsheet reader has its own rules).
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace Kelvo {

class IStreamReader;

// Byte order of zero-terminated texts (as unsigned bytes); a null text sorts
// and compares as the empty one.
struct SXMLTextLess
{
    using is_transparent = void;
    bool operator()(const char* a, const char* b) const
    {
        return std::strcmp(a ? a : "", b ? b : "") < 0;
    }
};

bool XMLTextEquals(const char* a, const char* b);

enum EXMLTokenKind
{
    XML_TOKEN_NONE = 0,
    XML_TOKEN_START = 1,
    XML_TOKEN_END = 2,
    XML_TOKEN_TEXT = 3,
};

// Every text points into the parser's buffer and lives as long as the parser.
struct SXMLToken
{
    int kind = XML_TOKEN_NONE;
    const char* name = nullptr;
    const char* text = nullptr;
    std::map<const char*, const char*, SXMLTextLess> attributes;

    void Clear();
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

    bool HasError() const { return m_Error != 0; }
    const std::string& GetName() const { return m_Name; }

private:
    enum EState
    {
        STATE_TAG = 0,
        STATE_SELF_CLOSED = 1,
        STATE_AFTER_START = 2,
    };

    bool AtEnd() const { return m_Cursor >= m_End; }
    bool SkipPast(char c);
    bool SkipPast(const char* sequence);
    void SkipWhiteSpace();
    // Cuts the text at the cursor where one of the delimiters (or, when asked,
    // white space) ends it; returns that byte, or -1 when the buffer ended first.
    int Cut(const char* delimiters, bool whiteSpaceEnds);
    bool ReadTag(SXMLToken& token);
    void ReadEndTag(SXMLToken& token);
    bool ReadStartTag(SXMLToken& token);
    bool ReadAttribute(SXMLToken& token);
    void Fail();

    std::string m_Name;
    // One byte more than the document so that a text running to the end
    // still finds its terminator.
    std::unique_ptr<char[]> m_Buffer;
    char* m_End = nullptr;
    char* m_Cursor = nullptr;
    uint8_t m_Error = 1;
    const char* m_SavedName = "";
    int m_State = STATE_TAG;
};

} // namespace Kelvo
