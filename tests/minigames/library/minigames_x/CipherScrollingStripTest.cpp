// The cipher's scrolling strip: one-symbol spins by click with their
// damping at each boundary and the snap, the short-way "Solve", holds,
// drags and flings by touch, stretched cells, the forced finish and the
// strip under a cipher root.
#include "minigames/library/minigames_x/CipherScrollingStrip.h"

#include "minigames/library/minigames_x/CipherSlideRoot.h"
#include "tests/minigames/library/minigames_x/CipherFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class CipherStripTest : public CipherFixture
{
protected:
    void SetUp() override
    {
        CipherFixture::SetUp();
        m_Renderer->m_ImageSizes["s0.png"] = {100.0f, 100.0f};
    }
    // A vertical strip of ten 100-pixel symbols in a 100 x 300 object at the origin.
    std::shared_ptr<CCipherSlideField2> MakeStrip(int position, const std::vector<std::string>& valid = {"9"},
                                                  const std::shared_ptr<CHierarchyObject>& parent = {})
    {
        auto strip = Make<CCipherSlideField2>("Strip", parent ? parent : m_Scene);
        strip->SetWidth(100.0f);
        strip->SetHeight(300.0f);
        std::vector<std::string> textures;
        for (int i = 0; i < 10; ++i)
            textures.push_back("s" + std::to_string(i) + ".png");
        SetLibraryTexts(strip, "Symbol Textures", textures);
        SetLibraryTexts(strip, "Valid Positions", valid);
        Set(strip, "Symbol change sound", "tick.snd");
        strip->OnLoad();
        Set(strip, "Initial Position", std::to_string(position));
        WatchTrigger(strip, "OnSolved");
        TakeMinigameLog();
        m_SoundManager->m_Calls.clear();
        return strip;
    }
    void Coast(const std::shared_ptr<CCipherSlideField2>& strip, float frame = 0.05f)
    {
        for (int i = 0; i < 400 && (strip->GetVelocity() != 0.0f || strip->IsSpinning()); ++i)
            m_Map->Update(frame);
        ASSERT_EQ(strip->GetVelocity(), 0.0f);
    }
    size_t Ticks() const
    {
        return static_cast<size_t>(std::count(m_SoundManager->m_Calls.begin(), m_SoundManager->m_Calls.end(),
                                              std::string("play(tick.snd)")));
    }
    static SDragGestureEventInfo TouchDrag(float y)
    {
        SDragGestureEventInfo info;
        info.targetCode = GESTURE_TARGET_TOUCH;
        info.kind = GESTURE_DRAG;
        info.position = {50.0f, y};
        return info;
    }
};

TEST_F(CipherStripTest, AForwardClickSpinsOneSymbolOnAndSnaps)
{
    auto strip = MakeStrip(0);
    EXPECT_EQ(strip->GetCellLength(), 100.0f);
    strip->OnClick(CLICK_LEFT, {50.0f, 201.0f});
    EXPECT_NEAR(strip->GetVelocity(), 222.2f, 0.05f);
    EXPECT_EQ(Ticks(), 1u) << "a forward click ticks at once";
    m_Map->Update(0.2f);
    EXPECT_NEAR(strip->GetVelocity(), 222.2f, 0.05f) << "no boundary passed yet";
    m_Map->Update(0.3f);
    EXPECT_EQ(strip->GetVelocity(), 0.0f) << "155.6 after the boundary is under two cells a second";
    EXPECT_EQ(strip->GetCurrentPosition(), 1);
    EXPECT_EQ(strip->GetOffset(), 100.0f);
    EXPECT_EQ(Ticks(), 2u);
}

TEST_F(CipherStripTest, ABackwardClickKeepsGoingPastTheFirstBoundaryAndSnapsBack)
{
    auto strip = MakeStrip(0);
    strip->OnClick(CLICK_LEFT, {50.0f, 99.0f});
    EXPECT_NEAR(strip->GetVelocity(), -307.7f, 0.05f);
    EXPECT_EQ(Ticks(), 0u);
    m_Map->Update(0.1f);
    EXPECT_NEAR(strip->GetVelocity(), -215.4f, 0.05f);
    EXPECT_EQ(Ticks(), 1u);
    Coast(strip, 0.1f);
    EXPECT_EQ(strip->GetCurrentPosition(), 9);
    EXPECT_EQ(strip->GetOffset(), 900.0f);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnSolved"}) << "resting on the valid position";

    strip->OnClick(CLICK_LEFT, {50.0f, 150.0f + 49.0f});
    strip->OnClick(CLICK_RIGHT, {50.0f, 290.0f});
    EXPECT_EQ(strip->GetVelocity(), 0.0f) << "within half a cell of the middle, or not a left click";
}

