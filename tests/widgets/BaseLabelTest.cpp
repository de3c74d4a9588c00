#include "widgets/BaseLabel.h"

#include "tests/widgets/LabelTestSupport.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Strings = std::vector<std::string>;
using Floats = std::vector<float>;

class BaseLabelTest : public LabelOf<CLabel>
{
};

TEST_F(BaseLabelTest, WrapsItsTextIntoOneDrawablePerLine)
{
    m_Label->SetWidth(80.0f);
    m_Label->SetText("hello world");
    EXPECT_EQ(Texts(*m_Label), (Strings{"hello ", "world"}));
    m_Label->SetWidth(110.0f);
    EXPECT_EQ(Texts(*m_Label), (Strings{"hello world"}));
    // The drawables are the widget's too.
    EXPECT_EQ(m_Label->GetGfxObjects().size(), 1u);
}

TEST_F(BaseLabelTest, ANewlineAndABackslashNBreakTheSameWay)
{
    for (const char* text : {"abc\n", "abc\\n"}) {
        SCOPED_TRACE(text);
        m_Label->SetText(text);
        EXPECT_EQ(Texts(*m_Label), (Strings{"abc", ""}));
    }
}

TEST_F(BaseLabelTest, ShowsTheDictionaryTextOfAKeyAndPlainTextAsItIs)
{
    m_Dictionary->m_Texts["KEY"] = "translated";
    m_Label->SetTextKey("KEY");
    EXPECT_TRUE(m_Label->IsTranslated());
    EXPECT_EQ(Texts(*m_Label), (Strings{"translated"}));
    m_Label->SetText("KEY");
    EXPECT_FALSE(m_Label->IsTranslated());
    EXPECT_EQ(Texts(*m_Label), (Strings{"KEY"}));
    m_Label->SetTextKey("UNKNOWN");
    EXPECT_EQ(Texts(*m_Label), (Strings{"UNKNOWN"}));
}

TEST_F(BaseLabelTest, ClearEmptiesTheTextAsAKey)
{
    m_Label->SetText("words");
    EXPECT_EQ(Texts(*m_Label).size(), 1u);
    m_Label->Clear();
    EXPECT_EQ(m_Label->GetText(), "");
    EXPECT_TRUE(m_Label->IsTranslated());
    EXPECT_TRUE(Texts(*m_Label).empty());
    EXPECT_TRUE(m_Label->GetGfxObjects().empty());
}

struct SClampCase
{
    int32_t verticalAlign;
    bool clamp;
    size_t lines;
};

TEST_F(BaseLabelTest, ClampTextKeepsTheLinesThatFitTheHeightUnlessTheHeightIsAutomatic)
{
    // Pitch trunc(20 + 4 + 0.5) = 24: two lines in 50.
    const SClampCase cases[] = {{1, true, 2}, {2, true, 2}, {1, false, 4}, {0, true, 4}};
    for (const SClampCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.verticalAlign) + (c.clamp ? " clamped" : ""));
        SetField(*m_Label, "Clamp text", c.clamp ? "1" : "0");
        SetField(*m_Label, "Vertical Align", std::to_string(c.verticalAlign));
        SetField(*m_Label, "Line Spacing", "4");
        m_Label->SetText("a\nb\nc\nd");
        m_Label->SetHeight(50.0f);
        EXPECT_EQ(Texts(*m_Label).size(), c.lines);
    }
}

TEST_F(BaseLabelTest, AutomaticHeightFollowsTheText)
{
    m_Label->SetHeight(500.0f);
    m_Label->SetText("");
    // No lines: ascent - descent.
    EXPECT_EQ(m_Label->GetHeight(), 20.0f);
    m_Label->SetText("a\nb\nc");
    EXPECT_EQ(m_Label->GetHeight(), 60.0f);
    SetField(*m_Label, "Line Spacing", "5");
    EXPECT_EQ(m_Label->GetHeight(), 70.0f);
    // Setting the height itself does not lay the label out again.
    EXPECT_FALSE(m_Label->AreLinesDirty());
    EXPECT_FALSE(m_Label->ArePositionsDirty());
}

