#include "widgets/Widget.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/Trigger.h"
#include "core/reflection/TriggerDef.h"
#include "tests/support/InputServiceDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace Kelvo {

std::vector<std::string>& WidgetJournal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

std::string TakeWidgetJournal()
{
    std::string joined;
    for (const std::string& entry : WidgetJournal())
        joined += (joined.empty() ? "" : " ") + entry;
    WidgetJournal().clear();
    return joined;
}

// Journals the events it is connected to (by its name) and its firing as an action.
class CWidgetEventNote : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CWidgetEventNote, CHierarchyObject)

public:
    void Note() { WidgetJournal().push_back(GetName()); }
    void NoteAt(vec2 where)
    {
        std::ostringstream text;
        text << GetName() << "(" << where.x << "," << where.y << ")";
        WidgetJournal().push_back(text.str());
    }
    bool Fire() override
    {
        WidgetJournal().push_back("action:" + GetName());
        return true;
    }
};

KELVO_REGISTER_CLASS(CWidgetEventNote, 0)

bool CWidgetEventNote::DeclareClass(CClassDeclaration<CWidgetEventNote>& c)
{
    c.Function("Note", &CWidgetEventNote::Note);
    c.Function("NoteAt", &CWidgetEventNote::NoteAt);
    return true;
}

// A mask set on its left half only.
class LeftHalfMask : public IHitMask
{
public:
    bool IsHit(float u, float) const override { return u < 0.5f; }
};

namespace {

class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        m_Widget = std::dynamic_pointer_cast<CWidget>(m_Map->CreateObjectEx("W", "CWidget", nullptr));
        ASSERT_NE(m_Widget, nullptr);
    }
    void TearDown() override
    {
        m_Map->Clear();
        SetMeskInstance(nullptr);
    }

    // Every named event of the widget journals its name.
    void NoteEvents(const std::vector<std::string>& events)
    {
        for (const std::string& event : events) {
            auto note = m_Map->CreateObject(event, CWidgetEventNote::GetStaticTypeInfo(), nullptr);
            ASSERT_TRUE(m_Widget->ConnectTrigger(event, note, event == "OnClick" ? "NoteAt" : "Note")) << event;
        }
    }

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CWidget> m_Widget;
};

TEST_F(WidgetTest, TakesTapsAndInputUntilItsSwitchesSayOtherwise)
{
    GestureKindSet kinds;
    m_Widget->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, GestureKindSet{GESTURE_TAP});
    EXPECT_TRUE(m_Widget->IsInputEnabled());
    EXPECT_TRUE(m_Widget->BlocksInput());

    m_Widget->SetObjectFlags(m_Widget->GetObjectFlags() | OBJECT_FLAG_NO_INPUT);
    EXPECT_FALSE(m_Widget->BlocksInput());
    m_Widget->SetObjectFlags(m_Widget->GetObjectFlags() & ~OBJECT_FLAG_ENABLED);
    EXPECT_FALSE(m_Widget->IsInputEnabled());
}

TEST_F(WidgetTest, PickingSeesThroughAWidgetWithoutInput)
{
    auto below = std::dynamic_pointer_cast<CWidget>(m_Map->CreateObjectEx("Below", "CWidget", nullptr));
    auto above = std::dynamic_pointer_cast<CWidget>(m_Map->CreateObjectEx("Above", "CWidget", nullptr));
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), above);
    above->SetObjectFlags(above->GetObjectFlags() | OBJECT_FLAG_NO_INPUT);
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), below);
}

