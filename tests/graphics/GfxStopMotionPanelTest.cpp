// The stop-motion element: loading a description, stepping through frames
// with the elapsed time, seeking, the quads clipped to the texture rectangle,
// cross-fades, masked images and the random start frame.
#include "core/base/Random.h"
#include "core/engine/XMLNodeEx.h"
#include "graphics/GfxAnimatedElementFactory.h"
#include "graphics/GfxStopMotionPanel.h"
#include "tests/graphics/GfxAnimationTestSupport.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Test {
namespace {

const std::string kWalk = "anim/walk.meskimage";

SImageFrameRecord Frame(int32_t source, float duration = 0.25f)
{
    SImageFrameRecord frame;
    frame.source = source;
    frame.duration = duration;
    return frame;
}

class GfxStopMotionPanelTest : public GfxAnimationTest
{
protected:
    void SetUp() override
    {
        GfxAnimationTest::SetUp();
        PutPng("img/a.png", 64, 32);
        PutPng("img/b.png", 16, 16);
        parser->knownName = kWalk;
        parser->sources = {"img/a.png", "img/b.png"};
        // Four frames of a quarter second, alternating between the images.
        parser->frames = {Frame(0), Frame(1), Frame(0), Frame(1)};
    }

    std::shared_ptr<CGfxStopMotionPanel> Active()
    {
        auto panel = CreateStopMotionPanel(kWalk);
        EXPECT_TRUE(panel);
        if (panel) {
            EXPECT_TRUE(panel->Activate());
        }
        return panel;
    }

    // The vertices the panel wrote for its quads.
    static std::vector<SGfxImageVertex> Written(CGfxStopMotionPanel& panel)
    {
        panel.PrepareRender(nullptr);
        return ReadVertices<SGfxImageVertex>(panel.GetVertexBlock());
    }

    static std::uint32_t AlphaOf(const SGfxImageVertex& vertex) { return vertex.colour >> 24; }
};

TEST_F(GfxStopMotionPanelTest, ADescriptionGivesAnElementSizedByItsFirstFrame)
{
    parser->frames[0].right = 0.5f;
    parser->frames[0].top = 0.25f;
    const auto panel = CreateStopMotionPanel(kWalk);
    ASSERT_TRUE(panel);
    EXPECT_EQ(parser->parses, 1);
    EXPECT_EQ(panel->GetWidth(), 32u);
    EXPECT_EQ(panel->GetHeight(), 24u);
    EXPECT_EQ(panel->GetFrameCount(), 4u);
    EXPECT_EQ(panel->GetImageNames(), parser->sources);
    EXPECT_FALSE(panel->IsBlended());
    EXPECT_TRUE(std::dynamic_pointer_cast<CGfxStopMotionPanel>(CreateAnimatedElement(kWalk)));

    EXPECT_FALSE(CreateStopMotionPanel("anim/walk.webm")) << "not a description";
    EXPECT_FALSE(CreateStopMotionPanel("anim/other.meskimage")) << "does not parse";
    EXPECT_FALSE(CreateAnimatedElement("anim/other.meskimage"));
    parser->frames.clear();
    EXPECT_FALSE(CreateStopMotionPanel(kWalk)) << "no frames";
}

TEST_F(GfxStopMotionPanelTest, ActivationFindsEveryImageInOrderKeepingMissingOnesInPlace)
{
    parser->sources = {"img/a.png", "", "img/b.png"};
    const auto panel = Active();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->GetImages().size(), 3u);
    EXPECT_EQ(panel->GetImages()[0], facade->FindImage("img/a.png"));
    EXPECT_EQ(panel->GetImages()[2], facade->FindImage("img/b.png"));
    EXPECT_EQ(panel->GetVertexBlock().GetCount(), 6);
    EXPECT_EQ(panel->GetCurrentImage(), panel->GetImages()[0]);

    ASSERT_TRUE(panel->Deactivate());
    EXPECT_TRUE(panel->GetImages().empty());
    EXPECT_FALSE(panel->GetVertexBlock().IsValid());
    EXPECT_EQ(panel->GetFrames().size(), 4u) << "the frames stay for the next activation";
    EXPECT_FALSE(panel->GetCurrentImage());
}

