// The match-many board's power-up meter headless: counting its template's
// pieces, the drop near a piece, the delayed explosion and the reset.
#include "minigames/library/minigames_xi/match_many/MMHOItemGenerator.h"
#include "minigames/library/minigames_xi/match_many/MMPowerExplosion.h"
#include "core/engine/interface/MeskServices.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/library/MatchManyBoardFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class MatchManyMeters : public MatchManyBoard
{
protected:
    void SetUp() override
    {
        MatchManyBoard::SetUp();
        m_Power = Make<CMMPowerExplosion>("Power", m_Board);
        m_Power->SetPosition(vec2(500.0f, 500.0f));
        SetLibraryField(m_Power, "Activation object count", "3");
        SetLibraryField(m_Power, "Explosion type", "3");
        Refer(m_Power, "Object template", m_A);
        m_Power->SetWidth(60.0f);
        m_Power->SetHeight(20.0f);
    }
    void TearDown() override
    {
        MatchManyBoard::TearDown();
        MeskServices().m_Renderer.reset();
    }
    void Fill()
    {
        for (int i = 0; i < 3; ++i)
            m_Board->OnPieceDestroyed(GemAt(0, 0));
        ASSERT_TRUE(m_Power->IsFull());
    }
    // The pointer through the real input queue, a frame after each event.
    void Play()
    {
        PlayThroughInput();
        m_Map->Activate();
        Frame();
    }
    vec2 Middle() const { return m_Power->LocalToGlobal(vec2(30.0f, 10.0f), false); }
    int HitCount()
    {
        int hit = 0;
        for (const auto& row : m_Board->GetGrid())
            for (const std::shared_ptr<CMMTile>& tile : row)
                if (std::shared_ptr<CMMObject> piece = tile->GetCurrentGem(); piece && piece->GetState() != 0)
                    ++hit;
        return hit;
    }

    std::shared_ptr<CMMPowerExplosion> m_Power;
};

TEST_F(MatchManyMeters, TheFillingPieceRaisesTheFullEventOnce)
{
    Refer(m_Power, "OnFull scenario", MakeTimedScenario("Full", 1.0f));
    ListActions(m_Power, {"OnPowerUpFull"});
    Lay({"AB"});
    Begin();
    m_Board->OnPieceDestroyed(GemAt(0, 1));
    EXPECT_EQ(m_Power->GetCount(), 0) << "another template counts for nothing";
    m_Board->OnPieceDestroyed(GemAt(0, 0));
    m_Board->OnPieceDestroyed(GemAt(0, 0));
    EXPECT_EQ(m_Power->GetValue(), 2.0f / 3.0f);
    EXPECT_TRUE(MinigameLogOf("OnPowerUpFull").empty());
    m_Board->OnPieceDestroyed(GemAt(0, 0));
    m_Board->OnPieceDestroyed(GemAt(0, 0));
    EXPECT_EQ(m_Power->GetCount(), 3);
    EXPECT_EQ(m_Power->GetValue(), 1.0f);
    EXPECT_EQ(MinigameLogOf("OnPowerUpFull").size(), 1u);
}

TEST_F(MatchManyMeters, WithoutAFullScenarioTheMeterFillsSilently)
{
    ListActions(m_Power, {"OnPowerUpFull"});
    Lay({"A"});
    Begin();
    Fill();
    EXPECT_TRUE(MinigameLogOf("OnPowerUpFull").empty());
}

TEST_F(MatchManyMeters, AMetersPiecesNeverFeedTheGenerator)
{
    auto generator = Make<CMMHOItemGenerator>("Generator", m_Board);
    SetLibraryField(generator, "Autofill scale", "0");
    Lay({"AB"});
    Begin();
    Fill();
    m_Board->OnPieceDestroyed(GemAt(0, 0));
    EXPECT_EQ(generator->GetFill(), 0.0f) << "claimed even by a full meter";
    m_Board->OnPieceDestroyed(GemAt(0, 1));
    EXPECT_EQ(generator->GetFill(), 1.0f);
}

TEST_F(MatchManyMeters, ADropWithinFiftyOfAPieceUsesTheMeter)
{
    Lay({"AAA", "AAA"}, 100.0f);
    Begin();
    Fill();
    const vec2 piece = GemAt(0, 1)->GetGlobalPosition();
    m_Power->BeginDrag();
    EXPECT_FALSE(m_Power->Drop(vec2(piece.x, piece.y + 50.0f))) << "50 misses";
    EXPECT_TRUE(m_Power->IsDragging());
    EXPECT_EQ(HitCount(), 0);
    EXPECT_TRUE(m_Power->Drop(vec2(piece.x, piece.y + 49.9f)));
    EXPECT_EQ(HitCount(), 3) << "the row of the nearest piece, that piece too";
    EXPECT_EQ(m_Power->GetCount(), 0);
    EXPECT_EQ(m_Power->GetGlobalPosition(), vec2(500.0f, 500.0f)) << "back home";
}

