// The maze in play, headless: pieces chosen by wall masks, arrows laid and
// turned by clicks, the walk with its events and sounds, the win on an exit
// holding every key and the return that clears the board.
#include "minigames/library/maze/MazeMinigame.h"

#include "core/engine/interface/MeskServices.h"
#include "logic/actions/MinigameActions.h"
#include "graphics/GfxObject.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kMazeFrame = 1.0f / 60.0f;

// Plays into the minigame log as "sound <name>", among the events.
class CMazeLoggedSounds : public Kelvo::Test::CFakeSoundManager
{
public:
    std::shared_ptr<ISoundInstance> PlaySound(const std::string& name) override
    {
        if (!name.empty())
            MinigameLog().push_back("sound " + name);
        return CFakeSoundManager::PlaySound(name);
    }
};

class Maze : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_SoundManager = m_SoundLog;
        MeskServices().m_Renderer = m_Renderer;
        m_Maze = Make<CMazeMinigame>("Maze", m_Scene);
        ASSERT_TRUE(m_Maze);
        m_Maze->SetWidth(200.0f);
        m_Maze->SetHeight(400.0f);
        ListActions(m_Maze, {"OnFinished", "OnCharacterMoveRight", "OnCharacterMoveDown", "OnCharacterMoveLeft",
                             "OnCharacterMoveUp", "OnCharacterStop", "OnCharacterStartMove", "OnCharacterReturn"});
        for (const char* sound : {"Key collected sound", "Arrow collected sound", "Arrow placed sound",
                                  "Arrow rotated sound", "Bad move sound", "Key spawn sound"})
            SetLibraryField(m_Maze, sound, std::string(sound).substr(0, std::string(sound).find(" sound")));
    }
    void TearDown() override
    {
        MeskServices().m_Renderer.reset();
        MeskServices().m_SoundManager.reset();
        MinigameTest::TearDown();
    }
    // Key and arrow patterns, a character inside the maze and a GO button.
    void MakePlayers()
    {
        m_Key = Make<CPanel>("KeyPattern", m_Scene);
        m_Arrow = Make<CPanel>("ArrowPattern", m_Scene);
        m_Character = Make<CPanel>("Character", m_Maze);
        m_Go = Make<CPanel>("Go", m_Scene);
        Refer(m_Maze, "Key Pattern Object", m_Key);
        Refer(m_Maze, "Arrow Pattern Object", m_Arrow);
        Refer(m_Maze, "Character", m_Character);
        Refer(m_Maze, "GO button", m_Go);
        SetLibraryField(m_Maze, "Character move time", "0");
    }
    void Start(const std::string& board)
    {
        SetLibraryField(m_Maze, "Board", board);
        m_Maze->StartMinigame();
        ASSERT_TRUE(m_Maze->IsActive());
        TakeMinigameLog();
    }
    void Frame(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            m_Map->Update(kMazeFrame);
    }
    std::shared_ptr<CWidget> ArrowOn(int32_t column, int32_t row) const
    {
        return m_Maze->GetCell(column, row)->m_ArrowObject.lock();
    }
    std::shared_ptr<CWidget> KeyOn(int32_t column, int32_t row) const
    {
        return m_Maze->GetCell(column, row)->m_KeyObject.lock();
    }
    std::vector<std::string> PieceImages() const
    {
        std::vector<std::string> names;
        for (const auto& piece : m_Maze->GetPieceImages())
            if (auto image = std::dynamic_pointer_cast<CRecordedDrawable>(piece.lock()))
                names.push_back(image->m_Image);
        return names;
    }

    std::shared_ptr<CMazeLoggedSounds> m_SoundLog = std::make_shared<CMazeLoggedSounds>();
    std::shared_ptr<CRecordingRenderer> m_Renderer = std::make_shared<CRecordingRenderer>();
    std::shared_ptr<CMazeMinigame> m_Maze;
    std::shared_ptr<CPanel> m_Key, m_Arrow, m_Character, m_Go;
};

