// The lights-out board: the grid read from the buttons' positions, the
// neighbours a toggle flips, the win, the skip, the finish and the reset.
#include "minigames/library/collection_b/ButtonsMinigame.h"

#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/ToggleButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class LightsOutBoard : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Board = Make<CButtonsMinigame>("Buttons", m_Scene);
        ASSERT_TRUE(m_Board);
        ListActions(m_Board, {"OnFinished"});
    }
    std::shared_ptr<CToggleButton> AddLight(float x, float y, bool on)
    {
        auto button = Make<CToggleButton>("Light" + std::to_string(m_Lights.size()), m_Board);
        button->SetPosition(vec2(x, y));
        button->SetToggledSilent(on);
        m_Lights.push_back(button);
        return button;
    }
    // A square board of lights 100 apart, row by row.
    void AddSquare(int size, const std::vector<bool>& on)
    {
        for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c)
                AddLight(100.0f * static_cast<float>(c), 100.0f * static_cast<float>(r),
                         on[static_cast<size_t>(r * size + c)]);
    }
    std::vector<bool> States() const
    {
        std::vector<bool> states;
        for (const auto& light : m_Lights)
            states.push_back(light->IsToggled());
        return states;
    }
    // Which cells of the grid hold which light: "0 1 -|2 - 3".
    std::string GridText() const
    {
        std::string text;
        for (const auto& row : m_Board->GetButtonGrid()) {
            if (!text.empty())
                text += "|";
            for (size_t c = 0; c < row.size(); ++c) {
                std::string cell = "-";
                for (size_t i = 0; i < m_Lights.size(); ++i)
                    if (row[c] == m_Lights[i])
                        cell = std::to_string(i);
                text += (c ? " " : "") + cell;
            }
        }
        return text;
    }
    size_t FinishedCount() const
    {
        size_t count = 0;
        for (const std::string& entry : MinigameLog())
            count += entry == "OnFinished" ? 1 : 0;
        return count;
    }

    std::shared_ptr<CButtonsMinigame> m_Board;
    std::vector<std::shared_ptr<CToggleButton>> m_Lights;
};

TEST_F(LightsOutBoard, TheGridComesFromThePositionsWithMissingColumnsFilled)
{
    struct SGridCase
    {
        const char* what;
        std::vector<vec2> places;
        const char* grid;
    };
    const SGridCase cases[] = {
        {"closer than 10 share a column", {{0, 0}, {9.5f, 100}}, "0|1"},
        {"10 apart are two rows", {{0, 0}, {0, 10}}, "0|1"},
        {"a column at 200 is added between 100 and 300", {{0, 0}, {100, 0}, {300, 0}}, "0 1 - 2"},
        {"no row is added between 100 and 300", {{0, 0}, {0, 100}, {0, 300}}, "0|1|2"},
        {"a later button takes the cell of an earlier one", {{0, 0}, {3, 4}, {100, 0}}, "1 2"},
        {"no buttons, no grid", {}, ""},
    };
    for (const SGridCase& c : cases) {
        m_Lights.clear();
        StartOver();
        for (const vec2& place : c.places)
            AddLight(place.x, place.y, false);
        m_Board->BuildButtonGrid("CToggleButton", CButtonsMinigame::kCellTolerance);
        EXPECT_EQ(GridText(), c.grid) << c.what;
    }
}

TEST_F(LightsOutBoard, AToggleFlipsTheNeighboursThatExistSilently)
{
    struct SToggleCase
    {
        const char* what;
        size_t toggled;
        std::vector<bool> after;
    };
    const SToggleCase cases[] = {
        {"a corner flips two", 0, {true, true, false, true, false, false, false, false, false}},
        {"an edge flips three", 1, {true, true, true, false, true, false, false, false, false}},
        {"the centre flips four", 4, {false, true, false, true, true, true, false, true, false}},
    };
    for (const SToggleCase& c : cases) {
        m_Lights.clear();
        StartOver();
        AddSquare(3, std::vector<bool>(9, false));
        m_Board->StartMinigame();
        m_Lights[c.toggled]->Toggle();
        EXPECT_EQ(States(), c.after) << c.what;
    }
}

TEST_F(LightsOutBoard, AMissingNeighbourIsPassedOverAndAStrangerChangesNothing)
{
    AddLight(0, 0, false);
    AddLight(100, 0, false);
    AddLight(300, 0, false);
    m_Board->StartMinigame();
    m_Lights[2]->Toggle();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true})) << "the cell at 200 is empty";

    auto stranger = Make<CToggleButton>("Stranger", m_Scene);
    stranger->ConnectTrigger("OnButtonToggled", m_Board, "ButtonToggled");
    stranger->Toggle();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

TEST_F(LightsOutBoard, TheLastLightFinishesOnceAndTheButtonsTakeNoMoreInput)
{
    AddLight(0, 0, true);
    AddLight(100, 0, false);
    AddLight(200, 0, false);
    m_Board->StartMinigame();
    TakeMinigameLog();
    m_Lights[2]->Toggle();
    EXPECT_EQ(States(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(m_Board->IsFinished());
    EXPECT_EQ(FinishedCount(), 1u);
    for (const auto& light : m_Lights)
        EXPECT_TRUE(light->IsNoInput());
}

TEST_F(LightsOutBoard, ASkipSwitchesEveryLightOnAndFinishes)
{
    AddSquare(2, {false, true, false, false});
    m_Board->StartMinigame();
    TakeMinigameLog();
    m_Board->SkipMinigame();
    EXPECT_EQ(States(), std::vector<bool>(4, true));
    EXPECT_TRUE(m_Board->IsFinished());
    EXPECT_EQ(FinishedCount(), 1u);
}

TEST_F(LightsOutBoard, AResetRestoresTheStatesOfTheVeryFirstStart)
{
    AddLight(0, 0, true);
    AddLight(100, 0, false);
    AddLight(200, 0, false);
    m_Board->StartMinigame();
    m_Lights[0]->Toggle();
    m_Board->StopMinigame();
    m_Board->StartMinigame();
    EXPECT_EQ(m_Board->GetResetState(), (std::vector<unsigned>{1, 0, 0})) << "the first start's states only";
    m_Lights[2]->Toggle();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true})) << "connected once: one toggle flips once";
    m_Board->ResetMinigame();
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));

    SetLibraryField(m_Board, "Reset state", "0");
    m_Lights[1]->SetToggledSilent(true);
    m_Board->ResetMinigame();
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false})) << "lights beyond a short list keep their state";
}

