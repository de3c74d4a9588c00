#include "tests/logic/actions/ActionTestSupport.h"

#include "core/base/Log.h"
#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/RTTISystem.h"
#include "logic/actions/ActionProbe.h"
#include "logic/actions/ActionsInstall.h"

#include <algorithm>
#include <utility>

namespace Kelvo::Test {
namespace {

// Builds objects under the action from entries "Path/Name:T" (a condition
// that holds), ":F" (one that fails) or without a suffix (a plain object).
void Build(CHierarchy& map, const std::shared_ptr<CHierarchyObject>& action, const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries) {
        std::string rest = entry;
        const std::shared_ptr<CHierarchyObject> parent = PlaceOfEntry(map, action, rest);
        const size_t colon = rest.find(':');
        if (colon == std::string::npos) {
            map.CreateObject(rest, CHierarchyObject::GetStaticTypeInfo(), parent);
            continue;
        }
        auto condition = std::dynamic_pointer_cast<CProbeCondition>(
            map.CreateObject(rest.substr(0, colon), CProbeCondition::GetStaticTypeInfo(), parent));
        ASSERT_TRUE(condition);
        condition->m_Holds = rest.substr(colon + 1) == "T";
    }
}

struct SConditionCase
{
    const char* what;
    std::vector<std::string> entries;
    bool firesAll;
    const char* journalAll;
    bool firesAny;
    const char* journalAny;
};

TEST_F(ActionTest, ConditionListsDecideWhetherTheActionRuns)
{
    const SConditionCase cases[] = {
        {"no list", {}, true, "Act:execute", true, "Act:execute"},
        {"empty list", {"Conditions"}, true, "Act:execute", true, "Act:execute"},
        {"list of no condition", {"Conditions/Note"}, true, "Act:execute", false, ""},
        {"stops at the first deciding condition",
         {"Conditions/A:T", "Conditions/B:F", "Conditions/C:T"},
         false, "A:check B:check", true, "A:check Act:execute"},
        {"any checks on after a failing one",
         {"Conditions/A:F", "Conditions/B:T"},
         false, "A:check", true, "A:check B:check Act:execute"},
        {"none holds", {"Conditions/A:F", "Conditions/B:F"}, false, "A:check", false, "A:check B:check"},
        {"a condition directly under the action is ignored", {"Stray:F"}, true, "Act:execute", true, "Act:execute"},
        {"prefixed children count", {"Conditions_1:F", "Conditions_2:T"}, false, "Conditions_1:check", true,
         "Conditions_1:check Conditions_2:check Act:execute"},
        {"the holder's children come before prefixed ones",
         {"Conditions_X:F", "Conditions/A:T"},
         false, "A:check Conditions_X:check", true, "A:check Act:execute"},
        {"a condition named like the list only holds it", {"Conditions:F", "Conditions/A:T"}, true,
         "A:check Act:execute", true, "A:check Act:execute"},
        {"a prefixed condition's own children are not searched", {"Conditions_1:T", "Conditions_1/Inner:F"}, true,
         "Conditions_1:check Act:execute", true, "Conditions_1:check Act:execute"},
        {"a prefixed object of another kind is skipped", {"Conditions_Note", "Conditions/A:T"}, true,
         "A:check Act:execute", true, "A:check Act:execute"},
        {"a prefix without the underscore is not the list", {"ConditionsX:F"}, true, "Act:execute", true,
         "Act:execute"},
    };
    for (const SConditionCase& c : cases) {
        for (bool all : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (all ? " (all)" : " (any)"));
            auto action = Make<CRecordingAction>("Act");
            ASSERT_TRUE(action);
            Build(*m_Map, action, c.entries);
            if (!all)
                Property(action, "All conditions must be true")->SetBool(false);
            Journal().clear();
            EXPECT_EQ(action->Fire(), all ? c.firesAll : c.firesAny);
            EXPECT_EQ(JournalText(), all ? c.journalAll : c.journalAny);
            m_Map->RemoveObject(action);
        }
    }
}

TEST_F(ActionTest, FiringAnswersWhatTheActionDid)
{
    auto plain = MakeNamed("CActionLogic", "Plain");
    auto* hook = dynamic_cast<IActionLogicHook*>(plain.get());
    ASSERT_TRUE(hook);
    EXPECT_FALSE(hook->Fire()); // the base does nothing
    auto action = Make<CRecordingAction>("Act");
    EXPECT_TRUE(action->Fire());
    action->m_Result = false;
    EXPECT_FALSE(action->Fire());
    EXPECT_EQ(JournalText(), "Act:execute Act:execute");
}

class ProbeTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        SetActionProbeMode(true);
        ResetActionProbe();
    }
};

TEST_F(ProbeTest, ANoMatchProbeRunsTheProbeReplacementOnly)
{
    auto action = Make<CRecordingAction>("Act");
    action->m_ProbeResult = true;
    EXPECT_TRUE(action->Fire());
    EXPECT_EQ(JournalText(), "Act:probe");
    // Answering true is no hit: only conditions matching the probe set the result.
    EXPECT_FALSE(GetActionProbeResult());

    auto plain = MakeNamed("CActionLogic", "Plain");
    EXPECT_TRUE(dynamic_cast<IActionLogicHook*>(plain.get())->Fire());
}

TEST_F(ProbeTest, AMatchingConditionIsAHitWithoutRunningTheAction)
{
    auto action = Make<CRecordingAction>("Act");
    auto conditions = Make<CHierarchyObject>("Conditions", action);
    auto first = Make<CProbeCondition>("A", conditions);
    auto second = Make<CProbeCondition>("B", conditions);
    second->m_MatchesProbe = true;
    // The all-or-any choice plays no part in matching.
    Property(action, "All conditions must be true")->SetBool(false);

    EXPECT_TRUE(action->Fire());
    EXPECT_TRUE(GetActionProbeResult());
    EXPECT_EQ(JournalText(), "A:check A:match B:match");
}

TEST_F(ProbeTest, FailingConditionsAnswerFalseEvenAfterAHit)
{
    SetActionProbeResult();
    auto action = Make<CRecordingAction>("Act");
    Make<CProbeCondition>("Conditions_A", action)->m_Holds = false;
    EXPECT_FALSE(action->Fire());
    EXPECT_EQ(JournalText(), "Conditions_A:check");
}

TEST_F(ProbeTest, AfterAHitLaterActionsAnswerTrueWithoutProbing)
{
    auto hit = Make<CRecordingAction>("Hit");
    Make<CProbeCondition>("Conditions_A", hit)->m_MatchesProbe = true;
    auto later = Make<CRecordingAction>("Later");
    auto checked = Make<CProbeCondition>("Conditions_B", later);
    checked->m_MatchesProbe = true;

    EXPECT_TRUE(hit->Fire());
    Journal().clear();
    EXPECT_TRUE(later->Fire());
    EXPECT_EQ(JournalText(), "Conditions_B:check");

    // A reset forgets the hit and keeps the mode.
    ResetActionProbe();
    EXPECT_FALSE(GetActionProbeResult());
    EXPECT_TRUE(IsActionProbeMode());
    checked->m_MatchesProbe = false;
    Journal().clear();
    EXPECT_FALSE(later->Fire());
    EXPECT_EQ(JournalText(), "Conditions_B:check Conditions_B:match Later:probe");
}

TEST_F(ActionTest, AnEventListRunsEveryActionAndAnswersWhetherAnyDid)
{
    const std::pair<bool, bool> cases[] = {{true, false}, {false, true}, {false, false}, {true, true}};
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(std::to_string(first) + std::to_string(second));
        auto holder = Make<CActionHolder>("Door");
        Listed(holder, "OnUse", "First", first);
        Make<CHierarchyObject>("NotAnAction", holder->FindChild("OnUse"));
        Make<CRecordingAction>("OnUse_Second", holder)->m_Result = second;
        Journal().clear();
        EXPECT_EQ(holder->FireActionList("OnUse"), first || second);
        EXPECT_EQ(JournalText(), "First:execute OnUse_Second:execute");
        m_Map->RemoveObject(holder);
    }
}

TEST_F(ActionTest, ActionsAndWhatLiesUnderThemAreNeverPicked)
{
    auto panel = Make<CWidget>("Panel");
    auto action = Make<CRecordingAction>("Act", panel);
    auto covered = Make<CWidget>("Covered", action);
    ASSERT_TRUE(covered);
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), panel);

    // Under a plain object the same widget is picked.
    m_Map->MoveObject(covered, panel, false);
    EXPECT_EQ(m_Map->FindObjectAt({50, 50}, false), covered);
}

