#include "core/engine/XMLSaxParser.h"

#include "core/engine/XMLEscaping.h"
#include "core/engine/XMLScan.h"

#include "core/filesystem/FileNameRules.h"
#include "core/filesystem/Stream.h"
#include "core/base/Log.h"

#include <algorithm>
#include <array>
#include <functional>
#include <new>

namespace Kelvo {

namespace {

// strcmp's order; most names differ in their first byte, which decides
// without a call.
int CompareNames(const char* a, const char* b)
{
    if (*a != *b)
        return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
    return std::strcmp(a, b);
}

bool NameLess(const SXMLAttribute& a, const SXMLAttribute& b)
{
    return CompareNames(a.name, b.name) < 0;
}

} // namespace

// Tags hold few attributes, mostly in order already: insertion sort suits
// them, and finds the duplicates on the way.
void OrderXmlAttributes(std::vector<SXMLAttribute>& attributes)
{
    const size_t count = attributes.size();
    if (count < 2)
        return;
    bool duplicates = false;
    if (count <= 16) {
        for (size_t i = 1; i < count; ++i) {
            const SXMLAttribute item = attributes[i];
            size_t j = i;
            for (; j > 0; --j) {
                const int order = CompareNames(item.name, attributes[j - 1].name);
                if (order >= 0) {
                    duplicates |= order == 0;
                    break;
                }
                attributes[j] = attributes[j - 1];
            }
            attributes[j] = item;
        }
    } else {
        std::stable_sort(attributes.begin(), attributes.end(), NameLess);
        duplicates = true;
    }
    if (duplicates)
        attributes.erase(std::unique(attributes.begin(), attributes.end(),
                                     [](const SXMLAttribute& a, const SXMLAttribute& b) {
                                         return std::strcmp(a.name, b.name) == 0;
                                     }),
                         attributes.end());
}

bool XMLTextEquals(const char* a, const char* b)
{
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}

void SXMLToken::Clear()
{
    kind = XML_TOKEN_NONE;
    name = nullptr;
    text = nullptr;
    attributes.clear();
    references = false;
}

const char* SXMLToken::FindAttribute(const char* attributeName) const
{
    for (const SXMLAttribute& attribute : attributes)
        if (XMLTextEquals(attribute.name, attributeName))
            return attribute.value;
    return nullptr;
}

bool CXMLSaxParser::Open(const std::shared_ptr<IStreamReader>& stream, uint32_t count)
{
    Start(nullptr, nullptr, {});
    if (!stream)
        return false;

    // Told as the system writes paths: a stream's name may join its folders with backslashes.
    const std::string name = ToForwardSlashes(stream->GetName());
    const uint32_t size = static_cast<uint32_t>(stream->GetSize());
    const uint32_t position = static_cast<uint32_t>(stream->GetPosition());
    const uint32_t left = position < size ? size - position : 0;
    if (count == 0)
        count = left;
    if (count == 0) {
        Log("XML: %s is empty", name.c_str());
        return false;
    }
    // The count may come from a file: never allocate more than the stream holds.
    if (count > left) {
        Log("XML: %s holds %u bytes, %u asked for", name.c_str(), left, count);
        return false;
    }

    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(count) + kXmlScanPadding]);
    if (!buffer) {
        Log("XML: no memory for the %u bytes of %s", count, name.c_str());
        return false;
    }
    const int got = stream->Read(buffer.get(), static_cast<int>(count));
    if (got < 0 || static_cast<uint32_t>(got) != count) {
        Log("XML: read %d of %u bytes from %s", got, count, name.c_str());
        return false;
    }
    std::memset(buffer.get() + count, 0, kXmlScanPadding);
    m_Copy = std::move(buffer);
    Start(m_Copy.get(), m_Copy.get() + count, name);
    return true;
}

bool CXMLSaxParser::OpenInPlace(std::vector<uint8_t>&& bytes, const std::string& name)
{
    Start(nullptr, nullptr, {});
    // The same bounds as a stream's: its sizes and positions are 32 bits.
    const size_t count = bytes.size();
    if (count == 0)
        Log("XML: %s is empty", ToForwardSlashes(name).c_str());
    if (count == 0 || count > UINT32_MAX)
        return false;
    m_Given = std::move(bytes);
    m_Given.resize(count + kXmlScanPadding);
    char* const begin = reinterpret_cast<char*>(m_Given.data());
    Start(begin, begin + count, ToForwardSlashes(name));
    return true;
}

void CXMLSaxParser::Start(char* begin, char* end, const std::string& name)
{
    if (!begin) {
        m_Copy.reset();
        m_Given = {};
    }
    m_Begin = m_Cursor = begin;
    m_End = end;
    m_Name = name;
    m_SavedName = "";
    m_Error = begin ? 0 : 1;
    m_State = STATE_TAG;
    m_TextRanToEnd = false;
}