// A label turning about its middle while its height follows the text: the
// pointer takes it where each line is drawn and nowhere below the last one.
TEST_F(BaseLabelTest, ACentredPivotIsHitWhereTheLinesAreDrawn)
{
    m_Label->SetPivotInCenter(true);
    m_Label->SetPosition({200.0f, 100.0f});
    for (const std::string& text : {std::string("a"), std::string("a\nb\nc"), std::string("a")}) {
        m_Label->SetText(text);
        m_Label->Update(0.0f);
        const float height = m_Label->GetHeight();
        EXPECT_EQ(m_Label->GetPivot(), vec2(50.0f, height * 0.5f)) << text;
        for (size_t k = 0; k < m_Label->GetLines().size(); ++k) {
            CLineDrawable& line = Line(*m_Label, k);
            const vec2 drawn = m_Label->LocalToGlobal({line.X() + 5.0f, line.Y() + 10.0f}, true);
            EXPECT_EQ(m_Map->FindObjectAt(drawn, false), m_Label) << text << " line " << k;
        }
        const vec2 below = m_Label->LocalToGlobal({50.0f, height + 5.0f}, true);
        EXPECT_EQ(m_Map->FindObjectAt(below, false), nullptr) << text;
    }
}

TEST_F(BaseLabelTest, LineMetricsComeFromTheFont)
{
    SetField(*m_Label, "Vertical Align", "1");
    m_Label->SetText("a\nb");
    EXPECT_EQ(m_Label->GetLineCount(), 2u);
    EXPECT_EQ(m_Label->GetLineTop(1), 20.0f);
    EXPECT_EQ(m_Label->GetLineBaseline(1), 36.0f);
    EXPECT_EQ(m_Label->GetLineBottom(1), 40.0f);
    EXPECT_EQ(m_Label->GetFontHeight(), 20.0f);
    EXPECT_EQ(m_Label->GetFontAscent(), 16.0f);
    EXPECT_EQ(m_Label->GetFontDescent(), -4.0f);
}

struct SHorizontalCase
{
    int32_t align;
    float width;
    float x;
};

TEST_F(BaseLabelTest, PlacesLinesHorizontallyInWholePixels)
{
    // A line 50 wide.
    const SHorizontalCase cases[] = {
        {0, 101.0f, 0.0f}, {1, 101.0f, 51.0f}, {2, 101.0f, 25.0f}, {7, 101.0f, 25.0f},
        {2, 100.6f, 25.0f}, {1, 100.4f, 50.0f}, {2, 40.0f, -5.0f},
    };
    m_Label->SetText("abcde");
    for (const SHorizontalCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.align) + " in " + std::to_string(c.width));
        m_Label->SetWidth(1000.0f);
        Texts(*m_Label);
        SetField(*m_Label, "Horizontal Align", std::to_string(c.align));
        // Narrower than the line: no break opportunity, so it overflows.
        m_Label->SetWidth(c.width);
        EXPECT_EQ(Xs(*m_Label), Floats{c.x});
    }
}

struct SVerticalCase
{
    int32_t align;
    const char* text;
    float spacing;
    float height;
    Floats ys;
};

TEST_F(BaseLabelTest, PlacesLinesVerticallyByTheAlignment)
{
    const SVerticalCase cases[] = {
        {0, "a\nb\nc", 5.0f, 100.0f, {0.0f, 25.0f, 50.0f}},
        {1, "a\nb\nc", 5.0f, 100.0f, {0.0f, 25.0f, 50.0f}},
        {2, "a\nb", 5.0f, 100.0f, {27.0f, 52.0f}},
        {3, "a\nb", 5.0f, 100.0f, {55.0f, 80.0f}},
        {4, "a\nb\nc", 5.0f, 100.0f, {0.0f, 40.0f, 80.0f}},
        {4, "a", 5.0f, 100.0f, {0.0f}},
        // Spread divides toward zero: (33 - 20) * 1 / 2 = 6.
        {4, "a\nb\nc", 0.0f, 33.0f, {0.0f, 6.0f, 13.0f}},
        // Taller than the label: negative offsets truncate toward zero.
        {2, "a\nb\nc", 0.0f, 35.0f, {-12.0f, 8.0f, 28.0f}},
        {9, "a\nb", 5.0f, 100.0f, {0.0f, 0.0f}},
    };
    for (const SVerticalCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.align) + " " + c.text);
        SetField(*m_Label, "Vertical Align", std::to_string(c.align));
        SetField(*m_Label, "Line Spacing", std::to_string(c.spacing));
        m_Label->SetText(c.text);
        if (c.align != 0)
            m_Label->SetHeight(c.height);
        EXPECT_EQ(Ys(*m_Label), c.ys);
    }
}