TEST_F(GfxStopMotionPanelTest, AnUpdatePassesWholeFramesAndKeepsTheRest)
{
    const auto panel = Active();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->Play(false));
    ASSERT_TRUE(panel->Tick(0.875f));
    EXPECT_EQ(panel->GetPosition(), 3u);
    EXPECT_FLOAT_EQ(panel->GetElapsed(), 0.125f);
    EXPECT_FLOAT_EQ(panel->GetProgress(), 0.5f);
    EXPECT_TRUE(panel->IsFrameChanged());
    EXPECT_EQ(panel->GetCurrentImage(), panel->GetImages()[1]);

    ASSERT_TRUE(panel->Tick(0.1f));
    EXPECT_FALSE(panel->IsFrameChanged()) << "cleared by the next update";
    EXPECT_EQ(panel->GetPosition(), 3u);
}

TEST_F(GfxStopMotionPanelTest, AnUnloopedSequenceStopsOnItsLastFrame)
{
    const auto panel = Active();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->Play(false));
    panel->Tick(1.1f);
    EXPECT_EQ(panel->GetPosition(), 3u);
    EXPECT_FALSE(panel->IsPlaying());
    EXPECT_TRUE(panel->HasEndedEvent());
    EXPECT_FALSE(panel->HasLoopedEvent());
    EXPECT_EQ(panel->GetElapsed(), 0.0f);
    panel->Tick(1.0f);
    EXPECT_EQ(panel->GetPosition(), 3u);
    EXPECT_FALSE(panel->HasEndedEvent());
}

TEST_F(GfxStopMotionPanelTest, ALoopedSequenceStartsOverWithItsEvent)
{
    const auto panel = Active();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->Play(true));
    panel->Tick(1.1f);
    EXPECT_EQ(panel->GetPosition(), 0u);
    EXPECT_TRUE(panel->IsPlaying());
    EXPECT_TRUE(panel->HasLoopedEvent());
    EXPECT_NEAR(panel->GetElapsed(), 0.1f, 1e-6f);
    panel->Tick(2.3f);
    EXPECT_EQ(panel->GetPosition(), 1u) << "several rounds in one update";
}

TEST_F(GfxStopMotionPanelTest, AnUpdateOfFramesWithoutDurationEndsWithinTheCall)
{
    for (SImageFrameRecord& frame : parser->frames)
        frame.duration = 0.0f;
    const auto panel = Active();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->Play(true));
    EXPECT_TRUE(panel->Tick(0.1f));
    EXPECT_TRUE(panel->IsPlaying());
    EXPECT_LT(panel->GetPosition(), 4u);
    EXPECT_EQ(panel->GetProgress(), 0.0f);
}

TEST_F(GfxStopMotionPanelTest, ALongStepPassesWholeRoundsAtOnceAndKeepsThePositionWithinARound)
{
    const auto panel = Active();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->Play(true));
    ASSERT_TRUE(panel->SetPosition(2));
    panel->Tick(1000.375f);
    EXPECT_EQ(panel->GetPosition(), 3u) << "a thousand rounds and one frame and a half on from frame 2";
    EXPECT_NEAR(panel->GetElapsed(), 0.125f, 1e-3f);
    EXPECT_TRUE(panel->HasLoopedEvent());
    EXPECT_TRUE(panel->IsFrameChanged());
}

// While it lives, descriptions are read by the real parser with the
// engine's XML reader.
class CRealDescriptions
{
public:
    CRealDescriptions()
    {
        MeskFactories().m_LoadXMLNode = [](std::shared_ptr<IStreamReader> stream) -> std::shared_ptr<IXMLNode> {
            auto node = std::make_shared<CXMLNodeEx>();
            node->Load(stream, 0);
            return node;
        };
        MeskFactories().m_CreateImageParser = [] { return std::make_shared<CMeskImageParser>(); };
    }
    ~CRealDescriptions() { MeskFactories().m_LoadXMLNode = nullptr; }
};