TEST_F(Maze, PiecesTakeTheTextureOfTheirWallMaskAndCoverTwoAndAHalfCells)
{
    std::vector<std::string> textures;
    for (int mask = 0; mask < 16; ++mask)
        textures.push_back("piece" + std::to_string(mask));
    SetLibraryTexts(m_Maze, "Texture files", textures);
    Start("x0\\n00");
    ASSERT_EQ(m_Maze->GetRowCount(), 4);
    ASSERT_EQ(m_Maze->GetColumnCount(), 2);
    // Row pairs from the top: (0, 0) holds the wall at its bottom left.
    EXPECT_EQ(PieceImages(), (std::vector<std::string>{"piece2", "piece0"}));
    auto first = std::dynamic_pointer_cast<CRecordedDrawable>(m_Maze->GetPieceImages()[0].lock());
    auto second = std::dynamic_pointer_cast<CRecordedDrawable>(m_Maze->GetPieceImages()[1].lock());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->m_Scale, vec2(250.0f, 250.0f));
    EXPECT_EQ(first->m_BlendMode, 1);
    EXPECT_TRUE(first->m_Visible);
    EXPECT_FLOAT_EQ(second->GetTransform().m[3][1], 200.0f);

    // An empty board: two open pieces; a short list leaves higher masks bare.
    SetLibraryTexts(m_Maze, "Texture files", {"open", "m1", "m2"});
    SetLibraryField(m_Maze, "Board", "");
    EXPECT_EQ(PieceImages(), (std::vector<std::string>{"open", "open"}));
    SetLibraryField(m_Maze, "Board", "0x\\n00");
    EXPECT_EQ(PieceImages(), (std::vector<std::string>{"m1", "open"}));
    SetLibraryField(m_Maze, "Board", "00\\n0x");
    EXPECT_EQ(PieceImages(), (std::vector<std::string>{"open", ""})) << "mask 4 lies past the list";
    EXPECT_EQ(m_Maze->GetGfxObjects().size(), 2u) << "the old pieces are gone";
}

TEST_F(Maze, CellsStandObjectsThreeQuartersIntoTheCellAndWidthRebuildsThem)
{
    MakePlayers();
    Start("0c\\nC0");
    EXPECT_EQ(m_Maze->GetCellCentre(1, 1), vec2(175.0f, 175.0f));
    EXPECT_EQ(m_Character->GetPosition(), vec2(75.0f, 275.0f)) << "the second start wins";
    EXPECT_EQ(m_Maze->GetCurrentCell(), m_Maze->GetCell(0, 2));
    SetLibraryField(m_Maze, "Width", "400");
    EXPECT_EQ(m_Maze->GetCellCentre(1, 1), vec2(350.0f, 175.0f));
    EXPECT_EQ(m_Character->GetPosition(), vec2(150.0f, 275.0f));
}

TEST_F(Maze, AnArrowPointsToAKeyCellWalkThenWinsOnTheExit)
{
    MakePlayers();
    Start("ck\\n0f");
    m_Maze->OnClick(CLICK_LEFT, vec2(150.0f, 150.0f));
    std::shared_ptr<CWidget> arrow = ArrowOn(1, 1);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(m_Maze->GetCell(1, 1)->m_ArrowDirection, 1) << "down to the exit";
    EXPECT_FLOAT_EQ(arrow->GetRotation(), 1.5707964f);
    EXPECT_EQ(arrow->GetPosition(), vec2(175.0f, 175.0f));
    EXPECT_EQ(TakeMinigameLog(), (Log{"sound Arrow placed"}));

    m_Go->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCharacterStartMove"}));
    Frame();
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCharacterMoveRight"}));
    EXPECT_EQ(m_Character->GetPosition(), vec2(175.0f, 175.0f));
    Frame();
    EXPECT_EQ(TakeMinigameLog(), (Log{"sound Arrow collected", "sound Key collected", "OnCharacterMoveDown"}));
    EXPECT_FALSE(ArrowOn(1, 1));
    EXPECT_EQ(m_Maze->GetKeysCollected(), 1);
    Frame();
    EXPECT_TRUE(m_Maze->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), (Log{"OnFinished"}));
    Frame(3);
    EXPECT_EQ(MinigameLogOf("OnFinished"), (Log{"OnFinished"}));
}

