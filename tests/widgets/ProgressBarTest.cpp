#include "widgets/ProgressBar.h"

#include "core/base/MatrixMath.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "tests/widgets/CountingAction.h"
#include "tests/widgets/FieldText.h"
#include "tests/widgets/WidgetFixture.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace Kelvo {
namespace {

using EBarPart = CProgressBar::EPart;
using TexRect = std::array<float, 4>;

class ProgressBarTest : public test::CWidgetFixture
{
protected:
    void SetUp() override
    {
        CWidgetFixture::SetUp();
        m_Bar = Make<CProgressBar>("Bar", "CProgressBar");
        ASSERT_NE(m_Bar, nullptr);
        m_Done = test::AddCountingAction(m_Bar, "OnDone");
        ASSERT_TRUE(m_Done);
        m_Bar->OnLoad();
    }
    void SetText(const std::string& name, const std::string& text) { test::SetFieldText(*m_Bar, name, text); }
    test::CTexRectDrawable& Part(EBarPart part) { return dynamic_cast<test::CTexRectDrawable&>(*m_Bar->GetPart(part)); }
    vec2 Translation(EBarPart part)
    {
        const matrix4& transform = Part(part).GetTransform();
        return {MatrixElement(transform, 12), MatrixElement(transform, 13)};
    }

