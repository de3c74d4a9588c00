// The match-many board's own rules headless: the transformation, choosing
// and placing pick items, start pick items and the item generator's limits.
#include "minigames/library/minigames_xi/match_many/MMHOItemGenerator.h"
#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"
#include "minigames/library/minigames_xi/match_many/MMObstacle.h"
#include "minigames/library/minigames_xi/match_many/MMShield.h"
#include "scenario/Track.h"
#include "tests/minigames/library/MatchManyBoardFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class MatchManyRules : public MatchManyBoard
{
protected:
    void SetUp() override
    {
        MatchManyBoard::SetUp();
        m_PickTemplate = Make<CMMHOPickItem>("Pick", m_Board);
        SetLibraryField(m_PickTemplate, "Texture stage 0", "pick.png");
        Refer(m_Board, "HO item template", m_PickTemplate);
    }
    void MarkGeneration(int row, int column, bool atStart = false)
    {
        auto tile = m_Tiles->FindChild("tile_" + std::to_string(row) + "_" + std::to_string(column));
        LibraryField(tile, "Is HO generation point")->SetBool(true);
        if (atStart)
            LibraryField(tile, "HOPickItem generate at start")->SetBool(true);
    }
    bool HoldsPick(int row, int column) const
    {
        return std::dynamic_pointer_cast<CMMHOPickItem>(Tile(row, column)->GetCurrentGem()) != nullptr;
    }
    std::shared_ptr<CMMHOItemGenerator> AddGenerator(int size)
    {
        auto generator = Make<CMMHOItemGenerator>("Generator", m_Board);
        SetLibraryField(generator, "Number to generate", std::to_string(size));
        SetLibraryField(generator, "Autofill scale", "0");
        return generator;
    }

    std::shared_ptr<CMMHOPickItem> m_PickTemplate;
};

TEST_F(MatchManyRules, ATransformationTurnsAThirdOfTheRestingGemsIntoOneTemplate)
{
    auto third = MakeTemplate<CMMGem>("C");
    auto generator = AddGenerator(100);
    Lay({"AAAA", "AAAA"});
    Begin();
    generator->CountPiece(nullptr);
    ASSERT_EQ(generator->GetFill(), 1.0f);
    m_Board->PerformTransformation();
    std::vector<std::shared_ptr<CMMGem>> pulsing;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            if (GemAt(r, c)->GetState() == CMMObject::STATE_PULSING)
                pulsing.push_back(GemAt(r, c));
    ASSERT_EQ(pulsing.size(), 2u) << "8 / 3";
    EXPECT_EQ(generator->GetFill(), 0.0f);
    EXPECT_EQ(generator->GetValue(), 0.0f);
    Frames(25);
    EXPECT_EQ(pulsing[0]->GetTemplateObject(), pulsing[1]->GetTemplateObject()) << "one template per call";
}

TEST_F(MatchManyRules, BusyGemsAreNeverTransformedAndTooFewOnlyEmptyTheGenerator)
{
    auto generator = AddGenerator(100);
    Lay({"AAAA"});
    Begin();
    GemAt(0, 0)->SetState(CMMObject::STATE_SLIDING);
    GemAt(0, 1)->StartDestruction(5.0f);
    generator->CountPiece(nullptr);
    m_Board->PerformTransformation();
    for (int c = 0; c < 4; ++c)
        EXPECT_NE(GemAt(0, c)->GetState(), CMMObject::STATE_PULSING) << c;
    EXPECT_EQ(generator->GetFill(), 0.0f) << "two eligible gems change nothing but the generator";
}

TEST_F(MatchManyRules, WithoutGemTemplatesTheTransformationLeavesTheGeneratorFull)
{
    auto generator = AddGenerator(100);
    Refer(m_Board, "Gem templates", Make<CWidget>("NoTemplates", m_Board));
    Lay({"AAA"});
    Begin();
    generator->CountPiece(nullptr);
    m_Board->PerformTransformation();
    EXPECT_EQ(generator->GetFill(), 1.0f);
}

