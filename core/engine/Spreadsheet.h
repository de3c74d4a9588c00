// Text dictionaries as Excel 2003 XML spreadsheets: one worksheet whose rows
// hold an id in the first cell and its text in the second.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {

class IStreamReader;
class IStreamWriter;

using TextDictionary = std::map<std::string, std::string>;

// The double quote, ampersand and angle brackets as entities; nothing else.
std::string EscapeXmlText(const std::string& text);
// The named entities the texts use, "&cr;" as the texts' line-break
// notation, and numeric references; an unknown entity loses its '&'.
std::string DecodeXmlEntities(const std::string& text);

// Reads the rows into the map (emptied first); an id read twice keeps its
// first text. False for anything that is no such workbook, with the rows
// read so far left in the map.
bool ReadSpreadsheet(const std::shared_ptr<IStreamReader>& stream, TextDictionary& texts,
                     const char* worksheetName);
// The header lines and the workbook; texts are escaped, ids written as
// they are.
bool WriteSpreadsheet(const std::shared_ptr<IStreamWriter>& writer, const TextDictionary& texts);
// Id and text per row.
using SpreadsheetRows = std::vector<std::pair<std::string, std::string>>;
// The same workbook with the rows in the order given.
bool WriteSpreadsheetRows(const std::shared_ptr<IStreamWriter>& writer, const SpreadsheetRows& rows);

} // namespace Kelvo
