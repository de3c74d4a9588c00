#include "tests/game/diary/DiaryTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "game/diary/Book.h"
#include "game/diary/BookPage.h"
#include "game/hidden_object/HintSystem.h"
#include "tests/game/chat/graph/GraphTestSupport.h"
#include "tests/game/hidden_object/HintTestSupport.h"

#include <cmath>
#include <set>

namespace Kelvo::test {
namespace {

constexpr float kBookFrame = 0.05f;

class BookTest : public DiaryTest
{
protected:
    // A book of count pages (with noting "OnShow" and "OnHide" actions), a
    // next and a previous switcher; fields are set before the book loads.
    void MakeBook(int32_t count, const std::vector<std::pair<std::string, std::string>>& fields = {})
    {
        // A test may make a second book; its objects get names of their own.
        const std::string prefix = "Book" + std::to_string(m_BooksMade++);
        m_BookPages.clear();
        m_Book = Make<CBook>(prefix);
        for (int32_t i = 0; i < count; ++i) {
            auto page = Make<CBookPage>(prefix + "Page" + std::to_string(i), m_Book);
            page->SetWidth(100.0f);
            AddAction(page, "OnShow", "show" + std::to_string(i));
            AddAction(page, "OnHide", "hide" + std::to_string(i));
            AppendReference("Pages", page);
            m_BookPages.push_back(page);
        }
        m_Next = MakeSwitcher(prefix + "Next", 0);
        m_Previous = MakeSwitcher(prefix + "Previous", 1);
        // Stored values, as a map load reads them: no change is told.
        for (const auto& [name, value] : fields) {
            const std::shared_ptr<CClassField>& field = FindBookField(name);
            ASSERT_TRUE(field) << name;
            EXPECT_TRUE(field->LoadFromText(m_Book.get(), value, 0)) << name;
        }
        m_Book->OnLoad();
    }
    static const std::shared_ptr<CClassField>& FindBookField(const std::string& name)
    {
        const CClassTypeInfo& type = *CBook::GetStaticTypeInfo();
        for (const char* group : {"Book pages settings", "Custom book positions"})
            if (const std::shared_ptr<CClassField>& field = type.FindField(name, group))
                return field;
        return type.FindField(name, "");
    }
    // Sets the current page as an edit does: the change is told.
    void SetCurrentPage(const std::string& value)
    {
        std::shared_ptr<IProperty> property = m_Book->FindProperty("Current page number", "Book pages settings");
        ASSERT_TRUE(property);
        EXPECT_TRUE(property->SetText(value));
    }
    std::shared_ptr<CBookPageSwitcher> MakeSwitcher(const std::string& name, int32_t type)
    {
        auto switcher = Make<CBookPageSwitcher>(name);
        SetField(switcher, "Switcher type", std::to_string(type));
        AppendReference("Page switchers", switcher);
        return switcher;
    }
    void AppendReference(const std::string& field, const std::shared_ptr<CHierarchyObject>& target)
    {
        std::shared_ptr<IProperty> property =
            m_Book->FindProperty(field, field == "Pages" ? "Book pages settings" : "");
        ASSERT_TRUE(property);
        ASSERT_TRUE(property->InsertElementId(property->GetElementCount(), target->GetGUID()));
    }
    // One frame of the book (with its pages, its children) and the switchers.
    void BookFrame(float seconds = kBookFrame)
    {
        for (const auto& switcher : {m_Next, m_Previous})
            if (switcher)
                switcher->Update(seconds);
        m_Book->Update(seconds);
    }
    void BookFrames(float seconds)
    {
        for (float done = 0.0f; done < seconds - 1e-4f; done += kBookFrame)
            BookFrame();
    }
    void Click(int32_t page, int32_t kind = CLICK_LEFT) { m_BookPages[static_cast<size_t>(page)]->OnClick(kind, {}); }
    bool AnyTurning() const
    {
        for (const auto& page : m_BookPages)
            if (page->IsTurning())
                return true;
        return false;
    }
    // Whether the switcher ended faded out: in the scene, visible, transparent.
    static bool FadedOut(const std::shared_ptr<CBookPageSwitcher>& switcher)
    {
        return switcher->IsVisibleFlagSet() && switcher->GetColor().a == 0.0f;
    }

