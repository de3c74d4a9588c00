// The picross board: clues from the stage text, lines locked when they match
// the solution, the error cross on a locked tile, the finish after the last
// tile's scenario, skips and resets.
#include "minigames/library/collection_a/PicrossMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/GuidUtils.h"
#include "minigames/framework/MinigameObject.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kPicrossFrame = 1.0f / 60.0f;
constexpr float kPitch = 40.0f;
constexpr float kBoardLeft = 100.0f;
constexpr float kBoardTop = 100.0f;

class Picross : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        SeedRandom(1);
        m_Picross = Make<CPicrossMinigame>("Picross", m_Scene);
        ASSERT_TRUE(m_Picross);
        ListActions(m_Picross, {"OnFinished", "OnTilePressed"});
    }
    // A board of tiles under the minigame, row labels left of it (per row)
    // and column lines above it; every stage uses the one text.
    void MakeBoard(int width, int height, const std::string& stage, int rowLabels = 2, int columnLines = 2)
    {
        SetLibraryField(m_Picross, "Board Width", std::to_string(width));
        SetLibraryField(m_Picross, "Board Height", std::to_string(height));
        for (const char* field : {"Stage definition", "Stage definition 1", "Stage definition 2"})
            SetLibraryField(m_Picross, field, stage);
        // Made bottom row first and right to left: the grouping sorts them.
        for (int r = height - 1; r >= 0; --r) {
            for (int c = width - 1; c >= 0; --c) {
                auto tile = Make<CMinigameObject>("T" + std::to_string(r) + std::to_string(c), m_Picross);
                tile->SetPosition(vec2(kBoardLeft + kPitch * static_cast<float>(c), kBoardTop + kPitch * static_cast<float>(r)));
            }
        }
        m_RowLabels.assign(static_cast<size_t>(height), {});
        for (int r = 0; r < height; ++r)
            for (int i = 0; i < rowLabels; ++i)
                m_RowLabels[static_cast<size_t>(r)].push_back(
                    MakeLabel(20.0f + 30.0f * static_cast<float>(i), kBoardTop + kPitch * static_cast<float>(r)));
        m_ColumnLines.assign(static_cast<size_t>(columnLines), {});
        for (int line = 0; line < columnLines; ++line)
            for (int c = 0; c < width; ++c)
                m_ColumnLines[static_cast<size_t>(line)].push_back(
                    MakeLabel(kBoardLeft + kPitch * static_cast<float>(c), 20.0f + 30.0f * static_cast<float>(line)));
    }
    std::shared_ptr<CLabel> MakeLabel(float x, float y)
    {
        auto label = Make<CLabel>("L" + std::to_string(++m_LabelCount), m_Picross);
        label->SetPosition(vec2(x, y));
        return label;
    }
    std::shared_ptr<CScenario> MakeTileScenario(const std::string& name, float seconds)
    {
        auto scenario = Make<CScenario>(name, m_Scene);
        SetLibraryField(scenario, "Force scenario time", "1");
        SetLibraryField(scenario, "Forced scenario time", std::to_string(seconds));
        Make<CTrack>("Track", scenario);
        return scenario;
    }
    void UseTileScenarios(float seconds)
    {
        Refer(m_Picross, "Show tile scenario", MakeTileScenario("Show", seconds));
        Refer(m_Picross, "Hide tile scenario", MakeTileScenario("Hide", seconds));
    }
    void UseCover()
    {
        m_Cover = Make<CPanel>("Cover", m_Scene);
        Refer(m_Picross, "Cover button", m_Cover);
    }
    void Start()
    {
        m_Picross->StartMinigame();
        ASSERT_TRUE(m_Picross->IsActive());
        TakeMinigameLog();
    }
    void Click(int row, int column)
    {
        const vec2 point(kBoardLeft + kPitch * static_cast<float>(column) + 5.0f,
                         kBoardTop + kPitch * static_cast<float>(row) + 5.0f);
        if (m_Cover)
            m_Cover->OnClick(CLICK_LEFT, point);
        else
            m_Picross->TilePressed(point);
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kPicrossFrame)
            m_Map->Update(kPicrossFrame);
    }
    std::shared_ptr<CPicrossTile> Tile(int row, int column) const { return m_Picross->GetTile(row, column); }
    static std::vector<std::string> LabelTexts(const std::vector<std::shared_ptr<CLabel>>& labels)
    {
        std::vector<std::string> texts;
        for (const auto& label : labels)
            texts.push_back(label->GetText());
        return texts;
    }
    std::vector<std::string> ColumnTexts(size_t line) const { return LabelTexts(m_ColumnLines[line]); }
    // "F" filled, "." empty, lower case when locked; rows joined by "#".
    std::string Board() const
    {
        std::string text;
        for (const auto& row : m_Picross->GetTiles()) {
            if (!text.empty())
                text += "#";
            for (const auto& tile : row)
                text += tile->IsFilled() ? (tile->IsLocked() ? 'f' : 'F') : (tile->IsLocked() ? ',' : '.');
        }
        return text;
    }

    std::shared_ptr<CPicrossMinigame> m_Picross;
    std::shared_ptr<CPanel> m_Cover;
    std::vector<std::vector<std::shared_ptr<CLabel>>> m_RowLabels;
    std::vector<std::vector<std::shared_ptr<CLabel>>> m_ColumnLines;
    int m_LabelCount = 0;
};

