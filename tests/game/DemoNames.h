// The names and places of the demo game that its writer and the tests that
// play it share.
#pragma once

namespace Kelvo::Demo {

// The program is "kelvo": its configuration is its base name plus ".mesk".
inline constexpr const char* kConfigBase = "kelvo";
inline constexpr const char* kProjectFile = "demo.meskproject";
inline constexpr const char* kTitle = "Kelvo Demo";
inline constexpr const char* kCompany = "Kelvo";
inline constexpr const char* kGame = "Demo";

inline constexpr const char* kIntroMap = "intro.meskmap";
inline constexpr const char* kMenuMap = "menu.meskmap";
inline constexpr const char* kRoomAMap = "room_a.meskmap";
inline constexpr const char* kRoomBMap = "room_b.meskmap";
inline constexpr const char* kItemsMap = "items.meskmap";
inline constexpr const char* kHudMap = "hud.meskmap";
inline constexpr const char* kHoMap = "ho_scene.meskmap";
inline constexpr const char* kAchievementsMap = "achievements.meskmap";
inline constexpr const char* kDialogsMap = "dialogs.meskmap";
inline constexpr const char* kEndingMap = "ending.meskmap";
inline constexpr const char* kSparkleEffect = "sparkle.mesk_effect";

// The title shows this long before the menu.
inline constexpr float kIntroSeconds = 1.5f;
// The close-ups open and close in this time.
inline constexpr float kZoomSeconds = 0.25f;
// A found attic item flies this long to its name in the list.
inline constexpr float kFoundFlightSeconds = 0.6f;
// A hint's mark shows this long.
inline constexpr float kHintSeconds = 1.5f;
// "The end" shows this long before the menu.
inline constexpr float kEndingSeconds = 2.0f;

// The characters a player's name may hold: letters and digits, and a
// space, a hyphen, an apostrophe and a full stop.
inline constexpr const char* kPlayerNameCharset =
    "qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM1234567890 -'.";

// Room B's locked door, its top left corner.
inline constexpr float kLockDoorX = 430.0f;
inline constexpr float kLockDoorY = 260.0f;

} // namespace Kelvo::Demo