TEST_F(ActionTest, TheOwnerIsTheNearestLogicObjectUnlessAWidgetComesFirst)
{
    auto logic = MakeNamed("CLogicObject", "Logic");
    ASSERT_TRUE(logic);
    auto group = Make<CHierarchyObject>("Group", logic);
    auto widget = Make<CWidget>("Button", logic);
    auto inner = MakeNamed("CLogicObject", "Inner", logic);

    const std::pair<std::shared_ptr<CHierarchyObject>, std::shared_ptr<CHierarchyObject>> cases[] = {
        {logic, logic}, {group, logic}, {widget, nullptr}, {inner, inner}, {nullptr, nullptr},
    };
    for (const auto& [parent, owner] : cases) {
        auto action = Make<CActionLogic>("Act", parent);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->GetOwnerLogicObject(), owner) << (parent ? parent->GetName() : "root");
        m_Map->RemoveObject(action);
    }
}

TEST_F(ActionTest, AnEmptyTargetMeansTheOwner)
{
    auto logic = MakeNamed("CLogicObject", "Logic");
    auto other = Make<CWidget>("Other");
    auto action = Make<CActionLogic>("Act", logic);
    auto gone = Make<CWidget>("Gone");
    const reference_ptr<CWidget> dangling(gone->GetGUID());
    m_Map->RemoveObject(gone);

    EXPECT_EQ(action->ResolveTargetOrOwner(reference_ptr<CWidget>()), logic);
    EXPECT_EQ(action->ResolveTargetOrOwner(reference_ptr<CWidget>(other)), other);
    // A set target is never replaced by the owner.
    EXPECT_EQ(action->ResolveTargetOrOwner(dangling), nullptr);
}

TEST_F(ActionTest, AMinigameTargetFallsBackToAMinigameOwner)
{
    auto owner = MakeNamed("CBaseMinigame", "Owner");
    auto target = MakeNamed("CBaseMinigame", "Target");
    auto notMinigame = MakeNamed("CLogicObject", "Logic");
    auto gone = MakeNamed("CBaseMinigame", "Gone");
    const reference_ptr<CHierarchyObject> dangling(gone->GetGUID());
    m_Map->RemoveObject(gone);
    auto action = Make<CActionLogic>("Act", owner);
    auto stray = Make<CActionLogic>("Stray", notMinigame);

    EXPECT_EQ(action->ResolveMinigameTargetOrOwner(reference_ptr<CHierarchyObject>(target)), target);
    EXPECT_EQ(action->ResolveMinigameTargetOrOwner({}), owner);
    EXPECT_EQ(action->ResolveMinigameTargetOrOwner(dangling), owner);
    EXPECT_EQ(action->ResolveMinigameTargetOrOwner(reference_ptr<CHierarchyObject>(notMinigame)), owner);
    // An owner that is no minigame gives nothing.
    EXPECT_EQ(stray->ResolveMinigameTargetOrOwner({}), nullptr);
    EXPECT_EQ(stray->ResolveMinigameTargetOrOwner(reference_ptr<CHierarchyObject>(target)), target);
}