// Descriptions whose frame rate is so high that a frame's duration does not
// lessen the elapsed time: every update still ends, inside a frame.
TEST_F(GfxStopMotionPanelTest, HugeFrameRatesStillEndEveryUpdate)
{
    const CRealDescriptions real;
    // The fuzzer found its two rates in damaged files, which the parser now
    // refuses whole; the rates are played here from whole files.
    for (const char* name : {"stopmotion-fuzzer-timeout-3326b809.meskimage",
                             "stopmotion-fuzzer-timeout-e57a36c3.meskimage"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("anim/") + name;
        m_Files.Put(path, TestDataBytes(std::string("outside-bytes/") + name));
        EXPECT_FALSE(CMeskImageParser().Parse(path)) << "a damaged description is refused";
    }
    const std::pair<const char*, std::string> descriptions[] = {
        {"stopmotion-fps-1e30-looped.meskimage", ""},
        {"fps-44444444444444443.meskimage", "<animatedimage fps=\" 44444444444444443\"><frame source=\"b.0.5\"/>"
                                            "<frame source=\"b. 3\" top=\"x\"/><frame source=\"b.pg.\"/></animatedimage>"},
        {"fps-555555555533.meskimage", "<animatedimage fps=\"555555555533\" blendframes=\"1\">"
                                       "<frame source=\"a.png\"/><frame source=\"b.png\"/></animatedimage>"},
    };
    for (const auto& [name, text] : descriptions) {
        SCOPED_TRACE(name);
        const std::string path = std::string("anim/") + name;
        if (text.empty())
            m_Files.Put(path, TestDataBytes(std::string("outside-bytes/") + name));
        else
            m_Files.Put(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        CMeskImageParser description;
        ASSERT_TRUE(description.Parse(path));
        for (const std::string& source : description.GetSources())
            PutPng(source, 8, 8);
        const auto panel = CreateStopMotionPanel(path);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->Activate());
        ASSERT_TRUE(panel->Play(true));
        for (const float seconds : {1.0f / 60.0f, 0.5f, 30.0f}) {
            ASSERT_TRUE(panel->Tick(seconds));
            EXPECT_TRUE(panel->IsPlaying());
            EXPECT_LT(panel->GetPosition(), panel->GetFrameCount());
            EXPECT_GE(panel->GetProgress(), 0.0f);
            EXPECT_LT(panel->GetProgress(), 1.0f);
        }
    }
}

TEST_F(GfxStopMotionPanelTest, PausedOrStoppedNothingMoves)
{
    const auto panel = Active();
    ASSERT_TRUE(panel);
    panel->Tick(0.5f);
    EXPECT_EQ(panel->GetPosition(), 0u) << "not playing";
    ASSERT_TRUE(panel->Play(true));
    ASSERT_TRUE(panel->Pause());
    panel->Tick(0.5f);
    EXPECT_EQ(panel->GetPosition(), 0u);
    EXPECT_EQ(panel->GetElapsed(), 0.0f);
}

TEST_F(GfxStopMotionPanelTest, TimesAndPositionsFollowTheFrameDurations)
{
    const auto panel = Active();
    ASSERT_TRUE(panel);
    struct SCase
    {
        float seconds;
        std::uint32_t position;
    } const atTime[] = {{0.0f, 0}, {0.1f, 0}, {0.25f, 0}, {0.3f, 1}, {0.75f, 2}, {1.0f, 3}, {1.01f, 0}, {5.0f, 0}};
    for (const SCase& c : atTime)
        EXPECT_EQ(panel->GetPositionAtTime(c.seconds), c.position) << c.seconds;
    EXPECT_EQ(panel->GetPositionTime(0), 0.0f);
    EXPECT_EQ(panel->GetPositionTime(2), 0.5f);
    EXPECT_EQ(panel->GetPositionTime(3), 0.75f);
    EXPECT_EQ(panel->GetPositionTime(4), 0.0f) << "past the end";
    EXPECT_EQ(CGfxStopMotionPanel().GetPositionAtTime(1.0f), 0u) << "no frames";
}

TEST_F(GfxStopMotionPanelTest, SeekingPastTheEndAnswersFalseAndShowsTheFirstFrame)
{
    const auto panel = Active();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->SetPosition(2));
    EXPECT_EQ(panel->GetPosition(), 2u);
    EXPECT_FALSE(panel->SetPosition(4));
    EXPECT_EQ(panel->GetPosition(), 0u);
    EXPECT_EQ(panel->GetCurrentImage(), panel->GetImages()[0]);
}

