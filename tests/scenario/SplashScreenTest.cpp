#include "scenario/SplashScreen.h"

#include "core/engine/JSONManager.h"
#include "platform/input/LowLevelInput.h"
#include "platform/input/NewInput.h"
#include "tests/scenario/OverlayTestSupport.h"
#include "tests/scenario/ScenarioTestSupport.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/TempFolder.h"
#include "widgets/input/WidgetInputFactories.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

using Kelvo::Test::CFireRecorder;
using Kelvo::Test::TakeFireJournal;

constexpr int32_t kLeftClick = 0;

// Keeps the queue the input reads from.
class CQueueSource : public FakeSource
{
public:
    void SetSink(std::shared_ptr<ILowLevelInput> sink) override { m_Sink = std::move(sink); }
    std::shared_ptr<ILowLevelInput> m_Sink;
};

class SplashScreenTest : public OverlayTest
{
protected:
    // Earlier tests of the program may leave entries behind.
    void SetUp() override
    {
        InstallWidgetInputFactories();
        OverlayTest::SetUp();
        TakeFireJournal();
        m_PlayerInput = CNewInput::Create();
        MeskServices().m_Input = m_PlayerInput;
        m_PlayerInput->SetLowLevelInputSource(m_QueueSource);
    }
    void TearDown() override
    {
        TakeFireJournal();
        m_PlayerInput->SetLowLevelInputSource(nullptr);
        OverlayTest::TearDown();
    }
    // A left click in the middle of the screen, as the player's mouse gives
    // it, taken in by the frame's input step.
    void ClickAsThePlayer()
    {
        CLowLevelInput& queue = *static_cast<CNewInput&>(*m_PlayerInput).GetQueue();
        const vec2 middle{512.0f, 384.0f};
        queue.OnMouseMove(middle, 0);
        queue.OnMouseDown(middle, kLeftClick, 0);
        queue.OnMouseUp(middle, kLeftClick, 0);
        m_PlayerInput->ProcessInput(m_Map);
    }
    // The game's variables read from the text, as the engine reads "game.json".
    void UseVariables(const std::string& text)
    {
        const std::string path = m_Folder.Write("game.json", text);
        MeskServices().m_JSONManager = std::make_shared<CJSONManager>(nullptr, path);
    }
    // A loaded splash screen of 1024 x 768 whose "OnEnd" journals "End".
    std::shared_ptr<CSplashScreen> MakeSplash()
    {
        auto splash = Make<CSplashScreen>("Splash");
        splash->SetWidth(1024.0f);
        splash->SetHeight(768.0f);
        Make<CFireRecorder>("OnEnd_End", splash);
        splash->OnLoad();
        m_Background = Drawable<COverlayImage>(splash, 0);
        m_Picture = Drawable<COverlayImage>(splash, 1);
        return splash;
    }
    // Runs frames until the picture is held; false when that does not come.
    bool RunUntilHolding(const std::shared_ptr<CSplashScreen>& splash)
    {
        for (int frame = 0; frame < 600 && !splash->IsHolding(); ++frame)
            m_Map->Update(kFrame);
        return splash->IsHolding();
    }

    static constexpr const char* kTwoPictures = R"({"splashscreen": [
        {"in": "0.5", "hold": "1.0", "out": "0.5", "background": "0:0:1:1", "image": "studio.png"},
        {"image": "engine.png"}
    ]})";

    Kelvo::Test::TempFolder m_Folder;
    std::shared_ptr<IInput> m_PlayerInput;
    std::shared_ptr<CQueueSource> m_QueueSource = std::make_shared<CQueueSource>();
    std::shared_ptr<COverlayImage> m_Background;
    std::shared_ptr<COverlayImage> m_Picture;
};