TEST_F(Maze, AWalkAgainstTheEdgeReturnsAndTheKeyComesBackThoughStillFading)
{
    MakePlayers();
    Start("ck\\n0f");
    std::shared_ptr<CWidget> key = KeyOn(1, 1);
    ASSERT_TRUE(key);
    m_Go->OnClick(CLICK_LEFT, vec2());
    Frame(2);
    EXPECT_EQ(TakeMinigameLog(),
              (Log{"OnCharacterStartMove", "OnCharacterMoveRight", "sound Key collected", "OnCharacterReturn",
                   "sound Bad move"}));
    EXPECT_TRUE(key->IsFading());
    m_Go->OnClick(CLICK_LEFT, vec2());
    EXPECT_TRUE(TakeMinigameLog().empty()) << "GO while returning";
    Frame();
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCharacterMoveLeft"}));
    EXPECT_EQ(m_Character->GetPosition(), vec2(75.0f, 175.0f));
    Frame();
    EXPECT_EQ(TakeMinigameLog(), (Log{"sound Key spawn", "OnCharacterStop"}));
    EXPECT_EQ(m_Maze->GetWalkState(), CMazeMinigame::WALK_IDLE);
    EXPECT_EQ(KeyOn(1, 1), key) << "the same key object";
    Frame(30);
    EXPECT_TRUE(key->IsVisibleInTree()) << "the fade out was stopped, not left to hide it";
    EXPECT_FALSE(key->IsFading());

    // The next attempt counts the key again.
    m_Maze->OnClick(CLICK_LEFT, vec2(150.0f, 150.0f));
    m_Go->OnClick(CLICK_LEFT, vec2());
    Frame(3);
    EXPECT_TRUE(m_Maze->IsFinished());
}

TEST_F(Maze, ClicksOnWallsExitsAndPastTheBoardDoNothing)
{
    MakePlayers();
    Start("cx\\n0f");
    for (const vec2& point : {vec2(150.0f, 150.0f), vec2(150.0f, 250.0f), vec2(250.0f, 150.0f), vec2(50.0f, 450.0f),
                              vec2(-20.0f, 150.0f), vec2(50.0f, -10.0f)}) {
        m_Maze->BoardPressed(point);
        EXPECT_TRUE(TakeMinigameLog().empty()) << point.x << ", " << point.y;
    }
    for (int32_t r = 0; r < m_Maze->GetRowCount(); ++r)
        for (int32_t c = 0; c < m_Maze->GetColumnCount(); ++c)
            EXPECT_FALSE(ArrowOn(c, r)) << c << ", " << r;
}

TEST_F(Maze, ArrowsTurnClockwiseToTheNextOpenNeighbour)
{
    MakePlayers();
    // Start cell (0, 1): right is a wall, down open, left is the edge, up open.
    Start("cx\\n00");
    m_Maze->BoardPressed(vec2(50.0f, 150.0f));
    EXPECT_EQ(m_Maze->GetCell(0, 1)->m_ArrowDirection, 1);
    m_Maze->BoardPressed(vec2(50.0f, 150.0f));
    EXPECT_EQ(m_Maze->GetCell(0, 1)->m_ArrowDirection, 3) << "left is the edge";
    EXPECT_EQ(TakeMinigameLog(), (Log{"sound Arrow placed", "sound Arrow rotated"}));
    m_Maze->BoardPressed(vec2(50.0f, 150.0f));
    EXPECT_EQ(m_Maze->GetCell(0, 1)->m_ArrowDirection, 1) << "past the wall on the right";
    EXPECT_FLOAT_EQ(ArrowOn(0, 1)->GetRotation(), 1.5707964f * 5.0f);
}

