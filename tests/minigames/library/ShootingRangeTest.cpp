// Shooting range: bullets, felled cowboys with their neighbours, the counter,
// scrolling rows with their input, and new games.
#include "minigames/library/minigames1/ShootingRangeMinigame.h"

#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// Three rows of three cowboys, 80 pixels wide, over a 300-pixel area; each
// middle cowboy names the other two as its neighbours.
class ShootingRange : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Range = Make<CShootingRangeMinigame>("Range", m_Scene);
        m_Area = Make<CShootingArea>("Area", m_Range);
        m_Area->SetWidth(300.0f);
        m_Area->SetHeight(300.0f);
        Refer(m_Range, "Shooting area reference", m_Area);
        const char* const rowFields[] = {"First row reference", "Second row reference", "Third row reference"};
        for (int r = 0; r < 3; ++r) {
            m_Rows[r] = Make<CCowboyRow>("Row" + std::to_string(r), m_Range);
            m_Rows[r]->SetPosition(vec2(0.0f, 100.0f * static_cast<float>(r)));
            m_Rows[r]->SetHeight(80.0f);
            Refer(m_Range, rowFields[r], m_Rows[r]);
            for (int c = 0; c < 3; ++c) {
                auto cowboy = Make<CCowboy>("Cowboy" + std::to_string(r) + std::to_string(c), m_Rows[r]);
                cowboy->SetPosition(vec2(100.0f * static_cast<float>(c), 0.0f));
                cowboy->SetWidth(80.0f);
                cowboy->SetHeight(80.0f);
                ListActions(cowboy, {"OnCowboyKilled"});
                m_Cowboys[r][c] = cowboy;
            }
            Refer(m_Cowboys[r][1], "Left cowboy", m_Cowboys[r][0]);
            Refer(m_Cowboys[r][1], "Right cowboy", m_Cowboys[r][2]);
        }
        m_Counter = Make<CPanel>("Counter", m_Scene);
        Refer(m_Range, "Counter Panel", m_Counter);
        std::vector<std::string> counts;
        for (int n = 0; n < 10; ++n)
            counts.push_back("count" + std::to_string(n));
        SetLibraryTexts(m_Range, "Counter Textures", counts);
        for (int b = 0; b < 4; ++b) {
            m_Bullets[b] = Make<CPanel>("Bullet" + std::to_string(b), m_Scene);
            AppendLibraryReference(m_Range, "Bullets Panels", m_Bullets[b]);
        }
        ListActions(m_Range, {"OnNoBulletsLeft"});
        auto clicks = Make<CLoggingAction>("AreaClick");
        m_Area->ConnectTrigger("OnMouseClick", clicks, "Note");
    }

    void Start()
    {
        m_Range->StartMinigame();
        ASSERT_TRUE(m_Range->IsActive());
        TakeMinigameLog();
    }
    using MinigamePlayTest::Click;
    void Click(const std::shared_ptr<CWidget>& widget) { widget->OnClick(CLICK_LEFT, vec2()); }
    std::string CounterTexture()
    {
        std::string name;
        LibraryField(m_Counter, "Texture Name")->GetString(name);
        return name;
    }
    int VisibleBullets() const
    {
        int shown = 0;
        for (const auto& bullet : m_Bullets)
            shown += bullet->IsVisibleFlagSet() ? 1 : 0;
        return shown;
    }
    int Felled() const
    {
        int felled = 0;
        for (const auto& row : m_Cowboys)
            for (const auto& cowboy : row)
                felled += cowboy->IsKilled() ? 1 : 0;
        return felled;
    }
    // Scrolls the first row once and lets its flight end.
    void ScrollFirstRowThrough()
    {
        m_Range->ScrollFirstRow();
        ASSERT_TRUE(m_Rows[0]->IsFlying());
        m_Rows[0]->Update(1.0f);
        ASSERT_FALSE(m_Rows[0]->IsFlying());
    }

    std::shared_ptr<CShootingRangeMinigame> m_Range;
    std::shared_ptr<CShootingArea> m_Area;
    std::array<std::shared_ptr<CCowboyRow>, 3> m_Rows;
    std::array<std::array<std::shared_ptr<CCowboy>, 3>, 3> m_Cowboys;
    std::shared_ptr<CPanel> m_Counter;
    std::array<std::shared_ptr<CPanel>, 4> m_Bullets;
};

