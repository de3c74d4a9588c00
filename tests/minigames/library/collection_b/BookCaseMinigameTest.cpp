// The bookcase: rows and empty cells from the designed layout, the solution
// cells recorded or read back, the shuffle that spares the key and the fixed
// books, presses and drags into the empty neighbour, the arrow over a movable
// book, the key's slide at each start, the skip and a play-through after a
// loaded game.
#include "minigames/library/collection_b/BookCaseMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/EventCallInfo.h"
#include "platform/input/GestureEventInfo.h"
#include "scenario/Track.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kBookWidth = 80.0f;
constexpr float kBookHeight = 100.0f;

// Moves end within float steps of their destinations.
::testing::AssertionResult BookAt(const std::shared_ptr<CMinigameObject>& book, const vec2& place)
{
    const vec2 at = book->GetPosition();
    if ((at - place).Length() < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << book->GetName() << " at " << at.x << ", " << at.y;
}

class CTouchBookInput : public CMinigameInput
{
public:
    bool HasTouch() override { return true; }
};

class BookCase : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Case = Make<CBookCaseMinigame>("Case", m_Scene);
        ASSERT_TRUE(m_Case);
        ListActions(m_Case, {"OnFinished"});
    }
    std::shared_ptr<CMinigameObject> Book(const std::string& name, const vec2& place)
    {
        auto book = Make<CMinigameObject>(name, m_Case);
        book->SetPosition(place);
        book->SetWidth(kBookWidth);
        book->SetHeight(kBookHeight);
        return book;
    }
    // Rows of books 100 apart, left-aligned.
    std::vector<std::vector<std::shared_ptr<CMinigameObject>>> Shelves(const std::vector<int>& lengths)
    {
        std::vector<std::vector<std::shared_ptr<CMinigameObject>>> shelves;
        for (size_t r = 0; r < lengths.size(); ++r) {
            shelves.emplace_back();
            for (int c = 0; c < lengths[r]; ++c)
                shelves.back().push_back(Book("B" + std::to_string(r) + std::to_string(c),
                                              vec2(100.0f * static_cast<float>(c), 100.0f * static_cast<float>(r))));
        }
        return shelves;
    }
    // As after loading a saved game: no shuffle, solution cells from the books.
    void AsLoaded()
    {
        ASSERT_TRUE(CBookCaseMinigame::GetStaticTypeInfo()->FindField("FirstTimeInitialized")->LoadFromText(
            m_Case.get(), "0", 0));
    }
    void Start()
    {
        m_Case->StartMinigame();
        ASSERT_TRUE(m_Case->IsActive());
        TakeMinigameLog();
    }
    void Frames(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            m_Map->Update(0.05f);
    }
    // Presses the book with the pointer at the offset from its centre.
    void PressAt(const std::shared_ptr<CMinigameObject>& book, const vec2& offset)
    {
        m_Input->pointer = book->GetGlobalPosition() + vec2(kBookWidth / 2.0f, kBookHeight / 2.0f) + offset;
        book->FireTrigger("OnMouseLeftButtonDown");
    }
    // The book's cell as the grid holds it, "row:column".
    std::string CellOf(const std::shared_ptr<CMinigameObject>& book) const
    {
        int row = -1;
        int column = -1;
        if (!m_Case->FindBlockByObject(book, row, column))
            return "none";
        return std::to_string(row) + ":" + std::to_string(column);
    }
    std::string Shape() const
    {
        std::string shape;
        for (const auto& row : m_Case->GetRows()) {
            for (const auto& block : row)
                shape += block->IsDetached() ? '.' : '#';
            shape += '/';
        }
        return shape;
    }

    std::shared_ptr<CBookCaseMinigame> m_Case;
};

TEST_F(BookCase, ShorterRowsArePaddedWithEmptyCellsUnderTheLongestRow)
{
    AsLoaded();
    auto shelves = Shelves({4, 4, 3});
    Start();
    EXPECT_EQ(Shape(), "####/####/###./");
    std::shared_ptr<CBookBlock> gap = m_Case->GetBlock(2, 3);
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->GetGlobalPosition(), vec2(300.0f, 200.0f)) << "under the longest row's book, in the row's line";
    int savedRow = -1;
    int savedColumn = -1;
    shelves[1][2]->GetSavedIndices(savedRow, savedColumn);
    EXPECT_EQ(savedRow, 1) << "the layout's cell is recorded in the book";
    EXPECT_EQ(savedColumn, 2);
    m_Map->Update(0.01f);
    EXPECT_TRUE(m_Case->IsFinished()) << "every book in its cell";
}