TEST_F(MatchManyRules, SpawnsPreferFreshTilesThenTheLastSpawnThenTheLastPicked)
{
    auto garbage = Make<CWidget>("Garbage", m_Board);
    Refer(m_Board, "Garbage", garbage);
    Lay({"AAA"});
    MarkGeneration(0, 0);
    MarkGeneration(0, 1);
    MarkGeneration(0, 2, true);
    Begin();
    ASSERT_TRUE(HoldsPick(0, 2)) << "placed at start";
    m_Board->SetLastPickedHOTile(Tile(0, 1));
    m_Board->SpawnHOItem();
    ASSERT_TRUE(HoldsPick(0, 0)) << "the only fresh candidate";
    EXPECT_EQ(m_Board->GetLastSpawnTile(), Tile(0, 0));
    Tile(0, 0)->GetCurrentGem()->EvictNow();
    ASSERT_FALSE(Tile(0, 0)->GetCurrentGem());

    m_Board->SpawnHOItem();
    EXPECT_TRUE(HoldsPick(0, 0)) << "the last spawn tile before the last picked one";
    m_Board->SpawnHOItem();
    EXPECT_TRUE(HoldsPick(0, 1));
    m_Board->SpawnHOItem();
    EXPECT_EQ(m_Board->GetSpawnTile(), Tile(0, 1)) << "no tile left: nothing chosen";
}

TEST_F(MatchManyRules, TheLimitOfPickItemsStopsSpawning)
{
    SetLibraryField(m_Board, "Max HO pick items", "2");
    Lay({"AAA"});
    MarkGeneration(0, 0, true);
    MarkGeneration(0, 1, true);
    MarkGeneration(0, 2);
    Begin();
    EXPECT_FALSE(m_Board->CanPlaceHOItem());
    EXPECT_EQ(m_Board->CountOpenHOTiles(), 2) << "tiles holding pick items count as open";
    m_Board->SpawnHOItem();
    EXPECT_FALSE(HoldsPick(0, 2));
    SetLibraryField(m_Board, "Max HO pick items", "0");
    EXPECT_TRUE(m_Board->CanPlaceHOItem()) << "0 means no limit";
    m_Board->SpawnHOItem();
    EXPECT_TRUE(HoldsPick(0, 2));
}

TEST_F(MatchManyRules, ASpawnOntoAShieldedGemEvictsBothAndDropsTheShieldTemplate)
{
    auto garbage = Make<CWidget>("Garbage", m_Board);
    Refer(m_Board, "Garbage", garbage);
    auto shield = MakeTemplate<CMMShield>("S");
    Lay({"A"});
    Refer(m_Tiles->GetChild(0), "Shield", shield);
    MarkGeneration(0, 0);
    Begin();
    std::shared_ptr<CMMGem> gem = GemAt(0, 0);
    std::shared_ptr<CMMShield> cover = Tile(0, 0)->GetCurrentShield();
    ASSERT_TRUE(gem && cover);
    m_Board->SpawnHOItem();
    EXPECT_TRUE(HoldsPick(0, 0));
    EXPECT_FALSE(Tile(0, 0)->GetCurrentShield());
    EXPECT_FALSE(Tile(0, 0)->GetShieldTemplate());
    EXPECT_EQ(gem->GetParent(), garbage);
    EXPECT_EQ(cover->GetParent(), garbage);
    EXPECT_TRUE(gem->IsNoInput());
    std::shared_ptr<CMMObject> item = Tile(0, 0)->GetCurrentGem();
    EXPECT_EQ(item->GetTextureName(), "pick.png");
    EXPECT_EQ(item->GetTemplateObject(), m_PickTemplate);
    EXPECT_EQ(item->GetWidth(), m_Spacing);
}

TEST_F(MatchManyRules, TheCreateScenarioDelaysThePlacementAndMovesItsTargetsOntoTheTile)
{
    auto flash = Make<CWidget>("Flash", m_Board);
    std::shared_ptr<CScenario> create = MakeTimedScenario("Create", 0.2f, m_Board);
    std::dynamic_pointer_cast<CTrack>(create->GetChild(0))->SetTargetObject(flash->GetGUID());
    Refer(m_Board, "HOitem create scenario", create);
    Lay({"AA"});
    MarkGeneration(0, 1);
    Begin();
    m_Board->SpawnHOItem();
    EXPECT_FALSE(HoldsPick(0, 1)) << "waits for the scenario";
    EXPECT_EQ(flash->GetGlobalPosition(), Tile(0, 1)->GetGlobalPosition());
    Frames(6);
    EXPECT_TRUE(HoldsPick(0, 1));
}

TEST_F(MatchManyRules, StartTilesAreEmptiedEvenWithoutATemplate)
{
    m_Map->RemoveObject(m_PickTemplate);
    Lay({"AA"});
    MarkGeneration(0, 0, true);
    Begin();
    EXPECT_FALSE(Tile(0, 0)->GetCurrentGem());
    EXPECT_TRUE(GemAt(0, 1));
}

