#include "game/objects/HierarchySwitcher.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "core/reflection/Trigger.h"
#include "game/project/Project.h"
#include "scenario/FaderScenario.h"
#include "scenario/Track.h"
#include "scenario/ValueKeys.h"
#include "tests/game/objects/SwitcherTestSupport.h"
#include "tests/support/MapForms.h"
#include "tests/support/ReflectedCalls.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Log = std::vector<std::string>;

constexpr int32_t kLeft = 0;
constexpr int32_t kRight = 1;
constexpr int32_t kMiddle = 2;
constexpr int32_t kTouch = 3;

// A switcher of the kind that shows its cursor-context text and may only
// preview on a first tap, as the location switchers do.
class CContextSwitcher : public CHierarchySwitcher
{
    KELVO_DECLARE_CLASS(CContextSwitcher, CHierarchySwitcher)

public:
    CContextSwitcher()
    {
        SetShowsCursorContext(true);
        SetTapPreview(1);
    }
    using CHierarchySwitcher::SetTapPreview;
};

KELVO_REGISTER_CLASS(CContextSwitcher, 0)

bool CContextSwitcher::DeclareClass(CClassDeclaration<CContextSwitcher>&)
{
    return true;
}

class HierarchySwitcher : public test::SwitcherTest
{
protected:
    void SetUp() override
    {
        test::SwitcherTest::SetUp();
        m_Switcher->SetPosition({300.0f, 200.0f});
        m_Switcher->SetWidth(100.0f);
        m_Switcher->SetHeight(80.0f);
    }
    // Replaces the plain switcher with a context switcher aimed at the kitchen.
    void UseContextSwitcher()
    {
        m_Map->RemoveObject(m_Switcher);
        m_Switcher = Make<CHierarchySwitcher>(m_Map, "Door", CContextSwitcher::GetStaticTypeInfo(), m_Scene);
        ASSERT_TRUE(m_Switcher);
        m_Switcher->SetTarget(m_Kitchen);
        SetField(m_Switcher, "Cursor Context Text", "DOOR_TEXT");
    }
    // An "OnMove" action, a switch sound and zooming on switch.
    void GiveEverything()
    {
        ASSERT_TRUE(AddToList<test::CSwitcherAction>(m_Switcher, "OnMove", "Moved"));
        SetField(m_Switcher, "Switch sound", "door.ogg");
        SetField(m_Switcher, "Enable", "1");
    }
    std::shared_ptr<test::CSwitcherCondition> AddCondition(bool holds)
    {
        auto condition = AddToList<test::CSwitcherCondition>(m_Switcher, "Conditions", "Check");
        EXPECT_TRUE(condition);
        if (condition)
            condition->m_Holds = holds;
        return condition;
    }
    // The log's entries about the switcher; the scene listens too.
    static Log DoorNotes()
    {
        Log notes;
        for (const std::string& entry : TakeLog())
            if (entry.find("Door") != std::string::npos)
                notes.push_back(entry);
        return notes;
    }
    void FinishZoom(float seconds) { m_Scene->UpdateViewportAnimation(seconds); }
    vec2 Zoom() { return m_Scene->GetZoomScale(); }
    int OnEndConnections(const std::shared_ptr<CScenario>& scenario)
    {
        std::shared_ptr<CTrigger> trigger = scenario->FindTrigger("OnEnd");
        return trigger ? trigger->GetConnectionCount() : 0;
    }
    // The copies of the hint template in the HUD map, besides the template.
    int HintCopies()
    {
        int copies = 0;
        std::shared_ptr<CHierarchyObject> root = m_HintTemplate->GetParent();
        for (int i = 0; root && i < root->GetChildCount(); ++i)
            if (root->GetChild(i) != m_HintTemplate && std::dynamic_pointer_cast<CScenario>(root->GetChild(i)))
                ++copies;
        return copies;
    }
};

// ---- the class record ----