TEST_F(Maze, AnArrowOnTheStartSetsTheFirstDirectionAndAnEarlyExitSendsBackWithoutSound)
{
    MakePlayers();
    // Down from the start reaches the exit before the key on the right.
    Start("ck\\nf0");
    m_Maze->BoardPressed(vec2(50.0f, 150.0f));
    EXPECT_EQ(m_Maze->GetCell(0, 1)->m_ArrowDirection, 1);
    TakeMinigameLog();
    m_Go->OnClick(CLICK_LEFT, vec2());
    Frame(2);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCharacterStartMove", "sound Arrow collected", "OnCharacterMoveDown",
                                      "OnCharacterReturn"}));
    Frame(2);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnCharacterMoveUp", "OnCharacterStop"}));
    EXPECT_FALSE(m_Maze->IsFinished());
}

TEST_F(Maze, AKeyPassedTwiceWithinItsFadeCountsOnce)
{
    MakePlayers();
    m_Maze->SetWidth(400.0f);
    m_Maze->SetHeight(600.0f);
    // Right over the key, round a loop of arrows and up over the key again to
    // the exit; the second key lies off the track.
    Start("0f0\\nck0\\nk00");
    auto click = [&](int32_t c, int32_t r, int times) {
        for (int i = 0; i < times; ++i)
            m_Maze->BoardPressed(vec2(100.0f * static_cast<float>(c) + 50.0f, 100.0f * static_cast<float>(r) + 50.0f));
    };
    click(2, 2, 1);
    click(2, 3, 2);
    click(1, 3, 3);
    EXPECT_EQ(m_Maze->GetCell(2, 2)->m_ArrowDirection, 1);
    EXPECT_EQ(m_Maze->GetCell(2, 3)->m_ArrowDirection, 2);
    EXPECT_EQ(m_Maze->GetCell(1, 3)->m_ArrowDirection, 3);
    m_Go->OnClick(CLICK_LEFT, vec2());
    Frame(6);
    EXPECT_EQ(m_Maze->GetCurrentCell(), m_Maze->GetCell(1, 1)) << "on the exit";
    EXPECT_TRUE(KeyOn(1, 2)->IsFading());
    Frame();
    EXPECT_EQ(m_Maze->GetKeysCollected(), 1);
    EXPECT_FALSE(m_Maze->IsFinished());
    EXPECT_EQ(m_Maze->GetWalkState(), CMazeMinigame::WALK_RETURNING);
}

