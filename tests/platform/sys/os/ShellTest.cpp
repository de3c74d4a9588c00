#include "platform/sys/os/Shell.h"

#include "core/base/Utf8.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace Kelvo::os {
namespace {

using Test::ScopedEnv;
using Test::TempFolder;

std::string Folder(int csidl)
{
    std::u16string path;
    EXPECT_EQ(SHGetFolderPathW(csidl, path), S_OK);
    return WideToUtf8(path);
}

class OsUserFolders : public ::testing::Test
{
protected:
    TempFolder home;
    ScopedEnv homeVariable{"HOME", home.Path()};
    ScopedEnv data{"XDG_DATA_HOME", std::nullopt};
    ScopedEnv config{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv desktop{"XDG_DESKTOP_DIR", std::nullopt};
    ScopedEnv documents{"XDG_DOCUMENTS_DIR", std::nullopt};
};

TEST_F(OsUserFolders, DefaultsBelowHome)
{
    EXPECT_EQ(Folder(CSIDL_APPDATA), home / ".local/share");
    EXPECT_EQ(Folder(CSIDL_DESKTOPDIRECTORY), home / "Desktop");
    EXPECT_EQ(Folder(CSIDL_PERSONAL), home / "Documents");
    std::u16string path = u"stale";
    EXPECT_EQ(SHGetFolderPathW(1234, path), E_FAIL);
    EXPECT_TRUE(path.empty());
}

TEST_F(OsUserFolders, EnvironmentComesFirstWhenAbsolute)
{
    ScopedEnv dataHome("XDG_DATA_HOME", "/srv/data/");
    ScopedEnv desktopDir("XDG_DESKTOP_DIR", "/srv/desk");
    ScopedEnv documentsDir("XDG_DOCUMENTS_DIR", "$HOME/Docs");
    EXPECT_EQ(Folder(CSIDL_APPDATA), "/srv/data");
    EXPECT_EQ(Folder(CSIDL_DESKTOPDIRECTORY), "/srv/desk");
    EXPECT_EQ(Folder(CSIDL_PERSONAL), home / "Docs");

    ScopedEnv relative("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(Folder(CSIDL_APPDATA), home / ".local/share");
}

TEST_F(OsUserFolders, UserDirsFileOfTheConfigFolder)
{
    home.Write(".config/user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                         "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                         "  XDG_DOCUMENTS_DIR=\"/data/My \\\"Docs\\\"\"\n");
    EXPECT_EQ(Folder(CSIDL_DESKTOPDIRECTORY), home / "Schreibtisch");
    EXPECT_EQ(Folder(CSIDL_PERSONAL), "/data/My \"Docs\"");

    TempFolder config;
    config.Write("user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOCUMENTS_DIR=\"relative\"\n");
    ScopedEnv configHome("XDG_CONFIG_HOME", config.Path());
    EXPECT_EQ(Folder(CSIDL_DESKTOPDIRECTORY), home / "Bureau");
    EXPECT_EQ(Folder(CSIDL_PERSONAL), home / "Documents") << "a value that is not absolute is ignored";
}

class OsMutex : public ::testing::Test
{
protected:
    TempFolder runtime;
    ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.Path()};
    const std::u16string name = u"Kelvo/Instance " + Utf8ToWide(std::to_string(getpid()));
};

TEST_F(OsMutex, SecondHolderSeesTheFirst)
{
    HANDLE first = CreateMutexW(name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    HANDLE second = CreateMutexW(name);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    HANDLE other = CreateMutexW(u"Another name");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(other);
    CloseHandle(second);

    CloseHandle(first);
    HANDLE third = CreateMutexW(name);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << "closing the holder frees the name";
    CloseHandle(third);
}

TEST_F(OsMutex, HeldAcrossProcesses)
{
    HANDLE held = CreateMutexW(name);
    ASSERT_EQ(GetLastError(), ERROR_SUCCESS);
    const pid_t child = fork();
    if (child == 0) {
        HANDLE again = CreateMutexW(name);
        _exit(again && GetLastError() == ERROR_ALREADY_EXISTS ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    CloseHandle(held);
}

TEST(OsShellExecute, RefusesOtherOperationsAndEmptyTexts)
{
    EXPECT_EQ(ShellExecuteA("print", "https://example.org/"), 31);
    EXPECT_EQ(ShellExecuteA("open", ""), 2);
    EXPECT_EQ(ShellExecuteA("open", nullptr), 2);
    ScopedEnv path("PATH", "/nonexistent");
    EXPECT_EQ(ShellExecuteA("open", "https://example.org/"), 2);
}

} // namespace
} // namespace Kelvo::os
