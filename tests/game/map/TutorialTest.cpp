#include "core/base/WeakServiceSlot.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/GuidUtils.h"
#include "game/map/GestureTutorialObject.h"
#include "game/map/TutorialObject.h"
#include "game/objects/HUD.h"
#include "tests/game/map/HighlightTestSupport.h"
#include "widgets/Checkbox.h"
#include "widgets/input/WidgetInputFactories.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/QueuedPointer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Names = std::vector<std::string>;

// An item shown on screen by another widget, which stands in for it.
class CTutorialStandInTarget : public CWidget
{
    KELVO_DECLARE_CLASS(CTutorialStandInTarget, CWidget)

public:
    bool HasSubstitute() override { return m_StandIn.lock() != nullptr; }
    std::shared_ptr<CWidget> GetSubstitute() override { return m_StandIn.lock(); }
    std::weak_ptr<CWidget> m_StandIn;
};

KELVO_REGISTER_CLASS(CTutorialStandInTarget, 0)

bool CTutorialStandInTarget::DeclareClass(CClassDeclaration<CTutorialStandInTarget>&)
{
    return true;
}

class TutorialTest : public GuideFixture
{
protected:
    template <class T = CTutorialObject>
    std::shared_ptr<T> MakeStep(const std::string& name, const std::string& className = "CTutorialObject")
    {
        auto step = Make<T>(name, className);
        for (const char* list : {"OnShow", "OnHide", "OnCommit", "OnRollBack", "OnClickTarget1", "OnClickTarget2",
                                 "OnGestureRecognized"})
            if (step->GetTypeInfo()->FindField(list, "Events"))
                AddJournalAction(step, list, name + " " + list);
        step->OnLoad();
        step->Hide();
        return step;
    }
    void SetTargets(const std::shared_ptr<CHierarchyObject>& step, const std::vector<std::shared_ptr<CWidget>>& targets,
                    const std::string& field = "Targets")
    {
        std::shared_ptr<IProperty> property = Property(step, field);
        ASSERT_TRUE(property);
        for (size_t i = 0; i < targets.size(); ++i)
            property->InsertElementId(static_cast<int>(i), targets[i]->GetGUID());
    }
    bool Admitted(const std::shared_ptr<CRttiClass>& object) { return Filter().IsObjectAllowed(object); }
    void TearDown() override
    {
        WeakServiceSlot<CHUD>().reset();
        GuideFixture::TearDown();
    }
};

TEST_F(TutorialTest, AShownStepAdmitsOnlyItsTargetsOwnWidgetsMenuAndSkipButtonsUntilItHides)
{
    auto hud = Make<CHUD>("HUD", "CHUD");
    auto menu = Make<CWidget>("Menu", "CWidget", hud);
    SetRef(hud, "Menu button", menu);
    WeakServiceSlot<CHUD>() = hud;
    auto step = MakeStep("Tip");
    auto arrow = Make<CWidget>("Arrow", "CWidget", step);
    auto door = Make<CWidget>("Door", "CWidget");
    auto skip = Make<CWidget>("Skip", "CWidget");
    auto other = Make<CWidget>("Other", "CWidget");
    SetTargets(step, {door});
    SetRef(step, "Skip button", skip);

    step->Update(0.01f);
    ASSERT_TRUE(step->IsVisibleInTree());
    EXPECT_TRUE(CTutorialObject::IsAnyTutorialActive());
    EXPECT_EQ(TakeMapJournal(), Names{"Tip OnShow"});
    for (const auto& admitted : std::vector<std::shared_ptr<CWidget>>{door, arrow, menu, skip})
        EXPECT_TRUE(Admitted(admitted)) << admitted->GetName();
    EXPECT_FALSE(Admitted(other));

    step->HideTutorial(true);
    step->Update(1.0f);
    EXPECT_FALSE(CTutorialObject::IsAnyTutorialActive());
    EXPECT_TRUE(Admitted(other));
    EXPECT_EQ(TakeMapJournal(), (Names{"Tip OnHide", "Tip OnCommit"}));
}

TEST_F(TutorialTest, AStepWhoseConditionsHoldWaitsUntilTheActiveOneHasFadedOut)
{
    auto first = MakeStep("First");
    auto second = MakeStep("Second");
    first->Update(0.01f);
    second->Update(0.01f);
    EXPECT_FALSE(second->IsVisibleInTree());

    first->HideTutorial(true);
    second->Update(0.01f);
    EXPECT_FALSE(second->IsVisibleInTree());
    first->Update(1.0f);
    EXPECT_TRUE(first->IsTutorialFinished());
    second->Update(0.01f);
    EXPECT_TRUE(second->IsVisibleInTree());
    EXPECT_EQ(CTutorialObject::GetActiveTutorial(), second);
    EXPECT_EQ(TakeMapJournal(), (Names{"First OnShow", "First OnHide", "First OnCommit", "Second OnShow"}));
    // Hidden unfinished, a step shows again as soon as its conditions hold;
    // finished, it never does.
    second->HideTutorial(false);
    second->Update(1.0f);
    EXPECT_TRUE(second->IsVisibleInTree());
    first->Update(0.01f);
    EXPECT_FALSE(first->IsVisibleInTree());
    EXPECT_EQ(TakeMapJournal(), (Names{"Second OnHide", "Second OnRollBack", "Second OnShow"}));
}