// The maze as the game meets it: a stored map whose room starts it, the
// board clicked and GO pressed through the input queue.
class MazePlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto maze = Make<CMazeMinigame>("Maze", m_Scene);
        ASSERT_TRUE(maze);
        maze->SetWidth(200.0f);
        maze->SetHeight(400.0f);
        auto key = Make<CPanel>("KeyPattern", m_Scene);
        auto arrow = Make<CPanel>("ArrowPattern", m_Scene);
        auto character = Make<CPanel>("Character", maze);
        // The pieces let clicks through to the board under them.
        for (const auto& piece : {key, arrow, character})
            piece->SetNoInput(true);
        auto go = Make<CPanel>("Go", m_Scene);
        go->SetPosition({300.0f, 0.0f});
        go->SetWidth(50.0f);
        go->SetHeight(50.0f);
        // The board first: with the patterns set, a new board in a running
        // map shows its keys at once, and the stored map would carry them.
        SetLibraryField(maze, "Board", "ck\\n0f");
        Refer(maze, "Key Pattern Object", key);
        Refer(maze, "Arrow Pattern Object", arrow);
        Refer(maze, "Character", character);
        Refer(maze, "GO button", go);
        // A button that resets the minigame through the map's reset action.
        auto reset = Make<CPanel>("Reset", m_Scene);
        reset->SetPosition({300.0f, 100.0f});
        reset->SetWidth(50.0f);
        reset->SetHeight(50.0f);
        Refer(Make<CResetMGAction>("OnClick_Reset", reset), "Minigame", maze);
        ListActions(maze, {"OnFinished", "OnCharacterReturn", "OnCharacterStop"});
        WireRoom(maze);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        FindPlayers();
    }
    void FindPlayers()
    {
        m_Maze = Find<CMazeMinigame>("Scene.Maze");
        m_Character = Find<CWidget>("Scene.Maze.Character");
    }
    // The copies of the patterns that stand in the maze.
    size_t Copies(const std::string& name) const
    {
        size_t count = 0;
        for (int i = 0; i < m_Maze->GetChildCount(); ++i)
            count += m_Maze->GetChild(i)->GetName().rfind(name, 0) == 0 ? 1 : 0;
        return count;
    }
    // What the project does before an ordinary save.
    void LeaveToSave()
    {
        m_Map->FinishAnimations(2);
        m_Map->Deactivate();
        m_Map->FinishAnimations(4);
        m_Map->StopObjects();
    }
    void PressGo() { Click({325.0f, 25.0f}); }
    void PressReset() { Click({325.0f, 125.0f}); }

    std::shared_ptr<CMazeMinigame> m_Maze;
    std::shared_ptr<CWidget> m_Character;
};