    std::shared_ptr<CBook> m_Book;
    std::vector<std::shared_ptr<CBookPage>> m_BookPages;
    std::shared_ptr<CBookPageSwitcher> m_Next;
    std::shared_ptr<CBookPageSwitcher> m_Previous;
    int m_BooksMade = 0;
};

TEST_F(BookTest, ABookWithoutPagesStaysShutAndFadesItsSwitchersOut)
{
    MakeBook(0);
    m_Book->TurnForward();
    m_Book->TurnBackward();
    m_Next->OnClick(CLICK_LEFT, {});
    BookFrames(0.2f);
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 0);
    EXPECT_TRUE(FadedOut(m_Next));
    EXPECT_TRUE(FadedOut(m_Previous));
    EXPECT_FALSE(m_Book->CanDragPage(1));
}

TEST_F(BookTest, LoadCorrectsTheCurrentPageAndTheFlipTimeAndNumbersThePages)
{
    MakeBook(6, {{"Current page number", "6"}, {"Page flip time", "0"}});
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 0);
    EXPECT_FLOAT_EQ(m_Book->GetPageFlipTime(), 0.1f);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(m_BookPages[i]->GetPageIndex(), i);
        EXPECT_FLOAT_EQ(m_BookPages[i]->GetTurnDuration(), 0.1f);
        // Closed on the front cover: only the cover is open, and the right stack shows.
        EXPECT_EQ(m_BookPages[i]->IsActive(), i == 0) << i;
        EXPECT_EQ(m_BookPages[i]->IsVisibleFlagSet(), i % 2 == 0) << i;
    }
    EXPECT_TRUE(m_BookPages[0]->IsVisited());
    EXPECT_EQ(TakeJournal(), "");

    struct Case
    {
        const char* value;
        int32_t expected;
    };
    for (const Case& set : {Case{"6", 5}, Case{"-2", 0}, Case{"3", 3}, Case{"0", 0}}) {
        SetCurrentPage(set.value);
        EXPECT_EQ(m_Book->GetCurrentPageNumber(), set.expected) << set.value;
    }
}

TEST_F(BookTest, SettingTheCurrentPageOpensItsSpreadWithoutEvents)
{
    MakeBook(8);
    SetCurrentPage("3");
    EXPECT_EQ(m_Book->GetLeftPageIndex(), 3);
    EXPECT_EQ(m_Book->GetRightPageIndex(), 4);
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(m_BookPages[i]->IsVisibleFlagSet(), i % 2 == 0 ? i >= 3 : i <= 3) << i;
    EXPECT_EQ(TakeJournal(), "");
    BookFrames(0.2f);
    EXPECT_FALSE(FadedOut(m_Next));
    EXPECT_FALSE(FadedOut(m_Previous));
}

TEST_F(BookTest, AClickTurnsOneLeafAndTheSpreadChangesWhenItLands)
{
    MakeBook(8, {{"Current page number", "1"}});
    TakeJournal();
    Click(2);
    EXPECT_TRUE(m_BookPages[2]->IsTurningForward());
    EXPECT_TRUE(m_BookPages[3]->IsTurningForward());
    EXPECT_EQ(TakeJournal(), "hide2 hide1");
    // The current page stays until the leaf lands.
    BookFrames(0.5f);
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 1);
    EXPECT_FLOAT_EQ(m_BookPages[2]->GetScale().x, 0.0f);
    BookFrames(0.5f);
    EXPECT_FALSE(AnyTurning());
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 3);
    EXPECT_EQ(TakeJournal(), "show3 show4");
    EXPECT_TRUE(m_BookPages[3]->IsActive());
    EXPECT_TRUE(m_BookPages[4]->IsVisited());
    EXPECT_FALSE(m_BookPages[1]->IsActive());

    // A click on the left page turns back.
    Click(3);
    EXPECT_TRUE(m_BookPages[3]->IsTurningBackward());
    BookFrames(1.0f);
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 2);
    EXPECT_EQ(m_Book->GetLeftPageIndex(), 1);
    EXPECT_EQ(TakeJournal(), "hide3 hide4 show1 show2");
}