TEST_F(BaseLabelTest, AlignmentAndSpacingMoveLinesWithoutRebuildingTheirTexts)
{
    SetField(*m_Label, "Vertical Align", "1");
    m_Label->SetText("a\nb");
    EXPECT_EQ(Ys(*m_Label), (Floats{0.0f, 20.0f}));
    const int sets = Line(*m_Label, 0).m_TextSets;
    m_Label->SetLineSpacing(6.0f);
    EXPECT_FALSE(m_Label->AreLinesDirty());
    EXPECT_TRUE(m_Label->ArePositionsDirty());
    EXPECT_EQ(Ys(*m_Label), (Floats{0.0f, 26.0f}));
    m_Label->SetHorizontalAlign(1);
    EXPECT_EQ(Xs(*m_Label), (Floats{90.0f, 90.0f}));
    EXPECT_EQ(Line(*m_Label, 0).m_TextSets, sets);
}

TEST_F(BaseLabelTest, LaysOutAtMostOnceUntilSomethingChanges)
{
    m_Label->SetText("a b");
    m_Label->Update(0.0f);
    const int sets = Line(*m_Label, 0).m_TextSets;
    m_Label->Update(0.0f);
    m_Label->PrepareRender();
    m_Label->GetWidth();
    EXPECT_EQ(Line(*m_Label, 0).m_TextSets, sets);
    // Setters only mark the work due; a size query does it.
    m_Label->SetText("c d");
    EXPECT_TRUE(m_Label->AreLinesDirty());
    EXPECT_EQ(Line(*m_Label, 0).m_Text, "a b");
    m_Label->GetHeight();
    EXPECT_FALSE(m_Label->AreLinesDirty());
    EXPECT_EQ(Line(*m_Label, 0).m_Text, "c d");
}

TEST_F(BaseLabelTest, ReusesItsLineDrawablesAndRemovesOnlyTheSurplus)
{
    m_Label->SetText("a\nb\nc");
    EXPECT_EQ(Texts(*m_Label).size(), 3u);
    const auto first = m_Label->GetLines().front();
    m_Label->SetText("x");
    EXPECT_EQ(Texts(*m_Label), Strings{"x"});
    EXPECT_EQ(m_Label->GetLines().front(), first);
    EXPECT_EQ(m_Label->GetGfxObjects().size(), 1u);
    EXPECT_EQ(m_Renderer->m_Texts.size(), 3u);
}

TEST_F(BaseLabelTest, WithoutItsFontItShowsNothingUntilTheFontExists)
{
    m_Label->SetText("a\nb");
    m_Label->SetFontName("Serif");
    EXPECT_EQ(m_Label->GetLineCount(), 0u);
    EXPECT_EQ(m_Label->GetFontHeight(), 0.0f);
    EXPECT_TRUE(m_Label->AreLinesDirty());
    m_Renderer->m_Fonts["Serif"] = std::make_shared<CFixedFont>();
    m_Renderer->m_Fonts["Serif"]->m_LineSpacing = 30;
    SetField(*m_Label, "Vertical Align", "1");
    EXPECT_EQ(Texts(*m_Label), (Strings{"a", "b"}));
    EXPECT_EQ(Ys(*m_Label), (Floats{0.0f, 30.0f}));
    EXPECT_EQ(Line(*m_Label, 1).m_FontName, "Serif");
}

TEST_F(BaseLabelTest, AFontChangeKeepsTheOldLinesWhenTheNewFontIsMissing)
{
    m_Label->SetText("a");
    EXPECT_EQ(Texts(*m_Label), Strings{"a"});
    m_Label->SetFontName("Missing");
    m_Label->SetText("b");
    EXPECT_EQ(Texts(*m_Label), Strings{"a"});
}

