#include "core/engine/XMLSaxReader.h"

#include <vector>

namespace Kelvo {

bool CXMLSaxReader::Begin(std::shared_ptr<CXMLSaxParser> parser)
{
    m_parser = std::move(parser);
    return Next();
}

bool CXMLSaxReader::Next()
{
    m_atEnd = !m_parser || !m_parser->NextToken(m_token);
    if (m_atEnd)
        m_token.Clear();
    return !m_atEnd;
}

bool CXMLSaxReader::Match(int kind, const char* name, bool advance)
{
    if (m_atEnd || m_token.kind != kind)
        return false;
    if (name && !XMLTextEquals(m_token.name, name))
        return false;
    return !advance || Next();
}

bool CXMLSaxReader::SkipElement()
{
    if (m_atEnd)
        return false;
    if (m_token.kind != XML_TOKEN_START) {
        Next();
        return true;
    }
    // The names of the open elements, kept here rather than on the call
    // stack so that deep documents cannot exhaust it. A text ends its
    // element, since the parser never reports the end tag after a text.
    std::vector<const char*> open{m_token.name};
    Next();
    while (!m_atEnd) {
        if (m_token.kind == XML_TOKEN_START) {
            open.push_back(m_token.name);
        } else if (m_token.kind == XML_TOKEN_TEXT ||
                   (m_token.kind == XML_TOKEN_END && XMLTextEquals(m_token.name, open.back()))) {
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
    while (!m_atEnd) {
        if (Match(kind, name, false))
            return !advance || Next();
        if (!SkipElement())
            return false;
    }
    return false;
}

} // namespace Kelvo