using TextList = std::vector<std::string>;

TEST_F(Picross, TheTwoCrossesOfASmallBoardFinishItOnceAfterTheSecondPress)
{
    MakeBoard(3, 2, "X.X#...");
    UseTileScenarios(0.1f);
    UseCover();
    Start();

    EXPECT_EQ(LabelTexts(m_RowLabels[0]), (TextList{"1", "1"}));
    EXPECT_EQ(LabelTexts(m_RowLabels[1]), (TextList{"", "0"}));
    EXPECT_EQ(ColumnTexts(0), (TextList{"", "", ""}));
    EXPECT_EQ(ColumnTexts(1), (TextList{"1", "0", "1"}));
    EXPECT_EQ(Board(), ".,.#,,,") << "the empty row and the empty middle column lock at the start";

    Click(0, 0);
    EXPECT_EQ(MinigameLogOf("OnTilePressed"), Log{"OnTilePressed"});
    EXPECT_EQ(Board(), "f,.#,,,") << "the press locks the first column";
    Run(kPicrossFrame);
    EXPECT_FALSE(m_Picross->IsFinished());

    Click(0, 2);
    EXPECT_EQ(Board(), "f,f#,,,");
    EXPECT_FALSE(m_Picross->IsFinished()) << "not at the click";
    Run(kPicrossFrame);
    EXPECT_TRUE(m_Picross->IsFinished()) << "locking rewound the tile's scenario: the next update finishes";
    EXPECT_EQ(m_Picross->GetActiveStageNo(), 1);
    Run(0.2f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Under a turn the grid no longer runs along the screen's axes: the click at
// a point drawn inside a tile must still find that tile.
TEST_F(Picross, AClickOnATurnedBoardFillsTheTileDrawnUnderIt)
{
    // Every tile filled in the solution: one filled tile completes no line.
    MakeBoard(3, 2, "XXX#XXX");
    UseCover();
    m_Picross->SetRotation(0.3f);
    Start();
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const std::string name = "Scene.Picross.T" + std::to_string(row) + std::to_string(column);
            auto tile = Find<CMinigameObject>(name);
            ASSERT_TRUE(tile);
            const bool before = Tile(row, column)->IsFilled();
            m_Cover->OnClick(CLICK_LEFT, Kelvo::Test::DrawnPoint(*tile, {0.05f, 0.05f}));
            EXPECT_NE(Tile(row, column)->IsFilled(), before) << name;
            m_Cover->OnClick(CLICK_LEFT, Kelvo::Test::DrawnPoint(*tile, {0.05f, 0.05f}));
            EXPECT_EQ(Tile(row, column)->IsFilled(), before) << name << " back";
        }
    }
}

