// The demo's key and door in its real window with the mouse turned into
// touches (Ctrl+Alt+I), as a player sees them: the closed bar looks closed,
// the first tap opens it, a tap on the open bar's slot takes the key into the
// grabbed-item icon, and a tap on the door, or a drag from the open slot onto
// it, opens the door.

#include "tests/window/DemoBar.h"
#include "tests/window/DemoLook.h"
#include "tests/window/WindowDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

using namespace DemoLook;

// Where the player taps, in the game's 1024x768.
constexpr Spot kWall{150, 250};
constexpr Spot kCloseUpKey{512, 316};

// The demo's flat colours.

using Probes::All;
using Probes::Lacks;
using Probes::Probe;
using Probes::Shows;

// The first start's name dialog, its Cancel dimmed (the title's blue is near
// the dialog's panel).
const Probe kNameDialog = All({Shows({320, 400, 30, 20}, kDialogPanel, 0.9, 12),
                               Shows({550, 435, 100, 25}, kDimmedText, 0.05, 12), Lacks({550, 435, 100, 25}, kWhite, 40)});
const Probe kCloseUp = Shows({300, 380, 100, 60}, kCloseUpInside);
const Probe kKeyInSlot = Shows({205, 705, 70, 30}, kKey, 0.1, 30);
// The taken key shows larger than in its slot (its ring reaching left of
// where the slot draws it, just inside the frame), in a light frame round the slot.
const Probe kGrabbedIcon =
    All({Shows({200, 680, 80, 80}, kLightFrame, 0.05, 30), Shows({206, 712, 2, 16}, kKey, 0.5, 30)});
const Probe kNoGrabbedIcon = Lacks({195, 675, 90, 90}, kLightFrame, 30);
const Probe kSlotEmpty = Lacks({200, 680, 80, 80}, kKey, 30);

class TouchWindow : public testing::Test
{
protected:
    testing::AssertionResult See(const Probe& probe, const std::string& what)
    {
        return window.WaitForScreen(probe, kStepSeconds, what);
    }
    void Tap(Spot spot) { window.Click(spot.x, spot.y); }

