#include "widgets/ScrollArea.h"

#include "core/base/Clock.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/widgets/input/RecordingRenderer.h"
#include "widgets/ScrollBar.h"
#include "widgets/input/WidgetsInputManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Kelvo {
namespace {

// The area lies at (100, 50), 300 x 400; the content beside it starts at its
// top, 1000 high, so 600 pixels scroll.
constexpr vec2 kAreaAt{100.0f, 50.0f};
constexpr float kAreaRange = 600.0f;

class ScrollAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        MeskServices().m_Renderer = m_Renderer;
        m_Service.input->widgets = m_Manager;
        m_Area = MakeArea("Area");
        m_Content = Make<CWidget>("Content", "CWidget");
        m_Content->SetPosition({kAreaAt.x + 20.0f, kAreaAt.y});
        m_Content->SetWidth(260.0f);
        m_Content->SetHeight(1000.0f);
        SetReference(m_Area, "Anchor to move", m_Content);
    }
    void TearDown() override
    {
        m_Map->Clear();
        MeskServices().m_Renderer.reset();
    }

    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className,
                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto object = std::dynamic_pointer_cast<T>(m_Map->CreateObjectEx(name, className, parent));
        EXPECT_NE(object, nullptr) << className;
        return object;
    }
    std::shared_ptr<CScrollArea> MakeArea(const std::string& name)
    {
        auto area = Make<CScrollArea>(name, "CScrollArea");
        area->SetPosition(kAreaAt);
        area->SetWidth(300.0f);
        area->SetHeight(400.0f);
        return area;
    }
    static void SetReference(const std::shared_ptr<CHierarchyObject>& owner, const std::string& field,
                             const std::shared_ptr<CHierarchyObject>& target)
    {
        std::shared_ptr<IProperty> property = owner->FindProperty(field, "");
        ASSERT_TRUE(property) << field;
        property->SetId(target ? target->GetGUID() : MESK_GUID{});
    }
    static void SetText(const std::shared_ptr<CHierarchyObject>& owner, const std::string& field,
                        const std::string& text)
    {
        std::shared_ptr<IProperty> property = owner->FindProperty(field, "");
        ASSERT_TRUE(property) << field;
        ASSERT_TRUE(property->SetText(text)) << field;
    }
    // The content's top edge, in the area's space.
    float ContentTop() { return m_Area->GlobalToLocal(m_Content->LocalToGlobal({0.0f, 0.0f}, true), true).y; }
    // A point of the area's local space, globally.
    vec2 At(float x, float y) { return m_Area->LocalToGlobal({x, y}, true); }
    // A drag that leaves the finger at y and the content at the offset the finger took it to.
    void ReleaseAfter(float fromY, float toY, uint32_t milliseconds)
    {
        m_Area->BeginDrag({150.0f, fromY}, 1000);
        m_Area->DragMove({150.0f, toY}, 1000 + milliseconds);
        m_Area->DragEnd({150.0f, toY});
    }
    std::shared_ptr<CScrollBar> MakeLinkedBar()
    {
        auto bar = Make<CScrollBar>("Bar", "CScrollBar");
        bar->SetPosition({500.0f, 50.0f});
        bar->SetWidth(17.0f);
        bar->SetHeight(100.0f);
        SetReference(m_Area, "Scrollbar", bar);
        m_Area->OnLoad();
        return bar;
    }
    static SGestureEventInfo Touch(int32_t state, const vec2& position, int32_t kind = GESTURE_SIMPLE_TOUCH)
    {
        SGestureEventInfo info;
        info.kind = kind;
        info.state = state;
        info.position = position;
        return info;
    }

    test::ScopedInputService m_Service;
    std::shared_ptr<CWidgetsInputManager> m_Manager = std::make_shared<CWidgetsInputManager>();
    std::shared_ptr<test::CRecordingRenderer> m_Renderer = std::make_shared<test::CRecordingRenderer>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CScrollArea> m_Area;
    std::shared_ptr<CWidget> m_Content;
};

