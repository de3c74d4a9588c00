#include "tests/layout/FloorCheck.h"

#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace Kelvo::Test {
namespace {

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

// Four floors: a ground, two siblings, a wildcard floor, a top.
constexpr const char* kSmallTable = "# Mentions KELVO_FLOORS and set(KELVO_FLOORS_OLD \"x\") before the list.\n"
                                    "set(KELVO_FLOORS_OLD \"old\")\n"
                                    "set(KELVO_FLOORS\n"
                                    "  # ground \"not a floor\" (nor this)\n"
                                    "  \"low\"\n"
                                    "  \"mid/a  \tmid/b\" # siblings\n"
                                    "  \"lib/*\"\n"
                                    "  \"top\"\n"
                                    ")\n"
                                    "set(OTHER \"after\")\n";

CFloorTable SmallTable()
{
    CFloorTable table;
    std::string error;
    EXPECT_TRUE(table.Parse(kSmallTable, error)) << error;
    return table;
}

TEST(FloorTable, ReadsFloorsBottomFirst)
{
    const CFloorTable table = SmallTable();
    const std::pair<const char*, int> cases[] = {
        {"low", 1},   {"mid/a", 2}, {"mid/b", 2},        {"lib/x", 3},   {"lib/y", 3}, {"top", 4},
        {"lib", 0},   {"lib/x/deep", 0}, {"mid", 0},     {"lo", 0},      {"stray", 0}, {"old", 0},
        {"after", 0}, {"not", 0},   {"#", 0},
    };
    for (const auto& [folder, floor] : cases)
        EXPECT_EQ(table.FloorOf(folder), floor) << folder;
    EXPECT_EQ(table.TopFolders(), (std::vector<std::string>{"lib", "low", "mid", "top"}));
}

TEST(FloorTable, RefusesBrokenTables)
{
    const std::pair<const char*, const char*> cases[] = {
        {"set(OTHER \"low\")\n", "no set(KELVO_FLOORS"},
        {"set(KELVO_FLOORS_OLD\n \"low\")\n", "no set(KELVO_FLOORS"},
        {"set(KELVO_FLOORS\n \"low\"\n", "not closed"},
        {"set(KELVO_FLOORS\n \"low\n)\n", "unclosed string"},
        {"set(KELVO_FLOORS\n # only a comment\n)\n", "no floors"},
        {"set(KELVO_FLOORS\n \"low\"\n \" \t\"\n)\n", "empty floor 2"},
        {"set(KELVO_FLOORS\n \"low\"\n top\n)\n", "unquoted entry"},
    };
    for (const auto& [text, reason] : cases)
    {
        CFloorTable table;
        std::string error;
        EXPECT_FALSE(table.Parse(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
    }
}

TEST(FloorIncludes, ReadsOnlyQuotedIncludes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"#include \"core/base/Log.h\"", "core/base/Log.h"},
        {"  #  include\t\"a/b.h\"  // why", "a/b.h"},
        {"#include\"Near.h\"", "Near.h"},
        {"#include <vector>", ""},
        {"#include <core/base/Log.h>", ""},
        {"// #include \"a/b.h\"", ""},
        {"#include_next \"a/b.h\"", ""},
        {"#define NAME \"a/b.h\"", ""},
        {"#include \"unclosed", ""},
        {"x = 1; #include \"a/b.h\"", ""},
    };
    for (const auto& [line, target] : cases)
        EXPECT_EQ(QuotedInclude(line), target) << line;

    std::vector<SInclude> found;
    ReadIncludes("mid/a/A.cpp", "#include \"mid/a/A.h\"\r\n\r\n#include <string>\n#include \"low/L.h\"", found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 1);
    EXPECT_EQ(found[0].target, "mid/a/A.h");
    EXPECT_EQ(found[1].file, "mid/a/A.cpp");
    EXPECT_EQ(found[1].line, 4);
    EXPECT_EQ(found[1].target, "low/L.h");
}

TEST(FloorIncludes, NamesTheIncludedFolder)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"mid/a", "Near.h", "mid/a"},
        {"mid/a", "low/L.h", "low"},
        {"mid/a", "lib/x/deep/D.h", "lib/x/deep"},
        {"mid/a", "./inner/I.h", "mid/a/inner"},
        {"mid/a", "../b/B.h", "mid/b"},
        {"mid/a", "../../low/L.h", "low"},
    };
    for (const auto& [folder, target, included] : cases)
        EXPECT_EQ(IncludedFolder(folder, target), included) << folder << " + " << target;
    EXPECT_EQ(FolderOf("mid/a/A.cpp"), "mid/a");
    EXPECT_EQ(FolderOf("A.cpp"), "");
}

