// The digit mask: its grid of cells cut from one texture, the counts kept in
// 1 to 20, the diagonal wipe, the self-hide at its end, a finished wipe and
// the cells following the widget's visibility.
#include "minigames/library/collection_b/DigitMask.h"

#include "core/engine/interface/MeskServices.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// An image drawable that keeps its scale, texture rectangle and placement.
class CMaskCellDrawable : public CRecordedDrawable
{
public:
    bool SetScale(float x, float y) override
    {
        m_Scale = {x, y};
        return true;
    }
    float GetScaleX() override { return m_Scale.x; }
    float GetScaleY() override { return m_Scale.y; }
    bool SetTexRect(float left, float top, float right, float bottom) override
    {
        m_Rect = {left, top, right, bottom};
        return true;
    }
    std::array<float, 4> m_Rect{};
};

class CMaskCellRenderer : public CRecordingRenderer
{
public:
    std::shared_ptr<IGfxImage2D> CreateImage2D() override
    {
        auto drawable = std::make_shared<CMaskCellDrawable>();
        m_Made.push_back(drawable);
        return drawable;
    }
    std::vector<std::shared_ptr<CMaskCellDrawable>> m_Made;
};

class DigitMask : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        MeskServices().m_Renderer = m_MaskRenderer;
        m_Mask = Make<CDigitMask>("Mask", m_Scene);
        ASSERT_TRUE(m_Mask);
        m_Mask->SetWidth(200.0f);
        m_Mask->SetHeight(100.0f);
        SetLibraryField(m_Mask, "Texture Name", "cover.png");
        SetLibraryField(m_Mask, "Alpha Blend Mode", "2");
        m_Mask->OnLoad();
        TakeMinigameLog();
    }
    void TearDown() override
    {
        MeskServices().m_Renderer.reset();
        MinigamePlayTest::TearDown();
    }
    CMaskCellDrawable& Cell(uint32_t row, uint32_t column) const
    {
        return static_cast<CMaskCellDrawable&>(*m_Mask->GetCell(row, column));
    }
    size_t VisibleCells() const
    {
        size_t count = 0;
        for (const auto& cell : m_Mask->GetCells())
            count += static_cast<CMaskCellDrawable&>(*cell).m_Visible ? 1 : 0;
        return count;
    }

    std::shared_ptr<CMaskCellRenderer> m_MaskRenderer = std::make_shared<CMaskCellRenderer>();
    std::shared_ptr<CDigitMask> m_Mask;
};

TEST_F(DigitMask, EachCellShowsItsPartOfTheTextureInItsPlace)
{
    ASSERT_EQ(m_Mask->GetCells().size(), 100u);
    const CMaskCellDrawable& cell = Cell(3, 7);
    EXPECT_EQ(cell.m_Image, "cover.png");
    EXPECT_EQ(cell.m_BlendMode, 2);
    EXPECT_TRUE(cell.m_Visible);
    EXPECT_EQ(cell.m_Scale, vec2(20.0f, 10.0f));
    EXPECT_FLOAT_EQ(cell.m_Rect[0], 0.7f);
    EXPECT_FLOAT_EQ(cell.m_Rect[1], 0.3f);
    EXPECT_FLOAT_EQ(cell.m_Rect[2], 0.8f);
    EXPECT_FLOAT_EQ(cell.m_Rect[3], 0.4f);
    const matrix4& placement = Cell(3, 7).GetTransform();
    EXPECT_FLOAT_EQ(placement.m[3][0], 140.0f);
    EXPECT_FLOAT_EQ(placement.m[3][1], 30.0f);
    EXPECT_EQ(m_Mask->GetCell(10, 0), nullptr);
}

TEST_F(DigitMask, HalfWayThroughAWipeTheCellsBeforeTheDiagonalAreHidden)
{
    m_Mask->StartAnimation();
    m_Map->Update(0.5f);
    EXPECT_TRUE(m_Mask->IsVisibleFlagSet());
    for (uint32_t r = 0; r < 10; ++r)
        for (uint32_t c = 0; c < 10; ++c)
            EXPECT_EQ(Cell(r, c).m_Visible, 20 * c + 10 * r >= 200) << r << "," << c;
    float key = 0.0f;
    EXPECT_TRUE(m_Mask->IsBusy(key));
}

TEST_F(DigitMask, AtTheEndEveryCellIsHiddenAndTheMaskHidesItself)
{
    ASSERT_TRUE(m_Mask->ConnectTrigger("OnHide", Make<CLoggingAction>("Hidden_", m_Scene), "Note"));
    m_Mask->StartAnimation();
    m_Map->Update(0.6f);
    m_Map->Update(0.6f);
    EXPECT_EQ(VisibleCells(), 0u);
    EXPECT_FALSE(m_Mask->IsVisibleFlagSet());
    EXPECT_EQ(MinigameLogOf("Hidden"), Log{"Hidden"});
    float key = 0.0f;
    EXPECT_FALSE(m_Mask->IsBusy(key));
}