TEST_F(ScrollAreaTest, FieldsStartWithTheirDefaults)
{
    struct Case
    {
        const char* field;
        const char* text;
    };
    for (const Case& c : {Case{"Auto Scroll", "0"}, Case{"Auto Scroll Loop", "1"}, Case{"Auto Scroll Speed", "50"},
                          Case{"Auto Scroll Restore Time", "3"}, Case{"Snap Mode", "0"}, Case{"Snap Top Offset", "0"},
                          Case{"Snap Bottom Offset", "0"}, Case{"Snap Sections", "0"}}) {
        auto fresh = MakeArea("Fresh");
        std::shared_ptr<IProperty> property = fresh->FindProperty(c.field, "");
        ASSERT_TRUE(property) << c.field;
        EXPECT_EQ(property->GetText(), c.text) << c.field;
        m_Map->RemoveObject(fresh);
    }
    for (const char* field : {"Anchor to move", "Scrollbar panel", "Scrollbar"})
        EXPECT_TRUE(m_Area->FindProperty(field, "")) << field;
    EXPECT_TRUE(m_Area->GetTypeInfo()->FindFunction("ScrollBarChangedValue"));
}

TEST_F(ScrollAreaTest, ScrollToMovesTheContentWithinItsRange)
{
    struct Case
    {
        float position;
        bool whole;
        bool inside;
        float offset;
    };
    EXPECT_FLOAT_EQ(m_Area->GetScrollRange(), kAreaRange);
    for (const Case& c : {Case{250.0f, false, true, 250.0f}, Case{-10.0f, false, false, 0.0f},
                          Case{700.0f, false, false, kAreaRange}, Case{10.5f, true, true, 11.0f},
                          Case{10.4f, true, true, 10.0f}, Case{599.6f, true, true, kAreaRange}, Case{600.6f, true, false, kAreaRange}}) {
        EXPECT_EQ(m_Area->ScrollTo(c.position, c.whole, false), c.inside) << c.position;
        EXPECT_NEAR(m_Area->GetScrollOffset(), c.offset, 1e-3f) << c.position;
        EXPECT_NEAR(ContentTop(), -c.offset, 1e-3f) << c.position;
        // The content keeps its horizontal place.
        EXPECT_NEAR(m_Content->GetPosition().x, kAreaAt.x + 20.0f, 1e-3f);
    }
}

TEST_F(ScrollAreaTest, NothingScrollsWithoutAnchorOrWithShortContent)
{
    m_Content->SetHeight(400.0f);
    EXPECT_FALSE(m_Area->ScrollTo(100.0f, false, true));
    EXPECT_FLOAT_EQ(m_Area->GetScrollOffset(), 0.0f);
    EXPECT_FLOAT_EQ(ContentTop(), 0.0f);

    SetReference(m_Area, "Anchor to move", nullptr);
    EXPECT_FALSE(m_Area->ScrollTo(100.0f, false, true));
    EXPECT_FLOAT_EQ(m_Area->GetScrollRange(), 0.0f);
    m_Area->StartGlide(0.0f, 900.0f);
    m_Area->Update(0.1f);
    EXPECT_FALSE(m_Area->IsAnimating());
}

TEST_F(ScrollAreaTest, ContentUnderAScaledParentWithAPivotScrollsByItsCorner)
{
    auto holder = Make<CWidget>("Holder", "CWidget");
    holder->SetScale({2.0f, 2.0f});
    auto content = Make<CWidget>("Scaled", "CWidget", holder);
    content->SetPivot({130.0f, 250.0f});
    content->SetWidth(130.0f);
    content->SetHeight(500.0f);
    // The corner at the area's top-left corner.
    content->SetPosition(holder->GlobalToLocal(kAreaAt, true) + content->GetPivot());
    SetReference(m_Area, "Anchor to move", content);
    EXPECT_NEAR(m_Area->GetScrollRange(), kAreaRange, 1e-3f);
    EXPECT_TRUE(m_Area->ScrollTo(300.0f, false, false));
    EXPECT_NEAR(m_Area->GetScrollOffset(), 300.0f, 1e-3f);
    const vec2 corner = m_Area->GlobalToLocal(content->LocalToGlobal({0.0f, 0.0f}, true), true);
    EXPECT_NEAR(corner.x, 0.0f, 1e-3f);
    EXPECT_NEAR(corner.y, -300.0f, 1e-3f);
}

