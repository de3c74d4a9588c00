// The relief puzzle: its board on the renderer, piece moves, the shuffle,
// the saved arrangement, and a scene's puzzle played by taps and drags.
#include "core/base/MatrixMath.h"
#include "core/base/Random.h"
#include "core/engine/interface/MeskServices.h"
#include "core/engine/interface/IPortingManager.h"
#include "game/hidden_object/HOReliefMinigame.h"
#include "game/hidden_object/ReliefSaveString.h"
#include "sound/interface/ISoundManager.h"
#include "tests/support/HOTestSupport.h"
#include "tests/support/MapForms.h"
#include "tests/widgets/input/RecordingRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

// Notes "sound <name>".
class CReliefSounds : public ISoundManager
{
public:
    void SetActive(bool) override {}
    bool CollectScriptFileNames(const std::string&, std::vector<std::string>&) override { return true; }
    std::shared_ptr<ISoundInstance> PlaySound(const std::string& name) override
    {
        HOJournal().push_back("sound " + name);
        return {};
    }
};

const CCornerDrawable& DrawnPiece(const CHOReliefMinigame::PiecePtr& piece)
{
    return dynamic_cast<const CCornerDrawable&>(*piece->m_Image);
}

vec2 Translation(const matrix4& transform)
{
    return {MatrixElement(transform, 12), MatrixElement(transform, 13)};
}

class HOReliefTest : public HOTest
{
protected:
    void SetUp() override
    {
        HOTest::SetUp();
        MeskServices().m_Renderer = m_Renderer;
        MeskServices().m_SoundManager = m_Sounds;
        SeedRandom(1);
    }
    void TearDown() override
    {
        HOTest::TearDown();
        CHOReliefPiece::SetMotionSettings(200.0f, 1.5f);
    }

    // A puzzle of the size with its fields set before it loads.
    std::shared_ptr<CHOReliefMinigame> MakeRelief(float width, float height,
                                                  const std::vector<std::pair<std::string, std::string>>& fields = {})
    {
        auto relief = Make<CHOReliefMinigame>("Relief" + std::to_string(++m_Made), "CHOReliefMinigame");
        relief->SetWidth(width);
        relief->SetHeight(height);
        for (const auto& [name, value] : fields)
            SetField(relief, name, value);
        relief->OnLoad();
        return relief;
    }
    // For each piece in board order, whether it lies in its home cell.
    static std::string HomeFlags(const CHOReliefMinigame& relief)
    {
        std::string flags;
        for (const auto& piece : relief.GetPieces()) {
            const vec2 home = relief.HomePosition(piece->m_HomeColumn, piece->m_HomeRow);
            flags += piece->m_Position.x == home.x && piece->m_Position.y == home.y ? 'H' : '.';
        }
        return flags;
    }

    int m_Made = 0;
    std::shared_ptr<CCornerRenderer> m_Renderer = std::make_shared<CCornerRenderer>();
    std::shared_ptr<CReliefSounds> m_Sounds = std::make_shared<CReliefSounds>();
};

