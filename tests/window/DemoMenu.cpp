#include "tests/window/DemoMenu.h"

#include "tests/window/DemoLook.h"

#include <algorithm>

namespace Kelvo::Test::DemoLook {

bool DialogShown(const Image& screen, Rect dialog)
{
    return screen.Share({dialog.x + 10, dialog.y + 1, dialog.width - 20, 4}, kMenuButton, 20) > 0.9;
}

bool MenuShown(const Image& screen)
{
    // The "Options" button's gold, which a dialog's veil dims, inside the
    // frame it shows under the pointer.
    return screen.Share({424, 401, 12, 8}, kMenuButton, 20) > 0.9;
}

int TextWidth(const Image& screen, Rect area)
{
    int left = area.x + area.width;
    int right = area.x - 1;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (Near(screen.At(x, y), kWhite, 40)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right >= left ? right - left + 1 : 0;
}

testing::AssertionResult StartWithAPlayer(WindowDriver& window, const std::string& name)
{
    // The name box's inside, where its text is drawn.
    constexpr Rect kNameBox{366, 348, 292, 42};
    window.StartProgram();
    if (!window.Running())
        return testing::AssertionFailure() << "the program did not start";
    if (testing::AssertionResult asked = window.WaitForScreen(
            [](const Image& screen) { return DialogShown(screen, kNameDialogRect); }, 120, "the new-player dialog");
        !asked)
        return asked;
    window.MoveTo(kNameBox.x + kNameBox.width / 2, kNameBox.y + kNameBox.height / 2);
    const int proposal = TextWidth(window.Grab(), kNameBox);
    if (name.empty() || proposal == 0)
        return testing::AssertionFailure() << "no name to type, or no proposal in the box";
    // The proposal replaced by the first letter, which a later try could
    // not type twice: a letter is narrower than the proposed name.
    if (testing::AssertionResult replaced = window.ActUntil(
            [&] {
                window.Type(name.substr(0, 1));
                return testing::AssertionSuccess();
            },
            [&](const Image& screen) {
                const int width = TextWidth(screen, kNameBox);
                return width > 0 && width < proposal;
            },
            kStepSeconds, 5.0, "the proposed name replaced by the first letter");
        !replaced)
        return replaced;
    window.Type(name.substr(1));
    return window.ActUntil(
        [&] {
            window.Key("Return");
            return testing::AssertionSuccess();
        },
        MenuShown, 30, 5.0, "the main menu after the name");
}

} // namespace Kelvo::Test::DemoLook
