#include <gtest/gtest.h>

#include "core/base/PathUtils.h"

namespace Kelvo {
namespace {

TEST(PathUtilsTest, PathsComeApartAtEitherSeparator)
{
    struct SCase
    {
        const char* Path;
        const char* Name;
        const char* Title;
        const char* WithoutExtension;
        const char* Extension;
        const char* Directory;
    };
    const SCase cases[] = {
        {"a/b.c.png", "b.c.png", "b.c", "a/b.c", "png", "a/"},
        {"dir.v2/file", "file", "file", "dir.v2/file", "", "dir.v2/"},
        {"dir\\sub\\x.meskmap", "x.meskmap", "x", "dir\\sub\\x", "meskmap", "dir\\sub\\"},
        {"a/b/", "", "", "a/b/", "", "a/b/"},
        {"bare", "bare", "bare", "bare", "", ""},
        {"c:file.txt", "c:file.txt", "c:file", "c:file", "txt", "c:"},
        {".hidden", ".hidden", "", "", "hidden", ""},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(GetFileName(c.Path), c.Name) << c.Path;
        EXPECT_EQ(GetFileTitle(c.Path), c.Title) << c.Path;
        EXPECT_EQ(RemoveExtension(c.Path), c.WithoutExtension) << c.Path;
        EXPECT_EQ(GetFileExtension(c.Path), c.Extension) << c.Path;
        EXPECT_EQ(GetDirectory(c.Path), c.Directory) << c.Path;
    }
}

} // namespace
} // namespace Kelvo
