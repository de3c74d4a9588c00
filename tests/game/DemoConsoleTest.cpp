// The developer console in the running demo: keys through the input queue,
// cheat mode through the profile a player would type, and its screen as the
// Direct3D 9 back end draws it.
#include "core/engine/interface/IMesk.h"
#include "game/project/console/Console.h"
#include "game/project/interface/IProfileManager.h"
#include "graphics/GfxRenderer.h"
#include "graphics/interface/IGfxObject.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"
#include "platform/input/InputDebug.h"
#include "platform/input/InputEvent.h"
#include "tests/game/DemoCopySupport.h"

#include <array>

namespace Kelvo::Test {
namespace {

class DemoConsole : public DemoCopyTest
{
protected:
    void Press(uint32_t key)
    {
        std::shared_ptr<CLowLevelInput> queue = Queue();
        ASSERT_TRUE(queue);
        queue->OnKeyDown(key, 0);
        Frames(1);
        queue->OnKeyUp(key, 0);
        Frames(1);
    }
    void Type(const std::string& text)
    {
        std::shared_ptr<CLowLevelInput> queue = Queue();
        ASSERT_TRUE(queue);
        for (char character : text)
            queue->OnCharacter(static_cast<unsigned char>(character));
        Frames(1);
    }

    // The picture on screen, blue, green, red, x per pixel, and its width.
    std::vector<std::uint8_t> Picture(int& width)
    {
        std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::GetInstance();
        std::shared_ptr<IRenderTarget> window =
            renderer && renderer->GetLowLevelRenderer() ? renderer->GetLowLevelRenderer()->GetMainRenderWindow() : nullptr;
        EXPECT_TRUE(window);
        if (!window)
            return {};
        width = window->GetWidth();
        std::vector<std::uint8_t> pixels(std::size_t(width) * window->GetHeight() * 4);
        EXPECT_TRUE(window->ReadPixels(pixels.data(), static_cast<std::uint32_t>(pixels.size())));
        return pixels;
    }

    // Red, green, blue at the point.
    std::array<int, 3> Pixel(int x, int y)
    {
        int width = 0;
        const std::vector<std::uint8_t> pixels = Picture(width);
        if (pixels.empty())
            return {};
        const std::uint8_t* pixel = &pixels[(std::size_t(y) * width + x) * 4];
        return {pixel[2], pixel[1], pixel[0]};
    }

    // The debug texts drawn with the last frame, in their order.
    std::vector<std::string> DebugTexts()
    {
        std::vector<std::string> shown;
        std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::GetInstance();
        if (!renderer)
            return shown;
        for (const CGfxDebugOverlay::SText& entry : renderer->GetDebugOverlay().GetTexts())
            if (entry.m_Text && entry.m_Text->IsVisible())
                shown.push_back(entry.m_Text->GetText());
        return shown;
    }

