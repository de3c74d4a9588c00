#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/MemoryStream.h"
#include "tests/game/diary/ObjectivePagesTestSupport.h"

namespace Kelvo::test {
namespace {

using ObjectiveLayoutTest = ObjectivePagesTest;

bool IsObjectiveLabelShown(const std::shared_ptr<CLabel>& label)
{
    return label && label->IsVisibleFlagSet();
}

TEST_F(ObjectiveLayoutTest, EntriesFillEachAreaOfAPageInTurnThenANewPageAndTheLastPageShowsAfterLoading)
{
    MakeGenerator(2);
    for (int k = 1; k <= 5; ++k)
        m_Generator->AddObjective(MakeObjective("O" + std::to_string(k)));
    const std::vector<std::string> placed = {"title_O1@Area1:0+20", "title_O2@Area1:40+20", "title_O3@Area2:0+20",
                                             "title_O4@Area2:40+20", "title_O5@Area1:0+20"};
    EXPECT_EQ(Placement(), placed);
    ASSERT_EQ(m_Generator->GetPages().size(), 2u);
    EXPECT_EQ(m_Generator->GetPages()[1]->m_Areas.size(), 1u);
    EXPECT_EQ(m_Generator->GetCurrentPageIndex(), 1);
    EXPECT_FALSE(IsObjectiveLabelShown(Label("title_O4")));
    EXPECT_FALSE(IsObjectiveLabelShown(Label("desc_O1")));
    EXPECT_TRUE(IsObjectiveLabelShown(Label("title_O5")));

    // The first page shown in play, then saved: loading shows the last page again.
    m_Generator->ShowPage(0);
    EXPECT_TRUE(IsObjectiveLabelShown(Label("title_O1")));
    TakeJournal();
    Reload();
    EXPECT_EQ(Placement(), placed);
    ASSERT_EQ(m_Generator->GetPages().size(), 2u);
    EXPECT_EQ(m_Generator->GetCurrentPageIndex(), 1);
    EXPECT_EQ(m_Generator->GetRequestedPageIndex(), 1);
    EXPECT_FALSE(IsObjectiveLabelShown(Label("title_O1")));
    EXPECT_FALSE(IsObjectiveLabelShown(Label("desc_O3")));
    EXPECT_TRUE(IsObjectiveLabelShown(Label("desc_O5")));
    EXPECT_EQ(TakeJournal(), "OnLastPageReached");
}

TEST_F(ObjectiveLayoutTest, AnEntryAsHighAsTheRoomLeftFitsOneAsHighAsAWholeAreaIsNotListed)
{
    MakeGenerator(2);
    auto whole = MakeObjective("Whole", 4);
    m_Generator->AddObjective(MakeObjective("O1"));
    m_Generator->AddObjective(MakeObjective("Rest", 2));
    m_Generator->AddObjective(whole);
    m_Generator->AddObjective(MakeObjective("Next", 3));
    EXPECT_EQ(Placement(), (std::vector<std::string>{"title_O1@Area1:0+20", "title_Rest@Area1:40+20",
                                                     "title_Next@Area2:0+20"}));
    // Refused by the fit test: nothing of it stays behind.
    EXPECT_EQ(whole->GetState(), OBJECTIVE_STATE_NEW);
    EXPECT_FALSE(Label("title_Whole"));
    EXPECT_FALSE(Label("desc_Whole"));
    EXPECT_EQ(TakeJournal(), "OnFirstPageReached OnLastPageReached Added OnFirstPageReached OnLastPageReached Added "
                             "OnFirstPageReached OnLastPageReached Added");
}

TEST_F(ObjectiveLayoutTest, ASecondLoadHookPlacesNothingTwice)
{
    MakeGenerator(2);
    for (int k = 1; k <= 3; ++k)
        m_Generator->AddObjective(MakeObjective("O" + std::to_string(k)));
    m_Generator->OnLoad();
    EXPECT_EQ(m_Generator->GetAreas().size(), 2u);
    ASSERT_EQ(m_Generator->GetPages().size(), 1u);
    EXPECT_EQ(m_Generator->GetPages()[0]->m_Areas[0].m_Entries.size(), 2u);
    EXPECT_EQ(m_Generator->GetPages()[0]->m_Areas[1].m_Entries.size(), 1u);
}

TEST_F(ObjectiveLayoutTest, AnAreaThatIsGoneTakesNoMoreEntries)
{
    MakeGenerator(2);
    m_Generator->AddObjective(MakeObjective("O1"));
    m_Map->RemoveObject(m_Areas[0]);
    m_Generator->AddObjective(MakeObjective("O2"));
    EXPECT_EQ(Placement(), (std::vector<std::string>{"-", "title_O2@Area2:0+20"}));
    EXPECT_EQ(m_Generator->GetPageCount(), 1);
}

TEST_F(ObjectiveLayoutTest, WithoutAreasNothingIsListedAndShowingAPageReachesBothEnds)
{
    MakeGenerator(0);
    auto objective = MakeObjective("O1");
    m_Generator->AddObjective(objective);
    EXPECT_TRUE(m_Generator->GetEntries().empty());
    EXPECT_EQ(objective->GetState(), OBJECTIVE_STATE_NEW);
    m_Generator->ShowPage(0);
    EXPECT_EQ(TakeJournal(), "OnFirstPageReached OnLastPageReached");
}

TEST_F(ObjectiveLayoutTest, PageEventsFollowTheShownPageAndReachedRepeatsAtTheEnds)
{
    MakeGenerator(1);
    for (int k = 1; k <= 3; ++k)
        m_Generator->AddObjective(MakeObjective("O" + std::to_string(k), 2));
    ASSERT_EQ(m_Generator->GetPageCount(), 3);
    TakeJournal();
    const struct
    {
        int32_t page;
        const char* events;
    } steps[] = {
        {2, "OnLastPageReached"},
        {1, "OnLastPageLeaved"},
        {1, ""},
        {0, "OnFirstPageReached"},
        {0, "OnFirstPageReached"},
        {2, "OnFirstPageLeaved OnLastPageReached"},
        {3, ""},
        {-1, ""},
    };
    for (const auto& step : steps) {
        m_Generator->ShowPage(step.page);
        EXPECT_EQ(TakeJournal(), step.events) << step.page;
    }
    EXPECT_EQ(m_Generator->GetCurrentPageIndex(), 2);
}

TEST_F(ObjectiveLayoutTest, TheTabTurnsTheGeneratedPages)
{
    MakeGenerator(1);
    for (int k = 1; k <= 2; ++k)
        m_Generator->AddObjective(MakeObjective("O" + std::to_string(k), 2));
    m_Tab->ShowPreviousPage();
    m_Tab->SwitchPages();
    EXPECT_EQ(m_Tab->GetCurrentPageIndex(), 0);
    EXPECT_TRUE(IsObjectiveLabelShown(Label("title_O1")));
    EXPECT_FALSE(IsObjectiveLabelShown(Label("title_O2")));
    EXPECT_TRUE(m_Tab->HasNextPage());
}

// ---- the stored entries ----

std::vector<uint8_t> SavedGeneratorData(CDiaryPageGenerator& generator)
{
    CMemoryStreamWriter writer;
    generator.SaveCustomData(writer);
    return writer.GetData();
}

class ObjectiveEntriesDataTest : public ObjectivePagesTest
{
protected:
    void SetUp() override
    {
        ObjectivePagesTest::SetUp();
        MakeGenerator(1);
        m_Fresh = Make<CDiaryPageGenerator>("Fresh", m_Tab);
        m_Base = SavedGeneratorData(*m_Generator);
        SetField(m_Generator, "Objective not accomplished image", "open.png");
        for (int k = 1; k <= 3; ++k)
            m_Generator->AddObjective(MakeObjective("O" + std::to_string(k)));
        m_Saved = SavedGeneratorData(*m_Generator);
    }