    std::shared_ptr<CProgressBar> m_Bar;
    std::shared_ptr<test::CCountingAction> m_Done;
};

TEST_F(ProgressBarTest, ANewBarHasItsSizeMarginsAndPictures)
{
    EXPECT_FLOAT_EQ(m_Bar->GetWidth(), 212.0f);
    EXPECT_FLOAT_EQ(m_Bar->GetHeight(), 33.0f);
    for (const char* margin : {"Top Margin", "Bottom Margin", "Left Margin", "Right Margin"}) {
        std::string text;
        ASSERT_TRUE(m_Bar->GetTypeInfo()->FindField(margin)->GetValueText(m_Bar.get(), text)) << margin;
        EXPECT_FLOAT_EQ(std::stof(text), margin[0] == 'T' || margin[0] == 'B' ? 2.0f : 3.0f) << margin;
    }
    EXPECT_EQ(Part(CProgressBar::PART_BACKGROUND).m_Image, "progress_background.png");
    EXPECT_EQ(Part(CProgressBar::PART_BAR).m_Image, "progress_bar.png");
    EXPECT_EQ(Part(CProgressBar::PART_FOREGROUND).m_Image, "progress_foreground.png");
    for (EBarPart part : {CProgressBar::PART_BACKGROUND, CProgressBar::PART_BAR, CProgressBar::PART_FOREGROUND})
        EXPECT_EQ(Part(part).m_BlendMode, 1) << part;
}

TEST_F(ProgressBarTest, TheBarGrowsInsideTheMargins)
{
    struct Case
    {
        const char* horizontal;
        const char* wrap;
        float value;
        vec2 scale;
        TexRect texRect;
    };
    for (const Case& c : {Case{"true", "false", 0.5f, {103.0f, 29.0f}, {0.0f, 0.0f, 0.5f, 1.0f}},
                          Case{"true", "true", 0.5f, {103.0f, 29.0f}, {0.0f, 0.0f, 1.0f, 1.0f}},
                          Case{"false", "false", 0.25f, {206.0f, 7.25f}, {0.0f, 0.0f, 1.0f, 0.25f}},
                          Case{"false", "true", 0.25f, {206.0f, 7.25f}, {0.0f, 0.0f, 1.0f, 1.0f}},
                          Case{"true", "false", 0.0f, {0.0f, 29.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}}) {
        SCOPED_TRACE(testing::Message() << c.horizontal << " " << c.wrap << " " << c.value);
        SetText("Horizontal Mode", c.horizontal);
        SetText("Wrap Bar UV", c.wrap);
        m_Bar->SetValue(c.value);
        EXPECT_TRUE(m_Bar->IsLayoutNeeded());
        m_Bar->Update(0.0f);
        EXPECT_FALSE(m_Bar->IsLayoutNeeded());
        test::CTexRectDrawable& bar = Part(CProgressBar::PART_BAR);
        EXPECT_FLOAT_EQ(bar.m_Scale.x, c.scale.x);
        EXPECT_FLOAT_EQ(bar.m_Scale.y, c.scale.y);
        EXPECT_EQ(bar.m_TexRect, c.texRect);
        EXPECT_FLOAT_EQ(Translation(CProgressBar::PART_BAR).x, 3.0f);
        EXPECT_FLOAT_EQ(Translation(CProgressBar::PART_BAR).y, 2.0f);
        for (EBarPart cover : {CProgressBar::PART_BACKGROUND, CProgressBar::PART_FOREGROUND}) {
            EXPECT_FLOAT_EQ(Part(cover).m_Scale.x, 212.0f);
            EXPECT_FLOAT_EQ(Part(cover).m_Scale.y, 33.0f);
        }
    }
}

TEST_F(ProgressBarTest, LayoutWaitsForTheUpdateAfterFieldChanges)
{
    for (const char* field : {"Width", "Height", "Horizontal Mode", "Wrap Bar UV", "Top Margin", "Bottom Margin",
                              "Left Margin", "Right Margin"}) {
        m_Bar->Update(0.0f);
        ASSERT_FALSE(m_Bar->IsLayoutNeeded());
        m_Bar->NotifyPropertyChanged(m_Bar->GetTypeInfo()->FindField(field));
        EXPECT_TRUE(m_Bar->IsLayoutNeeded()) << field;
    }
    SetText("Left Margin", "10");
    SetText("Width", "100");
    m_Bar->SetValue(1.0f);
    m_Bar->Update(0.0f);
    EXPECT_FLOAT_EQ(Part(CProgressBar::PART_BAR).m_Scale.x, 87.0f);
    EXPECT_FLOAT_EQ(Translation(CProgressBar::PART_BAR).x, 10.0f);
}

TEST_F(ProgressBarTest, ValuesStayInRangeAndEveryChangeToOneRunsOnDone)
{
    m_Bar->SetValue(1.5f);
    EXPECT_FLOAT_EQ(m_Bar->GetValue(), 1.0f);
    EXPECT_EQ(m_Done->m_Fired, 1);
    m_Bar->SetValue(1.0f);
    EXPECT_EQ(m_Done->m_Fired, 2);
    m_Bar->SetValue(0.99f);
    EXPECT_EQ(m_Done->m_Fired, 2);
    SetText("Value", "-0.2");
    EXPECT_FLOAT_EQ(m_Bar->GetValue(), 0.0f);
    EXPECT_EQ(m_Done->m_Fired, 2);
    SetText("Value", "1");
    EXPECT_EQ(m_Done->m_Fired, 3);
}

TEST_F(ProgressBarTest, AnEmptySourceHidesItsPictureOnly)
{
    SetText("Bar Source", "");
    EXPECT_FALSE(Part(CProgressBar::PART_BAR).m_Visible);
    EXPECT_TRUE(Part(CProgressBar::PART_BACKGROUND).m_Visible);
    EXPECT_TRUE(Part(CProgressBar::PART_FOREGROUND).m_Visible);
    SetText("Bar Source", "fill.png");
    EXPECT_EQ(Part(CProgressBar::PART_BAR).m_Image, "fill.png");
    EXPECT_TRUE(Part(CProgressBar::PART_BAR).m_Visible);
    m_Bar->SetVisible(false);
    m_Bar->OnVisibilityChanged();
    for (EBarPart part : {CProgressBar::PART_BACKGROUND, CProgressBar::PART_BAR, CProgressBar::PART_FOREGROUND})
        EXPECT_FALSE(Part(part).m_Visible) << part;
}

TEST_F(ProgressBarTest, TheBarDrawsBetweenBackgroundAndForeground)
{
    m_Bar->RenumberGfxObjects(true);
    const int32_t background = Part(CProgressBar::PART_BACKGROUND).GetRenderOrder();
    const int32_t bar = Part(CProgressBar::PART_BAR).GetRenderOrder();
    const int32_t foreground = Part(CProgressBar::PART_FOREGROUND).GetRenderOrder();
    EXPECT_EQ(background, m_Bar->GetRenderIndex());
    EXPECT_LT(background, bar);
    EXPECT_LT(bar, foreground);
}

TEST_F(ProgressBarTest, AllPicturesTakeTheWidgetsColour)
{
    m_Bar->SetColor(color{0.5f, 0.25f, 1.0f, 0.75f});
    m_Bar->ApplyColorToGfxObjects();
    for (EBarPart part : {CProgressBar::PART_BACKGROUND, CProgressBar::PART_BAR, CProgressBar::PART_FOREGROUND})
        EXPECT_EQ(Part(part).m_Color, m_Bar->GetGlobalColor()) << part;
}

// The size an author gives a bar is the size its map loads with, also the
// size new objects of other kinds have; a map that names no size still gives
// the new bar's size.
TEST_F(ProgressBarTest, ItsSizeComesBackFromItsMapInBothForms)
{
    const struct
    {
        float Width;
        float Height;
    } sizes[] = {{100.0f, 100.0f}, {100.0f, 33.0f}, {212.0f, 100.0f}, {150.0f, 40.0f}, {212.0f, 33.0f}};
    for (Kelvo::Test::EMapForm form : {Kelvo::Test::EMapForm::Source, Kelvo::Test::EMapForm::Compiled}) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(testing::Message() << (form == Kelvo::Test::EMapForm::Source ? "source " : "compiled ")
                                            << size.Width << " x " << size.Height);
            m_Bar->SetWidth(size.Width);
            m_Bar->SetHeight(size.Height);
            const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, form);
            ASSERT_FALSE(bytes.empty());
            m_Map->Clear();
            std::shared_ptr<CHierarchy> loaded = Kelvo::Test::ReadMapForm(bytes, form);
            auto bar = std::dynamic_pointer_cast<CProgressBar>(loaded->FindObjectByPath("Bar"));
            ASSERT_TRUE(bar);
            EXPECT_FLOAT_EQ(bar->GetWidth(), size.Width);
            EXPECT_FLOAT_EQ(bar->GetHeight(), size.Height);
            // The loaded map is the one the next trip writes.
            m_Map = loaded;
            m_Bar = bar;
        }
    }
}

TEST_F(ProgressBarTest, AMapThatNamesNoSizeGivesTheNewBarsSize)
{
    m_Bar->SetWidth(212.0f);
    m_Bar->SetHeight(33.0f);
    std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Source);
    std::string text(bytes.begin(), bytes.end());
    for (const char* name : {"\"Width\"", "\"Height\""}) {
        // Drop the size's property elements, as in a file that never had them.
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
            const size_t begin = text.rfind("<PROPERTY", at);
            const size_t end = text.find("</PROPERTY>", at);
            ASSERT_NE(begin, std::string::npos);
            ASSERT_NE(end, std::string::npos);
            text.erase(begin, end + std::string("</PROPERTY>").size() - begin);
        }
    }
    m_Map->Clear();
    std::shared_ptr<CHierarchy> loaded = Kelvo::Test::ReadMapForm(std::vector<uint8_t>(text.begin(), text.end()),
                                                           Kelvo::Test::EMapForm::Source);
    auto bar = std::dynamic_pointer_cast<CProgressBar>(loaded->FindObjectByPath("Bar"));
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->GetWidth(), 212.0f);
    EXPECT_FLOAT_EQ(bar->GetHeight(), 33.0f);
    loaded->Clear();
}

} // namespace
} // namespace Kelvo