TEST_F(WidgetTest, FadesChangeAlphaOverTheirTime)
{
    m_Widget->SetAlpha(0.0f);
    m_Widget->FadeIn(0.5f);
    EXPECT_TRUE(m_Widget->IsFading());
    m_Widget->Update(0.25f);
    EXPECT_FLOAT_EQ(m_Widget->GetColor().a, 0.5f);
    m_Widget->Update(0.5f);
    EXPECT_FLOAT_EQ(m_Widget->GetColor().a, 1.0f);
    EXPECT_FALSE(m_Widget->IsFading());

    m_Widget->FadeOut(0.0f); // no time: the shortest fade, done in one step
    m_Widget->Update(0.01f);
    EXPECT_FLOAT_EQ(m_Widget->GetColor().a, 0.0f);
    EXPECT_FALSE(m_Widget->IsFading());
}

TEST_F(WidgetTest, AFadeInFromFullAlphaEndsInTheFirstUpdate)
{
    NoteEvents({"OnFadeInFinished", "OnFadeOutFinished"});
    m_Widget->FadeIn(1.0f);
    EXPECT_EQ(TakeWidgetJournal(), "");
    EXPECT_TRUE(m_Widget->IsFading());
    EXPECT_FALSE(m_Widget->IsInputEnabled());
    float key = 0.0f;
    EXPECT_TRUE(m_Widget->IsBusy(key));
    m_Widget->Update(0.016f);
    EXPECT_EQ(TakeWidgetJournal(), "OnFadeInFinished");
    EXPECT_FALSE(m_Widget->IsFading());
    EXPECT_TRUE(m_Widget->IsInputEnabled());
}

TEST_F(WidgetTest, AFadeOutOfNoTimeHidesAndRestoresInTheNextUpdate)
{
    NoteEvents({"OnFadeInFinished", "OnFadeOutFinished"});
    m_Widget->SetEnabled(false);
    m_Widget->FadeOut(0.0f);
    m_Widget->SetEnabled(true); // the record keeps the bit from the start
    EXPECT_TRUE(m_Widget->IsVisibleFlagSet());
    m_Widget->Update(0.0f + 0.0001f);
    EXPECT_FLOAT_EQ(m_Widget->GetColor().a, 0.0f);
    EXPECT_FALSE(m_Widget->IsVisibleFlagSet());
    EXPECT_FALSE(m_Widget->IsInputEnabled());
    EXPECT_EQ(TakeWidgetJournal(), "OnFadeOutFinished");
}

TEST_F(WidgetTest, ANewFadeFinishesTheRunningOneFirst)
{
    NoteEvents({"OnFadeInFinished", "OnFadeOutFinished"});
    m_Widget->FadeOut(2.0f);
    m_Widget->Update(0.5f);
    EXPECT_FLOAT_EQ(m_Widget->GetColor().a, 0.75f);
    m_Widget->FadeIn(1.0f);
    EXPECT_EQ(TakeWidgetJournal(), "OnFadeOutFinished");
    EXPECT_TRUE(m_Widget->IsVisibleFlagSet());
    EXPECT_FLOAT_EQ(m_Widget->GetColor().a, 0.0f);
    EXPECT_TRUE(m_Widget->IsFading());
    m_Widget->FinishAnimations();
    EXPECT_EQ(TakeWidgetJournal(), "OnFadeInFinished");
    EXPECT_FLOAT_EQ(m_Widget->GetColor().a, 1.0f);
    EXPECT_TRUE(m_Widget->IsInputEnabled());
}

// Fades back in as soon as a fade-out ends.
class CBouncingWidget : public CWidget
{
public:
    void HandleFadeOutFinished() override
    {
        ++m_Bounces;
        FadeIn(1.0f);
    }
    int m_Bounces = 0;
};

TEST_F(WidgetTest, AFadeStartedByAFinishedHandlerRunsFromTheNextUpdate)
{
    auto widget = std::make_shared<CBouncingWidget>();
    widget->FadeOut(0.5f);
    widget->Update(0.5f);
    EXPECT_EQ(widget->m_Bounces, 1);
    EXPECT_TRUE(widget->IsFading());
    EXPECT_TRUE(widget->IsVisibleFlagSet());
    EXPECT_FLOAT_EQ(widget->GetColor().a, 0.0f);
    widget->Update(0.5f);
    EXPECT_FLOAT_EQ(widget->GetColor().a, 0.5f);
    widget->Update(0.5f);
    EXPECT_FALSE(widget->IsFading());
    EXPECT_TRUE(widget->IsInputEnabled());
}

