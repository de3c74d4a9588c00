// The developer console's screen: the 39 drawables it builds once, their
// release, and the per-frame refresh of visibility, prompt and rows.
#include "core/base/MatrixMath.h"
#include "tests/game/project/console/ConsoleTestSupport.h"

namespace Kelvo::Test {
namespace {

using ConsoleScreen = ConsoleTest;

TEST_F(ConsoleScreen, BuildsThirtyNineHiddenDrawablesInTheDefaultScene)
{
    m_Renderer->m_LineSpacing = 12.0f;
    ASSERT_TRUE(m_Console->CreateScreen(m_Renderer));

    EXPECT_EQ(m_Renderer->LiveObjects(), 39u);
    auto background = std::dynamic_pointer_cast<CGfxImage2D>(m_Console->GetBackground());
    ASSERT_TRUE(background);
    EXPECT_EQ(background->GetImageName(), "_blacktex.png");
    EXPECT_EQ(background->GetBlendMode(), 1);
    EXPECT_EQ(background->GetColor(), color(1, 1, 1, 0.5f));
    EXPECT_EQ(vec2(background->GetScaleX(), background->GetScaleY()), vec2(1920, 384));
    EXPECT_EQ(background->GetRenderOrder(), 65000);
    EXPECT_EQ(background->GetTransform(), matrix4());
    EXPECT_TRUE(background->IsActive());

    std::shared_ptr<IGfxImage2D> bar = m_Console->GetInputBar();
    EXPECT_EQ(bar->GetImageName(), "_whitetex.png");
    EXPECT_EQ(bar->GetColor(), color(1, 1, 1, 0.2f));
    EXPECT_EQ(vec2(bar->GetScaleX(), bar->GetScaleY()), vec2(1920, 14));
    EXPECT_EQ(bar->GetRenderOrder(), 65001);
    EXPECT_EQ(bar->GetTransform(), CreateTranslationMatrix(0, 370, 0));

    std::shared_ptr<IGfxText2D> prompt = m_Console->GetPrompt();
    EXPECT_EQ(prompt->GetText(), "root > ");
    EXPECT_EQ(prompt->GetRenderOrder(), 65002);
    EXPECT_EQ(prompt->GetTransform(), CreateTranslationMatrix(0, 370, 0));
    EXPECT_EQ(prompt->GetColor(), color(1, 1, 1, 1));

    const std::vector<std::shared_ptr<IGfxText2D>>& rows = m_Console->GetRows();
    ASSERT_EQ(rows.size(), 36u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->GetTransform(), CreateTranslationMatrix(0, 12.0f * static_cast<float>(i), 0)) << i;
        EXPECT_EQ(rows[i]->GetColor(), color(0.8f, 0.8f, 0.8f, 1)) << i;
        EXPECT_EQ(rows[i]->GetText(), "") << i;
        EXPECT_EQ(rows[i]->GetRenderOrder(), 65002) << i;
    }
    // No layer of their own: they sort among themselves by render order.
    for (IGfxObject* object : {static_cast<IGfxObject*>(background.get()), static_cast<IGfxObject*>(bar.get()),
                               static_cast<IGfxObject*>(prompt.get()), static_cast<IGfxObject*>(rows[35].get())}) {
        EXPECT_FALSE(object->IsVisible());
        EXPECT_EQ(object->GetLayer(), CGfxImage2D().GetLayer());
    }
}

TEST_F(ConsoleScreen, IsBuiltOnceWhileItsSceneLives)
{
    ASSERT_TRUE(m_Console->CreateScreen(m_Renderer));
    EXPECT_FALSE(m_Console->CreateScreen(m_Renderer));
    EXPECT_EQ(m_Console->GetRows().size(), 36u);
    EXPECT_EQ(m_Renderer->LiveObjects(), 39u);
}

TEST_F(ConsoleScreen, ReleasingTheConsoleTakesItsDrawablesOutOfTheScene)
{
    ASSERT_TRUE(m_Console->CreateScreen(m_Renderer));
    m_Console.reset();
    CConsole::ReleaseInstance();
    EXPECT_EQ(m_Renderer->LiveObjects(), 0u);
}

// A drawable the renderer cannot make leaves the console without a screen,
// and the frame's refresh then changes nothing.
TEST_F(ConsoleScreen, AMissingDrawableLeavesNoScreen)
{
    for (int failAt : {0, 1, 2, 3, 22, 38}) {
        SCOPED_TRACE(failAt);
        CConsole::ReleaseInstance();
        m_Console = CConsole::GetInstance();
        m_Renderer->m_Made = 0;
        m_Renderer->m_FailAt = failAt;
        EXPECT_FALSE(m_Console->CreateScreen(m_Renderer));
        EXPECT_FALSE(m_Console->GetBackground());
        EXPECT_FALSE(m_Console->GetPrompt());
        EXPECT_TRUE(m_Console->GetRows().empty());
        EXPECT_FALSE(m_Console->GetScene());
        m_Console->SetOpen(true);
        m_Console->UpdateDisplay();
        EXPECT_EQ(m_Renderer->LiveObjects(), 0u);
        // A later renderer that makes everything still builds the screen.
        m_Renderer->m_FailAt = -1;
        EXPECT_TRUE(m_Console->CreateScreen(m_Renderer));
    }
}

TEST_F(ConsoleScreen, BuildsNothingWithoutARendererOrItsDefaultScene)
{
    EXPECT_FALSE(m_Console->CreateScreen(nullptr));
    m_Renderer->m_Scene.reset();
    EXPECT_FALSE(m_Console->CreateScreen(m_Renderer));
    EXPECT_EQ(m_Renderer->m_Made, 0);
    EXPECT_FALSE(m_Console->GetBackground());
}

TEST_F(ConsoleScreen, RefreshShowsOrHidesEveryDrawableWithTheOpenFlag)
{
    ASSERT_TRUE(m_Console->CreateScreen(m_Renderer));
    auto visibleCount = [&] {
        int visible = m_Console->GetBackground()->IsVisible() + m_Console->GetInputBar()->IsVisible() +
                      m_Console->GetPrompt()->IsVisible();
        for (const auto& row : m_Console->GetRows())
            visible += row->IsVisible();
        return visible;
    };
    m_Console->UpdateDisplay();
    EXPECT_EQ(visibleCount(), 39);
    m_Console->Execute("exit");
    EXPECT_FALSE(m_Console->IsOpen());
    EXPECT_EQ(visibleCount(), 39) << "the flag alone; the refresh hides";
    m_Console->UpdateDisplay();
    EXPECT_EQ(visibleCount(), 0);
}

TEST_F(ConsoleScreen, RowsShowTheNewestLinesAtTheBottomAndBlackRowsAbove)
{
    ASSERT_TRUE(m_Console->CreateScreen(m_Renderer));
    m_Console->SetOpen(false);
    m_Console->UpdateDisplay();
    // Closed, the rows keep the grey they were made with.
    EXPECT_EQ(m_Console->GetRows()[0]->GetColor(), color(0.8f, 0.8f, 0.8f, 1));
    m_Console->SetOpen(true);
    const color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
    for (int i = 0; i < 5; ++i)
        m_Console->AddLine("line " + std::to_string(i), colours[i], false);
    m_Console->UpdateDisplay();

    const auto& rows = m_Console->GetRows();
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(rows[size_t(i)]->GetText(), "") << i;
        EXPECT_EQ(rows[size_t(i)]->GetColor(), color(0, 0, 0, 1)) << i;
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[size_t(31 + i)]->GetText(), "line " + std::to_string(i));
        EXPECT_EQ(rows[size_t(31 + i)]->GetColor(), colours[i]);
    }
    m_Console->ClearOutput();
    m_Console->UpdateDisplay();
    EXPECT_EQ(rows[35]->GetText(), "");
    EXPECT_EQ(rows[35]->GetColor(), color(0, 0, 0, 1));
}

