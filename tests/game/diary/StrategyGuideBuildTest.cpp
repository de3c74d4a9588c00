#include "tests/game/diary/StrategyGuideTestSupport.h"

#include "tests/support/FieldSetters.h"

namespace Kelvo::test {
namespace {

using Texts = std::vector<std::string>;
using Starts = std::vector<int32_t>;

class StrategyGuideBuildTest : public StrategyGuideTest
{
protected:
    // Each page's pictures as "first-end".
    std::vector<std::string> PagePictures() const
    {
        std::vector<std::string> ranges;
        for (const SStrategyGuidePageData& page : m_Guide->GetPages())
            ranges.push_back(std::to_string(page.m_FirstPicture) + "-" + std::to_string(page.m_EndPicture));
        return ranges;
    }
};

TEST_F(StrategyGuideBuildTest, EachChapterStartsANewPageAndTheContentsTakePageZero)
{
    for (const bool withContents : {false, true}) {
        SCOPED_TRACE(withContents ? "with contents" : "without contents");
        FreshMap();
        MakeGuide();
        if (withContents)
            MakeContents();
        auto first = AddChapter("One", {"a", "b", "c"});
        auto second = AddChapter("Two", {"d", "e", "f"});
        m_Dictionary->m_Texts["One"] = "First";
        m_Guide->BuildPages();
        const Texts content = {"First|a\\nb\\nc", "Two|d\\ne\\nf"};
        Texts expected = withContents ? Texts{"|"} : Texts{};
        expected.insert(expected.end(), content.begin(), content.end());
        EXPECT_EQ(PageTexts(), expected);
        EXPECT_EQ(m_Guide->GetChapterStarts(), withContents ? (Starts{1, 2}) : (Starts{0, 1}));
        EXPECT_EQ(m_Guide->GetPages().front().m_IsContentPage, !withContents);
        EXPECT_TRUE(m_Guide->GetPages().back().m_IsContentPage);
        EXPECT_EQ(first->GetChapterIndex(), 0);
        EXPECT_EQ(second->GetChapterIndex(), 1);
        // Measuring leaves the template's label empty.
        EXPECT_EQ(m_Content->GetText(), "");
    }
}

TEST_F(StrategyGuideBuildTest, AChapterLongerThanAPageGoesOnWithOrWithoutItsTitle)
{
    for (const bool everyPage : {false, true}) {
        SCOPED_TRACE(everyPage ? "title on every page" : "title once");
        FreshMap();
        MakeGuide();
        AddChapter("T", {"s1", "s2", "s3", "s4", "s5"}, everyPage);
        m_Guide->BuildPages();
        EXPECT_EQ(PageTexts(), (Texts{"T|s1\\ns2\\ns3", std::string(everyPage ? "T" : "") + "|s4\\ns5"}));
    }
}

TEST_F(StrategyGuideBuildTest, StepsWithEmptyTextsAreDroppedAndAChapterOfThemMakesNoPage)
{
    MakeGuide();
    m_Dictionary->m_Texts["gone"] = "";
    m_Files->File("gone.png");
    AddChapter("A", {"a", "gone", "b"});
    auto empty = AddChapter("Empty", {"gone", "gone"});
    AddChapter("C", {"c"});
    auto last = AddChapter("Last", {"gone"});
    m_Guide->BuildPages();
    EXPECT_EQ(PageTexts(), (Texts{"A|a\\nb", "C|c"}));
    // The empty chapter starts where the next one does; the last one past the end.
    EXPECT_EQ(m_Guide->GetChapterStarts(), (Starts{0, 1, 1, 2}));
    EXPECT_EQ(empty->GetChapterIndex(), 1);
    EXPECT_EQ(last->GetChapterIndex(), 3);
    // A dropped step brings no picture either.
    EXPECT_TRUE(m_Guide->GetPictures().empty());
}

TEST_F(StrategyGuideBuildTest, TextsComeFromTheDictionaryOrTheGameVariables)
{
    MakeGuide();
    m_Dictionary->m_Texts["key"] = "looked up";
    m_Variables->m_Values["score"] = "42";
    AddChapter("json:title", {"key", "json:score", "json:missing", "plain"});
    m_Variables->m_Values["title"] = "Walkthrough";
    SetLibraryField(m_Content, "Vertical Align", "0");
    m_Guide->BuildPages();
    EXPECT_EQ(PageTexts(), (Texts{"Walkthrough|looked up", "Walkthrough|42", "Walkthrough|json:missing",
                                  "Walkthrough|plain"}));
}

TEST_F(StrategyGuideBuildTest, ALabelOfAutomaticHeightTakesOneStepAndALongStepFillsAPageAlone)
{
    MakeGuide();
    AddChapter("T", {"a", "b"});
    SetLibraryField(m_Content, "Vertical Align", "0");
    m_Guide->BuildPages();
    EXPECT_EQ(PageTexts(), (Texts{"T|a", "T|b"}));

    // Four lines: more than the label shows, still one page.
    const std::string longStep = "l1\\nl2\\nl3\\nl4";
    FreshMap();
    MakeGuide();
    AddChapter("T", {"a", longStep, "b"});
    m_Guide->BuildPages();
    EXPECT_EQ(PageTexts(), (Texts{"T|a", "T|" + longStep, "T|b"}));
}

TEST_F(StrategyGuideBuildTest, PicturesAreLooseFilesOrAtlasEntriesAndAPageHoldsNoMoreThanItsSlots)
{
    MakeGuide(2);
    m_Files->File("a.png");
    m_Atlas->m_Names.insert("b.png");
    m_Files->File("c.png");
    // The picture follows the key, not the looked-up text.
    m_Dictionary->m_Texts["a"] = "first";
    AddChapter("T", {"a", "b", "c"});
    m_Guide->BuildPages();
    EXPECT_EQ(m_Guide->GetPictures(), (Texts{"a.png", "b.png", "c.png"}));
    // The three texts would fit together; the third picture opens the next page.
    EXPECT_EQ(PageTexts(), (Texts{"T|first\\nb", "T|c"}));
    EXPECT_EQ(PagePictures(), (Texts{"0-2", "2-3"}));
}

TEST_F(StrategyGuideBuildTest, StepsWithoutPicturesDoNotCountAgainstTheSlots)
{
    MakeGuide(1);
    m_Files->File("b.png");
    AddChapter("T", {"a", "b", "c"});
    m_Guide->BuildPages();
    EXPECT_EQ(PageTexts(), (Texts{"T|a\\nb\\nc"}));
    EXPECT_EQ(PagePictures(), (Texts{"0-1"}));
}

TEST_F(StrategyGuideBuildTest, WithoutSlotsAPageRecordsOnlyItsFirstStepsPicture)
{
    MakeGuide(0);
    for (const char* name : {"a.png", "b.png", "c.png"})
        m_Files->File(name);
    AddChapter("T", {"a", "b"});
    AddChapter("U", {"x", "c"});
    m_Guide->BuildPages();
    EXPECT_EQ(m_Guide->GetPictures(), (Texts{"a.png", "b.png", "c.png"}));
    EXPECT_EQ(PageTexts(), (Texts{"T|a\\nb", "U|x\\nc"}));
    EXPECT_EQ(PagePictures(), (Texts{"0-1", "0-0"}));
}

TEST_F(StrategyGuideBuildTest, WithoutATemplateThereAreNoPagesButTheChaptersAreNumbered)
{
    m_Guide = Make<CStrategyGuide>("Guide");
    MakeContents();
    m_Files->File("a.png");
    AddChapter("One", {"a"});
    auto second = AddChapter("Two", {"b"});
    m_Guide->BuildPages();
    EXPECT_TRUE(m_Guide->GetPages().empty());
    EXPECT_TRUE(m_Guide->GetPictures().empty());
    EXPECT_TRUE(m_Guide->GetChapterStarts().empty());
    EXPECT_EQ(second->GetChapterIndex(), 1);
    EXPECT_FALSE(m_Guide->ShowPage(0, true));
}

TEST_F(StrategyGuideBuildTest, ChaptersAnywhereUnderTheGuideCountInTreeOrder)
{
    MakeGuide();
    auto group = Make<CWidget>("Group", m_Guide);
    auto outer = AddChapter("Outer", {"o"}, true, group);
    auto inner = AddChapter("Inner", {"i"}, true, outer);
    auto after = AddChapter("After", {"z"});
    // Rebuilding renumbers and never piles up chapter starts.
    m_Guide->BuildPages();
    m_Guide->BuildPages();
    EXPECT_EQ(PageTexts(), (Texts{"Outer|o", "Inner|i", "After|z"}));
    EXPECT_EQ(m_Guide->GetChapterStarts(), (Starts{0, 1, 2}));
    EXPECT_EQ(inner->GetChapterIndex(), 1);
    EXPECT_EQ(after->GetChapterIndex(), 2);
}

TEST_F(StrategyGuideBuildTest, ReportsTheCounterCharactersAndTheChapterKeysWithTheirFonts)
{
    MakeGuide();
    MakeNavigation();
    m_Renderer->m_Fonts["CounterFont"] = std::make_shared<CFixedFont>();
    SetLibraryField(m_Counter, "Font Name", "CounterFont");
    AddChapter("Title", {"s1", "s2"});
    FontTextList texts;
    m_Guide->CollectFontTexts(texts);
    const FontTextList expected = {{"CounterFont", "0123456789"}, {"CounterFont", " / "},
                                   {"Default", "Title"},          {"Default", "s1"},
                                   {"Default", "s2"}};
    EXPECT_EQ(texts, expected);
}

TEST_F(StrategyGuideBuildTest, ListsEachFoundPictureAfterItsThumbnail)
{
    MakeGuide();
    m_Files->File("a.png");
    m_Atlas->m_Names.insert("map.png");
    AddChapter("T", {"a", "none", "map"});
    std::vector<std::string> names;
    m_Guide->CollectResourceNames(names);
    EXPECT_EQ(names, (Texts{"a_thumb.png", "a.png", "map_thumb.png", "map.png"}));

    // Nothing without a template.
    auto bare = Make<CStrategyGuide>("Bare");
    AddChapter("U", {"a"}, true, bare);
    names.clear();
    bare->CollectResourceNames(names);
    EXPECT_TRUE(names.empty());
}

TEST(StrategyGuideThumbnails, TheSuffixGoesBeforeTheLastDotOrAtTheEnd)
{
    const std::pair<std::string, std::string> cases[] = {
        {"key.png", "key_thumb.png"}, {"old.map.png", "old.map_thumb.png"}, {"plan", "plan_thumb"}};
    for (const auto& [picture, thumbnail] : cases) {
        std::string made = "stale";
        EXPECT_TRUE(CStrategyGuide::MakeThumbnailName(picture, made));
        EXPECT_EQ(made, thumbnail);
    }
    std::string untouched = "kept";
    EXPECT_FALSE(CStrategyGuide::MakeThumbnailName("", untouched));
    EXPECT_EQ(untouched, "kept");
}

} // namespace
} // namespace Kelvo::test