TEST_F(GfxStopMotionPanelTest, TheFrameShowsItsSourceRectangleAtItsPlacement)
{
    SImageFrameRecord& frame = parser->frames[0];
    frame.left = 0.5f;
    frame.right = 1.0f;
    frame.top = 0.25f;
    frame.bottom = 0.75f;
    frame.width = 0.5f;
    frame.height = 0.25f;
    frame.dx = 0.25f;
    frame.dy = 0.5f;
    const auto panel = Active();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetFrameTexRect(), (CGfxImage::SRect{0.5f, 0.25f, 1.0f, 0.75f}));
    const std::vector<SGfxImageVertex> v = Written(*panel);
    ASSERT_EQ(v.size(), 6u);
    const float expected[6][4] = {{0.25f, 0.5f, 0.5f, 0.25f},  {0.75f, 0.5f, 1.0f, 0.25f},
                                  {0.25f, 0.75f, 0.5f, 0.75f}, {0.75f, 0.5f, 1.0f, 0.25f},
                                  {0.75f, 0.75f, 1.0f, 0.75f}, {0.25f, 0.75f, 0.5f, 0.75f}};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]);
        EXPECT_FLOAT_EQ(v[i].u, expected[i][2]);
        EXPECT_FLOAT_EQ(v[i].v, expected[i][3]);
        EXPECT_EQ(v[i].colour, 0xFFFFFFFFu);
    }
    EXPECT_FALSE(panel->IsSkipped());
}

TEST_F(GfxStopMotionPanelTest, TheTextureRectangleShowsThePartOfTheCanvasItSelects)
{
    const auto panel = Active();
    ASSERT_TRUE(panel);
    panel->SetTexRect(0.25f, 0.0f, 0.75f, 1.0f);
    std::vector<SGfxImageVertex> v = Written(*panel);
    ASSERT_EQ(v.size(), 6u);
    // Top-left, top-right, bottom-left, -, bottom-right.
    EXPECT_FLOAT_EQ(v[0].x, 0.0f);
    EXPECT_FLOAT_EQ(v[1].x, 1.0f);
    EXPECT_FLOAT_EQ(v[4].y, 1.0f);
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[1].u, 0.75f);
    EXPECT_FLOAT_EQ(v[2].u, 0.25f);
    EXPECT_FLOAT_EQ(v[4].u, 0.75f);
    EXPECT_FLOAT_EQ(v[0].v, 0.0f);
    EXPECT_FLOAT_EQ(v[4].v, 1.0f);
    EXPECT_FALSE(panel->IsSkipped());

    // The lower right quarter, zoomed: the frame's top and left are cut.
    panel->SetTexRect(0.5f, 0.5f, 1.0f, 1.0f);
    v = Written(*panel);
    EXPECT_FLOAT_EQ(v[0].x, 0.0f);
    EXPECT_FLOAT_EQ(v[0].y, 0.0f);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[4].u, 1.0f);
    EXPECT_FLOAT_EQ(v[4].v, 1.0f);
}