TEST_F(CipherStripTest, SolveSpinsTheShortWayAndReportsOnlyAtRest)
{
    auto strip = MakeStrip(1);
    strip->Solve();
    EXPECT_TRUE(strip->IsSpinning());
    EXPECT_NEAR(strip->GetVelocity(), -625.0f, 0.1f) << "two symbols back";
    strip->Solve();
    EXPECT_NEAR(strip->GetVelocity(), -625.0f, 0.1f) << "a second solve waits for the spin";
    m_Map->Update(0.05f);
    EXPECT_FALSE(strip->IsCorrect());
    Coast(strip);
    EXPECT_EQ(strip->GetCurrentPosition(), 9);
    EXPECT_TRUE(strip->IsCorrect());
    m_Map->Update(0.05f);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnSolved"}) << "once per rest";
}

TEST_F(CipherStripTest, AFlingLosesThirtyPercentPerBoundaryAndTicksOncePerFrame)
{
    auto strip = MakeStrip(0);
    auto info = TouchDrag(600.0f);
    strip->HandleDragStart(info);
    EXPECT_TRUE(strip->IsHeld());
    EXPECT_EQ(info.layer, 7);
    m_Map->Update(0.02f);
    info = TouchDrag(-400.0f);
    strip->HandleDragUpdate(info);
    EXPECT_NEAR(strip->GetVelocity(), 50000.0f, 1.0f);
    EXPECT_EQ(strip->GetOffset(), 1000.0f);
    strip->HandleDragEnd(info);
    EXPECT_FALSE(strip->IsHeld());
    m_SoundManager->m_Calls.clear();
    m_Map->Update(0.01f);
    EXPECT_NEAR(strip->GetVelocity(), 50000.0f * std::pow(0.7f, 5.0f), 1.0f) << "five boundaries in one frame";
    EXPECT_EQ(Ticks(), 1u);
}

TEST_F(CipherStripTest, AHoldWithoutMovementReleasesWithoutAFling)
{
    auto strip = MakeStrip(0);
    auto info = TouchDrag(150.0f);
    strip->HandleDragStart(info);
    m_Map->Update(0.1f);
    info = TouchDrag(100.0f);
    strip->HandleDragUpdate(info);
    EXPECT_GT(strip->GetVelocity(), 0.0f);
    m_Map->Update(0.2f);
    EXPECT_EQ(strip->GetVelocity(), 0.0f) << "still for more than 0.15 s";
    strip->HandleDragEnd(info);
    m_Map->Update(0.05f);
    EXPECT_EQ(strip->GetVelocity(), 0.0f);
    EXPECT_EQ(strip->GetCurrentPosition(), 1);
    EXPECT_EQ(strip->GetOffset(), 100.0f);

    SDragGestureEventInfo mouse = TouchDrag(150.0f);
    mouse.targetCode = GESTURE_TARGET_MOUSE;
    strip->HandleDragStart(mouse);
    EXPECT_FALSE(strip->IsHeld()) << "only touch records move the strip";
    SGestureEventInfo press;
    press.targetCode = GESTURE_TARGET_TOUCH;
    press.kind = GESTURE_PRESS;
    strip->HandleGestureStart(press);
    EXPECT_TRUE(strip->IsHeld());
    EXPECT_FALSE(strip->IsCorrect());
    strip->HandleGestureEnd(press);
    EXPECT_FALSE(strip->IsHeld());
}

TEST_F(CipherStripTest, StretchedImagesShareTheObjectAndOnlyChangeTextures)
{
    auto strip = MakeStrip(0);
    Set(strip, "Stretch Images", "1");
    ASSERT_EQ(strip->GetImages().size(), 3u);
    EXPECT_NEAR(strip->GetCellSize().y, 100.0f, 1e-3f);
    EXPECT_EQ(strip->GetCellSize().x, 100.0f);
    auto middle = Drawn(strip->GetImages()[1]);
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->GetTransform().m[3][1], 100.0f, 1e-3f);
    EXPECT_EQ(middle->m_Image, "s0.png");
    strip->OnClick(CLICK_LEFT, {50.0f, 290.0f});
    m_Map->Update(0.2f);
    EXPECT_NEAR(middle->GetTransform().m[3][1], 100.0f, 1e-3f) << "no smooth movement";
    Coast(strip);
    EXPECT_EQ(middle->m_Image, "s1.png");
    EXPECT_EQ(Drawn(strip->GetImages()[0])->m_Image, "s0.png");
}

TEST_F(CipherStripTest, TheImagesFollowTheOffsetAroundTheCentredCurrentSymbol)
{
    auto strip = MakeStrip(3);
    ASSERT_EQ(strip->GetImages().size(), 3u);
    EXPECT_EQ(Drawn(strip->GetImages()[0])->m_Image, "s2.png");
    EXPECT_EQ(Drawn(strip->GetImages()[0])->GetTransform().m[3][1], 0.0f);
    EXPECT_EQ(Drawn(strip->GetImages()[2])->GetTransform().m[3][1], 200.0f);
    strip->OnClick(CLICK_LEFT, {50.0f, 290.0f});
    m_Map->Update(0.1f);
    EXPECT_NEAR(Drawn(strip->GetImages()[0])->GetTransform().m[3][1], -22.22f, 0.01f);
}

