// What the demo's buttons, its help and its full screen look like in the real
// window: the light frame under the pointer on the options' arrows and boxes
// and on the close-ups' close buttons, the help's lines on how items are
// held, used and put back, and the 4:3 picture kept between black bars on a
// wider screen once the options ask for it.

#include "tests/window/DemoLook.h"
#include "tests/window/DemoMenu.h"
#include "tests/window/WindowDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

using namespace DemoLook;

// The light frame every button shows under the pointer (over_*.png).
constexpr Rgb kFrame{255, 240, 160};
constexpr Rgb kBlack{0, 0, 0};
// The key's gold (key.png).

// Where the game draws things, in its own 1024x768 coordinates.
constexpr Rect kMenuOptions{412, 390, 200, 60};
constexpr Rect kMenuNewGame{412, 320, 200, 60};
constexpr Rect kOptionsDialog{262, 169, 500, 430};
constexpr Rect kMusicLess{502, 249, 40, 40};
constexpr Rect kMusicMore{702, 249, 40, 40};
constexpr Rect kCursorBox{502, 389, 40, 40};
constexpr Rect kAspectBox{502, 459, 40, 40};
constexpr Rect kOptionsOk{362, 529, 120, 50};
constexpr Rect kOptionsCancel{542, 529, 120, 50};
// The key in the middle of the drawer's close-up.
constexpr Rect kKeyInTheDrawer{480, 300, 64, 32};
constexpr Rect kCharacter{420, 230, 140, 300};
// The chat's first answer, its frame standing 10 pixels out.
constexpr Rect kChatAnswer{142, 530, 740, 60};
constexpr Rect kDrawer{170, 490, 120, 36};
// The drawer's close-up: its content stands at (192, 76), its red button at
// (584, 8) in it.
constexpr Rect kDrawerClose{776, 84, 48, 48};
constexpr Rect kHelpDialog{212, 214, 600, 340};
constexpr Rect kInGameHelp{392, 414, 240, 50};

int MiddleX(Rect r)
{
    return r.x + r.width / 2;
}
int MiddleY(Rect r)
{
    return r.y + r.height / 2;
}

void ClickIn(WindowDriver& window, Rect r)
{
    window.Click(MiddleX(r), MiddleY(r));
}

// The frame's left edge runs down the thing's left side, a few pixels wide.
bool FrameShown(const Image& screen, Rect r)
{
    return screen.Share({r.x + 1, r.y + r.height / 2 - 4, 3, 8}, kFrame, 40) > 0.6;
}

// The first start: a player named, then the main menu.
void StartWithAPlayer(WindowDriver& window)
{
    ASSERT_TRUE(DemoLook::StartWithAPlayer(window, "Ann"));
}

// "New game" from the menu.
void EnterRoomA(WindowDriver& window)
{
    ClickIn(window, kMenuNewGame);
    // Its ochre wall.
    ASSERT_TRUE(window.WaitForScreen(
        [](const Image& screen) { return screen.Share({400, 100, 40, 40}, Rgb{190, 150, 90}, 20) > 0.9; }, 30,
        "room A"));
}

// The close-up's red button.
bool CloseButtonShown(const Image& screen)
{
    return screen.Share({kDrawerClose.x + 8, kDrawerClose.y + 20, 8, 8}, Rgb{170, 40, 40}, 30) > 0.9;
}

void OpenTheDrawer(WindowDriver& window)
{
    ClickIn(window, kDrawer);
    ASSERT_TRUE(window.WaitForScreen(CloseButtonShown, 30, "the drawer's close-up with its red button"));
}

// The first slot, over the bar's strip, which opens the bar.
constexpr Rect kFirstSlotArea{200, 680, 80, 80};

bool KeyInTheFirstSlot(const Image& screen)
{
    return screen.Share(kFirstSlotArea, kKey, 30) > 0.05;
}

// Held by the mouse, the key is drawn at the pointer at (400, 300).
bool KeyAtThePointer(const Image& screen)
{
    return screen.Share({350, 280, 100, 40}, kKey, 30) > 0.05;
}

bool KeyHeldAtThePointer(const Image& screen)
{
    return KeyAtThePointer(screen) && !KeyInTheFirstSlot(screen);
}