TEST_F(Picross, AClickOnATileStillChangingIsIgnored)
{
    MakeBoard(3, 2, "XXX#X.X");
    UseTileScenarios(0.5f);
    Start();
    Click(1, 0);
    Click(1, 0);
    EXPECT_TRUE(Tile(1, 0)->IsFilled()) << "the second click came while the tile's scenario played";
    EXPECT_TRUE(Tile(1, 0)->IsChangeScenarioRunning());
    EXPECT_EQ(MinigameLogOf("OnTilePressed"), Log{"OnTilePressed"});
    Run(0.5f + 2 * kPicrossFrame);
    EXPECT_FALSE(Tile(1, 0)->IsChangeScenarioRunning());
    Click(1, 0);
    EXPECT_FALSE(Tile(1, 0)->IsFilled());
}

TEST_F(Picross, ALockedTileShowsTheCrossWhichIsGoneAfterOneAndAHalfSeconds)
{
    MakeBoard(3, 2, "X.X#...");
    auto cross = Make<CPanel>("Cross", m_Scene);
    cross->SetVisible(false);
    Refer(m_Picross, "Cross object", cross);
    SetLibraryField(m_Picross, "Error sound", "Wrong");
    auto sounds = std::make_shared<Kelvo::Test::CFakeSoundManager>();
    MeskServices().m_SoundManager = sounds;
    Start();

    Click(1, 1);
    MeskServices().m_SoundManager.reset();
    EXPECT_EQ(sounds->Held(), "Wrong");
    EXPECT_TRUE(cross->IsVisibleFlagSet());
    EXPECT_EQ(cross->GetGlobalPosition(), Tile(1, 1)->GetGlobalPosition());
    EXPECT_TRUE(MinigameLogOf("OnTilePressed").empty()) << "a locked tile takes no press";
    Run(1.4f);
    EXPECT_TRUE(cross->IsVisibleFlagSet());
    Run(0.1f + kPicrossFrame);
    EXPECT_FALSE(cross->IsVisibleFlagSet());
    EXPECT_EQ(Board(), ".,.#,,,");
}