    // Ctrl+Alt+I as xdotool types it, as quick as a script or a quick hand:
    // Ctrl and Alt let go before the letter, all within a frame or two.
    void TypeCtrlAltIQuickly()
    {
        // Gives the window the keyboard.
        window.Key("shift");
        const std::string command = "DISPLAY=" + window.Display() + " xdotool key --delay 0 ctrl+alt+i";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // A new game with the key taken from the drawer into the first slot, then
    // the mouse turned into touches and the idle bar closed.
    void TakeTheKeyAndTurnOnTouch()
    {
        window.StartProgram();
        ASSERT_TRUE(See(kNameDialog, "the new-player dialog"));
        Tap(kNameOk);
        ASSERT_TRUE(See(kMenu, "the main menu"));
        Tap(kMenuNewGame);
        ASSERT_TRUE(See(All({kRoomA, kDoorClosed}), "room A with its door shut"));
        Tap(kDrawer);
        ASSERT_TRUE(See(kCloseUp, "the drawer's close-up"));
        Tap(kCloseUpKey);
        ASSERT_TRUE(See(kKeyInSlot, "the key flown into its slot"));
        Tap(kCloseUpClose);
        ASSERT_TRUE(See(All({kRoomA, kDoorClosed}), "room A again, the close-up closed"));
        // Over the wall the game's arrow; with the mouse as touches the
        // window's hand instead.
        window.MoveTo(kWall.x, kWall.y);
        const CursorImage arrow = CursorImage::FromPng(window.GameFolder() + "/cursor_gold_arrow.png");
        ASSERT_FALSE(arrow.Empty());
        ASSERT_TRUE(window.WaitForCursor([&](const CursorImage& cursor) { return cursor.Looks(arrow); }, kStepSeconds,
                                         "the game's arrow over the wall"));
        ASSERT_NO_FATAL_FAILURE(TypeCtrlAltIQuickly());
        ASSERT_TRUE(window.WaitForCursor(
            [&](const CursorImage& cursor) { return !cursor.Empty() && !cursor.Looks(arrow); }, kStepSeconds,
            "the hand of the mouse as touches instead of the game's arrow"));
        ASSERT_TRUE(See(kBarClosed, "the idle bar drawn closed"));
        const Image closed = window.Grab();
        // The key lies dimmed in the closed bar.
        EXPECT_LT(closed.Share({205, 705, 70, 30}, kKey, 30), 0.02) << "the closed bar's key is not dimmed";
    }

    WindowDriver window;
};

TEST_F(TouchWindow, TheKeyTappedInTheOpenBarShowsInTheGrabbedIconAndATapOnTheDoorUsesIt)
{
    ASSERT_NO_FATAL_FAILURE(TakeTheKeyAndTurnOnTouch());
    ASSERT_TRUE(WhileTheBarStandsOpen(
        window,
        [&] {
            EXPECT_TRUE(All({kKeyInSlot, kNoGrabbedIcon})(window.Grab())) << "the first tap only opens the bar";
            Tap(kFirstSlot);
        },
        kGrabbedIcon, "the grabbed-item icon showing the tapped key"));
    Tap(kDoor);
    ASSERT_TRUE(See(All({kDoorOpen, kNoGrabbedIcon, kSlotEmpty}), "the door drawn open, the key used up"));
}

TEST_F(TouchWindow, TheKeyDraggedFromTheOpenBarOntoTheDoorOpensIt)
{
    ASSERT_NO_FATAL_FAILURE(TakeTheKeyAndTurnOnTouch());
    // A finger drags the key's picture along (a mouse would carry it as the
    // cursor, which a screen grab leaves out).
    const Probe carried = Shows({kDoor.x - 120, kDoor.y - 120, 240, 240}, kKey, 0.005, 30);
    bool carriedSeen = false;
    ASSERT_TRUE(WhileTheBarStandsOpen(
        window,
        [&] {
            window.MoveTo(kFirstSlot.x, kFirstSlot.y);
            window.Press();
            window.MoveTo(kDoor.x, kDoor.y, 16);
            carriedSeen = window.PollScreen(carried, 5.0);
            window.Release();
        },
        kDoorOpen, "the door drawn open by the key dragged onto it"));
    EXPECT_TRUE(carriedSeen) << "the key's picture was not seen dragged onto the door";
    ASSERT_TRUE(See(All({kDoorOpen, kNoGrabbedIcon, kSlotEmpty}), "the door drawn open, the key used up"));
}

// The character lit by the mouse's hover before the switch to touches loses
// its light frame with the switch: taps elsewhere never leave it lit.
TEST_F(TouchWindow, SwitchingToTouchesEndsTheMousesHover)
{
    constexpr Rect kCharacter{420, 230, 140, 300};
    // The frame's left edge down the character's side.
    const Probe framed = Shows({kCharacter.x + 1, kCharacter.y + kCharacter.height / 2 - 4, 3, 8}, kLightFrame, 0.6, 40);
    const Probe unframed = [&](const Image& screen) { return !framed(screen); };
    window.StartProgram();
    ASSERT_TRUE(See(kNameDialog, "the new-player dialog"));
    Tap(kNameOk);
    ASSERT_TRUE(See(kMenu, "the main menu"));
    Tap(kMenuNewGame);
    ASSERT_TRUE(See(All({kRoomA, kDoorClosed}), "room A with its door shut"));
    window.MoveTo(kCharacter.x + kCharacter.width / 2, kCharacter.y + kCharacter.height / 2);
    ASSERT_TRUE(See(framed, "the character framed under the pointer"));
    ASSERT_NO_FATAL_FAILURE(TypeCtrlAltIQuickly());
    EXPECT_TRUE(See(unframed, "the character's frame gone with the switch to touches"));
    for (const Spot spot : {kWall, Spot{150, 620}}) {
        Tap(spot);
        WindowDriver::Pause(0.5);
        EXPECT_TRUE(See(unframed, "the character unframed after a tap at " + std::to_string(spot.x) + "," +
                                      std::to_string(spot.y)));
    }
}

} // namespace
} // namespace Kelvo::Test
