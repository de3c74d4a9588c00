#include "tests/game/diary/DiaryTestSupport.h"

namespace Kelvo::test {
namespace {

TEST(DiaryPageNumberFormat, EachTypeNumbersTheIndexAndTheCountItsOwnWay)
{
    const struct
    {
        int32_t type;
        int32_t index;
        int32_t count;
        bool withCount;
        const char* divider;
        const char* text;
    } cases[] = {
        // No pages: index -1 and count 0 count as 0 and 1.
        {2, -1, 0, false, " / ", "1"},
        {3, -1, 0, false, " / ", "0"},
        {2, -1, 0, true, " / ", "1 / 1"},
        {0, -1, 0, true, " / ", "1 / 2"},
        {1, 2, 3, true, " / ", "6 / 6"},
        {0, 2, 3, true, " / ", "5 / 6"},
        {2, 2, 3, true, " / ", "3 / 3"},
        {-4, 2, 3, true, " / ", "2 / 3"},
        {2, 0, 3, true, "of", "1of3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatDiaryPageNumber(c.type, c.index, c.count, c.withCount, c.divider), c.text);
    }
}

class DiaryPageNumberTest : public DiaryTest
{
};

TEST_F(DiaryPageNumberTest, LabelsBelowATabShowItsPageAndOthersKeepTheirText)
{
    auto tab = Make<CDiaryTab>("Tab");
    auto holder = Make<CWidget>("Holder", tab);
    MakePage("A", holder, true, 0);
    MakePage("B", holder, true, 1);
    MakePage("C", holder, true, 2);
    tab->OnLoad();
    auto label = Make<CDiaryPageNumber>("Number", holder);
    SetField(label, "Page number type", "1");
    SetField(label, "Display Page Count", "1");
    auto outside = Make<CDiaryPageNumber>("Outside");
    outside->SetText("authored");

    EXPECT_TRUE(tab->GoToPage(reference_ptr<CDiaryPage>(std::dynamic_pointer_cast<CDiaryPage>(holder->FindChild("C")))));
    EXPECT_EQ(label->GetText(), "6 / 6");
    // The label follows only on the next refresh.
    SetField(label, "Page number type", "2");
    EXPECT_EQ(label->GetText(), "6 / 6");
    UpdatePageNumberLabels(m_Map->GetRoot());
    EXPECT_EQ(label->GetText(), "3 / 3");
    EXPECT_EQ(outside->GetText(), "authored");

    FontTextList texts;
    SetField(label, "Font Name", "Diary");
    SetField(label, "Divider String", "of");
    label->CollectFontTexts(texts);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], (std::pair<std::string, std::string>{"Diary", "0123456789 /"}));
    EXPECT_EQ(texts.back(), (std::pair<std::string, std::string>{"Diary", "of"}));
}

} // namespace
} // namespace Kelvo::test