struct STutorialsOffCase
{
    const char* name;
    bool compulsory;
    bool madeNotCompulsory;
    bool paused;
    bool shows;
};

TEST_F(TutorialTest, WithTutorialsOffOrTheGamePausedAStepIsMarkedFinishedInsteadOfShown)
{
    const std::vector<STutorialsOffCase> cases = {
        {"plain", false, false, false, false},
        {"compulsory", true, false, false, true},
        {"made not compulsory", true, true, false, false},
        {"compulsory while paused", true, false, true, false},
    };
    m_Profiles->m_Active->m_Tutorials = false;
    for (const STutorialsOffCase& c : cases) {
        auto step = MakeStep(c.name);
        Set(step, "Compulsory", c.compulsory ? "true" : "false");
        if (c.madeNotCompulsory)
            step->SetTutorialAsNotCompulsory();
        m_Project->m_Paused = c.paused;
        step->TryShowTutorial();
        EXPECT_EQ(step->IsVisibleInTree(), c.shows) << c.name;
        EXPECT_EQ(step->IsTutorialFinished(), !c.shows) << c.name;
        if (c.shows) {
            step->HideTutorial(true);
            step->Update(1.0f);
        }
    }
}

TEST_F(TutorialTest, AClickOnATargetRunsItsListAndOnTheNinthNothing)
{
    auto step = MakeStep("Tip");
    std::vector<std::shared_ptr<CWidget>> targets;
    for (int i = 1; i <= 9; ++i)
        targets.push_back(Make<CWidget>("Target" + std::to_string(i), "CWidget"));
    SetTargets(step, targets);
    step->TryShowTutorial();
    TakeMapJournal();
    targets[1]->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    EXPECT_EQ(TakeMapJournal(), Names{"Tip OnClickTarget2"});
    targets[8]->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    EXPECT_TRUE(TakeMapJournal().empty());
    EXPECT_TRUE(step->IsVisibleInTree());
}

TEST_F(TutorialTest, ATargetWithASubstituteIsAdmittedAndClickedThroughIt)
{
    auto step = MakeStep("Tip");
    auto item = Make<CTutorialStandInTarget>("Item", "CTutorialStandInTarget");
    auto shown = Make<CWidget>("Shown", "CWidget");
    item->m_StandIn = shown;
    SetTargets(step, {item});
    step->TryShowTutorial();
    TakeMapJournal();
    EXPECT_TRUE(Admitted(shown));
    EXPECT_FALSE(Admitted(item));
    EXPECT_TRUE(step->IsTarget(item));
    EXPECT_FALSE(step->IsTarget(shown));
    item->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    EXPECT_TRUE(TakeMapJournal().empty());
    shown->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    EXPECT_EQ(TakeMapJournal(), Names{"Tip OnClickTarget1"});
}

TEST_F(TutorialTest, ASkipCheckBoxOnlyChangesTheProfileWhileASkipButtonAlsoHidesTheStepForGood)
{
    auto step = MakeStep("Tip");
    auto box = Make<CCheckbox>("Box", "CCheckbox");
    SetRef(step, "Skip button", box);
    step->TryShowTutorial();
    box->Check();
    EXPECT_FALSE(m_Profiles->m_Active->m_Tutorials);
    box->Uncheck();
    EXPECT_TRUE(m_Profiles->m_Active->m_Tutorials);
    EXPECT_TRUE(step->IsVisibleInTree());
    EXPECT_FALSE(step->IsTutorialFinished());

    auto button = Make<CWidget>("Button", "CWidget");
    SetRef(step, "Skip button", button);
    step->ActivateTutorial();
    TakeMapJournal();
    button->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    EXPECT_FALSE(m_Profiles->m_Active->m_Tutorials);
    EXPECT_TRUE(step->IsTutorialFinished());
    step->Update(1.0f);
    EXPECT_FALSE(step->IsVisibleInTree());
    EXPECT_EQ(TakeMapJournal(), (Names{"Tip OnHide", "Tip OnCommit"}));
}

