// Place and toggle: a piece dropped on an active field occupies it and
// switches its row and column out to a missing field or the edge; lifting
// it switches them back; the board is solved when every field carries a piece.
#include "minigames/library/collection_a/PlaceAndToggleMinigame.h"

#include "core/base/TextConversions.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/FrameBreaks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

std::vector<std::string> FieldTexts(const std::vector<vec2>& fields)
{
    std::vector<std::string> texts;
    for (const vec2& field : fields)
        texts.push_back(Vec2ToString(field));
    return texts;
}

class PlaceAndToggle : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Toggle = Make<CPlaceAndToggleMinigame>("Toggle", m_Scene);
        ASSERT_TRUE(m_Toggle);
        // Off the scene's origin, so a drag converts the pointer into the board's space.
        m_Toggle->SetPosition(vec2(300.0f, 100.0f));
        ListActions(m_Toggle, {"OnFinished"});
    }
    // Fields of 10 × 10 pixels; the pieces lie off the board, below it.
    void MakeBoard(const vec2& size, const std::vector<vec2>& start, const std::vector<vec2>& excluded, int pieces)
    {
        SetLibraryField(m_Toggle, "Board Size", Vec2ToString(size));
        SetLibraryField(m_Toggle, "Field Size", Vec2ToString(vec2(10.0f, 10.0f)));
        SetLibraryTexts(m_Toggle, "Start Fields", FieldTexts(start));
        SetLibraryTexts(m_Toggle, "Excluded Fields", FieldTexts(excluded));
        SetLibraryField(m_Toggle, "Active Field Texture", "on.png");
        SetLibraryField(m_Toggle, "Inactive Field Texture", "off.png");
        m_Pieces.clear();
        for (int i = 0; i < pieces; ++i) {
            auto piece = Make<CPlaceAndToggleMinigameElement>("Piece" + std::to_string(i), m_Toggle);
            piece->SetPosition(vec2(5.0f + 10.0f * static_cast<float>(i), 200.0f));
            m_Pieces.push_back(piece);
        }
        m_Toggle->OnLoad();
        m_Toggle->StartMinigame();
        ASSERT_TRUE(m_Toggle->IsActive());
        TakeMinigameLog();
    }
    // Picks the piece up, carries it to the point of the minigame's space
    // (the pointer's global point) and lets it go.
    void Drop(const std::shared_ptr<CPlaceAndToggleMinigameElement>& piece, const vec2& point)
    {
        SDragGestureEventInfo info;
        piece->HandleDragStart(info);
        info.position = m_Toggle->LocalToGlobal(point, false);
        piece->HandleDragUpdate(info);
        piece->HandleDragEnd(info);
    }
    // The states row by row.
    std::vector<int> States()
    {
        std::vector<int> states;
        const vec2 size = StringToVec2(LibraryField(m_Toggle, "Board Size")->GetText());
        for (int y = 0; y < static_cast<int>(size.y); ++y)
            for (int x = 0; x < static_cast<int>(size.x); ++x)
                states.push_back(m_Toggle->GetFieldState(x, y));
        return states;
    }

    std::shared_ptr<CPlaceAndToggleMinigame> m_Toggle;
    std::vector<std::shared_ptr<CPlaceAndToggleMinigameElement>> m_Pieces;
};

TEST_F(PlaceAndToggle, ADropSwitchesItsRowAndColumnAndLiftingSwitchesThemBack)
{
    MakeBoard(vec2(3.0f, 3.0f), {vec2(1.0f, 1.0f)}, {}, 1);
    EXPECT_EQ(States(), (std::vector<int>{1, 1, 1, 1, 2, 1, 1, 1, 1}));
    Drop(m_Pieces[0], vec2(17.0f, 13.0f));
    EXPECT_EQ(m_Pieces[0]->GetPosition().x, 15.0f) << "snapped to the field's centre";
    EXPECT_EQ(m_Pieces[0]->GetPosition().y, 15.0f);
    EXPECT_EQ(States(), (std::vector<int>{1, 2, 1, 2, 3, 2, 1, 2, 1}));
    EXPECT_EQ(m_Toggle->GetGameState(), (std::vector<int32_t>{1, 2, 1, 2, 3, 2, 1, 2, 1})) << "symmetric board";

    SDragGestureEventInfo info;
    m_Pieces[0]->HandleDragStart(info);
    EXPECT_EQ(States(), (std::vector<int>{1, 1, 1, 1, 2, 1, 1, 1, 1}));
}