TEST_F(GfxStopMotionPanelTest, NothingIsDrawnForADegenerateRectangleOrAFrameOutsideIt)
{
    parser->frames[1].dx = 2.0f;
    const auto panel = Active();
    ASSERT_TRUE(panel);
    struct SCase
    {
        CGfxImage::SRect rect;
        std::uint32_t position;
        bool skipped;
    } const cases[] = {
        {{0.0f, 0.0f, 1.0f, 1.0f}, 0, false}, {{0.5f, 0.0f, 0.5f, 1.0f}, 0, true}, {{0.0f, 0.3f, 1.0f, 0.3f}, 0, true},
        {{1.0f, 0.0f, 0.0f, 1.0f}, 0, true},  {{0.0f, 0.0f, 1.0f, 1.0f}, 1, true}, {{1.5f, 0.0f, 3.0f, 1.0f}, 1, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << " " << c.rect.top << " " << c.rect.right << " "
                                        << c.rect.bottom << " frame " << c.position);
        panel->SetTexRect(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        panel->SetPosition(c.position);
        backEnd->draws.clear();
        panel->PrepareRender(nullptr);
        EXPECT_EQ(panel->IsSkipped(), c.skipped);
        EXPECT_TRUE(panel->Render(backEnd));
        EXPECT_EQ(backEnd->draws.size(), c.skipped ? 0u : 1u);
    }
}

TEST_F(GfxStopMotionPanelTest, CrossFadesTheCurrentFrameIntoTheNext)
{
    parser->blend = true;
    const auto panel = Active();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetVertexBlock().GetCount(), 12);
    panel->SetColor(color(1.0f, 1.0f, 1.0f, 1.0f));
    ASSERT_TRUE(panel->Play(false));
    panel->Tick(0.0625f);
    ASSERT_FLOAT_EQ(panel->GetProgress(), 0.25f);
    std::vector<SGfxImageVertex> v = Written(*panel);
    ASSERT_EQ(v.size(), 12u);
    EXPECT_TRUE(panel->IsBlendingNow());
    EXPECT_EQ(AlphaOf(v[0]), 239u) << "1 - p^2";
    EXPECT_EQ(AlphaOf(v[6]), 111u) << "1 - (1 - p)^2";

    backEnd->draws.clear();
    ASSERT_TRUE(panel->Render(backEnd));
    ASSERT_EQ(backEnd->draws.size(), 2u);
    const std::uint32_t first = std::uint32_t(panel->GetVertexBlock().GetFirst());
    EXPECT_EQ(backEnd->draws[0].first, first);
    EXPECT_EQ(backEnd->draws[1].first, first + 6);
    EXPECT_EQ(backEnd->draws[0].texture0, panel->GetImages()[0]->GetTexture());
    EXPECT_EQ(backEnd->draws[1].texture0, panel->GetImages()[1]->GetTexture());

    // The last frame of an unlooped sequence has nothing to fade into.
    panel->Tick(0.75f);
    ASSERT_EQ(panel->GetPosition(), 3u);
    Written(*panel);
    EXPECT_FALSE(panel->IsBlendingNow());
    backEnd->draws.clear();
    ASSERT_TRUE(panel->Render(backEnd));
    EXPECT_EQ(backEnd->draws.size(), 1u);

    // Looped, it fades into the first frame.
    panel->SetLooped(true);
    ASSERT_TRUE(panel->SetPosition(3));
    v = Written(*panel);
    EXPECT_TRUE(panel->IsBlendingNow());
    backEnd->draws.clear();
    ASSERT_TRUE(panel->Render(backEnd));
    ASSERT_EQ(backEnd->draws.size(), 2u);
    EXPECT_EQ(backEnd->draws[1].texture0, panel->GetImages()[0]->GetTexture());
}

TEST_F(GfxStopMotionPanelTest, AMaskedImageDrawsWithItsMaskAndWithoutTheFadeQuad)
{
    PutPng("img/a_alpha.png", 64, 32);
    parser->blend = true;
    const auto panel = Active();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->GetImages()[0]->GetAlphaTexture());
    Written(*panel);
    EXPECT_TRUE(panel->IsBlendingNow());
    backEnd->draws.clear();
    ASSERT_TRUE(panel->Render(backEnd));
    ASSERT_EQ(backEnd->draws.size(), 1u);
    EXPECT_TRUE(backEnd->draws[0].stage1);
    EXPECT_EQ(backEnd->draws[0].texture1, panel->GetImages()[0]->GetAlphaTexture());
    EXPECT_EQ(backEnd->draws[0].states.alphaArg0[1], static_cast<StageArg>(4));
    EXPECT_EQ(backEnd->draws[0].states.colorOp[1], StageOp::SelectArg1);
}