char* CXMLSaxParser::DecodeUpTo(char* reference, char* end, char c, bool byBytes)
{
    char* in = reference;
    char* out = reference;
    // From one "&" to the next, the bytes between move as one block.
    for (;;) {
        const size_t taken = DecodeXmlReference(in, out);
        if (taken)
            in += 1 + taken;
        else
            *out++ = *in++;
        char* const next = Find(in, end, c, '&', byBytes);
        std::memmove(out, in, static_cast<size_t>(next - in));
        out += next - in;
        in = next;
        if (in == end || *in == c) {
            *out = 0;
            return in;
        }
    }
}

bool CXMLSaxParser::HoldsText(const char* text) const
{
    // Compared as addresses: the text may lie in any other object.
    const std::less_equal<const char*> atMost;
    return m_Begin && atMost(const_cast<const char*>(m_Begin), text) && atMost(text, m_End);
}

bool CXMLSaxParser::NextToken(SXMLToken& token)
{
    token.Clear();
    if (m_Error || !m_Begin)
        return false;

    bool read = false;
    switch (m_State) {
    case STATE_SELF_CLOSED:
        ReadEndTag(token);
        read = true;
        break;
    case STATE_AFTER_START: {
        char* textStart = m_Cursor;
        SkipWhiteSpace();
        if (AtEnd())
            break;
        if (*m_Cursor == '<') {
            read = ReadTag(token);
            break;
        }
        // Text is only ever seen right after a start tag. The "<" that ends
        // it is consumed, so the tag after the text (normally the element's
        // end tag) is skipped by the next search: stored files rely on that.
        token.kind = XML_TOKEN_TEXT;
        token.text = textStart;
        token.references = CutAt('<');
        NoteTextEnd(m_Cursor, m_End);
        m_State = STATE_TAG;
        read = true;
        break;
    }
    default:
        read = ReadTag(token);
        break;
    }
    if (!read)
        token.Clear();
    return read;
}

void CXMLSaxParser::SkipWhiteSpace()
{
    m_Cursor = const_cast<char*>(XmlSkipWhite(m_Cursor, m_End));
}

void CXMLSaxParser::Fail()
{
    m_Error = 1;
    Log("XML: syntax error in %s at byte %zu", m_Name.c_str(), static_cast<size_t>(m_Cursor - m_Begin));
}

CXMLSaxParser::ETag CXMLSaxParser::SkipToTag()
{
    for (;;) {
        if (!SkipPast('<') || AtEnd())
            return TAG_NONE;
        const char c = *m_Cursor++;
        if (c == '?') {
            if (!SkipPast('>'))
                return TAG_NONE;
            continue;
        }
        if (c == '!') {
            // A comment is skipped whole; "<![" only up to its first ">".
            // Anything else opening with "<!" must be closed by a "-->".
            if (AtEnd()) {
                Fail();
                return TAG_NONE;
            }
            const bool closed = *m_Cursor++ == '[' ? SkipPast('>') : SkipPastCommentEnd(m_Cursor, m_End, m_ByBytes);
            if (!closed) {
                Fail();
                return TAG_NONE;
            }
            continue;
        }
        if (c == '/')
            return TAG_END;
        --m_Cursor;
        return TAG_START;
    }
}

bool CXMLSaxParser::ReadTag(SXMLToken& token)
{
    switch (SkipToTag()) {
    case TAG_NONE:
        return false;
    case TAG_END:
        ReadEndTag(token);
        return true;
    default:
        return ReadStartTag(token);
    }
}

void CXMLSaxParser::ReadEndTag(SXMLToken& token)
{
    const char* name = m_Cursor;
    SkipEndTag();
    token.kind = XML_TOKEN_END;
    token.name = *name ? name : m_SavedName;
}

void CXMLSaxParser::SkipEndTag()
{
    CutAt('>');
    m_State = STATE_TAG;
}

bool CXMLSaxParser::ReadStartTag(SXMLToken& token)
{
    token.kind = XML_TOKEN_START;
    return ReadStartTag(token.name, token.attributes, token.references);
}

bool CXMLSaxParser::ReadStartTag(const char*& name, std::vector<SXMLAttribute>& attributes, bool& references)
{
    name = m_Cursor;
    int delimiter = CutAtClass<XML_CLASS_WHITE | XML_CLASS_TAG_NAME_END>();
    while (delimiter != '>' && delimiter != '/') {
        SkipWhiteSpace();
        if (AtEnd()) {
            Fail();
            return false;
        }
        delimiter = static_cast<unsigned char>(*m_Cursor);
        if (delimiter == '>' || delimiter == '/')
            ++m_Cursor;
        else if (!ReadAttribute<false>(m_Cursor, m_End, m_ByBytes, attributes, references)) {
            Fail();
            return false;
        }
    }
    OrderXmlAttributes(attributes);
    if (delimiter == '/') {
        m_SavedName = name;
        m_State = STATE_SELF_CLOSED;
    } else {
        m_State = STATE_AFTER_START;
    }
    return true;
}

} // namespace Kelvo