TEST_F(HOReliefTest, TheDefaultBoardCutsThePictureIntoCellsWithGaps)
{
    auto relief = MakeRelief(400.0f, 300.0f, {{"Relief Image", "picture.png"}});
    const auto& pieces = relief->GetPieces();
    ASSERT_EQ(pieces.size(), 12u);
    for (const auto& piece : pieces) {
        SCOPED_TRACE(std::to_string(piece->m_HomeColumn) + "," + std::to_string(piece->m_HomeRow));
        const CCornerDrawable& drawn = DrawnPiece(piece);
        EXPECT_EQ(piece->m_CellWidth, 100.0f);
        EXPECT_EQ(piece->m_CellHeight, 100.0f);
        EXPECT_EQ(drawn.m_Scale.x, 98.0f);
        EXPECT_EQ(drawn.m_Scale.y, 98.0f);
        EXPECT_EQ(drawn.m_Image, "picture.png");
        const vec2 at = Translation(piece->m_Image->GetTransform());
        EXPECT_EQ(at.x, 1.0f + 100.0f * static_cast<float>(piece->m_HomeColumn));
        EXPECT_EQ(at.y, 1.0f + 100.0f * static_cast<float>(piece->m_HomeRow));
    }
    EXPECT_EQ(pieces[1]->m_HomeColumn, 1);
    EXPECT_EQ(pieces[4]->m_HomeRow, 1) << "row-major order";
    const CCornerDrawable& second = DrawnPiece(pieces[1]);
    EXPECT_FLOAT_EQ(second.m_Corners[0].x, 0.25f + 1.0f / 400.0f);
    EXPECT_FLOAT_EQ(second.m_Corners[1].x, 0.5f - 1.0f / 400.0f);
    EXPECT_FLOAT_EQ(second.m_Corners[0].y, 1.0f / 300.0f);
    EXPECT_FLOAT_EQ(second.m_Corners[2].y, 1.0f / 3.0f - 1.0f / 300.0f);
    EXPECT_TRUE(relief->IsSolved());

    // A wider gap in the editor lays every piece out again, home.
    relief->GetPieces()[0]->SetPosition({150.0f, 150.0f});
    SetField(relief, "Space", "10");
    relief->NotifyPropertyChanged(relief->GetTypeInfo()->FindField("Space"));
    EXPECT_EQ(DrawnPiece(pieces[0]).m_Scale.x, 90.0f);
    EXPECT_EQ(Translation(pieces[0]->m_Image->GetTransform()).x, 5.0f);
}

TEST_F(HOReliefTest, NewPieceCountsRebuildTheBoard)
{
    auto relief = MakeRelief(400.0f, 300.0f);
    SetField(relief, "Horizontal Pieces", "2");
    relief->NotifyPropertyChanged(relief->GetTypeInfo()->FindField("Horizontal Pieces"));
    EXPECT_EQ(relief->GetPieces().size(), 6u);
    EXPECT_EQ(relief->GetDrawList().size(), 6u);
    SetField(relief, "Vertical Pieces", "0");
    relief->NotifyPropertyChanged(relief->GetTypeInfo()->FindField("Vertical Pieces"));
    EXPECT_TRUE(relief->GetPieces().empty()) << "no board without rows";
    EXPECT_FALSE(relief->FindPieceAtCell(0, 0));
}

