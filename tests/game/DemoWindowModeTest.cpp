// Alt+Enter in the running demo on the Direct3D 9 back end: to full screen
// and back, with the frames drawn between.
#include "game/project/Project.h"
#include "platform/sys/window/Window.h"
#include "tests/game/DemoCopySupport.h"

namespace Kelvo::Test {
namespace {

class DemoWindowMode : public DemoCopyTest
{
protected:
    // The key as the window gets it; the loop switches after the frame.
    void AltEnter()
    {
        HWND window = m_Application->GetWindowHandle();
        Application::WindowProcedure(window, WM_SYSKEYDOWN, VK_RETURN, LPARAM(1) << 29);
        ASSERT_TRUE(m_Application->IsToggleRequested());
        Frames(1);
        m_Application->ToggleFullscreen();
        Frames(2);
    }

    std::vector<LONG> Frame()
    {
        RECT frame{0, 0, 0, 0};
        GetWindowRect(m_Application->GetWindowHandle(), &frame);
        return {frame.left, frame.top, frame.right, frame.bottom};
    }
};

TEST_F(DemoWindowMode, BackFromFullScreenTheWindowIsWhereItWasAndNoDirect3DErrorIsLogged)
{
    StartProgram();
    ASSERT_TRUE(Project());
    Frames(4 * kTicksPerSecond);
    const std::vector<LONG> windowed = Frame();

    AltEnter();
    ASSERT_TRUE(Project()->IsFullScreen());
    m_Log.clear();
    AltEnter();
    EXPECT_FALSE(Project()->IsFullScreen());
    EXPECT_EQ(Frame(), windowed);
    EXPECT_TRUE(LinesWith({"DirectX error"}).empty()) << LinesWith({"DirectX error"})[0];
    EXPECT_TRUE(LinesWith({"SetViewport"}).empty()) << LinesWith({"SetViewport"})[0];
}

} // namespace
} // namespace Kelvo::Test
