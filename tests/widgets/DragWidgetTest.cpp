#include "widgets/DragWidget.h"

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

std::string TakeWidgetJournal();

namespace {

class DragWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        m_Widget = std::dynamic_pointer_cast<CDragWidget>(m_Map->CreateObjectEx("Handle", "CDragWidget", nullptr));
        ASSERT_NE(m_Widget, nullptr);
        m_Widget->SetWidth(40.0f);
        m_Widget->SetHeight(20.0f);
        // Each list journals "action:<list>".
        for (const char* list : {"OnLightUp", "OnTurnOff"}) {
            auto holder = m_Map->CreateObject(list, CHierarchyObject::GetStaticTypeInfo(), m_Widget);
            ASSERT_TRUE(holder);
            ASSERT_TRUE(m_Map->CreateObjectEx(list, "CWidgetEventNote", holder));
        }
        TakeWidgetJournal();
    }
    void TearDown() override
    {
        TakeWidgetJournal();
        m_Map->Clear();
        SetMeskInstance(nullptr);
    }
    std::string Step()
    {
        m_Widget->Update(0.02f);
        return TakeWidgetJournal();
    }
    static SGestureEventInfo Gesture(int32_t kind)
    {
        SGestureEventInfo info;
        info.kind = kind;
        return info;
    }
    static SDragGestureEventInfo Drag(const vec2& position, const vec2& offset)
    {
        SDragGestureEventInfo info;
        info.kind = GESTURE_DRAG;
        info.position = position;
        info.grabOffset = offset;
        return info;
    }

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CDragWidget> m_Widget;
};

TEST_F(DragWidgetTest, DeclaresItsTwoListsAndTakesTapsPressesAndDrags)
{
    for (const char* list : {"OnLightUp", "OnTurnOff"})
        EXPECT_TRUE(m_Widget->FindProperty(list, "Events")) << list;
    ASSERT_TRUE(CDragWidget::GetStaticTypeInfo()->GetBaseType());
    EXPECT_EQ(CDragWidget::GetStaticTypeInfo()->GetBaseType()->GetName(), "CWidget");
    GestureKindSet kinds;
    m_Widget->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_TAP, GESTURE_DRAG, GESTURE_PRESS}));
    EXPECT_FALSE(m_Widget->IsLit() || m_Widget->IsDragged() || m_Widget->IsPressed() || m_Widget->IsHovered());
    EXPECT_EQ(Step(), "");
}

TEST_F(DragWidgetTest, HoveringLightsUpInTheNextUpdateAndLeavingTurnsOffInTheOneAfter)
{
    m_Widget->OnMouseEnter(nullptr, {5.0f, 5.0f});
    EXPECT_EQ(TakeWidgetJournal(), "");
    EXPECT_EQ(Step(), "action:OnLightUp");
    EXPECT_TRUE(m_Widget->IsLit());
    EXPECT_EQ(Step(), "");
    m_Widget->OnMouseLeave(nullptr, {50.0f, 5.0f});
    EXPECT_EQ(Step(), "action:OnTurnOff");
    EXPECT_EQ(Step(), "");
    EXPECT_FALSE(m_Widget->IsLit());
}