TEST_F(HOReliefTest, MovesTakeAtMostTheLongestMoveTime)
{
    CHOReliefPiece::SetMotionSettings(200.0f, 1.5f);
    CHOReliefPiece piece;
    piece.m_CellWidth = 100.0f;
    piece.m_CellHeight = 100.0f;
    piece.m_Image = std::make_shared<CCornerDrawable>();
    piece.SetPosition({0.0f, 0.0f});
    piece.MoveTo({600.0f, 0.0f});
    EXPECT_EQ(piece.m_Speed, 400.0f);
    bool arrived = false;
    piece.Step(0.75f, arrived);
    EXPECT_FALSE(arrived);
    EXPECT_FLOAT_EQ(piece.m_Position.x, 300.0f);
    // Halfway the piece is drawn 1.25 times its size about its centre.
    const matrix4& drawn = piece.m_Image->GetTransform();
    EXPECT_FLOAT_EQ(MatrixElement(drawn, 0), 1.25f);
    EXPECT_FLOAT_EQ(MatrixElement(drawn, 12), 350.0f - 62.5f);
    piece.Step(0.75f, arrived);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(piece.m_Moving);
    EXPECT_EQ(piece.m_Position.x, 600.0f);
    EXPECT_FLOAT_EQ(MatrixElement(piece.m_Image->GetTransform(), 0), 1.0f);

    piece.MoveTo({600.0f, 100.0f});
    EXPECT_EQ(piece.m_Speed, 200.0f) << "short moves run at the minimum speed";
    arrived = false;
    piece.Step(0.5f, arrived);
    EXPECT_TRUE(arrived);

    CHOReliefPiece::SetMotionSettings(0.5f, 0.05f);
    EXPECT_EQ(CHOReliefPiece::GetMinimumSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(CHOReliefPiece::GetMaximumMoveTime(), 0.1f);
}

TEST_F(HOReliefTest, SwapsWaitForMovingPieces)
{
    auto a = std::make_shared<CHOReliefPiece>();
    auto b = std::make_shared<CHOReliefPiece>();
    a->SetPosition({0.0f, 0.0f});
    b->SetPosition({100.0f, 0.0f});
    a->SwapWith(a);
    a->SwapWith(nullptr);
    EXPECT_FALSE(a->m_Moving);
    a->SwapWith(b);
    EXPECT_EQ(a->m_Target.x, 100.0f);
    EXPECT_EQ(b->m_Target.x, 0.0f);
    auto c = std::make_shared<CHOReliefPiece>();
    c->SetPosition({200.0f, 0.0f});
    c->SwapWith(a);
    EXPECT_FALSE(c->m_Moving) << "a moving piece takes no swap";
}

TEST_F(HOReliefTest, TheShuffleMovesEveryPieceButTheOddOneOut)
{
    for (uint32_t seed : {1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        auto even = MakeRelief(400.0f, 300.0f, {{"Randomize On Create", "1"}});
        EXPECT_EQ(HomeFlags(*even), "............");
        SeedRandom(seed);
        auto odd = MakeRelief(300.0f, 300.0f, {{"Randomize On Create", "1"}, {"Horizontal Pieces", "3"}});
        EXPECT_EQ(HomeFlags(*odd), "........H");
        m_Map->RemoveObject(even);
        m_Map->RemoveObject(odd);
    }
}

TEST_F(HOReliefTest, StartingShufflesAnimatedUnlessShuffledOnCreate)
{
    auto relief = MakeRelief(200.0f, 200.0f, {{"Horizontal Pieces", "2"}, {"Vertical Pieces", "2"}});
    relief->Start();
    ASSERT_TRUE(relief->IsMinigameActive());
    float key = 0.0f;
    EXPECT_TRUE(relief->IsBusy(key)) << "the pieces fly to their shuffled cells";
    EXPECT_FALSE(relief->FindPieceAtCell(0, 0)) << "pieces in flight are not found";
    relief->FinishAnimations();
    EXPECT_FALSE(relief->IsBusy(key));
    EXPECT_EQ(HomeFlags(*relief), "....");
    EXPECT_NE(relief->GetSaveString(), "0:1:256:257");
}

TEST_F(HOReliefTest, StartingKeepsARestoredArrangement)
{
    auto relief = MakeRelief(200.0f, 200.0f, {{"Horizontal Pieces", "2"}, {"Vertical Pieces", "2"},
                                              {"Save String", "257:256:1:0"}});
    ASSERT_EQ(HomeFlags(*relief), "....");
    relief->Start();
    ASSERT_TRUE(relief->IsMinigameActive());
    float key = 0.0f;
    EXPECT_FALSE(relief->IsBusy(key)) << "no shuffle of the player's layout";
    EXPECT_EQ(relief->GetSaveString(), "257:256:1:0");
    EXPECT_EQ(relief->FindPieceAtCell(0, 0), relief->GetPieces()[3]);
}

TEST_F(HOReliefTest, TheSaveStringKeepsTheArrangement)
{
    const std::vector<std::pair<std::string, std::string>> twoByTwo = {{"Horizontal Pieces", "2"},
                                                                       {"Vertical Pieces", "2"}};
    auto relief = MakeRelief(200.0f, 200.0f, twoByTwo);
    relief->StoreSaveString();
    EXPECT_EQ(relief->GetSaveString(), "0:1:256:257");

    const struct
    {
        const char* saved;
        const char* home;
    } cases[] = {
        {"257:256:1:0", "...."},
        {"0x0:1:0x100:257", "HHHH"},
        {"1:0:256:257", "..HH"},
        {"0:1:256", "HHHH"},          // a part short
        {"0:1:256:9999", "HHHH"},     // a cell outside the board
        {"0:0:256:257", "HHHH"},      // one cell twice
        {"1::256:257", "HHHH"},       // the empty part repeats 1
        {"", "HHHH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        auto fields = twoByTwo;
        fields.emplace_back("Save String", c.saved);
        auto loaded = MakeRelief(200.0f, 200.0f, fields);
        EXPECT_EQ(HomeFlags(*loaded), c.home);
        m_Map->RemoveObject(loaded);
    }

    auto fields = twoByTwo;
    fields.emplace_back("Save String", "0:1:256");
    fields.emplace_back("Randomize On Create", "1");
    EXPECT_EQ(HomeFlags(*MakeRelief(200.0f, 200.0f, fields)), "....") << "a refused string leaves the shuffle";
}

// The puzzle started, its flights landed, hidden and shown again, the map
// saved before the first swap and read back as a loaded save is: the loaded
// board holds the same shuffled layout and waits for the player.
TEST_F(HOReliefTest, ASaveBeforeTheFirstSwapKeepsTheShuffleOfTheStart)
{
    for (const char* randomize : {"0", "1"}) {
        SCOPED_TRACE(std::string("Randomize On Create ") + randomize);
        auto relief = MakeRelief(200.0f, 200.0f, {{"Horizontal Pieces", "2"}, {"Vertical Pieces", "2"},
                                                  {"Randomize On Create", randomize}});
        m_Map->Activate();
        relief->Start();
        ASSERT_TRUE(relief->IsMinigameActive());
        for (int frame = 0; frame < 30; ++frame)
            m_Map->Update(0.1f);
        float key = 0.0f;
        ASSERT_FALSE(relief->IsBusy(key)) << "the start's flights have landed";
        const std::string shuffled = HomeFlags(*relief);
        ASSERT_EQ(shuffled, "....");
        std::vector<vec2> places;
        for (const auto& piece : relief->GetPieces())
            places.push_back(piece->m_Position);
        const auto expectPlaces = [&places](const CHOReliefMinigame& board) {
            ASSERT_EQ(board.GetPieces().size(), places.size());
            for (size_t i = 0; i < places.size(); ++i) {
                EXPECT_EQ(board.GetPieces()[i]->m_Position.x, places[i].x) << i;
                EXPECT_EQ(board.GetPieces()[i]->m_Position.y, places[i].y) << i;
            }
        };
        // Hidden and shown again as its scene does: started again, no new shuffle.
        relief->Pause();
        relief->Start();
        relief->Resume();
        m_Map->Update(0.1f);
        EXPECT_FALSE(relief->IsBusy(key));
        expectPlaces(*relief);

        // What the project does before it writes a save.
        m_Map->FinishAnimations(2);
        m_Map->Deactivate();
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
        ASSERT_FALSE(bytes.empty());
        const std::string name = relief->GetName();
        relief.reset();
        m_Map->Clear();
        std::shared_ptr<CHierarchy> loaded =
            Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled, false, m_Project);
        auto back = std::dynamic_pointer_cast<CHOReliefMinigame>(loaded->FindObjectByPath(name));
        ASSERT_TRUE(back);
        loaded->Activate();
        loaded->Update(0.1f);
        EXPECT_TRUE(back->IsMinigameActive());
        EXPECT_FALSE(back->IsReliefFinished()) << "the loaded puzzle is not won by itself";
        expectPlaces(*back);
        loaded->Deactivate();
        loaded->Clear();
    }
}

TEST(ReliefSaveString, ReadsOnlyWholeBoardsOfDistinctCells)
{
    std::vector<SReliefCell> cells{{9, 9}};
    EXPECT_FALSE(ParseReliefSaveString("0:1:2", 2, 2, cells));
    EXPECT_FALSE(ParseReliefSaveString("0:1:256:257:", 2, 2, cells));
    EXPECT_FALSE(ParseReliefSaveString("0:1:256:257", 0, 2, cells));
    EXPECT_FALSE(ParseReliefSaveString("0:1:256:99999999999", 2, 2, cells)) << "out of range repeats 256";
    EXPECT_EQ(cells.size(), 1u) << "a refused string leaves the cells";

    ASSERT_TRUE(ParseReliefSaveString("x:257:0x100:1", 2, 2, cells));
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].Column, 0) << "no digits read as 0";
    EXPECT_EQ(cells[1].Column, 1);
    EXPECT_EQ(cells[1].Row, 1);
    EXPECT_EQ(cells[2].Row, 1);
    EXPECT_EQ(FormatReliefSaveString(cells), "0:257:256:1");
    EXPECT_EQ(FormatReliefSaveString({{257, -1}}), "65281") << "each taken modulo 256";
}

