#include "core/base/StringLists.h"

#include <string_view>

namespace Kelvo {
namespace {

constexpr const char* kBlanks = " \t\r\n";

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

} // namespace

void SplitString(const std::string& text, std::vector<std::string>& out, const char* delimiters, bool trim)
{
    out.clear();
    std::string_view rest = trim ? Trim(text) : std::string_view(text);
    if (rest.empty())
        return;
    const std::string_view cut = delimiters ? delimiters : "";
    for (size_t at = rest.find_first_of(cut); at != std::string_view::npos; at = rest.find_first_of(cut)) {
        const std::string_view piece = rest.substr(0, at);
        out.emplace_back(trim ? Trim(piece) : piece);
        rest.remove_prefix(at + 1);
    }
    out.emplace_back(trim ? Trim(rest) : rest);
}

void JoinStrings(const std::vector<std::string>& items, std::string& out, const char* separator, bool trim)
{
    out.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        out += trim ? Trim(items[i]) : std::string_view(items[i]);
        if (separator && i + 1 < items.size())
            out += separator;
    }
}

void UnescapeText(std::string& text)
{
    size_t write = 0;
    for (size_t read = 0; read < text.size(); ++read) {
        char c = text[read];
        if (c == '\\' && read + 1 < text.size() && (text[read + 1] == 'n' || text[read + 1] == '\\')) {
            c = text[read + 1] == 'n' ? '\n' : '\\';
            ++read;
        }
        text[write++] = c;
    }
    text.resize(write);
}

bool IsBlankOrCommentLine(const std::string& line)
{
    if (!line.empty() && line.front() == ';')
        return true;
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace Kelvo
