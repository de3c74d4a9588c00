// The movie element: which decoder a name gets, the clock it follows, its
// first picture, seeking, the end of a looped and of an unlooped movie, and
// an audio clock that stops.
#include "graphics/GfxAnimatedElementFactory.h"
#include "graphics/GfxMoviePanel.h"
#include "movie/OggDecoder.h"
#include "movie/WebmDecoder.h"
#include "tests/graphics/GfxAnimationTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kelvo::Test {
namespace {

struct SClockCase
{
    float previous, elapsed, audio, expected;
};

TEST(SmoothMovieClockTest, RunsOnItsOwnHoldsWhenAheadAndJumpsWhenFarOff)
{
    const SClockCase cases[] = {
        {0.0f, 0.02f, 0.05f, 0.0f},  // audio not past 0.1 s yet
        {3.0f, 0.02f, 0.1f, 0.0f},   //   even with a clock far on
        {0.85f, 0.02f, 1.0f, 0.87f}, // within 0.1 s: its own time
        {0.5f, 0.02f, 1.0f, 0.9f},   // lagging: jumps to the audio
        {1.2f, 0.02f, 1.0f, 1.2f},   // a little ahead: holds
        {0.95f, 0.1f, 1.0f, 0.95f},  //   ahead by 0.15: holds its previous time
        {1.6f, 0.02f, 1.0f, 0.9f},   // far ahead: jumps back
    };
    for (const SClockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previous << " + " << c.elapsed << " at audio " << c.audio);
        EXPECT_NEAR(SmoothMovieClock(c.previous, c.elapsed, c.audio), c.expected, 1e-5f);
    }
}

class GfxMoviePanelTest : public GfxAnimationTest
{
protected:
    // An active image drawable playing the movie on the texture back end.
    std::shared_ptr<CGfxMoviePanel> ActiveMovie(const std::string& name)
    {
        UseMovieBackEnd();
        image = MakeImage(name);
        auto movie = std::dynamic_pointer_cast<CGfxMoviePanel>(image->GetAnimatedElement());
        EXPECT_TRUE(movie) << name;
        return movie;
    }
    // One frame of the drawable: the step, then the draw preparation.
    void Frame(float seconds)
    {
        image->Update(seconds);
        image->PrepareRender(backEnd);
    }

    std::shared_ptr<CGfxImage2D> image;
};

