#include "core/filesystem/FileNameRules.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

TEST(FileNameRules, CaseIgnoredForAsciiLettersOnly)
{
    EXPECT_TRUE(EqualsNoCase("Photo.PNG", "photo.png"));
    EXPECT_FALSE(EqualsNoCase("photo.png", "photo.pn"));
    EXPECT_FALSE(EqualsNoCase("\xC3\x84", "\xC3\xA4")); // UTF-8 letters are bytes
    EXPECT_LT(CompareNoCase("a", "B"), 0);
    EXPECT_LT(CompareNoCase("ab", "ABC"), 0);
    EXPECT_LT(CompareNoCase("_", "Z"), 0); // letters compare lower-cased, so after "_"
    EXPECT_EQ(ToLowerAscii("Music.OGG"), "music.ogg");
}

TEST(FileNameRules, ContainedRelativePaths)
{
    struct Case { const char* path; bool contained; };
    const Case cases[] = {
        {"a.png", true},          {"Folder/a.png", true},  {"Folder\\a.png", true},
        {"..", false},            {"../secret", false},    {"a/../../b", false},
        {"a\\..\\b", false},      {"/etc/passwd", false},  {"\\etc\\passwd", false},
        {"C:/x", false},          {"", false},             {"..a/b..", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsContainedRelativePath(c.path), c.contained) << c.path;
}

TEST(FileNameRules, PlainFolderNames)
{
    struct Case { const char* name; bool plain; };
    const Case cases[] = {
        {"de", true},     {"pt-BR", true},   {"zh_Hans", true},  {"EN2", true},
        {"", false},      {"..", false},     {".", false},       {"de/../../outside", false},
        {"de\\x", false}, {"C:", false},     {"de fr", false},   {"\xC3\xA4", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainFolderName(c.name), c.plain) << c.name;
}

} // namespace
} // namespace Kelvo
