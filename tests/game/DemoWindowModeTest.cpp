// Alt+Enter in the running demo on the Direct3D 9 back end: to full screen
// and back through the program's own loop, with the frames drawn between.
#include "game/project/Project.h"
#include "platform/sys/window/MessageQueue.h"
#include "platform/sys/window/Window.h"
#include "tests/game/DemoCopySupport.h"

namespace Kelvo::Test {
namespace {

class DemoWindowMode : public DemoCopyTest
{
protected:
    std::vector<LONG> WindowFrame()
    {
        RECT frame{0, 0, 0, 0};
        GetWindowRect(m_Application->GetWindowHandle(), &frame);
        return {frame.left, frame.top, frame.right, frame.bottom};
    }
    // The key as the window gets it; the loop switches after the next frame.
    void PostAltEnter() { PostMessage(m_Application->GetWindowHandle(), WM_SYSKEYDOWN, VK_RETURN, LPARAM(1) << 29); }
};

TEST_F(DemoWindowMode, BackFromFullScreenTheWindowIsWhereItWasAndNoDirect3DErrorIsLogged)
{
    StartProgram();
    ASSERT_TRUE(Project());

    // The loop reads the clock at every frame and around the switch; each
    // reading is a tick, and the script below plays on them.
    enum class EStep { Windowed, ToFullScreen, Back, Done };
    EStep step = EStep::Windowed;
    int64_t stepStart = 0;
    std::vector<LONG> windowed, back;
    bool wentFullScreen = false, cameBack = false;
    auto next = [&](EStep to) {
        step = to;
        stepStart = *m_Ticks;
    };
    auto script = [&] {
        const int64_t now = *m_Ticks;
        if (now > 10 * kTicksPerSecond && step != EStep::Done) {
            next(EStep::Done); // the script is stuck: the loop ends all the same
            PostQuitMessage(0);
        }
        switch (step) {
        case EStep::Windowed:
            if (now >= 4 * kTicksPerSecond) {
                windowed = WindowFrame();
                PostAltEnter();
                next(EStep::ToFullScreen);
            }
            break;
        case EStep::ToFullScreen:
            if (Project()->IsFullScreen() && now - stepStart >= 3) {
                wentFullScreen = true;
                m_Log.clear();
                PostAltEnter();
                next(EStep::Back);
            }
            break;
        case EStep::Back:
            if (!Project()->IsFullScreen() && now - stepStart >= 3) {
                cameBack = true;
                back = WindowFrame();
                PostQuitMessage(0);
                next(EStep::Done);
            }
            break;
        case EStep::Done:
            break;
        }
    };
    m_Application->GetFrameTimer() = CFrameTimer(
        [&] {
            ++*m_Ticks;
            script();
            return *m_Ticks;
        },
        kTicksPerSecond);
    EXPECT_EQ(m_Application->Run(), 0);
    // The script's state ends with this test; the program's end reads the clock too.
    m_Application->GetFrameTimer() = CFrameTimer([ticks = m_Ticks] { return *ticks; }, kTicksPerSecond);

    EXPECT_TRUE(wentFullScreen);
    ASSERT_TRUE(cameBack);
    EXPECT_FALSE(m_Application->IsToggleRequested());
    EXPECT_EQ(back, windowed);
    EXPECT_TRUE(LinesWith({"DirectX error"}).empty()) << LinesWith({"DirectX error"})[0];
    EXPECT_TRUE(LinesWith({"SetViewport"}).empty()) << LinesWith({"SetViewport"})[0];
}

} // namespace
} // namespace Kelvo::Test
