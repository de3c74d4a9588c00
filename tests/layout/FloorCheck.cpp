#include "tests/layout/FloorCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

namespace Kelvo::Test {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::vector<std::string> SplitBlanks(std::string_view text)
{
    std::vector<std::string> words;
    for (size_t start = text.find_first_not_of(kBlanks); start != std::string_view::npos;)
    {
        const size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(kBlanks, end);
    }
    return words;
}

bool Covers(std::string_view entry, std::string_view folder)
{
    if (entry == folder)
        return true;
    if (!entry.ends_with("/*"))
        return false;
    const std::string_view parent = entry.substr(0, entry.size() - 1); // keeps the '/'
    return folder.size() > parent.size() && folder.starts_with(parent) &&
           folder.find('/', parent.size()) == std::string_view::npos;
}

std::string Where(const SInclude& include)
{
    return include.file + ":" + std::to_string(include.line);
}

} // namespace

bool CFloorTable::Parse(std::string_view text, std::string& error)
{
    m_Floors.clear();
    constexpr std::string_view opening = "set(KELVO_FLOORS";
    size_t pos = text.find(opening);
    while (pos != std::string_view::npos && pos + opening.size() < text.size() &&
           kBlanks.find(text[pos + opening.size()]) == std::string_view::npos)
        pos = text.find(opening, pos + 1);
    if (pos == std::string_view::npos)
    {
        error = "no set(KELVO_FLOORS ...)";
        return false;
    }
    for (pos += opening.size(); pos < text.size(); ++pos)
    {
        const char c = text[pos];
        if (c == ')')
            break;
        if (c == '#')
        {
            pos = text.find('\n', pos);
            if (pos == std::string_view::npos)
                break;
        }
        else if (c == '"')
        {
            const size_t end = text.find('"', pos + 1);
            if (end == std::string_view::npos)
            {
                error = "unclosed string in KELVO_FLOORS";
                return false;
            }
            m_Floors.push_back(SplitBlanks(text.substr(pos + 1, end - pos - 1)));
            if (m_Floors.back().empty())
            {
                error = "empty floor " + std::to_string(m_Floors.size()) + " in KELVO_FLOORS";
                return false;
            }
            pos = end;
        }
        else if (kBlanks.find(c) == std::string_view::npos)
        {
            // An unquoted word would be a floor to CMake but not to this reader.
            error = "unquoted entry in KELVO_FLOORS at offset " + std::to_string(pos);
            return false;
        }
    }
    if (pos >= text.size())
    {
        error = "KELVO_FLOORS is not closed";
        return false;
    }
    if (m_Floors.empty())
    {
        error = "KELVO_FLOORS has no floors";
        return false;
    }
    return true;
}

int CFloorTable::FloorOf(std::string_view folder) const
{
    for (size_t floor = 0; floor < m_Floors.size(); ++floor)
        for (const std::string& entry : m_Floors[floor])
            if (Covers(entry, folder))
                return static_cast<int>(floor) + 1;
    return 0;
}

std::vector<std::string> CFloorTable::TopFolders() const
{
    std::set<std::string> tops;
    for (const auto& floor : m_Floors)
        for (const std::string& entry : floor)
            tops.insert(entry.substr(0, entry.find('/')));
    return {tops.begin(), tops.end()};
}

std::string_view QuotedInclude(std::string_view line)
{
    constexpr std::string_view word = "include";
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] != '#')
        return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string_view::npos || line.substr(i, word.size()) != word)
        return {};
    i = line.find_first_not_of(" \t", i + word.size());
    if (i == std::string_view::npos || line[i] != '"')
        return {};
    const size_t end = line.find('"', i + 1);
    if (end == std::string_view::npos)
        return {};
    return line.substr(i + 1, end - i - 1);
}

void ReadIncludes(const std::string& file, std::string_view text, std::vector<SInclude>& out)
{
    int number = 1;
    for (size_t start = 0; start < text.size(); ++number)
    {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view target = QuotedInclude(text.substr(start, end - start));
        if (!target.empty())
            out.push_back({file, number, std::string(target)});
        start = end + 1;
    }
}

std::string FolderOf(std::string_view file)
{
    const size_t slash = file.rfind('/');
    return std::string(slash == std::string_view::npos ? std::string_view() : file.substr(0, slash));
}

std::string IncludedFolder(std::string_view fileFolder, std::string_view target)
{
    if (target.find('/') == std::string_view::npos)
        return std::string(fileFolder);
    if (target.starts_with("./") || target.starts_with("../"))
    {
        const std::filesystem::path path = std::filesystem::path(fileFolder) / target;
        return path.lexically_normal().parent_path().generic_string();
    }
    return FolderOf(target);
}

std::vector<std::string> CheckIncludes(const CFloorTable& table, const std::set<std::string>& sourceFolders,
                                       const std::vector<SInclude>& includes)
{
    std::vector<std::string> refused;
    for (const SInclude& include : includes)
    {
        const std::string from = FolderOf(include.file);
        const std::string to = IncludedFolder(from, include.target);
        if (to == from)
            continue;
        const int fromFloor = table.FloorOf(from);
        const int toFloor = table.FloorOf(to);
        std::string why;
        if (!sourceFolders.contains(to))
            why = "no such source folder";
        else if (toFloor == 0)
            why = "folder has no floor";
        else if (fromFloor == 0)
            why = "the including folder " + from + " has no floor";
        else if (toFloor == fromFloor)
            why = "same floor (" + std::to_string(toFloor) + ") as " + from;
        else if (toFloor > fromFloor)
            why = "floor " + std::to_string(toFloor) + " is above floor " + std::to_string(fromFloor) + " of " +
                  from;
        else
            continue;
        refused.push_back(Where(include) + " -> " + to + ": " + why);
    }
    return refused;
}

std::vector<std::string> MutualIncludes(const std::vector<SInclude>& includes)
{
    // The first include of each way between two folders.
    std::map<std::pair<std::string, std::string>, const SInclude*> ways;
    for (const SInclude& include : includes)
    {
        std::string from = FolderOf(include.file);
        std::string to = IncludedFolder(from, include.target);
        if (from != to)
            ways.try_emplace({std::move(from), std::move(to)}, &include);
    }
    std::vector<std::string> pairs;
    for (const auto& [way, include] : ways)
    {
        if (way.first > way.second)
            continue;
        const auto back = ways.find({way.second, way.first});
        if (back != ways.end())
            pairs.push_back(way.first + " <-> " + way.second + ": " + Where(*include) + " and " +
                            Where(*back->second));
    }
    return pairs;
}

bool ReadSourceTree(const std::string& root, const std::vector<std::string>& tops, SSourceTree& out,
                    std::string& error)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const std::string& top : tops)
    {
        std::error_code ec;
        const fs::path dir = fs::path(root) / top;
        if (!fs::is_directory(dir, ec))
            continue; // a folder of a later subsystem
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
        {
            const fs::path& path = it->path();
            if ((path.extension() == ".h" || path.extension() == ".cpp") && it->is_regular_file(ec))
                files.push_back(path.lexically_relative(root).generic_string());
        }
        if (ec)
        {
            error = "cannot list " + dir.string() + ": " + ec.message();
            return false;
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
    {
        std::ifstream stream(fs::path(root) / file, std::ios::binary);
        if (!stream)
        {
            error = "cannot read " + file;
            return false;
        }
        const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        out.folders.insert(FolderOf(file));
        ReadIncludes(file, text, out.includes);
    }
    return true;
}

} // namespace Kelvo::Test
