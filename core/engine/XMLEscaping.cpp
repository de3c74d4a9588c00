#include "core/engine/XMLEscaping.h"

#include "core/base/Utf8.h"
#include "core/engine/XMLSaxParser.h"

#include <cstdint>
#include <cstring>

namespace Kelvo {

namespace {

bool IsXmlWhiteSpace(unsigned char c)
{
    return c <= 32;
}

bool IsWhiteSpaceOnly(const char* text)
{
    for (; *text; ++text)
        if (!IsXmlWhiteSpace(static_cast<unsigned char>(*text)))
            return false;
    return true;
}

void AppendEscaped(std::string& out, const char* text, const char* special)
{
    for (;;) {
        const size_t plain = std::strcspn(text, special);
        out.append(text, plain);
        text += plain;
        switch (*text) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: return;
        }
        ++text;
    }
}

int DigitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
        return (c | 0x20) - 'a' + 10;
    return -1;
}

// The reference after "&#" up to its ';': its code point and the bytes it
// takes after the "&"; 0 when it is no character reference.
size_t ReadCharacterReference(const char* after, uint32_t& code)
{
    const bool hex = after[1] == 'x';
    const char* digit = after + (hex ? 2 : 1);
    const char* const first = digit;
    uint32_t value = 0;
    for (int d; (d = DigitValue(*digit, hex)) >= 0; ++digit) {
        value = value * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        if (value > 0x10FFFF)
            return 0;
    }
    if (digit == first || *digit != ';' || value == 0 || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    code = value;
    return static_cast<size_t>(digit + 1 - after);
}

} // namespace

void AppendXmlText(std::string& out, const char* text)
{
    if (*text && IsWhiteSpaceOnly(text)) {
        out += "&#";
        out += std::to_string(static_cast<unsigned char>(*text));
        out += ';';
        ++text;
    }
    AppendEscaped(out, text, "&<");
}

void AppendXmlAttribute(std::string& out, const char* name, const char* value)
{
    const bool apostrophe = std::strchr(value, '"') && !std::strchr(value, '\'');
    const char quote = apostrophe ? '\'' : '"';
    out += ' ';
    out += name;
    out += '=';
    out += quote;
    AppendEscaped(out, value, apostrophe ? "&<" : "&<\"");
    out += quote;
}

size_t DecodeXmlReference(const char* in, char*& out)
{
    const char* after = in + 1;
    if (*after == '#') {
        uint32_t code = 0;
        const size_t taken = ReadCharacterReference(after, code);
        if (taken)
            out += Utf8Encode(code, out);
        return taken;
    }
    // The five named entities, told apart by their first letters; the text's
    // zero ends a comparison before it could pass the text's end.
    char character = 0;
    size_t taken = 0;
    switch (*after) {
    case 'l':
    case 'g':
        if (after[1] == 't' && after[2] == ';') {
            character = *after == 'l' ? '<' : '>';
            taken = 3;
        }
        break;
    case 'a':
        if (after[1] == 'm' && after[2] == 'p' && after[3] == ';') {
            character = '&';
            taken = 4;
        } else if (after[1] == 'p' && after[2] == 'o' && after[3] == 's' && after[4] == ';') {
            character = '\'';
            taken = 5;
        }
        break;
    case 'q':
        if (after[1] == 'u' && after[2] == 'o' && after[3] == 't' && after[4] == ';') {
            character = '"';
            taken = 5;
        }
        break;
    default:
        break;
    }
    if (taken)
        *out++ = character;
    return taken;
}

void DecodeXmlReferences(char* text)
{
    char* in = std::strchr(text, '&');
    if (!in)
        return;
    char* out = in;
    // From one "&" to the next, the bytes between move as one block.
    while (in) {
        const size_t taken = DecodeXmlReference(in, out);
        if (taken)
            in += 1 + taken;
        else
            *out++ = *in++;
        char* next = std::strchr(in, '&');
        const size_t run = next ? static_cast<size_t>(next - in) : std::strlen(in);
        std::memmove(out, in, run);
        out += run;
        in = next;
    }
    *out = 0;
}

void DecodeXmlReferencesByteByByte(char* text)
{
    char* in = std::strchr(text, '&');
    if (!in)
        return;
    char* out = in;
    while (*in) {
        if (*in != '&') {
            *out++ = *in++;
            continue;
        }
        const size_t taken = DecodeXmlReference(in, out);
        if (taken)
            in += 1 + taken;
        else
            *out++ = *in++;
    }
    *out = 0;
}

void DecodeTokenReferences(SXMLToken& token)
{
    if (!token.references)
        return;
    // The texts lie in the parser's own writable buffer.
    if (token.kind == XML_TOKEN_TEXT && token.text)
        DecodeXmlReferences(const_cast<char*>(token.text));
    for (SXMLAttribute& attribute : token.attributes)
        DecodeXmlReferences(const_cast<char*>(attribute.value));
    token.references = false;
}

} // namespace Kelvo