TEST_F(BookTest, OnlyLeftAndTouchClicksTurnAndAPageWithoutABookIgnoresThem)
{
    MakeBook(8, {{"Current page number", "1"}});
    Click(2, CLICK_RIGHT);
    Click(2, CLICK_MIDDLE);
    EXPECT_FALSE(AnyTurning());
    Click(2, CLICK_TOUCH);
    EXPECT_TRUE(m_BookPages[2]->IsTurningForward());

    auto loose = Make<CBookPage>("Loose");
    loose->OnClick(CLICK_LEFT, {});
    loose->StartTurnForward();
    EXPECT_FALSE(loose->IsTurning());
}

TEST_F(BookTest, QuickClicksTurnSeveralLeavesAndShowOnlyTheLastSpread)
{
    MakeBook(12, {{"Current page number", "1"}});
    TakeJournal();
    std::vector<int32_t> passed;
    for (int click = 0; click < 4; ++click) {
        Click(2);
        BookFrame(0.1f);
    }
    EXPECT_EQ(TakeJournal(), "hide2 hide1");
    for (int32_t leaf = 2; leaf <= 8; leaf += 2)
        EXPECT_TRUE(m_BookPages[leaf]->IsTurningForward()) << leaf;
    // A backward turn waits while leaves turn forward.
    Click(1);
    EXPECT_FALSE(m_BookPages[1]->IsTurning());
    while (AnyTurning()) {
        BookFrame();
        if (passed.empty() || passed.back() != m_Book->GetCurrentPageNumber())
            passed.push_back(m_Book->GetCurrentPageNumber());
    }
    EXPECT_EQ(passed, (std::vector<int32_t>{1, 3, 5, 7, 9}));
    EXPECT_EQ(TakeJournal(), "show9 show10");
}

TEST_F(BookTest, CoversRefuseTurnsPastThemAndClosingCanBeForbidden)
{
    MakeBook(8);
    m_Book->TurnBackward();
    EXPECT_FALSE(AnyTurning());

    MakeBook(8, {{"Current page number", "7"}});
    m_Book->TurnForward();
    EXPECT_FALSE(AnyTurning());

    MakeBook(8, {{"Current page number", "5"}, {"Allow closing on back cover", "0"}});
    TakeJournal();
    Click(6);
    EXPECT_FALSE(AnyTurning());
    EXPECT_FALSE(m_Book->CanDragPage(6));
    SDragGestureEventInfo drag;
    m_BookPages[6]->HandleDragStart(drag);
    EXPECT_FALSE(m_BookPages[6]->IsDragged());
    EXPECT_EQ(TakeJournal(), "");
    EXPECT_TRUE(m_Book->CanDragPage(4));

    // Opened from the back cover, where it starts, it may be.
    SetCurrentPage("7");
    Click(7);
    EXPECT_TRUE(m_BookPages[7]->IsTurningBackward());
    BookFrames(1.0f);
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 6);

    MakeBook(8, {{"Current page number", "1"}, {"Allow closing on front cover", "0"}});
    Click(1);
    EXPECT_FALSE(AnyTurning());
    EXPECT_FALSE(m_Book->CanDragPage(1));
}

TEST_F(BookTest, ACoverTurnGlidesBetweenTheCustomPositions)
{
    MakeBook(8, {{"Use custom positions", "1"},
                 {"On front cover", "-100:0"},
                 {"On normal page", "0:0"},
                 {"On back cover", "100:20"}});
    EXPECT_FLOAT_EQ(m_Book->GetPosition().x, -100.0f);
    Click(0);
    EXPECT_TRUE(m_Book->IsMoving());
    float busy = 0.0f;
    EXPECT_TRUE(m_Book->IsBusy(busy));
    BookFrames(0.5f);
    EXPECT_NEAR(m_Book->GetPosition().x, -50.0f, 1e-3f);
    BookFrames(0.5f);
    EXPECT_FALSE(m_Book->IsMoving());
    EXPECT_FLOAT_EQ(m_Book->GetPosition().x, 0.0f);
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 1);

    // Closing on the back cover glides there; finishing animations ends it on target.
    SetCurrentPage("5");
    EXPECT_FLOAT_EQ(m_Book->GetPosition().x, 0.0f);
    Click(6);
    m_Book->FinishAnimations();
    EXPECT_FALSE(m_Book->IsMoving());
    EXPECT_FLOAT_EQ(m_Book->GetPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(m_Book->GetPosition().y, 20.0f);
}

