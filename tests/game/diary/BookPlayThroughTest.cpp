// A book as a player meets it: a map with a six-page book and its switchers
// is loaded as the game loads it, the player clicks and drags the pages and
// clicks the switchers through the input queue over real frames, and the
// book is saved and loaded in the middle.
#include "tests/game/diary/DiaryTestSupport.h"

#include "game/diary/Book.h"
#include "game/diary/BookPage.h"
#include "core/reflection/Property.h"
#include "tests/game/diary/PlayThroughSupport.h"
#include "tests/support/DrawnFramePlay.h"
#include "tests/support/PlayScript.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

// The spine runs down x = 500; pages are 300 wide, from y = 100 to 500.
const vec2 kRightPage{650.0f, 300.0f};
const vec2 kLeftPage{350.0f, 300.0f};
const vec2 kNextSwitcher{900.0f, 300.0f};
const vec2 kPreviousSwitcher{100.0f, 300.0f};
constexpr int32_t kPages = 6;

class BookPlayThroughTest : public DiaryTest
{
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        m_Player.Start(m_Map);
        Author();
        m_Authored = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
        Load(m_Authored);
    }
    void TearDown() override
    {
        m_Map->Deactivate();
        m_Player.Stop();
        DiaryTest::TearDown();
    }

    // Right pages (even) are stacked with the lowest index on top, left
    // pages (odd) with the highest on top, as a bound book lies.
    void Author()
    {
        auto book = Make<CBook>("Book");
        std::vector<std::shared_ptr<CBookPage>> pages(kPages);
        for (int32_t i : {4, 2, 0, 1, 3, 5}) {
            auto page = Make<CBookPage>("Page" + std::to_string(i), book);
            // The pivot first: setting it keeps the page where it is.
            page->SetPivot({i % 2 == 0 ? 0.0f : 300.0f, 0.0f});
            page->SetPosition({500.0f, 100.0f});
            page->SetWidth(300.0f);
            page->SetHeight(400.0f);
            AddAction(page, "OnShow", "show" + std::to_string(i));
            AddAction(page, "OnHide", "hide" + std::to_string(i));
            pages[static_cast<size_t>(i)] = page;
        }
        std::shared_ptr<IProperty> list = book->FindProperty("Pages", "Book pages settings");
        ASSERT_TRUE(list);
        for (const auto& page : pages)
            ASSERT_TRUE(list->InsertElementId(list->GetElementCount(), page->GetGUID()));
        std::shared_ptr<IProperty> switchers = book->FindProperty("Page switchers", "");
        ASSERT_TRUE(switchers);
        for (const auto& [name, type, at] : {std::tuple{"Next", 0, kNextSwitcher}, {"Previous", 1, kPreviousSwitcher}}) {
            auto switcher = Make<CBookPageSwitcher>(name);
            SetField(switcher, "Switcher type", std::to_string(type));
            switcher->SetPosition(at - vec2(30.0f, 30.0f));
            switcher->SetWidth(60.0f);
            switcher->SetHeight(60.0f);
            ASSERT_TRUE(switchers->InsertElementId(switchers->GetElementCount(), switcher->GetGUID()));
        }
        std::shared_ptr<IProperty> flipTime = book->FindProperty("Page flip time", "Book pages settings");
        ASSERT_TRUE(flipTime);
        flipTime->SetText("0.5");
    }
    // The bytes read into a new map, which is then entered.
    void Load(const std::vector<uint8_t>& bytes)
    {
        ASSERT_FALSE(bytes.empty());
        m_Map->Clear();
        m_Map = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled);
        m_Book = std::dynamic_pointer_cast<CBook>(m_Map->FindObjectByPath("Book"));
        ASSERT_TRUE(m_Book);
        m_Player.SetMap(m_Map);
        m_Map->Activate();
        m_Player.Frame();
        TakeJournal();
    }
    std::shared_ptr<CBookPage> Page(int32_t i) const
    {
        return std::dynamic_pointer_cast<CBookPage>(m_Book->FindChild("Page" + std::to_string(i)));
    }

    CPlayer m_Player;
    std::shared_ptr<CBook> m_Book;
    std::vector<uint8_t> m_Authored;
};

TEST_F(BookPlayThroughTest, APlayerOpensTheBookTurnsItsLeavesAndFindsThemAsLeftAfterALoad)
{
    ASSERT_EQ(m_Book->GetCurrentPageNumber(), 0);
    m_Player.Click(kRightPage);
    m_Player.Play(0.5f);
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 1) << "a click on the front cover opens the book";
    EXPECT_EQ(TakeJournal(), "hide0 show1 show2");

    m_Player.Click(kNextSwitcher);
    m_Player.Play(0.5f);
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 3);
    EXPECT_EQ(TakeJournal(), "hide2 hide1 show3 show4");

    CPlayer::Settle(*m_Map);
    ASSERT_NO_FATAL_FAILURE(Load(Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled)));
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 3);
    EXPECT_TRUE(Page(3)->IsActive() && Page(4)->IsActive());
    EXPECT_TRUE(Page(1)->IsVisited() && !Page(1)->IsActive());
    EXPECT_FALSE(Page(5)->IsVisited());

    // The left page dragged across the spine turns back.
    m_Player.Drag(CQueuedPointer::Line(kLeftPage, kLeftPage + vec2(450.0f, 0.0f), 40));
    m_Player.Play(0.5f);
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 2) << "the left page of (1, 2) lands face up";
    EXPECT_EQ(TakeJournal(), "hide3 hide4 show1 show2");

    // On the first spread the previous switcher is faded out; the first page closes the book.
    m_Player.Click(kLeftPage);
    m_Player.Play(0.5f);
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 0) << "the book closes on its front cover";
    EXPECT_EQ(TakeJournal(), "hide1 hide2 show0");
}