TEST_F(PlaceAndToggle, RaysStopAtMissingFieldsAndPassOccupiedOnes)
{
    MakeBoard(vec2(5.0f, 1.0f), {vec2(0.0f, 0.0f), vec2(4.0f, 0.0f)}, {vec2(2.0f, 0.0f)}, 2);
    Drop(m_Pieces[0], vec2(5.0f, 5.0f));
    EXPECT_EQ(States(), (std::vector<int>{3, 2, 0, 1, 2}));
    // From field 4 the ray towards smaller x switches 3 only.
    Drop(m_Pieces[1], vec2(45.0f, 5.0f));
    EXPECT_EQ(States(), (std::vector<int>{3, 2, 0, 2, 3}));

    StartOver();
    m_Toggle = Make<CPlaceAndToggleMinigame>("Toggle", m_Scene);
    m_Toggle->SetPosition(vec2(300.0f, 100.0f));
    MakeBoard(vec2(4.0f, 1.0f), {vec2(1.0f, 0.0f), vec2(3.0f, 0.0f)}, {}, 2);
    Drop(m_Pieces[0], vec2(15.0f, 5.0f));
    EXPECT_EQ(States(), (std::vector<int>{2, 3, 2, 1}));
    Drop(m_Pieces[1], vec2(5.0f, 5.0f));
    EXPECT_EQ(States(), (std::vector<int>{3, 3, 1, 2})) << "passes over the occupied field";
}