// Fades out whenever a fade-in ends and back in whenever a fade-out ends.
class CPulsingWidget : public CWidget
{
public:
    void HandleFadeOutFinished() override { FadeIn(1.0f); }
    void HandleFadeInFinished() override { FadeOut(1.0f); }
};

TEST_F(WidgetTest, AFadeStartedOnAWidgetWhoseHandlersAlwaysStartAnotherTakesOver)
{
    auto widget = std::make_shared<CPulsingWidget>();
    widget->FadeOut(1.0f);
    widget->Update(0.5f);
    // Each finished fade starts the next; the new one still returns and takes over.
    widget->FadeOut(1.0f);
    EXPECT_TRUE(widget->IsFading());
    EXPECT_FALSE(widget->IsInputEnabled());
    widget->Update(0.5f);
    EXPECT_LT(widget->GetColor().a, 1.0f);
}

TEST_F(WidgetTest, DeletingAFadingWidgetRaisesNothing)
{
    NoteEvents({"OnFadeInFinished", "OnFadeOutFinished"});
    m_Widget->FadeOut(1.0f);
    m_Map->Clear();
    m_Widget.reset();
    EXPECT_EQ(TakeWidgetJournal(), "");
}

TEST_F(WidgetTest, ClicksRaiseTheirEventsInOrderThenTheActions)
{
    NoteEvents({"OnMouseClick", "OnMouseLeftClick", "OnMouseRightClick", "OnMouseMiddleClick", "OnTouchClick",
                "OnClick"});
    auto list = m_Map->CreateObject("OnClick", CHierarchyObject::GetStaticTypeInfo(), m_Widget);
    m_Map->CreateObject("Act", CWidgetEventNote::GetStaticTypeInfo(), list);
    TakeWidgetJournal();
    struct Case
    {
        int kind;
        const char* journal;
    };
    for (const Case& c : {Case{0, "OnMouseClick OnMouseLeftClick OnClick(3,4) action:Act"},
                          Case{1, "OnMouseClick OnMouseRightClick"}, Case{2, "OnMouseClick OnMouseMiddleClick"},
                          Case{3, "OnTouchClick OnClick(3,4) action:Act"}, Case{4, ""}, Case{-1, ""}}) {
        m_Widget->OnClick(c.kind, {3.0f, 4.0f});
        EXPECT_EQ(TakeWidgetJournal(), c.journal) << c.kind;
    }
}

TEST_F(WidgetTest, ButtonsRaiseTheGeneralEventFirst)
{
    NoteEvents({"OnMouseButtonDown", "OnMouseLeftButtonDown", "OnMouseRightButtonDown", "OnMouseMiddleButtonDown",
                "OnMouseButtonUp", "OnMouseLeftButtonUp", "OnMouseRightButtonUp", "OnMouseMiddleButtonUp"});
    struct Case
    {
        int code;
        const char* down;
        const char* up;
    };
    for (const Case& c : {Case{1, "OnMouseButtonDown OnMouseLeftButtonDown", "OnMouseButtonUp OnMouseLeftButtonUp"},
                          Case{2, "OnMouseButtonDown OnMouseRightButtonDown", "OnMouseButtonUp OnMouseRightButtonUp"},
                          Case{3, "OnMouseButtonDown OnMouseMiddleButtonDown",
                               "OnMouseButtonUp OnMouseMiddleButtonUp"},
                          Case{4, "OnMouseButtonDown", "OnMouseButtonUp"}}) {
        m_Widget->OnMouseButtonDown(c.code);
        EXPECT_EQ(TakeWidgetJournal(), c.down) << c.code;
        m_Widget->OnMouseButtonUp(c.code);
        EXPECT_EQ(TakeWidgetJournal(), c.up) << c.code;
    }
}