TEST_F(GfxMoviePanelTest, AnOgvNamePlaysItsWebmSiblingWhenThatOpensElseTheOggFile)
{
    PutOgv("film/intro.ogv", 4, 10);
    PutWebm("film/both.webm", 4, 100);
    PutOgv("film/both.ogv", 4, 10);
    m_Files.Put("film/broken.webm", {1, 2, 3, 4});
    PutOgv("film/broken.ogv", 4, 10);
    PutWebm("film/only.webm", 4, 100);

    struct SCase
    {
        const char* name;
        bool webm, ogg;
    } const cases[] = {
        {"film/intro.ogv", false, true},  {"film/both.ogv", true, false}, {"film/broken.ogv", false, true},
        {"film/only.webm", true, false},  {"film/missing.webm", false, false},
        // The Ogg decoder reads its file only when loaded.
        {"film/missing.ogv", false, true}, {"film/still.png", false, false}, {"", false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<CGfxMoviePanel> panel = CreateMoviePanel(c.name);
        const std::shared_ptr<CGfxAnimatedElement> element = CreateAnimatedElement(c.name);
        EXPECT_EQ(panel != nullptr, c.webm || c.ogg);
        EXPECT_EQ(element != nullptr, c.webm || c.ogg);
        if (!panel)
            continue;
        EXPECT_EQ(std::dynamic_pointer_cast<CWebmDecoder>(panel->GetDecoder()) != nullptr, c.webm);
        EXPECT_EQ(std::dynamic_pointer_cast<COggDecoder>(panel->GetDecoder()) != nullptr, c.ogg);
        EXPECT_EQ(panel->GetFrameCount(), CGfxAnimatedElement::kUnknownFrameCount) << "unknown until activated";
    }
}

TEST_F(GfxMoviePanelTest, PositionsAreHundredthsOfASecond)
{
    PutWebm("a.webm", 4, 100);
    const auto movie = CreateMoviePanel("a.webm");
    ASSERT_TRUE(movie);
    EXPECT_FLOAT_EQ(movie->GetPositionTime(250), 2.5f);
    EXPECT_EQ(movie->GetPositionAtTime(2.519f), 251u);
    EXPECT_EQ(movie->GetPositionAtTime(-1.0f), 0u);
    EXPECT_FALSE(CGfxMoviePanel(nullptr).Load("a.webm")) << "no decoder";
    EXPECT_FALSE(movie->Load("")) << "no name";
}

TEST_F(GfxMoviePanelTest, TheFirstPreparationShowsTheFirstPictureBeforePlay)
{
    PutWebm("a.webm", 4, 100);
    const auto movie = ActiveMovie("a.webm");
    ASSERT_TRUE(movie);
    ASSERT_TRUE(movie->GetTexture());
    EXPECT_EQ(backEnd->requestedFormats, std::vector<std::uint32_t>{kFormatYCbCrA});
    EXPECT_EQ(movie->GetWidth(), std::uint32_t(kClipWidth));
    EXPECT_EQ(movie->GetHeight(), std::uint32_t(kClipHeight));
    EXPECT_EQ(image->GetSourceWidth(), float(kClipWidth));
    EXPECT_TRUE(image->HasContent());
    EXPECT_FALSE(image->GetVertexBlock().IsValid()) << "the element draws with its own block";
    EXPECT_EQ(FrameIn(movie->GetTexture()), -1);

    image->PrepareRender(backEnd);
    EXPECT_EQ(FrameIn(movie->GetTexture()), 0);
    EXPECT_FALSE(movie->IsPlaying());

    // Stopped, time passes the movie by and nothing more reaches the texture.
    Frame(0.25f);
    EXPECT_EQ(FrameIn(movie->GetTexture()), 0);
    EXPECT_EQ(movie->GetPosition(), 0u);
}

TEST_F(GfxMoviePanelTest, ABackEndWithoutTheYuvFormatGetsA32BitTexture)
{
    backEnd->refuseYCbCrA = true;
    PutWebm("a.webm", 4, 100);
    const auto movie = ActiveMovie("a.webm");
    ASSERT_TRUE(movie);
    EXPECT_EQ(backEnd->requestedFormats, (std::vector<std::uint32_t>{kFormatYCbCrA, 0}));
    ASSERT_TRUE(movie->GetTexture());
    EXPECT_EQ(movie->GetTexture()->GetFormat(), 0u);
}

TEST_F(GfxMoviePanelTest, TheQuadCoversThePictureOfTheTextureInTheDrawablesColour)
{
    PutWebm("a.webm", 4, 100);
    const auto movie = ActiveMovie("a.webm");
    ASSERT_TRUE(movie);
    image->SetColor(color(1.0f, 0.0f, 0.0f, 0.5f));
    image->PrepareRender(backEnd);
    const std::vector<SGfxImageVertex> vertices = ReadVertices<SGfxImageVertex>(movie->GetVertexBlock());
    ASSERT_EQ(vertices.size(), 6u);
    const float su = float(kClipWidth) / float(movie->GetTexture()->GetWidth());
    const float sv = float(kClipHeight) / float(movie->GetTexture()->GetHeight());
    const float expected[6][4] = {{0, 0, 0, 0}, {1, 0, su, 0}, {0, 1, 0, sv},
                                  {1, 0, su, 0}, {1, 1, su, sv}, {0, 1, 0, sv}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(vertices[i].x, expected[i][0]);
        EXPECT_EQ(vertices[i].y, expected[i][1]);
        EXPECT_FLOAT_EQ(vertices[i].u, expected[i][2]);
        EXPECT_FLOAT_EQ(vertices[i].v, expected[i][3]);
        EXPECT_EQ(vertices[i].colour, 0x7FFF0000u);
    }

    image->SetScale(64.0f, 32.0f);
    backEnd->draws.clear();
    EXPECT_TRUE(image->Render(backEnd));
    ASSERT_EQ(backEnd->draws.size(), 1u);
    EXPECT_EQ(backEnd->draws[0].texture0, movie->GetTexture());
    EXPECT_EQ(backEnd->draws[0].first, std::uint32_t(movie->GetVertexBlock().GetFirst()));
    EXPECT_EQ(backEnd->draws[0].count, 2u);
    EXPECT_EQ(backEnd->draws[0].world.m[0][0], 64.0f) << "the drawable's scale";
}

TEST_F(GfxMoviePanelTest, PlayAndPauseAnswerFalseWhenTheyChangeNothing)
{
    PutWebm("a.webm", 4, 100);
    ASSERT_TRUE(ActiveMovie("a.webm"));
    EXPECT_FALSE(image->PauseAnimation()) << "stopped";
    EXPECT_FALSE(image->ResumeAnimation()) << "stopped";
    EXPECT_FALSE(image->StopAnimation()) << "stopped";
    EXPECT_TRUE(image->PlayAnimation(true));
    EXPECT_TRUE(image->IsAnimationLooped());
    EXPECT_FALSE(image->PlayAnimation(false)) << "already playing";
    EXPECT_TRUE(image->IsAnimationLooped()) << "the second Play changed nothing";
    EXPECT_FALSE(image->ResumeAnimation()) << "not paused";
    EXPECT_TRUE(image->PauseAnimation());
    EXPECT_TRUE(image->IsAnimationPaused());
    EXPECT_FALSE(image->PauseAnimation());
    EXPECT_TRUE(image->ResumeAnimation());
    EXPECT_TRUE(image->StopAnimation());
    EXPECT_FALSE(image->IsAnimationPlaying());
}

TEST_F(GfxMoviePanelTest, PlayingAdvancesByTheStepsAndUploadsOnlyWhileRunning)
{
    PutWebm("a.webm", 10, 100);
    const auto movie = ActiveMovie("a.webm");
    ASSERT_TRUE(movie);
    image->PrepareRender(backEnd);
    ASSERT_TRUE(image->PlayAnimation(false));
    Frame(0.25f);
    EXPECT_EQ(movie->GetPosition(), 25u);
    EXPECT_EQ(FrameIn(movie->GetTexture()), 3);
    EXPECT_EQ(image->GetFrameTime(25), 0.25f);
    EXPECT_EQ(image->GetFrameAtTime(0.25f), 25);

    ASSERT_TRUE(image->PauseAnimation());
    Frame(0.25f);
    EXPECT_EQ(movie->GetPosition(), 25u) << "paused";
    EXPECT_EQ(FrameIn(movie->GetTexture()), 3);
    ASSERT_TRUE(image->ResumeAnimation());
    Frame(0.3f);
    EXPECT_EQ(movie->GetPosition(), 55u);
    EXPECT_EQ(FrameIn(movie->GetTexture()), 6);

    // Stopping rewinds the decoder but keeps the last picture.
    ASSERT_TRUE(image->StopAnimation());
    EXPECT_EQ(movie->GetPosition(), 0u);
    image->PrepareRender(backEnd);
    EXPECT_EQ(FrameIn(movie->GetTexture()), 6);
}

TEST_F(GfxMoviePanelTest, SettingThePositionDecodesThereAndUploadsAtOnce)
{
    PutWebm("a.webm", 30, 100);
    const auto movie = ActiveMovie("a.webm");
    ASSERT_TRUE(movie);
    image->PrepareRender(backEnd);
    EXPECT_TRUE(image->SetAnimationPosition(250));
    EXPECT_EQ(image->GetAnimationPosition(), 250);
    EXPECT_EQ(FrameIn(movie->GetTexture()), 25) << "no preparation needed";
    EXPECT_NEAR(movie->GetDecoder()->GetTime(), 2.5f, 1e-5f);

    // Back from further on: the decoder starts over and reaches the frame.
    EXPECT_TRUE(image->SetAnimationPosition(150));
    EXPECT_EQ(FrameIn(movie->GetTexture()), 15);
    EXPECT_EQ(image->GetAnimationPosition(), 150);
}

TEST_F(GfxMoviePanelTest, ALoopedMovieRaisesItsEventAndShowsTheFirstFrameOneUpdateLater)
{
    PutWebm("a.webm", 4, 100);
    const auto movie = ActiveMovie("a.webm");
    ASSERT_TRUE(movie);
    image->PrepareRender(backEnd);
    ASSERT_TRUE(image->PlayAnimation(true));
    Frame(0.25f);
    EXPECT_EQ(FrameIn(movie->GetTexture()), 3);
    EXPECT_FALSE(image->GetAnimationFlagA());

    Frame(0.25f);
    EXPECT_TRUE(image->GetAnimationFlagA()) << "looped";
    EXPECT_FALSE(image->GetAnimationFlagB());
    EXPECT_TRUE(image->IsAnimationPlaying());
    EXPECT_EQ(image->GetAnimationPosition(), 0);
    EXPECT_EQ(FrameIn(movie->GetTexture()), 3) << "the new pass shows with the next update";

    Frame(0.0f);
    EXPECT_FALSE(image->GetAnimationFlagA()) << "for one update only";
    EXPECT_EQ(FrameIn(movie->GetTexture()), 0);
}

TEST_F(GfxMoviePanelTest, AnUnloopedMovieEndsOnItsLastPicture)
{
    PutWebm("a.webm", 4, 100);
    const auto movie = ActiveMovie("a.webm");
    ASSERT_TRUE(movie);
    image->PrepareRender(backEnd);
    ASSERT_TRUE(image->PlayAnimation(false));
    Frame(0.3f);
    EXPECT_EQ(FrameIn(movie->GetTexture()), 3);
    Frame(0.25f);
    EXPECT_TRUE(image->GetAnimationFlagB()) << "ended";
    EXPECT_FALSE(image->GetAnimationFlagA());
    EXPECT_FALSE(image->IsAnimationPlaying());
    EXPECT_FALSE(image->IsAnimationPaused());
    EXPECT_EQ(FrameIn(movie->GetTexture()), 3);
    Frame(0.25f);
    EXPECT_FALSE(image->GetAnimationFlagB()) << "for one update only";
    EXPECT_EQ(FrameIn(movie->GetTexture()), 3);
}

TEST_F(GfxMoviePanelTest, FollowsAnAudioClockAndDropsItWhenItStops)
{
    PutWebm("a.webm", 30, 100);
    const auto movie = ActiveMovie("a.webm");
    ASSERT_TRUE(movie);
    auto clock = std::make_shared<FakeAudioClock>();
    EXPECT_FALSE(CGfxImage2D().SetSourceResource(clock)) << "no element";
    EXPECT_TRUE(image->SetSourceResource(clock));
    EXPECT_EQ(movie->GetClockSource(), clock);
    ASSERT_TRUE(image->PlayAnimation(false));

    clock->time = 1.0f;
    Frame(0.02f);
    EXPECT_NEAR(movie->GetFollowedClock(), 0.9f, 1e-5f) << "jumps to the audio";
    EXPECT_EQ(movie->GetPosition(), 90u);
    EXPECT_EQ(FrameIn(movie->GetTexture()), 9);
    clock->time = 1.02f;
    Frame(0.02f);
    EXPECT_NEAR(movie->GetFollowedClock(), 0.92f, 1e-5f) << "its own time";

    // The game's time goes on from where the movie stands.
    clock->active = false;
    Frame(0.5f);
    EXPECT_FALSE(movie->GetClockSource());
    EXPECT_EQ(movie->GetPosition(), 142u);
    EXPECT_EQ(FrameIn(movie->GetTexture()), 15);
}

TEST_F(GfxMoviePanelTest, AResourceThatIsNoClockIsDroppedAtTheNextUpdate)
{
    PutWebm("a.webm", 10, 100);
    const auto movie = ActiveMovie("a.webm");
    ASSERT_TRUE(movie);
    ASSERT_TRUE(image->SetSourceResource(std::make_shared<IGfxResource>()));
    ASSERT_TRUE(image->PlayAnimation(false));
    Frame(0.2f);
    EXPECT_FALSE(movie->GetClockSource());
    EXPECT_EQ(movie->GetPosition(), 20u);
}

TEST_F(GfxMoviePanelTest, OnTheNullBackEndAMovieDecodesAndDrawsNothing)
{
    PutWebm("a.webm", 4, 100);
    image = MakeImage("a.webm");
    const auto movie = std::dynamic_pointer_cast<CGfxMoviePanel>(image->GetAnimatedElement());
    ASSERT_TRUE(movie);
    EXPECT_FALSE(movie->GetTexture()) << "the null back end makes no texture without pixels";
    const std::shared_ptr<IRenderer> facadeBackEnd = facade->GetLowLevelRenderer();
    image->PrepareRender(facadeBackEnd);
    ASSERT_TRUE(image->PlayAnimation(false));
    image->Update(0.2f);
    EXPECT_EQ(movie->GetPosition(), 20u) << "the decoder runs";
    backEnd->draws.clear();
    EXPECT_TRUE(image->Render(backEnd));
    EXPECT_TRUE(backEnd->draws.empty());
    EXPECT_FALSE(movie->Render(backEnd));
}

TEST_F(GfxMoviePanelTest, DeactivationReleasesTheTextureAndActivationMakesItAgain)
{
    PutWebm("a.webm", 10, 100);
    const auto movie = ActiveMovie("a.webm");
    ASSERT_TRUE(movie);
    image->PrepareRender(backEnd);
    ASSERT_TRUE(image->Deactivate());
    EXPECT_FALSE(movie->IsActive());
    EXPECT_FALSE(movie->GetTexture());
    EXPECT_FALSE(movie->GetVertexBlock().IsValid());
    ASSERT_TRUE(image->Activate());
    EXPECT_TRUE(movie->IsActive());
    ASSERT_TRUE(movie->GetTexture());
    image->PrepareRender(backEnd);
    EXPECT_EQ(FrameIn(movie->GetTexture()), 0) << "the first picture again";
}

TEST_F(GfxMoviePanelTest, ARestoredDeviceGetsANewTextureAtTheCurrentPicture)
{
    PutWebm("a.webm", 10, 100);
    const auto movie = ActiveMovie("a.webm");
    ASSERT_TRUE(movie);
    image->PrepareRender(backEnd);
    ASSERT_TRUE(image->PlayAnimation(false));
    Frame(0.4f);
    image->OnDeviceLost();
    EXPECT_FALSE(movie->GetTexture());
    image->OnDeviceRestored();
    ASSERT_TRUE(movie->GetTexture());
    EXPECT_EQ(FrameIn(movie->GetTexture()), 4);
    EXPECT_EQ(backEnd->textures.size(), 2u);
}

} // namespace
} // namespace Kelvo::Test