    int LightPixels(int left, int top, int right, int bottom)
    {
        int width = 0;
        const std::vector<std::uint8_t> pixels = Picture(width);
        int light = 0;
        for (int y = top; y < bottom && !pixels.empty(); ++y)
            for (int x = left; x < right; ++x) {
                const std::uint8_t* pixel = &pixels[(std::size_t(y) * width + x) * 4];
                if (pixel[0] > 180 && pixel[1] > 180 && pixel[2] > 180)
                    ++light;
            }
        return light;
    }
};

TEST_F(DemoConsole, OpensOnlyInCheatModeDrawsReadablyAndEscapeClosesIt)
{
    StartProgram();
    ASSERT_TRUE(Project());
    Frames(4 * kTicksPerSecond);
    ASSERT_EQ(CurrentNode(), "MainMenu");
    std::shared_ptr<CConsole> console = CConsole::FindInstance();
    ASSERT_TRUE(console);

    // A player's key left of 1 opens nothing.
    Press(KEY_GRAVE);
    EXPECT_FALSE(console->IsOpen());

    // The first player, named as a cheat code, turns cheat mode on.
    ASSERT_NO_FATAL_FAILURE(NameTheFirstPlayer("wumpsax"));
    std::shared_ptr<IProfileManager> profiles = GetMeskInstance()->GetProfileManager();
    ASSERT_TRUE(profiles);
    ASSERT_TRUE(profiles->IsCheatModeOn());
    Press(KEY_GRAVE);
    ASSERT_TRUE(console->IsOpen());
    Type("ls");
    Frames(1);
    EXPECT_EQ(console->GetInput(), "ls");
    ASSERT_TRUE(console->GetPrompt());
    const std::string prompt = console->GetPrompt()->GetText();
    EXPECT_EQ(prompt.substr(prompt.size() < 5 ? 0 : prompt.size() - 5), " > ls");

    // The rows stand one under the other in a font the game has, all above
    // the input line.
    const std::vector<std::shared_ptr<IGfxText2D>>& rows = console->GetRows();
    ASSERT_EQ(rows.size(), 36u);
    const float spacing = rows[0]->GetFontLineSpacing();
    EXPECT_GT(spacing, 0.0f);
    EXPECT_LE(spacing * 36.0f, 370.0f);

    // The panel darkens the menu's wall by half, the input bar on it
    // lightens that a little: flat pictures, not the placeholder's checks.
    const std::array<int, 3> panel = Pixel(900, 300);
    EXPECT_NEAR(panel[0], 20, 3);
    EXPECT_NEAR(panel[1], 30, 3);
    EXPECT_NEAR(panel[2], 45, 3);
    const std::array<int, 3> bar = Pixel(900, 377);
    EXPECT_NEAR(bar[0], 67, 4);
    EXPECT_NEAR(bar[1], 75, 4);
    EXPECT_NEAR(bar[2], 87, 4);
    EXPECT_TRUE(LinesWith({"_blacktex.png"}).empty());
    // The typed line is drawn: white strokes on the bar.
    EXPECT_GT(LightPixels(0, 370, 300, 384), 5) << "the input line is not drawn";

    Press(KEY_ESCAPE);
    EXPECT_FALSE(console->IsOpen());
    EXPECT_EQ(CurrentNode(), "MainMenu");
    const std::array<int, 3> wall = Pixel(900, 300);
    EXPECT_NEAR(wall[0], 40, 3);
}

// Ctrl+Alt+D is no developer key: it draws no debug lines.
TEST_F(DemoConsole, CtrlAltDDrawsNoInputDebugLines)
{
    struct SDebugOff
    {
        ~SDebugOff() { SetInputDebugOn(false); }
    } debugOff;
    StartProgram();
    ASSERT_TRUE(Project());
    Frames(4 * kTicksPerSecond);
    ASSERT_EQ(CurrentNode(), "MainMenu");
    ASSERT_NO_FATAL_FAILURE(NameTheFirstPlayer("Bea"));
    std::shared_ptr<CLowLevelInput> queue = Queue();
    ASSERT_TRUE(queue);
    queue->OnMouseMove(MiddleOnScreen("Scene.NewGame"), 0);
    Frames(1);

    // Each key carries the modifiers held with it, as the window reports them.
    constexpr uint32_t kBoth = MODIFIER_CTRL | MODIFIER_ALT;
    queue->OnKeyDown(KEY_CTRL, MODIFIER_CTRL);
    queue->OnKeyDown(KEY_ALT, kBoth);
    queue->OnKeyDown(KEY_A + 3, kBoth);
    queue->OnKeyUp(KEY_A + 3, kBoth);
    Frames(1);
    queue->OnKeyUp(KEY_ALT, MODIFIER_CTRL);
    queue->OnKeyUp(KEY_CTRL, 0);
    Frames(2);
    EXPECT_FALSE(IsInputDebugOn());
    EXPECT_TRUE(DebugTexts().empty());
}

// The developer overlay's texts (the renderer's statistics, a minigame's
// numbers) hold their pictures until the program ends: quitting leaves no
// texture behind.
TEST_F(DemoConsole, QuittingAfterDebugTextsWereDrawnLeavesNoTextureRegistered)
{
    StartProgram();
    ASSERT_TRUE(Project());
    Frames(4 * kTicksPerSecond);
    ASSERT_EQ(CurrentNode(), "MainMenu");
    std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::GetInstance();
    ASSERT_TRUE(renderer);
    renderer->DrawDebugText("statistics", color(1, 1, 1, 1));
    renderer->DrawDebugTextCentered(vec2(400.0f, 300.0f), "12", color(1, 0, 0, 1));
    Frames(2);
    renderer.reset();
    m_Log.clear();
    EndProgram();
    DestroyMeskEngine();
    EXPECT_TRUE(LinesWith({"still registered"}).empty()) << LinesWith({"still registered"})[0];
}

} // namespace
} // namespace Kelvo::Test
