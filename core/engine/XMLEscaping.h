// The few characters a document's texts and attribute values must carry as
// references so that the reader gives back exactly what was written.
#pragma once

#include <cstddef>
#include <string>

namespace Kelvo {

struct SXMLToken;

// Element content: "&" and "<" as entities. A text of white space alone has
// its first byte written as a character reference, since the reader takes
// white space before a tag for layout.
void AppendXmlText(std::string& out, const char* text);
// ' name="value"': "&" and "<" as entities; the value is quoted with the
// apostrophe when it holds only the other quote, else the double quote is
// written as an entity.
void AppendXmlAttribute(std::string& out, const char* name, const char* value);
// Decodes the one reference whose "&" stands at in, writing its character at
// out and moving out past it; answers the bytes taken after the "&", 0 when
// it is no reference (nothing written). The comparisons stop at the first
// byte that cannot continue a reference: a zero, "<" or a quote.
size_t DecodeXmlReference(const char* in, char*& out);
// Decodes the predefined entities and the numeric character references of a
// zero-terminated text in place (the result is never longer). Any other "&"
// stays as it is.
void DecodeXmlReferences(char* text);
// The same a byte at a time, the form DecodeXmlReferences replaced; kept to
// check it against.
void DecodeXmlReferencesByteByByte(char* text);
// Decodes the references of a token's text and attribute values in place, in
// the buffer of the parser that handed the token out. Every reader of
// documents goes through here, so that all of them read the same texts.
void DecodeTokenReferences(SXMLToken& token);

} // namespace Kelvo
