// Pull reader over the tokens of a CXMLSaxParser, for documents read
// element by element.
#pragma once

#include "core/engine/XMLSaxParser.h"

#include <memory>

namespace Kelvo {

class CXMLSaxReader
{
public:
    // The tokens' texts as the document holds them.
    CXMLSaxReader() = default;
    // With decodeReferences set, texts and values come decoded as the
    // document tree reads them.
    explicit CXMLSaxReader(bool decodeReferences) : m_DecodeReferences(decodeReferences) {}

    // Takes the parser and reads the first token.
    bool Begin(std::shared_ptr<CXMLSaxParser> parser);
    bool Next();
    const SXMLToken& GetToken() const { return m_Token; }
    bool IsAtEnd() const { return m_AtEnd; }

    // The current token has the kind and, when given, the name; with advance
    // set, a match also steps to the next token and must find one.
    bool Match(int kind, const char* name, bool advance);
    // Steps over the current token; over the whole element for a start tag.
    bool SkipElement();
    // Skips elements until the current token matches as in Match.
    bool Find(int kind, const char* name, bool advance);

private:
    std::shared_ptr<CXMLSaxParser> m_Parser;
    SXMLToken m_Token;
    bool m_AtEnd = true;
    bool m_DecodeReferences = false;
};

} // namespace Kelvo