TEST_F(BookPlayThroughTest, ALeafSavedWhileItTurnsHasLandedWhenTheBookIsLoaded)
{
    m_Player.ClickNow(kRightPage);
    m_Player.Play(0.2f);
    ASSERT_TRUE(Page(0)->IsTurning()) << "the cover is half way";
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 0);

    CPlayer::Settle(*m_Map);
    EXPECT_EQ(TakeJournal(), "hide0 show1 show2") << "the project's settle lands the leaf";
    ASSERT_NO_FATAL_FAILURE(Load(Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled)));
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 1);
    EXPECT_FALSE(Page(0)->IsTurning() || Page(1)->IsTurning());
    EXPECT_TRUE(Page(1)->IsActive() && Page(2)->IsActive());

    m_Player.Click(kRightPage);
    m_Player.Play(0.5f);
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 3) << "the loaded book turns on from the spread it landed on";
    EXPECT_EQ(TakeJournal(), "hide2 hide1 show3 show4");
}

TEST_F(BookPlayThroughTest, QuickClicksTurnTwoLeavesAndOnlyTheLastSpreadShows)
{
    m_Player.Click(kRightPage);
    m_Player.Play(0.5f);
    ASSERT_EQ(m_Book->GetCurrentPageNumber(), 1);
    TakeJournal();

    m_Player.ClickNow(kRightPage);
    m_Player.Play(0.1f);
    m_Player.ClickNow(kRightPage);
    m_Player.Play(1.0f);
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 5) << "closed on the back cover";
    EXPECT_EQ(TakeJournal(), "hide2 hide1 show5");
}

using Kelvo::Test::EPlayRun;
using Kelvo::Test::SPlayStep;
using Kelvo::Test::SPlayTrace;

// One play of the book's leaves and switchers run straight, with a save and a
// load after every step and every few frames of a turning leaf, with a leave
// and an entry of the location there instead, and with the
// book and its switchers pivoted in their centres and moved, the pointer aimed
// where they are drawn; the runs agree after every step. The pages already
// turn about their spine pivots.
class BookPlayRunTest : public BookPlayThroughTest,
                        public ::testing::WithParamInterface<EPlayRun>
{
protected:
    void SaveAndLoad()
    {
        CPlayer::Settle(*m_Map);
        Load(Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled));
    }

    // A point of the book's own space where it is drawn.
    vec2 OnBook(const vec2& point) const { return m_Book->LocalToGlobal(point, true); }
    vec2 Switcher(const std::string& name) const
    {
        auto switcher = m_Map->FindObjectByPath(name);
        EXPECT_TRUE(switcher) << name;
        return switcher ? Kelvo::Test::DrawnCentre(*switcher) : vec2();
    }

    // A gesture, then a second of frames, the page number checked after it.
    SPlayStep Turn(const std::string& what, std::function<void()> gesture, int32_t page)
    {
        return {what, [this, gesture, page] {
                    EXPECT_EQ(m_Book->GetCurrentPageNumber(), page);
                    gesture();
                },
                50};
    }
    std::vector<SPlayStep> Steps()
    {
        return {
            Turn("open the cover", [this] { m_Player.ClickNow(OnBook(kRightPage)); }, 0),
            Turn("next switcher", [this] { m_Player.ClickNow(Switcher("Next")); }, 1),
            Turn("left page dragged across the spine",
                 [this] {
                     const vec2 from = OnBook(kLeftPage);
                     m_Player.Drag(CQueuedPointer::Line(from, from + vec2(450.0f, 0.0f), 40));
                 },
                 3),
            Turn("first page closes the book", [this] { m_Player.ClickNow(OnBook(kLeftPage)); }, 2),
        };
    }
    SPlayTrace Run(EPlayRun run)
    {
        SCOPED_TRACE(Kelvo::Test::PlayRunName(run));
        Load(m_Authored);
        if (HasFatalFailure())
            return {};
        if (run == EPlayRun::Pivoted)
            Kelvo::Test::PivotInCentres(*m_Map, {"Book", "Next", "Previous"}, {37.0f, 23.0f});
        if (HasFatalFailure())
            return {};
        Kelvo::Test::CPlayHost host = m_Player.Host([this] { SaveAndLoad(); });
        SPlayTrace trace;
        Kelvo::Test::RunPlaySteps(host, Steps(), run, 1, &trace);
        EXPECT_EQ(m_Book->GetCurrentPageNumber(), 0);
        EXPECT_TRUE(Page(0)->IsActive());
        trace.Add("at the end", Kelvo::Test::TakeWholeState(*m_Map));
        return trace;
    }
};

TEST_P(BookPlayRunTest, EndsAsTheStraightPlayDoes)
{
    Kelvo::Test::ExpectSameTraceAsStraight(GetParam(), [this](EPlayRun run) { return Run(run); });
}

// The play saved and loaded, or left and entered again, at a frame
// RapidCheck draws, a page turning as often as not.
class BookDrawnFrameTest : public BookPlayRunTest
{
};

TEST_F(BookDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    Kelvo::Test::CPlayHost host = m_Player.Host([this] { SaveAndLoad(); });
    Kelvo::Test::SDrawnFramePlay play = Kelvo::Test::DrawnFramePlay(
        "the book", host, [this] { Load(m_Authored); }, [this] { return Steps(); },
        [this] { return "page " + std::to_string(m_Book->GetCurrentPageNumber()); });
    Kelvo::Test::ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
}

INSTANTIATE_TEST_SUITE_P(Runs, BookPlayRunTest, ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Pivoted, EPlayRun::Reentered),
                         Kelvo::Test::SPlayRunTestName());

} // namespace
} // namespace Kelvo::test