    // Loads the bytes into the fresh generator; the reader's position after.
    uint32_t Load(const std::vector<uint8_t>& bytes)
    {
        CMemoryStreamReader reader(bytes.data(), static_cast<uint32_t>(bytes.size()));
        m_Fresh->LoadCustomData(reader, {});
        return reader.GetPosition();
    }
    uint32_t Word(size_t offset) const { return LoadLittleEndian<uint32_t>(m_Saved.data() + m_Base.size() + offset); }

    std::shared_ptr<CDiaryPageGenerator> m_Fresh;
    std::vector<uint8_t> m_Base;
    std::vector<uint8_t> m_Saved;
};

TEST_F(ObjectiveEntriesDataTest, ThreeEntriesAreOneBlockAfterThePanelsDataAndLoadOntoTheSameObjects)
{
    ASSERT_EQ(m_Saved.size(), m_Base.size() + 8 + 4 + 240);
    EXPECT_TRUE(std::equal(m_Base.begin(), m_Base.end(), m_Saved.begin()));
    EXPECT_EQ(Word(0), 244u);
    EXPECT_EQ(Word(4), CDiaryPageGenerator::kEntriesBlock);
    EXPECT_EQ(Word(8), 3u);

    EXPECT_EQ(Load(m_Saved), m_Saved.size());
    const auto& loaded = m_Fresh->GetEntries();
    const auto& listed = m_Generator->GetEntries();
    ASSERT_EQ(loaded.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(loaded[k]->GetTitleLabel(), listed[k]->GetTitleLabel()) << k;
        EXPECT_EQ(loaded[k]->GetDescriptionLabel(), listed[k]->GetDescriptionLabel()) << k;
        EXPECT_EQ(loaded[k]->GetObjective(), listed[k]->GetObjective()) << k;
        ASSERT_TRUE(loaded[k]->GetStatePanel()) << k;
        EXPECT_EQ(loaded[k]->GetStatePanel(), listed[k]->GetStatePanel()) << k;
        EXPECT_TRUE(loaded[k]->IsFor(listed[k]->GetObjective())) << k;
    }
    // The loaded titles answer clicks as listed ones do.
    std::shared_ptr<CTrigger> click = loaded[0]->GetTitleLabel()->FindTrigger("OnClick");
    ASSERT_TRUE(click);
    EXPECT_TRUE(click->HasConnection(m_Fresh, "OnObjectiveClicked"));
}

TEST_F(ObjectiveEntriesDataTest, ABlockThatDoesNotHoldItsEntriesMakesNone)
{
    const size_t header = m_Base.size();
    std::vector<uint8_t> otherKind = m_Saved;
    StoreLittleEndian<uint32_t>(3, otherKind.data() + header + 4);
    std::vector<uint8_t> countTooHigh = m_Saved;
    StoreLittleEndian<uint32_t>(4, countTooHigh.data() + header + 8);
    std::vector<uint8_t> truncated(m_Saved.begin(), m_Saved.end() - 100);
    std::vector<uint8_t> headerOnly(m_Saved.begin(), m_Saved.begin() + static_cast<std::ptrdiff_t>(header + 8));
    std::vector<uint8_t> empty = m_Saved;
    StoreLittleEndian<uint32_t>(0, empty.data() + header);
    const struct
    {
        const char* name;
        const std::vector<uint8_t>& bytes;
        size_t position;
    } cases[] = {
        {"another kind: the reader stays", otherKind, header},
        {"a count the block cannot hold", countTooHigh, m_Saved.size()},
        {"a block cut short", truncated, truncated.size()},
        {"a header alone", headerOnly, headerOnly.size()},
        {"a block of size 0: passed over", empty, header + 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.bytes), c.position) << c.name;
        EXPECT_TRUE(m_Fresh->GetEntries().empty()) << c.name;
    }
}

TEST_F(ObjectiveEntriesDataTest, AGeneratorWithoutEntriesWritesNoBlock)
{
    EXPECT_EQ(SavedGeneratorData(*m_Fresh), m_Base);
}

} // namespace
} // namespace Kelvo::test