TEST_F(GfxStopMotionPanelTest, AFrameWithoutItsImageDrawsUntextured)
{
    parser->frames[1].source = 7;
    const auto panel = Active();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->SetPosition(1));
    EXPECT_FALSE(panel->GetCurrentImage());
    const std::vector<SGfxImageVertex> v = Written(*panel);
    EXPECT_FLOAT_EQ(v[4].u, 1.0f);
    EXPECT_FLOAT_EQ(v[4].v, 1.0f);
    backEnd->draws.clear();
    ASSERT_TRUE(panel->Render(backEnd));
    ASSERT_EQ(backEnd->draws.size(), 1u);
    EXPECT_FALSE(backEnd->draws[0].texture0);
}

TEST_F(GfxStopMotionPanelTest, TheSameSeedGivesTheSameRandomStartFrame)
{
    parser->randomStart = true;
    parser->frames = {Frame(0), Frame(1), Frame(0, 0.5f), Frame(1, 0.75f), Frame(0, 1.0f)};
    for (const std::uint32_t seed : {1u, 7u, 1234u, 99999u}) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        const std::uint32_t start = std::min(std::uint32_t(RandomRange(0.0f, 5.0f) + 0.5f), 4u);
        SeedRandom(seed);
        const auto panel = CreateStopMotionPanel(kWalk);
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->GetFrames().size(), 5u);
        for (std::uint32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(panel->GetFrames()[i].duration, parser->frames[(i + start) % 5].duration) << i;
            EXPECT_EQ(panel->GetFrames()[i].source, parser->frames[(i + start) % 5].source) << i;
        }
        SeedRandom(seed);
        EXPECT_EQ(CreateStopMotionPanel(kWalk)->GetFrames()[0].duration, panel->GetFrames()[0].duration);
    }
    SeedRandom(1);
}

TEST_F(GfxStopMotionPanelTest, AnImageDrawableShowsTheSequenceAndHandsItsRectangleAndColour)
{
    auto image = MakeImage(kWalk);
    const auto panel = std::dynamic_pointer_cast<CGfxStopMotionPanel>(image->GetAnimatedElement());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->IsActive());
    EXPECT_EQ(image->GetAnimationFrameCount(), 4u);
    EXPECT_EQ(image->GetSourceWidth(), 64.0f);

    // Corners whose top-left lies right of and below the bottom-right still
    // give a rectangle from smaller to larger.
    image->SetTexCoords(vec2(0.75f, 1.0f), vec2(0.25f, 1.0f), vec2(0.75f, 0.0f), vec2(0.25f, 0.0f));
    EXPECT_EQ(panel->GetTexRect(), (CGfxImage::SRect{0.25f, 0.0f, 0.75f, 1.0f}));
    image->SetTexRect(0.0f, 0.5f, 1.0f, 1.0f);
    EXPECT_EQ(panel->GetTexRect(), (CGfxImage::SRect{0.0f, 0.5f, 1.0f, 1.0f}));
    image->SetColor(color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(panel->GetColor(), color(0.0f, 1.0f, 0.0f, 1.0f));

    ASSERT_TRUE(image->PlayAnimation(false));
    image->Update(0.6f);
    EXPECT_EQ(image->GetAnimationPosition(), 2);
    image->PrepareRender(backEnd);
    backEnd->draws.clear();
    EXPECT_TRUE(image->Render(backEnd));
    ASSERT_EQ(backEnd->draws.size(), 1u);
    EXPECT_EQ(backEnd->draws[0].texture0, panel->GetImages()[0]->GetTexture());
    EXPECT_FALSE(backEnd->IsStageEnabled(1)) << "stage 1 off after the draw";

    ASSERT_TRUE(image->Deactivate());
    EXPECT_FALSE(panel->IsActive());
    image->SetImage("img/b.png");
    EXPECT_FALSE(image->GetAnimatedElement()) << "a still image replaces the element";
    EXPECT_FALSE(image->PlayAnimation(false));
}

} // namespace
} // namespace Kelvo::Test
