#include "core/engine/Spreadsheet.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/base/Utf8.h"
#include "core/engine/XMLNodeEx.h"
#include "core/engine/XMLSaxReader.h"
#include "core/filesystem/Stream.h"
#include "core/base/NumberParsing.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Kelvo {

namespace {

const char* const kHeader = "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n";
const char* const kSpreadsheetNamespace = "urn:schemas-microsoft-com:office:spreadsheet";

struct SNamedEntity
{
    const char* name;
    const char* replacement;
    size_t consumed; // from the '&', whatever the bytes are
};

const SNamedEntity kNamedEntities[] = {
    {"quot", "\"", 6}, {"apos", "'", 6}, {"amp", "&", 5},    {"lt", "<", 4},
    {"gt", ">", 4},    {"nbsp", " ", 6}, {"cr", "\\n", 4},
};

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

bool IsValidCodePoint(long long code)
{
    // No NUL in the middle of a text, no surrogates, nothing past Unicode.
    return code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// The code point of the reference body between "#" and ';', or -1.
long long ReadNumericReference(const std::string& body)
{
    const bool hex = body.size() > 2 && (body[0] == 'x' || body[0] == 'X') &&
                     body.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    long long code = 0;
    if (hex) {
        for (size_t i = 1; i < body.size() && code <= 0x10FFFF; ++i)
            code = code * 16 + HexDigitValue(body[i]);
    } else {
        int value = 0;
        if (!ParseInt(body.c_str(), static_cast<int>(body.size()), value))
            return -1;
        code = value;
    }
    return IsValidCodePoint(code) ? code : -1;
}

bool ReadCell(CXMLSaxReader& reader, std::string& value)
{
    if (!reader.Match(XML_TOKEN_START, "Cell", true) || !reader.Match(XML_TOKEN_START, "Data", true))
        return false;
    if (reader.GetToken().kind == XML_TOKEN_TEXT) {
        value = reader.GetToken().text ? reader.GetToken().text : "";
        if (!reader.Next())
            return false;
    } else if (reader.Match(XML_TOKEN_END, "Data", true)) {
        value.clear();
    } else {
        return false;
    }
    return reader.Match(XML_TOKEN_END, "Cell", true);
}

bool ReadRows(CXMLSaxReader& reader, TextDictionary& texts)
{
    for (;;) {
        if (reader.Match(XML_TOKEN_END, "Table", false)) {
            reader.Next();
            return true;
        }
        if (!reader.Find(XML_TOKEN_START, "Row", true))
            return false;
        std::string id;
        std::string text;
        if (ReadCell(reader, id) && ReadCell(reader, text))
            texts.emplace(id, DecodeXmlEntities(text));
        if (!reader.Find(XML_TOKEN_END, "Row", true))
            return false;
    }
}

// The second cell's content. The reader takes white space before a tag for
// layout, so a text of white space alone has its first byte written as a
// character reference: the text still reads back.
std::string CellText(const std::string& text)
{
    const bool blank = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 32;
    });
    if (!blank)
        return EscapeXmlText(text);
    return "&#" + std::to_string(static_cast<unsigned char>(text[0])) + ";" + text.substr(1);
}

std::shared_ptr<IXMLNode> AddElement(const std::shared_ptr<IXMLNode>& parent, const char* name)
{
    std::shared_ptr<IXMLNode> child = parent->AddChild();
    child->SetName(name);
    return child;
}

} // namespace

std::string EscapeXmlText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string DecodeXmlEntities(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        const size_t after = i + 1;
        bool named = false;
        for (const SNamedEntity& entity : kNamedEntities) {
            if (text.compare(after, std::strlen(entity.name), entity.name) == 0) {
                out += entity.replacement;
                i = std::min(text.size(), i + entity.consumed);
                named = true;
                break;
            }
        }
        if (named)
            continue;
        if (after < text.size() && text[after] == '#') {
            const size_t end = text.find(';', after + 1);
            const long long code =
                end == std::string::npos ? -1 : ReadNumericReference(text.substr(after + 1, end - after - 1));
            if (code >= 0) {
                Utf8InsertAt(out, out.size(), static_cast<uint32_t>(code));
                i = end + 1;
            } else {
                // The '&' is dropped; the rest stays text.
                i = after;
            }
            continue;
        }
        i = after;
    }
    return out;
}

bool ReadSpreadsheet(const std::shared_ptr<IStreamReader>& stream, TextDictionary& texts,
                     const char* worksheetName)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<CXMLSaxParser> parser = core && stream ? core->OpenXMLParser(stream) : nullptr;
    CXMLSaxReader reader;
    if (!parser || !reader.Begin(parser))
        return false;
    if (!reader.Match(XML_TOKEN_START, "Workbook", true) || !reader.Find(XML_TOKEN_START, worksheetName, true) ||
        !reader.Find(XML_TOKEN_START, "Table", true))
        return false;
    texts.clear();
    if (!ReadRows(reader, texts))
        return false;
    return reader.Find(XML_TOKEN_END, worksheetName, true) && reader.Find(XML_TOKEN_END, "Workbook", false);
}

bool WriteSpreadsheet(const std::shared_ptr<IStreamWriter>& writer, const TextDictionary& texts)
{
    return WriteSpreadsheetRows(writer, SpreadsheetRows(texts.begin(), texts.end()));
}

bool WriteSpreadsheetRows(const std::shared_ptr<IStreamWriter>& writer, const SpreadsheetRows& rows)
{
    if (!writer)
        return false;
    // The texts are escaped here, in the form spreadsheet programs expect.
    auto root = std::make_shared<CXMLNodeEx>();
    root->SetName("Workbook");
    root->SetAttribute("xmlns", kSpreadsheetNamespace);
    root->SetAttribute("xmlns:ss", kSpreadsheetNamespace);
    root->SetAttribute("xmlns:x", "urn:schemas-microsoft-com:office:excel");
    std::shared_ptr<IXMLNode> worksheet = AddElement(root, "Worksheet");
    worksheet->SetAttribute("ss:Name", "Arkusz1");
    std::shared_ptr<IXMLNode> table = AddElement(worksheet, "Table");
    table->SetAttribute("ss:ExpandedColumnCount", "2");
    table->SetAttribute("x:FullColumns", "1");
    table->SetAttribute("x:FullRows", "1");
    for (const char* width : {"200", "500"}) {
        std::shared_ptr<IXMLNode> column = AddElement(table, "Column");
        column->SetAttribute("ss:AutoFitWidth", "0");
        column->SetAttribute("ss:Width", width);
    }
    for (const auto& [id, text] : rows) {
        std::shared_ptr<IXMLNode> row = AddElement(table, "Row");
        for (const std::string* value : {&id, &text}) {
            std::shared_ptr<IXMLNode> data = AddElement(AddElement(row, "Cell"), "Data");
            data->SetAttribute("ss:Type", "String");
            data->SetText(value == &id ? id : CellText(text));
        }
    }
    writer->WriteCString(kHeader);
    root->SaveVerbatimTexts(writer);
    return true;
}

} // namespace Kelvo