TEST_F(ScrollAreaTest, AFastReleaseGlidesAtMostTheLongestDistance)
{
    for (uint32_t milliseconds : {10u, 2u}) { // 1000 and 5000 pixels per second, finger moving up
        m_Area->ScrollTo(0.0f, false, false);
        ReleaseAfter(300.0f, 290.0f, milliseconds);
        EXPECT_NEAR(m_Area->GetVelocity(), -10000.0f / float(milliseconds), 1e-2f);
        ASSERT_TRUE(m_Area->IsAnimating());
        EXPECT_NEAR(m_Area->GetGlide().m_End, 10.0f + 451.25f, 1e-3f);
        EXPECT_NEAR(m_Area->GetGlide().m_Duration, 0.95f, 1e-6f);
        m_Area->Update(0.95f / 4.0f);
        EXPECT_NEAR(m_Area->GetScrollOffset(), 10.0f + 451.25f / 2.0f, 1e-2f);
        m_Area->Update(0.95f);
        EXPECT_NEAR(m_Area->GetScrollOffset(), 10.0f + 451.25f, 1e-2f);
        EXPECT_FALSE(m_Area->IsAnimating());
    }
}

TEST_F(ScrollAreaTest, ASlowReleaseStaysWhereTheFingerLeftTheContent)
{
    m_Area->ScrollTo(100.0f, false, false);
    ReleaseAfter(300.0f, 260.0f, 10000); // 4 pixels per second
    EXPECT_NEAR(m_Area->GetScrollOffset(), 140.0f, 1e-3f);
    m_Area->Update(0.5f);
    EXPECT_NEAR(m_Area->GetScrollOffset(), 140.0f, 1e-3f);
    EXPECT_FALSE(m_Area->IsAnimating());
}

TEST_F(ScrollAreaTest, TheContentFollowsTheFingerAndAGlideStopsAtTheEnds)
{
    m_Area->ScrollTo(500.0f, false, false);
    m_Area->BeginDrag({150.0f, 300.0f}, 0);
    m_Area->DragMove({150.0f, 280.0f}, 20);
    EXPECT_NEAR(m_Area->GetScrollOffset(), 520.0f, 1e-3f);
    m_Area->DragMove({150.0f, 200.0f}, 40); // past the end: clamped
    EXPECT_NEAR(m_Area->GetScrollOffset(), kAreaRange, 1e-3f);
    m_Area->DragEnd({150.0f, 200.0f});
    ASSERT_TRUE(m_Area->IsAnimating());
    m_Area->Update(0.05f);
    EXPECT_NEAR(m_Area->GetScrollOffset(), kAreaRange, 1e-3f);
    EXPECT_FALSE(m_Area->IsAnimating());
}

TEST_F(ScrollAreaTest, MovesWithinOneMillisecondKeepThePreviousVelocity)
{
    m_Area->BeginDrag({150.0f, 300.0f}, 7);
    m_Area->DragMove({150.0f, 290.0f}, 17);
    m_Area->DragMove({150.0f, 280.0f}, 17);
    EXPECT_FLOAT_EQ(m_Area->GetVelocity(), -1000.0f);
    EXPECT_NEAR(m_Area->GetScrollOffset(), 20.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(m_Area->GetVelocity()));
    // A wrapped millisecond counter still gives the short interval.
    m_Area->BeginDrag({150.0f, 300.0f}, 0xFFFFFFF6u);
    m_Area->DragMove({150.0f, 310.0f}, 0u);
    EXPECT_FLOAT_EQ(m_Area->GetVelocity(), 1000.0f);
}

TEST_F(ScrollAreaTest, SnapModeEndsGlidesOnSnapPoints)
{
    struct Case
    {
        uint32_t top;
        uint32_t bottom;
        uint32_t sections;
        float target;
        float end;
        float duration;
    };
    SetText(m_Area, "Snap Mode", "1");
    for (const Case& c : {Case{0, 0, 3, 250, 200, 0.75f}, Case{0, 0, 3, 390, 400, 0.95f},
                          Case{0, 0, 3, 700, 700, 0.0f}, Case{100, 100, 2, 60, 100, 0.6f},
                          Case{100, 100, 2, 420, 500, 0.6f}}) {
        SetText(m_Area, "Snap Top Offset", std::to_string(c.top));
        SetText(m_Area, "Snap Bottom Offset", std::to_string(c.bottom));
        SetText(m_Area, "Snap Sections", std::to_string(c.sections));
        // A glide with no speed plans its target where it starts.
        m_Area->StartGlide(c.target, 0.0f);
        EXPECT_FLOAT_EQ(m_Area->GetGlide().m_End, c.end) << c.target;
        EXPECT_NEAR(m_Area->GetGlide().m_Duration, c.duration, 1e-5f) << c.target;
        m_Area->Update(1.0f);
        EXPECT_NEAR(m_Area->GetScrollOffset(), std::min(c.end, kAreaRange), 1e-3f) << c.target;
        EXPECT_FALSE(m_Area->IsAnimating());
    }
}

