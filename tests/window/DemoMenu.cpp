#include "tests/window/DemoMenu.h"

#include "tests/window/DemoLook.h"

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

testing::AssertionResult StartWithAPlayer(WindowDriver& window, const std::string& name)
{
    window.StartProgram();
    if (!window.Running())
        return testing::AssertionFailure() << "the program did not start";
    if (testing::AssertionResult asked = window.WaitForScreen(
            [](const Image& screen) { return DialogShown(screen, kNameDialogRect); }, 120, "the new-player dialog");
        !asked)
        return asked;
    window.Type(name);
    window.Key("Return");
    return window.WaitForScreen(MenuShown, 30, "the main menu after the name");
}

} // namespace Kelvo::Test::DemoLook