TEST_F(BookTest, SwitchersTurnTheBookAndFadeAtTheEnds)
{
    MakeBook(8, {{"Current page number", "1"}});
    auto other = MakeSwitcher("Other", 5);
    m_Book->OnLoad();
    BookFrames(0.2f);
    other->Update(0.2f);
    // On the first spread inside the book the previous switcher is out.
    EXPECT_FALSE(FadedOut(m_Next));
    EXPECT_TRUE(FadedOut(m_Previous));
    EXPECT_FALSE(other->IsFading());

    m_Next->OnClick(CLICK_LEFT, {});
    EXPECT_TRUE(m_BookPages[2]->IsTurningForward());
    BookFrames(1.0f);
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 3);
    BookFrames(0.2f);
    EXPECT_FALSE(FadedOut(m_Previous));
    EXPECT_FLOAT_EQ(m_Previous->GetColor().a, 1.0f);
    EXPECT_EQ(other->GetColor().a, 1.0f);

    // Any type but 0 turns backward.
    other->OnClick(CLICK_LEFT, {});
    EXPECT_TRUE(m_BookPages[3]->IsTurningBackward());
    BookFrames(1.0f);
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 2);
}

TEST_F(BookTest, SwitchersOnAToolsMapTakeTheirAlphaAtOnce)
{
    auto book = Make<CBook>("Book", nullptr, m_ToolsMap);
    auto next = Make<CBookPageSwitcher>("Next", nullptr, m_ToolsMap);
    std::shared_ptr<IProperty> property = book->FindProperty("Page switchers", "");
    ASSERT_TRUE(property->InsertElementId(0, next->GetGUID()));
    book->OnLoad();
    EXPECT_EQ(next->GetColor().a, 0.0f);
}

TEST_F(BookTest, SwitchersReportTheWayToARequiredUnseenPage)
{
    MakeBook(8, {{"Current page number", "3"}});
    EXPECT_FALSE(m_Next->IsUseAvailable());
    EXPECT_FALSE(m_Previous->IsUseAvailable());

    SetField(m_BookPages[5], "Requied", "1");
    EXPECT_TRUE(m_Next->IsUseAvailable());
    EXPECT_FALSE(m_Previous->IsUseAvailable());
    // The current page itself counts as lying ahead.
    SetField(m_BookPages[5], "Requied", "0");
    SetField(m_BookPages[3], "Requied", "1");
    SetField(m_BookPages[3], "Visited", "0");
    EXPECT_TRUE(m_Next->IsUseAvailable());

    SetField(m_BookPages[3], "Requied", "0");
    SetField(m_BookPages[1], "Requied", "1");
    SetField(m_BookPages[1], "Visited", "0");
    EXPECT_FALSE(m_Next->IsUseAvailable());
    EXPECT_TRUE(m_Previous->IsUseAvailable());
    m_BookPages[1]->OnPageShown();
    EXPECT_FALSE(m_Previous->IsUseAvailable());

    auto loose = Make<CBookPageSwitcher>("Loose");
    EXPECT_FALSE(loose->IsUseAvailable());
}

TEST_F(BookTest, SomethingToDoOnAPageLeadsTheSwitchersToItUnlessTheOpenSpreadHasIt)
{
    MakeBook(8, {{"Current page number", "3"}});
    auto hints = Make<CHintSystem>("Hints");
    hints->OnLoad();
    ASSERT_EQ(CHintSystem::GetInstance(), hints);
    auto lamp = Make<CHintTestObject>("Lamp", m_BookPages[6]);
    lamp->m_Use = true;
    auto key = Make<CHintTestObject>("Key", m_BookPages[4]);
    EXPECT_TRUE(m_BookPages[6]->IsNeeded());
    EXPECT_FALSE(m_BookPages[5]->IsNeeded());
    EXPECT_TRUE(m_Next->IsUseAvailable());
    EXPECT_FALSE(m_Previous->IsUseAvailable());

    // Something to do on the open spread itself: neither switcher leads anywhere.
    key->m_PickUp = true;
    EXPECT_TRUE(m_Book->IsActivePageHintTarget());
    EXPECT_FALSE(m_Next->IsUseAvailable());
    key->m_PickUp = false;
    EXPECT_TRUE(m_Next->IsUseAvailable());
}