TEST_F(BookCase, RowsJoinWithinTwentyUnitsAndGapsOpenAtThreeQuartersOfABookWidth)
{
    struct SCase
    {
        const char* what;
        std::vector<vec2> places;
        const char* shape;
    };
    const SCase cases[] = {
        {"19 below joins", {{0, 0}, {100, 19}}, "##/"},
        {"20 below opens a row", {{0, 0}, {100, 20}}, "#/#/"},
        {"the same x", {{0, 0}, {100, 0}, {0, 100}}, "##/#./"},
        {"59 to the right stays", {{0, 0}, {100, 0}, {59, 100}}, "##/#./"},
        {"60 to the right is the next column", {{0, 0}, {100, 0}, {60, 100}}, "##/.#/"},
    };
    for (const SCase& c : cases) {
        StartOver();
        m_Case = Make<CBookCaseMinigame>("Case", m_Scene);
        AsLoaded();
        for (size_t i = 0; i < c.places.size(); ++i)
            Book("B" + std::to_string(i), c.places[i]);
        Start();
        EXPECT_EQ(Shape(), c.shape) << c.what;
    }
}

TEST_F(BookCase, TheFirstSetUpShufflesByLegalMovesSparingTheKeyAndFixedBooks)
{
    auto shelves = Shelves({4, 4, 4, 3});
    Refer(m_Case, "Key object", shelves[0][0]);
    shelves[2][2]->SetNoInput(true);
    SeedRandom(3);
    m_Case->InitializeOnce();
    EXPECT_EQ(CellOf(shelves[0][0]), "0:0") << "the key stays";
    EXPECT_EQ(CellOf(shelves[2][2]), "2:2") << "a fixed book stays";
    int moved = 0;
    for (size_t r = 0; r < shelves.size(); ++r) {
        for (size_t c = 0; c < shelves[r].size(); ++c) {
            const auto& book = shelves[r][c];
            int savedRow = -1;
            int savedColumn = -1;
            book->GetSavedIndices(savedRow, savedColumn);
            EXPECT_EQ(savedRow, static_cast<int>(r)) << "the designed cell is the solution";
            EXPECT_EQ(savedColumn, static_cast<int>(c));
            const std::string cell = CellOf(book);
            ASSERT_EQ(cell.size(), 3u);
            const int row = cell[0] - '0';
            const int column = cell[2] - '0';
            EXPECT_TRUE(BookAt(book, vec2(100.0f * static_cast<float>(column), 100.0f * static_cast<float>(row))))
                << book->GetName() << " stands at its cell's place";
            EXPECT_EQ(m_Case->GetBlock(row, column)->m_Row, row);
            EXPECT_EQ(m_Case->GetBlock(row, column)->m_Column, column);
            moved += (row != static_cast<int>(r) || column != static_cast<int>(c)) ? 1 : 0;
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_EQ(m_Case->GetPendingMoverCount(), 0u) << "shuffle moves happen at once";
}

TEST_F(BookCase, AGridWithoutAnEmptyCellIsSolvedAtItsFirstActiveFrame)
{
    Shelves({2, 2});
    Start();
    EXPECT_EQ(Shape(), "##/##/");
    m_Map->Update(0.01f);
    EXPECT_TRUE(m_Case->IsFinished());
}

TEST_F(BookCase, ThePointerDirectionKeepsTheLongerAxisAndTheHorizontalOnATie)
{
    AsLoaded();
    auto shelves = Shelves({1});
    Start();
    std::shared_ptr<CBookBlock> block = m_Case->GetBlock(0, 0);
    struct SCase
    {
        vec2 offset;
        int dx, dy;
    };
    const SCase cases[] = {
        {{30.0f, 5.0f}, 1, 0},   {{5.0f, 30.0f}, 0, 1},     {{20.0f, 20.0f}, 1, 0},
        {{-20.0f, 20.0f}, -1, 0}, {{-3.0f, -40.0f}, 0, -1}, {{0.0f, 0.0f}, 0, 0},
    };
    for (const SCase& c : cases) {
        m_Input->pointer = vec2(kBookWidth / 2.0f, kBookHeight / 2.0f) + c.offset;
        int dx = 7;
        int dy = 7;
        m_Case->PointerDirection(block, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(dy, c.dy) << c.offset.x << ", " << c.offset.y;
    }
}

// Row 0: A B .   Row 1: C D E
class BookCasePresses : public BookCase
{
protected:
    void Build()
    {
        AsLoaded();
        auto shelves = Shelves({3, 3});
        m_Map->RemoveObject(shelves[0][2]);
        m_A = shelves[0][0];
        m_B = shelves[0][1];
        m_D = shelves[1][1];
        m_E = shelves[1][2];
        m_Action = Make<CCustomAction>("Moved", m_Scene);
        ListActions(m_Action, {"OnTrigger"});
        Refer(m_Case, "Action on move block", m_Action);
    }
    std::shared_ptr<CMinigameObject> m_A, m_B, m_D, m_E;
    std::shared_ptr<CCustomAction> m_Action;
};

TEST_F(BookCasePresses, APressMovesTowardThePointersSideOrElseTheFirstFreeSide)
{
    struct SCase
    {
        const char* what;
        char book;
        vec2 offset;
        const char* cell;
    };
    const SCase cases[] = {
        {"right of centre, free right", 'B', {30.0f, 5.0f}, "0:2"},
        {"left of centre, taken left", 'B', {-30.0f, 5.0f}, "0:2"},
        {"below centre, taken below", 'B', {5.0f, 40.0f}, "0:2"},
        {"above centre, free above", 'E', {0.0f, -40.0f}, "0:2"},
        {"left of centre, taken left", 'E', {-30.0f, 0.0f}, "0:2"},
        {"nowhere free", 'A', {30.0f, 0.0f}, "0:0"},
    };
    for (const SCase& c : cases) {
        StartOver();
        m_Case = Make<CBookCaseMinigame>("Case", m_Scene);
        ListActions(m_Case, {"OnFinished"});
        Build();
        Start();
        ASSERT_EQ(Shape(), "##./###/");
        const auto book = c.book == 'A' ? m_A : (c.book == 'B' ? m_B : m_E);
        PressAt(book, c.offset);
        EXPECT_EQ(CellOf(book), c.cell) << c.book << ": " << c.what;
        const bool moves = std::string(c.cell) == "0:2";
        EXPECT_EQ(MinigameLogOf("OnTrigger").size(), moves ? 1u : 0u) << c.book << ": " << c.what;
        EXPECT_EQ(m_Case->GetPendingMoverCount(), moves ? 1u : 0u);
        Frames(0.35f);
        if (moves) {
            EXPECT_TRUE(BookAt(book, vec2(200.0f, 0.0f))) << c.book << ": " << c.what;
        }
    }
}

TEST_F(BookCasePresses, AMovingBookAndAnInactiveMinigameTakeNoPress)
{
    Build();
    Start();
    PressAt(m_B, {30.0f, 0.0f});
    EXPECT_EQ(CellOf(m_B), "0:2");
    EXPECT_EQ(m_Case->GetBlock(0, 1)->GetGlobalPosition(), vec2(100.0f, 0.0f)) << "the gap took B's place";
    PressAt(m_B, {-30.0f, 0.0f});
    EXPECT_EQ(CellOf(m_B), "0:2") << "still moving";
    Frames(0.35f);
    m_Case->StopMinigame();
    PressAt(m_B, {-30.0f, 0.0f});
    EXPECT_EQ(CellOf(m_B), "0:2") << "not active";
    EXPECT_EQ(MinigameLogOf("OnTrigger").size(), 1u);
}

TEST_F(BookCasePresses, TouchDragsMoveOneCellOnceBeyondAThirdOfTheWidth)
{
    auto touch = std::make_shared<CTouchBookInput>();
    MeskServices().m_Input = touch;
    Build();
    Start();
    SDragGestureEventInfo info;
    info.position = {100.0f, 50.0f};
    m_B->OnDragStart(info);
    info.position = {126.0f, 50.0f};
    m_B->OnDragUpdate(info);
    EXPECT_EQ(CellOf(m_B), "0:1") << "26 is under a third of 80";
    EXPECT_TRUE(BookAt(m_B, vec2(100.0f, 0.0f))) << "the book does not follow the drag";
    info.position = {127.0f, 50.0f};
    m_B->OnDragUpdate(info);
    EXPECT_EQ(CellOf(m_B), "0:2");
    Frames(0.35f);
    info.position = {70.0f, 50.0f};
    m_B->OnDragUpdate(info);
    m_B->OnDragEnd(info);
    EXPECT_EQ(CellOf(m_B), "0:2") << "one cell per drag";
    EXPECT_EQ(MinigameLogOf("OnTrigger").size(), 1u);

    // Exactly diagonal: the vertical axis wins, E moves up into B's old cell.
    info.position = {240.0f, 150.0f};
    m_E->OnDragStart(info);
    info.position = {210.0f, 120.0f};
    m_E->OnDragEnd(info);
    EXPECT_EQ(CellOf(m_E), "1:2") << "up is B's cell now";
    m_D->OnDragStart(info);
    info.position = {180.0f, 90.0f};
    m_D->OnDragEnd(info);
    EXPECT_EQ(CellOf(m_D), "0:1") << "diagonal up-left: up";
}

TEST_F(BookCasePresses, TheArrowStandsTowardTheMoveAndGoesWithThePointer)
{
    Build();
    auto arrow = Make<CWidget>("Arrow", m_Scene);
    auto scenario = MakeTimedScenario("ArrowShow", 1.0f);
    scenario->GetTrack(0)->SetTargetObject(arrow->GetGUID());
    Refer(m_Case, "Arrow scenario", scenario);
    Start();
    EXPECT_FALSE(arrow->IsVisibleFlagSet()) << "hidden at set-up";
    m_Input->pointer = {150.0f, 55.0f};
    m_Case->CursorOverBlock(SEventCallInfo{m_B});
    EXPECT_TRUE(arrow->IsVisibleFlagSet());
    EXPECT_TRUE(scenario->IsPlaying());
    EXPECT_EQ(arrow->GetGlobalPosition(), vec2(160.0f, 50.0f));
    EXPECT_FLOAT_EQ(arrow->GetRotation(), 0.0f);
    // The pointer moves on within the hovered book: the frame follows it.
    m_Input->pointer = {220.0f, 110.0f};
    m_Case->CursorOverBlock(SEventCallInfo{m_E});
    EXPECT_EQ(arrow->GetGlobalPosition(), vec2(240.0f, 125.0f));
    EXPECT_NEAR(arrow->GetRotation(), -1.5707964f, 1e-6f);
    m_Case->CursorLeaveBlock();
    EXPECT_FALSE(arrow->IsVisibleFlagSet());
    EXPECT_FALSE(scenario->IsPlaying());
    m_Case->CursorOverBlock(SEventCallInfo{m_A});
    EXPECT_FALSE(arrow->IsVisibleFlagSet()) << "A cannot move";
}

TEST_F(BookCase, TheKeySlidesIntoLineOverTwoSecondsAtEveryStart)
{
    AsLoaded();
    // Row 0: K X   Row 1: . Y
    auto key = Book("K", {0.0f, 10.0f});
    auto x = Book("X", {100.0f, 0.0f});
    Book("Y", {100.0f, 100.0f});
    x->SetSavedIndices(1, 1);
    key->Hide();
    Refer(m_Case, "Key object", key);
    Start();
    ASSERT_EQ(Shape(), "##/.#/");
    EXPECT_TRUE(key->IsVisibleFlagSet());
    Frames(1.0f);
    EXPECT_NEAR(key->GetPosition().y, 5.0f, 1e-3f);
    PressAt(key, {0.0f, 40.0f});
    EXPECT_EQ(CellOf(key), "0:0") << "a sliding key takes no press";
    Frames(1.05f);
    EXPECT_TRUE(BookAt(key, vec2(0.0f, 0.0f))) << "in line with the gap below and X beside it";

    m_Case->StopMinigame();
    key->SetPosition({0.0f, 10.0f});
    Start();
    Frames(2.05f);
    EXPECT_TRUE(BookAt(key, vec2(0.0f, 0.0f))) << "again at the next start";
}

TEST_F(BookCase, ASkipSendsEveryBookHomeAndFinishesOnceTheyArrive)
{
    AsLoaded();
    auto a = Book("A", {0.0f, 0.0f});
    auto b = Book("B", {100.0f, 0.0f});
    Book("C", {0.0f, 100.0f});
    a->SetSavedIndices(0, 1);
    b->SetSavedIndices(0, 0);
    Start();
    m_Map->Update(0.01f);
    EXPECT_FALSE(m_Case->IsFinished());
    m_Case->SkipMinigame();
    Frames(0.5f);
    EXPECT_FALSE(m_Case->IsFinished());
    Frames(0.6f);
    EXPECT_TRUE(BookAt(a, vec2(100.0f, 0.0f)));
    EXPECT_TRUE(BookAt(b, vec2(0.0f, 0.0f)));
    EXPECT_TRUE(m_Case->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_TRUE(a->IsNoInput());
}

TEST_F(BookCase, AfterALoadedGameOnePressSolvesItWhenTheMoveEnds)
{
    AsLoaded();
    auto a = Book("A", {0.0f, 0.0f});
    auto b = Book("B", {100.0f, 0.0f});
    auto c = Book("C", {0.0f, 100.0f});
    a->SetSavedIndices(0, 0);
    b->SetSavedIndices(1, 1);
    c->SetSavedIndices(1, 0);
    Start();
    EXPECT_TRUE(BookAt(b, vec2(100.0f, 0.0f))) << "no shuffle after a load";
    PressAt(b, {0.0f, 30.0f});
    Frames(0.25f);
    EXPECT_FALSE(m_Case->IsFinished());
    Frames(0.1f);
    EXPECT_TRUE(BookAt(b, vec2(100.0f, 100.0f)));
    EXPECT_TRUE(m_Case->IsFinished());
    Frames(0.1f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}


// Played as a player meets it: a saved bookcase read back, entered through
// its room, and its books pressed with the mouse through the input queue.
class BookCasePlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        if (m_OnTouchScreen)
            m_PlaySource = std::make_shared<FakeTouchSource>();
        auto bookcase = Make<CBookCaseMinigame>("Case", m_Scene);
        ASSERT_TRUE(bookcase);
        ListActions(bookcase, {"OnFinished"});
        // A game saved with B one cell away from home: no shuffle when it is read.
        ASSERT_TRUE(CBookCaseMinigame::GetStaticTypeInfo()->FindField("FirstTimeInitialized")->LoadFromText(
            bookcase.get(), "0", 0));
        for (const auto& [name, place, row, column] :
             {std::tuple{"A", vec2(300.0f, 300.0f), 0, 0}, std::tuple{"B", vec2(400.0f, 300.0f), 1, 1},
              std::tuple{"C", vec2(300.0f, 400.0f), 1, 0}}) {
            auto book = Make<CMinigameObject>(name, bookcase);
            book->SetPosition(place);
            book->SetWidth(kBookWidth);
            book->SetHeight(kBookHeight);
            book->SetTextureName(std::string("book_") + name + ".png");
            book->SetSavedIndices(row, column);
        }
        WireRoom(bookcase);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Case = Find<CBookCaseMinigame>("Scene.Case");
        ASSERT_TRUE(m_Case && m_Case->IsActive());
    }

    std::shared_ptr<CBookCaseMinigame> m_Case;
    bool m_OnTouchScreen = false;
};

TEST_F(BookCasePlay, ABookPressedBelowItsCentreSlidesIntoTheGapAndSolvesTheCase)
{
    auto a = Find<CMinigameObject>("Scene.Case.A");
    auto b = Find<CMinigameObject>("Scene.Case.B");
    ASSERT_TRUE(a && b);
    // A pressed: nothing free beside or below it.
    Click({340.0f, 350.0f});
    Frames(30);
    EXPECT_TRUE(BookAt(a, {300.0f, 300.0f}));
    MouseMove({440.0f, 385.0f});
    Click({440.0f, 385.0f});
    Frames(10);
    EXPECT_FALSE(m_Case->IsFinished()) << "still on its way";
    Frames(20);
    EXPECT_TRUE(BookAt(b, {400.0f, 400.0f}));
    EXPECT_TRUE(m_Case->IsFinished());
    EXPECT_TRUE(b->IsNoInput());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}


class BookCaseTouchPlay : public BookCasePlay
{
protected:
    void SetUp() override
    {
        m_OnTouchScreen = true;
        BookCasePlay::SetUp();
    }
};

TEST_F(BookCaseTouchPlay, ABookDraggedDownMovesOneCellOnlyAndSolvesTheCase)
{
    auto b = Find<CMinigameObject>("Scene.Case.B");
    ASSERT_TRUE(b);
    // A third of the width is 26.7: a drag of 20 moves nothing.
    TouchDrag(Line({440.0f, 350.0f}, {440.0f, 370.0f}, 4));
    Frames(30);
    EXPECT_TRUE(BookAt(b, {400.0f, 300.0f}));
    // A long drag moves one cell and no further.
    TouchDrag(Line({440.0f, 350.0f}, {440.0f, 600.0f}, 10));
    Frames(30);
    EXPECT_TRUE(BookAt(b, {400.0f, 400.0f}));
    EXPECT_TRUE(m_Case->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// A game saved with B one cell above its home, the gap: A pressed has
// nowhere to go, B pressed below its centre slides down and solves the case.
const bool kBookCasePlayed = AddBoardPlay({
    "BookCase",
    [](BoardPlayTest& t) {
        auto shelf = t.Placed<CWidget>("Shelf", t.Scene(), {200.0f, 200.0f}, {400.0f, 400.0f});
        auto bookcase = t.Make<CBookCaseMinigame>("Case", shelf);
        ASSERT_TRUE(bookcase);
        bookcase->SetPosition({50.0f, 50.0f});
        bookcase->SetWidth(300.0f);
        bookcase->SetHeight(300.0f);
        t.ListActions(bookcase, {"OnFinished"});
        ASSERT_TRUE(CBookCaseMinigame::GetStaticTypeInfo()->FindField("FirstTimeInitialized")->LoadFromText(
            bookcase.get(), "0", 0));
        for (const auto& [name, place, row, column] :
             {std::tuple{"A", vec2(50.0f, 50.0f), 0, 0}, std::tuple{"B", vec2(150.0f, 50.0f), 1, 1},
              std::tuple{"C", vec2(50.0f, 150.0f), 1, 0}}) {
            auto book = t.Make<CMinigameObject>(name, bookcase);
            book->SetPosition(place);
            book->SetWidth(kBookWidth);
            book->SetHeight(kBookHeight);
            book->SetTextureName(std::string("book_") + name + ".png");
            book->SetSavedIndices(row, column);
        }
        t.WireRoom(bookcase);
    },
    {"Scene.Shelf", "Scene.Shelf.Case"},
    [](BoardPlayTest& t) {
        auto press = [&t](const char* book) {
            return Kelvo::Test::SPlayStep{std::string(book) + " pressed below its centre",
                                          [&t, book] {
                                              t.Click(t.Point(std::string("Scene.Shelf.Case.") + book, {0.5f, 0.85f}));
                                          },
                                          30};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            press("A"),
            {"A stays",
             [&t] {
                 EXPECT_TRUE(BookAt(t.At<CMinigameObject>("Scene.Shelf.Case.A"), {50.0f, 50.0f}));
                 EXPECT_FALSE(t.At<CBookCaseMinigame>("Scene.Shelf.Case")->IsFinished());
             }},
            press("B"),
        };
    },
    [](BoardPlayTest& t) {
        auto b = t.At<CMinigameObject>("Scene.Shelf.Case.B");
        EXPECT_TRUE(BookAt(b, {150.0f, 150.0f}));
        EXPECT_TRUE(b->IsNoInput());
        EXPECT_TRUE(t.At<CBookCaseMinigame>("Scene.Shelf.Case")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