TEST_F(PlaceAndToggle, TheSecondDropOnATwoFieldBoardFinishesOnce)
{
    MakeBoard(vec2(2.0f, 1.0f), {vec2(0.0f, 0.0f)}, {}, 2);
    const vec2 start = m_Pieces[1]->GetPosition();
    Drop(m_Pieces[1], vec2(15.0f, 5.0f));
    EXPECT_EQ(m_Pieces[1]->GetPosition().x, start.x) << "an inactive field sends it back";
    EXPECT_EQ(m_Pieces[1]->GetPosition().y, start.y);
    EXPECT_EQ(LibraryField(m_Pieces[1], "Is Position Initialized")->GetText(), "1");

    Drop(m_Pieces[0], vec2(5.0f, 5.0f));
    EXPECT_EQ(States(), (std::vector<int>{3, 2}));
    EXPECT_FALSE(m_Toggle->IsFinished());
    Drop(m_Pieces[1], vec2(12.0f, 8.0f));
    EXPECT_TRUE(m_Toggle->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    Drop(m_Pieces[1], vec2(12.0f, 8.0f));
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "no drag after the end";
}

TEST_F(PlaceAndToggle, AResetLeavesThePiecesAndASkipFillsTheBoardColumnByColumn)
{
    MakeBoard(vec2(2.0f, 2.0f), {vec2(0.0f, 0.0f)}, {vec2(1.0f, 1.0f)}, 2);
    Drop(m_Pieces[0], vec2(5.0f, 5.0f));
    m_Toggle->ResetMinigame();
    EXPECT_EQ(States(), (std::vector<int>{2, 1, 1, 0}));
    EXPECT_EQ(m_Pieces[0]->GetPosition().x, 5.0f) << "the piece stays on the board";

    m_Toggle->SkipMinigame();
    EXPECT_EQ(States(), (std::vector<int>{3, 3, 3, 0}));
    // Column 0 first: (0, 0), then (0, 1); field (1, 0) gets no piece.
    EXPECT_EQ(m_Pieces[0]->GetPosition().y, 5.0f);
    EXPECT_EQ(m_Pieces[1]->GetPosition().x, 5.0f);
    EXPECT_EQ(m_Pieces[1]->GetPosition().y, 15.0f);
    EXPECT_TRUE(m_Toggle->IsFinished());
}

TEST_F(PlaceAndToggle, AStoredGameRestoresItsFieldsAtLoad)
{
    MakeBoard(vec2(3.0f, 1.0f), {vec2(0.0f, 0.0f)}, {}, 1);
    Drop(m_Pieces[0], vec2(5.0f, 5.0f));
    const std::vector<int32_t> stored = m_Toggle->GetGameState();
    ASSERT_EQ(stored, (std::vector<int32_t>{3, 2, 2}));
    SetLibraryTexts(m_Toggle, "GameState", {"3", "2", "1"});
    m_Toggle->OnLoad();
    EXPECT_EQ(States(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(m_Toggle->GetFieldImageCount(), 3u);
    SetLibraryTexts(m_Toggle, "GameState", {"3", "3"});
    m_Toggle->OnLoad();
    EXPECT_EQ(States(), (std::vector<int>{0, 0, 0})) << "a copy of another size restores nothing";
    EXPECT_EQ(m_Toggle->GetGameState(), (std::vector<int32_t>{3, 3})) << "and is kept until play starts";
}

TEST_F(PlaceAndToggle, AContainerMakesItsPiecesUnderItsParentDuringPlay)
{
    auto container = Make<CPlaceAndToggleMinigameElContainer>("Supply", m_Toggle);
    SetLibraryField(container, "Rows", "1");
    SetLibraryField(container, "Columns", "3");
    container->SetPosition(vec2(100.0f, 200.0f));
    SetLibraryField(m_Toggle, "Element Texture", "piece.png");
    MakeBoard(vec2(3.0f, 1.0f), {vec2(0.0f, 0.0f)}, {}, 0);
    const auto& pieces = container->GetPieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[2]->GetName(), "Minigame_Element_2");
    EXPECT_EQ(pieces[2]->GetParent(), m_Toggle);
    EXPECT_EQ(pieces[2]->GetTextureName(), "piece.png");
    // Its cell starts at 120; centred on its pivot it stands at the cell's middle.
    EXPECT_EQ(pieces[2]->GetPosition().x, 125.0f);
    EXPECT_EQ(pieces[2]->GetPosition().y, 205.0f);
    EXPECT_EQ(container->GetPreviewCount(), 0u);
    Drop(pieces[2], vec2(5.0f, 5.0f));
    EXPECT_EQ(States(), (std::vector<int>{3, 2, 2}));
}

TEST_F(PlaceAndToggle, OversizedBoardsAndSuppliesAreRefusedAndLeaveNothingToPlay)
{
    auto container = Make<CPlaceAndToggleMinigameElContainer>("Supply", m_Toggle);
    SetLibraryField(container, "Rows", "100000");
    SetLibraryField(container, "Columns", "100000");
    MakeBoard(vec2(1.0e9f, 1.0e9f), {vec2(0.0f, 0.0f)}, {}, 0);
    EXPECT_EQ(m_Toggle->GetFieldImageCount(), 0u);
    EXPECT_TRUE(m_Toggle->GetGameState().empty());
    EXPECT_EQ(m_Toggle->GetFieldState(0, 0), TOGGLE_FIELD_MISSING);
    EXPECT_TRUE(container->GetPieces().empty());
    EXPECT_FALSE(m_Toggle->CanPlaceAt(5.0f, 5.0f));
}

TEST_F(PlaceAndToggle, FieldsWithoutSizeOrAtWildCoordinatesTakeNoPiece)
{
    MakeBoard(vec2(2.0f, 1.0f), {vec2(0.0f, 0.0f), vec2(3.0e9f, -3.0e9f)}, {vec2(-1.0e20f, 1.0e20f)}, 1);
    EXPECT_EQ(States(), (std::vector<int>{2, 1}));
    SetLibraryField(m_Toggle, "Field Size", Vec2ToString(vec2(0.0f, 0.0f)));
    for (const vec2& point : {vec2(0.0f, 0.0f), vec2(5.0f, 5.0f), vec2(-5.0f, 1.0e30f)}) {
        EXPECT_FALSE(m_Toggle->CanPlaceAt(point.x, point.y)) << point.x << ", " << point.y;
        EXPECT_EQ(m_Toggle->PickElementAt(point.x, point.y), TOGGLE_FIELD_MISSING);
    }
    EXPECT_EQ(States(), (std::vector<int>{2, 1}));
}

// A board whose supply container makes its pieces at the start, met in its
// room: a piece dragged onto the board through the input queue, the room
// left and entered again, and the same across a save and a load.
class PlaceAndTogglePlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto toggle = Make<CPlaceAndToggleMinigame>("Toggle", m_Scene);
        ASSERT_TRUE(toggle);
        toggle->SetPosition(vec2(300.0f, 100.0f));
        SetLibraryField(toggle, "Board Size", Vec2ToString(vec2(3.0f, 1.0f)));
        SetLibraryField(toggle, "Field Size", Vec2ToString(vec2(50.0f, 50.0f)));
        SetLibraryTexts(toggle, "Start Fields", {Vec2ToString(vec2(0.0f, 0.0f))});
        SetLibraryField(toggle, "Element Texture", "piece.png");
        auto supply = Make<CPlaceAndToggleMinigameElContainer>("Supply", toggle);
        ASSERT_TRUE(supply);
        supply->SetPosition(vec2(0.0f, 100.0f));
        SetLibraryField(supply, "Rows", "1");
        SetLibraryField(supply, "Columns", "2");
        WireRoom(toggle);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        FindToggle();
        ASSERT_TRUE(m_Toggle->IsActive());
    }
    void FindToggle() { m_Toggle = Find<CPlaceAndToggleMinigame>("Scene.Toggle"); }
    std::vector<std::shared_ptr<CPlaceAndToggleMinigameElement>> Pieces()
    {
        std::vector<std::shared_ptr<CPlaceAndToggleMinigameElement>> pieces;
        m_Toggle->CollectElements(pieces);
        return pieces;
    }
    // The pieces standing with their centre on field (0, 0).
    size_t PiecesOnFirstField()
    {
        size_t count = 0;
        for (const auto& piece : Pieces())
            count += piece->GetPosition() == vec2(25.0f, 25.0f) ? 1 : 0;
        return count;
    }
    void ExpectOneSetWithThePlacedPiece(const std::string& when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(Pieces().size(), 2u) << "one set of pieces";
        EXPECT_EQ(PiecesOnFirstField(), 1u) << "the placed piece is still on its field";
        EXPECT_EQ(m_Toggle->GetFieldState(0, 0), TOGGLE_FIELD_OCCUPIED);
        EXPECT_EQ(m_Toggle->GetFieldState(1, 0), TOGGLE_FIELD_ACTIVE);
    }

    std::shared_ptr<CPlaceAndToggleMinigame> m_Toggle;
};

