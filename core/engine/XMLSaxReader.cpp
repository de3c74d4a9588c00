#include "core/engine/XMLSaxReader.h"

#include "core/engine/XMLEscaping.h"

#include <vector>

namespace Kelvo {

bool CXMLSaxReader::Begin(std::shared_ptr<CXMLSaxParser> parser)
{
    m_Parser = std::move(parser);
    return Next();
}

bool CXMLSaxReader::Next()
{
    m_AtEnd = !m_Parser || !m_Parser->NextToken(m_Token);
    if (m_AtEnd)
        m_Token.Clear();
    else if (m_DecodeReferences)
        DecodeTokenReferences(m_Token);
    return !m_AtEnd;
}

bool CXMLSaxReader::Match(int kind, const char* name, bool advance)
{
    if (m_AtEnd || m_Token.kind != kind)
        return false;
    if (name && !XMLTextEquals(m_Token.name, name))
        return false;
    return !advance || Next();
}

bool CXMLSaxReader::SkipElement()
{
    if (m_AtEnd)
        return false;
    if (m_Token.kind != XML_TOKEN_START) {
        Next();
        return true;
    }
    // The names of the open elements, kept here rather than on the call
    // stack so that deep documents cannot exhaust it. A text ends its
    // element, since the parser never reports the end tag after a text.
    std::vector<const char*> open{m_Token.name};
    Next();
    while (!m_AtEnd) {
        if (m_Token.kind == XML_TOKEN_START) {
            open.push_back(m_Token.name);
        } else if (m_Token.kind == XML_TOKEN_TEXT ||
                   (m_Token.kind == XML_TOKEN_END && XMLTextEquals(m_Token.name, open.back()))) {
            open.pop_back();
        }
        Next();
        if (open.empty())
            return true;
    }
    return false;
}

bool CXMLSaxReader::Find(int kind, const char* name, bool advance)
{
    while (!m_AtEnd) {
        if (Match(kind, name, false))
            return !advance || Next();
        if (!SkipElement())
            return false;
    }
    return false;
}

} // namespace Kelvo