TEST_F(BookTest, AToolsMapShowsTheCustomPositionsAsCrosses)
{
    auto lines = std::make_shared<CLineRecordingRenderer>();
    MeskServices().m_Renderer = lines;
    auto book = Make<CBook>("ToolsBook", nullptr, m_ToolsMap);
    const CClassTypeInfo& type = *CBook::GetStaticTypeInfo();
    ASSERT_TRUE(type.FindField("On normal page", "Custom book positions")->LoadFromText(book.get(), "100:50", 0));
    book->PrepareRender();
    EXPECT_TRUE(lines->m_Lines.empty()) << "only with custom positions";
    ASSERT_TRUE(type.FindField("Use custom positions", "Custom book positions")->LoadFromText(book.get(), "1", 0));
    book->PrepareRender();
    ASSERT_EQ(lines->m_Lines.size(), 6u);
    const SDebugLine& green = lines->m_Lines[2];
    EXPECT_EQ(green.m_Colour.g, 1.0f);
    EXPECT_EQ(green.m_Colour.r, 0.0f);
    EXPECT_FLOAT_EQ(green.m_From.x, 115.0f);
    EXPECT_FLOAT_EQ(green.m_From.y, 65.0f);
    EXPECT_FLOAT_EQ(green.m_To.x, 85.0f);
    EXPECT_FLOAT_EQ(green.m_To.y, 35.0f);
    EXPECT_FLOAT_EQ(lines->m_Lines[3].m_From.y, 35.0f);
    EXPECT_EQ(lines->m_Lines[5].m_Colour.b, 1.0f);

    // A play map draws none.
    lines->m_Lines.clear();
    MakeBook(2, {{"Use custom positions", "1"}});
    m_Book->PrepareRender();
    EXPECT_TRUE(lines->m_Lines.empty());
    MeskServices().m_Renderer.reset();
}

