// A hidden-object scene whose linked match-many board is a 3 x 3 grid with a
// column of A among B and a pick item laid at the start in the top left
// tile; a launch button opens and closes the board. The map can be saved
// and loaded as the project does it.
#pragma once

#include "core/base/Random.h"
#include "minigames/library/minigames_xi/match_many/MMGem.h"
#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"
#include "minigames/library/minigames_xi/match_many/MMLaunchButton.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"
#include "tests/minigames/framework/HOSceneSaveSupport.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kelvo::test {

class MatchManySceneFixture : public HOSceneSaveTest
{
protected:
    void SetUp() override
    {
        HOSceneSaveTest::SetUp();
        SeedRandom(11);
        m_List = MakeList();
        m_Scene = MakeScene("Scene", 1);
        SetField(m_Scene, "Built in location", "1");
        MakeItem("Cup", "Cup", m_Scene);
        auto target = Make<CWidget>("BoardTarget", "CWidget");
        m_Board = Make<CMatchManyMinigame>("Board", "CMatchManyMinigame", target);
        auto templates = Make<CWidget>("Templates", "CWidget", m_Board);
        auto garbage = Make<CWidget>("Garbage", "CWidget", m_Board);
        auto tiles = Make<CWidget>("Tiles", "CWidget", m_Board);
        auto a = Make<CMMGem>("A", "CMMGem", templates);
        auto b = Make<CMMGem>("B", "CMMGem", templates);
        auto pick = Make<CMMHOPickItem>("Pick", "CMMHOPickItem", m_Board);
        ASSERT_TRUE(m_Board && a && b && tiles && garbage && pick);
        SetField(a, "Texture stage 0", "a.png");
        SetField(b, "Texture stage 0", "b.png");
        SetField(pick, "Texture stage 0", "pick.png");
        // As a map's load leaves them: a piece that flies off has its body.
        a->OnLoad();
        b->OnLoad();
        pick->OnLoad();
        Refer(m_Board, "Gem templates", templates);
        Refer(m_Board, "Garbage", garbage);
        Refer(m_Board, "HO item template", pick);
        m_Win = MakeEffectScenario("Win");
        ASSERT_TRUE(m_Win);
        Refer(m_Board, "Win scenario", m_Win);
        // A column of A among B, 40 px apart; the top left tile gets a pick
        // item when the board starts.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                auto tile = Make<CMMTile>("tile_" + std::to_string(r) + "_" + std::to_string(c), "CMMTile", tiles);
                tile->SetPosition(vec2(static_cast<float>(c) * 40.0f, static_cast<float>(r) * 40.0f));
                tile->SetWidth(40.0f);
                tile->SetHeight(40.0f);
                Refer(tile, "Gem", c == 1 ? a : b);
                if (r == 0 && c == 0) {
                    SetField(tile, "Is HO generation point", "1");
                    SetField(tile, "HOPickItem generate at start", "1");
                }
                tile->OnLoad();
            }
        m_Board->OnLoad();
        LinkScene(m_Scene, target);
        auto launch = Make<CMMLaunchButton>("Launch", "CMMLaunchButton");
        ASSERT_TRUE(launch);
        launch->SetPosition(vec2(300.0f, 0.0f));
        launch->SetWidth(50.0f);
        launch->SetHeight(50.0f);
        m_Map->Activate();
        Frame();
        HOJournal().clear();
    }
    // The map saved and loaded; the scene and the board, while it stands,
    // found again.
    void SaveAndReload()
    {
        m_List.reset();
        m_Scene.reset();
        m_Board.reset();
        m_Win.reset();
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
        m_List = Find<CHOInventory>("List");
        m_Scene = Find<CHOInstance>("Scene");
        m_Board = Find<CMatchManyMinigame>("BoardTarget.Board");
        ASSERT_TRUE(m_Scene);
    }
    std::shared_ptr<CMMTile> Tile(int row, int column) const
    {
        return m_Board->GetGrid().at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
    }

    std::shared_ptr<CHOInventory> m_List;
    std::shared_ptr<CHOInstance> m_Scene;
    std::shared_ptr<CMatchManyMinigame> m_Board;
    std::shared_ptr<CScenario> m_Win;
};

} // namespace Kelvo::test