TEST_F(HierarchySwitcher, DeclaresItsFieldsInOrderWithTheirDefaultsFunctionsAndTrigger)
{
    const std::pair<const char*, const char*> fields[] = {
        {"Cursor", "Default"},
        {"Custom Cursor", ""},
        {"Active", "0"},
        {"NoFade", "0"},
        {"Hint Image", ""},
        {"Cursor Context Text", ""},
        {"Switch sound", ""},
    };
    auto fresh = std::dynamic_pointer_cast<CHierarchySwitcher>(
        m_Map->CreateObject("Fresh", CHierarchySwitcher::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(fresh);
    for (const auto& [name, value] : fields) {
        SCOPED_TRACE(name);
        std::shared_ptr<IProperty> property = fresh->FindProperty(name, "");
        ASSERT_TRUE(property);
        EXPECT_EQ(property->GetText(), value);
    }
    float scale = 0.0f;
    fresh->FindProperty("Target Scale", "Zooming On Switch")->GetFloat(scale);
    EXPECT_FLOAT_EQ(scale, 170.0f);
    for (const char* name : {"Enable", "Custom Offset Enable", "Custom Offset"})
        EXPECT_TRUE(fresh->FindProperty(name, "Zooming On Switch")) << name;
    for (const char* name : {"Target", "OnHighlightScenario", "On Switch Target Scenario", "Conditions"})
        EXPECT_TRUE(fresh->FindProperty(name, "")) << name;
    EXPECT_TRUE(fresh->FindProperty("OnMove", "Events"));

    const std::vector<std::string> order = {"Cursor", "Custom Cursor", "Target", "Active", "NoFade",
                                            "OnHighlightScenario", "On Switch Target Scenario", "Hint Image",
                                            "Cursor Context Text", "Switch sound", "Enable", "Target Scale",
                                            "Custom Offset Enable", "Custom Offset", "FixedSwitcher",
                                            "Conditions", "OnMove"};
    std::vector<std::string> own;
    const CClassTypeInfo& type = *CHierarchySwitcher::GetStaticTypeInfo();
    for (int i = 0; i < type.GetOwnFieldCount(); ++i)
        own.push_back(type.GetOwnFieldAt(i)->GetName());
    EXPECT_EQ(own, order);

    EXPECT_TRUE(fresh->FindFunction("SwitchToTarget"));
    EXPECT_TRUE(fresh->FindFunction("DoSwitchTarget"));
    EXPECT_TRUE(fresh->GetOrCreateTrigger("AfterEnterTarget"));
    EXPECT_FALSE(fresh->IsExitGame() || fresh->IsForceNewGame() || fresh->IsBack() || fresh->IsNoFade());
    EXPECT_TRUE(fresh->CanSwitch());
    EXPECT_FALSE(fresh->ShowsCursorContext());
    EXPECT_EQ(fresh->GetTapPreview(), 0);
}

TEST_F(HierarchySwitcher, TheFlagFieldsAreBitsOfTheObjectFlagWord)
{
    const std::pair<const char*, uint32_t> flags[] = {
        {"Active", 0x2000u},
        {"NoFade", 0x4000000u},
        {"FixedSwitcher", 0x20000000u},
    };
    for (const auto& [name, bit] : flags) {
        SCOPED_TRACE(name);
        SetField(m_Switcher, name, "1");
        EXPECT_EQ(m_Switcher->GetObjectFlags() & bit, bit);
        SetField(m_Switcher, name, "0");
        EXPECT_EQ(m_Switcher->GetObjectFlags() & bit, 0u);
    }
    SetField(m_Switcher, "NoFade", "1");
    EXPECT_TRUE(m_Switcher->IsNoFade());
}

// ---- starting the switch ----

TEST_F(HierarchySwitcher, AClickStartsTheSwitchRunningOnMoveAndTheSoundAndMakesItDue)
{
    GiveEverything();
    m_Switcher->OnClick(kLeft, {});
    EXPECT_EQ(TakeLog(), (Log{"hide comments", "action Moved due", "sound door.ogg"}));
    EXPECT_TRUE(m_Switcher->IsSwitchActive());
    EXPECT_EQ(m_Switcher->GetTargetReference(), m_Kitchen);
    EXPECT_EQ(m_Switcher->GetTargetHierarchy(), m_OtherMap);
}

TEST_F(HierarchySwitcher, ATargetInItsOwnMapDoesNothingAtAll)
{
    GiveEverything();
    m_Switcher->SetTarget(m_Hall);
    ASSERT_EQ(m_Switcher->GetTargetHierarchy(), m_Map);
    m_Switcher->OnClick(kLeft, {});
    Kelvo::Test::CallByName(m_Switcher, "SwitchToTarget");
    EXPECT_EQ(TakeLog(), (Log{"hide comments"}));
    EXPECT_FALSE(m_Switcher->IsSwitchActive());
    EXPECT_FALSE(m_Scene->IsViewportAnimating());
    EXPECT_FLOAT_EQ(Zoom().x, 1.0f);
}

TEST_F(HierarchySwitcher, ATargetNoProjectNamesStillSwitches)
{
    // A node outside any project: the map is unknown, so it is not the own map.
    auto loose = m_OtherMap->CreateObject("Loose", CHierarchyObject::GetStaticTypeInfo(), nullptr);
    m_Switcher->SetTarget(loose);
    EXPECT_FALSE(m_Switcher->GetTargetHierarchy());
    m_Switcher->SwitchToTarget();
    EXPECT_TRUE(m_Switcher->IsSwitchActive());
}

TEST_F(HierarchySwitcher, AFailingConditionStopsCursorAndSwitchButNotTheContextTextAndHighlight)
{
    UseContextSwitcher();
    auto highlight = MakeScenario("Glow", 1.0f);
    m_Switcher->FindProperty("OnHighlightScenario", "")->SetId(highlight->GetGUID());
    auto condition = AddCondition(false);

    m_Switcher->OnMouseEnter(m_Switcher, {});
    EXPECT_EQ(TakeLog(), (Log{"context DOOR_TEXT white []"}));
    EXPECT_TRUE(highlight->IsPlaying() && highlight->IsForwardDirection());
    m_Switcher->OnClick(kLeft, {});
    m_Switcher->OnClick(kTouch, {});
    EXPECT_FALSE(m_Switcher->IsSwitchActive());

    condition->m_Holds = true;
    TakeLog();
    m_Switcher->OnMouseEnter(m_Switcher, {});
    EXPECT_EQ(TakeLog(), (Log{"cursor 3 Default", "context DOOR_TEXT white []"}));
    m_Switcher->OnClick(kLeft, {});
    EXPECT_TRUE(m_Switcher->IsSwitchActive());
}

TEST_F(HierarchySwitcher, WhileAnItemIsHeldClicksAndTapsDoNothingAndNoContextTextShows)
{
    UseContextSwitcher();
    GiveEverything();
    m_Services->m_Held = m_Kitchen;
    EXPECT_FALSE(m_Switcher->IsSwitchAllowedNow());
    m_Switcher->OnClick(kLeft, {});
    m_Switcher->OnClick(kTouch, {});
    m_Switcher->OnMouseEnter(m_Switcher, {});
    EXPECT_EQ(TakeLog(), (Log{"cursor 3 Default"}));
    EXPECT_FALSE(m_Switcher->IsSwitchActive());

    m_Services->m_Held.reset();
    EXPECT_TRUE(m_Switcher->IsSwitchAllowedNow());
    SetPlayerInventory(nullptr);
    EXPECT_TRUE(m_Switcher->IsSwitchAllowedNow()) << "no inventory holds nothing";
}

TEST_F(HierarchySwitcher, RightAndMiddleClicksNeverSwitchButRaiseTheirEvents)
{
    GiveEverything();
    for (int32_t kind : {kRight, kMiddle}) {
        SCOPED_TRACE(kind);
        m_Switcher->OnClick(kind, {});
        EXPECT_TRUE(TakeLog().empty());
        EXPECT_FALSE(m_Switcher->IsSwitchActive());
    }
}

TEST_F(HierarchySwitcher, ACustomCursorWinsOverThePresetAndLeavingRemovesTheRequest)
{
    UseContextSwitcher();
    SetField(m_Switcher, "Cursor", "Door");
    m_Switcher->OnMouseEnter(m_Switcher, {});
    SetField(m_Switcher, "Custom Cursor", "hand.png");
    m_Switcher->OnMouseEnter(m_Switcher, {});
    m_Switcher->OnMouseLeave(m_Switcher, {});
    EXPECT_EQ(TakeLog(), (Log{"cursor 3 Door", "context DOOR_TEXT white []", "cursor 3 hand.png",
                              "context DOOR_TEXT white []", "cursor 3 ", "context hidden"}));
}

TEST_F(HierarchySwitcher, APlainSwitcherShowsNoContextText)
{
    SetField(m_Switcher, "Cursor Context Text", "DOOR_TEXT");
    m_Switcher->OnMouseEnter(m_Switcher, {});
    m_Switcher->OnMouseLeave(m_Switcher, {});
    EXPECT_EQ(TakeLog(), (Log{"cursor 3 Default", "cursor 3 "}));
}

TEST_F(HierarchySwitcher, TheHighlightPlaysForwardOnEnterAndBackOnLeave)
{
    auto highlight = MakeScenario("Glow", 1.0f);
    m_Switcher->FindProperty("OnHighlightScenario", "")->SetId(highlight->GetGUID());
    m_Switcher->OnMouseLeave(m_Switcher, {});
    EXPECT_TRUE(highlight->IsPlaying() && !highlight->IsForwardDirection()) << "stopped: starts backward";
    m_Switcher->OnMouseEnter(m_Switcher, {});
    EXPECT_TRUE(highlight->IsPlaying() && highlight->IsForwardDirection()) << "backward: turns round";
    m_Switcher->OnMouseEnter(m_Switcher, {});
    EXPECT_TRUE(highlight->IsPlaying() && highlight->IsForwardDirection()) << "forward: left alone";
    m_Switcher->OnMouseLeave(m_Switcher, {});
    EXPECT_TRUE(highlight->IsPlaying() && !highlight->IsForwardDirection()) << "forward: turns round";
    highlight->Stop();
    m_Switcher->OnMouseEnter(m_Switcher, {});
    EXPECT_TRUE(highlight->IsPlaying() && highlight->IsForwardDirection()) << "stopped: starts forward";
}

// ---- zooming on switch ----

TEST_F(HierarchySwitcher, ZoomsIntoItsPivotOverTheFadeOutNeverOut)
{
    struct Case
    {
        const char* scale;
        float zoom;
    };
    const Case cases[] = {{"170", 1.7f}, {"200", 2.0f}, {"100", 1.0f}, {"80", 1.0f}, {"50", 1.0f}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.scale);
        m_Scene->ResetZoom(0.0f);
        m_Switcher->ClearSwitchActive();
        SetField(m_Switcher, "Enable", "1");
        SetField(m_Switcher, "Target Scale", row.scale);
        const vec2 pivot = m_Scene->ScreenToScene(m_Switcher->LocalToGlobal(m_Switcher->GetPivot(), true));
        const vec2 onScreen = m_Scene->SceneToScreen(pivot);
        m_Switcher->OnClick(kLeft, {});
        FinishZoom(m_Project->m_FadeOutTime * 0.5f);
        if (row.zoom > 1.0f) {
            EXPECT_LT(Zoom().x, row.zoom) << "still under way halfway";
        }
        FinishZoom(m_Project->m_FadeOutTime * 0.5f);
        EXPECT_NEAR(Zoom().x, row.zoom, 1e-4f);
        EXPECT_NEAR(Zoom().y, row.zoom, 1e-4f);
        EXPECT_NEAR(m_Scene->SceneToScreen(pivot).x, onScreen.x, 1e-2f);
        EXPECT_NEAR(m_Scene->SceneToScreen(pivot).y, onScreen.y, 1e-2f);
    }
}

TEST_F(HierarchySwitcher, ACustomOffsetIsTheZoomPointAndWithoutAProjectTheZoomTakesHalfASecond)
{
    m_Map->SetProject(nullptr);
    SetField(m_Switcher, "Enable", "1");
    SetField(m_Switcher, "Custom Offset Enable", "1");
    m_Switcher->FindProperty("Custom Offset", "Zooming On Switch")->SetVec2({60.0f, 10.0f});
    const vec2 point = m_Scene->ScreenToScene(m_Switcher->LocalToGlobal({60.0f, 10.0f}, true));
    const vec2 onScreen = m_Scene->SceneToScreen(point);
    m_Switcher->SwitchToTarget();
    FinishZoom(0.49f);
    EXPECT_TRUE(m_Scene->IsViewportAnimating());
    FinishZoom(0.01f);
    EXPECT_FALSE(m_Scene->IsViewportAnimating());
    EXPECT_NEAR(Zoom().x, 1.7f, 1e-4f);
    EXPECT_NEAR(m_Scene->SceneToScreen(point).x, onScreen.x, 1e-2f);
    EXPECT_NEAR(m_Scene->SceneToScreen(point).y, onScreen.y, 1e-2f);
}

TEST_F(HierarchySwitcher, InAMapOfTheGameProjectTheZoomLastsItsFadeOut)
{
    std::shared_ptr<CHierarchy> projectMap = CHierarchy::Create(false);
    auto game = Make<CProject>(projectMap, "Game", CProject::GetStaticTypeInfo(), nullptr);
    ASSERT_TRUE(game);
    game->SetSceneSize({1024.0f, 768.0f});
    m_Map->SetProject(game);
    auto fader = Make<CFaderScenario>(m_Map, "FadeOut", CFaderScenario::GetStaticTypeInfo(), nullptr);
    ASSERT_TRUE(fader);
    fader->FindProperty("Direction", "")->SetInt(1);
    fader->FindProperty("Type", "")->SetInt(0);
    auto track = Make<CTrack>(m_Map, "Alpha", CTrack::GetStaticTypeInfo(), fader);
    auto key = Make<CKeyFloat>(m_Map, "End", CKeyFloat::GetStaticTypeInfo(), track);
    ASSERT_TRUE(track && key);
    key->SetTimeOffset(2.0f);
    game->RegisterFaderScenario(fader);
    ASSERT_FLOAT_EQ(game->GetFaderDuration(1, 0), 2.0f);

    SetField(m_Switcher, "Enable", "1");
    m_Switcher->SwitchToTarget();
    FinishZoom(1.9f);
    EXPECT_TRUE(m_Scene->IsViewportAnimating());
    FinishZoom(0.1f);
    EXPECT_FALSE(m_Scene->IsViewportAnimating());
    EXPECT_NEAR(Zoom().x, 1.7f, 1e-4f);
    m_Map->Clear();
    projectMap->Clear();
}

TEST_F(HierarchySwitcher, ZoomingOffOrOutsideAnySceneLeavesTheViewAlone)
{
    m_Switcher->SwitchToTarget();
    EXPECT_FALSE(m_Scene->IsViewportAnimating());
    auto loose = Make<CHierarchySwitcher>(m_Map, "Loose", CHierarchySwitcher::GetStaticTypeInfo(), nullptr);
    SetField(loose, "Enable", "1");
    loose->SwitchToTarget();
    EXPECT_FALSE(loose->FindScene());
    EXPECT_TRUE(loose->IsSwitchActive());
    EXPECT_FALSE(m_Scene->IsViewportAnimating());
    EXPECT_EQ(m_Switcher->FindScene(), m_Scene);
}

// ---- the switch scenario ----

TEST_F(HierarchySwitcher, WithASwitchScenarioItIsDueOnlyAtItsEndAndWidgetInputIsHeldTillThen)
{
    GiveEverything();
    auto scenario = MakeScenario("Open", 2.0f);
    m_Switcher->FindProperty("On Switch Target Scenario", "")->SetId(scenario->GetGUID());
    m_Switcher->OnClick(kLeft, {});
    EXPECT_EQ(TakeLog(), (Log{"hide comments", "action Moved", "sound door.ogg"}));
    EXPECT_TRUE(scenario->IsPlaying());
    EXPECT_FALSE(m_Switcher->IsSwitchActive());
    EXPECT_TRUE(IsWidgetInputHeld());
    EXPECT_TRUE(m_Scene->IsViewportAnimating()) << "the zoom runs alongside";

    m_Switcher->SwitchToTarget();
    EXPECT_EQ(OnEndConnections(scenario), 1);

    scenario->Update(1.0f);
    EXPECT_FALSE(m_Switcher->IsSwitchActive());
    EXPECT_TRUE(IsWidgetInputHeld());
    scenario->Update(1.5f);
    EXPECT_FALSE(scenario->IsPlaying());
    EXPECT_TRUE(m_Switcher->IsSwitchActive());
    EXPECT_FALSE(IsWidgetInputHeld());
    EXPECT_EQ(OnEndConnections(scenario), 0);

    // Playing it again no longer reaches the switcher.
    m_Switcher->ClearSwitchActive();
    scenario->Play();
    scenario->Update(3.0f);
    EXPECT_FALSE(m_Switcher->IsSwitchActive());
}

TEST_F(HierarchySwitcher, LeavingTheMapDuringTheSwitchScenarioGivesWidgetInputBack)
{
    auto scenario = MakeScenario("Open", 2.0f);
    m_Switcher->FindProperty("On Switch Target Scenario", "")->SetId(scenario->GetGUID());
    m_Map->Activate();
    m_Switcher->SwitchToTarget();
    ASSERT_TRUE(IsWidgetInputHeld());
    m_Map->Deactivate();
    EXPECT_FALSE(IsWidgetInputHeld());
    EXPECT_EQ(OnEndConnections(scenario), 0);
    EXPECT_FALSE(m_Switcher->IsSwitchActive());
}

TEST_F(HierarchySwitcher, LeavingTheMapLeavesAnotherHoldAlone)
{
    auto scenario = MakeScenario("Open", 2.0f);
    m_Switcher->FindProperty("On Switch Target Scenario", "")->SetId(scenario->GetGUID());
    m_Map->Activate();
    m_Widgets->GetActiveWidgetsFilter().AddBlockedClass("CWidget", CHierarchySwitcher::kSwitchFilterKey);
    m_Map->Deactivate();
    EXPECT_TRUE(IsWidgetInputHeld()) << "the switcher started no switch";
}

TEST_F(HierarchySwitcher, WithoutASwitchScenarioItIsDueBeforeOnMoveRuns)
{
    // The action notes whether the switch was due when it fired.
    ASSERT_TRUE(AddToList<test::CSwitcherAction>(m_Switcher, "OnMove", "Moved"));
    m_Switcher->SwitchToTarget();
    EXPECT_TRUE(m_Switcher->IsSwitchActive());
    EXPECT_FALSE(IsWidgetInputHeld());
    EXPECT_EQ(TakeLog(), (Log{"action Moved due"}));
}

TEST_F(HierarchySwitcher, TheReflectedFunctionsStartTheSwitchAndMakeItDue)
{
    auto scenario = MakeScenario("Open", 2.0f);
    m_Switcher->FindProperty("On Switch Target Scenario", "")->SetId(scenario->GetGUID());
    ASSERT_TRUE(Kelvo::Test::CallByName(m_Switcher, "SwitchToTarget"));
    EXPECT_TRUE(scenario->IsPlaying());
    EXPECT_FALSE(m_Switcher->IsSwitchActive());
    ASSERT_TRUE(Kelvo::Test::CallByName(m_Switcher, "DoSwitchTarget"));
    EXPECT_TRUE(m_Switcher->IsSwitchActive());
    EXPECT_EQ(OnEndConnections(scenario), 0);
    EXPECT_FALSE(IsWidgetInputHeld());
}

TEST_F(HierarchySwitcher, TheSwitchStarterSeamReachesTheSwitcher)
{
    auto* starter = dynamic_cast<ISwitchStarter*>(m_Switcher.get());
    ASSERT_TRUE(starter);
    starter->MarkActiveSwitch();
    EXPECT_FALSE(m_Switcher->IsActiveSwitchMarked()) << "not due yet";
    starter->SwitchToTarget();
    starter->MarkActiveSwitch();
    EXPECT_TRUE(m_Switcher->IsActiveSwitchMarked());
    EXPECT_EQ(m_Switcher->GetObjectFlags() & 0x40000u, 0x40000u);
}

TEST_F(HierarchySwitcher, ChangingActiveInTheEditorClearsTheMark)
{
    m_Switcher->SwitchToTarget();
    m_Switcher->MarkActiveSwitch();
    ASSERT_TRUE(m_Switcher->IsActiveSwitchMarked());
    SetField(m_Switcher, "NoFade", "1");
    EXPECT_TRUE(m_Switcher->IsActiveSwitchMarked()) << "another field keeps it";
    SetField(m_Switcher, "Active", "0");
    EXPECT_FALSE(m_Switcher->IsActiveSwitchMarked());
    EXPECT_FALSE(m_Switcher->IsSwitchActive());
}

// ---- target ----

TEST_F(HierarchySwitcher, SetTargetGoesThroughTheFieldAndNoObjectChangesNothing)
{
    m_Switcher->SetTarget(nullptr);
    EXPECT_EQ(m_Switcher->GetTargetReference(), m_Kitchen);
    m_Switcher->SetTarget(m_Hall);
    EXPECT_EQ(m_Switcher->GetTargetReference(), m_Hall);
    MESK_GUID id;
    m_Switcher->FindProperty("Target", "")->GetId(id);
    EXPECT_EQ(id, m_Hall->GetGUID());
}

TEST_F(HierarchySwitcher, TheHintImageIsItsOwnElseTheCursorsPicture)
{
    EXPECT_EQ(m_Switcher->GetHintImageName(), "Default.png");
    SetField(m_Switcher, "Cursor", "Door");
    EXPECT_EQ(m_Switcher->GetHintImageName(), "Door.png");
    SetField(m_Switcher, "Custom Cursor", "hand");
    EXPECT_EQ(m_Switcher->GetHintImageName(), "hand.png");
    SetField(m_Switcher, "Hint Image", "arrow.png");
    EXPECT_EQ(m_Switcher->GetHintImageName(), "arrow.png");
}

// ---- touch ----

TEST_F(HierarchySwitcher, OnATouchDeviceTheFirstTapShowsTheHintAndTheSecondSwitches)
{
    UseContextSwitcher();
    MakeHintTemplate();
    GiveEverything();
    m_Input->m_Touch = true;

    m_Switcher->OnClick(kTouch, {});
    EXPECT_EQ(TakeLog(), (Log{"hide comments"}));
    EXPECT_TRUE(m_Switcher->IsHintShown());
    EXPECT_FALSE(m_Switcher->IsSwitchActive());
    ASSERT_EQ(HintCopies(), 1);
    EXPECT_EQ(m_HintPanel->GetGlobalPosition(), m_Switcher->GetGlobalPosition());
    EXPECT_EQ(m_HintPanel->GetTextureName(), "Default.png");

    m_Switcher->OnClick(kTouch, {});
    EXPECT_EQ(TakeLog(), (Log{"hide comments", "action Moved due", "sound door.ogg"}));
    EXPECT_FALSE(m_Switcher->IsHintShown());
    EXPECT_EQ(HintCopies(), 0);
    EXPECT_TRUE(m_Switcher->IsSwitchActive());
}

TEST_F(HierarchySwitcher, TheHintIsALoopingPlayingCopyWhoseLabelsShowTheContextText)
{
    UseContextSwitcher();
    MakeHintTemplate();
    SetField(m_Switcher, "Hint Image", "arrow.png");
    m_Input->m_Touch = true;
    ASSERT_TRUE(m_Switcher->ShowTouchHint());
    EXPECT_EQ(m_HintPanel->GetTextureName(), "arrow.png");
    std::shared_ptr<CScenario> copy;
    std::shared_ptr<CHierarchyObject> root = m_HintTemplate->GetParent();
    for (int i = 0; i < root->GetChildCount(); ++i)
        if (root->GetChild(i) != m_HintTemplate)
            copy = std::dynamic_pointer_cast<CScenario>(root->GetChild(i));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_TRUE(copy->IsAutoLoop());
    EXPECT_FALSE(m_HintTemplate->IsPlaying());
    auto label = std::dynamic_pointer_cast<CLabel>(copy->FindChild("Caption"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetText(), "DOOR_TEXT");
    EXPECT_TRUE(label->IsVisibleFlagSet());
    EXPECT_TRUE(label->IsNoInput());
    auto original = std::dynamic_pointer_cast<CLabel>(m_HintTemplate->FindChild("Caption"));
    EXPECT_FALSE(original->IsVisibleFlagSet()) << "the template stays as it was";
}

TEST_F(HierarchySwitcher, ATapElsewhereHidesTheHintSoTheNextTapShowsItAgain)
{
    UseContextSwitcher();
    MakeHintTemplate();
    m_Input->m_Touch = true;
    m_Switcher->OnClick(kTouch, {});
    ASSERT_TRUE(m_Switcher->IsHintShown());
    m_Switcher->OnClickAnywhere(m_Switcher, {}, 0, 0);
    EXPECT_TRUE(m_Switcher->IsHintShown()) << "a tap on the switcher itself";
    m_Switcher->OnClickAnywhere(m_Scene, {}, 0, 0);
    EXPECT_FALSE(m_Switcher->IsHintShown());
    EXPECT_EQ(HintCopies(), 0);
    m_Switcher->OnClick(kTouch, {});
    EXPECT_TRUE(m_Switcher->IsHintShown());
    EXPECT_FALSE(m_Switcher->IsSwitchActive());
}

TEST_F(HierarchySwitcher, ATapSwitchesAtOnceWhenNoPreviewApplies)
{
    struct Case
    {
        const char* name;
        bool touch;
        bool projectPreview;
        int32_t option;
        bool hintTemplate;
    };
    const Case cases[] = {
        {"no touch input", false, true, 1, true},
        {"the project's setting off", true, false, 1, true},
        {"the switcher's option off", true, true, 0, true},
        {"no hint template", true, true, 1, false},
    };
    UseContextSwitcher();
    MakeHintTemplate();
    auto context = std::dynamic_pointer_cast<CContextSwitcher>(m_Switcher);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        m_Switcher->ClearSwitchActive();
        m_Input->m_Touch = row.touch;
        m_Project->m_TapPreview = row.projectPreview;
        context->SetTapPreview(row.option);
        m_Services->m_HintTemplate = row.hintTemplate ? m_HintTemplate : nullptr;
        m_Switcher->OnClick(kTouch, {});
        EXPECT_TRUE(m_Switcher->IsSwitchActive());
        EXPECT_FALSE(m_Switcher->IsHintShown());
    }
}

TEST_F(HierarchySwitcher, WithoutAProjectSettingATouchPreviews)
{
    UseContextSwitcher();
    MakeHintTemplate();
    m_Map->SetProject(nullptr);
    m_Input->m_Touch = true;
    m_Switcher->OnClick(kTouch, {});
    EXPECT_TRUE(m_Switcher->IsHintShown());
    EXPECT_FALSE(m_Switcher->IsSwitchActive());
}

TEST_F(HierarchySwitcher, ShowTouchHintNeverSwitchesAndWithoutTouchAnswersFalse)
{
    UseContextSwitcher();
    MakeHintTemplate();
    GiveEverything();
    EXPECT_FALSE(m_Switcher->ShowTouchHint());
    EXPECT_EQ(TakeLog(), (Log{"hide comments"}));
    EXPECT_FALSE(m_Switcher->IsHintShown());

    m_Input->m_Touch = true;
    EXPECT_TRUE(m_Switcher->ShowTouchHint());
    EXPECT_TRUE(m_Switcher->ShowTouchHint()) << "shown afresh";
    EXPECT_EQ(HintCopies(), 1);
    m_Services->m_Held = m_Kitchen;
    EXPECT_FALSE(m_Switcher->ShowTouchHint());
    EXPECT_TRUE(m_Switcher->IsHintShown()) << "an item in hand leaves it alone";
    EXPECT_FALSE(m_Switcher->IsSwitchActive());
}

TEST_F(HierarchySwitcher, ALeftClickHidesTheHintBeforeSwitching)
{
    UseContextSwitcher();
    MakeHintTemplate();
    m_Input->m_Touch = true;
    ASSERT_TRUE(m_Switcher->ShowTouchHint());
    m_Switcher->OnClick(kLeft, {});
    EXPECT_FALSE(m_Switcher->IsHintShown());
    EXPECT_EQ(HintCopies(), 0);
    EXPECT_TRUE(m_Switcher->IsSwitchActive());
}

TEST_F(HierarchySwitcher, ExpectsTapsAndFirstTouches)
{
    GestureKindSet kinds;
    m_Switcher->GetExpectedGestures(kinds);
    EXPECT_TRUE(kinds.count(GESTURE_TAP));
    EXPECT_TRUE(kinds.count(GESTURE_FIRST_TOUCH));
}

// ---- labels and fonts ----

TEST_F(HierarchySwitcher, ContextLabelsStayOnTheScreen)
{
    struct Case
    {
        const char* name;
        vec2 point;
        vec2 pivot;
        float placedX;
        // Else it stays at the point's height.
        bool endsAtTheBottom;
    };
    // Labels 200 wide on a 1024 x 768 screen.
    const Case cases[] = {
        {"room to spare", {100.0f, 100.0f}, {0.0f, 0.0f}, 100.0f, false},
        {"past the right edge", {900.0f, 100.0f}, {0.0f, 0.0f}, 710.0f, false},
        {"just inside the margin", {814.0f, 100.0f}, {0.0f, 0.0f}, 814.0f, false},
        {"past the bottom", {100.0f, 800.0f}, {0.0f, 0.0f}, 100.0f, true},
        {"with a pivot", {900.0f, 800.0f}, {20.0f, 10.0f}, 730.0f, true},
    };
    UseContextSwitcher();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto holder = Make<CHierarchyObject>(m_Map, "Holder", CHierarchyObject::GetStaticTypeInfo(), nullptr);
        auto label = Make<CLabel>(m_Map, "Text", CLabel::GetStaticTypeInfo(), holder);
        ASSERT_TRUE(label);
        label->SetWidth(200.0f);
        label->SetPivot(row.pivot);
        label->SetVisible(false);
        m_Switcher->ShowCursorContextLabels(holder, row.point);
        const vec2 placed = label->GetGlobalPosition();
        EXPECT_NEAR(placed.x, row.placedX, 1e-3f);
        if (row.endsAtTheBottom) {
            EXPECT_NEAR(placed.y - row.pivot.y + label->GetHeight(), 768.0f, 1e-3f);
        } else {
            EXPECT_NEAR(placed.y, row.point.y, 1e-3f);
        }
        EXPECT_EQ(label->GetText(), "DOOR_TEXT");
        EXPECT_TRUE(label->IsVisibleFlagSet());
        EXPECT_TRUE(label->IsNoInput());
        m_Map->RemoveObject(holder);
    }
}