TEST_F(WidgetTest, AnUndeclaredEventGivesNoInstance)
{
    int value = 0;
    EXPECT_EQ(m_Widget->FireEventWithArgument("OnNothingLikeThis", &value), CTrigger::kNoInstance);
}

TEST_F(WidgetTest, GrabEndRaisesBeforeTheMoveAndDragEndAfter)
{
    m_Widget->SetPosition({0.0f, 0.0f});
    SGrabGestureEventInfo grab;
    grab.position = {10.0f, 20.0f};
    grab.grabOffset = {1.0f, 1.0f};
    NoteEvents({"OnGrabEnd", "OnDragEnd"});
    m_Widget->OnGrabEnd(grab);
    EXPECT_EQ(TakeWidgetJournal(), "OnGrabEnd");
    EXPECT_FLOAT_EQ(m_Widget->GetGlobalPosition().x, 11.0f);
    EXPECT_FLOAT_EQ(m_Widget->GetGlobalPosition().y, 21.0f);
    SDragGestureEventInfo drag;
    drag.position = {30.0f, 40.0f};
    m_Widget->OnDragEnd(drag);
    EXPECT_EQ(TakeWidgetJournal(), "OnDragEnd");
    EXPECT_FLOAT_EQ(m_Widget->GetGlobalPosition().x, 30.0f);
}

TEST_F(WidgetTest, TheHitRectangleFollowsTheActiveAreaOffset)
{
    m_Widget->SetWidth(100.0f);
    m_Widget->SetHeight(50.0f);
    struct Case
    {
        vec2 offset;
        vec2 point;
        bool hit;
    };
    for (const Case& c : {Case{{0, 0}, {50, 25}, true}, Case{{0, 0}, {0, 25}, false}, Case{{0, 0}, {100, 25}, false},
                          Case{{0, 0}, {99.5f, 49.5f}, true}, Case{{-10, -10}, {10, 25}, false},
                          Case{{-10, -10}, {10.5f, 10.5f}, true}, Case{{-10, -10}, {90, 25}, false},
                          Case{{-10, -10}, {50, 40}, false}, Case{{10, 0}, {-9, 25}, true},
                          Case{{10, 0}, {110, 25}, false}, Case{{10, 0}, {50, -1}, false}}) {
        m_Widget->SetActiveAreaOffset(c.offset);
        EXPECT_EQ(m_Widget->HitTest(c.point.x, c.point.y), c.hit)
            << c.offset.x << "," << c.offset.y << " at " << c.point.x << "," << c.point.y;
    }
}

// The rectangle that takes the pointer is the one drawn, from the upper left
// corner, wherever the pivot is and however the widget is scaled.
TEST_F(WidgetTest, TheHitRectangleIsTheDrawnOneWhateverThePivot)
{
    m_Widget->SetWidth(100.0f);
    m_Widget->SetHeight(50.0f);
    m_Widget->SetPivot({50.0f, 25.0f});
    m_Widget->SetPosition({100.0f, 100.0f});
    struct Case
    {
        vec2 scale;
        vec2 point;
        bool hit;
    };
    for (const Case& c : {Case{{1, 1}, {60, 80}, true}, Case{{1, 1}, {140, 120}, true},
                          Case{{1, 1}, {160, 110}, false}, Case{{1, 1}, {100, 130}, false},
                          Case{{2, 2}, {10, 60}, true}, Case{{2, 2}, {190, 140}, true},
                          Case{{2, 2}, {210, 100}, false}}) {
        m_Widget->SetScale(c.scale);
        EXPECT_EQ(m_Widget->HitTest(c.point.x, c.point.y), c.hit)
            << "scale " << c.scale.x << " at " << c.point.x << "," << c.point.y;
        EXPECT_EQ(m_Map->FindObjectAt(c.point, false), c.hit ? m_Widget : nullptr)
            << "picked at " << c.point.x << "," << c.point.y;
    }
}