TEST_F(BaseLabelTest, ALineThatCannotBeMadeLeavesTheLinesDue)
{
    m_Renderer->m_RefuseTexts = true;
    m_Label->SetText("a\nb");
    EXPECT_TRUE(Texts(*m_Label).empty());
    EXPECT_TRUE(m_Label->AreLinesDirty());
    m_Renderer->m_RefuseTexts = false;
    EXPECT_EQ(Texts(*m_Label), (Strings{"a", "b"}));
}

TEST_F(BaseLabelTest, NewLinesTakeTheLabelsFontColourOrderVisibilityAndSnapping)
{
    m_Label->SetColor({0.5f, 0.25f, 1.0f, 0.75f});
    m_Label->SetRenderIndex(12);
    m_Label->Hide();
    SetField(*m_Label, "Disable text alignment", "1");
    m_Label->SetText("a");
    Texts(*m_Label);
    CLineDrawable& line = Line(*m_Label, 0);
    EXPECT_EQ(line.m_Color, (color{0.5f, 0.25f, 1.0f, 0.75f}));
    EXPECT_EQ(line.m_Order, 12);
    EXPECT_FALSE(line.m_Visible);
    EXPECT_FALSE(line.m_Snapped);
    EXPECT_EQ(line.m_FontName, "Default");
    // The flag reaches existing lines at once, without a rebuild.
    SetField(*m_Label, "Disable text alignment", "0");
    EXPECT_TRUE(line.m_Snapped);
    EXPECT_FALSE(m_Label->AreLinesDirty());
}

TEST_F(BaseLabelTest, FitWidthToTextTakesTheWidestParagraph)
{
    m_Label->SetText("abcdefghijkl mnop\nabcdefgh");
    m_Label->SetWidth(50.0f);
    m_Label->FitWidthToText();
    EXPECT_EQ(m_Label->GetWidth(), 170.0f);
    EXPECT_EQ(Texts(*m_Label), (Strings{"abcdefghijkl mnop", "abcdefgh"}));
    m_Label->SetText("abcdefghijkl\n\nabcdefgh");
    m_Label->FitWidthToText();
    EXPECT_EQ(m_Label->GetWidth(), 120.0f);
    m_Label->SetFontName("Missing");
    m_Label->SetText("a");
    m_Label->FitWidthToText();
    EXPECT_EQ(m_Label->GetWidth(), 120.0f);
}

TEST_F(BaseLabelTest, LoadingReadsTheMetricsAndBuildsTheLines)
{
    m_Label->SetText("a b");
    m_Label->OnLoad();
    EXPECT_FALSE(m_Label->AreLinesDirty());
    EXPECT_EQ(m_Label->GetLines().size(), 1u);
    EXPECT_EQ(m_Label->GetFontHeight(), 20.0f);
}

TEST_F(BaseLabelTest, TheCaptionFieldIsItsText)
{
    SetField(*m_Label, "Translate text", "0");
    SetField(*m_Label, "Caption", "edited");
    EXPECT_EQ(m_Label->GetText(), "edited");
    EXPECT_EQ(Texts(*m_Label), Strings{"edited"});
}

TEST_F(BaseLabelTest, PreloadingBuildsTheLinesOnlyWhenNotReadingFiles)
{
    m_Label->SetText("a");
    m_Label->PreloadResources(true);
    EXPECT_TRUE(m_Label->AreLinesDirty());
    m_Label->PreloadResources(false);
    EXPECT_FALSE(m_Label->AreLinesDirty());
    EXPECT_EQ(m_Label->GetLines().size(), 1u);
}

TEST_F(BaseLabelTest, RefreshRebuildsTheLinesEvenWhenNothingChanged)
{
    m_Label->SetText("a");
    Texts(*m_Label);
    const int sets = Line(*m_Label, 0).m_TextSets;
    m_Label->Refresh();
    EXPECT_EQ(Line(*m_Label, 0).m_TextSets, sets + 1);
    m_Label->RefreshAppearance();
    EXPECT_TRUE(m_Label->AreLinesDirty());
}

TEST_F(BaseLabelTest, EditorDefaultsTakeNoInput)
{
    m_Label->SetNoInput(false);
    m_Label->ConfigureEditorFields();
    EXPECT_TRUE(m_Label->IsNoInput());
}

} // namespace
} // namespace Kelvo::test