TEST_F(HierarchySwitcher, TheAdjustedPointCarriesOverToTheNextLabel)
{
    UseContextSwitcher();
    auto holder = Make<CHierarchyObject>(m_Map, "Holder", CHierarchyObject::GetStaticTypeInfo(), nullptr);
    auto wide = Make<CLabel>(m_Map, "Wide", CLabel::GetStaticTypeInfo(), holder);
    auto narrow = Make<CLabel>(m_Map, "Narrow", CLabel::GetStaticTypeInfo(), holder);
    ASSERT_TRUE(wide && narrow);
    wide->SetWidth(300.0f);
    narrow->SetWidth(100.0f);
    m_Switcher->ShowCursorContextLabels(holder, {800.0f, 50.0f});
    // 300 + 800 > 1014: the wide label ends beside the point; the narrow one fits from there.
    EXPECT_NEAR(wide->GetGlobalPosition().x, 510.0f, 1e-3f);
    EXPECT_NEAR(narrow->GetGlobalPosition().x, 510.0f, 1e-3f);
}

TEST_F(HierarchySwitcher, FontCollectionPairsTheHudsContextFontWithTheText)
{
    SetField(m_Switcher, "Cursor Context Text", "DOOR_TEXT");
    FontTextList texts;
    m_Switcher->CollectFontTexts(texts);
    const std::pair<std::string, std::string> pair{"HudFont", "DOOR_TEXT"};
    EXPECT_EQ(std::count(texts.begin(), texts.end(), pair), 1);
    SetCursorContextDisplay({});
    FontTextList without;
    m_Switcher->CollectFontTexts(without);
    EXPECT_EQ(std::count(without.begin(), without.end(), pair), 0);
}