TEST_F(Picross, CluesKeepTheLastRunsAndShowZeroForEmptyLines)
{
    struct SCase
    {
        const char* what;
        std::string stage;
        int width;
        TextList row0;
        TextList bottomLine;
    };
    const std::vector<SCase> cases = {
        {"more runs than labels keep the rightmost", "X.X.X#XXXXX", 5, {"1", "1"}, {"2", "1", "2", "1", "2"}},
        {"newline characters end rows too", "XX..\nX..X", 4, {"", "2"}, {"2", "1", "0", "1"}},
        {"an escaped newline ends a row", "...X\\n.X..", 4, {"", "1"}, {"0", "1", "0", "1"}},
        {"cells the text leaves out stay filled", "X", 2, {"", "2"}, {"2", "2"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        m_LabelCount = 0;
        MakeBoard(c.width, 2, c.stage);
        Start();
        EXPECT_EQ(LabelTexts(m_RowLabels[0]), c.row0);
        EXPECT_EQ(ColumnTexts(1), c.bottomLine);
    }
}

TEST_F(Picross, StageTextsReadRowsAndSkippedRows)
{
    const std::vector<std::vector<bool>> expected = {{true, false}, {}, {false, true, true}};
    EXPECT_EQ(ReadPicrossStage("Xa##.xX"), expected);
    EXPECT_EQ(ReadPicrossStage("Xa#\n\\n.xX").size(), 4u);
    EXPECT_EQ(ReadPicrossStage("\\"), (std::vector<std::vector<bool>>{{false}})) << "a lone backslash is a cell";
}

TEST_F(Picross, MapDataPastTheBoardDoesNothing)
{
    // A text wider and taller than the board, one label line too few above
    // it and one row without labels: set-up and clicks stay on the board.
    MakeBoard(2, 2, "XXXX#XXXX#XXXX", 1, 0);
    m_RowLabels[1][0]->SetPosition(vec2(20.0f, 500.0f));
    SetLibraryField(m_Picross, "Active Stage No", "7");
    Start();
    EXPECT_TRUE(m_Picross->IsBoardBuilt());
    m_Picross->TilePressed(vec2(1.0e9f, 1.0e9f));
    m_Picross->TilePressed(vec2(kBoardLeft - 1.0f, kBoardTop));
    Click(0, 0);
    EXPECT_EQ(MinigameLogOf("OnTilePressed"), Log{"OnTilePressed"});
}

TEST_F(Picross, ABoardUnderTwoByTwoOrWithoutPitchTakesNoClick)
{
    struct SCase
    {
        const char* what;
        int width;
        int height;
        bool stacked;
    };
    const std::vector<SCase> cases = {
        {"one row", 3, 1, false},
        {"one column", 1, 3, false},
        {"tiles on one spot", 2, 2, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        MakeBoard(c.width, c.height, "XXX#XXX#XXX");
        Start();
        if (c.stacked)
            for (const auto& row : m_Picross->GetTiles())
                for (const auto& tile : row)
                    tile->SetGlobalPosition(vec2(kBoardLeft, kBoardTop));
        Click(0, 0);
        EXPECT_TRUE(MinigameLogOf("OnTilePressed").empty());
    }
}

TEST_F(Picross, ASkipLocksEveryLineThenAnimatesTheSolutionAndTheFinishFollows)
{
    MakeBoard(3, 2, "X.X#.X.");
    UseTileScenarios(0.2f);
    Start();
    Click(0, 0);
    Click(0, 1);
    Run(0.3f);
    m_Picross->SkipMinigame();
    EXPECT_EQ(Board(), "f,f#,f,");
    EXPECT_FALSE(m_Picross->IsFinished()) << "the tiles still animate";
    EXPECT_TRUE(Tile(1, 0)->IsChangeScenarioRunning()) << "a tile already right animates too";
    Run(0.2f + 2 * kPicrossFrame);
    EXPECT_TRUE(m_Picross->IsFinished());
}

TEST_F(Picross, AResetEmptiesAndUnlocksTheBoardOnlyWhileActiveAndStagesCycle)
{
    MakeBoard(2, 2, "X.#.X");
    Start();
    Click(0, 1);
    Click(1, 0);
    ASSERT_EQ(Board(), ".F#F.");
    m_Picross->ResetMinigame();
    EXPECT_EQ(Board(), "..#..");

    m_Picross->StopMinigame();
    Click(0, 0);
    EXPECT_FALSE(Tile(0, 0)->IsFilled()) << "no press while inactive";
    std::vector<int> stages;
    for (int round = 0; round < 3; ++round) {
        StartOver();
        SetLibraryField(m_Picross, "Active Stage No", std::to_string(round));
        MakeBoard(2, 2, "X.#.X");
        Start();
        Click(0, 0);
        Click(1, 1);
        Run(kPicrossFrame);
        ASSERT_TRUE(m_Picross->IsFinished());
        stages.push_back(m_Picross->GetActiveStageNo());
    }
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 0}));
}

TEST_F(Picross, TheFirstInitialisationShufflesTheStagesWithTheirHelpImages)
{
    // Draws 1 and 1: stage 1 swaps with 0, then stage 2 with 1.
    SeedRandom(5);
    MakeBoard(2, 2, "X.#..");
    std::vector<std::shared_ptr<CPanel>> images;
    const char* definitions[] = {"Stage definition", "Stage definition 1", "Stage definition 2"};
    const char* helps[] = {"Help Image", "Help Image 1", "Help Image 2"};
    for (int i = 0; i < CPicrossMinigame::kStageCount; ++i) {
        images.push_back(Make<CPanel>("Help" + std::to_string(i), m_Scene));
        SetLibraryField(m_Picross, definitions[i], "stage" + std::to_string(i));
        Refer(m_Picross, helps[i], images.back());
    }
    Start();
    // Each definition still travels with its own image, and only stage 0's shows.
    std::string order;
    for (int i = 0; i < CPicrossMinigame::kStageCount; ++i) {
        const std::string& text = m_Picross->GetStageDefinition(i);
        ASSERT_EQ(text.size(), 6u);
        order += text[5];
        const auto& image = images[static_cast<size_t>(text[5] - '0')];
        EXPECT_EQ(LibraryField(m_Picross, helps[i])->GetText(), GuidToString(image->GetGUID())) << text;
        EXPECT_EQ(image->IsVisibleFlagSet(), i == 0) << text;
    }
    EXPECT_EQ(order, "120");
}

