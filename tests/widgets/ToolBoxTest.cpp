#include "widgets/ToolBox.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/InputServiceDouble.h"
#include "widgets/input/WidgetsInputManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace Kelvo {

std::string TakeWidgetJournal();

namespace {

// The click kind of the left mouse button.
constexpr int32_t kLeftClick = 0;

// Journals who registers and unregisters, and for which kinds.
class CListenerJournal : public CWidgetsInputManager
{
public:
    void AddListener(std::shared_ptr<CHierarchyObject> listener, const GestureKindSet& kinds) override
    {
        m_Added.push_back(listener->GetName());
        m_Kinds = kinds;
        CWidgetsInputManager::AddListener(listener, kinds);
    }
    void RemoveListener(std::shared_ptr<CHierarchyObject> listener) override
    {
        m_Removed.push_back(listener->GetName());
        CWidgetsInputManager::RemoveListener(listener);
    }

    std::vector<std::string> m_Added;
    std::vector<std::string> m_Removed;
    GestureKindSet m_Kinds;
};

// A tool box 200 x 100 at (0, 0), shown; its handle, 40 x 20 at (10, 90), is
// a separate drag widget.
class ToolBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        m_Service.input->widgets = m_Manager;
        m_Box = MakeBox(m_Map, "Box");
        ASSERT_NE(m_Box, nullptr);
        m_Handle = std::dynamic_pointer_cast<CDragWidget>(m_Map->CreateObjectEx("Handle", "CDragWidget", nullptr));
        ASSERT_NE(m_Handle, nullptr);
        m_Handle->SetPosition({10.0f, 90.0f});
        m_Handle->SetWidth(40.0f);
        m_Handle->SetHeight(20.0f);
        Property(m_Box, "Drag Widget")->SetId(m_Handle->GetGUID());
        TakeWidgetJournal();
    }
    void TearDown() override
    {
        TakeWidgetJournal();
        m_Map->Clear();
    }
    // Its show and hide events journal their names, its lists "action:<list>".
    static std::shared_ptr<CToolBox> MakeBox(const std::shared_ptr<CHierarchy>& map, const std::string& name)
    {
        auto box = std::dynamic_pointer_cast<CToolBox>(map->CreateObjectEx(name, "CToolBox", nullptr));
        if (!box)
            return box;
        box->SetWidth(200.0f);
        box->SetHeight(100.0f);
        for (const char* event : {"OnToolBoxShow", "OnToolBoxHide"}) {
            auto note = map->CreateObjectEx(event, "CWidgetEventNote", nullptr);
            EXPECT_TRUE(box->ConnectTrigger(event, note, "Note")) << event;
            auto holder = map->CreateObject(event, CHierarchyObject::GetStaticTypeInfo(), box);
            EXPECT_TRUE(map->CreateObjectEx(event, "CWidgetEventNote", holder));
        }
        return box;
    }
    static std::shared_ptr<IProperty> Property(const std::shared_ptr<CRttiClass>& object, const std::string& name)
    {
        std::shared_ptr<IProperty> property = object->FindProperty(name, "");
        EXPECT_NE(property, nullptr) << name;
        return property;
    }
    // Loaded (so hidden), then shown at once.
    void LoadAndShow()
    {
        m_Box->OnLoad();
        m_Box->Show(true);
        TakeWidgetJournal();
    }
    static SDragGestureEventInfo Drag(const vec2& pointer)
    {
        SDragGestureEventInfo info;
        info.kind = GESTURE_DRAG;
        info.position = pointer;
        info.grabOffset = {-10.0f, -5.0f};
        return info;
    }
    // Drags the handle so that the tool box's top ends at y (the pointer grabbed it 10, 5 into the handle).
    void DragHandleTo(float boxY, bool end)
    {
        SDragGestureEventInfo start = Drag(m_Handle->GetGlobalPosition() + vec2{10.0f, 5.0f});
        m_Handle->OnDragStart(start);
        SDragGestureEventInfo move = Drag(vec2{20.0f, boxY + 95.0f});
        if (end)
            m_Handle->OnDragEnd(move);
        else
            m_Handle->OnDragUpdate(move);
    }
    void FirstTouch(const std::shared_ptr<CHierarchyObject>& target, const vec2& point, int32_t kind = GESTURE_FIRST_TOUCH)
    {
        SGestureEventInfo info;
        info.kind = kind;
        info.position = point;
        m_Box->OnGesture(target, &info);
    }
    void Run(float seconds, float step = 0.01f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            m_Box->Update(step);
    }

    test::ScopedInputService m_Service;
    std::shared_ptr<CListenerJournal> m_Manager = std::make_shared<CListenerJournal>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CToolBox> m_Box;
    std::shared_ptr<CDragWidget> m_Handle;
};