TEST_F(LightsOutBoard, ALoadOfARunningBoardWiresItWithoutRecording)
{
    AddLight(0, 0, false);
    AddLight(100, 0, false);
    SetLibraryField(m_Board, "Active", "1");
    m_Board->OnLoad();
    EXPECT_TRUE(m_Board->GetResetState().empty());
    m_Lights[0]->Toggle();
    EXPECT_EQ(States(), (std::vector<bool>{true, true}));
}

// Played as the player meets it: lights clicked through the input queue in
// a map written and read back, saved once after leaving the room and once
// while the board runs.
class LightsOutPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto board = Make<CButtonsMinigame>("Buttons", m_Scene);
        ASSERT_TRUE(board);
        ListActions(board, {"OnFinished"});
        for (int i = 0; i < 4; ++i) {
            auto light = Make<CToggleButton>("Light" + std::to_string(i), board);
            light->SetPosition(At(i) - vec2(25.0f, 25.0f));
            light->SetWidth(50.0f);
            light->SetHeight(50.0f);
        }
        WireRoom(board);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Board = Find<CButtonsMinigame>("Scene.Buttons");
        ASSERT_TRUE(m_Board && m_Board->IsActive());
    }
    static vec2 At(int light) { return {100.0f + 100.0f * static_cast<float>(light), 200.0f}; }
    std::vector<bool> States() const
    {
        std::vector<bool> states;
        for (int i = 0; i < 4; ++i)
            states.push_back(Find<CToggleButton>("Scene.Buttons.Light" + std::to_string(i))->IsToggled());
        return states;
    }

    std::shared_ptr<CButtonsMinigame> m_Board;
};

TEST_F(LightsOutPlay, ClickedLightsFlipTheirNeighboursAcrossSavesUntilAllAreOn)
{
    Click(At(0));
    ASSERT_EQ(States(), (std::vector<bool>{true, true, false, false}));

    Leave();
    SaveAndLoad();
    Enter();
    m_Board = Find<CButtonsMinigame>("Scene.Buttons");
    ASSERT_TRUE(m_Board->IsActive());
    EXPECT_EQ(States(), (std::vector<bool>{true, true, false, false}));

    // Saved while the board runs: the load wires it again.
    SaveAndLoad();
    Enter();
    m_Board = Find<CButtonsMinigame>("Scene.Buttons");
    ASSERT_TRUE(m_Board->IsActive());
    Click(At(3));
    EXPECT_EQ(States(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(m_Board->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    Click(At(1));
    EXPECT_EQ(States(), (std::vector<bool>{true, true, true, true})) << "a finished board takes no input";
}

// Four lights in a square on a panel, all off: each pressed once turns them
// all on, which wins once; a press on the won board flips nothing.
const bool kButtonsPlayed = AddBoardPlay({
    "Buttons",
    [](BoardPlayTest& t) {
        auto board = t.Make<CButtonsMinigame>("Buttons", t.Scene());
        ASSERT_TRUE(board);
        board->SetPosition({100.0f, 100.0f});
        board->SetWidth(300.0f);
        board->SetHeight(300.0f);
        auto panel = t.Placed<CWidget>("Panel", board, {50.0f, 50.0f}, {200.0f, 200.0f});
        t.ListActions(board, {"OnFinished"});
        for (int i = 0; i < 4; ++i) {
            auto light = t.Make<CToggleButton>("Light" + std::to_string(i), panel);
            const float column = static_cast<float>(i % 2);
            const float row = static_cast<float>(i / 2);
            light->SetPosition({25.0f + 100.0f * column, 25.0f + 100.0f * row});
            light->SetWidth(50.0f);
            light->SetHeight(50.0f);
        }
        t.WireRoom(board);
    },
    {"Scene.Buttons", "Scene.Buttons.Panel"},
    [](BoardPlayTest& t) {
        auto lights = [&t](const char* what, const std::string& on) {
            return Kelvo::Test::SPlayStep{what, [&t, on] {
                                              std::string seen;
                                              for (int i = 0; i < 4; ++i)
                                                  seen += t.At<CToggleButton>("Scene.Buttons.Panel.Light" +
                                                                              std::to_string(i))
                                                                  ->IsToggled()
                                                              ? "1"
                                                              : "0";
                                              EXPECT_EQ(seen, on);
                                          }};
        };
        auto press = [&t](int light) {
            return BoardPlayTest::ClickStep(t, "Scene.Buttons.Panel.Light" + std::to_string(light));
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            press(0), lights("the first and its neighbours", "1110"),
            press(1), lights("the lower row", "0011"),
            press(2), lights("the first alone", "1000"),
            press(3), lights("all on", "1111"),
            press(1), lights("a won board flips nothing", "1111"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CButtonsMinigame>("Scene.Buttons")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