// ---- played in a scene ----

class HOReliefPlay : public HOReliefTest
{
protected:
    void SetUp() override
    {
        HOReliefTest::SetUp();
        MakeList();
        m_Scene = MakeScene("Scene", 1);
        MakeItem("Item", "Key", m_Scene, {500.0f, 500.0f});
        m_Scene->OnLoad();
        m_Map->Activate();
        m_Scene->StartHoGame();
        m_Config = Make<CHOReliefMinigameConfig>("Config", "CHOReliefMinigameConfig");
        SetField(m_Config, "Swap Sound", "swap.snd");
        SetField(m_Config, "Select Image", "frame.png");
        m_Relief = Make<CHOReliefMinigame>("Relief", "CHOReliefMinigame");
        m_Relief->SetWidth(200.0f);
        m_Relief->SetHeight(200.0f);
        for (const char* field : {"Horizontal Pieces", "Vertical Pieces"})
            SetField(m_Relief, field, "2");
        SetField(m_Relief, "Randomize On Create", "1");
        SetField(m_Relief, "Save String", "257:256:1:0");
        Refer(m_Relief, "Config Object", m_Config);
        Refer(m_Relief, "HO Instance", m_Scene);
        for (const char* list : {"OnSelect", "OnDeselect", "OnSwap"})
            AddAction(m_Relief, list, list);
        Hear(m_Relief, "OnWin");
        m_Relief->OnLoad();
        m_Relief->Start();
        TakeEvents();
    }
    void Tap(float x, float y) { m_Relief->OnClick(CLICK_TOUCH, {x, y}); }
    void Step(float seconds)
    {
        Frame(seconds);
        m_Relief->Update(seconds);
    }