// The project's leaving before a save plays a walk in progress to its end:
// a walk bound for the edge comes back to the start, so the saved game
// holds the start with every key, and is then won through the queue.
TEST_F(MazePlay, AWalkInProgressWhenTheGameIsSavedEndsAtTheStartAndTheGameIsWonAfterTheLoad)
{
    ASSERT_TRUE(m_Maze && m_Maze->IsActive());
    EXPECT_EQ(Copies("MazeKey "), 1u);
    PressGo();
    EXPECT_EQ(m_Maze->GetWalkState(), CMazeMinigame::WALK_FORWARD);
    Frames(20);
    ASSERT_EQ(m_Maze->GetKeysCollected(), 1) << "the key taken, the edge ahead";

    LeaveToSave();
    SaveAndLoad();
    Enter();
    FindPlayers();
    ASSERT_TRUE(m_Maze->IsActive());
    EXPECT_EQ(m_Maze->GetWalkState(), CMazeMinigame::WALK_IDLE);
    EXPECT_EQ(m_Character->GetPosition(), vec2(75.0f, 175.0f));
    EXPECT_EQ(Copies("MazeKey "), 1u);
    EXPECT_EQ(Copies("MazeArrow "), 0u);

    Click({150.0f, 150.0f});
    ASSERT_TRUE(m_Maze->GetCell(1, 1)->m_ArrowObject.lock());
    EXPECT_EQ(m_Maze->GetCell(1, 1)->m_ArrowDirection, 1) << "down to the exit";
    PressGo();
    Frames(60);
    EXPECT_TRUE(m_Maze->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// A save in the middle of a walk plays it to its end first, however fast the
// character walks: a walk bound for the exit holding every key is won in the
// saved game, with the character on the exit; one bound for the edge has
// come back to the start with every key.
TEST_F(MazePlay, AWalkUnderWayAtASaveIsPlayedToItsEnd)
{
    struct SWalkCase
    {
        const char* moveTime;
        bool arrowDown;
        bool won;
    };
    for (const SWalkCase& c : {SWalkCase{"0.25", true, true}, SWalkCase{"0", true, true},
                               SWalkCase{"0", false, false}}) {
        SCOPED_TRACE(std::string("move time ") + c.moveTime + (c.arrowDown ? ", an arrow down" : ""));
        StartOver();
        SetLibraryField(m_Maze, "Character move time", c.moveTime);
        if (c.arrowDown)
            Click({150.0f, 150.0f});
        PressGo();
        ASSERT_EQ(m_Maze->GetWalkState(), CMazeMinigame::WALK_FORWARD);

        LeaveToSave();
        SaveAndLoad();
        Enter();
        FindPlayers();
        EXPECT_EQ(m_Maze->IsFinished(), c.won);
        EXPECT_EQ(m_Maze->GetWalkState(), CMazeMinigame::WALK_IDLE);
        EXPECT_EQ(m_Character->GetPosition(), c.won ? vec2(175.0f, 275.0f) : vec2(75.0f, 175.0f));
        EXPECT_EQ(Copies("MazeKey "), 1u);
        EXPECT_EQ(Copies("MazeArrow "), 0u);
    }
}

// A reset in the middle of a walk puts the board back as a new game has it:
// the character on the start and every key shown, so the game can still be won.
TEST_F(MazePlay, AResetMidWalkPutsTheCharacterOnTheStartWithEveryKey)
{
    Click({150.0f, 150.0f});
    PressGo();
    Frames(20);
    ASSERT_EQ(m_Maze->GetKeysCollected(), 1) << "over the key";
    PressReset();
    Frames(30);
    EXPECT_EQ(m_Maze->GetWalkState(), CMazeMinigame::WALK_IDLE);
    EXPECT_EQ(m_Character->GetPosition(), vec2(75.0f, 175.0f));
    EXPECT_EQ(m_Maze->GetCurrentCell(), m_Maze->GetCell(0, 1));
    std::shared_ptr<CWidget> key = m_Maze->GetCell(1, 1)->m_KeyObject.lock();
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->IsVisibleInTree());
    EXPECT_EQ(Copies("MazeKey "), 1u);
    EXPECT_EQ(Copies("MazeArrow "), 0u);

    Click({150.0f, 150.0f});
    PressGo();
    Frames(60);
    EXPECT_TRUE(m_Maze->IsFinished());
}

// The save right after entering stores the map as it runs, key copies and
// their spawn effects included: the loaded maze must not show a second key
// that no walk ever picks up.
TEST_F(MazePlay, TheSaveRightAfterEnteringLoadsWithOneKeyPerKeyCell)
{
    ASSERT_EQ(Copies("MazeKey "), 1u);
    SaveAndLoad();
    Enter();
    FindPlayers();
    EXPECT_EQ(Copies("MazeKey "), 1u);
    Click({150.0f, 150.0f});
    PressGo();
    Frames(60);
    EXPECT_TRUE(m_Maze->IsFinished());
    EXPECT_EQ(Copies("MazeKey "), 1u);
}

// A won board holds its picked-up key as the walk left it, hidden and faded
// out, through a save and a load and through a leave and an entry alike.
TEST_F(MazePlay, AWonBoardKeepsItsKeyFadedOutThroughASaveAndALeave)
{
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved and loaded" : "left and entered");
        StartOver();
        Click({150.0f, 150.0f});
        PressGo();
        Frames(60);
        ASSERT_TRUE(m_Maze->IsFinished());
        auto key = m_Maze->GetCell(1, 1)->m_KeyObject.lock();
        ASSERT_TRUE(key);
        ASSERT_FALSE(key->IsVisibleFlagSet());
        ASSERT_EQ(key->GetColor().a, 0.0f) << "the pick-up's fade-out ended";

        if (save) {
            LeaveToSave();
            SaveAndLoad();
        } else {
            Leave();
        }
        Enter();
        FindPlayers();
        ASSERT_TRUE(m_Maze->IsFinished());
        EXPECT_EQ(Copies("MazeKey "), 1u);
        key = m_Maze->GetCell(1, 1)->m_KeyObject.lock();
        ASSERT_TRUE(key);
        EXPECT_FALSE(key->IsVisibleFlagSet());
        EXPECT_EQ(key->GetColor().a, 0.0f);
    }
}

