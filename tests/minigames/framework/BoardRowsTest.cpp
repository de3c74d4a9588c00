// Boards laid out by hand: pieces grouped into rows by their y within a
// tolerance, rows sorted top to bottom and each row left to right, in local
// or global positions; a scenario bound to an object plays on it.
#include "minigames/framework/BoardRows.h"

#include "minigames/framework/MinigameObject.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"
#include "tests/minigames/framework/MinigameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class BoardRows : public MinigameTest
{
protected:
    std::shared_ptr<CMinigameObject> Piece(const std::string& name, float x, float y,
                                           const std::shared_ptr<CHierarchyObject>& parent)
    {
        auto piece = Make<CMinigameObject>(name, parent);
        piece->SetPosition(vec2(x, y));
        return piece;
    }
    static std::vector<std::string> RowNames(const ObjectRows<CMinigameObject>& rows)
    {
        std::vector<std::string> names;
        for (const auto& row : rows) {
            std::string line;
            for (const auto& piece : row)
                line += piece->GetName();
            names.push_back(line);
        }
        return names;
    }
};

TEST_F(BoardRows, PiecesWithinTheToleranceShareARowAndRowsSortByPosition)
{
    auto board = Make<CPanel>("Board", m_Scene);
    // The first of a row sets its y: "b" is within the tolerance of "a",
    // "e" is 20 below it and opens a row of its own.
    Piece("a", 0.0f, 0.5f, board);
    Piece("b", 40.0f, 19.9f, board);
    Piece("e", 0.0f, 20.5f, board);
    Piece("d", 50.0f, 60.0f, board);
    auto holder = Piece("c", 80.0f, 10.0f, board);
    Piece("f", 5.0f, 0.0f, holder);

    ObjectRows<CMinigameObject> local;
    GroupObjectsIntoRows(board, local, false);
    EXPECT_EQ(RowNames(local), (std::vector<std::string>{"afbc", "e", "d"}))
        << "a child counts by its position in its parent";

    ObjectRows<CMinigameObject> global;
    GroupObjectsIntoRows(board, global, true);
    EXPECT_EQ(RowNames(global), (std::vector<std::string>{"abcf", "e", "d"}));
}

TEST_F(BoardRows, AScenarioWithATrackIsAimedAtTheObjectAndPlays)
{
    auto target = Make<CPanel>("Target", m_Scene);
    auto empty = Make<CScenario>("Empty", m_Scene);
    EXPECT_FALSE(BindScenarioToObject(empty, target)) << "no track";
    EXPECT_FALSE(empty->IsPlaying());

    auto scenario = Make<CScenario>("Moves", m_Scene);
    auto first = Make<CTrack>("First", scenario);
    auto second = Make<CTrack>("Second", scenario);
    EXPECT_FALSE(BindScenarioToObject(scenario, nullptr));
    ASSERT_TRUE(BindScenarioToObject(scenario, target));
    EXPECT_TRUE(scenario->IsPlaying());
    EXPECT_EQ(first->GetTargetObject(), target);
    EXPECT_EQ(second->GetTargetObject(), target);
}

} // namespace
} // namespace Kelvo::test
