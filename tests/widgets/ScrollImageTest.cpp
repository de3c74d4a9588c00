#include "widgets/ScrollImage.h"

#include "core/base/MatrixMath.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "tests/widgets/FieldText.h"
#include "tests/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvo {
namespace {

using test::CTexRectDrawable;

constexpr vec2 kPagerAt{50.0f, 20.0f};
constexpr float kWidth = 400.0f;
constexpr float kHeight = 300.0f;

class ScrollImageTest : public test::CWidgetFixture
{
protected:
    void SetUp() override
    {
        CWidgetFixture::SetUp();
        m_Renderer->m_SourceSize = {20.0f, 20.0f};
        m_Pager = Make<CScrollImage>("Pager", "CScrollImage");
        ASSERT_NE(m_Pager, nullptr);
        m_Pager->SetPosition(kPagerAt);
        m_Pager->SetWidth(kWidth);
        m_Pager->SetHeight(kHeight);
        SetText("Images", "a.png|b.png|c.png");
        SetText("Used Dot Filename", "used.png");
        SetText("Unused Dot Filename", "dot.png");
        m_Pager->OnLoad();
    }
    void SetText(const std::string& name, const std::string& text) { test::SetFieldText(*m_Pager, name, text); }
    SDragGestureEventInfo At(float x, float speed = 0.0f)
    {
        SDragGestureEventInfo info;
        info.position = m_Pager->LocalToGlobal({x, 150.0f}, true);
        info.velocity = {speed, 0.0f};
        return info;
    }
    // Drags the strip by a share of the width (positive: to the left) and lets go at that speed.
    void Swipe(float share, float speed)
    {
        SDragGestureEventInfo start = At(200.0f);
        m_Pager->HandleDragStart(start);
        SDragGestureEventInfo move = At(200.0f - share * kWidth, speed);
        m_Pager->HandleDragUpdate(move);
        m_Pager->HandleDragEnd(move);
    }
    void Settle()
    {
        for (int frame = 0; frame < 100; ++frame)
            m_Pager->Update(0.05f);
    }
    CTexRectDrawable& Page(size_t i) { return dynamic_cast<CTexRectDrawable&>(*m_Pager->GetPages().at(i)); }
    CTexRectDrawable& Dot(size_t i) { return dynamic_cast<CTexRectDrawable&>(*m_Pager->GetDots().at(i)); }
    static float TranslationX(CTexRectDrawable& drawable) { return MatrixElement(drawable.GetTransform(), 12); }
    static float TranslationY(CTexRectDrawable& drawable) { return MatrixElement(drawable.GetTransform(), 13); }