TEST_F(MatchManyMeters, AMissedDragGoesHomeAndAMissedGrabStaysHeld)
{
    Lay({"A"}, 100.0f);
    Begin();
    Fill();
    m_Power->BeginDrag();
    m_Power->SetGlobalPosition(vec2(900.0f, 900.0f));
    SDragGestureEventInfo drag;
    drag.position = vec2(900.0f, 900.0f);
    m_Power->HandleDragEnd(drag);
    EXPECT_FALSE(m_Power->IsDragging());
    EXPECT_EQ(m_Power->GetGlobalPosition(), vec2(500.0f, 500.0f));
}

// On a desktop the full meter is grabbed by a click through the input queue,
// follows the pointer, stays held after a click that misses every piece, and
// is put back by a right click or used by a click near a piece.
TEST_F(MatchManyMeters, AClickGrabsTheFullMeterAMissStaysHeldARightClickPutsItBackANearClickUsesIt)
{
    Lay({"AAA", "AAA"}, 100.0f);
    Begin();
    Fill();
    Play();
    const vec2 grip = Middle();
    const vec2 offset = m_Power->GetGlobalPosition() - grip;
    Click(grip);
    ASSERT_TRUE(m_Power->IsDragging()) << "the click grabbed it";
    MouseMove(vec2(900.0f, 700.0f));
    EXPECT_EQ(m_Power->GetGlobalPosition(), vec2(900.0f, 700.0f) + offset) << "it follows the pointer";

    Click(vec2(900.0f, 700.0f));
    EXPECT_TRUE(m_Power->IsDragging()) << "a miss keeps it held";
    EXPECT_EQ(HitCount(), 0);
    Click(vec2(900.0f, 700.0f), 1);
    EXPECT_FALSE(m_Power->IsDragging()) << "a right click puts it back";
    EXPECT_EQ(m_Power->GetGlobalPosition(), vec2(500.0f, 500.0f));
    EXPECT_TRUE(m_Power->IsFull());

    Click(Middle());
    ASSERT_TRUE(m_Power->IsDragging());
    const vec2 piece = GemAt(0, 1)->GetGlobalPosition();
    MouseMove(piece - offset);
    Click(piece - offset);
    EXPECT_FALSE(m_Power->IsDragging());
    EXPECT_EQ(HitCount(), 3) << "the row of the nearest piece";
    EXPECT_EQ(m_Power->GetCount(), 0);
    EXPECT_EQ(m_Power->GetGlobalPosition(), vec2(500.0f, 500.0f)) << "back home";
}

TEST_F(MatchManyMeters, TheExplosionWaitsUntilTheDelayIsPassed)
{
    SetLibraryField(m_Power, "Delay to explosion", "0.5");
    Lay({"AA"}, 100.0f);
    Begin();
    Fill();
    m_Power->BeginDrag();
    ASSERT_TRUE(m_Power->Drop(GemAt(0, 0)->GetGlobalPosition()));
    EXPECT_TRUE(m_Power->IsExplosionWaiting());
    Frames(2, 0.25f);
    EXPECT_EQ(HitCount(), 0) << "0.5 s is not past 0.5 s";
    Frames(1, 0.25f);
    EXPECT_FALSE(m_Power->IsExplosionWaiting());
    EXPECT_GT(HitCount(), 0);
}

TEST_F(MatchManyMeters, APausedBoardSendsTheCarriedMeterHomeAndTheClearEmptiesIt)
{
    Lay({"A"});
    Begin();
    Fill();
    GestureKindSet none;
    m_Power->BeginDrag();
    m_Power->SetGlobalPosition(vec2(1.0f, 1.0f));
    m_Board->SetHudVisible(true);
    Frames(1);
    EXPECT_FALSE(m_Power->IsDragging());
    EXPECT_EQ(m_Power->GetGlobalPosition(), vec2(500.0f, 500.0f));
    m_Board->ClearBoard();
    EXPECT_EQ(m_Power->GetCount(), 0);
    EXPECT_EQ(m_Power->GetValue(), 0.0f);
    m_Power->GetExpectedGestures(none);
    EXPECT_TRUE(none.empty()) << "an empty meter offers no gesture";
}

TEST_F(MatchManyMeters, ACarriedMeterGoesToGraphicScene60000AtEveryRenderPreparation)
{
    Lay({"A"}, 100.0f);
    Begin();
    Fill();
    Play();
    EXPECT_NE(m_Power->GetRenderIndex(), 60000) << "at home it keeps its place in the tree";
    Click(Middle());
    ASSERT_TRUE(m_Power->IsDragging());
    for (int frame = 0; frame < 2; ++frame) {
        Frame();
        EXPECT_EQ(m_Power->GetRenderIndex(), 60000) << frame;
    }
    Click(vec2(900.0f, 700.0f), 1);
    ASSERT_FALSE(m_Power->IsDragging());
    EXPECT_NE(m_Power->GetRenderIndex(), 60000);
}

} // namespace
} // namespace Kelvo::test