TEST_F(PlaceAndTogglePlay, LeavingAndEnteringAgainAndASaveKeepOneSetOfPiecesAndThePlacedOne)
{
    std::vector<std::shared_ptr<CPlaceAndToggleMinigameElement>> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    // The first piece onto field (0, 0), the one that starts active; taken
    // a little right of and below its centre, where its hit area lies.
    const vec2 grip(10.0f, 10.0f);
    MouseDrag(Line(pieces[0]->GetGlobalPosition() + grip, m_Toggle->LocalToGlobal(vec2(25.0f, 25.0f) + grip, false), 10));
    ExpectOneSetWithThePlacedPiece("placed");
    ASSERT_FALSE(m_Toggle->IsFinished());

    Leave();
    EXPECT_FALSE(m_Toggle->IsActive());
    Enter();
    EXPECT_TRUE(m_Toggle->IsActive());
    ExpectOneSetWithThePlacedPiece("entered again");

    Leave();
    SaveAndLoad();
    Enter();
    FindToggle();
    EXPECT_TRUE(m_Toggle->IsActive());
    ExpectOneSetWithThePlacedPiece("loaded and entered");
}

// What a close-up closed and opened again does: a board of three fields in
// a frame, the last missing, the frame hidden and shown through its
// "Visible" field; the board draws its fields as before, the missing one not.
using PlaceAndToggleInAFrame = MinigamePlayTest;

TEST_F(PlaceAndToggleInAFrame, HiddenAndShownTheBoardDrawsNoMissingField)
{
    auto frame = Kelvo::Test::LaidAt(Make<CWidget>("Frame", m_Scene), {100.0f, 100.0f}, {400.0f, 300.0f});
    auto toggle = Kelvo::Test::LaidAt(Make<CPlaceAndToggleMinigame>("Toggle", frame), {100.0f, 50.0f}, {150.0f, 50.0f});
    ASSERT_TRUE(frame && toggle);
    SetLibraryField(toggle, "Board Size", Vec2ToString(vec2(3.0f, 1.0f)));
    SetLibraryField(toggle, "Field Size", Vec2ToString(vec2(50.0f, 50.0f)));
    SetLibraryTexts(toggle, "Start Fields", {Vec2ToString(vec2(0.0f, 0.0f))});
    SetLibraryTexts(toggle, "Excluded Fields", {Vec2ToString(vec2(2.0f, 0.0f))});
    SetLibraryField(toggle, "Active Field Texture", "on.png");
    SetLibraryField(toggle, "Inactive Field Texture", "off.png");
    WireRoom(toggle);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    auto placed = Find<CPlaceAndToggleMinigame>("Scene.Frame.Toggle");
    ASSERT_TRUE(placed && placed->IsActive());
    const auto shown = [placed] {
        std::string drawn;
        for (const auto& drawable : placed->GetGfxObjects())
            drawn += drawable && drawable->IsVisible() ? '1' : '0';
        return drawn;
    };
    ASSERT_EQ(shown(), "110");
    std::string hidden;
    Kelvo::Test::HideAndShowThroughVisible(*Find<CWidget>("Scene.Frame"), [&] {
        if (hidden.empty())
            hidden = shown();
        Frame();
    });
    EXPECT_EQ(hidden, "000") << "hidden";
    EXPECT_EQ(shown(), "110") << "shown again";
}