    std::shared_ptr<CScrollImage> m_Pager;
};

TEST_F(ScrollImageTest, ReleasesSlideToAWholePage)
{
    struct Case
    {
        float share;
        float speed;
        float end;
        float duration;
        int32_t page;
    };
    for (const Case& c : {Case{0.4f, -100.0f, 0.0f, 0.2f, 0}, Case{0.6f, -100.0f, 1.0f, 0.2f, 1},
                          Case{0.1f, -500.0f, 1.0f, 0.45f, 1}, Case{0.1f, 500.0f, 0.0f, 0.05f, 0},
                          Case{-0.3f, 600.0f, -1.0f, 0.35f, 2}, Case{-0.4f, -400.0f, 0.0f, 0.2f, 0},
                          Case{-0.7f, 0.0f, -1.0f, 0.15f, 2}}) {
        SCOPED_TRACE(testing::Message() << "share " << c.share << " speed " << c.speed);
        m_Pager->SetPagePosition(0.0f);
        Swipe(c.share, c.speed);
        EXPECT_TRUE(m_Pager->IsAnimating());
        EXPECT_FLOAT_EQ(m_Pager->GetTransitionEnd(), c.end);
        EXPECT_NEAR(m_Pager->GetTransitionDuration(), c.duration, 1e-5f);
        m_Pager->Update(c.duration - 0.01f);
        EXPECT_TRUE(m_Pager->IsAnimating());
        m_Pager->Update(0.02f);
        EXPECT_FALSE(m_Pager->IsAnimating());
        EXPECT_FLOAT_EQ(m_Pager->GetPagePosition(), float(c.page));
        EXPECT_EQ(m_Pager->GetCurrentPage(), c.page);
    }
}

TEST_F(ScrollImageTest, SwipingRightFromTheFirstPageShowsTheLastComingIn)
{
    SDragGestureEventInfo start = At(100.0f);
    m_Pager->HandleDragStart(start);
    SDragGestureEventInfo move = At(220.0f);
    m_Pager->HandleDragUpdate(move);
    EXPECT_FLOAT_EQ(m_Pager->GetPagePosition(), -0.3f);
    EXPECT_TRUE(Page(2).m_Visible);
    EXPECT_TRUE(Page(0).m_Visible);
    EXPECT_FALSE(Page(1).m_Visible);
    // The last page's right part sits at the left, the first page comes after it.
    EXPECT_FLOAT_EQ(Page(2).m_Scale.x, 120.0f);
    EXPECT_FLOAT_EQ(TranslationX(Page(0)), 119.0f);
}

TEST_F(ScrollImageTest, TheEaseRunsSlowlyAtTheEndsAndHalfWayAtHalfTime)
{
    m_Pager->GoToNextPage();
    EXPECT_FLOAT_EQ(m_Pager->GetTransitionDuration(), 0.5f);
    EXPECT_FLOAT_EQ(m_Pager->GetCountdown(), 2.0f);
    m_Pager->Update(0.125f);
    EXPECT_NEAR(m_Pager->GetPagePosition(), 0.203125f, 1e-6f);
    m_Pager->Update(0.125f);
    EXPECT_NEAR(m_Pager->GetPagePosition(), 0.5f, 1e-6f);
    // The dots wait for the end of the transition.
    EXPECT_EQ(Dot(0).m_Image, "used.png");
    m_Pager->Update(0.25f);
    EXPECT_EQ(Dot(0).m_Image, "dot.png");
    EXPECT_EQ(Dot(1).m_Image, "used.png");
}

TEST_F(ScrollImageTest, DotsRowCentresOnTheAnchorWithTheirPictureSize)
{
    ASSERT_EQ(m_Pager->GetDots().size(), 3u);
    const float xs[] = {170.0f, 190.0f, 210.0f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(TranslationX(Dot(i)), xs[i]);
        EXPECT_FLOAT_EQ(TranslationY(Dot(i)), 255.0f);
        EXPECT_FLOAT_EQ(Dot(i).m_Scale.x, 20.0f);
        EXPECT_EQ(Dot(i).m_BlendMode, 1);
        EXPECT_EQ(Dot(i).m_Image, i == 0 ? "used.png" : "dot.png");
    }
}

TEST_F(ScrollImageTest, OnlyBothDotPicturesMakeDots)
{
    SetText("Used Dot Filename", "");
    EXPECT_TRUE(m_Pager->GetDots().empty());
    EXPECT_EQ(m_Pager->GetPages().size(), 3u);
}

TEST_F(ScrollImageTest, BetweenPagesBothShowTheirVisibleParts)
{
    SetText("Width", "300");
    m_Pager->SetPagePosition(1.25f);
    m_Pager->LayoutImages();
    EXPECT_FALSE(Page(0).m_Visible);
    ASSERT_TRUE(Page(1).m_Visible);
    ASSERT_TRUE(Page(2).m_Visible);
    EXPECT_FLOAT_EQ(Page(1).m_Scale.x, 225.0f);
    EXPECT_FLOAT_EQ(Page(1).m_Scale.y, kHeight);
    EXPECT_FLOAT_EQ(TranslationX(Page(1)), 0.0f);
    EXPECT_EQ(Page(1).m_TexRect, (std::array<float, 4>{0.25f, 0.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Page(2).m_Scale.x, 76.0f);
    EXPECT_FLOAT_EQ(TranslationX(Page(2)), 224.0f);
    EXPECT_EQ(Page(2).m_TexRect, (std::array<float, 4>{0.0f, 0.0f, 76.0f / 300.0f, 1.0f}));

    m_Pager->SetPagePosition(2.0f);
    m_Pager->LayoutImages();
    EXPECT_FALSE(Page(0).m_Visible);
    EXPECT_FALSE(Page(1).m_Visible);
    EXPECT_TRUE(Page(2).m_Visible);
    EXPECT_FLOAT_EQ(Page(2).m_Scale.x, 300.0f);
}

TEST_F(ScrollImageTest, AutoScrollTurnsPagesWhileNobodyHoldsThePager)
{
    SetText("Auto Scroll", "true");
    m_Pager->Update(1.9f);
    EXPECT_FALSE(m_Pager->IsAnimating());
    m_Pager->Update(0.2f);
    EXPECT_TRUE(m_Pager->IsAnimating());
    m_Pager->Update(0.5f);
    EXPECT_EQ(m_Pager->GetCurrentPage(), 1);

    SGestureEventInfo press;
    press.kind = GESTURE_PRESS;
    m_Pager->HandleGestureStart(press);
    m_Pager->Update(5.0f);
    EXPECT_FALSE(m_Pager->IsAnimating());
    m_Pager->HandleGestureEnd(press);
    EXPECT_FLOAT_EQ(m_Pager->GetCountdown(), 2.0f);
    m_Pager->Update(2.1f);
    m_Pager->Update(0.5f);
    EXPECT_EQ(m_Pager->GetCurrentPage(), 2);
    m_Pager->Update(2.1f);
    m_Pager->Update(0.5f);
    EXPECT_EQ(m_Pager->GetCurrentPage(), 0);
    EXPECT_FLOAT_EQ(m_Pager->GetPagePosition(), 0.0f);
}

TEST_F(ScrollImageTest, ANewSwipeStopsATransitionWhereItIs)
{
    m_Pager->GoToNextPage();
    m_Pager->Update(0.25f);
    SDragGestureEventInfo start = At(200.0f);
    m_Pager->HandleDragStart(start);
    EXPECT_FALSE(m_Pager->IsAnimating());
    EXPECT_NEAR(m_Pager->GetPagePosition(), 0.5f, 1e-6f);
    SDragGestureEventInfo move = At(160.0f);
    m_Pager->HandleDragUpdate(move);
    EXPECT_NEAR(m_Pager->GetPagePosition(), 0.6f, 1e-6f);
}

TEST_F(ScrollImageTest, AnEmptyPagerStartsNoTransition)
{
    SetText("Images", "");
    EXPECT_TRUE(m_Pager->GetPages().empty());
    EXPECT_TRUE(m_Pager->GetDots().empty());
    SetText("Auto Scroll", "true");
    Swipe(0.6f, -800.0f);
    EXPECT_FALSE(m_Pager->IsAnimating());
    m_Pager->Update(5.0f);
    EXPECT_FALSE(m_Pager->IsAnimating());
    EXPECT_FLOAT_EQ(m_Pager->GetPagePosition(), 0.0f);
    EXPECT_EQ(m_Pager->GetCurrentPage(), 0);
}

TEST_F(ScrollImageTest, FewerImagesDropTheSurplusPages)
{
    SetText("Images", "a.png|b.png");
    ASSERT_EQ(m_Pager->GetPages().size(), 2u);
    EXPECT_EQ(Page(1).m_Image, "b.png");
    EXPECT_EQ(m_Pager->GetDots().size(), 2u);
    EXPECT_EQ(m_Pager->GetGfxObjects().size(), 4u);
}

TEST_F(ScrollImageTest, HidingHidesEveryPageAndShowingOnlyTheCurrentOnes)
{
    m_Pager->SetVisible(false);
    m_Pager->OnVisibilityChanged();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Page(i).m_Visible) << i;
    m_Pager->SetVisible(true);
    m_Pager->OnVisibilityChanged();
    EXPECT_TRUE(Page(0).m_Visible);
    EXPECT_FALSE(Page(1).m_Visible);
    EXPECT_FALSE(Page(2).m_Visible);
}

TEST_F(ScrollImageTest, TakesTapsDragsAndPresses)
{
    GestureKindSet kinds;
    m_Pager->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_TAP, GESTURE_DRAG, GESTURE_PRESS}));
}

} // namespace
} // namespace Kelvo
