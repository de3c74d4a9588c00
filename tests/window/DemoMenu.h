// The demo's first start as a player meets it in the window: the dialog that
// asks the new player's name over the dimmed menu, the name typed and taken,
// and the main menu undimmed.
#pragma once

#include "tests/window/WindowDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvo::Test::DemoLook {

// Where the dialogs stand in the game's 1024x768.
inline constexpr Rect kNameDialogRect{312, 264, 400, 240};
inline constexpr Rect kPlayersDialogRect{262, 184, 500, 400};

// The dialog's golden rim along its top.
bool DialogShown(const Image& screen, Rect dialog);
// The main menu undimmed: no dialog over it.
bool MenuShown(const Image& screen);

// How wide the white text drawn in the rectangle is; 0 without any.
int TextWidth(const Image& screen, Rect area);

// Starts the program, names the first player and waits for the menu. A
// loaded machine may lose the first keys typed into a window that has just
// come up: the first letter is typed until the proposed name is seen
// replaced, and Return until the menu shows.
testing::AssertionResult StartWithAPlayer(WindowDriver& window, const std::string& name);

} // namespace Kelvo::Test::DemoLook
