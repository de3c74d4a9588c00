// Match-many as a player meets it inside its hidden-object scene: the launch
// button opens the board, a pair of B is clicked and stays (too few), then
// the column of A beside the pick item is clicked, which finds the scene's
// last item and wins it. Run straight, with a save and a load after
// every click and every few frames of the flight and the win, and with the
// board's holder, the board and its tiles' parent pivoted in their centres,
// and with the location left and entered again after every click; each must
// agree with the straight play's whole state after every settled step and at
// the end.
#include "tests/minigames/library/MatchManySceneFixture.h"

#include "tests/support/PlayScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Kelvo::Test::EPlayRun;
using Kelvo::Test::SPlayTrace;
using Kelvo::Test::SPlayStep;

class MatchManyScenePlay : public HOScenePlayRuns<MatchManySceneFixture>
{
protected:
    static constexpr const char* kTiles = "BoardTarget.Board.Tiles";

    void SaveAndResume() override
    {
        LeaveToSave();
        ASSERT_NO_FATAL_FAILURE(SaveAndReload());
        m_Loaded->Activate();
    }

    // The holders get sizes, so that a pivot in the centre moves them.
    void Size(EPlayRun run)
    {
        const char* paths[] = {"BoardTarget", "BoardTarget.Board", kTiles};
        const vec2 sizes[] = {{400.0f, 300.0f}, {200.0f, 160.0f}, {120.0f, 120.0f}};
        for (int i = 0; i < 3; ++i) {
            auto holder = Find<CWidget>(paths[i]);
            ASSERT_TRUE(holder) << paths[i];
            holder->SetWidth(sizes[i].x);
            holder->SetHeight(sizes[i].y);
        }
        Find<CWidget>("BoardTarget")->SetPosition({100.0f, 200.0f});
        // The templates off the board, where they take no click of the player's.
        for (const char* path : {"BoardTarget.Board.Templates", "BoardTarget.Board.Pick"})
            Find<CWidget>(path)->SetPosition({700.0f, 0.0f});
        if (run == EPlayRun::Pivoted)
            Kelvo::Test::PivotInCentres(*m_Map, {"BoardTarget", "BoardTarget.Board", kTiles}, {37.0f, 23.0f});
    }
    // A click on the gem of the tile, whose group goes or stays.
    SPlayStep ClickGem(int row, int column, bool goes)
    {
        const std::string tile = std::string(kTiles) + ".tile_" + std::to_string(row) + "_" + std::to_string(column);
        return {"click the gem of " + tile, [this, tile, goes] {
                    auto at = Find<CMMTile>(tile);
                    ASSERT_TRUE(at) << tile;
                    std::shared_ptr<CMMObject> gem = at->GetCurrentGem();
                    ASSERT_TRUE(gem) << tile;
                    Click(Kelvo::Test::DrawnCentre(*gem), 0);
                    Play(1);
                    EXPECT_EQ(gem->GetState() != CMMObject::STATE_IDLE, goes) << tile;
                }};
    }
    std::vector<Kelvo::Test::SLeftOutItem> LeftOut() const override { return FoundItemsInput("Scene.Cup"); }
    SPlayTrace Run(EPlayRun run) override
    {
        SCOPED_TRACE(std::string(Kelvo::Test::PlayRunName(run)) + " run");
        Size(run);
        if (HasFatalFailure())
            return {};
        // The found item flies to the list, so the win comes after the pick.
        Refer(m_List, "Item found scenario", MakeEffectScenario("Found"));
        SetField(m_List, "Item fly to inventory", "1");
        m_Scene->StartHoGame();
        Play(2);
        const std::vector<SPlayStep> steps{
            {"click the launch button",
             [this] {
                 auto launch = Find<CHierarchyObject>("Launch");
                 ASSERT_TRUE(launch);
                 Click(Kelvo::Test::DrawnCentre(*launch), 0);
                 Play(1);
                 auto board = Find<CMatchManyMinigame>("BoardTarget.Board");
                 ASSERT_TRUE(board && board->IsGameActive()) << "the launch button opened it";
             }},
            Kelvo::Test::Wait(4, "the board opens"),
            // Two B are too few: nothing goes.
            ClickGem(2, 0, false),
            Kelvo::Test::Wait(10, "nothing leaves"),
            ClickGem(1, 1, true),
            Kelvo::Test::Wait(100, "the pick item is found and the board won"),
        };
        return Traced(steps, run, 20, [this] {
            auto scene = Find<CHOInstance>("Scene");
            EXPECT_TRUE(scene && scene->IsSceneFinished()) << "every item found";
            EXPECT_FALSE(Find<CMatchManyMinigame>("BoardTarget.Board")) << "the won scene removed its board";
            EXPECT_EQ(Heard("On HO Instance Finished"), 1u);
        });
    }
};

TEST_P(MatchManyScenePlay, EndsAsTheStraightPlayDoes)
{
    RunAgainstTheStraightPlay();
}

INSTANTIATE_TEST_SUITE_P(Minigames, MatchManyScenePlay,
                         ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Pivoted, EPlayRun::Reentered),
                         PlayRunTestName);

} // namespace
} // namespace Kelvo::test