TEST_F(ConsoleScreen, PageKeysScrollWithinTheOutputAndACommandComesBackToTheNewest)
{
    ASSERT_TRUE(m_Console->CreateScreen(m_Renderer));
    for (int i = 0; i < 40; ++i)
        m_Console->AddLine(std::to_string(i), {1, 1, 1, 1}, false);
    const auto& bottom = m_Console->GetRows()[35];
    m_Console->Scroll(1);
    m_Console->UpdateDisplay();
    EXPECT_EQ(bottom->GetText(), "38");
    m_Console->Scroll(100);
    m_Console->UpdateDisplay();
    EXPECT_EQ(m_Console->GetRows()[0]->GetText(), "0") << "no further back than the oldest line";
    m_Console->Scroll(-100);
    EXPECT_EQ(m_Console->GetScrollOffset(), 0);
    m_Console->Scroll(3);
    m_Console->Execute("dir");
    EXPECT_EQ(m_Console->GetScrollOffset(), 0);
}

TEST_F(ConsoleScreen, PromptShowsTheCursorsPathAndTheInput)
{
    ASSERT_TRUE(m_Console->CreateScreen(m_Renderer));
    std::shared_ptr<CHierarchyObject> button = Make("Button", Make("Scene", m_Root));
    m_Console->Execute("cd root.Scene.Button");
    m_Console->SetInput("di");
    m_Console->UpdateDisplay();
    EXPECT_EQ(m_Console->GetPrompt()->GetText(), "root.Scene.Button > di");

    // A cursor whose object is gone goes back to the root at the refresh.
    m_Map->RemoveObject(button);
    button.reset();
    m_Console->UpdateDisplay();
    EXPECT_EQ(m_Console->GetPrompt()->GetText(), "root > di");

    // A console that never browsed a map has no cursor.
    CConsole::ReleaseInstance();
    m_Console = CConsole::GetInstance();
    ASSERT_TRUE(m_Console->CreateScreen(m_Renderer));
    m_Console->SetOpen(true);
    m_Console->SetInput("di");
    m_Console->UpdateDisplay();
    EXPECT_EQ(m_Console->GetPrompt()->GetText(), " > di");
}

TEST_F(ConsoleScreen, TypedCharactersAreThePrintableOnesBelow255)
{
    struct SCase
    {
        int32_t m_Character;
        const char* m_Input;
    };
    const SCase cases[] = {{'a', "a"}, {'~', "~"}, {' ', " "}, {'\t', ""}, {'\r', ""}, {0, ""},
                           {127, ""},  {255, ""},  {300, ""}, {-5, ""}};
    for (const SCase& c : cases) {
        m_Console->SetInput("");
        m_Console->AppendCharacter(c.m_Character);
        EXPECT_EQ(m_Console->GetInput(), c.m_Input) << c.m_Character;
    }
    m_Console->SetInput("dir");
    m_Console->DeleteLastCharacter();
    m_Console->DeleteLastCharacter();
    EXPECT_EQ(m_Console->GetInput(), "d");
    m_Console->SetInput("");
    m_Console->DeleteLastCharacter();
    EXPECT_EQ(m_Console->GetInput(), "");
}

} // namespace
} // namespace Kelvo::Test