TEST_F(SplashScreenTest, DefinitionsComeFromTheGamesVariablesWithDefaultsForEmptyFields)
{
    struct Case
    {
        const char* element;
        SSplashDefinition expected;
    };
    const Case cases[] = {
        {R"({"image": "logo.png"})", {0.5f, 0.5f, 1.0f, {0, 0, 0, 1}, true, "logo.png"}},
        {R"({})", {0.5f, 0.5f, 1.0f, {0, 0, 0, 1}, true, ""}},
        {R"({"in": "0.25", "out": "2", "hold": "3.5"})", {0.25f, 2.0f, 3.5f, {0, 0, 0, 1}, true, ""}},
        // Text that is no number reads as 0; an empty text keeps the default.
        {R"({"in": "soon", "out": "", "hold": "1.5s"})", {0.0f, 0.5f, 1.5f, {0, 0, 0, 1}, true, ""}},
        // Without alpha the colour is opaque.
        {R"({"background": "1:1:1"})", {0.5f, 0.5f, 1.0f, {1, 1, 1, 1}, true, ""}},
        {R"({"background": "0.5:0.25:0:0.5"})", {0.5f, 0.5f, 1.0f, {0.5f, 0.25f, 0, 0.5f}, true, ""}},
        {R"({"skippable": "false"})", {0.5f, 0.5f, 1.0f, {0, 0, 0, 1}, false, ""}},
        {R"({"skippable": "0"})", {0.5f, 0.5f, 1.0f, {0, 0, 0, 1}, false, ""}},
        {R"({"skippable": "yes"})", {0.5f, 0.5f, 1.0f, {0, 0, 0, 1}, false, ""}},
        {R"({"skippable": "1"})", {0.5f, 0.5f, 1.0f, {0, 0, 0, 1}, true, ""}},
        {R"({"skippable": "TRUE"})", {0.5f, 0.5f, 1.0f, {0, 0, 0, 1}, true, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        UseVariables(std::string(R"({"splashscreen": [)") + c.element + "]}");
        const std::vector<SSplashDefinition> read = ReadSplashDefinitions(MeskServices().m_JSONManager.get());
        ASSERT_EQ(read.size(), 1u);
        EXPECT_FLOAT_EQ(read[0].m_In, c.expected.m_In);
        EXPECT_FLOAT_EQ(read[0].m_Out, c.expected.m_Out);
        EXPECT_FLOAT_EQ(read[0].m_Hold, c.expected.m_Hold);
        EXPECT_EQ(read[0].m_Background, c.expected.m_Background);
        EXPECT_EQ(read[0].m_Skippable, c.expected.m_Skippable);
        EXPECT_EQ(read[0].m_Image, c.expected.m_Image);
    }
    // The array's order is kept; a missing array or service gives none.
    UseVariables(R"({"splashscreen": [{"image": "a.png"}, {"image": "b.png"}, {"image": "c.png"}]})");
    const std::vector<SSplashDefinition> three = ReadSplashDefinitions(MeskServices().m_JSONManager.get());
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].m_Image + three[1].m_Image + three[2].m_Image, "a.pngb.pngc.png");
    UseVariables(R"({"title": "Game"})");
    EXPECT_TRUE(ReadSplashDefinitions(MeskServices().m_JSONManager.get()).empty());
    EXPECT_TRUE(ReadSplashDefinitions(nullptr).empty());
}

TEST_F(SplashScreenTest, LoadingReadsTheDefinitionsAgainEachTime)
{
    UseVariables(kTwoPictures);
    auto splash = MakeSplash();
    EXPECT_EQ(splash->GetDefinitions().size(), 2u);
    UseVariables(R"({"splashscreen": [{"image": "only.png"}]})");
    splash->OnLoad();
    ASSERT_EQ(splash->GetDefinitions().size(), 1u);
    EXPECT_EQ(splash->GetDefinitions()[0].m_Image, "only.png");
}

