// The match-many board's special pieces headless: obstacles absorbing hits,
// explosive items blasting their areas and chaining.
#include "minigames/library/minigames_xi/match_many/MMExplosiveItem.h"
#include "minigames/library/minigames_xi/match_many/MMIsTileInGroupCondition.h"
#include "minigames/library/minigames_xi/match_many/MMObstacle.h"
#include "minigames/library/minigames_xi/match_many/MMShield.h"
#include "minigames/library/minigames_xi/match_many/MMShuffleButton.h"
#include "tests/minigames/library/MatchManyBoardFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class MatchManySpecials : public MatchManyBoard
{
protected:
    // '0' is an obstacle with three stages, '1' an explosive item.
    void SetUp() override
    {
        MatchManyBoard::SetUp();
        auto obstacle = MakeTemplate<CMMObstacle>("O");
        SetLibraryField(obstacle, "Texture stage 1", "O1.png");
        SetLibraryField(obstacle, "Texture stage 2", "O2.png");
        m_Others = {obstacle, MakeTemplate<CMMExplosiveItem>("X")};
    }
    void SetBlast(int type, int size)
    {
        SetLibraryField(m_Others[1], "Explosion type", std::to_string(type));
        SetLibraryField(m_Others[1], "Explosion size", std::to_string(size));
    }
    // "1" for each cell whose piece was hit, row by row.
    std::vector<std::string> HitMap()
    {
        std::vector<std::string> rows;
        for (const auto& row : m_Board->GetGrid()) {
            std::string line;
            for (const std::shared_ptr<CMMTile>& tile : row)
                line += tile && tile->GetCurrentGem() && tile->GetCurrentGem()->GetState() != 0 ? '1' : '.';
            rows.push_back(line);
        }
        return rows;
    }
};

TEST_F(MatchManySpecials, AnObstacleShowsItsStagesAndBreaksOnTheLastHit)
{
    Lay({"0"});
    Begin();
    auto obstacle = std::dynamic_pointer_cast<CMMObstacle>(Tile(0, 0)->GetCurrentGem());
    ASSERT_TRUE(obstacle);
    EXPECT_EQ(obstacle->StartDestruction(0.5f), 0);
    EXPECT_EQ(obstacle->GetTextureName(), "O1.png");
    EXPECT_EQ(obstacle->StartDestruction(0.5f), 0);
    EXPECT_EQ(obstacle->GetTextureName(), "O2.png");
    EXPECT_EQ(obstacle->StartDestruction(0.5f), 1) << "the third hit finds the last stage";
    EXPECT_EQ(obstacle->GetDestructionDelay(), 0.5f);
}

TEST_F(MatchManySpecials, UnderTheWinScenarioAnyHitBreaksAnObstacle)
{
    std::shared_ptr<CScenario> win = MakeTimedScenario("Win", 5.0f);
    Refer(m_Board, "Win scenario", win);
    Lay({"0"});
    Begin();
    ASSERT_TRUE(win);
    win->Play();
    ASSERT_TRUE(m_Board->IsWinScenarioPlaying());
    EXPECT_EQ(Tile(0, 0)->GetCurrentGem()->StartDestruction(0.0f), 1);
}

TEST_F(MatchManySpecials, BlastAreasByTypeAndSize)
{
    struct Case
    {
        int type;
        int size;
        std::vector<std::string> rows;
        std::vector<std::string> hit;
    };
    const Case cases[] = {
        {0, 1, {"1AAA", "AAAA", "AAAA"}, {"11..", "11..", "...."}},
        {0, 2, {"AAAAA", "AAAAA", "AA1AA", "AAAAA", "AAAAA"},
         {"11111", "11111", "11111", "11111", "11111"}},
        {1, 1, {"AAAA", "A1AA", "AAAA"}, {".1..", "1111", ".1.."}},
        {2, 3, {"AAA", "A1A", "AAA"}, {".1.", ".1.", ".1."}},
        {3, 3, {"AAA", "A1A", "AAA"}, {"...", "111", "..."}},
        {7, 3, {"AAA", "A1A", "AAA"}, {"...", ".1.", "..."}},
        {-1, 3, {"AAA", "A1A", "AAA"}, {"...", ".1.", "..."}},
    };
    for (const Case& c : cases) {
        StartOver();
        SetUp();
        SetBlast(c.type, c.size);
        Lay(c.rows);
        Begin();
        std::shared_ptr<CMMExplosiveItem> item;
        for (const auto& row : m_Board->GetGrid())
            for (const std::shared_ptr<CMMTile>& tile : row)
                if (auto found = std::dynamic_pointer_cast<CMMExplosiveItem>(tile->GetCurrentGem()))
                    item = found;
        ASSERT_TRUE(item);
        item->StartDestruction(0.0f);
        EXPECT_TRUE(item->HasExploded());
        EXPECT_EQ(HitMap(), c.hit) << "type " << c.type << " size " << c.size;
    }
}

