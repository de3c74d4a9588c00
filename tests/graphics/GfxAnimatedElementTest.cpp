// The common play state of animated elements: what Play, Stop, Pause and
// Resume change and answer, activation that runs once, and the per-update
// events that Tick clears.
#include "graphics/GfxAnimatedElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo {
namespace {

// Records the hooks the base calls and answers what it is told to.
class RecordingElement : public CGfxAnimatedElement
{
public:
    bool Load(const std::string&) override { return true; }
    bool OnPlay() override { return Note("play"); }
    bool OnStop() override { return Note("stop"); }
    bool OnPause() override { return Note("pause"); }
    bool OnResume() override { return Note("resume"); }
    bool SetPosition(std::uint32_t position) override
    {
        Note("seek " + std::to_string(position));
        return CGfxAnimatedElement::SetPosition(position);
    }
    bool OnTexRectChanged(const TexRect&) override { return Note("rect"); }
    bool OnColorChanged(const color&) override { return Note("colour"); }
    bool CreateResources() override { return Note("create"); }
    bool ReleaseResources() override { return Note("release"); }
    bool Update(float seconds) override
    {
        // Raises every event, so that the next Tick must clear them.
        eventsAtUpdate = m_FrameChanged || m_LoopedEvent || m_EndedEvent;
        m_FrameChanged = m_LoopedEvent = m_EndedEvent = true;
        return Note("update " + std::to_string(seconds));
    }

    bool Note(const std::string& what)
    {
        calls.push_back(what);
        return answer;
    }

    std::vector<std::string> calls;
    bool answer = true;
    bool eventsAtUpdate = false;
};

using Calls = std::vector<std::string>;

TEST(GfxAnimatedElementTest, PlaySeeksToTheStartAndAnswersTheHook)
{
    RecordingElement element;
    element.SetPosition(7);
    element.calls.clear();
    element.answer = false;
    EXPECT_FALSE(element.Play(true)) << "the hook's answer";
    EXPECT_EQ(element.calls, (Calls{"seek 0", "play"}));
    EXPECT_TRUE(element.IsPlaying());
    EXPECT_TRUE(element.IsLooped());
    EXPECT_EQ(element.GetPosition(), 0u);

    element.answer = true;
    element.calls.clear();
    EXPECT_FALSE(element.Play(false)) << "already playing";
    EXPECT_TRUE(element.IsLooped());
    EXPECT_TRUE(element.calls.empty());
}

TEST(GfxAnimatedElementTest, StopPauseAndResumeAnswerFalseWhenTheyChangeNothing)
{
    RecordingElement element;
    EXPECT_FALSE(element.Pause());
    EXPECT_FALSE(element.Resume());
    EXPECT_FALSE(element.Stop());
    EXPECT_TRUE(element.calls.empty());

    ASSERT_TRUE(element.Play(false));
    EXPECT_FALSE(element.Resume()) << "not paused";
    EXPECT_TRUE(element.Pause());
    EXPECT_TRUE(element.IsPaused());
    EXPECT_FALSE(element.Pause());
    EXPECT_TRUE(element.Resume());
    EXPECT_FALSE(element.IsPaused());
    EXPECT_TRUE(element.Pause());
    EXPECT_TRUE(element.Stop());
    EXPECT_FALSE(element.IsPlaying());
    EXPECT_FALSE(element.IsPaused()) << "stopping ends the pause";
    EXPECT_EQ(element.calls, (Calls{"seek 0", "play", "pause", "resume", "pause", "stop"}));
}

TEST(GfxAnimatedElementTest, ActivationCreatesAndReleasesOnce)
{
    RecordingElement element;
    EXPECT_FALSE(element.Deactivate());
    EXPECT_TRUE(element.Activate());
    EXPECT_TRUE(element.IsActive());
    EXPECT_FALSE(element.Activate());
    EXPECT_TRUE(element.Deactivate());
    EXPECT_FALSE(element.IsActive());
    EXPECT_EQ(element.calls, (Calls{"create", "release"}));
}

TEST(GfxAnimatedElementTest, TickClearsTheEventsOfTheLastUpdateFirst)
{
    RecordingElement element;
    EXPECT_TRUE(element.Tick(0.5f));
    EXPECT_TRUE(element.IsFrameChanged());
    EXPECT_TRUE(element.HasLoopedEvent());
    EXPECT_TRUE(element.HasEndedEvent());
    EXPECT_TRUE(element.Tick(0.25f));
    EXPECT_FALSE(element.eventsAtUpdate);
}

TEST(GfxAnimatedElementTest, TheRectangleAndColourAreStoredBeforeTheirHooks)
{
    RecordingElement element;
    EXPECT_EQ(element.GetTexRect(), (CGfxImage::SRect{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(element.GetColor(), color(1.0f, 1.0f, 1.0f, 1.0f));
    element.answer = false;
    EXPECT_FALSE(element.SetTexRect(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FALSE(element.SetColor(color(0.5f, 0.5f, 0.5f, 0.5f)));
    EXPECT_EQ(element.GetTexRect(), (CGfxImage::SRect{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(element.GetColor(), color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(element.calls, (Calls{"rect", "colour"}));
}

TEST(GfxAnimatedElementTest, TheBaseHasNoFramesNoImageAndTakesNoResource)
{
    RecordingElement element;
    EXPECT_EQ(element.GetFrameCount(), CGfxAnimatedElement::kUnknownFrameCount);
    EXPECT_FALSE(element.SetSourceResource(nullptr));
    EXPECT_EQ(element.GetPositionTime(10), 0.0f);
    EXPECT_EQ(element.GetPositionAtTime(1.0f), 0u);
    EXPECT_FALSE(element.GetCurrentImage());
    EXPECT_EQ(element.GetFrameTexRect(), (CGfxImage::SRect{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(element.DoPrepareRender(nullptr));
    EXPECT_TRUE(element.DoRender(nullptr));
}

} // namespace
} // namespace Kelvo