TEST_F(ToolBoxTest, DeclaresItsFieldsEventsAndHandleFunctions)
{
    ASSERT_TRUE(CToolBox::GetStaticTypeInfo()->GetBaseType());
    EXPECT_EQ(CToolBox::GetStaticTypeInfo()->GetBaseType()->GetName(), "CPanel");
    for (const char* field : {"Drag Widget", "Show Anim Time", "Hide Anim Time", "ShowRatio"})
        EXPECT_TRUE(m_Box->FindProperty(field, "")) << field;
    for (const char* list : {"OnToolBoxShow", "OnToolBoxHide"}) {
        EXPECT_TRUE(m_Box->FindProperty(list, "Events")) << list;
        EXPECT_TRUE(CToolBox::GetStaticTypeInfo()->FindTriggerDef(list)) << list;
    }
    for (const char* function :
         {"OnWidgetDragStart", "OnWidgetDragUpdate", "OnWidgetDragEnd", "OnWidgetDragCancel", "OnWidgetClick"})
        EXPECT_TRUE(m_Box->FindFunction(function)) << function;
    EXPECT_EQ(m_Box->GetShowRatio(), 1.0f);
    std::shared_ptr<CClassField> ratio = CToolBox::GetStaticTypeInfo()->FindField("ShowRatio");
    ASSERT_TRUE(ratio);
    EXPECT_NE(ratio->GetFlags() & FIELD_FLAG_MARKED, 0u);
}

TEST_F(ToolBoxTest, LoadingComputesTheTrackAndStartsHidden)
{
    m_Box->OnLoad();
    EXPECT_EQ(m_Box->GetShownPosition(), (vec2{0.0f, 0.0f}));
    EXPECT_EQ(m_Box->GetHiddenPosition(), (vec2{0.0f, -100.0f}));
    EXPECT_EQ(m_Box->GetPosition(), (vec2{0.0f, -100.0f}));
    EXPECT_EQ(m_Box->GetShowRatio(), 0.0f);
    EXPECT_EQ(TakeWidgetJournal(), "OnToolBoxHide action:OnToolBoxHide");
    // The handle moved with it.
    EXPECT_EQ(m_Handle->GetGlobalPosition(), (vec2{10.0f, -10.0f}));
    // Hiding does not listen.
    EXPECT_FALSE(m_Box->IsListening());
}