TEST_F(SplashScreenTest, ThePicturesPlayInTurnAndTheEndActionsRunOnce)
{
    UseVariables(kTwoPictures);
    auto splash = MakeSplash();
    ASSERT_TRUE(m_Background && m_Picture);
    EXPECT_EQ(m_Background->m_Image, "_whiteTex.png");
    EXPECT_EQ(m_Background->m_BlendMode, 0);
    EXPECT_EQ(m_Picture->m_BlendMode, 1);
    EXPECT_EQ(m_Picture->m_Scale, (vec2{1024.0f, 768.0f}));
    EXPECT_EQ(m_Background->m_Scale, (vec2{1024.0f, 768.0f}));

    m_Map->Activate();
    EXPECT_EQ(m_Picture->m_Image, "studio.png");
    EXPECT_EQ(m_Background->m_Color, (color{0, 0, 1, 1}));
    EXPECT_TRUE(m_Picture->m_Visible);
    EXPECT_TRUE(m_Background->m_Visible);
    // Half way through the fade-in the picture is half transparent (its
    // drawable takes the colour a frame late); the background keeps its own.
    Run(0.25f);
    EXPECT_NEAR(m_Picture->m_Color.a, 0.5f, 0.05f);
    EXPECT_EQ(m_Background->m_Color, (color{0, 0, 1, 1}));

    float endedAt = -1.0f;
    float t = 0.25f;
    for (; t < 6.0f; t += kFrame) {
        m_Map->Update(kFrame);
        if (t > 2.2f && t < 2.3f) {
            // The second picture, on the default black.
            EXPECT_EQ(m_Picture->m_Image, "engine.png");
            EXPECT_EQ(m_Background->m_Color, (color{0, 0, 0, 1}));
        }
        if (endedAt < 0.0f && !Kelvo::Test::FireJournal().empty())
            endedAt = t + kFrame;
    }
    // 0.5 + 1.0 + 0.5 per picture, a frame or so at each change.
    EXPECT_GT(endedAt, 3.95f);
    EXPECT_LT(endedAt, 4.15f);
    EXPECT_EQ(TakeFireJournal(), "OnEnd_End");
    EXPECT_FALSE(m_Picture->m_Visible);
    EXPECT_FALSE(m_Background->m_Visible);
    EXPECT_EQ(m_Picture->m_Image, "");
    // Clicks after the end change nothing.
    splash->OnClick(kLeftClick, {});
    Run(0.5f);
    EXPECT_EQ(TakeFireJournal(), "");
}

TEST_F(SplashScreenTest, WithoutDefinitionsTheEndActionsRunAtActivation)
{
    for (const char* variables : {R"({"title": "Game"})", R"({"splashscreen": []})"}) {
        SCOPED_TRACE(variables);
        UseVariables(variables);
        auto splash = MakeSplash();
        m_Map->Activate();
        EXPECT_EQ(TakeFireJournal(), "OnEnd_End");
        EXPECT_FALSE(m_Picture->m_Visible);
        EXPECT_FALSE(m_Background->m_Visible);
        m_Map->Deactivate();
        m_Map->RemoveObject(splash);
    }
}

TEST_F(SplashScreenTest, ActivatingTheMapAgainReplaysTheWholeSequence)
{
    UseVariables(kTwoPictures);
    auto splash = MakeSplash();
    m_Map->Activate();
    Run(4.5f);
    ASSERT_EQ(TakeFireJournal(), "OnEnd_End");
    m_Map->Deactivate();
    m_Map->Activate();
    EXPECT_EQ(splash->GetCurrentIndex(), 0);
    EXPECT_EQ(m_Picture->m_Image, "studio.png");
    EXPECT_TRUE(m_Picture->m_Visible);
    EXPECT_NEAR(m_Picture->m_Color.a, 0.0f, 1.0e-4f);
    Run(2.2f);
    EXPECT_EQ(splash->GetCurrentIndex(), 1);
    EXPECT_EQ(TakeFireJournal(), "");
    Run(2.0f);
    EXPECT_EQ(TakeFireJournal(), "OnEnd_End");
}

TEST_F(SplashScreenTest, AClickDuringTheHoldMovesToTheNextPictureInTheNextFrame)
{
    UseVariables(kTwoPictures);
    // Left, right and middle buttons and touch all skip.
    for (const int32_t kind : {0, 1, 2, 3}) {
        SCOPED_TRACE(kind);
        auto splash = MakeSplash();
        m_Map->Activate();
        ASSERT_TRUE(RunUntilHolding(splash));
        splash->OnClick(kind, {});
        EXPECT_FALSE(splash->IsHolding());
        EXPECT_EQ(splash->GetCurrentIndex(), 0);
        m_Map->Update(kFrame);
        EXPECT_EQ(splash->GetCurrentIndex(), 1);
        EXPECT_EQ(m_Picture->m_Image, "engine.png");
        EXPECT_TRUE(splash->IsFading());
        EXPECT_LT(splash->GetColor().a, 0.1f);
        m_Map->Deactivate();
        m_Map->RemoveObject(splash);
    }
}