TEST_F(WidgetTest, TheHitMaskRefinesThePlainRectangleOnly)
{
    std::vector<std::string> asked;
    HitMaskSource() = [&asked](const std::string& name) -> std::shared_ptr<IHitMask> {
        asked.push_back(name);
        return name == "mask.bmp" ? std::make_shared<LeftHalfMask>() : nullptr;
    };
    m_Widget->SetWidth(100.0f);
    m_Widget->SetHeight(50.0f);
    m_Widget->SetHitmapFile("missing.bmp");
    EXPECT_TRUE(m_Widget->HitTest(75.0f, 25.0f));
    EXPECT_TRUE(m_Widget->HitTest(75.0f, 25.0f));
    EXPECT_EQ(asked.size(), 2u); // no mask: asked again at every test

    m_Widget->SetHitmapFile("mask.bmp");
    m_Widget->LoadHitmap();
    EXPECT_TRUE(m_Widget->HitTest(25.0f, 25.0f));
    EXPECT_FALSE(m_Widget->HitTest(75.0f, 25.0f));
    m_Widget->SetActiveAreaOffset({0.05f, 0.05f}); // too small to count: the mask decides
    EXPECT_FALSE(m_Widget->HitTest(75.0f, 25.0f));
    m_Widget->SetActiveAreaOffset({10.0f, 0.0f});
    EXPECT_TRUE(m_Widget->HitTest(75.0f, 25.0f));
    EXPECT_FALSE(m_Widget->TestActiveArea({100.0f, 25.0f}, {10.0f, 0.0f}, true));
    EXPECT_TRUE(m_Widget->TestActiveArea({-5.0f, 25.0f}, {10.0f, 0.0f}, true));
    HitMaskSource() = nullptr;
}

TEST_F(WidgetTest, NoInputContainsEveryPointButIsNeverTheHit)
{
    m_Widget->SetNoInput(true);
    EXPECT_TRUE(m_Widget->IsNoInput());
    EXPECT_TRUE(m_Widget->ContainsPoint({5000.0f, 5000.0f}));
    m_Widget->SetNoInput(false);
    EXPECT_FALSE(m_Widget->ContainsPoint({5000.0f, 5000.0f}));
}

TEST_F(WidgetTest, ADisabledWidgetSwallowsClicksUnlessItTakesNoInput)
{
    auto below = std::dynamic_pointer_cast<CWidget>(m_Map->CreateObjectEx("Below", "CWidget", nullptr));
    auto above = std::dynamic_pointer_cast<CWidget>(m_Map->CreateObjectEx("Above", "CWidget", nullptr));
    above->SetEnabled(false);
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), nullptr);
    above->SetNoInput(true);
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), below);
}

TEST_F(WidgetTest, TheTagReadsItsLeadingNumber)
{
    for (const auto& [tag, number] : std::vector<std::pair<std::string, int>>{
             {"12ab", 12}, {"", 0}, {"ab", 0}, {"-7", -7}, {"  42", 42}}) {
        m_Widget->SetTag(tag);
        EXPECT_EQ(m_Widget->GetTagAsInt(), number) << tag;
        EXPECT_EQ(m_Widget->IsTagEmpty(), tag.empty());
    }
}

class WidescreenTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_Input->source = m_Source;
        MeskServices().m_Input = m_Input;
    }
    void TearDown() override
    {
        MeskServices().m_Input.reset();
        WidgetTest::TearDown();
    }
    void UseDevice(int deviceClass)
    {
        m_Core.SetDeviceTypeInfo(CDeviceTypeInfo::Create(1, "device", "Device", {{1024, 768, 1.0f}}, deviceClass));
    }
    vec2 ScaleAfterLoad(const std::shared_ptr<CWidget>& widget, vec2 start, vec2 display)
    {
        m_Source->clientSize = display;
        widget->SetScale(start);
        widget->OnLoad();
        return widget->GetScale();
    }

    std::shared_ptr<test::FakeInput> m_Input = std::make_shared<test::FakeInput>();
    std::shared_ptr<test::FakeSource> m_Source = std::make_shared<test::FakeSource>();
};