TEST_F(BookTest, TheTurnScaleNarrowsTheLeavingSideAndWidensTheComingOne)
{
    MakeBook(4);
    const auto& right = m_BookPages[2];
    const auto& left = m_BookPages[1];
    struct Case
    {
        const std::shared_ptr<CBookPage>* page;
        bool forward;
        float progress;
        vec2 scale;
    };
    const Case cases[] = {
        {&right, true, 0.25f, {0.5f, 1.0f}}, {&right, true, 0.75f, {0.0f, 0.0f}},
        {&right, false, 0.25f, {0.0f, 0.0f}}, {&right, false, 0.75f, {0.5f, 1.0f}},
        {&left, true, 0.25f, {0.0f, 0.0f}},  {&left, true, 0.75f, {0.5f, 1.0f}},
        {&left, false, 0.25f, {0.5f, 1.0f}}, {&left, false, 0.75f, {0.0f, 0.0f}},
        {&right, true, -1.0f, {1.0f, 1.0f}}, {&left, true, 2.0f, {1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        (*c.page)->ApplyTurnScale(c.progress, c.forward);
        EXPECT_FLOAT_EQ((*c.page)->GetScale().x, c.scale.x) << (*c.page)->GetName() << " " << c.progress;
        EXPECT_FLOAT_EQ((*c.page)->GetScale().y, c.scale.y) << (*c.page)->GetName() << " " << c.progress;
    }
}

class BookDragTest : public BookTest
{
protected:
    void SetUp() override
    {
        BookTest::SetUp();
        MakeBook(8, {{"Current page number", "3"}});
        TakeJournal();
    }
    static SDragGestureEventInfo DragAt(float x, float y)
    {
        SDragGestureEventInfo info;
        info.position = {x, y};
        info.layer = 0;
        return info;
    }
    // Drags the page from the origin to (x, y) over the seconds, then releases it there.
    void DragAndRelease(int32_t index, float x, float y, float seconds)
    {
        auto& page = m_BookPages[static_cast<size_t>(index)];
        SDragGestureEventInfo start = DragAt(0.0f, 0.0f);
        page->HandleDragStart(start);
        EXPECT_EQ(start.layer, 7);
        ASSERT_TRUE(page->IsDragged());
        SDragGestureEventInfo move = DragAt(x, y);
        page->HandleDragUpdate(move);
        BookFrames(seconds);
        SDragGestureEventInfo end = DragAt(x, y);
        page->HandleDragEnd(end);
        EXPECT_FALSE(page->IsDragged());
    }
};

TEST_F(BookDragTest, DraggingAPageAwayFromTheSpineReportsNoProgressAndReturns)
{
    auto& right = m_BookPages[4];
    SDragGestureEventInfo start = DragAt(0.0f, 0.0f);
    right->HandleDragStart(start);
    EXPECT_EQ(TakeJournal(), "hide4 hide3");
    SDragGestureEventInfo move = DragAt(60.0f, 0.0f);
    right->HandleDragUpdate(move);
    EXPECT_FLOAT_EQ(right->GetScale().x, 1.0f);
    EXPECT_FLOAT_EQ(m_BookPages[5]->GetScale().x, 0.0f);
    BookFrames(1.0f);
    SDragGestureEventInfo end = DragAt(60.0f, 0.0f);
    right->HandleDragEnd(end);
    // Progress 0 mirrors to a full backward turn, which lands on its own spread at once.
    EXPECT_TRUE(right->IsTurningBackward());
    BookFrame();
    EXPECT_FALSE(AnyTurning());
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 4);
    EXPECT_EQ(m_Book->GetLeftPageIndex(), 3);
    EXPECT_EQ(TakeJournal(), "show3 show4");
}

TEST_F(BookDragTest, ASlowReleaseBeforeTheMiddleSendsTheLeafBack)
{
    // 60 of 2 x 100 units: progress 0.3.
    auto& right = m_BookPages[4];
    SDragGestureEventInfo start = DragAt(0.0f, 0.0f);
    right->HandleDragStart(start);
    SDragGestureEventInfo move = DragAt(-60.0f, 0.0f);
    right->HandleDragUpdate(move);
    EXPECT_NEAR(right->GetScale().x, 0.4f, 1e-5f);
    BookFrames(0.6f);
    SDragGestureEventInfo end = DragAt(-60.0f, 0.0f);
    right->HandleDragEnd(end);
    EXPECT_TRUE(right->IsTurningBackward());
    EXPECT_TRUE(m_BookPages[5]->IsTurningBackward());
    EXPECT_NEAR(right->GetTurnTime(), 0.7f, 1e-5f);
    BookFrames(0.3f);
    EXPECT_EQ(m_Book->GetLeftPageIndex(), 3);
    EXPECT_EQ(TakeJournal(), "hide4 hide3 show3 show4");
}

TEST_F(BookDragTest, AQuickSidewaysReleaseIsAFlickAndCompletesTheTurn)
{
    DragAndRelease(4, -40.0f, 10.0f, 0.4f);
    EXPECT_TRUE(m_BookPages[4]->IsTurningForward());
    EXPECT_NEAR(m_BookPages[4]->GetTurnTime(), 0.2f, 1e-5f);
    BookFrames(0.8f);
    EXPECT_FALSE(AnyTurning());
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 5);
    EXPECT_EQ(TakeJournal(), "hide4 hide3 show5 show6");
}

