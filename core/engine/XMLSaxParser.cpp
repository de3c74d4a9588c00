#include "core/engine/XMLSaxParser.h"

#include "core/filesystem/Stream.h"
#include "core/base/Log.h"

#include <new>
#include <string_view>

namespace Kelvo {

namespace {

bool IsWhiteSpace(unsigned char c)
{
    return c <= 32;
}

} // namespace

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
}

bool CXMLSaxParser::Open(const std::shared_ptr<IStreamReader>& stream, uint32_t count)
{
    m_Buffer.reset();
    m_End = m_Cursor = nullptr;
    m_SavedName = "";
    m_Error = 1;
    if (!stream)
        return false;

    const uint32_t size = static_cast<uint32_t>(stream->GetSize());
    const uint32_t position = static_cast<uint32_t>(stream->GetPosition());
    const uint32_t left = position < size ? size - position : 0;
    if (count == 0)
        count = left;
    if (count == 0)
        return false;
    // The count may come from a file: never allocate more than the stream holds.
    if (count > left) {
        Log("XML: %s holds %u bytes, %u asked for", stream->GetName().c_str(), left, count);
        return false;
    }

    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(count) + 1]);
    if (!buffer) {
        Log("XML: no memory for the %u bytes of %s", count, stream->GetName().c_str());
        return false;
    }
    const int got = stream->Read(buffer.get(), static_cast<int>(count));
    if (got < 0 || static_cast<uint32_t>(got) != count) {
        Log("XML: read %d of %u bytes from %s", got, count, stream->GetName().c_str());
        return false;
    }
    buffer[count] = 0;

    m_Name = stream->GetName();
    m_Buffer = std::move(buffer);
    m_Cursor = m_Buffer.get();
    m_End = m_Cursor + count;
    m_Error = 0;
    m_State = STATE_TAG;
    return true;
}

bool CXMLSaxParser::NextToken(SXMLToken& token)
{
    token.Clear();
    if (m_Error || !m_Buffer)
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
        m_Cursor = textStart;
        token.kind = XML_TOKEN_TEXT;
        token.text = textStart;
        Cut("<", false);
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

bool CXMLSaxParser::SkipPast(char c)
{
    void* found = std::memchr(m_Cursor, c, static_cast<size_t>(m_End - m_Cursor));
    if (!found) {
        m_Cursor = m_End;
        return false;
    }
    m_Cursor = static_cast<char*>(found) + 1;
    return true;
}

bool CXMLSaxParser::SkipPast(const char* sequence)
{
    const std::string_view rest(m_Cursor, static_cast<size_t>(m_End - m_Cursor));
    const size_t at = rest.find(sequence);
    if (at == std::string_view::npos) {
        m_Cursor = m_End;
        return false;
    }
    m_Cursor += at + std::strlen(sequence);
    return true;
}

void CXMLSaxParser::SkipWhiteSpace()
{
    while (m_Cursor < m_End && IsWhiteSpace(static_cast<unsigned char>(*m_Cursor)))
        ++m_Cursor;
}

int CXMLSaxParser::Cut(const char* delimiters, bool whiteSpaceEnds)
{
    for (; m_Cursor < m_End; ++m_Cursor) {
        const unsigned char c = static_cast<unsigned char>(*m_Cursor);
        if ((whiteSpaceEnds && IsWhiteSpace(c)) || (c != 0 && std::strchr(delimiters, c))) {
            *m_Cursor++ = 0;
            return c;
        }
    }
    return -1;
}

void CXMLSaxParser::Fail()
{
    m_Error = 1;
    Log("XML: syntax error in %s at byte %zu", m_Name.c_str(), static_cast<size_t>(m_Cursor - m_Buffer.get()));
}

bool CXMLSaxParser::ReadTag(SXMLToken& token)
{
    for (;;) {
        if (!SkipPast('<') || AtEnd())
            return false;
        const char c = *m_Cursor++;
        if (c == '?') {
            if (!SkipPast('>'))
                return false;
            continue;
        }
        if (c == '!') {
            // A comment is skipped whole; "<![" only up to its first ">".
            // Anything else opening with "<!" must be closed by a "-->".
            if (AtEnd()) {
                Fail();
                return false;
            }
            const bool closed = *m_Cursor++ == '[' ? SkipPast('>') : SkipPast("-->");
            if (!closed) {
                Fail();
                return false;
            }
            continue;
        }
        if (c == '/') {
            ReadEndTag(token);
            return true;
        }
        --m_Cursor;
        return ReadStartTag(token);
    }
}

void CXMLSaxParser::ReadEndTag(SXMLToken& token)
{
    const char* name = m_Cursor;
    Cut(">", false);
    token.kind = XML_TOKEN_END;
    token.name = *name ? name : m_SavedName;
    m_State = STATE_TAG;
}

bool CXMLSaxParser::ReadStartTag(SXMLToken& token)
{
    token.kind = XML_TOKEN_START;
    token.name = m_Cursor;
    int delimiter = Cut("/>", true);
    while (delimiter != '>' && delimiter != '/') {
        SkipWhiteSpace();
        if (AtEnd()) {
            Fail();
            return false;
        }
        delimiter = static_cast<unsigned char>(*m_Cursor);
        if (delimiter == '>' || delimiter == '/')
            ++m_Cursor;
        else if (!ReadAttribute(token)) {
            Fail();
            return false;
        }
    }
    if (delimiter == '/') {
        m_SavedName = token.name;
        m_State = STATE_SELF_CLOSED;
    } else {
        m_State = STATE_AFTER_START;
    }
    return true;
}

bool CXMLSaxParser::ReadAttribute(SXMLToken& token)
{
    const char* name = m_Cursor;
    const int delimiter = Cut("=", true);
    if (delimiter == -1)
        return false;
    if (delimiter != '=') {
        SkipWhiteSpace();
        if (AtEnd() || *m_Cursor != '=')
            return false;
        ++m_Cursor;
    }
    SkipWhiteSpace();
    if (AtEnd() || (*m_Cursor != '"' && *m_Cursor != '\''))
        return false;
    const char quote[2] = {*m_Cursor++, 0};
    const char* value = m_Cursor;
    Cut(quote, false);
    // The first of duplicate attributes wins.
    token.attributes.emplace(name, value);
    return true;
}

} // namespace Kelvo