TEST_F(HierarchySwitcher, AMapOpenedForTheToolsNamesTheContextTextByTheEditionsKey)
{
    auto source = CHierarchy::Create(false);
    auto door = source->CreateObjectEx("Exit", "CHierarchySwitcher", nullptr);
    ASSERT_TRUE(door);
    door->FindProperty("Cursor Context Text", "")->SetString("EXIT_TEXT");
    const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*source, Kelvo::Test::EMapForm::Source);
    source->Clear();
    std::shared_ptr<CHierarchy> map = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Source, true);
    std::shared_ptr<CHierarchyObject> exit = map->FindObjectByPath("Exit");
    ASSERT_TRUE(exit);
    const struct
    {
        int edition;
        const char* key;
    } cases[] = {{0, "CursorContext_SE"}, {1, "CursorContext_CE"}, {2, "CursorContext_Extras"}, {3, "CursorContext"}};
    for (const auto& c : cases) {
        std::vector<std::string> keys;
        EXPECT_TRUE(exit->CollectTextKeys("Cursor Context Text", c.edition, keys)) << c.edition;
        EXPECT_EQ(keys, Log{c.key}) << c.edition;
    }
    // Other fields are the base's: no font is named there.
    std::vector<std::string> other;
    EXPECT_FALSE(exit->CollectTextKeys("Switch sound", 0, other));
    EXPECT_TRUE(other.empty());
    map->Clear();
}