TEST_F(ShootingRange, ThreeHitsOnTheMiddleCowboysFellNineAndWin)
{
    Start();
    EXPECT_EQ(CounterTexture(), "count9");
    EXPECT_EQ(VisibleBullets(), 4);
    for (int r = 0; r < 3; ++r)
        Click(m_Cowboys[r][1]);
    EXPECT_EQ(Felled(), 9);
    EXPECT_EQ(m_Range->GetBulletsLeft(), 1);
    EXPECT_EQ(m_Range->GetCowboysLeft(), 0);
    EXPECT_EQ(CounterTexture(), "count0");
    EXPECT_EQ(VisibleBullets(), 1);
    EXPECT_TRUE(m_Range->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnCowboyKilled").size(), 9u);
    EXPECT_TRUE(m_Rows[0]->IsScrollLocked());
    EXPECT_TRUE(m_Cowboys[0][0]->IsNoInput() && m_Cowboys[0][0]->IsVisibleFlagSet()) << "a felled cowboy stays shown";
}

// The pointer through the input queue: a shot at a cowboy standing over the
// area costs one bullet, a shot beside the cowboys one more; a shot during a
// row's flight costs nothing.
TEST_F(ShootingRange, ShotsThroughTheInputQueueCostOneBulletEach)
{
    PlayThroughInput();
    Start();
    Click(vec2(140.0f, 40.0f));
    EXPECT_EQ(Felled(), 3);
    EXPECT_EQ(m_Range->GetBulletsLeft(), 3);
    EXPECT_EQ(MinigameLogOf("AreaClick"), Log{}) << "the cowboy takes the shot, not the area below";

    Click(vec2(290.0f, 290.0f));
    EXPECT_EQ(m_Range->GetBulletsLeft(), 2);
    EXPECT_EQ(MinigameLogOf("AreaClick").size(), 1u);

    m_Range->ScrollSecondRow();
    ASSERT_TRUE(m_Rows[1]->IsFlying());
    Click(vec2(290.0f, 290.0f));
    EXPECT_EQ(m_Range->GetBulletsLeft(), 2);
    Frames(30);
    ASSERT_FALSE(m_Rows[1]->IsFlying());
    Click(vec2(40.0f, 240.0f));
    EXPECT_EQ(m_Range->GetBulletsLeft(), 1);
    EXPECT_EQ(Felled(), 4) << "only the struck cowboy: its neighbours were not named";
}

// Saved after a hit and loaded: the game goes on with the bullets, the count
// and the felled cowboys it had; the room's start does not begin a new one.
TEST_F(ShootingRange, AGameSavedAfterAHitGoesOnAfterTheLoad)
{
    WireRoom(m_Range);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    auto range = Find<CShootingRangeMinigame>("Scene.Range");
    ASSERT_TRUE(range && range->IsActive());
    Click(vec2(140.0f, 40.0f));
    ASSERT_EQ(range->GetBulletsLeft(), 3);
    ASSERT_EQ(range->GetCowboysLeft(), 6);

    SaveAndLoad();
    Enter();
    range = Find<CShootingRangeMinigame>("Scene.Range");
    ASSERT_TRUE(range && range->IsActive());
    EXPECT_EQ(range->GetBulletsLeft(), 3);
    EXPECT_EQ(range->GetCowboysLeft(), 6);
    EXPECT_TRUE(Find<CCowboy>("Scene.Range.Row0.Cowboy00")->IsKilled());
    Click(vec2(140.0f, 140.0f));
    EXPECT_EQ(range->GetBulletsLeft(), 2);
    EXPECT_EQ(range->GetCowboysLeft(), 3);
    EXPECT_TRUE(Find<CCowboy>("Scene.Range.Row1.Cowboy12")->IsKilled());
}

TEST_F(ShootingRange, FourMissesRaiseNoBulletsLeftOnceAndAFifthCountsBelowZero)
{
    Start();
    for (int shot = 0; shot < 4; ++shot)
        Click(m_Area);
    EXPECT_EQ(MinigameLogOf("OnNoBulletsLeft"), (Log{"OnNoBulletsLeft"}));
    EXPECT_EQ(VisibleBullets(), 0);
    TakeMinigameLog();
    Click(m_Area);
    EXPECT_EQ(m_Range->GetBulletsLeft(), -1);
    EXPECT_EQ(TakeMinigameLog(), (Log{"AreaClick"}));

    Click(m_Cowboys[0][1]);
    EXPECT_EQ(Felled(), 0) << "no bullets, no hit";
    EXPECT_EQ(m_Range->GetBulletsLeft(), -1);
}

TEST_F(ShootingRange, ARowScrollsSixStepsLeftThenHomeInALongerFlight)
{
    Start();
    const vec2 home = m_Rows[0]->GetPosition();
    std::vector<int> shifts;
    for (int step = 0; step < 6; ++step) {
        m_Range->ScrollFirstRow();
        EXPECT_FLOAT_EQ(m_Rows[0]->GetFlightDuration(), 0.3f);
        m_Rows[0]->Update(0.3f);
        shifts.push_back(m_Rows[0]->GetCurrentShift());
    }
    EXPECT_EQ(shifts, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FLOAT_EQ(m_Rows[0]->GetPosition().x, home.x - 6.0f * 400.0f);
    m_Range->ScrollFirstRow();
    EXPECT_FLOAT_EQ(m_Rows[0]->GetFlightDuration(), 0.7f);
    m_Rows[0]->Update(0.7f);
    EXPECT_EQ(m_Rows[0]->GetCurrentShift(), 0);
    EXPECT_FLOAT_EQ(m_Rows[0]->GetPosition().x, home.x);
}

TEST_F(ShootingRange, DuringAFlightNoCowboyTakesInputAndAreaClicksAreIgnored)
{
    Start();
    m_Range->ScrollSecondRow();
    for (const auto& row : m_Cowboys)
        for (const auto& cowboy : row)
            EXPECT_TRUE(cowboy->IsNoInput()) << cowboy->GetName();
    Click(m_Area);
    EXPECT_EQ(m_Range->GetBulletsLeft(), 4);
    EXPECT_TRUE(TakeMinigameLog().empty()) << "not even the click events";
    m_Range->ScrollSecondRow();
    m_Rows[1]->Update(0.3f);
    EXPECT_EQ(m_Rows[1]->GetCurrentShift(), 1) << "a second scroll during the flight does nothing";

    // Home rows' cowboys take input again; the moved row is outside the area.
    EXPECT_FALSE(m_Cowboys[0][1]->IsNoInput());
    EXPECT_TRUE(m_Cowboys[1][1]->IsNoInput());
    Click(m_Cowboys[1][1]);
    EXPECT_EQ(Felled(), 0);
    EXPECT_EQ(m_Range->GetBulletsLeft(), 3) << "the shot is spent, nothing is hit";
}

TEST_F(ShootingRange, AHitFellsOnlyTheNeighboursInsideTheArea)
{
    m_Cowboys[0][2]->SetPosition(vec2(350.0f, 0.0f));
    Start();
    Click(m_Cowboys[0][1]);
    EXPECT_TRUE(m_Cowboys[0][0]->IsKilled());
    EXPECT_TRUE(m_Cowboys[0][1]->IsKilled());
    EXPECT_FALSE(m_Cowboys[0][2]->IsKilled());
    EXPECT_EQ(m_Range->GetCowboysLeft(), 7);
    EXPECT_EQ(m_Range->GetBulletsLeft(), 3);
    EXPECT_EQ(CounterTexture(), "count7");

    m_Range->ScrollFirstRow();
    EXPECT_FALSE(m_Rows[0]->IsFlying()) << "a hit locks the row";
}

TEST_F(ShootingRange, TheLastBulletRaisesItsEventBeforeTheWin)
{
    Start();
    Click(m_Cowboys[0][1]);
    Click(m_Cowboys[1][1]);
    Click(m_Area);
    WatchTriggers(m_Range);
    TakeMinigameLog();
    Click(m_Cowboys[2][1]);
    const Log log = TakeMinigameLog();
    const auto bullets = std::find(log.begin(), log.end(), "OnNoBulletsLeft");
    const auto won = std::find(log.begin(), log.end(), "Minigame finished");
    ASSERT_NE(bullets, log.end());
    ASSERT_NE(won, log.end());
    EXPECT_LT(bullets, won);
}

TEST_F(ShootingRange, AFelledCowboyHitAgainIsNotCountedTwice)
{
    Start();
    Click(m_Cowboys[0][0]);
    EXPECT_EQ(m_Range->GetCowboysLeft(), 8) << "its only neighbours are named by the middle one";
    m_Range->RefreshCowboysInput();
    EXPECT_FALSE(m_Cowboys[0][0]->IsNoInput()) << "over the area it takes input again";
    Click(m_Cowboys[0][0]);
    EXPECT_EQ(m_Range->GetCowboysLeft(), 8);
    EXPECT_EQ(m_Range->GetBulletsLeft(), 2);
}

TEST_F(ShootingRange, EveryStartBeginsANewGame)
{
    Start();
    ScrollFirstRowThrough();
    ScrollFirstRowThrough();
    m_Range->ScrollThirdRow();
    Click(m_Cowboys[1][1]);
    Click(m_Area);
    m_Range->StopMinigame();
    m_Range->StartMinigame();

    EXPECT_EQ(m_Range->GetBulletsLeft(), 4);
    EXPECT_EQ(m_Range->GetCowboysLeft(), 9);
    EXPECT_EQ(CounterTexture(), "count9");
    EXPECT_EQ(VisibleBullets(), 4);
    for (const auto& row : m_Rows) {
        EXPECT_EQ(row->GetCurrentShift(), 0) << row->GetName();
        EXPECT_FLOAT_EQ(row->GetPosition().x, 0.0f) << row->GetName();
        EXPECT_FALSE(row->IsScrollLocked()) << row->GetName();
        EXPECT_FALSE(row->IsFlying()) << row->GetName();
    }
    EXPECT_EQ(Felled(), 0);
    for (const auto& row : m_Cowboys)
        for (const auto& cowboy : row)
            EXPECT_FALSE(cowboy->IsNoInput()) << cowboy->GetName();
}

TEST_F(ShootingRange, NothingPlaysBeforeTheStartOrWithoutACounter)
{
    Click(m_Area);
    Click(m_Cowboys[0][1]);
    m_Range->ScrollFirstRow();
    EXPECT_EQ(m_Range->GetBulletsLeft(), 4);
    EXPECT_EQ(Felled(), 0);
    EXPECT_FALSE(m_Rows[0]->IsFlying());

    SetLibraryField(m_Range, "Counter Panel", "");
    Start();
    Click(m_Cowboys[0][1]);
    EXPECT_EQ(m_Range->GetCowboysLeft(), 9) << "without its counter no kill is counted";
}

TEST_F(ShootingRange, CursorsAreAskedForOverPiecesThatTakeInput)
{
    SetLibraryField(m_Cowboys[0][0], "Cursor", "2");
    SetLibraryField(m_Area, "Cursor", "3");
    SetLibraryField(m_Area, "Custom Cursor", "Sight");
    Start();
    m_Area->OnMouseEnter(nullptr, vec2());
    m_Area->OnMouseLeave(nullptr, vec2());
    m_Cowboys[0][0]->SetNoInput(true);
    m_Cowboys[0][0]->OnMouseEnter(nullptr, vec2());
    m_Cowboys[0][0]->OnMouseLeave(nullptr, vec2());
    m_Cowboys[0][1]->OnMouseEnter(nullptr, vec2());
    EXPECT_EQ(MinigameLogOf("cursor"), (Log{"cursor 8 Sight", "cursor 8 cleared", "cursor 8 cleared"}));
}

TEST_F(ShootingRange, AResetRequestDoesNothingAndSkipFinishesWithoutFellingAnyone)
{
    Start();
    Click(m_Cowboys[0][1]);
    TakeMinigameLog();
    m_Range->ResetMinigame();
    EXPECT_TRUE(TakeMinigameLog().empty()) << "not even the comment that reset is missing";
    EXPECT_EQ(m_Range->GetCowboysLeft(), 6);
    m_Range->SkipMinigame();
    EXPECT_TRUE(m_Range->IsFinished());
    EXPECT_EQ(Felled(), 3);
}

// Three rows of three cowboys over the area, four bullets: the middle one of
// the first row felled with its neighbours, a shot beside the cowboys lost,
// then the middle ones of the other rows win with the last bullet.
const bool kShootingRangePlayed = AddBoardPlay(StartsAnewOnEntry(
    {
    "ShootingRange",
    [](BoardPlayTest& t) {
        auto range = t.Make<CShootingRangeMinigame>("Range", t.Scene());
        range->SetPosition({200.0f, 150.0f});
        range->SetWidth(400.0f);
        range->SetHeight(400.0f);
        // Wide enough that every cowboy stands over it wherever a pivot puts its row.
        auto area = t.Make<CShootingArea>("Area", range);
        area->SetPosition({-200.0f, -100.0f});
        area->SetWidth(700.0f);
        area->SetHeight(500.0f);
        t.Refer(range, "Shooting area reference", area);
        const char* const rowFields[] = {"First row reference", "Second row reference", "Third row reference"};
        for (int r = 0; r < 3; ++r) {
            auto row = t.Make<CCowboyRow>("Row" + std::to_string(r), range);
            row->SetPosition(vec2(0.0f, 100.0f * static_cast<float>(r)));
            row->SetWidth(300.0f);
            row->SetHeight(80.0f);
            t.Refer(range, rowFields[r], row);
            std::shared_ptr<CCowboy> cowboys[3];
            for (int c = 0; c < 3; ++c) {
                cowboys[c] = t.Make<CCowboy>("Cowboy" + std::to_string(r) + std::to_string(c), row);
                cowboys[c]->SetPosition(vec2(100.0f * static_cast<float>(c), 0.0f));
                cowboys[c]->SetWidth(80.0f);
                cowboys[c]->SetHeight(80.0f);
            }
            t.Refer(cowboys[1], "Left cowboy", cowboys[0]);
            t.Refer(cowboys[1], "Right cowboy", cowboys[2]);
        }
        auto counter = t.Make<CPanel>("Counter", t.Scene());
        t.Refer(range, "Counter Panel", counter);
        std::vector<std::string> counts;
        for (int n = 0; n < 10; ++n)
            counts.push_back("count" + std::to_string(n));
        SetLibraryTexts(range, "Counter Textures", counts);
        for (int b = 0; b < 4; ++b)
            AppendLibraryReference(range, "Bullets Panels", t.Make<CPanel>("Bullet" + std::to_string(b), t.Scene()));
        t.ListActions(range, {"OnFinished", "OnNoBulletsLeft"});
        t.WireRoom(range);
    },
    {"Scene.Range", "Scene.Range.Row0", "Scene.Range.Row1", "Scene.Range.Row2"},
    [](BoardPlayTest& t) {
        auto left = [&t](const char* what, int bullets, int cowboys) {
            return Kelvo::Test::SPlayStep{what, [&t, bullets, cowboys] {
                                              auto range = t.At<CShootingRangeMinigame>("Scene.Range");
                                              EXPECT_EQ(range->GetBulletsLeft(), bullets);
                                              EXPECT_EQ(range->GetCowboysLeft(), cowboys);
                                              EXPECT_FALSE(range->IsFinished());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Range.Row0.Cowboy01"),
            left("a row felled", 3, 6),
            {"a shot beside the cowboys", [&t] { t.Click(t.Point("Scene.Range.Area", {0.96f, 0.96f})); }},
            left("a bullet lost", 2, 6),
            BoardPlayTest::ClickStep(t, "Scene.Range.Row1.Cowboy11"),
            left("a second row felled", 1, 3),
            BoardPlayTest::ClickStep(t, "Scene.Range.Row2.Cowboy21"),
        };
    },
    [](BoardPlayTest& t) {
        auto range = t.At<CShootingRangeMinigame>("Scene.Range");
        EXPECT_EQ(range->GetCowboysLeft(), 0);
        EXPECT_EQ(range->GetBulletsLeft(), 0);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_TRUE(t.At<CCowboy>("Scene.Range.Row" + std::to_string(r) + ".Cowboy" + std::to_string(r) +
                                          std::to_string(c))
                                ->IsKilled());
        EXPECT_TRUE(range->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
    },
    "every start begins a new game: four bullets, nine cowboys standing"));

} // namespace
} // namespace Kelvo::test