TEST_F(ScrollAreaTest, TheWheelScrollsAtOnceAndDropsAGlide)
{
    struct Case
    {
        float amount;
        float offset;
    };
    SetText(m_Area, "Snap Mode", "1");
    SetText(m_Area, "Snap Sections", "3");
    for (const Case& c : {Case{72.0f, 0.0f}, Case{-72.0f, 122.0f}}) {
        m_Area->ScrollTo(50.0f, false, false);
        m_Area->StartGlide(50.0f, 900.0f);
        m_Area->OnMouseWheel(nullptr, c.amount, 0);
        EXPECT_NEAR(m_Area->GetScrollOffset(), c.offset, 1e-3f) << c.amount;
        EXPECT_FALSE(m_Area->IsAnimating());
        m_Area->Update(1.0f);
        EXPECT_NEAR(m_Area->GetScrollOffset(), c.offset, 1e-3f) << c.amount;
    }
}

TEST_F(ScrollAreaTest, EveryShownAreaHearsTheWheelWhereverThePointerIs)
{
    auto second = MakeArea("Second");
    auto content = Make<CWidget>("Other", "CWidget");
    content->SetPosition(kAreaAt);
    content->SetHeight(1000.0f);
    SetReference(second, "Anchor to move", content);
    for (const auto& area : {m_Area, second}) {
        area->ScrollTo(50.0f, false, false);
        area->Update(0.0f);
        EXPECT_TRUE(area->IsRegistered());
    }
    m_Manager->OnMouseWheel({900.0f, 700.0f}, -72.0f, 0);
    EXPECT_NEAR(m_Area->GetScrollOffset(), 122.0f, 1e-3f);
    EXPECT_NEAR(second->GetScrollOffset(), 122.0f, 1e-3f);
    // "No Input" does not stop the wheel.
    SetText(m_Area, "No Input", "1");
    m_Manager->OnMouseWheel({900.0f, 700.0f}, 72.0f, 0);
    EXPECT_NEAR(m_Area->GetScrollOffset(), 50.0f, 1e-3f);
}

TEST_F(ScrollAreaTest, HidingUnregistersAtOnceAndShowingAtTheNextFrame)
{
    m_Area->Update(0.0f);
    ASSERT_TRUE(m_Area->IsRegistered());
    m_Area->Hide();
    EXPECT_FALSE(m_Area->IsRegistered());
    m_Manager->OnMouseWheel({0.0f, 0.0f}, -72.0f, 0);
    EXPECT_FLOAT_EQ(m_Area->GetScrollOffset(), 0.0f);
    m_Area->Update(0.0f);
    EXPECT_FALSE(m_Area->IsRegistered());

    m_Area->Show(SEventCallInfo{});
    EXPECT_FALSE(m_Area->IsRegistered());
    m_Area->Update(0.0f);
    EXPECT_TRUE(m_Area->IsRegistered());
    m_Manager->OnMouseWheel({0.0f, 0.0f}, -72.0f, 0);
    EXPECT_NEAR(m_Area->GetScrollOffset(), 72.0f, 1e-3f);

    // A hidden parent counts as hiding; so does the map's deactivation.
    auto parent = Make<CWidget>("Parent", "CWidget");
    auto child = Make<CScrollArea>("Child", "CScrollArea", parent);
    child->Update(0.0f);
    ASSERT_TRUE(child->IsRegistered());
    parent->Hide();
    EXPECT_FALSE(child->IsRegistered());
    parent->ShowDirect();
    child->Update(0.0f);
    EXPECT_TRUE(child->IsRegistered());
    child->OnHierarchyDeactivated();
    EXPECT_FALSE(child->IsRegistered());
}

