#include "tests/widgets/LabelTestSupport.h"
#include "widgets/CommentLabel.h"
#include "widgets/DynamicLabel.h"
#include "widgets/LabelWithBackground.h"
#include "widgets/LoadingLabel.h"
#include "widgets/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Strings = std::vector<std::string>;
using Floats = std::vector<float>;

// ---- paragraph text ----

class ParagraphTextTest : public LabelOf<CText>
{
};

struct SParagraphCase
{
    int32_t align;
    const char* text;
    Floats ys;
};

TEST_F(ParagraphTextTest, AddsParagraphSpacingBelowEveryParagraphEndEmptyOnesIncluded)
{
    const SParagraphCase cases[] = {
        {1, "A\n\nB", {0.0f, 40.0f}},
        {0, "A\n\nB", {0.0f, 40.0f}},
        {1, "A\nB", {0.0f, 30.0f}},
        {3, "A\n\nB", {40.0f, 80.0f}},
        {2, "A\n\nB", {20.0f, 60.0f}},
        // Spread ignores the spacing.
        {4, "A\n\nB", {0.0f, 80.0f}},
    };
    SetField(*m_Label, "Paragraph Spacing", "10");
    for (const SParagraphCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.align) + " " + c.text);
        SetField(*m_Label, "Vertical Align", std::to_string(c.align));
        m_Label->SetText(c.text);
        m_Label->SetHeight(100.0f);
        EXPECT_EQ(Texts(*m_Label), (Strings{"A", "B"}));
        EXPECT_EQ(Ys(*m_Label), c.ys);
    }
}

TEST_F(ParagraphTextTest, WrapsEachParagraphOnItsOwn)
{
    m_Label->SetWidth(30.0f);
    m_Label->SetText("ab cd\nef");
    EXPECT_EQ(Texts(*m_Label), (Strings{"ab ", "cd", "ef"}));
    EXPECT_EQ(m_Label->GetLineParagraphs(), (std::vector<int32_t>{0, 0, 1}));
}

TEST_F(ParagraphTextTest, AFinalNewlineMakesNoEmptyLineAndClampingDoesNotApply)
{
    SetField(*m_Label, "Clamp text", "1");
    SetField(*m_Label, "Vertical Align", "1");
    m_Label->SetText("a\nb\nc\n");
    m_Label->SetHeight(20.0f);
    EXPECT_EQ(Texts(*m_Label), (Strings{"a", "b", "c"}));
}

TEST_F(ParagraphTextTest, ParagraphSpacingOnlyMovesTheLines)
{
    SetField(*m_Label, "Vertical Align", "1");
    m_Label->SetText("a\nb");
    EXPECT_EQ(Ys(*m_Label), (Floats{0.0f, 20.0f}));
    SetField(*m_Label, "Paragraph Spacing", "7");
    EXPECT_FALSE(m_Label->AreLinesDirty());
    EXPECT_TRUE(m_Label->ArePositionsDirty());
    EXPECT_EQ(Ys(*m_Label), (Floats{0.0f, 27.0f}));
}

// ---- loading label ----

class LoadingLabelTest : public LabelOf<CLoadingLabel, 200.0f>
{
protected:
    // Its update only animates; drawing lays it out.
    std::string Step(float seconds)
    {
        m_Label->Update(seconds);
        m_Label->PrepareRender();
        return m_Label->GetLines().empty() ? "" : Line(*m_Label, 0).m_Text;
    }
};

TEST_F(LoadingLabelTest, GrowsTheDotsOneStepAfterMoreThanTheChangeTime)
{
    EXPECT_EQ(m_Label->GetText(), "Loading");
    EXPECT_TRUE(m_Label->IsTranslated());
    const char* expected[] = {"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."};
    for (const char* text : expected) {
        SCOPED_TRACE(text);
        // Exactly the change time is not more than it: nothing changes yet.
        const std::string before = m_Label->GetText();
        Step(0.5f);
        EXPECT_EQ(m_Label->GetText(), before);
        EXPECT_EQ(Step(0.01f), text);
    }
}