TEST_F(DragWidgetTest, ADragOrAPressKeepsItLitAfterThePointerLeft)
{
    struct Case
    {
        const char* name;
        void (*hold)(CDragWidget&);
        void (*release)(CDragWidget&);
    };
    const Case cases[] = {
        {"drag",
         [](CDragWidget& w) {
             SDragGestureEventInfo info = Drag({0, 0}, {0, 0});
             w.OnDragStart(info);
         },
         [](CDragWidget& w) {
             SDragGestureEventInfo info = Drag({0, 0}, {0, 0});
             w.OnDragEnd(info);
         }},
        {"cancelled drag",
         [](CDragWidget& w) {
             SDragGestureEventInfo info = Drag({0, 0}, {0, 0});
             w.OnDragStart(info);
         },
         [](CDragWidget& w) {
             SDragGestureEventInfo info = Drag({0, 0}, {0, 0});
             w.OnDragCancel(info);
         }},
        {"press",
         [](CDragWidget& w) {
             SGestureEventInfo info = Gesture(GESTURE_PRESS);
             w.ProcessGestureStart(info);
         },
         [](CDragWidget& w) {
             SGestureEventInfo info = Gesture(GESTURE_PRESS);
             w.ProcessGestureEnd(info);
         }},
        {"cancelled press",
         [](CDragWidget& w) {
             SGestureEventInfo info = Gesture(GESTURE_PRESS);
             w.ProcessGestureStart(info);
         },
         [](CDragWidget& w) {
             SGestureEventInfo info = Gesture(GESTURE_PRESS);
             w.ProcessGestureCancel(info);
         }},
    };
    for (const Case& c : cases) {
        m_Widget->OnMouseEnter(nullptr, {5.0f, 5.0f});
        c.hold(*m_Widget);
        EXPECT_EQ(Step(), "action:OnLightUp") << c.name;
        m_Widget->OnMouseLeave(nullptr, {50.0f, 5.0f});
        EXPECT_EQ(Step(), "") << c.name;
        EXPECT_EQ(Step(), "") << c.name;
        c.release(*m_Widget);
        EXPECT_EQ(Step(), "action:OnTurnOff") << c.name;
    }
}

TEST_F(DragWidgetTest, OnlyPressGesturesMarkItPressed)
{
    for (int32_t kind : {GESTURE_TAP, GESTURE_DRAG, GESTURE_FIRST_TOUCH, GESTURE_LONG_PRESS, GESTURE_SIMPLE_TOUCH}) {
        SGestureEventInfo info = Gesture(kind);
        m_Widget->ProcessGestureStart(info);
        EXPECT_FALSE(m_Widget->IsPressed()) << kind;
    }
    EXPECT_EQ(Step(), "");
    SGestureEventInfo press = Gesture(GESTURE_PRESS);
    m_Widget->ProcessGestureStart(press);
    // Another kind's end leaves the press standing.
    SGestureEventInfo tap = Gesture(GESTURE_TAP);
    m_Widget->ProcessGestureEnd(tap);
    EXPECT_TRUE(m_Widget->IsPressed());
}

TEST_F(DragWidgetTest, APressBetweenTwoUpdatesRunsNeitherList)
{
    SGestureEventInfo press = Gesture(GESTURE_PRESS);
    m_Widget->ProcessGestureStart(press);
    m_Widget->ProcessGestureEnd(press);
    EXPECT_EQ(Step(), "");
    EXPECT_FALSE(m_Widget->IsLit());
}

TEST_F(DragWidgetTest, ItFollowsThePointerAndAnEndedDragPlacesItAtThePointerPlusOffset)
{
    m_Widget->SetPosition({100.0f, 100.0f});
    SDragGestureEventInfo start = Drag({110.0f, 105.0f}, {-10.0f, -5.0f});
    m_Widget->OnDragStart(start);
    // The start itself does not move it.
    EXPECT_EQ(m_Widget->GetGlobalPosition(), (vec2{100.0f, 100.0f}));
    SDragGestureEventInfo update = Drag({150.0f, 125.0f}, {-10.0f, -5.0f});
    m_Widget->OnDragUpdate(update);
    EXPECT_EQ(m_Widget->GetGlobalPosition(), (vec2{140.0f, 120.0f}));
    SDragGestureEventInfo cancel = Drag({300.0f, 300.0f}, {-10.0f, -5.0f});
    m_Widget->OnDragCancel(cancel);
    EXPECT_EQ(m_Widget->GetGlobalPosition(), (vec2{140.0f, 120.0f}));
    EXPECT_FALSE(m_Widget->IsDragged());

    m_Widget->OnDragStart(start);
    SDragGestureEventInfo end = Drag({200.0f, 60.0f}, {-10.0f, -5.0f});
    m_Widget->OnDragEnd(end);
    EXPECT_EQ(m_Widget->GetGlobalPosition(), (vec2{190.0f, 55.0f}));
    EXPECT_FALSE(m_Widget->IsDragged());
}

} // namespace
} // namespace Kelvo