    std::shared_ptr<CHOInstance> m_Scene;
    std::shared_ptr<CHOReliefMinigameConfig> m_Config;
    std::shared_ptr<CHOReliefMinigame> m_Relief;
};

TEST_F(HOReliefPlay, TapsSwapPiecesUntilThePictureIsWhole)
{
    EXPECT_EQ(HomeFlags(*m_Relief), "....");
    GestureKindSet gestures;
    m_Relief->GetExpectedGestures(gestures);
    EXPECT_EQ(gestures, (GestureKindSet{GESTURE_TAP, GESTURE_DRAG}));

    Tap(50.0f, 50.0f);
    EXPECT_EQ(TakeEvents(), "OnSelect");
    EXPECT_EQ(m_Relief->GetSelectedPiece(), m_Relief->GetPieces()[3]);
    Tap(150.0f, 150.0f);
    EXPECT_EQ(TakeEvents(), "sound swap.snd OnSwap msg 8 9");
    EXPECT_EQ(m_Relief->GetSaveString(), "0:256:1:257") << "saved with the pieces' targets";
    Step(2.0f);
    EXPECT_EQ(HomeFlags(*m_Relief), "H..H");
    EXPECT_TRUE(m_Relief->IsMinigameActive());

    Tap(150.0f, 50.0f);
    Tap(150.0f, 50.0f);
    EXPECT_EQ(TakeEvents(), "OnSelect OnDeselect");
    EXPECT_FALSE(m_Relief->GetSelectedPiece());

    Tap(150.0f, 50.0f);
    Tap(50.0f, 150.0f);
    EXPECT_EQ(TakeEvents(), "OnSelect sound swap.snd OnSwap msg 8 9");
    EXPECT_TRUE(m_Relief->IsMinigameActive()) << "not won while the pieces fly";
    Step(2.0f);
    EXPECT_TRUE(m_Relief->IsReliefFinished());
    EXPECT_TRUE(m_Relief->IsFinished());
    const std::string events = TakeEvents();
    EXPECT_THAT(events, ::testing::StartsWith("msg 4 9 msg 2 9 OnWin"));
    EXPECT_THAT(events, ::testing::HasSubstr("On HO Game Finished"));
    EXPECT_EQ(m_Relief->GetSaveString(), "0:1:256:257");

    gestures.clear();
    m_Relief->GetExpectedGestures(gestures);
    EXPECT_TRUE(gestures.empty());
    Tap(50.0f, 50.0f);
    EXPECT_EQ(TakeEvents(), "") << "a finished puzzle takes no taps";
}