TEST_F(MatchManySpecials, TheBlastDelaysEachPieceByItsDistance)
{
    SetBlast(3, 0);
    Lay({"1AA"}, 100.0f);
    Begin();
    Tile(0, 0)->GetCurrentGem()->StartDestruction(0.25f);
    EXPECT_FLOAT_EQ(GemAt(0, 1)->GetDestructionDelay(), 0.1f) << "1000 pixels per second";
    EXPECT_FLOAT_EQ(GemAt(0, 2)->GetDestructionDelay(), 0.2f);
    EXPECT_FLOAT_EQ(Tile(0, 0)->GetCurrentGem()->GetDestructionDelay(), 0.25f) << "spared, its own delay kept";
}

TEST_F(MatchManySpecials, TwoItemsInEachOthersBlastExplodeOnceEach)
{
    SetBlast(3, 0);
    Lay({"1A1", "AAA"});
    Begin();
    auto first = std::dynamic_pointer_cast<CMMExplosiveItem>(Tile(0, 0)->GetCurrentGem());
    auto second = std::dynamic_pointer_cast<CMMExplosiveItem>(Tile(0, 2)->GetCurrentGem());
    ASSERT_TRUE(first && second);
    first->StartDestruction(0.0f);
    EXPECT_TRUE(second->HasExploded()) << "chained in the same call";
    EXPECT_EQ(second->GetState(), 1);
    EXPECT_FLOAT_EQ(second->GetDestructionDelay(), 0.08f);
    EXPECT_FLOAT_EQ(first->GetDestructionDelay(), 0.0f) << "the blast coming back leaves its course";
    EXPECT_EQ(HitMap(), (std::vector<std::string>{"111", "..."}));
}

TEST_F(MatchManySpecials, ShieldsGoWithTheirGemsAndWithTheItemOnTheirCell)
{
    SetBlast(3, 0);
    auto shield = MakeTemplate<CMMShield>("S");
    Lay({"1A"});
    Refer(m_Tiles->GetChild(0), "Shield", shield);
    Refer(m_Tiles->GetChild(1), "Shield", shield);
    Begin();
    std::shared_ptr<CMMShield> own = Tile(0, 0)->GetCurrentShield();
    std::shared_ptr<CMMShield> other = Tile(0, 1)->GetCurrentShield();
    ASSERT_TRUE(own && other);
    Tile(0, 0)->GetCurrentGem()->StartDestruction(0.3f);
    EXPECT_EQ(own->GetState(), 1);
    EXPECT_FLOAT_EQ(own->GetDestructionDelay(), 0.3f);
    EXPECT_EQ(other->GetState(), 1) << "its gem's destruction takes it along";
}

TEST_F(MatchManySpecials, AnItemOffTheGridStillGoesButBlastsNothing)
{
    Lay({"AA"});
    Begin();
    auto loose = Make<CMMExplosiveItem>("Loose", m_Board);
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->StartDestruction(0.0f), 1);
    EXPECT_EQ(HitMap(), (std::vector<std::string>{".."}));
}

TEST_F(MatchManySpecials, TheTileGroupConditionCountsPlainGemsOnly)
{
    Lay({"AA0", "BBB", "-AB"});
    Begin();
    auto condition = Make<CMMIsTileInGroupCondition>("InGroup", m_Board);
    struct Case
    {
        int row;
        int column;
        bool expected;
    };
    const Case cases[] = {{0, 0, false}, {1, 1, true}, {2, 0, false}, {0, 2, false}};
    for (const Case& c : cases) {
        Refer(condition, "Target tile", Tile(c.row, c.column));
        EXPECT_EQ(condition->Check(), c.expected) << c.row << "," << c.column;
        LibraryField(condition, "Reverse")->SetBool(true);
        EXPECT_EQ(condition->Check(), !c.expected) << "reversed " << c.row << "," << c.column;
        LibraryField(condition, "Reverse")->SetBool(false);
    }
    auto untargeted = Make<CMMIsTileInGroupCondition>("Untargeted", m_Board);
    EXPECT_FALSE(untargeted->Check());
}

TEST_F(MatchManySpecials, TheShuffleButtonTransformsTheMapsOnlyBoardOnLeftOrTouch)
{
    Lay({"AAA"});
    Begin();
    auto button = Make<CMMShuffleButton>("Shuffle", m_Scene);
    button->OnHierarchyActivated();
    EXPECT_FALSE(button->IsInHOGame());
    button->SetVisible(true);
    button->Update(0.05f);
    EXPECT_TRUE(button->IsVisibleFlagSet()) << "outside a hidden-object game it keeps its visibility";
    button->OnClick(CLICK_RIGHT, vec2());
    EXPECT_EQ(GemAt(0, 0)->GetState(), CMMObject::STATE_IDLE);
    button->OnClick(CLICK_TOUCH, vec2());
    int pulsing = 0;
    for (int c = 0; c < 3; ++c)
        pulsing += GemAt(0, c)->GetState() == CMMObject::STATE_PULSING ? 1 : 0;
    EXPECT_EQ(pulsing, 1);

    StartOver();
    SetUp();
    Lay({"AAA"});
    Begin();
    Make<CMatchManyMinigame>("Second", m_Scene);
    auto again = Make<CMMShuffleButton>("Shuffle", m_Scene);
    again->OnClick(CLICK_LEFT, vec2());
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(GemAt(0, c)->GetState(), CMMObject::STATE_IDLE) << "two boards: no transformation";
}

} // namespace
} // namespace Kelvo::test
