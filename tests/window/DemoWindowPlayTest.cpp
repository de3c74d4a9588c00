// The demo played in its real window: pointer, keys and the mouse-as-touch
// mode through the X server, each step judged by what the window shows, the
// cursor and the log.

#include "tests/window/DemoBar.h"
#include "tests/window/DemoLook.h"
#include "tests/window/DemoRoomB.h"
#include "tests/window/WindowDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace Kelvo::Test {
namespace {

using namespace DemoLook;

// Where the player clicks, in the game's 1024x768.
constexpr Spot kMenuContinue{511, 279};
constexpr Spot kMenuQuit{511, 559};
constexpr Spot kQuitYes{422, 450};
constexpr Spot kWall{60, 200};
constexpr Spot kCharacter{490, 400};
constexpr Spot kSignToRoomB{680, 230};
constexpr Spot kCloseUpKey{500, 316};
constexpr Spot kChatAnswer{290, 560};
constexpr Spot kHudDiary{100, 720};
constexpr Spot kHudMenu{935, 720};
constexpr Spot kBesideDiary{950, 300};

// The demo's flat colours.
constexpr Rgb kTrophyLocked{70, 75, 85};
constexpr Rgb kTrophyUnlocked{220, 180, 60};
constexpr Rgb kCloseButton{170, 40, 40};
constexpr Rgb kChatPanel{50, 50, 65};
constexpr Rgb kDiaryPage{235, 225, 195};
constexpr Rgb kDiaryTick{40, 130, 60};
constexpr Rgb kEndingBack{30, 30, 70};

using Probes::All;
using Probes::Lacks;
using Probes::Probe;
using Probes::Shows;

// What the player looks at.
const Probe kNameDialog = All({Shows({320, 400, 30, 20}, kDialogPanel, 0.9, 12)});
const Probe kNameDialogCancelDimmed =
    All({Shows({550, 435, 100, 25}, kDimmedText, 0.05, 12), Lacks({550, 435, 100, 25}, kWhite, 40)});
// The program's log line for a kept frame whose full redraw differs.
constexpr const char* kKeptFrameDiffers = "a frame kept as still draws another picture in full";
const Probe kMenuWithContinue = All({kMenu, Shows({415, 255, 10, 10}, kMenuButton)});
const Probe kMenuWithoutContinue = All({kMenu, Shows({415, 255, 10, 10}, kMenuBack)});
const Probe kTrophyShownLocked = Shows({770, 645, 20, 10}, kTrophyLocked);
const Probe kTrophyShownUnlocked = Shows({770, 645, 20, 10}, kTrophyUnlocked);
const Probe kCloseUp = All({Shows({300, 380, 100, 60}, kCloseUpInside), Shows({780, 88, 8, 8}, kCloseButton)});
const Probe kCloseUpGone = Shows({20, 150, 50, 50}, kRoomAWall);
const Probe kKeyInCloseUp = Shows({480, 305, 20, 20}, kKey, 0.3, 30);
const Probe kKeyNotInCloseUp = Lacks({460, 290, 100, 50}, kKey, 30);
// The key's gold, bright or in a dimmed bar; the slots and the room hold none of it.
bool KeyGold(Rgb c)
{
    return c.r >= 80 && c.g >= 60 && c.r > c.g && c.b * 3 < c.g;
}
Probe ShowsKey(Rect area, double share)
{
    return [=](const Image& screen) { return screen.Share(area, KeyGold) >= share; };
}
const Probe kKeyInSlot = ShowsKey({205, 705, 70, 30}, 0.1);
const Probe kSlotEmpty = [](const Image& screen) { return screen.Share({200, 680, 80, 80}, KeyGold) == 0.0; };
const Probe kChat = Shows({130, 600, 100, 20}, kChatPanel);
// The greeting's line is longer than the advice's.
const Probe kChatGreeting = All({kChat, Shows({520, 465, 230, 30}, kWhite, 0.02, 40)});
const Probe kChatAdvice =
    All({kChat, Lacks({520, 465, 230, 30}, kWhite, 40), Shows({132, 465, 360, 30}, kWhite, 0.02, 40)});
const Probe kChatGone = Shows({130, 600, 100, 20}, Rgb{110, 70, 40});
Probe DiaryTicked(int line)
{
    static const int kBoxes[] = {226, 337, 411};
    return Shows({210, kBoxes[line] + 2, 28, 28}, kDiaryTick, 0.05);
}
const Probe kDiary = All({Shows({280, 560, 100, 60}, kDiaryPage)});
const Probe kDiaryGone = Shows({20, 150, 50, 50}, kRoomBWall);
// On a touch screen the grabbed-item icon shows the held item in the light frame over its slot.
const Probe kGrabbedIcon = All({Shows({180, 590, 120, 178}, kLightFrame, 0.03, 20), ShowsKey({180, 590, 120, 178}, 0.03)});
const Probe kNoGrabbedIcon = Lacks({180, 590, 120, 178}, kLightFrame, 20);
const Probe kTheEnd = All({Shows({50, 50, 100, 100}, kEndingBack), Shows({380, 310, 260, 55}, kWhite, 0.1, 40)});

class DemoWindowPlay : public testing::Test
{
protected:
    testing::AssertionResult See(const Probe& probe, const std::string& what, double seconds = kStepSeconds)
    {
        return window.WaitForScreen(probe, seconds, what);
    }
    void Click(Spot spot) { window.Click(spot.x, spot.y); }
    void MoveTo(Spot spot) { window.MoveTo(spot.x, spot.y); }
    testing::AssertionResult CursorIs(const std::string& name) { return DemoLook::CursorIs(window, name); }
    // Types a name into the first start's dialog and takes it.
    void NameTheFirstPlayer(const std::string& name)
    {
        ASSERT_TRUE(See(All({kNameDialog, kNameDialogCancelDimmed}), "the new-player dialog with its dimmed Cancel"));
        MoveTo({512, 384});
        window.Type(name);
        Click(kNameOk);
        ASSERT_TRUE(See(All({kMenuWithoutContinue, kTrophyShownLocked}),
                        "the main menu without Continue and with the trophy locked"));
    }
    // The close-up of the drawer opened, its key flown into the first slot, the close-up closed.
    void TakeTheKey()
    {
        MoveTo(kDrawer);
        ASSERT_TRUE(CursorIs("look"));
        Click(kDrawer);
        ASSERT_TRUE(See(All({kCloseUp, kKeyInCloseUp}), "the drawer's close-up with the key"));
        MoveTo(kCloseUpKey);
        ASSERT_TRUE(CursorIs("take"));
        Click(kCloseUpKey);
        ASSERT_TRUE(See(All({kKeyNotInCloseUp, kKeyInSlot}), "the key flown into its slot"));
        Click(kCloseUpClose);
        ASSERT_TRUE(See(All({kCloseUpGone, kDoorClosed}), "room A again, the close-up closed"));
    }
    // No sanitizer or engine fault in the run's log so far.
    void LogIsClean()
    {
        const std::string log = window.Log();
        for (const char* fault : {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "Call stack",
                                  kKeptFrameDiffers})
            EXPECT_EQ(log.find(fault), std::string::npos) << "the log holds \"" << fault << "\":\n" << log;
    }