// A new game whose key is taken from the drawer's close-up into the first
// slot, seen there in the bar opened under the pointer; then the close-up
// is closed.
void TakeTheKeyFromTheDrawer(WindowDriver& window)
{
    ASSERT_NO_FATAL_FAILURE(StartWithAPlayer(window));
    ASSERT_NO_FATAL_FAILURE(EnterRoomA(window));
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawer(window));
    // The key in the middle of the close-up flies to the first slot.
    window.Click(512, 316);
    window.MoveTo(MiddleX(kFirstSlotArea), MiddleY(kFirstSlotArea));
    ASSERT_TRUE(window.WaitForScreen(KeyInTheFirstSlot, 30, "the key in its slot"));
    ClickIn(window, kDrawerClose);
    ASSERT_TRUE(window.WaitForScreen([](const Image& screen) { return !CloseButtonShown(screen); }, 30,
                                     "the close-up closed"));
}

void OpenOptions(WindowDriver& window)
{
    ClickIn(window, kMenuOptions);
    ASSERT_TRUE(window.WaitForScreen([](const Image& screen) { return DialogShown(screen, kOptionsDialog); }, 30,
                                     "the options"));
}

// The pointer on the thing shows the frame round it, and off it hides it.
void ExpectFrameUnderThePointer(WindowDriver& window, Rect target, const std::string& what, Rect away)
{
    window.MoveTo(MiddleX(away), MiddleY(away));
    EXPECT_TRUE(window.WaitForScreen([&](const Image& screen) { return !FrameShown(screen, target); }, 30,
                                     what + " without its frame, the pointer away"));
    window.MoveTo(MiddleX(target), MiddleY(target));
    EXPECT_TRUE(window.WaitForScreen([&](const Image& screen) { return FrameShown(screen, target); }, 30,
                                     what + " framed under the pointer"));
    window.MoveTo(MiddleX(away), MiddleY(away));
    EXPECT_TRUE(window.WaitForScreen([&](const Image& screen) { return !FrameShown(screen, target); }, 30,
                                     what + " unframed once the pointer left"));
}

TEST(DemoLooksWindow, TheOptionsArrowsAndBoxesShowTheFrameUnderThePointer)
{
    WindowDriver window;
    ASSERT_NO_FATAL_FAILURE(StartWithAPlayer(window));
    ASSERT_NO_FATAL_FAILURE(OpenOptions(window));
    // An empty stretch of the panel, left of the names.
    const Rect away{kOptionsDialog.x + 8, kOptionsDialog.y + 320, 16, 16};
    const std::pair<Rect, const char*> targets[] = {{kMusicLess, "the music's \"-\""},
                                                    {kMusicMore, "the music's \"+\""},
                                                    {kCursorBox, "the gold cursor's box"},
                                                    {kAspectBox, "the stretching box"}};
    for (const auto& [target, what] : targets)
        ExpectFrameUnderThePointer(window, target, what, away);
}

// One control the player points at: what the cursor shows there (the demo's
// picture of that name) and whether a light frame comes round it.
struct SPointed
{
    const char* what;
    Rect control;
    const char* cursor;
    bool framed;
    // The pointer jumps onto it, as a quick hand's does, rather than sliding.
    bool jump = false;
};

// The cursor and the frame the pointer meets on each control, away from and
// back on it, as demo/README.md tells them.
void ExpectAnswersToThePointer(WindowDriver& window, const std::vector<SPointed>& controls, Rect away)
{
    for (const SPointed& control : controls) {
        SCOPED_TRACE(control.what);
        window.MoveTo(MiddleX(away), MiddleY(away));
        EXPECT_TRUE(window.WaitForScreen([&](const Image& screen) { return !FrameShown(screen, control.control); },
                                         30, std::string(control.what) + " unframed, the pointer away"));
        EXPECT_TRUE(CursorIs(window, "arrow")) << "the arrow away from " << control.what;
        window.MoveTo(MiddleX(control.control), MiddleY(control.control), control.jump ? 1 : 10);
        EXPECT_TRUE(CursorIs(window, control.cursor)) << control.what << " shows the " << control.cursor;
        if (control.framed) {
            EXPECT_TRUE(window.WaitForScreen([&](const Image& screen) { return FrameShown(screen, control.control); },
                                             30, std::string(control.what) + " framed under the pointer"));
        } else {
            WindowDriver::Pause(0.5);
            EXPECT_FALSE(FrameShown(window.Grab(), control.control)) << control.what << " shows a frame";
        }
    }
}