TEST_F(ToolBoxTest, AMostlyHiddenBoxAtLoadIsAtTheHiddenEndAndRotationTurnsTheTrack)
{
    Property(m_Box, "ShowRatio")->SetFloat(0.3f);
    m_Box->SetPosition({5.0f, 5.0f});
    m_Box->OnLoad();
    EXPECT_EQ(m_Box->GetHiddenPosition(), (vec2{5.0f, 5.0f}));
    EXPECT_EQ(m_Box->GetShownPosition(), (vec2{5.0f, 105.0f}));

    auto turned = MakeBox(m_Map, "Turned");
    ASSERT_TRUE(turned);
    turned->SetRotation(std::numbers::pi_v<float> / 2.0f);
    turned->OnLoad();
    EXPECT_NEAR(turned->GetHiddenPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(turned->GetHiddenPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(turned->GetPosition().x, 100.0f, 1e-3f);
}

TEST_F(ToolBoxTest, AToolsMapNeitherHidesItNorConnectsNorListens)
{
    std::shared_ptr<CHierarchy> tools = CHierarchy::Create(true);
    auto box = MakeBox(tools, "Box");
    auto handle = std::dynamic_pointer_cast<CDragWidget>(tools->CreateObjectEx("Handle", "CDragWidget", nullptr));
    ASSERT_TRUE(box && handle);
    Property(box, "Drag Widget")->SetId(handle->GetGUID());
    box->OnLoad();
    EXPECT_EQ(box->GetShowRatio(), 1.0f);
    EXPECT_EQ(box->GetPosition(), (vec2{0.0f, 0.0f}));
    box->Show(true);
    EXPECT_FALSE(box->IsListening());
    EXPECT_TRUE(m_Manager->m_Added.empty());
    handle->OnClick(kLeftClick, {1.0f, 1.0f});
    EXPECT_EQ(box->GetSlideState(), TOOLBOX_IDLE);
    tools->Clear();
}

TEST_F(ToolBoxTest, SlidesLastInProportionToTheDistanceLeft)
{
    m_Box->OnLoad();
    struct Case
    {
        float ratio;
        bool show;
        EToolBoxSlide state;
        float duration;
    };
    const Case cases[] = {
        {0.0f, true, TOOLBOX_SHOWING, 0.5f}, {0.8f, true, TOOLBOX_SHOWING, 0.1f}, {1.0f, false, TOOLBOX_HIDING, 1.5f},
        {0.4f, false, TOOLBOX_HIDING, 0.6f}, {1.0f, true, TOOLBOX_IDLE, 0.0f},    {0.0f, false, TOOLBOX_IDLE, 0.0f},
    };
    for (const Case& c : cases) {
        m_Box->Hide(true);
        m_Box->SetTrackPosition({0.0f, -100.0f + 100.0f * c.ratio});
        ASSERT_NEAR(m_Box->GetShowRatio(), c.ratio, 1e-6f);
        EXPECT_TRUE(c.show ? m_Box->Show(false) : m_Box->Hide(false));
        EXPECT_EQ(m_Box->GetSlideState(), c.state) << c.ratio << c.show;
        if (c.state != TOOLBOX_IDLE) {
            EXPECT_NEAR(m_Box->GetSlideDuration(), c.duration, 1e-6f) << c.ratio << c.show;
        }
    }
}

TEST_F(ToolBoxTest, TheSlideEasesInAndOutAndRaisesTheEventsAtTheEnd)
{
    m_Box->OnLoad();
    TakeWidgetJournal();
    m_Box->Show(false);
    m_Box->Update(0.125f);
    EXPECT_NEAR(m_Box->GetShowRatio(), 0.203125f, 1e-6f);
    EXPECT_NEAR(m_Box->GetPosition().y, -100.0f + 20.3125f, 1e-4f);
    m_Box->Update(0.125f);
    EXPECT_NEAR(m_Box->GetShowRatio(), 0.5f, 1e-6f);
    EXPECT_EQ(TakeWidgetJournal(), "");
    EXPECT_FALSE(m_Box->IsListening());
    m_Box->Update(0.25f);
    EXPECT_EQ(m_Box->GetShowRatio(), 1.0f);
    EXPECT_EQ(m_Box->GetPosition(), (vec2{0.0f, 0.0f}));
    EXPECT_EQ(m_Box->GetSlideState(), TOOLBOX_IDLE);
    EXPECT_EQ(TakeWidgetJournal(), "OnToolBoxShow action:OnToolBoxShow");
    EXPECT_TRUE(m_Box->IsListening());
    EXPECT_EQ(m_Manager->m_Kinds, GestureKindSet{GESTURE_FIRST_TOUCH});
    EXPECT_EQ(m_Handle->GetGlobalPosition(), (vec2{10.0f, 90.0f}));

    // A zero duration ends in the next update.
    Property(m_Box, "Hide Anim Time")->SetFloat(0.0f);
    m_Box->Hide(false);
    m_Box->Update(0.001f);
    EXPECT_EQ(m_Box->GetShowRatio(), 0.0f);
    EXPECT_EQ(TakeWidgetJournal(), "OnToolBoxHide action:OnToolBoxHide");
}

TEST_F(ToolBoxTest, ReleasingAHandleDragSlidesToTheNearerEnd)
{
    struct Case
    {
        float boxY;
        float ratio;
        EToolBoxSlide state;
    };
    const Case cases[] = {
        {-40.0f, 0.6f, TOOLBOX_SHOWING},
        {-50.0f, 0.5f, TOOLBOX_HIDING},
        {-70.0f, 0.3f, TOOLBOX_HIDING},
    };
    LoadAndShow();
    for (const Case& c : cases) {
        m_Box->Show(true);
        DragHandleTo(c.boxY, true);
        EXPECT_NEAR(m_Box->GetShowRatio(), c.ratio, 1e-5f) << c.boxY;
        EXPECT_EQ(m_Box->GetSlideState(), c.state) << c.boxY;
    }
    Run(2.0f);
    EXPECT_EQ(m_Box->GetShowRatio(), 0.0f);
}

TEST_F(ToolBoxTest, DraggingBeyondTheEndsKeepsTheBoxOnTheTrackAndTheHandleOnTheBox)
{
    LoadAndShow();
    m_Box->Hide(false);
    m_Box->Update(0.1f);
    DragHandleTo(80.0f, false);
    // The drag stopped the slide.
    EXPECT_EQ(m_Box->GetSlideState(), TOOLBOX_IDLE);
    EXPECT_EQ(m_Box->GetShowRatio(), 1.0f);
    EXPECT_EQ(m_Box->GetPosition(), (vec2{0.0f, 0.0f}));
    EXPECT_EQ(m_Handle->GetGlobalPosition(), (vec2{10.0f, 90.0f}));
    DragHandleTo(-300.0f, false);
    EXPECT_EQ(m_Box->GetShowRatio(), 0.0f);
    EXPECT_EQ(m_Box->GetPosition(), (vec2{0.0f, -100.0f}));
    EXPECT_EQ(m_Handle->GetGlobalPosition(), (vec2{10.0f, -10.0f}));
    DragHandleTo(-80.0f, false);
    SDragGestureEventInfo cancel = Drag({0.0f, 0.0f});
    m_Handle->OnDragCancel(cancel);
    EXPECT_EQ(m_Box->GetSlideState(), TOOLBOX_HIDING);
    EXPECT_NEAR(m_Box->GetSlideDuration(), 0.3f, 1e-5f);
    // The cancelled drag left the handle on the box.
    EXPECT_EQ(m_Handle->GetGlobalPosition(), (vec2{10.0f, 10.0f}));
}

TEST_F(ToolBoxTest, ATapOnTheHandleSlidesToTheOtherEnd)
{
    LoadAndShow();
    m_Handle->OnClick(kLeftClick, {20.0f, 95.0f});
    EXPECT_EQ(m_Box->GetSlideState(), TOOLBOX_HIDING);
    Run(1.6f);
    EXPECT_EQ(m_Box->GetShowRatio(), 0.0f);
    m_Handle->OnClick(kLeftClick, {20.0f, -5.0f});
    EXPECT_EQ(m_Box->GetSlideState(), TOOLBOX_SHOWING);
    Run(0.6f);
    EXPECT_EQ(m_Box->GetShowRatio(), 1.0f);
    // Loading again connects nothing twice.
    m_Box->OnLoad();
    m_Box->Show(true);
    m_Handle->OnClick(kLeftClick, {20.0f, 95.0f});
    EXPECT_NEAR(m_Box->GetSlideDuration(), 1.5f, 1e-6f);
}

TEST_F(ToolBoxTest, AFirstTouchOutsideTheOpenBoxHidesItAndEndsTheListening)
{
    LoadAndShow();
    ASSERT_TRUE(m_Box->IsListening());
    auto child = m_Map->CreateObjectEx("Child", "CWidget", m_Box);
    auto inner = m_Map->CreateObjectEx("Inner", "CWidget", child);
    auto other = m_Map->CreateObjectEx("Other", "CWidget", nullptr);
    ASSERT_TRUE(child && inner && other);

    FirstTouch(other, {50.0f, 50.0f});
    FirstTouch(m_Handle, {20.0f, 95.0f});
    FirstTouch(inner, {500.0f, 500.0f});
    FirstTouch(other, {500.0f, 500.0f}, GESTURE_TAP);
    EXPECT_EQ(m_Box->GetSlideState(), TOOLBOX_IDLE);
    EXPECT_TRUE(m_Box->IsListening());

    FirstTouch(other, {500.0f, 500.0f});
    EXPECT_EQ(m_Box->GetSlideState(), TOOLBOX_HIDING);
    EXPECT_FALSE(m_Box->IsListening());
    EXPECT_EQ(m_Manager->m_Removed, std::vector<std::string>{"Box"});

    // Without a target object too.
    m_Box->Show(true);
    FirstTouch(nullptr, {500.0f, 500.0f});
    EXPECT_EQ(m_Box->GetSlideState(), TOOLBOX_HIDING);
}

TEST_F(ToolBoxTest, ADestroyedBoxIsNoLongerAListener)
{
    LoadAndShow();
    ASSERT_EQ(m_Manager->m_Added, std::vector<std::string>{"Box"});
    m_Box->Destroy();
    EXPECT_EQ(m_Manager->m_Removed, std::vector<std::string>{"Box"});
    EXPECT_FALSE(m_Box->IsListening());
}

TEST_F(ToolBoxTest, FinishingAnimationsHidesAnOpenBoxAtOnceAndItIsBusyWhileOpen)
{
    LoadAndShow();
    float key = 0.25f;
    EXPECT_TRUE(m_Box->IsBusy(key));
    EXPECT_EQ(key, 0.25f);
    m_Box->FinishAnimations();
    EXPECT_EQ(m_Box->GetShowRatio(), 0.0f);
    EXPECT_EQ(m_Box->GetPosition(), (vec2{0.0f, -100.0f}));
    EXPECT_EQ(TakeWidgetJournal(), "OnToolBoxHide action:OnToolBoxHide");
    EXPECT_FALSE(m_Box->IsBusy(key));
    m_Box->FinishAnimations();
    EXPECT_EQ(TakeWidgetJournal(), "");
}

TEST_F(ToolBoxTest, AFlatTrackKeepsItsRatioAndABoxWithoutHandleStillSlides)
{
    Property(m_Box, "Drag Widget")->SetId(MESK_GUID{});
    m_Box->SetHeight(0.0f);
    Property(m_Box, "ShowRatio")->SetFloat(0.7f);
    m_Box->OnLoad();
    // The instant hide writes 0 itself.
    EXPECT_EQ(m_Box->GetShowRatio(), 0.0f);
    m_Box->Show(false);
    m_Box->Update(0.1f);
    EXPECT_TRUE(std::isfinite(m_Box->GetShowRatio()));
    EXPECT_EQ(m_Box->GetPosition(), (vec2{0.0f, 0.0f}));
    Run(1.0f);
    EXPECT_EQ(m_Box->GetShowRatio(), 1.0f);
    EXPECT_EQ(m_Handle->GetGlobalPosition(), (vec2{10.0f, 90.0f}));
}

} // namespace
} // namespace Kelvo
