// In a probe pass the game actions change nothing; only those whose target
// makes them useful count as hits.

#include "logic/actions/ActionProbe.h"
#include "logic/actions/DiaryActions.h"
#include "logic/actions/GuideActions.h"
#include "logic/actions/InterfaceActions.h"
#include "logic/actions/InventoryActions.h"
#include "logic/actions/ItemActions.h"
#include "logic/actions/MinigameActions.h"
#include "minigames/framework/StageMinigame.h"
#include "tests/logic/actions/GameTargetFakes.h"
#include "widgets/ToggleButton.h"


namespace Kelvo::Test {
namespace {

class GameActionsProbeTest : public GameActionTest
{
protected:
    // Points the named reference field at the object.
    void Aim(const std::shared_ptr<CHierarchyObject>& action, const std::string& field,
             const std::shared_ptr<CHierarchyObject>& target)
    {
        Property(action, field)->SetId(target->GetGUID());
    }
};

TEST_F(GameActionsProbeTest, ProbingActsOnNothingAndHitsOnlyForUsefulTargets)
{
    auto key = Make<CItem>("Key");
    m_Inventory->m_Held = key;
    auto instance = Make<CHierarchyObject>("Instance");
    m_ItemV2->m_Current = instance;
    auto game = Make<CJournalMinigame>("Game");
    game->SetState(true, false);
    auto staged = Make<CStageMinigame>("Staged");
    auto stage = Make<CJournalMinigame>("Stage", staged);
    Property(staged, "Minigames")->InsertElementId(0, stage->GetGUID());
    auto generator = Make<CNotedPageGenerator>("Generator");
    auto objective = Make<CTitledObjective>("Objective", generator);
    auto diary = Make<CDiary>("Diary");
    auto tab = Make<CNotedDiaryTab>("Tab", diary);
    tab->SetVisible(false);
    auto diaryButton = Make<CNotedDiaryButton>("DiaryButton");
    diary->SetDiaryButton(Ref<CDiaryButton>(diaryButton));
    auto toggle = Make<CToggleButton>("Toggle");
    Listed(toggle, "OnPressedIn", "PressedIn");
    auto group = Make<CRadioGroup>("Group");
    auto member = Make<CToggleButton>("Member", group);
    member->SetToggledSilent(true);
    Listed(member, "OnPressedOut", "PressedOut");
    group->OnLoad();
    Make<CNotedHOInstance>("Scene");

    const struct
    {
        const char* className;
        std::vector<std::pair<const char*, std::shared_ptr<CHierarchyObject>>> targets;
        bool hit;
    } cases[] = {
        {"CAddItemAction", {{"Target", key}}, true},
        {"CDestroyItemAction", {{"Target", key}}, false},
        {"CDropItemAction", {}, false},
        {"CUseItemAction", {{"Target", key}}, true},
        {"CInsertItemToBox", {{"Item", key}, {"ItemBox", Make<CItemBoxStandIn>("Box")}}, false},
        {"CDestroyItemV2Action", {}, false},
        {"CBlockInventoryAction", {}, false},
        {"CFreezeInventoryAction", {}, false},
        {"CSetInventoryAutoHidingAction", {}, false},
        {"CStartIHOSInstanceAction", {{"Instance", Make<CNotedIHOSInstance>("Hos")}}, false},
        {"CFinishIHOSInstanceAction", {{"Instance", Make<CNotedIHOSInventory>("HosBar")}}, false},
        {"CUnlockDiaryEntryAction", {{"Target", Make<CDiaryPageContent>("Entry")}}, false},
        {"COpenCloseDiaryAction", {{"Diary button", diaryButton}}, false},
        {"CUnlockDiaryObjectiveAction", {{"Target", objective}}, false},
        {"CCompleteDiaryObjectiveAction", {{"Target", objective}}, false},
        {"CShowDiaryTabAction", {{"Target", tab}}, false},
        {"CSwitchDiaryPageAction", {{"Diary tab", tab}}, false},
        {"CChangeDiaryPageAction", {{"Diary tab", tab}}, false},
        {"CActivateDiaryButtonAction", {}, false},
        {"CStartMGAction", {{"Minigame", game}}, false},
        {"CResetMGAction", {{"Minigame", game}}, false},
        {"CStartNextMgStageAction", {{"Stage minigame", staged}}, true},
        {"CFinishMinigameAction", {{"Target", game}}, true},
        {"CSolveAction", {{"Target", Make<CActionHolder>("Puzzle")}}, false},
        {"CResetHoInstancesAction", {}, false},
        {"CChangeAETypeAction", {{"Active Element", Make<CActiveElement>("Element")}}, false},
        {"CInvokeHLAction", {{"Highlight", Make<CHighlightStandIn>("Highlight")}}, false},
        {"CCloseHLAction", {{"Highlight", Make<CHighlightExStandIn>("HighlightEx")}}, false},
        {"CHideTutorialAction", {{"Tutorial", Make<CTutorialStandIn>("Tutorial")}}, false},
        {"CEnableMapElementsAction", {{"Map Reference", Make<CGameMapStandIn>("GameMap")}}, false},
        {"CCollectAchievementAction", {{"Achievement", Make<CEventAchievement>("Medal")}}, false},
        {"CToggleButtonAction", {{"Button", toggle}}, false},
        {"CResetRadioGroupAction", {{"RadioGroup", group}}, false},
        {"COpenURLAction", {}, false},
    };
    Journal().clear();
    SetActionProbeMode(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        auto action = MakeNamed(c.className, "Probed");
        ASSERT_TRUE(action);
        for (const auto& [field, target] : c.targets)
            Aim(action, field, target);
        ResetActionProbe();
        Fire(action);
        EXPECT_EQ(GetActionProbeResult(), c.hit);
        EXPECT_EQ(JournalText(), "");
        m_Map->RemoveObject(action);
    }
    SetActionProbeMode(false);

    // The game is as it was.
    EXPECT_EQ(m_Inventory->GetSelectedItem(), key);
    EXPECT_FALSE(m_Inventory->IsBlocked());
    EXPECT_EQ(m_ItemV2->GetCurrentItemV2Instance(), instance);
    EXPECT_TRUE(game->IsActive());
    EXPECT_FALSE(stage->IsActive());
    EXPECT_TRUE(generator->m_Listed.empty());
    EXPECT_FALSE(tab->IsVisibleFlagSet());
    EXPECT_FALSE(diaryButton->IsNoInput());
    EXPECT_FALSE(toggle->IsToggled());
    EXPECT_TRUE(member->IsToggled());
}

} // namespace
} // namespace Kelvo::Test
