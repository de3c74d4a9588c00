// "Hint" in the real window: the golden arrow is looked for where a player
// looks, on the grabbed screen over the frames it shows.

#include "tests/window/DemoLook.h"
#include "tests/window/DemoRoomB.h"
#include "tests/window/WindowDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace Kelvo::Test {
namespace {

// The hint's arrow, the key and the gold cursor's pictures share this gold;
// nothing else near the places looked at here is that colour.
bool Gold(Rgb colour)
{
    return Near(colour, Rgb{245, 200, 45}, 25);
}

// Some gold in the area: a 48-pixel arrow in a 90-pixel square passes.
bool GoldIn(const Image& screen, Rect area)
{
    return screen.Share(area, Gold) > 0.01;
}

// The rectangle the arrow's own gold covers in the area (the key's gold is a
// shade darker); empty when none of it shows there.
Rect ArrowIn(const Image& screen, Rect area)
{
    int left = area.x + area.width, top = area.y + area.height, right = area.x - 1, bottom = area.y - 1;
    for (int y = std::max(0, area.y); y < std::min(screen.height, area.y + area.height); ++y)
        for (int x = std::max(0, area.x); x < std::min(screen.width, area.x + area.width); ++x)
            if (Near(screen.At(x, y), Rgb{250, 210, 40}, 8)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < left ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

std::string Describe(Rect r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
           std::to_string(r.y);
}

// The places of room A and its drawer's close-up that the steps wait for.
constexpr Rect kWall{20, 280, 40, 40};
constexpr Rect kSlots{200, 680, 380, 80};
constexpr Rect kKeyInTheDrawer{480, 304, 60, 24};
constexpr Rect kDoorway{640, 380, 80, 80};
constexpr Rect kSign{640, 210, 20, 10};
// The arrow's tip stands at its target's corner and the arrow lies below and
// right of it.
constexpr Rect kSignCorner{585, 195, 90, 90};
constexpr Rect kDoorwayCorner{595, 275, 90, 90};
constexpr Rect kCloseButtonCorner{770, 78, 90, 90};
constexpr Rect kScreenCorner{0, 0, 90, 90};

constexpr int kHintX = 750;
constexpr int kHintY = 720;

class HintWindow : public ::testing::Test
{
protected:
    // Acts and waits for the screen to pass the test; a busy machine may let a
    // click go unseen, so the act is tried three times.
    testing::AssertionResult ActUntil(const std::function<void()>& act,
                                      const std::function<bool(const Image&)>& test, double seconds,
                                      const std::string& what)
    {
        return m_Window.ActUntil(
            [&] {
                act();
                return testing::AssertionSuccess();
            },
            test, seconds, seconds, what);
    }
    testing::AssertionResult ClickUntil(int x, int y, const std::function<bool(const Image&)>& test, double seconds,
                                        const std::string& what)
    {
        return ActUntil([&] { m_Window.Click(x, y); }, test, seconds, what);
    }

    // The first start names a player; "New game" enters room A.
    void EnterRoomA()
    {
        m_Window.StartProgram();
        ASSERT_TRUE(m_Window.Running());
        ASSERT_TRUE(m_Window.WaitForScreen(
            [](const Image& screen) {
                // The dialog's gold edge over the dimmed menu.
                return screen.Share({313, 320, 4, 100}, Rgb{200, 160, 60}, 16) > 0.9 &&
                       screen.Share({100, 100, 40, 40}, Rgb{9, 13, 19}, 12) > 0.9;
            },
            60, "the new player's name asked"));
        m_Window.Type("Ann");
        ASSERT_TRUE(ClickUntil(
            422, 449, [](const Image& screen) { return screen.Share({100, 100, 40, 40}, Rgb{40, 60, 90}, 12) > 0.9; },
            10, "the main menu, undimmed"));
        ASSERT_TRUE(ClickUntil(
            512, 350, [](const Image& screen) { return screen.Share(kWall, Rgb{190, 150, 90}, 12) > 0.9; }, 10,
            "room A's wall"));
    }

    // The drawer's close-up opens and a click puts its key into a slot; the
    // close-up stays open.
    void TakeTheKey()
    {
        ASSERT_TRUE(ClickUntil(
            230, 508, [](const Image& screen) { return GoldIn(screen, kKeyInTheDrawer); }, 5,
            "the key in the drawer's close-up"));
        ASSERT_TRUE(ClickUntil(
            510, 316, [](const Image& screen) { return !GoldIn(screen, kKeyInTheDrawer) && GoldIn(screen, kSlots); },
            5, "the key in its slot"));
        // The pointer leaves the bar, which closes a moment after.
        m_Window.MoveTo(500, 300);
        WindowDriver::Pause(1.5);
    }

    // The close-up closed and the key taken from its slot onto the door,
    // which opens on the way to room B.
    void OpenTheDoor()
    {
        ASSERT_TRUE(ClickUntil(
            800, 108,
            [](const Image& screen) { return screen.Share({400, 300, 20, 20}, Rgb{190, 150, 90}, 12) > 0.9; }, 5,
            "the close-up closed, the wall behind it"));
        ASSERT_TRUE(ActUntil(
            [&] {
                m_Window.MoveTo(240, 720);
                WindowDriver::Pause(0.5);
                m_Window.Click(240, 720);
                WindowDriver::Pause(0.3);
                m_Window.Click(680, 420);
            },
            [](const Image& screen) {
                return screen.Share(kDoorway, Rgb{20, 20, 20}, 12) > 0.9 &&
                       screen.Share(kSign, Rgb{40, 90, 160}, 40) > 0.5;
            },
            5, "the door open with the sign to room B"));
    }

    // A click on the Hint button; the screen passes the test in some frame
    // while the arrow shows.
    testing::AssertionResult HintShows(const std::function<bool(const Image&)>& test, const std::string& what)
    {
        return ClickUntil(kHintX, kHintY, test, 3.0, what);
    }

    WindowDriver m_Window;
};

// A new game that only takes the key and opens the door (a click on the key's
// slot, one on the door): the arrow shows on a way into room B.
TEST_F(HintWindow, WithTheDoorOpenTheArrowShowsOnTheWayIntoRoomB)
{
    ASSERT_NO_FATAL_FAILURE(EnterRoomA());
    ASSERT_NO_FATAL_FAILURE(TakeTheKey());
    ASSERT_NO_FATAL_FAILURE(OpenTheDoor());
    m_Window.MoveTo(400, 150);
    WindowDriver::Pause(1.5);
    ASSERT_FALSE(GoldIn(m_Window.Grab(), kSignCorner) || GoldIn(m_Window.Grab(), kDoorwayCorner))
        << "no arrow before the hint";
    EXPECT_TRUE(HintShows(
        [](const Image& screen) { return GoldIn(screen, kSignCorner) || GoldIn(screen, kDoorwayCorner); },
        "the golden arrow on the sign or the doorway"));
}

// In the drawer's close-up with the key taken the step left is to leave it:
// the arrow shows at the close button, never at the screen's corner.
TEST_F(HintWindow, InTheEmptiedDrawerTheArrowShowsAtTheCloseButton)
{
    ASSERT_NO_FATAL_FAILURE(EnterRoomA());
    ASSERT_NO_FATAL_FAILURE(TakeTheKey());
    ASSERT_FALSE(GoldIn(m_Window.Grab(), kCloseButtonCorner)) << "no arrow before the hint";
    bool atTheCorner = false;
    EXPECT_TRUE(HintShows(
        [&](const Image& screen) {
            atTheCorner = atTheCorner || GoldIn(screen, kScreenCorner);
            return GoldIn(screen, kCloseButtonCorner);
        },
        "the golden arrow at the close button"));
    for (int look = 0; look < 8; ++look) {
        atTheCorner = atTheCorner || GoldIn(m_Window.Grab(), kScreenCorner);
        WindowDriver::Pause(0.2);
    }
    EXPECT_FALSE(atTheCorner) << "the arrow showed at the screen's corner, over \"Room A\"";
    if (atTheCorner)
        m_Window.KeepScreenshot("arrow-at-the-corner");
}

// The game's last step, the lock solved and the attic searched: the arrow
// stands on room B's open door, drawn over the door from its corner; in room
// A it shows on a way into room B.
TEST_F(HintWindow, AtTheLastStepTheArrowStandsOnRoomBsOpenDoor)
{
    using namespace DemoLook;
    ASSERT_NO_FATAL_FAILURE(EnterRoomA());
    ASSERT_NO_FATAL_FAILURE(TakeTheKey());
    ASSERT_NO_FATAL_FAILURE(OpenTheDoor());
    ASSERT_TRUE(ClickUntil(680, 230, kRoomB, 5, "room B"));
    ASSERT_TRUE(SolveTheLockAndSearchTheAttic(m_Window));
    m_Window.MoveTo(150, 200);
    // Around the door, wider than the arrow could stand.
    const Rect around{kRoomBDoor.x - 100, kRoomBDoor.y - 100, kRoomBDoor.width + 200, kRoomBDoor.height + 200};
    ASSERT_EQ(ArrowIn(m_Window.Grab(), around).width, 0) << "no arrow before the hint";
    std::string seen;
    EXPECT_TRUE(HintShows(
        [&](const Image& screen) {
            const Rect arrow = ArrowIn(screen, around);
            if (arrow.width == 0)
                return false;
            seen = Describe(arrow);
            // The gold inside its dark edge starts a few pixels in.
            const bool fromTheCorner = std::abs(arrow.x - kRoomBDoor.x) <= 12 && std::abs(arrow.y - kRoomBDoor.y) <= 12;
            const bool overTheDoor = arrow.x + arrow.width <= kRoomBDoor.x + kRoomBDoor.width &&
                                     arrow.y + arrow.height <= kRoomBDoor.y + kRoomBDoor.height;
            return fromTheCorner && overTheDoor && arrow.width >= 40 && arrow.height >= 40;
        },
        "the golden arrow drawn over room B's open door from its corner"))
        << "the arrow seen last: " << (seen.empty() ? "none" : seen);

    ASSERT_TRUE(ClickUntil(150, 430, kRoomA, 5, "room A again"));
    m_Window.MoveTo(400, 150);
    EXPECT_TRUE(HintShows(
        [](const Image& screen) { return GoldIn(screen, kSignCorner) || GoldIn(screen, kDoorwayCorner); },
        "the golden arrow on the sign or the doorway into room B"));
}

// With the key in its slot and the door shut, the arrow at the slot by the
// window's bottom edge is drawn whole in every frame it shows, as square as
// its picture, its tail above the edge.
TEST_F(HintWindow, TheArrowAtTheKeysSlotIsDrawnWholeInsideTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(EnterRoomA());
    ASSERT_NO_FATAL_FAILURE(TakeTheKey());
    ASSERT_TRUE(ClickUntil(
        800, 108, [](const Image& screen) { return screen.Share({400, 300, 20, 20}, Rgb{190, 150, 90}, 12) > 0.9; }, 5,
        "the close-up closed, the wall behind it"));
    m_Window.MoveTo(500, 300);
    const Rect slotArea{190, 560, 150, 208};
    ASSERT_EQ(ArrowIn(m_Window.Grab(), slotArea).width, 0) << "no arrow before the hint";
    int frames = 0;
    std::string cut;
    // Each frame the arrow shows in: the first cut one is kept.
    const auto look = [&](const Image& screen) {
        const Rect arrow = ArrowIn(screen, slotArea);
        if (arrow.width < 20)
            return false;
        ++frames;
        if (cut.empty() && (arrow.height * 5 < arrow.width * 4 || arrow.y + arrow.height >= screen.height)) {
            cut = Describe(arrow);
            std::error_code ignored;
            std::filesystem::create_directories(WindowDriver::ScreenshotFolder(), ignored);
            screen.SavePng(WindowDriver::ScreenshotFolder() + "/HintWindow-arrow-cut-by-the-edge.png");
        }
        return true;
    };
    ASSERT_TRUE(HintShows(look, "the golden arrow at the key's slot"));
    // The rest of its time on screen.
    for (int grab = 0; grab < 30; ++grab) {
        look(m_Window.Grab());
        WindowDriver::Pause(0.05);
    }
    EXPECT_GE(frames, 2);
    EXPECT_EQ(cut, "") << "the arrow was cut by the window's bottom edge (a frame of it kept in "
                       << WindowDriver::ScreenshotFolder() << ")";
}

} // namespace
} // namespace Kelvo::Test
