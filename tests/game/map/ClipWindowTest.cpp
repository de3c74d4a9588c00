#include "core/base/MatrixMath.h"
#include "game/map/ClipWindow.h"
#include "tests/game/map/GameMapTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace Kelvo::test {
namespace {

// A window of 200 x 100 at (100, 100) and a 100 x 50 panel behind it.
class ClipWindowTest : public GameMapFixture
{
protected:
    void SetUp() override
    {
        GameMapFixture::SetUp();
        m_Window = Make<CClipWindow>("Window", "CClipWindow");
        m_Window->SetPosition({100.0f, 100.0f});
        m_Window->SetWidth(200.0f);
        m_Window->SetHeight(100.0f);
        m_Slide = Make<CPanel>("Slide", "CPanel");
        m_Slide->SetWidth(100.0f);
        m_Slide->SetHeight(50.0f);
        Set(m_Slide, "Texture Name", "slide.png");
        SetRef(m_Window, "Panel 1", m_Slide);
        m_Window->OnLoad();
    }
    std::shared_ptr<CTexRectDrawable> Image(int index) const
    {
        return std::dynamic_pointer_cast<CTexRectDrawable>(m_Window->GetClipImage(index));
    }
    void PlaceSlide(vec2 position)
    {
        m_Slide->SetPosition(position);
        m_Window->Update(0.0f);
    }

    std::shared_ptr<CClipWindow> m_Window;
    std::shared_ptr<CPanel> m_Slide;
};

TEST_F(ClipWindowTest, TheImageShowsThePanelsTextureAtTheWindowsSize)
{
    auto image = Image(0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_Image, "slide.png");
    EXPECT_EQ(image->m_Scale, vec2(200.0f, 100.0f));
    m_Window->SetWidth(120.0f);
    EXPECT_EQ(image->m_Scale, vec2(120.0f, 100.0f));
}

TEST_F(ClipWindowTest, APanelWhollyInsideIsDrawnWhereItIsWithItsWholeTexture)
{
    PlaceSlide({150.0f, 120.0f});
    auto image = Image(0);
    EXPECT_TRUE(image->m_Visible);
    EXPECT_EQ(image->GetTransform(), MatrixTranslation({50.0f, 20.0f, 0.0f}));
    EXPECT_EQ(image->m_Scale, vec2(100.0f, 50.0f));
    EXPECT_EQ(image->m_TexRect, (std::array<float, 4>{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(ClipWindowTest, APanelWhollyOutsideIsHidden)
{
    PlaceSlide({400.0f, 400.0f});
    EXPECT_FALSE(Image(0)->m_Visible);
}

TEST_F(ClipWindowTest, APanelPartlyOutsideOnTheLeftStartsAtZeroWithItsTextureCut)
{
    PlaceSlide({50.0f, 120.0f});
    auto image = Image(0);
    EXPECT_TRUE(image->m_Visible);
    EXPECT_EQ(image->GetTransform(), MatrixTranslation({0.0f, 20.0f, 0.0f}));
    EXPECT_EQ(image->m_Scale, vec2(50.0f, 50.0f));
    EXPECT_EQ(image->m_TexRect, (std::array<float, 4>{0.5f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(ClipWindowTest, APanelPartlyOutsideAtTheTopKeepsTheLowerPartOfItsTexture)
{
    PlaceSlide({120.0f, 80.0f});
    auto image = Image(0);
    EXPECT_EQ(image->GetTransform(), MatrixTranslation({20.0f, 0.0f, 0.0f}));
    EXPECT_EQ(image->m_Scale, vec2(100.0f, 30.0f));
    EXPECT_EQ(image->m_TexRect, (std::array<float, 4>{0.0f, 0.4f, 1.0f, 1.0f}));
}

TEST_F(ClipWindowTest, ARotatedPanelKeepsItsLastStateUntilTheRotationsMatch)
{
    PlaceSlide({50.0f, 120.0f});
    m_Slide->SetRotation(0.3f);
    PlaceSlide({400.0f, 400.0f});
    EXPECT_TRUE(Image(0)->m_Visible);
    EXPECT_EQ(Image(0)->m_TexRect, (std::array<float, 4>{0.5f, 0.0f, 1.0f, 1.0f}));
    m_Slide->SetRotation(0.0f);
    m_Window->Update(0.0f);
    EXPECT_FALSE(Image(0)->m_Visible);
}

TEST_F(ClipWindowTest, WithoutASecondPanelTheSecondImageStaysHidden)
{
    PlaceSlide({150.0f, 120.0f});
    ASSERT_NE(Image(1), nullptr);
    EXPECT_FALSE(Image(1)->m_Visible);
    m_Window->OnVisibilityChanged();
    EXPECT_FALSE(Image(1)->m_Visible);
    EXPECT_TRUE(Image(0)->m_Visible);
}

TEST_F(ClipWindowTest, HidingTheWindowHidesItsImages)
{
    PlaceSlide({150.0f, 120.0f});
    m_Window->Hide();
    EXPECT_FALSE(Image(0)->m_Visible);
    m_Window->Update(0.0f);
    EXPECT_FALSE(Image(0)->m_Visible);
}

} // namespace
} // namespace Kelvo::test