// Control by control, what a click does is shown as demo/README.md says: in
// the main menu's options the buttons and boxes show the hand, the volume
// bars' arrows the arrow, each with its frame; in room A the key shows the
// grabbing hand in the drawer's close-up and the hand in the bar, once the
// bar has opened under the pointer, without a frame, and the chat's answers
// keep the arrow in their frame.
TEST(DemoLooksWindow, EachControlShowsWhatAClickDoesAsTheReadmeSays)
{
    WindowDriver window;
    ASSERT_NO_FATAL_FAILURE(StartWithAPlayer(window));
    ASSERT_NO_FATAL_FAILURE(OpenOptions(window));
    ExpectAnswersToThePointer(window,
                              {{"the music's \"-\"", kMusicLess, "arrow", true},
                               {"the music's \"+\"", kMusicMore, "arrow", true},
                               {"the gold cursor's box", kCursorBox, "hand", true},
                               {"the stretching box", kAspectBox, "hand", true},
                               {"the options' OK", kOptionsOk, "hand", true},
                               {"the options' Cancel", kOptionsCancel, "hand", true}},
                              {kOptionsDialog.x + 8, kOptionsDialog.y + 320, 16, 16});
    ClickIn(window, kOptionsCancel);
    ASSERT_TRUE(window.WaitForScreen(MenuShown, 30, "the menu after Cancel"));

    ASSERT_NO_FATAL_FAILURE(EnterRoomA(window));
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawer(window));
    ExpectAnswersToThePointer(window, {{"the key in the drawer's close-up", kKeyInTheDrawer, "take", false}},
                              {600, 400, 16, 16});
    ClickIn(window, kKeyInTheDrawer);
    window.MoveTo(MiddleX(kFirstSlotArea), MiddleY(kFirstSlotArea));
    ASSERT_TRUE(window.WaitForScreen(KeyInTheFirstSlot, 30, "the key in its slot"));
    ClickIn(window, kDrawerClose);
    ASSERT_TRUE(window.WaitForScreen([](const Image& screen) { return !CloseButtonShown(screen); }, 30,
                                     "the close-up closed"));
    // Onto the closed bar, which opens under the pointer.
    ExpectAnswersToThePointer(window, {{"the key in the bar", kFirstSlotArea, "hand", false, true}}, {230, 610, 16, 16});

    ClickIn(window, kCharacter);
    ASSERT_TRUE(window.WaitForScreen(
        [](const Image& screen) { return screen.Share({130, 600, 100, 20}, Rgb{50, 50, 65}, 16) > 0.9; }, 30,
        "the chat panel"));
    ExpectAnswersToThePointer(window, {{"the chat's answer", kChatAnswer, "arrow", true}}, {930, 500, 16, 16});
}

TEST(DemoLooksWindow, TheCloseUpsCloseButtonShowsTheFrameUnderThePointer)
{
    WindowDriver window;
    ASSERT_NO_FATAL_FAILURE(StartWithAPlayer(window));
    ASSERT_NO_FATAL_FAILURE(EnterRoomA(window));
    ASSERT_NO_FATAL_FAILURE(OpenTheDrawer(window));
    ExpectFrameUnderThePointer(window, kDrawerClose, "the close-up's close button", {600, 300, 16, 16});
}

TEST(DemoLooksWindow, TheHelpTellsHowAnItemIsTakenUsedAndPutBack)
{
    WindowDriver window;
    ASSERT_NO_FATAL_FAILURE(StartWithAPlayer(window));
    ASSERT_NO_FATAL_FAILURE(EnterRoomA(window));
    window.Key("Escape");
    ASSERT_TRUE(window.WaitForScreen([](const Image& screen) { return DialogShown(screen, {352, 184, 320, 400}); },
                                     30, "the in-game menu"));
    ClickIn(window, kInGameHelp);
    ASSERT_TRUE(window.WaitForScreen([](const Image& screen) { return DialogShown(screen, kHelpDialog); }, 30,
                                     "the help"));
    // Five lines of white text: looking and taking, the held item used (two
    // lines), put back, and the hint.
    EXPECT_TRUE(window.WaitForScreen(
        [](const Image& screen) {
            for (int top : {234, 282, 319, 367, 412}) {
                const Rect line{kHelpDialog.x + 20, top, 540, 34};
                if (screen.Share(line, Rgb{255, 255, 255}, 60) < 0.01 || screen.Share(line, Rgb{35, 40, 60}, 20) < 0.5)
                    return false;
            }
            return true;
        },
        30, "the help's five lines of text on its panel"));
}