TEST_F(Picross, ABoardStartedBeforeASaveKeepsItsTilesAfterTheLoadAndIsWonByClicks)
{
    MakeBoard(3, 2, "X.X#...");
    UseTileScenarios(0.1f);
    UseCover();
    m_Cover->SetPosition(vec2(kBoardLeft, kBoardTop));
    m_Cover->SetWidth(3.0f * kPitch);
    m_Cover->SetHeight(2.0f * kPitch);
    WireRoom(m_Picross);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    m_Picross = Find<CPicrossMinigame>("Scene.Picross");
    ASSERT_TRUE(m_Picross && m_Picross->IsActive());
    auto tileAt = [](int row, int column) {
        return vec2(kBoardLeft + kPitch * static_cast<float>(column) + 5.0f,
                    kBoardTop + kPitch * static_cast<float>(row) + 5.0f);
    };
    MinigamePlayTest::Click(tileAt(0, 0));
    Frames(12);
    ASSERT_EQ(Board(), "f,.#,,,");

    SaveAndLoad();
    Enter();
    m_Picross = Find<CPicrossMinigame>("Scene.Picross");
    ASSERT_TRUE(m_Picross);
    EXPECT_FALSE(LibraryField(m_Picross, "FirstTimeStarted")->GetBoolValue());
    EXPECT_TRUE(m_Picross->IsActive());
    EXPECT_EQ(Board(), "f,.#,,,") << "the filled tile and the locked lines stay";
    TakeMinigameLog();
    MinigamePlayTest::Click(tileAt(0, 2));
    Frames(12);
    EXPECT_EQ(Board(), "f,f#,,,");
    EXPECT_TRUE(m_Picross->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// A board of three by two in its own container, its clues and a cover over
// it inside: a wrong tile filled and emptied again, a locked tile refused
// with the cross, then the last tiles, won after their scenarios.
const bool kPicrossPlayed = AddBoardPlay({
    "Picross",
    [](BoardPlayTest& t) {
        auto picross = t.Placed<CPicrossMinigame>("Picross", t.Scene(), {50.0f, 50.0f}, {400.0f, 300.0f});
        auto board = t.Placed<CWidget>("Board", picross, {100.0f, 100.0f}, {3.0f * kPitch, 2.0f * kPitch});
        SetLibraryField(picross, "Board Width", "3");
        SetLibraryField(picross, "Board Height", "2");
        for (const char* field : {"Stage definition", "Stage definition 1", "Stage definition 2"})
            SetLibraryField(picross, field, "X.X#XX.");
        t.Refer(picross, "Board", board);
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                const vec2 at(kPitch * static_cast<float>(c), kPitch * static_cast<float>(r));
                t.Placed<CMinigameObject>("T" + std::to_string(r) + std::to_string(c), board, at, {kPitch, kPitch});
            }
            auto label = t.Make<CLabel>("R" + std::to_string(r), board);
            label->SetPosition({-40.0f, kPitch * static_cast<float>(r)});
        }
        for (int c = 0; c < 3; ++c) {
            for (int line = 0; line < 2; ++line) {
                auto label = t.Make<CLabel>("C" + std::to_string(c) + std::to_string(line), board);
                label->SetPosition({kPitch * static_cast<float>(c), -70.0f + 30.0f * static_cast<float>(line)});
            }
        }
        auto cover = t.Make<CPanel>("Cover", board);
        cover->SetWidth(3.0f * kPitch);
        cover->SetHeight(2.0f * kPitch);
        t.Refer(picross, "Cover button", cover);
        auto cross = t.Make<CPanel>("Cross", t.Scene());
        cross->SetNoInput(true);
        cross->SetVisible(false);
        t.Refer(picross, "Cross object", cross);
        t.Refer(picross, "Show tile scenario", t.MakeTimedScenario("Show", 0.1f));
        t.Refer(picross, "Hide tile scenario", t.MakeTimedScenario("Hide", 0.1f));
        t.ListActions(picross, {"OnFinished", "OnTilePressed"});
        t.WireRoom(picross);
    },
    {"Scene.Picross", "Scene.Picross.Board"},
    [](BoardPlayTest& t) {
        auto tile = [](int r, int c) { return "Scene.Picross.Board.T" + std::to_string(r) + std::to_string(c); };
        // "F" filled, "." empty, lower case when locked; rows joined by "#".
        // "F" filled, "." empty, lower case when locked; rows joined by "#".
        auto board = [&t](const char* what, std::string expected, size_t presses) {
            return Kelvo::Test::SPlayStep{what, [&t, expected, presses] {
                                              auto picross = t.At<CPicrossMinigame>("Scene.Picross");
                                              std::string text;
                                              for (int r = 0; r < 2; ++r) {
                                                  text += r ? "#" : "";
                                                  for (int c = 0; c < 3; ++c) {
                                                      auto piece = picross->GetTile(r, c);
                                                      text += piece->IsFilled() ? (piece->IsLocked() ? 'f' : 'F')
                                                                                : (piece->IsLocked() ? ',' : '.');
                                                  }
                                              }
                                              EXPECT_EQ(text, expected);
                                              EXPECT_EQ(MinigameLogOf("OnTilePressed").size(), presses);
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, tile(0, 0)),
            Kelvo::Test::Wait(10, "the tile's scenario"),
            BoardPlayTest::ClickStep(t, tile(0, 1)),
            Kelvo::Test::Wait(10, "the tile's scenario"),
            board("a wrong tile filled", "FF.#...", 2),
            BoardPlayTest::ClickStep(t, tile(0, 1)),
            Kelvo::Test::Wait(10, "the tile's scenario"),
            BoardPlayTest::ClickStep(t, tile(1, 0)),
            Kelvo::Test::Wait(10, "the tile's scenario"),
            board("the first column locks", "f..#f..", 4),
            {"a locked tile takes no press and shows the cross",
             [&t, tile] {
                 t.ClickOn(tile(0, 0));
                 EXPECT_EQ(MinigameLogOf("OnTilePressed").size(), 4u);
                 EXPECT_TRUE(t.At<CPanel>("Scene.Cross")->IsVisibleFlagSet());
             }},
            Kelvo::Test::Wait(100, "the cross fades"),
            BoardPlayTest::ClickStep(t, tile(1, 1)),
            Kelvo::Test::Wait(10, "the tile's scenario"),
            BoardPlayTest::ClickStep(t, tile(0, 2)),
            Kelvo::Test::Wait(10, "the last tile's scenario"),
        };
    },
    [](BoardPlayTest& t) {
        auto picross = t.At<CPicrossMinigame>("Scene.Picross");
        EXPECT_TRUE(picross->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
        EXPECT_EQ(MinigameLogOf("OnTilePressed").size(), 6u);
        EXPECT_FALSE(t.At<CPanel>("Scene.Cross")->IsVisibleFlagSet());
        // Read from the tiles' own flags: a won board is not built again after a load.
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                bool filled = false;
                auto piece = t.At<CMinigameObject>("Scene.Picross.Board.T" + std::to_string(r) + std::to_string(c));
                ASSERT_TRUE(piece) << r << c;
                piece->GetStateFlag(0, filled);
                EXPECT_EQ(filled, r == 0 ? c != 1 : c != 2) << r << c;
            }
        }
    },
});

} // namespace
} // namespace Kelvo::test
