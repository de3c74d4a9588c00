#include "widgets/ScrollBar.h"

#include "core/base/MatrixMath.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "sound/interface/ISoundManager.h"
#include "tests/widgets/FieldText.h"
#include "tests/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using CBarDrawable = test::CTexRectDrawable;

class CValueCounter : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CValueCounter, CHierarchyObject)

public:
    void Count() { ++s_Count; }
    static inline int s_Count = 0;
};

} // namespace

KELVO_REGISTER_CLASS(CValueCounter, 0)

bool CValueCounter::DeclareClass(CClassDeclaration<CValueCounter>& c)
{
    c.Function("Count", &CValueCounter::Count);
    return true;
}

namespace {

using EPart = CScrollBar::EPart;

class ScrollBarTest : public test::CWidgetFixture
{
protected:
    void SetUp() override
    {
        CWidgetFixture::SetUp();
        m_Bar = Make<CScrollBar>("Bar", "CScrollBar");
        ASSERT_NE(m_Bar, nullptr);
        m_Bar->SetWidth(17.0f);
        m_Bar->SetHeight(100.0f);
        SetField("Sound on drag end", "click");
        auto counter = m_Map->CreateObject("Counter", CValueCounter::GetStaticTypeInfo(), nullptr);
        ASSERT_TRUE(m_Bar->ConnectTrigger("On change value", counter, "Count"));
        CValueCounter::s_Count = 0;
        m_Bar->Update(0.0f);
    }
    void SetField(const std::string& name, const std::string& text) { test::SetFieldText(*m_Bar, name, text); }
    CBarDrawable& Part(EPart part) { return dynamic_cast<CBarDrawable&>(*m_Bar->GetPart(part)); }
    // Where a local point along the vertical axis lies globally.
    vec2 At(float along) { return m_Bar->LocalToGlobal({8.0f, along}, true); }
    float TranslationY(EPart part) { return MatrixElement(Part(part).GetTransform(), 13); }
    void Drag(void (CScrollBar::*step)(SDragGestureEventInfo&), float along)
    {
        SDragGestureEventInfo info;
        info.position = At(along);
        (m_Bar.get()->*step)(info);
    }