// Leaving the room keeps the arrows laid, pointing as they did; a walk cut
// off by leaving ends as its return does, without them.
TEST_F(MazePlay, ArrowsStayThroughALeaveAndAWalkCutOffByLeavingTakesThem)
{
    Click({150.0f, 150.0f});
    ASSERT_EQ(Copies("MazeArrow "), 1u);
    Leave();
    Enter();
    ASSERT_TRUE(m_Maze->GetCell(1, 1)->m_ArrowObject.lock());
    EXPECT_EQ(m_Maze->GetCell(1, 1)->m_ArrowDirection, 1);
    EXPECT_EQ(Copies("MazeArrow "), 1u);

    // Left, then up: the edge is ahead of the start.
    Click({150.0f, 150.0f});
    Click({150.0f, 150.0f});
    ASSERT_EQ(m_Maze->GetCell(1, 1)->m_ArrowDirection, 3);
    PressGo();
    Frame();
    ASSERT_EQ(m_Maze->GetWalkState(), CMazeMinigame::WALK_FORWARD);
    Leave();
    Enter();
    EXPECT_EQ(m_Maze->GetWalkState(), CMazeMinigame::WALK_IDLE);
    EXPECT_EQ(Copies("MazeArrow "), 0u);
    EXPECT_FALSE(m_Maze->GetCell(1, 1)->m_ArrowObject.lock());
}

// The copies stand in the maze as a straight play leaves them after a leave
// and an entry too: the arrows laid, newest first, over the keys shown when
// the board was set up, which the entry shows anew.
TEST_F(MazePlay, ArrowsKeptThroughALeaveStillStandOverTheKeys)
{
    Click({150.0f, 150.0f});
    auto order = [this] {
        std::vector<std::string> names;
        for (int i = 0; i < m_Maze->GetChildCount(); ++i)
            if (m_Maze->GetChild(i)->GetName().starts_with("Maze"))
                names.push_back(m_Maze->GetChild(i)->GetName().substr(0, 8));
        return names;
    };
    const std::vector<std::string> straight = order();
    ASSERT_EQ(straight, (std::vector<std::string>{"MazeArro", "MazeKey "}));
    Leave();
    Enter();
    EXPECT_EQ(order(), straight);
}