TEST_F(BookDragTest, ReleasesThatAreNoFlicksAndReleasesPastTheMiddle)
{
    struct Case
    {
        int32_t page;
        float x, y, seconds;
        bool forward;
        float turnTime;
    };
    const Case cases[] = {
        {4, -40.0f, 40.0f, 0.2f, false, 0.8f},  // steep: no flick
        {4, -40.0f, 0.0f, 0.6f, false, 0.8f},   // slow: no flick
        {4, -120.0f, 0.0f, 1.0f, true, 0.6f},   // past the middle
        {3, 120.0f, 5.0f, 1.0f, false, 0.6f},   // a left page, past the middle
        {3, 40.0f, -5.0f, 0.1f, false, 0.2f},   // a left page, flicked
    };
    for (const Case& c : cases) {
        DragAndRelease(c.page, c.x, c.y, c.seconds);
        const auto& page = m_BookPages[static_cast<size_t>(c.page)];
        EXPECT_EQ(page->IsTurningForward(), c.forward) << c.page << " " << c.x << " " << c.y;
        EXPECT_NEAR(page->GetTurnTime(), c.turnTime, 1e-5f) << c.page << " " << c.x << " " << c.y;
        m_BookPages[static_cast<size_t>(c.page)]->FinishAnimations();
        m_BookPages[static_cast<size_t>(CBook::GetOtherSideIndex(c.page))]->FinishAnimations();
        SetCurrentPage("3");
    }
}

TEST_F(BookDragTest, DragsAndTurnsAgainstEachOtherGiveWay)
{
    Click(4);
    EXPECT_EQ(TakeJournal(), "hide4 hide3");
    // A turning page takes no drag; a drag against the turn ends at its first move.
    SDragGestureEventInfo start = DragAt(0.0f, 0.0f);
    m_BookPages[4]->HandleDragStart(start);
    EXPECT_FALSE(m_BookPages[4]->IsDragged());
    m_BookPages[3]->HandleDragStart(start);
    EXPECT_TRUE(m_BookPages[3]->IsDragged());
    SDragGestureEventInfo move = DragAt(80.0f, 0.0f);
    m_BookPages[3]->HandleDragUpdate(move);
    EXPECT_FALSE(m_BookPages[3]->IsDragged());
    EXPECT_FALSE(m_BookPages[3]->IsTurning());
    BookFrames(1.0f);
    EXPECT_EQ(TakeJournal(), "show5 show6");

    // While a page is dragged, clicks and other drags wait.
    m_BookPages[5]->HandleDragStart(start);
    ASSERT_TRUE(m_BookPages[5]->IsDragged());
    EXPECT_EQ(TakeJournal(), "hide5 hide6");
    EXPECT_FALSE(m_Book->CanDragPage(6));
    Click(6);
    EXPECT_FALSE(m_BookPages[6]->IsTurning());
    float busy = 0.0f;
    EXPECT_TRUE(m_BookPages[5]->IsBusy(busy));
    // Finishing sends the leaf back at once, but the held drag keeps the spread shut.
    m_BookPages[5]->FinishAnimations();
    EXPECT_FALSE(m_BookPages[5]->IsTurning());
    EXPECT_EQ(m_Book->GetCurrentPageNumber(), 5);
    EXPECT_TRUE(m_BookPages[5]->IsDragged());
    EXPECT_EQ(TakeJournal(), "");
}

TEST_F(BookDragTest, DraggingACoverMovesTheBookBetweenItsPositions)
{
    MakeBook(8, {{"Current page number", "1"},
                 {"Use custom positions", "1"},
                 {"On front cover", "-100:0"},
                 {"On back cover", "100:0"}});
    auto& cover = m_BookPages[1];
    SDragGestureEventInfo start = DragAt(0.0f, 0.0f);
    cover->HandleDragStart(start);
    ASSERT_TRUE(cover->IsDragged());
    SDragGestureEventInfo move = DragAt(50.0f, 0.0f);
    cover->HandleDragUpdate(move);
    EXPECT_FLOAT_EQ(m_Book->GetPosition().x, -25.0f);
    BookFrames(0.6f);
    SDragGestureEventInfo end = DragAt(50.0f, 0.0f);
    cover->HandleDragEnd(end);
    // Slow and before the middle: the cover goes back, and so does the book.
    EXPECT_TRUE(cover->IsTurningForward());
    EXPECT_TRUE(m_Book->IsMoving());
    m_Book->FinishAnimations();
    EXPECT_FLOAT_EQ(m_Book->GetPosition().x, 0.0f);
}

} // namespace
} // namespace Kelvo::test