TEST_F(ActionTest, ActionClassesRegisterUnderTheirNames)
{
    struct SClass
    {
        const char* name;
        const char* base;
        uint32_t flags;
    };
    const SClass classes[] = {
        {"CActionLogic", "CHierarchyObject", CLASS_FLAG_ACTION},
        {"CDelayAction", "CActionLogic", 0},
        {"CGroupAction", "CActionLogic", 0},
        {"CIfElseAction", "CActionLogic", 0},
        {"CRandomAction", "CActionLogic", 0},
        {"CCustomAction", "CHierarchyObject", 0},
        {"CTriggerAction", "CActionLogic", 0},
        {"CCallFunctionAction", "CActionLogic", 0},
        {"CSendValueAction", "CActionLogic", 0},
        {"CLogDebugInfoAction", "CActionLogic", 0},
        {"CStartTimerAction", "CActionLogic", 0},
        {"CStopTimerAction", "CActionLogic", 0},
        {"CPauseTimerAction", "CActionLogic", 0},
        {"CSetZoomingRectangleAction", "CActionLogic", 0},
        {"CEnsureSceneZoomAction", "CActionLogic", 0},
        {"CDecZoomCounterAction", "CActionLogic", 0},
        {"CSwitchAction", "CActionLogic", 0},
        {"CSetSwitchTargetAction", "CActionLogic", 0},
        {"CSuddenZoomAction", "CActionLogic", 0},
        {"CZoomToPointAction", "CActionLogic", 0},
        {"CUnzoomAction", "CActionLogic", 0},
        {"CBlockZoomingAction", "CActionLogic", 0},
        {"CUnblockZoomingAction", "CActionLogic", 0},
        {"CStartSuddenZoomAction", "CActionLogic", 0},
        {"CAddItemAction", "CActionLogic", 0},
        {"CDestroyItemAction", "CActionLogic", 0},
        {"CDropItemAction", "CActionLogic", 0},
        {"CUseItemAction", "CActionLogic", 0},
        {"CInsertItemToBox", "CActionLogic", 0},
        {"CDestroyItemV2Action", "CActionLogic", 0},
        {"CBlockInventoryAction", "CActionLogic", 0},
        {"CFreezeInventoryAction", "CActionLogic", 0},
        {"CSetInventoryAutoHidingAction", "CActionLogic", 0},
        {"CStartIHOSInstanceAction", "CActionLogic", 0},
        {"CFinishIHOSInstanceAction", "CActionLogic", 0},
        {"CUnlockDiaryEntryAction", "CActionLogic", 0},
        {"COpenCloseDiaryAction", "CActionLogic", 0},
        {"CUnlockDiaryObjectiveAction", "CActionLogic", 0},
        {"CCompleteDiaryObjectiveAction", "CActionLogic", 0},
        {"CShowDiaryTabAction", "CActionLogic", 0},
        {"CSwitchDiaryPageAction", "CActionLogic", 0},
        {"CChangeDiaryPageAction", "CActionLogic", 0},
        {"CActivateDiaryButtonAction", "CActionLogic", 0},
        {"CStartMGAction", "CActionLogic", 0},
        {"CResetMGAction", "CActionLogic", 0},
        {"CStartNextMgStageAction", "CActionLogic", 0},
        {"CFinishMinigameAction", "CActionLogic", 0},
        {"CSolveAction", "CActionLogic", 0},
        {"CResetHoInstancesAction", "CActionLogic", 0},
        {"CChangeAETypeAction", "CActionLogic", 0},
        {"CInvokeHLAction", "CActionLogic", 0},
        {"CCloseHLAction", "CActionLogic", 0},
        {"CHideTutorialAction", "CActionLogic", 0},
        {"CEnableMapElementsAction", "CActionLogic", 0},
        {"CCollectAchievementAction", "CActionLogic", 0},
        {"CToggleButtonAction", "CActionLogic", 0},
        {"CResetRadioGroupAction", "CActionLogic", 0},
        {"COpenURLAction", "CActionLogic", 0},
        {"CInvokeSubtitleCommentAction", "CInvokeCommentAction", 0},
        {"CInvokeCommentAction", "CActionLogic", 0},
        {"CInvokeMajorCommentAction", "CActionLogic", 0},
        {"CInvokeLipsyncMajorCommentAction", "CInvokeMajorCommentAction", 0},
        {"CInvokeLipsyncCommentAction", "CInvokeCommentAction", 0},
        {"CPlaySoundAction", "CActionLogic", 0},
        {"CPlayUniqueSoundAction", "CPlaySoundAction", 0},
        {"CForcePlaylistAction", "CActionLogic", 0},
        {"CStopSongAction", "CActionLogic", 0},
        {"CStopSongForTimeAction", "CActionLogic", 0},
        {"CStopSoundAction", "CActionLogic", 0},
        {"CSetAmbientVolumeAction", "CActionLogic", 0},
        {"CSetMusicVolumeMultiplerAction", "CActionLogic", 0},
        {"CStopLocationAmbientsAction", "CActionLogic", 0},
        {"CStartLocationAmbientsAction", "CActionLogic", 0},
        {"CSaveSoundtrackAction", "CActionLogic", 0},
        {"CPlayFXAction", "CActionLogic", 0},
        {"CStopFXAction", "CActionLogic", 0},
        {"CTriggerFaderAction", "CActionLogic", 0},
        {"CTriggerWaverAction", "CActionLogic", 0},
        {"CChangeClothParams", "CActionLogic", 0},
        {"CForceImpulseAction", "CActionLogic", 0},
        {"CMoveObjectAction", "CActionLogic", 0},
        {"CToggleGlimmeringAction", "CActionLogic", 0},
        {"CSwapBackgroundAction", "CActionLogic", 0},
        {"CSwapStaticAction", "CActionLogic", 0},
        {"CRenderToTextureAction", "CActionLogic", 0},
        {"CSaveWallpaperAction", "CActionLogic", 0},
        {"CPlayCursorAnimationAction", "CActionLogic", 0},
    };
    for (const SClass& c : classes) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(c.name);
        ASSERT_TRUE(type);
        EXPECT_EQ(type->GetClassFlags(), c.flags);
        ASSERT_TRUE(type->GetBaseType());
        EXPECT_EQ(type->GetBaseType()->GetName(), c.base);
        auto object = MakeNamed(c.name, "Made");
        ASSERT_TRUE(object);
        // Every action starts in all-conditions mode; the custom action is no action.
        const bool isAction = dynamic_cast<CActionLogic*>(object.get()) != nullptr;
        EXPECT_EQ(isAction, std::string(c.name) != "CCustomAction");
        EXPECT_EQ((object->GetObjectFlags() & ACTION_FLAG_ALL_CONDITIONS) != 0, isAction);
        m_Map->RemoveObject(object);
    }

    // Installing the actions puts every one into the start-up list once.
    InstallActions();
    InstallActions();
    for (const SClass& c : classes) {
        const std::vector<TypeRecordAccessor>& list = GetEngineClassList();
        EXPECT_EQ(std::count_if(list.begin(), list.end(),
                                [&](TypeRecordAccessor accessor) { return accessor()->GetName() == c.name; }),
                  1)
            << c.name;
    }
}