// What the help says of the right-click holds: the key taken from its slot
// by a click goes back there on a right-click over the room.
TEST(DemoLooksWindow, ARightClickPutsTheHeldKeyBackInItsSlot)
{
    WindowDriver window;
    ASSERT_NO_FATAL_FAILURE(TakeTheKeyFromTheDrawer(window));
    window.MoveTo(MiddleX(kFirstSlotArea), MiddleY(kFirstSlotArea));
    ASSERT_TRUE(window.WaitForScreen(KeyInTheFirstSlot, 30, "the key in the opened bar"));
    ClickIn(window, kFirstSlotArea);
    window.MoveTo(400, 300);
    ASSERT_TRUE(window.WaitForScreen(KeyHeldAtThePointer, 30, "the key held at the pointer, its slot empty"));
    window.Click(400, 300, 3);
    EXPECT_TRUE(window.WaitForScreen([](const Image& screen) { return !KeyAtThePointer(screen); }, 30,
                                     "the key gone from the pointer after the right-click"));
    window.MoveTo(MiddleX(kFirstSlotArea), MiddleY(kFirstSlotArea));
    EXPECT_TRUE(window.WaitForScreen(KeyInTheFirstSlot, 30, "the key back in its slot"));
}

// A quick hand: the button comes down on the closed bar's slot as the pointer
// gets there, before the bar has opened under it, and goes up once it has.
// The click takes the key to the pointer.
TEST(DemoLooksWindow, AClickStartedOnTheClosedBarTakesTheKeyOnceTheBarHasOpened)
{
    WindowDriver window;
    ASSERT_NO_FATAL_FAILURE(TakeTheKeyFromTheDrawer(window));
    window.MoveTo(400, 300);
    ASSERT_TRUE(window.WaitForScreen(kBarClosed, 30, "the idle bar closed"));
    window.PressAt(kFirstSlot.x, kFirstSlot.y);
    ASSERT_TRUE(window.WaitForScreen(kBarOpen, 30, "the bar opened under the held button"));
    window.Release();
    window.MoveTo(400, 300);
    EXPECT_TRUE(window.WaitForScreen(KeyHeldAtThePointer, 30, "the key held at the pointer, its slot empty"));
}

TEST(DemoLooksWindow, FullScreenOnAWiderScreenKeepsTheGameBetweenBarsOnceTheOptionsAskForIt)
{
    WindowDriver::Options options;
    options.screenWidth = 1280;
    options.screenHeight = 800;
    WindowDriver window(options);
    ASSERT_NO_FATAL_FAILURE(StartWithAPlayer(window));
    ASSERT_NO_FATAL_FAILURE(OpenOptions(window));
    ClickIn(window, kAspectBox);
    ASSERT_TRUE(window.WaitForScreen(
        [](const Image& screen) {
            return screen.Share({kAspectBox.x + 14, kAspectBox.y + 14, 12, 12}, Rgb{240, 200, 60}, 20) > 0.9;
        },
        30, "the stretching box ticked"));
    ClickIn(window, kOptionsOk);
    ASSERT_TRUE(window.WaitForScreen(MenuShown, 30, "the menu after OK"));

    // The 4:3 picture 1067 pixels wide in the middle of the 1280 of the screen.
    const auto barred = [](const Image& screen) {
        return screen.width == 1280 && screen.height == 800 && screen.Share({0, 0, 100, 800}, kBlack, 4) > 0.99 &&
               screen.Share({1180, 0, 100, 800}, kBlack, 4) > 0.99 &&
               screen.Share({120, 0, 1040, 600}, kBlack, 4) < 0.1;
    };
    window.Key("alt+Return");
    EXPECT_TRUE(window.WaitForScreen(barred, 30, "full screen with a black bar at each side"));
    window.Key("alt+Return");
    ASSERT_TRUE(window.WaitForScreen([](const Image& screen) { return screen.width == 1024; }, 30,
                                     "the window again"));

    // Kept for the next start, which applies it.
    window.Restart();
    ASSERT_TRUE(window.WaitForScreen(MenuShown, 120, "the main menu after the restart"));
    window.Key("alt+Return");
    EXPECT_TRUE(window.WaitForScreen(barred, 30, "full screen after a restart with a black bar at each side"));
}

} // namespace
} // namespace Kelvo::Test