TEST_F(ScrollAreaTest, AToolsMapNeverRegistersNorMoves)
{
    std::shared_ptr<CHierarchy> tools = CHierarchy::Create(true);
    auto area = std::dynamic_pointer_cast<CScrollArea>(tools->CreateObjectEx("Area", "CScrollArea", nullptr));
    auto content = std::dynamic_pointer_cast<CWidget>(tools->CreateObjectEx("Content", "CWidget", nullptr));
    ASSERT_TRUE(area && content);
    area->SetHeight(400.0f);
    content->SetHeight(1000.0f);
    content->SetPosition({0.0f, -120.0f});
    SetReference(area, "Anchor to move", content);
    SetText(area, "Auto Scroll", "1");
    area->OnLoad();
    area->Reset();
    area->OnHierarchyActivated();
    area->StartGlide(120.0f, 900.0f);
    area->Update(1.0f);
    EXPECT_FALSE(area->IsRegistered());
    EXPECT_FLOAT_EQ(content->GetPosition().y, -120.0f);
    tools->Clear();
}

TEST_F(ScrollAreaTest, SimpleTouchesInsideTheAreaDragTheContent)
{
    m_Area->Update(0.0f);
    const int32_t key = m_Manager->BeginPointer(At(150.0f, 300.0f), false);
    SGestureEventInfo start = Touch(GESTURE_BEGAN, At(150.0f, 300.0f));
    m_Manager->OnGestureBegin(key, &start);
    ASSERT_TRUE(m_Area->IsDragging());
    SGestureEventInfo drag = Touch(GESTURE_UPDATED, At(150.0f, 300.0f), GESTURE_DRAG);
    drag.position = At(150.0f, 100.0f);
    m_Manager->OnGestureUpdate(key, &drag); // another kind: ignored
    EXPECT_FLOAT_EQ(m_Area->GetScrollOffset(), 0.0f);
    SGestureEventInfo move = Touch(GESTURE_UPDATED, At(150.0f, 170.0f));
    m_Manager->OnGestureUpdate(key, &move);
    EXPECT_NEAR(m_Area->GetScrollOffset(), 130.0f, 1e-3f);
    SGestureEventInfo end = Touch(GESTURE_ENDED, At(150.0f, 170.0f));
    m_Manager->OnGestureEnd(key, &end);
    m_Manager->EndPointer(key);
    EXPECT_FALSE(m_Area->IsDragging());
}

TEST_F(ScrollAreaTest, TouchesOutsideOrWithNoInputDoNotDrag)
{
    m_Area->Update(0.0f);
    struct Case
    {
        vec2 local;
        bool noInput;
        int32_t kind;
    };
    for (const Case& c : {Case{{150.0f, 450.0f}, false, GESTURE_SIMPLE_TOUCH}, Case{{-5.0f, 100.0f}, false, GESTURE_SIMPLE_TOUCH},
                          Case{{150.0f, 100.0f}, true, GESTURE_SIMPLE_TOUCH}, Case{{150.0f, 100.0f}, false, GESTURE_DRAG},
                          Case{{150.0f, 100.0f}, false, GESTURE_PRESS}}) {
        SetText(m_Area, "No Input", c.noInput ? "1" : "0");
        SGestureEventInfo start = Touch(GESTURE_BEGAN, At(c.local.x, c.local.y), c.kind);
        m_Area->OnDragStart(nullptr, &start);
        EXPECT_FALSE(m_Area->IsDragging()) << c.local.x << "," << c.local.y << " " << c.kind;
    }
}

TEST_F(ScrollAreaTest, ACancelledTouchSettlesWhereTheContentIs)
{
    SetText(m_Area, "Snap Mode", "1");
    SetText(m_Area, "Snap Sections", "3");
    SGestureEventInfo start = Touch(GESTURE_BEGAN, At(150.0f, 300.0f));
    m_Area->OnDragStart(nullptr, &start);
    m_Area->DragMove({150.0f, 130.0f}, GetTickCountMs());
    SGestureEventInfo cancel = Touch(GESTURE_CANCELLED, At(150.0f, 130.0f));
    m_Area->OnDragCancel(nullptr, &cancel);
    EXPECT_FALSE(m_Area->IsDragging());
    ASSERT_TRUE(m_Area->IsAnimating());
    EXPECT_FLOAT_EQ(m_Area->GetGlide().m_End, 200.0f);
    m_Area->Update(1.0f);
    EXPECT_NEAR(m_Area->GetScrollOffset(), 200.0f, 1e-3f);
}

