// The players' dialogs in the real window, as a first-time player meets
// them from the main menu: a name refused as taken is replaced by the next
// one typed, and the players' dialog shows a way out besides "Select".

#include "tests/window/DemoLook.h"
#include "tests/window/DemoMenu.h"
#include "tests/window/WindowDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Kelvo::Test {
namespace {

using namespace DemoLook;

// Where the player clicks, in the game's 1024x768.
constexpr Spot kMenuPlayers{512, 490};
constexpr Spot kPlayersNew{362, 539};
constexpr Spot kRefusedOk{512, 449};
// The players' close button in the dialog's top right corner.
constexpr Rect kPlayersClose{706, 192, 48, 48};
// The list's first two names (the newest player comes first).
constexpr Rect kFirstName{362, 294, 300, 40};
constexpr Rect kSecondName{362, 344, 300, 40};
constexpr Rgb kCloseRed{170, 40, 40};
// The name box's dark inside, right of any short name.
constexpr Rect kNameBoxEnd{620, 352, 30, 30};
constexpr Rgb kNameBox{20, 25, 40};

const Probes::Probe kPlayersDialog = [](const Image& screen) { return DialogShown(screen, kPlayersDialogRect); };
// The new player's name asked, and no word over it.
const Probes::Probe kNameAsked = Probes::All({[](const Image& screen) { return DialogShown(screen, kNameDialogRect); },
                                              Probes::Shows(kNameBoxEnd, kNameBox, 0.95, 8)});
// The word for a refused name where the name box was.
const Probes::Probe kNameRefused =
    Probes::All({[](const Image& screen) { return DialogShown(screen, kNameDialogRect); },
                 Probes::Lacks(kNameBoxEnd, kNameBox, 4), Probes::Shows({332, 294, 360, 80}, kWhite, 0.02, 40)});

// The bytes of every file the program keeps in the player folder.
std::string PlayerFiles(const WindowDriver& window)
{
    std::string all;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(window.ProfileFolder(), error)) {
        std::ifstream in(entry.path(), std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
}

class PlayersWindow : public testing::Test
{
protected:
    void Click(Spot spot) { window.Click(spot.x, spot.y); }
    testing::AssertionResult See(const Probes::Probe& probe, const std::string& what)
    {
        return window.WaitForScreen(probe, kStepSeconds, what);
    }
    void OpenPlayers()
    {
        Click(kMenuPlayers);
        ASSERT_TRUE(See(kPlayersDialog, "the players' dialog"));
    }

    WindowDriver window;
};

// "Mara" is taken: the word says so, its OK goes back to the name, and "Jo
// Ann" typed then makes a player of that name, listed beside "Mara".
TEST_F(PlayersWindow, ANameTypedAfterARefusedOneReplacesIt)
{
    ASSERT_TRUE(StartWithAPlayer(window, "Mara"));
    ASSERT_NO_FATAL_FAILURE(OpenPlayers());
    Click(kPlayersNew);
    ASSERT_TRUE(See(kNameAsked, "the new player's name asked"));
    window.Type("Mara");
    window.Key("Return");
    ASSERT_TRUE(See(kNameRefused, "the word that the name is taken"));
    Click(kRefusedOk);
    // Keys reach the box only once the word has gone.
    ASSERT_TRUE(See(kNameAsked, "the name asked again, the word gone"));
    window.Type("Jo Ann");
    window.Key("Return");
    ASSERT_TRUE(See(MenuShown, "the main menu after the new player's name"));

    ASSERT_NO_FATAL_FAILURE(OpenPlayers());
    const Image list = window.Grab();
    const int newest = TextWidth(list, kFirstName);
    const int first = TextWidth(list, kSecondName);
    ASSERT_GT(first, 0) << "\"Mara\" is listed";
    // "Jo Ann" is a little wider than "Mara"; "MaraJo Ann" more than twice.
    EXPECT_GT(newest, 0) << "the new player is listed";
    EXPECT_LT(newest * 10, first * 17) << "the new player's name is " << newest << " pixels wide, \"Mara\" " << first
                                       << ": the refused name was kept before it; screenshot "
                                       << window.KeepScreenshot("the players listed");
    const std::string files = PlayerFiles(window);
    EXPECT_NE(files.find("Jo Ann"), std::string::npos) << "no player \"Jo Ann\" kept";
    EXPECT_EQ(files.find("MaraJo Ann"), std::string::npos) << "a player \"MaraJo Ann\" was made";
}

// The players' dialog shows a way out besides "Select": the close button in
// its corner, which answers the pointer as the menu's buttons do and closes
// the dialog.
TEST_F(PlayersWindow, ThePlayersDialogHasACloseButton)
{
    ASSERT_TRUE(StartWithAPlayer(window, "Mara"));
    ASSERT_NO_FATAL_FAILURE(OpenPlayers());
    const Rect face{kPlayersClose.x + 6, kPlayersClose.y + 20, 6, 8};
    ASSERT_TRUE(See(Probes::Shows(face, kCloseRed, 0.9, 30), "the close button in the dialog's corner"));
    window.MoveTo(kPlayersClose.x + 24, kPlayersClose.y + 24);
    EXPECT_TRUE(CursorIs(window, "hand"));
    EXPECT_TRUE(See(Probes::Shows({kPlayersClose.x + 1, kPlayersClose.y + 20, 3, 8}, kLightFrame, 0.6, 40),
                    "the close button framed under the pointer"));
    window.Click(kPlayersClose.x + 24, kPlayersClose.y + 24);
    EXPECT_TRUE(See(MenuShown, "the main menu, the players' dialog closed"));
}

} // namespace
} // namespace Kelvo::Test