TEST_F(WidescreenTest, HandheldDevicesGrowWithTheDisplay)
{
    UseDevice(2);
    m_Widget->SetObjectFlags(m_Widget->GetObjectFlags() | OBJECT_FLAG_FIT_WIDESCREEN);
    struct Case
    {
        vec2 start;
        vec2 display;
        vec2 scale;
    };
    for (const Case& c : {Case{{1, 1}, {1920, 1080}, {1.2499999f, 1.2499999f}},
                          Case{{1, 1}, {1280, 800}, {1.2f, 1.2f}}, Case{{1, 1}, {1024, 768}, {1, 1}},
                          Case{{2, 1}, {1280, 800}, {1.2f, 0.6f}}, Case{{0, 3}, {1920, 1080}, {0, 3}}}) {
        const vec2 scale = ScaleAfterLoad(m_Widget, c.start, c.display);
        EXPECT_FLOAT_EQ(scale.x, c.scale.x) << c.display.x << "x" << c.display.y;
        EXPECT_FLOAT_EQ(scale.y, c.scale.y) << c.display.x << "x" << c.display.y;
    }
    // Every wider display gives exactly the float below 1.25.
    for (const vec2 display : {vec2{1920, 1080}, vec2{2400, 1080}})
        EXPECT_EQ(ScaleAfterLoad(m_Widget, {1, 1}, display).x, 1.2499999f);
}

TEST_F(WidescreenTest, DesktopsToolsAndClearedFlagsChangeNothing)
{
    m_Widget->SetObjectFlags(m_Widget->GetObjectFlags() | OBJECT_FLAG_FIT_WIDESCREEN);
    for (int deviceClass : {0, 1, 4}) {
        UseDevice(deviceClass);
        EXPECT_EQ(ScaleAfterLoad(m_Widget, {1, 1}, {1920, 1080}).x, 1.0f) << deviceClass;
    }
    UseDevice(2);
    auto tools = CHierarchy::Create(true);
    auto toolWidget = std::dynamic_pointer_cast<CWidget>(tools->CreateObjectEx("T", "CWidget", nullptr));
    toolWidget->SetObjectFlags(toolWidget->GetObjectFlags() | OBJECT_FLAG_FIT_WIDESCREEN);
    EXPECT_EQ(ScaleAfterLoad(toolWidget, {1, 1}, {1920, 1080}).x, 1.0f);
    tools->Clear();
    m_Widget->SetObjectFlags(m_Widget->GetObjectFlags() & ~OBJECT_FLAG_FIT_WIDESCREEN);
    EXPECT_EQ(ScaleAfterLoad(m_Widget, {1, 1}, {1920, 1080}).x, 1.0f);
}

} // namespace
} // namespace Kelvo

namespace Kelvo {
namespace {

// "WidgetComponents" holds child components, not actions: no group, and the
// editor offers the component classes for it.
TEST(WidgetComponentsField, OffersTheComponentClasses)
{
    ASSERT_TRUE(CollectTypes());
    std::shared_ptr<CClassField> field = CWidget::GetStaticTypeInfo()->FindField("WidgetComponents", "");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->GetFlags() & FIELD_FLAG_EVENT);
    ASSERT_NE(field->GetTag(), 0u);
    std::shared_ptr<CDropDownList> list = reinterpret_cast<DropDownProvider>(field->GetTag())();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> offered;
    for (int i = 0; i < list->GetCount(); ++i)
        offered.push_back(list->GetStringAt(i));
    EXPECT_NE(std::find(offered.begin(), offered.end(), "CWidgetHitmapComponent"), offered.end());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), "CWidget"), offered.end());
}

} // namespace
} // namespace Kelvo