TEST_F(LoadingLabelTest, AnEmptyProgressTextShowsThePrefixAtEveryStep)
{
    SetField(*m_Label, "Progress text", "");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Step(0.6f), "Loading");
}

TEST_F(LoadingLabelTest, AlignedThePrefixKeepsItsPlaceWhileTheDotsGrow)
{
    const std::pair<int32_t, float> cases[] = {{2, 65.0f}, {1, 130.0f}, {0, 0.0f}};
    for (const auto& [align, x] : cases) {
        SCOPED_TRACE(align);
        SetField(*m_Label, "Horizontal Align", std::to_string(align));
        for (int i = 0; i < 4; ++i) {
            Step(0.6f);
            EXPECT_EQ(Line(*m_Label, 0).X(), x) << Line(*m_Label, 0).m_Text;
        }
    }
}

TEST_F(LoadingLabelTest, LoadingAndANewPrefixShowThePrefix)
{
    SetField(*m_Label, "Prefix text", "Wait");
    EXPECT_EQ(m_Label->GetText(), "Wait");
    m_Label->SetText("other");
    m_Label->OnLoad();
    EXPECT_EQ(m_Label->GetText(), "Wait");
    EXPECT_TRUE(m_Label->IsTranslated());
}

// ---- dynamic and comment labels ----

class DynamicLabelTest : public LabelFixture
{
};

TEST_F(DynamicLabelTest, InAMapForTheToolsItStoresAMarkerButKeepsDrawingItsText)
{
    for (bool tools : {true, false}) {
        SCOPED_TRACE(tools);
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(tools);
        auto label = std::dynamic_pointer_cast<CDynamicLabel>(map->CreateObjectEx("D", "CDynamicLabel", nullptr));
        ASSERT_NE(label, nullptr);
        label->SetText("Score 10");
        label->OnLoad();
        EXPECT_EQ(label->GetText(), tools ? "dynamic" : "Score 10");
        EXPECT_EQ(Texts(*label), Strings{"Score 10"});
        label->PreloadResources(false);
        EXPECT_EQ(label->GetText(), tools ? "dynamic" : "Score 10");
        map->Clear();
    }
}

class CommentLabelTest : public LabelFixture
{
};

TEST_F(CommentLabelTest, RemembersTheFontAndColourItWasLoadedWith)
{
    auto label = Make<CCommentLabel>("CCommentLabel");
    ASSERT_NE(label, nullptr);
    m_Renderer->m_Fonts["Speech"] = std::make_shared<CFixedFont>();
    label->SetFontName("Speech");
    label->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(label->GetDefaultFont(), "Default");
    label->OnLoad();
    EXPECT_EQ(label->GetDefaultFont(), "Speech");
    EXPECT_EQ(label->GetDefaultColor(), (color{1.0f, 0.5f, 0.0f, 1.0f}));
    label->SetFontName("Default");
    EXPECT_EQ(label->GetDefaultFont(), "Speech");
}

// ---- label with background ----

class BackgroundLabelTest : public LabelOf<CLabelWithBackground, 300.0f>
{
protected:
    void SetUp() override
    {
        LabelOf::SetUp();
        m_Label->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    }
    CRecordedDrawable& Background(size_t k)
    {
        m_Label->Update(0.0f);
        return dynamic_cast<CRecordedDrawable&>(*m_Label->GetBackgroundImages().at(k));
    }
    static vec2 Place(CRecordedDrawable& image) { return {image.GetTransform().m[3][0], image.GetTransform().m[3][1]}; }
};

TEST_F(BackgroundLabelTest, OneBackgroundFitsTheTextWithItsMarginBehindTheLines)
{
    m_Label->SetText("abcdefghij");
    m_Label->SetBackgroundTexture("bg.png");
    CRecordedDrawable& image = Background(0);
    EXPECT_EQ(image.m_Scale, (vec2{160.0f, 40.0f}));
    EXPECT_EQ(Place(image), (vec2{-30.0f, -10.0f}));
    EXPECT_EQ(image.m_Image, "bg.png");
    EXPECT_EQ(image.m_BlendMode, 1);
    EXPECT_FLOAT_EQ(image.m_Color.a, 0.3f);
    // Drawn first, behind the text.
    EXPECT_EQ(m_Label->GetGfxObjects().front(), m_Label->GetBackgroundImages().front());
    EXPECT_EQ(m_Label->GetGfxObjects().size(), 2u);
}