TEST_F(TutorialTest, OldPerTargetPropertiesLoadIntoTargets)
{
    auto step = MakeStep("Tip");
    auto door = Make<CWidget>("Door", "CWidget");
    auto window = Make<CWidget>("Window", "CWidget");
    SetTargets(step, {door, window});
    auto writer = std::make_shared<CMemoryStreamWriter>();
    ASSERT_TRUE(m_Map->SaveXmlDocument(writer));
    std::string text(writer->GetData().begin(), writer->GetData().end());
    const std::string doorId = GuidToString(door->GetGUID());
    const std::string windowId = GuidToString(window->GetGUID());
    const size_t start = text.find("NAME=\"Targets\"");
    ASSERT_NE(start, std::string::npos) << text;
    const size_t open = text.rfind('<', start);
    const size_t close = text.find("</PROPERTY>", start);
    ASSERT_NE(close, std::string::npos);
    text.replace(open, close + 11 - open,
                 "<PROPERTY NAME=\"Target1\">" + doorId + "</PROPERTY><PROPERTY NAME=\"Target2\">" + windowId +
                     "</PROPERTY>");
    m_Map->Clear();
    auto reader = std::make_shared<CMemoryStreamReader>(reinterpret_cast<const uint8_t*>(text.data()),
                                                        static_cast<uint32_t>(text.size()), "map");
    auto document = std::make_shared<CXMLNodeEx>();
    document->Load(reader, 0);
    m_Map->LoadSourceReset(document, false);
    auto loaded = std::dynamic_pointer_cast<CTutorialObject>(m_Map->FindObjectByPath("Tip"));
    ASSERT_TRUE(loaded);
    std::shared_ptr<IProperty> targets = Property(loaded, "Targets");
    std::vector<std::string> ids;
    for (int i = 0;; ++i) {
        MESK_GUID id;
        if (!targets->GetElementId(i, id))
            break;
        ids.push_back(GuidToString(id));
    }
    EXPECT_EQ(ids, (Names{doorId, windowId}));
}

class GestureTutorialTest : public TutorialTest
{
};

TEST_F(GestureTutorialTest, WithDefaultGesturesAndNoTargetsATapAnywhereIsRecognised)
{
    auto step = MakeStep<CGestureTutorialObject>("Swipe", "CGestureTutorialObject");
    EXPECT_EQ(step->GetGestureNames(), std::vector<int32_t>{GESTURE_TAP});
    step->TryShowTutorial();
    TakeMapJournal();
    EXPECT_EQ(m_Listeners->m_Kinds["Swipe"], GestureKindSet{GESTURE_TAP});
    auto thing = Make<CWidget>("Thing", "CWidget");
    step->OnTap(thing, {1.0f, 1.0f});
    EXPECT_TRUE(TakeMapJournal().empty());
    step->OnTap(nullptr, {1.0f, 1.0f});
    EXPECT_EQ(TakeMapJournal(), Names{"Swipe OnGestureRecognized"});
}

TEST_F(GestureTutorialTest, AListedGrabPassesTheFilterButIsNotRequestedWithoutTargets)
{
    auto step = MakeStep<CGestureTutorialObject>("Swipe", "CGestureTutorialObject");
    Set(step, "Gesture Names", "0|2");
    ASSERT_EQ(step->GetGestureNames(), (std::vector<int32_t>{GESTURE_TAP, GESTURE_GRAB}));
    auto excluded = Make<CWidget>("Free", "CWidget");
    auto other = Make<CWidget>("Other", "CWidget");
    SetTargets(step, {excluded}, "Excluded Objects");
    step->TryShowTutorial();
    EXPECT_EQ(m_Listeners->m_Kinds["Swipe"], GestureKindSet{GESTURE_TAP});
    GestureKindSet kinds = {GESTURE_TAP, GESTURE_DRAG, GESTURE_GRAB, GESTURE_PINCH};
    Filter().FilterGestures(other, kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_TAP, GESTURE_GRAB}));
    GestureKindSet free = {GESTURE_TAP, GESTURE_DRAG};
    Filter().FilterGestures(excluded, free);
    EXPECT_EQ(free, (GestureKindSet{GESTURE_TAP, GESTURE_DRAG}));
    EXPECT_TRUE(Admitted(excluded));
    EXPECT_FALSE(Admitted(other));
}

struct SPinchCase
{
    int pinchType;
    float scale;
    bool counts;
};

