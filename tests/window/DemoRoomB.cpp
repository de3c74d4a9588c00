#include "tests/window/DemoRoomB.h"

#include "tests/window/DemoLook.h"

#include <string>

namespace Kelvo::Test::DemoLook {

testing::AssertionResult SolveTheLockAndSearchTheAttic(WindowDriver& window)
{
    const auto click = [&](Spot spot) { window.Click(spot.x, spot.y); };
    const auto see = [&](const Probes::Probe& probe, const std::string& what) {
        return window.WaitForScreen(probe, kStepSeconds, what);
    };
    click(kLockDoor);
    if (testing::AssertionResult seen =
            see(Probes::All({kLockCloseUp, LockButtonLit(0, false), LockButtonLit(1, false), LockButtonLit(2, false)}),
                "the lock's close-up with three dark buttons");
        !seen)
        return seen;
    click(kLockButtons[0]);
    if (testing::AssertionResult seen =
            see(Probes::All({LockButtonLit(0, true), LockButtonLit(1, true), LockButtonLit(2, false)}),
                "the first lock button lighting the second too");
        !seen)
        return seen;
    click(kLockButtons[2]);
    if (testing::AssertionResult seen =
            see(Probes::All({kRoomB, kLockDoorShut}), "room B again, the solved lock's close-up closed");
        !seen)
        return seen;
    click(kHeap);
    if (testing::AssertionResult seen = see(kAttic, "the attic"); !seen)
        return seen;
    for (int item = 0; item < 3; ++item) {
        click(kAtticItems[item]);
        if (testing::AssertionResult seen =
                see(AtticItemGone(item), "attic item " + std::to_string(item + 1) + " found");
            !seen)
            return seen;
    }
    click(kAtticBack);
    return see(kRoomBExitOpen, "room B with its door open once the lock and the attic are done");
}

} // namespace Kelvo::Test::DemoLook