TEST_F(MatchManyRules, AFullGeneratorWaitsWhileNoItemIsLeftToFind)
{
    auto generator = AddGenerator(2);
    Lay({"AA"});
    MarkGeneration(0, 0);
    Begin();
    generator->CountPiece(nullptr);
    generator->CountPiece(nullptr);
    generator->CountPiece(nullptr);
    EXPECT_EQ(generator->GetFill(), 2.0f) << "stays full";
    EXPECT_EQ(generator->GetValue(), 1.0f);
    EXPECT_FALSE(HoldsPick(0, 0));
}

class MatchManyBarricades : public MatchManyRules
{
protected:
    void SetUp() override
    {
        MatchManyRules::SetUp();
        auto root = Make<CWidget>("Obstacles", m_Board);
        m_Obstacle = Make<CMMObstacle>("O", root);
        SetLibraryField(m_Obstacle, "Texture stage 0", "O.png");
        Refer(m_Board, "Obstacles", root);
        m_Others = {m_Obstacle};
        SetLibraryField(m_PickTemplate, "Time between barricades", "5");
    }
    bool HoldsObstacle(int row, int column) const
    {
        std::shared_ptr<CMMObject> piece = Tile(row, column)->GetCurrentGem();
        return piece && piece->GetClassName() == "CMMObstacle";
    }

    std::shared_ptr<CMMObstacle> m_Obstacle;
};

TEST_F(MatchManyBarricades, ACornerPickItemWallsItselfInSparingHolesAndObstacles)
{
    Lay({"AAA", "0-A", "AAA"});
    MarkGeneration(0, 0, true);
    Begin();
    ASSERT_TRUE(HoldsPick(0, 0));
    EXPECT_TRUE(HoldsObstacle(0, 1));
    EXPECT_TRUE(HoldsObstacle(1, 0));
    EXPECT_FALSE(Tile(1, 1)->GetCurrentGem()) << "a hole stays a hole";
    EXPECT_FALSE(HoldsObstacle(0, 2));
    EXPECT_FALSE(HoldsObstacle(2, 0));
    EXPECT_EQ(Tile(0, 1)->GetCurrentGem()->GetState(), CMMObject::STATE_IDLE) << "stands at once";
}

TEST_F(MatchManyBarricades, AnObstacleInPlaceKeepsItsHits)
{
    SetLibraryField(m_Obstacle, "Texture stage 1", "O1.png");
    Lay({"A0", "AA"});
    MarkGeneration(0, 0, true);
    auto obstacleTile = m_Tiles->FindChild("tile_0_1");
    Begin();
    std::shared_ptr<CMMObject> obstacle = Tile(0, 1)->GetCurrentGem();
    ASSERT_TRUE(obstacle);
    obstacle->StartDestruction(0.0f);
    ASSERT_EQ(std::dynamic_pointer_cast<CMMObstacle>(obstacle)->GetHitCount(), 1);
    auto pick = std::dynamic_pointer_cast<CMMHOPickItem>(Tile(0, 0)->GetCurrentGem());
    pick->StartBarricades();
    EXPECT_EQ(Tile(0, 1)->GetCurrentGem(), obstacle);
    EXPECT_EQ(obstacleTile, Tile(0, 1));
}

TEST_F(MatchManyBarricades, WavesComeEveryOneToOnePointTwoTimesTheWait)
{
    Lay({"AA", "AA"});
    MarkGeneration(1, 0, true);
    Begin();
    auto pick = std::dynamic_pointer_cast<CMMHOPickItem>(Tile(1, 0)->GetCurrentGem());
    ASSERT_TRUE(pick);
    EXPECT_GE(pick->GetBarricadeTimer(), 5.0f);
    EXPECT_LE(pick->GetBarricadeTimer(), 6.0f);
    Tile(0, 1)->ClearTile();
    Frames(49, 0.1f);
    EXPECT_FALSE(HoldsObstacle(0, 1)) << "refilled with a gem, no wave yet";
    Frames(12, 0.1f);
    EXPECT_TRUE(HoldsObstacle(0, 1));
    EXPECT_GE(pick->GetBarricadeTimer(), 4.0f) << "a new wait began";
}

TEST_F(MatchManyBarricades, DisabledBarricadesBuildNothing)
{
    LibraryField(m_Board, "Disable barricades")->SetBool(true);
    Lay({"AA"});
    MarkGeneration(0, 0, true);
    Begin();
    EXPECT_FALSE(HoldsObstacle(0, 1));
}

} // namespace
} // namespace Kelvo::test