TEST_F(GestureTutorialTest, PinchTypesChooseWhichEndingPinchesCount)
{
    const std::vector<SPinchCase> cases = {
        {0, 1.0f, true},  {1, 1.0f, false}, {1, 1.5f, true},  {1, 0.5f, false},
        {2, 0.5f, true},  {2, 1.0f, false}, {5, 1.5f, false},
    };
    auto step = MakeStep<CGestureTutorialObject>("Swipe", "CGestureTutorialObject");
    Set(step, "Gesture Names", "3");
    step->TryShowTutorial();
    TakeMapJournal();
    for (const SPinchCase& c : cases) {
        Set(step, "Pinch Type", std::to_string(c.pinchType));
        SPinchGestureEventInfo pinch;
        pinch.kind = GESTURE_PINCH;
        pinch.state = GESTURE_ENDED;
        pinch.scale = c.scale;
        step->OnDragEnd(nullptr, &pinch);
        EXPECT_EQ(TakeMapJournal().size(), c.counts ? 1u : 0u) << c.pinchType << " at " << c.scale;
        step->OnDragCancel(nullptr, &pinch);
        EXPECT_EQ(TakeMapJournal().size(), c.counts ? 1u : 0u) << "cancelled " << c.pinchType;
    }
    SGestureEventInfo drag;
    drag.kind = GESTURE_DRAG;
    step->OnDragEnd(nullptr, &drag);
    EXPECT_TRUE(TakeMapJournal().empty());
}

TEST_F(GestureTutorialTest, AGestureOnATargetRunsItsListThenRecognitionAndDialogsBlockIt)
{
    auto step = MakeStep<CGestureTutorialObject>("Swipe", "CGestureTutorialObject");
    auto door = Make<CWidget>("Door", "CWidget");
    auto wall = Make<CWidget>("Wall", "CWidget");
    SetTargets(step, {door});
    Set(step, "Gesture Names", "6");
    Set(step, "Block If Dialog Opened", "true");
    step->TryShowTutorial();
    EXPECT_EQ(m_Listeners->m_Kinds["Swipe"], GestureKindSet{});
    TakeMapJournal();
    SGestureEventInfo flick;
    flick.kind = GESTURE_FLICK;
    step->OnGesture(wall, &flick);
    EXPECT_TRUE(TakeMapJournal().empty());
    step->OnGesture(door, &flick);
    EXPECT_EQ(TakeMapJournal(), (Names{"Swipe OnClickTarget1", "Swipe OnGestureRecognized"}));
    door->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    EXPECT_TRUE(TakeMapJournal().empty());

    auto dialog = Make<CWidget>("Dialog", "CWidget");
    m_Map->PushModal(dialog, 0.0f);
    step->OnGesture(door, &flick);
    EXPECT_TRUE(TakeMapJournal().empty());
}

// A touch screen through the real input service and its queue.
class GestureTutorialTouchTest : public TutorialTest
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        TutorialTest::SetUp();
        m_PlayInput = InstallQueuedInput(m_PlaySource);
        ASSERT_TRUE(m_PlayInput);
    }
    void TearDown() override
    {
        m_Map->Deactivate();
        TutorialTest::TearDown();
        m_PlayInput->SetLowLevelInputSource(nullptr);
    }
    void Tap(const vec2& at)
    {
        CQueuedPointer(m_PlayInput, [this] {
            m_PlayInput->ProcessInput(m_Map);
            m_Map->Update(1.0f / 60.0f);
        }).Tap(at);
    }
    std::shared_ptr<CGestureTutorialObject> ShowStep(const std::vector<std::shared_ptr<CWidget>>& targets)
    {
        auto step = MakeStep<CGestureTutorialObject>("Swipe", "CGestureTutorialObject");
        SetTargets(step, targets);
        m_Map->Activate();
        m_Map->Update(0.01f);
        m_Map->Update(0.5f);
        EXPECT_TRUE(step->IsVisibleInTree());
        TakeMapJournal();
        return step;
    }

    std::shared_ptr<IInput> m_PlayInput;
    std::shared_ptr<FakeSource> m_PlaySource = std::make_shared<FakeSource>();
};

TEST_F(GestureTutorialTouchTest, WithoutTargetsATapOnAWidgetTheStepBlocksCountsAsATapAnywhere)
{
    auto scenery = Make<CWidget>("Scenery", "CWidget");
    scenery->SetWidth(1024.0f);
    scenery->SetHeight(768.0f);
    ShowStep({});
    Tap({100.0f, 100.0f});
    EXPECT_EQ(TakeMapJournal(), Names{"Swipe OnGestureRecognized"});
}

TEST_F(GestureTutorialTouchTest, WithATargetOnlyATapOnItIsRecognised)
{
    auto door = Make<CWidget>("Door", "CWidget");
    door->SetWidth(200.0f);
    door->SetHeight(200.0f);
    ShowStep({door});
    Tap({500.0f, 500.0f});
    EXPECT_TRUE(TakeMapJournal().empty());
    Tap({100.0f, 100.0f});
    EXPECT_EQ(TakeMapJournal(), (Names{"Swipe OnClickTarget1", "Swipe OnGestureRecognized"}));
}

} // namespace
} // namespace Kelvo::test

