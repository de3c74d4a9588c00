// The demo's places and flat colours that several window cases look at, in
// the game's 1024x768: one name each, so a change to the demo's looks is
// followed in one place.
#pragma once

#include "tests/window/WindowDriver.h"

#include <string>

namespace Kelvo::Test::DemoLook {

// A step waits this long for what it shows.
inline constexpr double kStepSeconds = 20.0;

// A point the player clicks or taps.
struct Spot
{
    int x = 0;
    int y = 0;
};

inline constexpr Rgb kKey{230, 190, 40};
inline constexpr Spot kNameOk{422, 450};
inline constexpr Spot kDoor{680, 420};
inline constexpr Spot kCloseUpClose{800, 108};
inline constexpr Spot kFirstSlot{240, 720};
inline constexpr Rgb kDialogPanel{35, 40, 60};
inline constexpr Rgb kDimmedText{89, 89, 89};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kMenuBack{40, 60, 90};
inline constexpr Rgb kMenuButton{200, 160, 60};
inline constexpr Rgb kRoomAWall{190, 150, 90};
inline constexpr Rgb kDoorWood{120, 60, 30};
inline constexpr Rgb kSignBlue{40, 90, 160};
inline constexpr Rgb kCloseUpInside{80, 55, 35};
inline constexpr Rgb kSlot{80, 70, 70};
inline constexpr Rgb kLightFrame{255, 240, 160};
inline constexpr Rect kSecondSlot{310, 690, 60, 60};
inline constexpr Spot kMenuNewGame{511, 349};
inline constexpr Spot kDrawer{230, 508};
inline constexpr Rgb kDoorway{20, 20, 20};

// Room B: its lock behind the door, the attic behind the heap.
inline constexpr Spot kLockDoor{510, 330};
inline constexpr Spot kHeap{780, 500};
inline constexpr Spot kLockButtons[] = {{352, 316}, {512, 316}, {672, 316}};
inline constexpr Spot kAtticItems[] = {{178, 272}, {848, 232}, {500, 345}};
inline constexpr Spot kAtticBack{120, 720};
inline constexpr Rgb kRoomBWall{90, 140, 100};
inline constexpr Rgb kLockDoorPaint{50, 35, 65};
inline constexpr Rgb kLockPanel{45, 45, 55};
inline constexpr Rgb kLockLit{250, 220, 90};
inline constexpr Rgb kAtticWall{70, 60, 80};
inline constexpr Rgb kCup{240, 240, 240};
// Room B's door, shut on the lock or standing open on the way to the end.
inline constexpr Rect kRoomBDoor{430, 260, 160, 280};

// The main menu, room A, and its door shut or open (the open door's picture
// and the sign to room B above it).
inline const Probes::Probe kMenu = Probes::All(
    {Probes::Shows({20, 200, 100, 50}, kMenuBack), Probes::Shows({415, 355, 10, 10}, kMenuButton)});
inline const Probes::Probe kRoomA = Probes::Shows({20, 150, 50, 50}, kRoomAWall);
inline const Probes::Probe kDoorClosed = Probes::All(
    {Probes::Shows({640, 300, 40, 200}, kDoorWood), Probes::Lacks({600, 200, 170, 50}, kSignBlue)});
inline const Probes::Probe kDoorOpen = Probes::All(
    {Probes::Shows({640, 300, 100, 200}, kDoorway), Probes::Shows({600, 205, 20, 15}, kSignBlue)});

inline const Probes::Probe kRoomB = Probes::Shows({20, 150, 50, 50}, kRoomBWall);
inline const Probes::Probe kLockDoorShut = Probes::Shows({450, 280, 40, 40}, kLockDoorPaint);
inline const Probes::Probe kLockCloseUp = Probes::Shows({200, 90, 60, 20}, kLockPanel);
inline const Probes::Probe kAttic = Probes::Shows({20, 150, 50, 50}, kAtticWall);
inline const Probes::Probe kRoomBExitOpen = Probes::All({kRoomB, Probes::Shows({460, 300, 100, 200}, kDoorway)});
inline Probes::Probe LockButtonLit(int index, bool lit)
{
    const Rect face{kLockButtons[index].x - 12, kLockButtons[index].y - 12, 24, 24};
    return lit ? Probes::Shows(face, kLockLit) : Probes::Lacks(face, kLockLit);
}
inline Probes::Probe AtticItemGone(int index)
{
    return Probes::Lacks({kAtticItems[index].x - 14, kAtticItems[index].y - 18, 28, 36}, kCup, 10);
}

// The second slot, empty, shows the bar's state: its square in its own grey
// while the bar is open, and nowhere that grey under the closed bar's veil.
inline const Probes::Probe kBarOpen = Probes::Shows(kSecondSlot, kSlot, 0.9, 12);
inline const Probes::Probe kBarClosed = Probes::Lacks(kSecondSlot, kSlot, 12);

// The cursor shows the demo's picture of that name ("hand", "arrow", "take"):
// the gold set, which a new player's custom cursor shows.
inline testing::AssertionResult CursorIs(WindowDriver& window, const std::string& name)
{
    const std::string path = window.GameFolder() + "/cursor_gold_" + name + ".png";
    const CursorImage picture = CursorImage::FromPng(path);
    if (picture.Empty())
        return testing::AssertionFailure() << "no cursor picture " << path;
    return window.WaitForCursor([&](const CursorImage& cursor) { return cursor.Looks(picture); }, kStepSeconds,
                                "the cursor " + name);
}

} // namespace Kelvo::Test::DemoLook