TEST_F(BackgroundLabelTest, FollowsTheTextWhenItMoves)
{
    m_Label->SetText("abcdefghij");
    m_Label->SetBackgroundTexture("bg.png");
    SetField(*m_Label, "Horizontal Align", "2");
    EXPECT_EQ(Place(Background(0)), (vec2{70.0f, -10.0f}));
    SetField(*m_Label, "Adjust background to text size", "0");
    EXPECT_EQ(Background(0).m_Scale, (vec2{360.0f, 40.0f}));
    SetField(*m_Label, "Background offset", "5:0");
    EXPECT_EQ(Background(0).m_Scale, (vec2{310.0f, 20.0f}));
    EXPECT_EQ(Place(Background(0)), (vec2{95.0f, 0.0f}));
}

TEST_F(BackgroundLabelTest, OneBackgroundPerLine)
{
    SetField(*m_Label, "Background per text line", "1");
    m_Label->SetText("abc\nabcdefgh");
    m_Label->SetBackgroundTexture("bg.png");
    ASSERT_EQ((m_Label->Update(0.0f), m_Label->GetBackgroundImages().size()), 2u);
    EXPECT_EQ(Background(0).m_Scale, (vec2{90.0f, 40.0f}));
    EXPECT_EQ(Place(Background(0)), (vec2{-30.0f, -10.0f}));
    EXPECT_EQ(Background(1).m_Scale, (vec2{140.0f, 40.0f}));
    EXPECT_EQ(Place(Background(1)), (vec2{-30.0f, 10.0f}));
    m_Label->SetText("one");
    m_Label->Update(0.0f);
    EXPECT_EQ(m_Label->GetBackgroundImages().size(), 1u);
    EXPECT_EQ(m_Label->GetGfxObjects().size(), 2u);
}

TEST_F(BackgroundLabelTest, TheAlphaMultiplierAppliesAtOnce)
{
    m_Label->SetText("a");
    m_Label->SetBackgroundTexture("bg.png");
    CRecordedDrawable& image = Background(0);
    SetField(*m_Label, "Background alpha multiplier", "1");
    EXPECT_FLOAT_EQ(image.m_Color.a, 0.5f);
    m_Label->SetColor({1.0f, 1.0f, 1.0f, 0.2f});
    m_Label->ApplyColorToGfxObjects();
    EXPECT_FLOAT_EQ(image.m_Color.a, 0.2f);
    EXPECT_FLOAT_EQ(Line(*m_Label, 0).m_Color.a, 0.2f);
}

TEST_F(BackgroundLabelTest, ClearingTheTextureOrDestroyingTheLabelRemovesTheBackgrounds)
{
    m_Label->SetText("a");
    m_Label->SetBackgroundTexture("bg.png");
    Background(0);
    m_Label->SetBackgroundTexture("");
    EXPECT_TRUE(m_Label->GetBackgroundImages().empty());
    EXPECT_EQ(m_Label->GetGfxObjects().size(), 1u);
    m_Label->SetBackgroundTexture("bg.png");
    Background(0);
    m_Label->Destroy();
    EXPECT_TRUE(m_Label->GetBackgroundImages().empty());
}

TEST_F(BackgroundLabelTest, AnImageThatCannotBeMadeLeavesTheTextAlone)
{
    m_Renderer->m_RefuseImages = true;
    m_Label->SetText("a");
    m_Label->SetBackgroundTexture("bg.png");
    EXPECT_EQ(Texts(*m_Label), Strings{"a"});
    EXPECT_TRUE(m_Label->GetBackgroundImages().empty());
    m_Renderer->m_RefuseImages = false;
    SetField(*m_Label, "Vertical Align", "1");
    m_Label->Update(0.0f);
    EXPECT_EQ(m_Label->GetBackgroundImages().size(), 1u);
}

} // namespace
} // namespace Kelvo::test
