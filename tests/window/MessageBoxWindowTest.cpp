// The program's own boxes in the real window, as a player meets them: data
// that does not load is told in the "Data corrupted" box with no window of
// the game behind it, and a save that fails at the end is told under the
// game's title.

#include "tests/window/DemoLook.h"
#include "tests/window/DemoMenu.h"
#include "tests/window/WindowDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace Kelvo::Test {
namespace {

using namespace DemoLook;

namespace fs = std::filesystem;

constexpr const char* kCorruptedCaption = "Error";
constexpr const char* kCorruptedLine = "Error: Data corrupted. Please reinstall the application.";

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file cut to its first half.
void CutInHalf(const fs::path& path)
{
    const std::string whole = Read(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
}

// A copy of the built program (linked, not copied: it is large) with its
// configuration and its data, which the damage then spoils; the copy's path.
std::string DamagedCopy(WindowDriver& window, const std::function<void(const fs::path& game)>& damage)
{
    const fs::path built = window.Program();
    const fs::path folder = fs::path(window.Home()).parent_path() / "copy";
    fs::create_directories(folder);
    std::error_code linked;
    fs::create_hard_link(built, folder / "kelvo", linked);
    if (linked)
        fs::copy_file(built, folder / "kelvo");
    fs::copy_file(built.parent_path() / "kelvo.mesk", folder / "kelvo.mesk");
    fs::copy(built.parent_path() / "Game", folder / "Game", fs::copy_options::recursive);
    damage(folder / "Game");
    return (folder / "kelvo").string();
}

// No window of the program itself, mapped or not, stands on the screen:
// only its box.
testing::AssertionResult NoGameWindowBehindTheBox(WindowDriver& window)
{
    for (const WindowDriver::TopWindow& top : window.TopWindows()) {
        if (top.title == kCorruptedCaption)
            continue;
        if (top.pid == window.ProgramPid() || top.title == "ExtApp")
            return testing::AssertionFailure()
                   << "the window \"" << top.title << "\" (" << top.rect.width << "x" << top.rect.height
                   << (top.viewable ? "" : ", unmapped") << ") stands behind the box; screenshot "
                   << window.KeepScreenshot("a window behind the box");
    }
    return testing::AssertionSuccess();
}

struct SDamage
{
    const char* name;
    std::function<void(const fs::path& game)> damage;
    // The title shows before the damage is met.
    bool titleFirst;
};

// Whatever part of the start-up data is missing or cut short, the player is
// told in the box, which stands alone, and its OK ends the program with -1.
TEST(MessageBoxWindow, DataThatDoesNotLoadIsToldInTheBoxWithNoGameWindowBehindIt)
{
    const SDamage damages[] = {
        {"no Game folder", [](const fs::path& game) { fs::remove_all(game); }, false},
        {"the project cut in half", [](const fs::path& game) { CutInHalf(game / "demo.meskproject"); }, false},
        {"the title's map missing", [](const fs::path& game) { fs::remove(game / "intro.meskmap"); }, false},
        {"the title's map cut in half", [](const fs::path& game) { CutInHalf(game / "intro.meskmap"); }, false},
        {"the menu's map cut in half", [](const fs::path& game) { CutInHalf(game / "menu.meskmap"); }, true},
    };
    for (const SDamage& row : damages) {
        SCOPED_TRACE(row.name);
        WindowDriver window;
        window.SetProgram(DamagedCopy(window, row.damage));
        if (row.titleFirst) {
            window.StartProgram();
            ASSERT_TRUE(window.Running());
        } else {
            ASSERT_TRUE(window.LaunchProgram());
        }
        ASSERT_TRUE(window.WaitForBox(kCorruptedCaption, 60));
        EXPECT_TRUE(window.WaitForLog(kCorruptedLine, 5));
        EXPECT_TRUE(NoGameWindowBehindTheBox(window));
        window.AnswerBox(kCorruptedCaption);
        ASSERT_TRUE(window.WaitForExit(30)) << "the box's OK ends the program";
        EXPECT_EQ(window.ExitCode(), 255);
    }
}

// A save that fails as the program ends is told in a box under the game's
// title, which says that "Continue" resumes the save before; the program
// then ends as asked.
TEST(MessageBoxWindow, ASaveThatFailsAtTheEndIsToldUnderTheGamesTitle)
{
    WindowDriver window;
    ASSERT_TRUE(StartWithAPlayer(window, "Bea"));
    window.Click(kMenuNewGame.x, kMenuNewGame.y);
    ASSERT_TRUE(window.WaitForScreen(kRoomA, kStepSeconds, "room A"));
    // A folder where the save's temporary file goes stops the save.
    fs::create_directories(window.ProfileFolder() + "/Save_01_tmp.mes");
    window.Key("alt+F4");
    ASSERT_TRUE(window.WaitForBox("Kelvo Demo", 60));
    EXPECT_TRUE(window.WaitForLog("Kelvo Demo: The game could not be saved. Continue resumes the save before it.", 5));
    window.AnswerBox("Kelvo Demo");
    ASSERT_TRUE(window.WaitForExit(30)) << "the box's OK lets the program end";
    EXPECT_EQ(window.ExitCode(), 0);
}

} // namespace
} // namespace Kelvo::Test