TEST_F(CipherStripTest, FinishingAnimationsLandsOnTheFirstValidPosition)
{
    auto strip = MakeStrip(4, {"7", "2"});
    strip->FinishAnimations();
    EXPECT_EQ(strip->GetCurrentPosition(), 7);
    EXPECT_EQ(strip->GetOffset(), 700.0f);
    EXPECT_EQ(Ticks(), 1u);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnSolved"});
    strip->FinishAnimations();
    EXPECT_TRUE(MinigameLog().empty()) << "already reported for this rest";

    auto none = MakeStrip(4, {});
    none->FinishAnimations();
    none->Solve();
    EXPECT_EQ(none->GetCurrentPosition(), 4);
    EXPECT_FALSE(none->IsCorrect());
}

TEST_F(CipherStripTest, TheRootCountsAStripOnlyWhileItRests)
{
    auto root = Make<CCipherSlideRoot>("Cipher", m_Scene);
    ListActions(root, {"OnSolve"});
    auto strip = MakeStrip(8, {"9"}, root);
    root->OnLoad();
    EXPECT_EQ(root->GetStripCount(), 1u);
    TakeMinigameLog();
    strip->OnClick(CLICK_LEFT, {50.0f, 290.0f});
    m_Map->Update(0.05f);
    EXPECT_FALSE(root->IsSolved());
    Coast(strip);
    m_Map->Update(0.05f);
    EXPECT_TRUE(root->IsSolved());
    EXPECT_EQ(MinigameLogOf("OnSolve"), (Log{"OnSolved", "OnSolve"}));
    TakeMinigameLog();
    root->Solve();
    Coast(strip);
    m_Map->Update(0.05f);
    EXPECT_TRUE(MinigameLog().empty()) << "a strip resting on its solution raises nothing new";
}

// Stored visible counts size the strip's images: each side is bounded where
// the images are made, so a huge count neither overflows their sum nor asks
// for images until memory runs out, in either map form.
TEST_F(CipherStripTest, StoredVisibleCountsAreBoundedWhereTheImagesAreMade)
{
    struct SCase
    {
        const char* before;
        const char* after;
        size_t images;
        bool logged;
    };
    const SCase cases[] = {
        {"2", "1", 4, false},
        {"-5", "3", 4, false},
        {"2000000000", "1", 66, true},
        {"2147483632", "16", 81, true},
        {"2147483647", "2147483647", 129, true},
    };
    for (const Kelvo::Test::EMapForm form : {Kelvo::Test::EMapForm::Source, Kelvo::Test::EMapForm::Compiled}) {
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(c.before) + " / " + c.after +
                         (form == Kelvo::Test::EMapForm::Source ? " source" : " compiled"));
            StartOver();
            MakeStrip(3);
            const std::vector<uint8_t> written = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Source);
            m_Map->Clear();
            // The counts as a stored map gives them, past the editor (the
            // writer leaves out the default counts).
            std::string text(written.begin(), written.end());
            const size_t named = text.find("NAME=\"Strip\"");
            ASSERT_NE(named, std::string::npos);
            const size_t schema = text.find("<SCHEMA>", named);
            ASSERT_NE(schema, std::string::npos);
            text.insert(schema + 8, std::string("<PROPERTY NAME=\"Visible Symbols Before\">") + c.before +
                                        "</PROPERTY><PROPERTY NAME=\"Visible Symbols After\">" + c.after +
                                        "</PROPERTY>");
            std::shared_ptr<CHierarchy> map =
                Kelvo::Test::ReadMapForm(std::vector<uint8_t>(text.begin(), text.end()), Kelvo::Test::EMapForm::Source);
            if (form == Kelvo::Test::EMapForm::Compiled) {
                const std::vector<uint8_t> compiled = Kelvo::Test::WriteMapForm(*map, form);
                map->Clear();
                map = Kelvo::Test::ReadMapForm(compiled, form);
            }
            m_OtherMaps.push_back(map);
            auto strip = std::dynamic_pointer_cast<CCipherSlideField2>(map->FindObjectByPath("Scene.Strip"));
            ASSERT_NE(strip, nullptr);
            Kelvo::Test::CLogCapture log;
            strip->OnLoad();
            map->Update(0.05f);
            EXPECT_EQ(strip->GetImages().size(), c.images);
            const std::vector<std::string> lines = log.Lines();
            EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                                  [](const std::string& line) {
                                      return line.find("Strip: ") != std::string::npos &&
                                             line.find("at most 64 a side are shown") != std::string::npos;
                                  }),
                      c.logged);
        }
    }
}

} // namespace
} // namespace Kelvo::test