TEST_F(SplashScreenTest, AClickDuringTheFadeInCompletesItThenFadesOut)
{
    UseVariables(kTwoPictures);
    auto splash = MakeSplash();
    m_Map->Activate();
    Run(0.1f);
    ASSERT_TRUE(splash->IsFading());
    // The widget's fade switches its input off; the picture takes the click all the same.
    ClickAsThePlayer();
    // The fade-in ended at full strength and the fade-out has begun.
    EXPECT_FLOAT_EQ(splash->GetColor().a, 1.0f);
    EXPECT_TRUE(splash->IsFading());
    EXPECT_FALSE(splash->IsHolding());
    m_Map->Update(kFrame);
    EXPECT_EQ(splash->GetCurrentIndex(), 1);
    EXPECT_EQ(m_Picture->m_Image, "engine.png");
}

TEST_F(SplashScreenTest, AClickDuringTheFadeOutStartsTheNextPictureAtOnce)
{
    UseVariables(kTwoPictures);
    auto splash = MakeSplash();
    m_Map->Activate();
    ASSERT_TRUE(RunUntilHolding(splash));
    Run(1.1f);
    ASSERT_FALSE(splash->IsHolding());
    ASSERT_TRUE(splash->IsFading());
    ASSERT_EQ(splash->GetCurrentIndex(), 0);
    ClickAsThePlayer();
    EXPECT_EQ(splash->GetCurrentIndex(), 1);
    EXPECT_EQ(m_Picture->m_Image, "engine.png");
}

TEST_F(SplashScreenTest, APictureThatIsNotSkippableIgnoresClicks)
{
    for (const char* flag : {"false", "0"}) {
        SCOPED_TRACE(flag);
        UseVariables(std::string(R"({"splashscreen": [{"image": "a.png", "skippable": ")") + flag +
                     R"("}, {"image": "b.png"}]})");
        auto splash = MakeSplash();
        m_Map->Activate();
        Run(0.1f);
        // Fading in: the click neither ends the fade nor starts a fade-out.
        const float alpha = splash->GetColor().a;
        splash->OnClick(kLeftClick, {});
        EXPECT_FLOAT_EQ(splash->GetColor().a, alpha);
        ASSERT_TRUE(RunUntilHolding(splash));
        splash->OnClick(kLeftClick, {});
        EXPECT_TRUE(splash->IsHolding());
        Run(0.5f);
        EXPECT_TRUE(splash->IsHolding());
        EXPECT_EQ(splash->GetCurrentIndex(), 0);
        // The hold then runs its full time.
        Run(0.6f);
        EXPECT_FALSE(splash->IsHolding());
        m_Map->Deactivate();
        m_Map->RemoveObject(splash);
    }
}

TEST_F(SplashScreenTest, ANewSizeRescalesBothImages)
{
    UseVariables(kTwoPictures);
    auto splash = MakeSplash();
    SetField(splash, "Width", "800");
    EXPECT_EQ(m_Picture->m_Scale, (vec2{800.0f, 768.0f}));
    EXPECT_EQ(m_Background->m_Scale, (vec2{800.0f, 768.0f}));
    SetField(splash, "Height", "600");
    EXPECT_EQ(m_Picture->m_Scale, (vec2{800.0f, 600.0f}));
    EXPECT_EQ(m_Background->m_Scale, (vec2{800.0f, 600.0f}));
}

TEST_F(SplashScreenTest, HidingTheWidgetHidesBothImages)
{
    UseVariables(kTwoPictures);
    auto splash = MakeSplash();
    m_Map->Activate();
    Run(0.1f);
    splash->Hide();
    EXPECT_FALSE(m_Picture->m_Visible);
    EXPECT_FALSE(m_Background->m_Visible);
    splash->ShowDirect();
    EXPECT_TRUE(m_Picture->m_Visible);
    EXPECT_TRUE(m_Background->m_Visible);
}

} // namespace
} // namespace Kelvo::test