TEST_F(ScrollAreaTest, AutoScrollCrawlsLoopsAndWaitsAfterADrag)
{
    SetText(m_Area, "Auto Scroll", "1");
    m_Area->Update(1.0f);
    EXPECT_NEAR(m_Area->GetScrollOffset(), 50.0f, 1e-3f);
    m_Area->ScrollTo(590.0f, false, false);
    m_Area->Update(1.0f); // past the end: back to the top
    EXPECT_NEAR(m_Area->GetScrollOffset(), 0.0f, 1e-3f);

    ReleaseAfter(300.0f, 200.0f, 100000); // slow: a glide that ends where it starts
    m_Area->Update(0.0f);
    for (int i = 0; i < 29; ++i)
        m_Area->Update(0.1f);
    EXPECT_NEAR(m_Area->GetScrollOffset(), 100.0f, 1e-3f);
    m_Area->Update(0.2f);
    m_Area->Update(1.0f);
    EXPECT_NEAR(m_Area->GetScrollOffset(), 150.0f, 1e-3f);

    SetText(m_Area, "Auto Scroll Loop", "0");
    m_Area->ScrollTo(590.0f, false, false);
    m_Area->Update(1.0f);
    m_Area->Update(1.0f);
    m_Area->Update(1.0f);
    EXPECT_NEAR(m_Area->GetScrollOffset(), kAreaRange, 1e-3f);
}

TEST_F(ScrollAreaTest, ABarClickGlidesTheContentAndTheSliderFollows)
{
    std::shared_ptr<CScrollBar> bar = MakeLinkedBar();
    bar->OnClick(0, bar->LocalToGlobal({8.0f, 95.0f}, true));
    ASSERT_TRUE(m_Area->IsAnimating());
    const float distance = 475.0f * 475.0f / 2000.0f;
    EXPECT_NEAR(m_Area->GetGlide().m_End, distance, 1e-3f);
    m_Area->Update(0.475f / 4.0f);
    EXPECT_NEAR(m_Area->GetScrollOffset(), distance / 2.0f, 1e-2f);
    EXPECT_NEAR(bar->GetValue(), distance / 2.0f / kAreaRange, 1e-4f);
    // The area's own writes of the bar start no new glide.
    EXPECT_NEAR(m_Area->GetGlide().m_End, distance, 1e-3f);
    m_Area->Update(1.0f);
    EXPECT_NEAR(m_Area->GetScrollOffset(), distance, 1e-2f);
    EXPECT_NEAR(bar->GetValue(), distance / kAreaRange, 1e-4f);
    EXPECT_FALSE(m_Area->IsAnimating());

    // A click above the slider glides back up.
    bar->OnClick(0, bar->LocalToGlobal({8.0f, 5.0f}, true));
    ASSERT_TRUE(m_Area->IsAnimating());
    EXPECT_NEAR(m_Area->GetGlide().m_End, 0.0f, 1e-2f);
}

TEST_F(ScrollAreaTest, DraggingTheSliderMovesTheContentInWholePixelsAndSettlesOnRelease)
{
    SetText(m_Area, "Snap Mode", "1");
    SetText(m_Area, "Snap Sections", "3");
    std::shared_ptr<CScrollBar> bar = MakeLinkedBar();
    SDragGestureEventInfo info;
    info.position = bar->LocalToGlobal({8.0f, 20.0f}, true);
    bar->HandleDragStart(info);
    ASSERT_TRUE(bar->IsDragging());
    info.position = bar->LocalToGlobal({8.0f, 17.0f + 8.5f + 12.3f}, true); // 0.251 of the range: 150.6 pixels
    bar->HandleDragUpdate(info);
    EXPECT_NEAR(m_Area->GetScrollOffset(), 151.0f, 1e-3f);
    EXPECT_FALSE(m_Area->IsAnimating());
    m_Area->Update(0.1f); // still held: nothing settles
    EXPECT_FALSE(m_Area->IsAnimating());
    EXPECT_NEAR(m_Area->GetScrollOffset(), 151.0f, 1e-3f);

    bar->HandleDragEnd(info);
    m_Area->Update(0.0f);
    ASSERT_TRUE(m_Area->IsAnimating());
    EXPECT_FLOAT_EQ(m_Area->GetGlide().m_End, 200.0f);
    m_Area->Update(1.0f);
    EXPECT_NEAR(m_Area->GetScrollOffset(), 200.0f, 1e-3f);
    EXPECT_NEAR(bar->GetValue(), 200.0f / kAreaRange, 1e-4f);
}