TEST_F(HOReliefPlay, ADragDropsOntoAnotherPieceOrGoesBack)
{
    SDragGestureEventInfo drag;
    drag.position = {50.0f, 50.0f};
    m_Relief->OnDragStart(drag);
    EXPECT_EQ(TakeEvents(), "OnSelect");
    ASSERT_EQ(m_Relief->GetSelectedPiece(), m_Relief->GetPieces()[3]);

    // Past the board the piece stays inside and the marker collapses.
    drag.position = {500.0f, 40.0f};
    m_Relief->OnDragUpdate(drag);
    EXPECT_EQ(m_Relief->GetPieces()[3]->m_Position.x, 100.0f);
    EXPECT_EQ(m_Relief->GetPieces()[3]->m_Position.y, 0.0f);
    matrix4 collapsed;
    for (auto& row : collapsed.m)
        row[0] = row[1] = row[2] = row[3] = 0.0f;
    EXPECT_EQ(m_Relief->GetSelectImage()->GetTransform(), collapsed);
    drag.position = {120.0f, 40.0f};
    m_Relief->OnDragUpdate(drag);
    EXPECT_EQ(Translation(m_Relief->GetSelectImage()->GetTransform()).x, 100.0f);

    // Released over the piece that is itself: no other piece there, back it goes.
    drag.position = {170.0f, 170.0f};
    m_Relief->OnDragUpdate(drag);
    drag.position = {260.0f, 260.0f};
    m_Relief->OnDragEnd(drag);
    EXPECT_EQ(TakeEvents(), "OnDeselect");
    Step(2.0f);
    EXPECT_EQ(m_Relief->GetPieces()[3]->m_Position.x, 1.0f);
    EXPECT_EQ(m_Relief->GetPieces()[3]->m_Position.y, 1.0f);

    // Dropped onto the piece at (1, 1): the two swap.
    drag.position = {50.0f, 50.0f};
    m_Relief->OnDragStart(drag);
    drag.position = {150.0f, 150.0f};
    m_Relief->OnDragUpdate(drag);
    m_Relief->OnDragCancel(drag);
    EXPECT_EQ(TakeEvents(), "OnSelect sound swap.snd OnSwap msg 8 9");
    Step(2.0f);
    EXPECT_EQ(HomeFlags(*m_Relief), "H..H");
}

} // namespace
} // namespace Kelvo::test