    WindowDriver window;
};

TEST_F(DemoWindowPlay, TheFirstStartThroughBothRoomsToTheEndThenQuitRestartAndContinue)
{
    // Every frame the program would keep as still is drawn all the same and
    // compared with the kept picture; a difference is logged (LogIsClean).
    window.SetEnvironment("KELVO_STILL_FRAME_CHECK", "1");
    window.StartProgram();
    ASSERT_TRUE(window.Running());
    ASSERT_TRUE(window.WaitForLog("Device created", kStepSeconds));
    NameTheFirstPlayer("Bea");
    EXPECT_TRUE(std::filesystem::exists(window.ProfileFolder() + "/426561.ach")) << "no achievements of \"Bea\"";

    // Alt+Enter takes the window to the full screen and back.
    window.Key("alt+Return");
    ASSERT_TRUE(See([&](const Image& screen) { return screen.width == 1280 && screen.height == 1024; },
                    "the window on the full screen after Alt+Enter"));
    window.Key("alt+Return");
    ASSERT_TRUE(See([&](const Image& screen) { return screen.width == 1024 && screen.height == 768 && kMenu(screen); },
                    "the menu in its window again after a second Alt+Enter"));

    MoveTo(kMenuNewGame);
    ASSERT_TRUE(CursorIs("hand"));
    Click(kMenuNewGame);
    ASSERT_TRUE(See(All({kRoomA, kDoorClosed, kSlotEmpty}), "room A with its door shut and an empty bar"));
    MoveTo(kWall);
    ASSERT_TRUE(CursorIs("arrow"));

    // The chat: the greeting, the answer, the advice, the answer that ends it.
    MoveTo(kCharacter);
    ASSERT_TRUE(CursorIs("talk"));
    Click(kCharacter);
    ASSERT_TRUE(See(kChatGreeting, "the chat panel with the greeting"));
    Click(kChatAnswer);
    ASSERT_TRUE(See(kChatAdvice, "the chat's advice after the first answer"));
    Click(kChatAnswer);
    ASSERT_TRUE(See(kChatGone, "the chat closed by the second answer"));

    TakeTheKey();
    if (HasFatalFailure())
        return;

    // The key picked from its slot goes with the pointer; a click on the door
    // uses it. The bar opens under the pointer, and its slots take clicks
    // once it shows open.
    MoveTo(kFirstSlot);
    ASSERT_TRUE(See(kBarOpen, "the bar open under the pointer"));
    Click(kFirstSlot);
    MoveTo({400, 400});
    ASSERT_TRUE(See(ShowsKey({360, 385, 80, 30}, 0.05), "the picked key drawn at the pointer"));
    ASSERT_TRUE(See(kSlotEmpty, "the slot emptied by the pick"));
    Click(kDoor);
    ASSERT_TRUE(See(All({kDoorOpen, kSlotEmpty}), "the door drawn open, the key used up"));
    MoveTo({690, 450});
    ASSERT_TRUE(CursorIs("go"));

    // The HUD's "Menu" saves; "Quit" ends the program, which starts again with "Continue".
    Click(kHudMenu);
    ASSERT_TRUE(See(kMenuWithContinue, "the main menu with Continue after the HUD's Menu"));
    Click(kMenuQuit);
    ASSERT_TRUE(window.WaitForExit(kStepSeconds)) << "the program ends after Quit";
    EXPECT_EQ(window.ExitCode(), 0);
    LogIsClean();

    window.StartProgram();
    ASSERT_TRUE(See(All({kMenuWithContinue, kTrophyShownLocked}), "the restarted menu with Continue"));
    Click(kMenuContinue);
    ASSERT_TRUE(See(All({kRoomA, kDoorOpen, kSlotEmpty}), "room A resumed with its door open"));

    // Room B: the lock behind its door, then the attic.
    Click(kSignToRoomB);
    ASSERT_TRUE(See(All({kRoomB, kLockDoorShut}), "room B with the lock's door shut"));
    ASSERT_TRUE(SolveTheLockAndSearchTheAttic(window));

    // The diary: every objective ticked; a click beside the page closes it.
    Click(kHudDiary);
    ASSERT_TRUE(See(All({kDiary, DiaryTicked(0), DiaryTicked(1), DiaryTicked(2)}),
                    "the diary's page with its three objectives ticked"));
    Click(kBesideDiary);
    ASSERT_TRUE(See(kDiaryGone, "the diary closed"));

    // Through the door: "The end", then the menu with the trophy won and no save.
    Click({510, 400});
    ASSERT_TRUE(See(kTheEnd, "\"The end\""));
    ASSERT_TRUE(See(All({kMenuWithoutContinue, kTrophyShownUnlocked}),
                    "the menu after the end: no Continue, the trophy unlocked"));

    // Escape asks to quit; "Yes" ends the program.
    window.Key("Escape");
    ASSERT_TRUE(See(All({Shows({330, 360, 30, 20}, kDialogPanel, 0.9, 12), Shows({332, 300, 250, 30}, kWhite, 0.05, 40)}),
                    "the quit question"));
    Click(kQuitYes);
    ASSERT_TRUE(window.WaitForExit(kStepSeconds)) << "the program ends after the quit question's Yes";
    EXPECT_EQ(window.ExitCode(), 0);
    LogIsClean();
}

// The still menu keeps its picture without drawing it; another window laid
// over it and taken away leaves the program to draw it again, at once.
TEST_F(DemoWindowPlay, AStillMenuCoveredAndUncoveredIsDrawnAgain)
{
    window.StartProgram();
    ASSERT_TRUE(window.Running());
    NameTheFirstPlayer("Cy");
    WindowDriver::Pause(1.0);
    window.CoverWindow(0.5);
    ASSERT_TRUE(See(kMenuWithoutContinue, "the menu drawn again after the window was uncovered", 3.0));
    window.CoverWindow(0.5);
    ASSERT_TRUE(See(kMenuWithoutContinue, "the menu drawn again after a second cover", 3.0));
}

// The key and the door played again with the mouse as touches: the closed
// bar's first tap only opens it, a tap on the open bar's slot shows the key in
// the grabbed-item icon, a tap on the door uses it; on a new game a drag from
// the open slot onto the door uses it too.
TEST_F(DemoWindowPlay, InTouchModeTheKeyTappedOrDraggedFromItsSlotOpensTheDoor)
{
    window.StartProgram();
    NameTheFirstPlayer("Bea");
    if (HasFatalFailure())
        return;
    Click(kMenuNewGame);
    ASSERT_TRUE(See(All({kRoomA, kDoorClosed}), "room A with its door shut"));
    // The mouse as touches from here on.
    window.Key("ctrl+alt+i");

    for (const bool drag : {false, true}) {
        SCOPED_TRACE(drag ? "the key dragged from its slot" : "the key tapped in its slot and the door tapped");
        Click(kDrawer);
        ASSERT_TRUE(See(All({kCloseUp, kKeyInCloseUp}), "the drawer's close-up opened by a tap"));
        Click(kCloseUpKey);
        ASSERT_TRUE(See(All({kKeyNotInCloseUp, kKeyInSlot}), "the tapped key flown into its slot"));
        Click(kCloseUpClose);
        ASSERT_TRUE(See(All({kCloseUpGone, kDoorClosed}), "room A again, the close-up closed by a tap"));

        // A closed bar's slot offers neither a take nor a drag: once the bar
        // has closed by itself, a first tap opens it, and the slot is used
        // while it stands open.
        if (drag) {
            ASSERT_TRUE(WhileTheBarStandsOpen(
                window,
                [&] {
                    MoveTo(kFirstSlot);
                    window.Press();
                    WindowDriver::Pause(0.5);
                    window.MoveTo(kDoor.x, kDoor.y, 20);
                    window.Release();
                },
                kDoorOpen, "the door drawn open by the key dragged onto it"));
        } else {
            ASSERT_TRUE(WhileTheBarStandsOpen(
                window,
                [&] {
                    EXPECT_TRUE(kNoGrabbedIcon(window.Grab())) << "the first tap only opens the bar";
                    Click(kFirstSlot);
                },
                kGrabbedIcon, "the grabbed-item icon showing the tapped key"));
            Click(kDoor);
        }
        ASSERT_TRUE(See(All({kDoorOpen, kNoGrabbedIcon, kSlotEmpty}), "the door drawn open, the key used up"));
        if (drag)
            break;
        // A new game for the drag.
        Click(kHudMenu);
        ASSERT_TRUE(See(kMenuWithContinue, "the main menu after the HUD's Menu"));
        Click(kMenuNewGame);
        ASSERT_TRUE(See(All({kRoomA, kDoorClosed, kSlotEmpty}), "room A afresh with its door shut"));
    }
    LogIsClean();
}

} // namespace
} // namespace Kelvo::Test