TEST_F(ScrollAreaTest, AnEmptyBarRangeScrollsToTheTopInsteadOfDividing)
{
    std::shared_ptr<CScrollBar> bar = MakeLinkedBar();
    m_Area->ScrollTo(300.0f, false, false);
    bar->SetRange(2.0f, 2.0f);
    bar->SetValue(2.0f);
    ASSERT_TRUE(m_Area->IsAnimating());
    EXPECT_TRUE(std::isfinite(m_Area->GetGlide().m_End));
    EXPECT_LT(m_Area->GetGlide().m_End, 300.0f);
}

TEST_F(ScrollAreaTest, TheIndicatorPanelRidesTheRightEdgeAndFadesAfterScrolling)
{
    auto panel = Make<CWidget>("Panel", "CWidget");
    panel->SetWidth(10.0f);
    panel->SetHeight(40.0f);
    SetReference(m_Area, "Scrollbar panel", panel);
    m_Area->Reset();
    EXPECT_FALSE(panel->IsVisibleFlagSet());
    m_Area->Update(0.5f); // the reset's fade-in runs out on the hidden panel

    m_Area->ScrollTo(300.0f, false, true);
    const vec2 corner = m_Area->GlobalToLocal(panel->LocalToGlobal({0.0f, 0.0f}, true), true);
    EXPECT_NEAR(corner.x, 290.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 180.0f, 1e-3f); // half of 400 - 40
    EXPECT_TRUE(panel->IsVisibleFlagSet());
    panel->Update(0.2f);
    m_Area->Update(0.4f);
    panel->Update(0.4f);
    EXPECT_TRUE(panel->IsVisibleFlagSet());
    m_Area->Update(0.1f);
    panel->Update(0.5f);
    EXPECT_FALSE(panel->IsVisibleFlagSet());

    // While a glide runs the panel stays.
    m_Area->ScrollTo(0.0f, false, true);
    panel->Update(0.2f);
    m_Area->StartGlide(0.0f, 950.0f);
    for (int i = 0; i < 9; ++i) {
        m_Area->Update(0.1f);
        panel->Update(0.1f);
        EXPECT_FLOAT_EQ(panel->GetColor().a, 1.0f) << i;
    }
    EXPECT_TRUE(panel->IsVisibleFlagSet());
}

TEST_F(ScrollAreaTest, APanelAsTallAsTheAreaStopsAndLeavesTheBarAlone)
{
    std::shared_ptr<CScrollBar> bar = MakeLinkedBar();
    auto panel = Make<CWidget>("Panel", "CWidget");
    panel->SetHeight(400.0f);
    panel->SetPosition({7.0f, 9.0f});
    SetReference(m_Area, "Scrollbar panel", panel);
    m_Area->ScrollTo(300.0f, false, true);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
    EXPECT_EQ(panel->GetPosition(), (vec2{7.0f, 9.0f}));
    SetReference(m_Area, "Scrollbar panel", nullptr);
    m_Area->ScrollTo(150.0f, false, true);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.25f);
}

TEST_F(ScrollAreaTest, ResetPutsTheContentOnTopAndStopsGliding)
{
    auto panel = Make<CWidget>("Panel", "CWidget");
    SetReference(m_Area, "Scrollbar panel", panel);
    m_Area->ScrollTo(300.0f, false, true);
    m_Area->StartGlide(300.0f, 900.0f);
    m_Area->OnLoad();
    EXPECT_FLOAT_EQ(m_Area->GetScrollOffset(), 0.0f);
    EXPECT_FALSE(m_Area->IsAnimating());
    EXPECT_FALSE(panel->IsVisibleFlagSet());

    // Moving the area under another parent resets it too.
    m_Area->ScrollTo(300.0f, false, false);
    auto holder = Make<CWidget>("Holder", "CWidget");
    ASSERT_TRUE(m_Area->SetParent(holder, true));
    EXPECT_NEAR(m_Area->GetScrollOffset(), 0.0f, 1e-3f);

    // So does the map's activation, which also asks for input at the next frame.
    m_Area->ScrollTo(300.0f, false, false);
    m_Area->OnHierarchyDeactivated();
    m_Area->OnHierarchyActivated();
    EXPECT_NEAR(m_Area->GetScrollOffset(), 0.0f, 1e-3f);
    EXPECT_FALSE(m_Area->IsRegistered());
    m_Area->Update(0.0f);
    EXPECT_TRUE(m_Area->IsRegistered());
}

} // namespace
} // namespace Kelvo