TEST_F(DigitMask, FinishingTheAnimationsJumpsARunningWipeToItsEnd)
{
    m_Mask->FinishAnimations();
    EXPECT_TRUE(m_Mask->IsVisibleFlagSet()) << "no wipe runs";
    m_Mask->StartAnimation();
    m_Mask->FinishAnimations();
    EXPECT_EQ(VisibleCells(), 0u);
    EXPECT_FALSE(m_Mask->IsVisibleFlagSet());
}

TEST_F(DigitMask, AnAnimTimeOfZeroChangesNothing)
{
    SetLibraryField(m_Mask, "Anim time", "0");
    m_Mask->StartAnimation();
    for (int i = 0; i < 5; ++i)
        m_Map->Update(0.5f);
    EXPECT_EQ(VisibleCells(), 100u);
    EXPECT_TRUE(m_Mask->IsVisibleFlagSet());
}

TEST_F(DigitMask, TheCountsStayWithinOneAndTwenty)
{
    struct SCountCase
    {
        const char* field;
        const char* text;
        uint32_t rows, columns;
    };
    const SCountCase cases[] = {
        {"Rows count", "25", 20, 10},
        {"Rows count", "0", 1, 10},
        {"Columns count", "7", 10, 7},
        {"Columns count", "4294967295", 10, 20},
    };
    for (const SCountCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        SetLibraryField(m_Mask, "Rows count", "10");
        SetLibraryField(m_Mask, "Columns count", "10");
        SetLibraryField(m_Mask, c.field, c.text);
        EXPECT_EQ(m_Mask->GetRowsCount(), c.rows);
        EXPECT_EQ(m_Mask->GetColumnsCount(), c.columns);
        EXPECT_EQ(Cell(c.rows - 1, c.columns - 1).m_Scale,
                  vec2(200.0f / static_cast<float>(c.columns), 100.0f / static_cast<float>(c.rows)));
    }
}

TEST_F(DigitMask, GrowingRebuildsEveryCellAndShrinkingKeepsTheFirst)
{
    const auto first = m_Mask->GetCell(0, 0);
    SetLibraryField(m_Mask, "Rows count", "4");
    EXPECT_EQ(m_Mask->GetCells().size(), 100u) << "the rest stays as it was";
    EXPECT_EQ(m_Mask->GetCell(0, 0), first);
    EXPECT_EQ(Cell(3, 9).m_Scale, vec2(20.0f, 25.0f));
    SetLibraryField(m_Mask, "Rows count", "12");
    ASSERT_EQ(m_Mask->GetCells().size(), 120u);
    EXPECT_NE(m_Mask->GetCell(0, 0), first);
    EXPECT_EQ(m_MaskRenderer->m_Made.size(), 220u);
}

TEST_F(DigitMask, TheCellsFollowTheWidgetsVisibility)
{
    m_Mask->SetVisible(false);
    EXPECT_EQ(VisibleCells(), 0u);
    m_Mask->SetVisible(true);
    EXPECT_EQ(VisibleCells(), 100u);
    // Shown again in the middle of a wipe, only the cells past the band show.
    m_Mask->StartAnimation();
    m_Map->Update(0.5f);
    m_Mask->SetVisible(false);
    m_Mask->SetVisible(true);
    EXPECT_EQ(Cell(0, 0).m_Visible, false);
    EXPECT_EQ(Cell(9, 9).m_Visible, true);
}

// A map written and read back builds the cells at its load; a button of the
// map clicked through the input queue wipes the cover, which stays hidden
// across a save.
TEST_F(DigitMask, AMaskReadBackIsWipedByTheMapsButtonAndStaysHiddenAfterASave)
{
    m_Mask->SetPosition({300.0f, 300.0f});
    auto button = Make<CWidget>("Wipe", m_Scene);
    button->SetPosition({200.0f, 500.0f});
    button->SetWidth(60.0f);
    button->SetHeight(60.0f);
    ASSERT_TRUE(button->ConnectTrigger("OnClick", m_Mask, "StartAnimation"));
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    m_Mask = Find<CDigitMask>("Scene.Mask");
    ASSERT_TRUE(m_Mask);
    EXPECT_EQ(m_Mask->GetCells().size(), 100u) << "built by the load";

    Click({230.0f, 530.0f});
    MinigamePlayTest::Frames(30);
    float key = 0.0f;
    EXPECT_TRUE(m_Mask->IsBusy(key)) << "half way through the one-second wipe";
    EXPECT_TRUE(m_Mask->IsVisibleFlagSet());
    MinigamePlayTest::Frames(40);
    EXPECT_FALSE(m_Mask->IsBusy(key));
    EXPECT_FALSE(m_Mask->IsVisibleFlagSet());

    SaveAndLoad();
    Enter();
    EXPECT_FALSE(Find<CDigitMask>("Scene.Mask")->IsVisibleFlagSet());
}

} // namespace
} // namespace Kelvo::test