// ---- life in a map ----

TEST_F(HierarchySwitcher, ActivationListensForClicksAnywhereAndDeactivationUndoesHintAndZoom)
{
    UseContextSwitcher();
    MakeHintTemplate();
    m_Input->m_Touch = true;
    m_Map->Activate();
    EXPECT_EQ(DoorNotes(), (Log{"listen Door for 0 gestures"}));

    ASSERT_TRUE(m_Switcher->ShowTouchHint());
    SetField(m_Switcher, "Enable", "1");
    m_Switcher->SwitchToTarget();
    ASSERT_TRUE(m_Scene->IsViewportAnimating());
    TakeLog();
    m_Map->Deactivate();
    EXPECT_EQ(DoorNotes(), (Log{"unlisten Door"}));
    EXPECT_FALSE(m_Switcher->IsHintShown());
    EXPECT_EQ(HintCopies(), 0);
    EXPECT_FALSE(m_Scene->IsViewportAnimating());
    EXPECT_FLOAT_EQ(Zoom().x, 1.0f);
}

TEST_F(HierarchySwitcher, PreloadingOutsideAMapLoadMarksAFixedSwitcher)
{
    SetField(m_Switcher, "FixedSwitcher", "0");
    m_Switcher->PreloadResources(true);
    EXPECT_FALSE(m_Switcher->IsFixedSwitcher());
    m_Switcher->PreloadResources(false);
    EXPECT_TRUE(m_Switcher->IsFixedSwitcher());
}

} // namespace
} // namespace Kelvo