TEST_F(ActionTest, ListFieldsKeepTheirGroupsAndEditorChoices)
{
    struct SList
    {
        const char* className;
        const char* name;
        const char* group;
        uintptr_t tag;
    };
    const SList lists[] = {
        {"CActionLogic", "Conditions", "", ConditionListTag()},
        {"CDelayAction", "Conditions", "", ConditionListTag()},
        {"CDelayAction", "Actions", "", ActionListTag()},
        {"CGroupAction", "Actions", "Events", ActionListTag()},
        {"CRandomAction", "Actions", "Events", ActionListTag()},
        {"CIfElseAction", "On True Actions", "Events", ActionListTag()},
        {"CIfElseAction", "On False Actions", "Events", ActionListTag()},
        {"CCustomAction", "OnTrigger", "Events", ActionListTag()},
        {"CUseItemAction", "Actions", "Events", ActionListTag()},
    };
    for (const SList& list : lists) {
        SCOPED_TRACE(std::string(list.className) + " " + list.name);
        const std::shared_ptr<CClassField>& field = FindClassByName(list.className)->FindField(list.name, list.group);
        ASSERT_TRUE(field);
        EXPECT_TRUE(field->GetFlags() & FIELD_FLAG_EVENT);
        EXPECT_EQ(field->GetTag(), list.tag);
    }
    // The condition list offers the condition classes only.
    auto provider = reinterpret_cast<DropDownProvider>(ConditionListTag());
    std::shared_ptr<CDropDownList> choices = provider();
    ASSERT_TRUE(choices);
    for (int i = 0; i < choices->GetCount(); ++i)
        EXPECT_EQ(choices->GetTextAt(i).find("Action"), std::string::npos) << choices->GetTextAt(i);
}

TEST_F(ActionTest, ACycleOfActionsEndsWithALogLine)
{
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    auto group = MakeNamed("CGroupAction", "Loop");
    auto inner = Make<CHierarchyObject>("Actions", group);
    auto again = MakeNamed("CTriggerAction", "Again", inner);
    auto custom = MakeNamed("CCustomAction", "Shared");
    Property(again, "Custom action")->SetId(custom->GetGUID());
    // The shared list fires the group that triggers it.
    m_Map->MoveObject(group, Make<CHierarchyObject>("OnTrigger", custom), false);

    EXPECT_TRUE(dynamic_cast<IActionLogicHook*>(group.get())->Fire());
    SetLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Loop"), std::string::npos) << lines[0];
}

} // namespace
} // namespace Kelvo::Test
