// The engine's own XML tokenizer. It is byte-oriented and lenient: no
// encodings, no CDATA, and end tags are never checked against their start
// tags. Stored data depends on these quirks, so keep them. Its texts are the
// document's bytes: entities are left to the reader that uses them (the
// document tree decodes them, the pull reader when asked, the spreadsheet
// reader has its own rules).
#pragma once

#include "core/engine/XMLScan.h"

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

// Orders the attributes by name and keeps the first of each name.
void OrderXmlAttributes(std::vector<SXMLAttribute>& attributes);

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
    // Reads the document in the bytes given, in place: the parser keeps them
    // as its buffer and writes into them. The padding is added at their end,
    // which moves them only when their vector has no room left for it.
    bool OpenInPlace(std::vector<uint8_t>&& bytes, const std::string& name);
    bool NextToken(SXMLToken& token);
    // Reads the rest of the document in one pass, with no token in between,
    // and tells the sink what NextToken would hand out:
    //   Start(name, attributes, references) for a start tag (the attributes
    //     ordered as a token's, in a vector the sink may change),
    //   Text(text, reference), reference the text's first "&" or null when
    //     it holds none, which returns false to stop the pass,
    //   End() for an end tag (its name is not told).
    // The texts are the parser's, as a token's. A sink whose
    // kDecodesReferences is true gets texts and values decoded as
    // DecodeXmlReferences would decode them, in the same pass that cuts them
    // (reference then null, references false).
    template <typename Sink>
    void ReadAll(Sink& sink);

    // Searches byte by byte rather than in blocks: the reference that the
    // block searches are checked against.
    void ScanByBytes(bool byBytes) { m_ByBytes = byBytes; }

    bool HasError() const { return m_Error != 0; }
    // True when the document ended inside the last text handed out: no "<"
    // followed it, so its bytes may be only the start of what was written.
    bool TextRanToEnd() const { return m_TextRanToEnd; }
    const std::string& GetName() const { return m_Name; }

    // The bytes of the document.
    size_t GetSize() const { return static_cast<size_t>(m_End - m_Begin); }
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

    // The steps both readers take over a cursor given: the one-pass reader
    // keeps its own in a register.
    KELVO_XML_INLINE static char* Find(const char* at, const char* end, char a, char b, bool byBytes)
    {
        return const_cast<char*>(byBytes ? XmlFindEitherByBytes(at, end, a, b) : XmlFindEither(at, end, a, b));
    }
    // Cuts the text at the next c (or keeps it to the end), the cursor then
    // after the cut; answers the first "&" passed, or null.
    KELVO_XML_INLINE static char* CutText(char*& at, char* end, char c, bool byBytes)
    {
        char* found = Find(at, end, c, '&', byBytes);
        char* ampersand = nullptr;
        if (found != end && *found == '&') {
            ampersand = found;
            found = Find(found, end, c, c, byBytes);
        }
        if (found == end) {
            at = end;
        } else {
            *found = 0;
            at = found + 1;
        }
        return ampersand;
    }
    // CutText, decoding the text's references on the way, as
    // DecodeXmlReferences does to the cut text.
    KELVO_XML_INLINE static void CutDecodedText(char*& at, char* end, char c, bool byBytes)
    {
        char* found = Find(at, end, c, '&', byBytes);
        if (found != end && *found == '&')
            found = DecodeUpTo(found, end, c, byBytes);
        if (found == end) {
            at = end;
        } else {
            *found = 0;
            at = found + 1;
        }
    }
    // Decodes from the "&" at reference up to the next c or the end, ends
    // the decoded text with a zero and answers where it stopped.
    static char* DecodeUpTo(char* reference, char* end, char c, bool byBytes);
    // Cuts the text at the first byte of the classes given (white space
    // always among them); answers that byte, or -1 when the buffer ended
    // first.
    template <uint8_t Classes>
    KELVO_XML_INLINE static int CutName(char*& at, char* end)
    {
        // The zero after the buffer is white space: the search stops there.
        char* found = const_cast<char*>(XmlFindClass<Classes>(at));
        if (found >= end) {
            at = end;
            return -1;
        }
        const int c = static_cast<unsigned char>(*found);
        *found = 0;
        at = found + 1;
        return c;
    }

    // Passes the next c; false, the cursor at the end, when none follows.
    KELVO_XML_INLINE static bool SkipPast(char*& at, char* end, char c, bool byBytes)
    {
        char* found = Find(at, end, c, c, byBytes);
        at = found == end ? end : found + 1;
        return found != end;
    }
    // Passes the "-->" that closes a comment.
    KELVO_XML_INLINE static bool SkipPastCommentEnd(char*& at, char* end, bool byBytes)
    {
        while (SkipPast(at, end, '-', byBytes)) {
            if (end - at >= 2 && at[0] == '-' && at[1] == '>') {
                at += 2;
                return true;
            }
        }
        return false;
    }
    // CutDecodedText for a value: most values are short, and a look at
    // their first bytes finds their end sooner than a block search. (Texts
    // run longer: there the look costs more than it saves.)
    KELVO_XML_INLINE static void CutDecodedValue(char*& at, char* end, char quote, bool byBytes)
    {
        const char* near = byBytes ? nullptr : XmlFindEitherNear(at, end, quote, '&');
        if (near && *near == quote) {
            at = const_cast<char*>(near);
            *at++ = 0;
            return;
        }
        if (!byBytes)
            at = near ? const_cast<char*>(near) : std::min(at + 8, end);
        CutDecodedText(at, end, quote, byBytes);
    }
    // Reads one attribute, name and quoted value, onto the list. Decoding,
    // the value's references are decoded as it is cut; else references
    // tells whether one waits in it. False on a syntax error.
    template <bool Decoding>
    KELVO_XML_INLINE static bool ReadAttribute(char*& at, char* end, bool byBytes,
                                               std::vector<SXMLAttribute>& attributes, bool& references)
    {
        const char* name = at;
        const int delimiter = CutName<XML_CLASS_WHITE | XML_CLASS_ATTRIBUTE_END>(at, end);
        if (delimiter == -1)
            return false;
        if (delimiter != '=') {
            at = const_cast<char*>(XmlSkipWhite(at, end));
            if (at >= end || *at != '=')
                return false;
            ++at;
        }
        at = const_cast<char*>(XmlSkipWhite(at, end));
        if (at >= end || (*at != '"' && *at != '\''))
            return false;
        const char quote = *at++;
        const char* value = at;
        if constexpr (Decoding)
            CutDecodedValue(at, end, quote, byBytes);
        else
            references |= CutText(at, end, quote, byBytes) != nullptr;
        attributes.push_back({name, value});
        return true;
    }

    bool AtEnd() const { return m_Cursor >= m_End; }
    // After a text's cut: a "<" that ended it was overwritten by a zero.
    KELVO_XML_INLINE void NoteTextEnd(const char* at, const char* end)
    {
        if (at >= end) [[unlikely]]
            m_TextRanToEnd = at[-1] != 0;
    }
    bool SkipPast(char c) { return SkipPast(m_Cursor, m_End, c, m_ByBytes); }
    void SkipWhiteSpace();
    template <uint8_t Classes>
    int CutAtClass() { return CutName<Classes>(m_Cursor, m_End); }
    bool CutAt(char c) { return CutText(m_Cursor, m_End, c, m_ByBytes) != nullptr; }
    // Skips declarations and comments up to the next tag, the cursor then at
    // its name (after the "/" of an end tag).
    ETag SkipToTag();
    bool ReadTag(SXMLToken& token);
    void ReadEndTag(SXMLToken& token);
    void SkipEndTag();
    bool ReadStartTag(SXMLToken& token);
    // False on a syntax error.
    bool ReadStartTag(const char*& name, std::vector<SXMLAttribute>& attributes, bool& references);
    void Fail();
    // Resets the parser to read the buffer from begin to end.
    void Start(char* begin, char* end, const std::string& name);

    std::string m_Name;
    // Zeros follow the document, so that a text running to the end still
    // finds its terminator and a scan for white space stops there. The
    // buffer is a copy the parser made or the bytes it was given.
    std::unique_ptr<char[]> m_Copy;
    std::vector<uint8_t> m_Given;
    char* m_Begin = nullptr;
    char* m_End = nullptr;
    char* m_Cursor = nullptr;
    uint8_t m_Error = 1;
    bool m_ByBytes = false;
    const char* m_SavedName = "";
    int m_State = STATE_TAG;
    bool m_TextRanToEnd = false;
    // The attributes of the start tag being read by ReadAll.
    std::vector<SXMLAttribute> m_Attributes;
};