// The player sends the character without arrows, and it walks over the key
// into the board's edge and back; then lays an arrow, turns it round to
// point down to the exit, and sends it again: the arrows laid stay through
// a save, so the walk takes the key and wins.
const bool kMazePlayed = AddBoardPlay({
    "Maze",
    [](BoardPlayTest& t) {
        auto maze = t.Placed<CMazeMinigame>("Maze", t.Scene(), {40.0f, 30.0f}, {200.0f, 400.0f});
        ASSERT_TRUE(maze);
        auto key = t.Make<CPanel>("KeyPattern", t.Scene());
        auto arrow = t.Make<CPanel>("ArrowPattern", t.Scene());
        auto character = t.Make<CPanel>("Character", maze);
        for (const auto& piece : {key, arrow, character})
            piece->SetNoInput(true);
        t.Placed<CPanel>("Go", t.Scene(), {300.0f, 0.0f}, {50.0f, 50.0f});
        SetLibraryField(maze, "Board", "ck\\n0f");
        SetLibraryField(maze, "Character move time", "0.05");
        t.Refer(maze, "Key Pattern Object", key);
        t.Refer(maze, "Arrow Pattern Object", arrow);
        t.Refer(maze, "Character", character);
        t.Refer(maze, "GO button", t.At("Scene.Go"));
        t.ListActions(maze, {"OnFinished"});
        t.WireRoom(maze);
    },
    {"Scene.Maze"},
    [](BoardPlayTest& t) {
        auto onCell = [&t](const char* what) {
            return Kelvo::Test::SPlayStep{what, [&t] { t.Click(t.Point("Scene.Maze", {0.75f, 0.375f})); }};
        };
        auto points = [&t](const char* what, int32_t direction) {
            return Kelvo::Test::SPlayStep{what, [&t, direction] {
                                              auto maze = t.At<CMazeMinigame>("Scene.Maze");
                                              ASSERT_TRUE(maze && maze->GetCell(1, 1));
                                              EXPECT_FALSE(maze->GetCell(1, 1)->m_ArrowObject.expired());
                                              EXPECT_EQ(maze->GetCell(1, 1)->m_ArrowDirection, direction);
                                          }};
        };
        // The save after GO comes in the middle of the walk's first step.
        auto go = [&t](const char* what) {
            return Kelvo::Test::SPlayStep{what, [&t] {
                                              t.ClickOn("Scene.Go");
                                              t.Frame();
                                              EXPECT_EQ(t.At<CMazeMinigame>("Scene.Maze")->GetWalkState(),
                                                        CMazeMinigame::WALK_FORWARD);
                                          }};
        };
        const Kelvo::Test::SPlayStep back{"back on the start, the key shown again", [&t] {
                                              auto maze = t.At<CMazeMinigame>("Scene.Maze");
                                              ASSERT_TRUE(maze && maze->GetCell(1, 1));
                                              EXPECT_EQ(maze->GetWalkState(), CMazeMinigame::WALK_IDLE);
                                              EXPECT_FALSE(maze->IsFinished());
                                              EXPECT_EQ(t.At<CWidget>("Scene.Maze.Character")->GetPosition(),
                                                        maze->GetCellCentre(0, 1));
                                              auto key = maze->GetCell(1, 1)->m_KeyObject.lock();
                                              ASSERT_TRUE(key);
                                              EXPECT_TRUE(key->IsVisibleInTree());
                                          }};
        return std::vector<Kelvo::Test::SPlayStep>{go("GO without arrows: over the key into the edge"),
                                                   Kelvo::Test::Wait(40, "the walk and the way back"),
                                                   back,
                                                   onCell("an arrow laid"),
                                                   points("down to the exit", 1),
                                                   onCell("the arrow turned"),
                                                   points("left", 2),
                                                   onCell("turned again"),
                                                   onCell("and again"),
                                                   points("down again", 1),
                                                   go("GO"),
                                                   Kelvo::Test::Wait(90, "the walk")};
    },
    [](BoardPlayTest& t) {
        auto maze = t.At<CMazeMinigame>("Scene.Maze");
        ASSERT_TRUE(maze);
        EXPECT_TRUE(maze->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
        // The character stays on the exit it won on, through every load.
        EXPECT_EQ(t.At<CWidget>("Scene.Maze.Character")->GetPosition(), maze->GetCellCentre(1, 2));
    },
});

// A skipped board shows its keys taken at once, as a won board does and as
// the next entry shows them.
TEST_F(MazePlay, ASkippedBoardShowsItsKeysTakenBeforeAndAfterAnEntry)
{
    auto key = m_Maze->GetCell(1, 1)->m_KeyObject.lock();
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->IsVisibleFlagSet());
    m_Maze->RequestSkip();
    Frames(2);
    ASSERT_TRUE(m_Maze->IsFinished());
    for (const bool entered : {false, true}) {
        SCOPED_TRACE(entered ? "after a leave and an entry" : "right after the skip");
        if (entered) {
            Leave();
            Enter();
            FindPlayers();
        }
        key = m_Maze->GetCell(1, 1)->m_KeyObject.lock();
        ASSERT_TRUE(key);
        EXPECT_FALSE(key->IsVisibleFlagSet());
        EXPECT_EQ(key->GetColor().a, 0.0f);
        EXPECT_EQ(Copies("MazeKey "), 1u);
    }
}

} // namespace
} // namespace Kelvo::test
