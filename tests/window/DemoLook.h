// The demo's places and flat colours that several window cases look at, in
// the game's 1024x768: one name each, so a change to the demo's looks is
// followed in one place.
#pragma once

#include "tests/window/WindowDriver.h"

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

// The main menu, room A, and its door shut or open (the open door's picture
// and the sign to room B above it).
inline const Probes::Probe kMenu = Probes::All(
    {Probes::Shows({20, 200, 100, 50}, kMenuBack), Probes::Shows({415, 355, 10, 10}, kMenuButton)});
inline const Probes::Probe kRoomA = Probes::Shows({20, 150, 50, 50}, kRoomAWall);
inline const Probes::Probe kDoorClosed = Probes::All(
    {Probes::Shows({640, 300, 40, 200}, kDoorWood), Probes::Lacks({600, 200, 170, 50}, kSignBlue)});
inline const Probes::Probe kDoorOpen = Probes::All(
    {Probes::Shows({640, 300, 100, 200}, kDoorway), Probes::Shows({600, 205, 20, 15}, kSignBlue)});

// The second slot, empty, shows the bar's state: its square in its own grey
// while the bar is open, and nowhere that grey under the closed bar's veil.
inline const Probes::Probe kBarOpen = Probes::Shows(kSecondSlot, kSlot, 0.9, 12);
inline const Probes::Probe kBarClosed = Probes::Lacks(kSecondSlot, kSlot, 12);

} // namespace Kelvo::Test::DemoLook