// The same steps as NextToken's, written as one loop over a cursor of its
// own: held in a register, not written back to the parser between the
// steps, each of which waits for the one before.
template <typename Sink>
void CXMLSaxParser::ReadAll(Sink& sink)
{
    if (m_Error || !m_Begin)
        return;
    constexpr bool decodes = requires { requires Sink::kDecodesReferences; };
    char* at = m_Cursor;
    char* const end = m_End;
    int state = m_State;
    const bool byBytes = m_ByBytes;
    const auto leave = [&]() KELVO_XML_INLINE {
        m_Cursor = at;
        m_State = state;
    };
    const auto fail = [&]() KELVO_XML_INLINE {
        leave();
        Fail();
    };
    const auto skipWhite = [&]() KELVO_XML_INLINE {
        at = const_cast<char*>(XmlSkipWhite(at, end));
    };
    const auto skipPast = [&](char c) KELVO_XML_INLINE { return SkipPast(at, end, c, byBytes); };
    const auto cutAt = [&](char c) KELVO_XML_INLINE { return CutText(at, end, c, byBytes); };
    // An end tag's name is not told: it is passed byte by byte, as names are
    // read, which is sooner than a block search over so few bytes.
    const auto skipEndTag = [&]() KELVO_XML_INLINE {
        at = const_cast<char*>(XmlFindEitherByBytes(at, end, '>', '>'));
        at += at < end;
    };

    for (;;) {
        if (state == STATE_SELF_CLOSED) {
            skipEndTag();
            state = STATE_TAG;
            sink.End();
            continue;
        }
        if (state == STATE_AFTER_START) {
            char* text = at;
            skipWhite();
            if (at >= end)
                return leave();
            if (*at != '<') {
                char* reference = nullptr;
                if constexpr (decodes)
                    CutDecodedText(at, end, '<', byBytes);
                else
                    reference = cutAt('<');
                NoteTextEnd(at, end);
                state = STATE_TAG;
                if (!sink.Text(text, reference))
                    return leave();
                continue;
            }
        }
        // Declarations and comments up to the next tag.
        ETag tag = TAG_NONE;
        for (;;) {
            // Mostly white space stands before the tag: a byte loop passes it
            // sooner than a block search finds the "<".
            skipWhite();
            if (at < end && *at == '<')
                ++at;
            else if (!skipPast('<'))
                return leave();
            if (at >= end)
                return leave();
            const char c = *at++;
            if (c == '?') {
                if (!skipPast('>'))
                    return leave();
                continue;
            }
            if (c == '!') {
                if (at >= end)
                    return fail();
                const bool closed = *at++ == '[' ? skipPast('>') : SkipPastCommentEnd(at, end, byBytes);
                if (!closed)
                    return fail();
                continue;
            }
            if (c == '/') {
                tag = TAG_END;
            } else {
                --at;
                tag = TAG_START;
            }
            break;
        }
        if (tag == TAG_END) {
            skipEndTag();
            state = STATE_TAG;
            sink.End();
            continue;
        }
        const char* name = at;
        bool references = false;
        m_Attributes.clear();
        int delimiter = CutName<XML_CLASS_WHITE | XML_CLASS_TAG_NAME_END>(at, end);
        while (delimiter != '>' && delimiter != '/') {
            skipWhite();
            if (at >= end)
                return fail();
            delimiter = static_cast<unsigned char>(*at);
            if (delimiter == '>' || delimiter == '/')
                ++at;
            else if (!ReadAttribute<decodes>(at, end, byBytes, m_Attributes, references))
                return fail();
        }
        // Most tags give their attributes in order, plain from the first
        // bytes alone; most others with first bytes that all differ, which
        // a stable insertion sort on those bytes orders. A first byte met
        // twice needs the whole names.
        SXMLAttribute* const list = m_Attributes.data();
        const size_t count = m_Attributes.size();
        for (size_t i = 1; i < count; ++i) {
            if (static_cast<unsigned char>(*list[i - 1].name) < static_cast<unsigned char>(*list[i].name))
                continue;
            for (; i < count; ++i) {
                const SXMLAttribute item = list[i];
                const unsigned char first = static_cast<unsigned char>(*item.name);
                size_t j = i;
                for (; j > 0 && static_cast<unsigned char>(*list[j - 1].name) > first; --j)
                    list[j] = list[j - 1];
                list[j] = item;
                if (j > 0 && static_cast<unsigned char>(*list[j - 1].name) == first) {
                    OrderXmlAttributes(m_Attributes);
                    break;
                }
            }
            break;
        }
        if (delimiter == '/') {
            m_SavedName = name;
            state = STATE_SELF_CLOSED;
        } else {
            state = STATE_AFTER_START;
        }
        sink.Start(name, m_Attributes, references);
    }
}

} // namespace Kelvo