TEST(FloorIncludes, RefusesWhatTheTableDoesNotAllow)
{
    const CFloorTable table = SmallTable();
    const std::set<std::string> folders = {"low", "mid/a", "mid/b", "lib/x", "lib/y", "lib/x/deep", "top", "stray"};
    // An empty message: allowed.
    const std::tuple<const char*, const char*, std::string> cases[] = {
        {"top/T.cpp", "mid/a/A.h", ""},
        {"top/T.cpp", "low/L.h", ""},
        {"lib/x/X.cpp", "mid/b/B.h", ""},
        {"mid/a/A.cpp", "mid/a/A.h", ""},
        {"mid/a/A.cpp", "Near.h", ""},
        {"stray/S.cpp", "S.h", ""},
        {"low/L.cpp", "mid/a/A.h", "low/L.cpp:7 -> mid/a: floor 2 is above floor 1 of low"},
        {"mid/b/B.h", "top/T.h", "mid/b/B.h:7 -> top: floor 4 is above floor 2 of mid/b"},
        {"mid/a/A.cpp", "mid/b/B.h", "mid/a/A.cpp:7 -> mid/b: same floor (2) as mid/a"},
        {"mid/a/A.cpp", "../b/B.h", "mid/a/A.cpp:7 -> mid/b: same floor (2) as mid/a"},
        {"lib/x/X.cpp", "lib/y/Y.h", "lib/x/X.cpp:7 -> lib/y: same floor (3) as lib/x"},
        {"top/T.cpp", "stray/S.h", "top/T.cpp:7 -> stray: folder has no floor"},
        {"top/T.cpp", "lib/x/deep/D.h", "top/T.cpp:7 -> lib/x/deep: folder has no floor"},
        {"top/T.cpp", "gone/G.h", "top/T.cpp:7 -> gone: no such source folder"},
        {"low/L.cpp", "./inner/I.h", "low/L.cpp:7 -> low/inner: no such source folder"},
        {"stray/S.cpp", "low/L.h", "stray/S.cpp:7 -> low: the including folder stray has no floor"},
    };
    for (const auto& [file, target, message] : cases)
    {
        const std::vector<std::string> refused = CheckIncludes(table, folders, {{file, 7, target}});
        EXPECT_EQ(refused, message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message})
            << file << " includes " << target;
    }
}

TEST(FloorIncludes, ReportsFoldersThatIncludeEachOther)
{
    const std::vector<SInclude> includes = {
        {"mid/a/A.cpp", 3, "mid/b/B.h"}, {"mid/a/A.h", 5, "mid/b/B2.h"}, {"mid/b/B.cpp", 9, "mid/a/A.h"},
        {"mid/a/A.cpp", 4, "low/L.h"},   {"low/L.cpp", 2, "low/L2.h"},   {"top/T.cpp", 1, "mid/a/A.h"},
        {"top/T.cpp", 2, "low/L.h"},     {"low/L.h", 8, "top/T.h"},      {"low/L.cpp", 6, "L.h"},
    };
    EXPECT_EQ(MutualIncludes(includes), (std::vector<std::string>{
                                            "low <-> top: low/L.h:8 and top/T.cpp:2",
                                            "mid/a <-> mid/b: mid/a/A.cpp:3 and mid/b/B.cpp:9",
                                        }));
    EXPECT_TRUE(MutualIncludes({includes.begin(), includes.begin() + 2}).empty());
}

TEST(FloorIncludes, ReadsTheSourcesOfTheTopFolders)
{
    TempFolder root;
    root.Write("mid/a/A.cpp", "#include \"mid/a/A.h\"\n#include \"low/L.h\"\n");
    root.Write("mid/a/A.h", "#pragma once\n#include <string>\n");
    root.Write("low/L.h", "#pragma once\n\n#include \"low/sys/S.h\"\n");
    root.Write("low/sys/S.h", "#pragma once\n");
    root.Write("low/data/notes.txt", "#include \"top/T.h\"\n");
    root.Write("top/T.cpp", "#include \"mid/a/A.h\"\n");

    SSourceTree tree;
    std::string error;
    ASSERT_TRUE(ReadSourceTree(root.Path(), {"low", "mid", "absent"}, tree, error)) << error;
    EXPECT_EQ(tree.folders, (std::set<std::string>{"low", "low/sys", "mid/a"}));
    ASSERT_EQ(tree.includes.size(), 3u);
    EXPECT_EQ(tree.includes[0].file, "low/L.h");
    EXPECT_EQ(tree.includes[0].line, 3);
    EXPECT_EQ(tree.includes[1].file, "mid/a/A.cpp");
    EXPECT_EQ(tree.includes[1].target, "mid/a/A.h");
    EXPECT_EQ(tree.includes[2].target, "low/L.h");
}

// The engine's own sources against cmake/Floors.cmake, read once.
class EngineFloors : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string root = Kelvo::Test::SourceDir();
        std::ifstream stream(root + "/cmake/Floors.cmake", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        s_Read = s_Table.Parse(text, s_Error) && ReadSourceTree(root, s_Table.TopFolders(), s_Tree, s_Error);
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_Read) << s_Error;
        ASSERT_FALSE(s_Tree.includes.empty());
    }

    static inline CFloorTable s_Table;
    static inline SSourceTree s_Tree;
    static inline bool s_Read = false;
    static inline std::string s_Error;
};

// The build places every folder too; this holds the reader to the same table.
TEST_F(EngineFloors, EverySourceFolderHasAFloor)
{
    std::vector<std::string> unplaced;
    for (const std::string& folder : s_Tree.folders)
        if (s_Table.FloorOf(folder) == 0)
            unplaced.push_back(folder);
    EXPECT_TRUE(unplaced.empty()) << "folders without a floor in cmake/Floors.cmake:\n" << Lines(unplaced);
}

TEST_F(EngineFloors, IncludesGoOnlyDown)
{
    const std::vector<std::string> refused = CheckIncludes(s_Table, s_Tree.folders, s_Tree.includes);
    EXPECT_TRUE(refused.empty()) << refused.size() << " includes that cmake/Floors.cmake does not allow:\n"
                                 << Lines(refused);
}

TEST_F(EngineFloors, NoTwoFoldersIncludeEachOther)
{
    const std::vector<std::string> pairs = MutualIncludes(s_Tree.includes);
    EXPECT_TRUE(pairs.empty()) << pairs.size() << " pairs of folders that include each other:\n" << Lines(pairs);
}

} // namespace
} // namespace Kelvo::Test