    std::shared_ptr<CScrollBar> m_Bar;
};

TEST_F(ScrollBarTest, DefaultBarPlacesSliderAndFillBarAlongTheTrack)
{
    EXPECT_FLOAT_EQ(m_Bar->GetSliderPosition(), 17.0f);
    EXPECT_FLOAT_EQ(TranslationY(CScrollBar::PART_SLIDER), 17.0f);
    EXPECT_FLOAT_EQ(Part(CScrollBar::PART_BAR).m_Scale.y, 8.5f);
    EXPECT_FLOAT_EQ(Part(CScrollBar::PART_BAR).m_Scale.x, 17.0f);
    EXPECT_FLOAT_EQ(TranslationY(CScrollBar::PART_BAR), 17.0f);
    EXPECT_EQ(Part(CScrollBar::PART_BACKGROUND).m_Scale, (vec2{17.0f, 100.0f}));
    EXPECT_EQ(Part(CScrollBar::PART_SLIDER).m_Image, "scroll_slider.png");
    EXPECT_EQ(Part(CScrollBar::PART_FIRST_ARROW).m_Image, "scroll_arrow.png");
}

TEST_F(ScrollBarTest, ArrowClicksStepTheValueWithinItsRangeAndAlwaysSound)
{
    struct Case
    {
        float start;
        float along;
        float expected;
        int changes;
    };
    for (const Case& c : {Case{0.0f, 95.0f, 0.1f, 1}, Case{0.0f, 5.0f, 0.0f, 0}, Case{0.5f, 5.0f, 0.4f, 1},
                          Case{1.0f, 95.0f, 1.0f, 0}, Case{0.95f, 95.0f, 1.0f, 1}}) {
        m_Bar->SetValue(c.start);
        CValueCounter::s_Count = 0;
        m_Sounds->m_Played.clear();
        m_Bar->OnClick(0, At(c.along));
        EXPECT_FLOAT_EQ(m_Bar->GetValue(), c.expected) << c.start << " " << c.along;
        EXPECT_EQ(CValueCounter::s_Count, c.changes) << c.start << " " << c.along;
        EXPECT_EQ(m_Sounds->m_Played, std::vector<std::string>{"click"}) << c.start << " " << c.along;
    }
}

TEST_F(ScrollBarTest, SecondArrowClickMovesTheSliderAtTheNextUpdate)
{
    m_Bar->OnClick(3, At(90.0f));
    EXPECT_FLOAT_EQ(m_Bar->GetValue(), 0.1f);
    m_Bar->Update(0.0f);
    EXPECT_NEAR(TranslationY(CScrollBar::PART_SLIDER), 21.9f, 1e-4f);
    EXPECT_NEAR(Part(CScrollBar::PART_BAR).m_TexRect[3], 0.1f, 1e-6f);
}

TEST_F(ScrollBarTest, OtherButtonsDoNotMoveTheValue)
{
    m_Bar->OnClick(1, At(95.0f));
    m_Bar->OnClick(2, At(95.0f));
    EXPECT_FLOAT_EQ(m_Bar->GetValue(), 0.0f);
    EXPECT_TRUE(m_Sounds->m_Played.empty());
}

TEST_F(ScrollBarTest, TrackClicksPutTheSliderCentreUnderThePoint)
{
    struct Case
    {
        float minValue;
        float maxValue;
        float along;
        float expected;
    };
    for (const Case& c : {Case{0, 1, 17 + 8.5f + 49 * 0.25f, 0.25f}, Case{0, 1, 20, 0}, Case{0, 1, 80, 1},
                          Case{10, 20, 50, 15}}) {
        m_Bar->SetRange(c.minValue, c.maxValue);
        m_Bar->SetValue(c.minValue + 0.5f);
        m_Sounds->m_Played.clear();
        m_Bar->OnClick(0, At(c.along));
        EXPECT_NEAR(m_Bar->GetValue(), c.expected, 1e-5f) << c.along;
        EXPECT_TRUE(m_Sounds->m_Played.empty());
    }
}

TEST_F(ScrollBarTest, AnEmptyRangeOrTrackNeverDivides)
{
    m_Bar->SetRange(5.0f, 5.0f);
    m_Bar->SetValue(5.0f);
    m_Bar->Update(0.0f);
    EXPECT_FLOAT_EQ(TranslationY(CScrollBar::PART_SLIDER), 17.0f);
    m_Bar->OnClick(0, At(50.0f));
    EXPECT_FLOAT_EQ(m_Bar->GetValue(), 5.0f);

    m_Bar->SetRange(0.0f, 1.0f);
    m_Bar->SetValue(0.5f);
    m_Bar->SetHeight(40.0f); // shorter than arrows and slider together
    m_Bar->Update(0.0f);
    EXPECT_FLOAT_EQ(TranslationY(CScrollBar::PART_SLIDER), 17.0f);
    m_Bar->SetValueFromPoint(At(20.0f).x, At(20.0f).y);
    EXPECT_FLOAT_EQ(m_Bar->GetValue(), 0.5f);
}

TEST_F(ScrollBarTest, DragsMoveTheValueOnlyWhenStartedOnTheSlider)
{
    struct Case
    {
        float offset;
        float start;
        bool accepted;
    };
    // The slider lies over 17 to 34 at value 0.
    for (const Case& c : {Case{0, 20, true}, Case{0, 40, false}, Case{0, 14, false}, Case{5, 12, true},
                          Case{5, 39, true}, Case{5, 11, false}}) {
        m_Bar->SetValue(0.0f);
        m_Bar->SetActiveAreaOffset({0.0f, c.offset});
        m_Sounds->m_Played.clear();
        Drag(&CScrollBar::HandleDragStart, c.start);
        EXPECT_EQ(m_Bar->IsDragging(), c.accepted) << c.offset << " " << c.start;
        Drag(&CScrollBar::HandleDragUpdate, 17 + 8.5f + 49 * 0.5f);
        EXPECT_NEAR(m_Bar->GetValue(), c.accepted ? 0.5f : 0.0f, 1e-5f);
        Drag(&CScrollBar::HandleDragEnd, 50);
        EXPECT_FALSE(m_Bar->IsDragging());
        EXPECT_EQ(m_Sounds->m_Played.size(), c.accepted ? 1u : 0u);
    }
}

TEST_F(ScrollBarTest, CancelledDragEndsWithoutSound)
{
    Drag(&CScrollBar::HandleDragStart, 20);
    ASSERT_TRUE(m_Bar->IsDragging());
    Drag(&CScrollBar::HandleDragCancel, 20);
    EXPECT_FALSE(m_Bar->IsDragging());
    Drag(&CScrollBar::HandleDragEnd, 20);
    EXPECT_TRUE(m_Sounds->m_Played.empty());
}

TEST_F(ScrollBarTest, FlippedSecondArrowCoversTheLastPixelsUpsideDown)
{
    struct Case
    {
        bool flip;
        float picture;
        float expected;
    };
    for (const Case& c : {Case{true, 0, 100}, Case{true, 17, 83}, Case{false, 0, 83}, Case{false, 17, 100}}) {
        SetField("Flip Bottom Arrow", c.flip ? "true" : "false");
        m_Bar->Update(0.0f);
        const vec3 point = TransformPoint({0.0f, c.picture, 0.0f}, Part(CScrollBar::PART_SECOND_ARROW).GetTransform());
        EXPECT_NEAR(point.y, c.expected, 1e-4f) << c.flip << " " << c.picture;
        EXPECT_EQ(Part(CScrollBar::PART_SECOND_ARROW_OVER).GetTransform().m[1][1],
                  Part(CScrollBar::PART_SECOND_ARROW).GetTransform().m[1][1]);
    }
}

TEST_F(ScrollBarTest, HorizontalBarLaysOutAlongItsWidth)
{
    m_Bar->SetWidth(200.0f);
    m_Bar->SetHeight(20.0f);
    SetField("Horizontal Scrollbar", "true");
    m_Bar->SetValue(0.5f);
    m_Bar->Update(0.0f);
    const float travel = 200 - 3 * 17;
    EXPECT_FLOAT_EQ(MatrixElement(Part(CScrollBar::PART_SLIDER).GetTransform(), 12), 17 + 0.5f * travel);
    EXPECT_EQ(Part(CScrollBar::PART_SLIDER).m_Scale, (vec2{17.0f, 20.0f}));
    EXPECT_FLOAT_EQ(Part(CScrollBar::PART_BAR).m_Scale.x, 8.5f + 0.5f * travel);
    EXPECT_FLOAT_EQ(Part(CScrollBar::PART_BAR).m_TexRect[2], 0.5f);
    m_Bar->OnClick(0, m_Bar->LocalToGlobal({195.0f, 10.0f}, true));
    EXPECT_FLOAT_EQ(m_Bar->GetValue(), 0.6f);
    SetField("Wrap Bar UV", "true");
    m_Bar->Update(0.0f);
    EXPECT_FLOAT_EQ(Part(CScrollBar::PART_BAR).m_TexRect[2], 1.0f);
}

TEST_F(ScrollBarTest, SliderDrawsAboveOrBelowTheForeground)
{
    for (bool over : {false, true}) {
        SetField("Slider Over Foreground", over ? "true" : "false");
        m_Bar->RenumberGfxObjects(true);
        const int slider = Part(CScrollBar::PART_SLIDER).GetRenderOrder();
        const int foreground = Part(CScrollBar::PART_FOREGROUND).GetRenderOrder();
        EXPECT_EQ(slider > foreground, over);
        EXPECT_EQ(Part(CScrollBar::PART_BACKGROUND).GetRenderOrder(), m_Bar->GetRenderIndex());
        EXPECT_EQ(Part(CScrollBar::PART_FIRST_ARROW_OVER).GetRenderOrder(),
                  Part(CScrollBar::PART_FIRST_ARROW).GetRenderOrder() + 1);
        EXPECT_GT(Part(CScrollBar::PART_FIRST_ARROW).GetRenderOrder(), Part(CScrollBar::PART_BAR).GetRenderOrder());
    }
}

TEST_F(ScrollBarTest, DecorPicturesShowWithTheirNames)
{
    EXPECT_TRUE(Part(CScrollBar::PART_BACKGROUND).m_Visible);
    EXPECT_FALSE(Part(CScrollBar::PART_BAR).m_Visible);
    EXPECT_FALSE(Part(CScrollBar::PART_FOREGROUND).m_Visible);
    SetField("Bar Source", "fill.png");
    EXPECT_TRUE(Part(CScrollBar::PART_BAR).m_Visible);
    EXPECT_EQ(Part(CScrollBar::PART_BAR).m_Image, "fill.png");
    SetField("Background Source", "");
    EXPECT_TRUE(Part(CScrollBar::PART_BACKGROUND).m_Visible); // until the next refresh
    m_Bar->UpdateDecorVisibility();
    EXPECT_FALSE(Part(CScrollBar::PART_BACKGROUND).m_Visible);
}

TEST_F(ScrollBarTest, OverArrowShowsWhileHoveredWhenItHasAPicture)
{
    m_Bar->OnMouseMoveOver(At(5.0f));
    EXPECT_FALSE(Part(CScrollBar::PART_FIRST_ARROW_OVER).m_Visible);
    SetField("Top Arrow Over Source", "lit.png");
    SetField("Arrow Over Alpha Blend Mode", "3");
    EXPECT_EQ(Part(CScrollBar::PART_FIRST_ARROW_OVER).m_BlendMode, 3);
    m_Bar->OnMouseMoveOver(At(5.0f));
    EXPECT_TRUE(Part(CScrollBar::PART_FIRST_ARROW_OVER).m_Visible);
    m_Bar->OnMouseMoveOver(At(50.0f));
    EXPECT_FALSE(Part(CScrollBar::PART_FIRST_ARROW_OVER).m_Visible);
    m_Bar->OnMouseMoveOver(At(5.0f));
    m_Bar->OnMouseLeave(nullptr, At(5.0f));
    EXPECT_FALSE(Part(CScrollBar::PART_FIRST_ARROW_OVER).m_Visible);
}

// The move that brings the pointer onto the bar is its enter; a pointer that
// stops on the arrow there gets no move over it.
TEST_F(ScrollBarTest, APointerComingStraightOntoAnArrowLightsIt)
{
    SetField("Top Arrow Over Source", "lit.png");
    SetField("Bottom Arrow Over Source", "lit.png");
    m_Bar->OnMouseEnter(nullptr, At(95.0f));
    EXPECT_FALSE(Part(CScrollBar::PART_FIRST_ARROW_OVER).m_Visible);
    EXPECT_TRUE(Part(CScrollBar::PART_SECOND_ARROW_OVER).m_Visible);
    m_Bar->OnMouseLeave(nullptr, At(95.0f));
    m_Bar->OnMouseEnter(nullptr, At(50.0f));
    EXPECT_FALSE(Part(CScrollBar::PART_SECOND_ARROW_OVER).m_Visible);
}

TEST_F(ScrollBarTest, TakesDragsAndTaps)
{
    GestureKindSet kinds;
    m_Bar->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_TAP, GESTURE_DRAG}));
}

} // namespace
} // namespace Kelvo