// A board of two fields of 50 pixels in a frame, the first active, and two
// pieces below it: a piece dropped on the inactive field comes back, one
// on the active field switches the other on, and the second piece there
// fills the board.
const bool kPlaceAndTogglePlayed = AddBoardPlay({
    "PlaceAndToggle",
    [](BoardPlayTest& t) {
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {100.0f, 100.0f}, {400.0f, 300.0f});
        auto toggle = t.Placed<CPlaceAndToggleMinigame>("Toggle", frame, {100.0f, 50.0f}, {100.0f, 50.0f});
        SetLibraryField(toggle, "Board Size", Vec2ToString(vec2(2.0f, 1.0f)));
        SetLibraryField(toggle, "Field Size", Vec2ToString(vec2(50.0f, 50.0f)));
        SetLibraryTexts(toggle, "Start Fields", {Vec2ToString(vec2(0.0f, 0.0f))});
        SetLibraryField(toggle, "Active Field Texture", "on.png");
        SetLibraryField(toggle, "Inactive Field Texture", "off.png");
        for (int i = 0; i < 2; ++i) {
            const vec2 at(20.0f + 60.0f * static_cast<float>(i), 150.0f);
            t.Placed<CPlaceAndToggleMinigameElement>("Piece" + std::to_string(i), toggle, at, {40.0f, 40.0f});
        }
        t.ListActions(toggle, {"OnFinished"});
        t.WireRoom(toggle);
    },
    {"Scene.Frame", "Scene.Frame.Toggle"},
    [](BoardPlayTest& t) {
        // Taken by its middle and let go over the middle of the field, where it is drawn.
        auto drop = [&t](int piece, int field) {
            return Kelvo::Test::SPlayStep{"piece " + std::to_string(piece) + " onto field " + std::to_string(field),
                                          [&t, piece, field] {
                                              auto toggle = t.At<CPlaceAndToggleMinigame>("Scene.Frame.Toggle");
                                              const vec2 to = toggle->LocalToGlobal(
                                                  vec2(25.0f + 50.0f * static_cast<float>(field), 25.0f), true);
                                              const vec2 from = t.Centre("Scene.Frame.Toggle.Piece" + std::to_string(piece));
                                              t.MouseDrag(t.Line(from, to, 10));
                                          }};
        };
        auto states = [&t](const char* what, std::vector<int> expected) {
            return Kelvo::Test::SPlayStep{what, [&t, expected] {
                                              auto toggle = t.At<CPlaceAndToggleMinigame>("Scene.Frame.Toggle");
                                              EXPECT_EQ((std::vector<int>{toggle->GetFieldState(0, 0),
                                                                          toggle->GetFieldState(1, 0)}),
                                                        expected);
                                              EXPECT_FALSE(toggle->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            drop(1, 1),
            states("an inactive field sends the piece back", {TOGGLE_FIELD_ACTIVE, TOGGLE_FIELD_INACTIVE}),
            drop(0, 0),
            states("the first field taken and the second switched on", {TOGGLE_FIELD_OCCUPIED, TOGGLE_FIELD_ACTIVE}),
            drop(1, 1),
            Kelvo::Test::Wait(2),
        };
    },
    [](BoardPlayTest& t) {
        auto toggle = t.At<CPlaceAndToggleMinigame>("Scene.Frame.Toggle");
        EXPECT_EQ(toggle->GetFieldState(0, 0), TOGGLE_FIELD_OCCUPIED);
        EXPECT_EQ(toggle->GetFieldState(1, 0), TOGGLE_FIELD_OCCUPIED);
        EXPECT_TRUE(toggle->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
