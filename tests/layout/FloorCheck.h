// The table of floors as cmake/Floors.cmake writes it, and the check of the
// engine's quoted includes against it.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvo::Test {

// Floors bottom first. An entry "x/*" stands for every direct sub-folder of x.
class CFloorTable
{
public:
    // Reads the quoted strings of `set(KELVO_FLOORS ...)`, one floor each, its
    // folders separated by blanks; '#' comments are skipped. False with a reason
    // when the list is missing, unclosed or empty.
    bool Parse(std::string_view cmakeText, std::string& error);

    // Floor number from 1 at the bottom, 0 for a folder the table does not place.
    int FloorOf(std::string_view folder) const;

    // The first component of every folder: the top folders of the engine.
    std::vector<std::string> TopFolders() const;

private:
    std::vector<std::vector<std::string>> m_Floors;
};

struct SInclude
{
    std::string file; // relative to the source root
    int line = 0;
    std::string target; // as written between the quotes
};

// The path of an `#include "..."` line; empty for any other line, angle
// brackets included.
std::string_view QuotedInclude(std::string_view line);

// Appends the quoted includes of one file's text.
void ReadIncludes(const std::string& file, std::string_view text, std::vector<SInclude>& out);

// The folder an include names: the including file's own folder for a bare
// name or a "./", "../" path, else the path's folder from the source root.
std::string IncludedFolder(std::string_view fileFolder, std::string_view target);

std::string FolderOf(std::string_view file);

// One line per include the table refuses: "file:line -> folder: why".
std::vector<std::string> CheckIncludes(const CFloorTable& table, const std::set<std::string>& sourceFolders,
                                       const std::vector<SInclude>& includes);

// One line per two folders that include each other, with an include each way.
std::vector<std::string> MutualIncludes(const std::vector<SInclude>& includes);

struct SSourceTree
{
    std::set<std::string> folders; // every folder holding a .h or .cpp
    std::vector<SInclude> includes;
};

// Reads every .h and .cpp below the top folders of root, in path order.
bool ReadSourceTree(const std::string& root, const std::vector<std::string>& tops, SSourceTree& out,
                    std::string& error);

} // namespace Kelvo::Test
