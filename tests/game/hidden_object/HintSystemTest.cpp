#include "game/hidden_object/HintSystem.h"

#include <cmath>
#include <numbers>

#include "core/reflection/FunctionDef.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HintCompass.h"
#include "game/items/Inventory.h"
#include "game/items2/ItemV2Def.h"
#include "game/items2/ItemV2Instance.h"
#include "game/items2/ItemV2Pickup.h"
#include "game/items2/ItemV2Widget.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "game/objects/HUD.h"
#include "scenario/NonWideScene2D.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"
#include "scenario/ValueKeys.h"
#include "widgets/Panel.h"
#include "tests/support/HOTestSupport.h"
#include "tests/game/hidden_object/HintTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// A loaded hint system with a button, a recharge scenario and a lamp the
// player can use; "Hint invoked" is heard.
class HintSystemTest : public HOTest
{
protected:
    void SetUp() override
    {
        HOTest::SetUp();
        m_Hud = Make<CHUD>("HUD", "CHUD");
        ASSERT_TRUE(m_Hud);
        m_Hud->OnLoad();
        m_Hints = Make<CHintSystem>("Hints", "CHintSystem");
        m_Button = Make<CWidget>("HintButton", "CWidget");
        m_Recharge = MakeEffectScenario("Recharge");
        m_Lamp = Make<CHintTestObject>("Lamp", "CHintTestObject");
        ASSERT_TRUE(m_Hints && m_Button && m_Recharge && m_Lamp);
        m_Lamp->m_Use = true;
        Refer(m_Hints, "Hint button", m_Button);
        Refer(m_Hints, "Recharge hint scenario", m_Recharge);
        m_Hints->OnLoad();
        Hear(m_Hints, "Hint invoked");
        TakeJournal();
    }
    void TearDown() override
    {
        m_Hints.reset();
        HOTest::TearDown();
    }
    bool Recharging() const { return m_Button->IsNoInput(); }
    // Calls the system's reflected function without arguments.
    void CallHints(const std::string& name)
    {
        std::shared_ptr<CFunctionDef> function = m_Hints->FindFunction(name);
        ASSERT_TRUE(function) << name;
        void* none[1] = {nullptr};
        function->Invoke(1, none, m_Hints.get());
    }

    std::shared_ptr<CHUD> m_Hud;
    std::shared_ptr<CHintSystem> m_Hints;
    std::shared_ptr<CWidget> m_Button;
    std::shared_ptr<CScenario> m_Recharge;
    std::shared_ptr<CHintTestObject> m_Lamp;
};

TEST_F(HintSystemTest, TheRechargeTimeFollowsTheDifficulty)
{
    struct SCase
    {
        int32_t difficulty;
        bool cheat;
        const char* loadTime;
        float expected;
    } cases[] = {
        {0, false, "0", 0.001f}, {1, false, "0", 2.5f},  {2, false, "0", 5.0f},  {3, false, "0", 5.0f},
        {7, false, "0", 0.001f}, {0, false, "3", 3.0f},  {-1, false, "-2", 0.001f}, {2, true, "0", 0.05f},
    };
    for (const SCase& entry : cases) {
        SetDifficulty(entry.difficulty);
        m_Profiles->m_CheatMode = entry.cheat;
        SetField(m_Hints, "Hint load time", entry.loadTime);
        EXPECT_FLOAT_EQ(m_Hints->GetRechargeTime(), entry.expected) << entry.difficulty << " " << entry.cheat;
    }
    m_Profiles->m_CheatMode = false;
    m_Profiles->m_Active.reset();
    SetField(m_Hints, "Hint load time", "4");
    EXPECT_FLOAT_EQ(m_Hints->GetRechargeTime(), 4.0f) << "without a profile the normal time";
}

TEST_F(HintSystemTest, AShortRechargeLeavesTheButtonUsable)
{
    for (bool cheat : {false, true}) {
        m_Profiles->m_CheatMode = cheat;
        m_Hints->ShowHint();
        EXPECT_FALSE(Recharging()) << cheat;
        EXPECT_FALSE(m_Recharge->IsPlaying()) << cheat;
        EXPECT_EQ(TakeJournal(), "msg 6 6 Hint invoked") << "every hint is told once";
    }
}

TEST_F(HintSystemTest, WhileRechargingOnlyTheForcedHintShows)
{
    SetDifficulty(1);
    m_Hints->ShowHint();
    EXPECT_TRUE(Recharging());
    EXPECT_TRUE(m_Recharge->IsPlaying());
    EXPECT_FLOAT_EQ(m_Recharge->GetDuration(), 2.5f);
    EXPECT_EQ(TakeJournal(), "msg 6 6 Hint invoked");

    m_Hints->ShowHint();
    EXPECT_EQ(TakeJournal(), "") << "the button's click does nothing while it recharges";
    m_Hints->ForceShowHint();
    EXPECT_EQ(TakeJournal(), "msg 6 6 Hint invoked");

    m_Recharge->Update(3.0f);
    EXPECT_FALSE(m_Recharge->IsPlaying());
    EXPECT_FALSE(Recharging()) << "the recharge's end frees the button";
    m_Hints->ShowHint();
    EXPECT_EQ(TakeJournal(), "msg 6 6 Hint invoked");
}

TEST_F(HintSystemTest, NoHintMeansNoEventAndNoRecharge)
{
    SetDifficulty(2);
    m_Lamp->m_Use = false;
    m_Hints->ShowHint();
    m_Hints->ForceShowHint();
    EXPECT_EQ(TakeJournal(), "");
    EXPECT_FALSE(Recharging());
    EXPECT_TRUE(m_Hints->GetLastHint().empty());
}

TEST_F(HintSystemTest, DisablingStopsTheButtonButNotTheForcedHint)
{
    CallHints("Disable");
    m_Hints->ShowHint();
    EXPECT_EQ(TakeJournal(), "");
    CallHints("ForceShowHint");
    EXPECT_EQ(TakeJournal(), "msg 6 6 Hint invoked");
    CallHints("Enable");
    m_Button->FireTrigger("OnClick");
    EXPECT_EQ(TakeJournal(), "msg 6 6 Hint invoked") << "the button's click shows a hint";
}

TEST_F(HintSystemTest, ASaveTakenWhileRechargingLoadsWithTheButtonUsable)
{
    for (int32_t difficulty : {0, 2}) {
        SetDifficulty(difficulty);
        m_Button->SetNoInput(true);
        auto loaded = Make<CHintSystem>("Loaded", "CHintSystem");
        Refer(loaded, "Hint button", m_Button);
        Refer(loaded, "Recharge hint scenario", m_Recharge);
        loaded->OnLoad();
        EXPECT_FALSE(Recharging()) << difficulty;
        EXPECT_FALSE(m_Recharge->IsPlaying()) << difficulty;
        EXPECT_EQ(CHintSystem::GetInstance(), loaded) << "the latest loaded system is the game's";
        m_Map->RemoveObject(loaded);
    }
}

TEST_F(HintSystemTest, AWaitingSceneIsHintedWithItsItemOrWithoutWhenNotRunning)
{
    m_Lamp->m_Use = false;
    MakeList();
    auto scene = MakeScene("Scene", 1);
    auto cup = MakeItem("Cup", "Cup", scene);
    scene->OnLoad();
    SetField(scene, "LaunchOnEnter", "true", "Launch on enter location");
    HintSteps steps;
    ASSERT_TRUE(m_Hints->SearchHint(steps));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]->m_Kind, SHintData::KIND_HO_ITEM);
    EXPECT_EQ(steps[0]->m_HOInstance, scene);
    EXPECT_FALSE(steps[0]->m_HOItem) << "a scene not running yet gets no item";

    m_Map->Activate();
    ASSERT_TRUE(scene->IsActive()) << "entering its map runs the waiting start";
    steps.clear();
    ASSERT_TRUE(m_Hints->SearchHint(steps));
    EXPECT_EQ(steps.back()->m_Kind, SHintData::KIND_HO_ITEM);
    EXPECT_EQ(steps.back()->m_HOItem, cup);
}

TEST_F(HintSystemTest, AutomaticPlayGetsTheStepsWithTheObjectToActOn)
{
    std::shared_ptr<IHintSearch> search = GetHintSearch();
    ASSERT_EQ(search.get(), static_cast<IHintSearch*>(m_Hints.get())) << "the loaded system serves automatic play";
    for (bool seeded : {false, true}) {
        std::vector<SHintCandidate> candidates = search->SearchHint(seeded);
        ASSERT_EQ(candidates.size(), 1u) << seeded;
        EXPECT_EQ(candidates[0].m_Kind, SHintData::KIND_USE_OBJECT);
        EXPECT_EQ(candidates[0].m_Object.lock(), m_Lamp);
    }
    m_Lamp->m_Use = false;
    EXPECT_TRUE(search->SearchHint(false).empty());
    EXPECT_EQ(TakeJournal(), "") << "a search presents nothing";
}

// ---- effects ----

class HintEffects : public HintSystemTest
{
protected:
    void SetUp() override
    {
        HintSystemTest::SetUp();
        m_Effect = MakeEffectScenario("Sparkle");
        m_From = Make<CWidget>("From", "CWidget");
        m_Near = Make<CWidget>("Near", "CWidget");
        m_Far = Make<CWidget>("Far", "CWidget");
        m_Near->SetPosition({30.0f, 40.0f});
        m_Far->SetPosition({0.0f, 300.0f});
    }
    CHintPresenter& Presenter() { return m_Hints->GetPresenter(); }
    reference_ptr<IHierarchyObject> Effect() const { return reference_ptr<IHierarchyObject>(m_Effect); }
    std::vector<std::shared_ptr<CScenario>> Clones() { return HintEffectCopies(*m_Hints); }

    std::shared_ptr<CScenario> m_Effect;
    std::shared_ptr<CWidget> m_From;
    std::shared_ptr<CWidget> m_Near;
    std::shared_ptr<CWidget> m_Far;
};

TEST_F(HintEffects, AFloatingEffectFliesAtItsSpeedButNoFasterThanItsMinimumTime)
{
    SetField(m_Hints, "Floating Hint Effect", "true");
    EXPECT_FLOAT_EQ(Presenter().PlayEffect(Effect(), m_Near, m_From, 0.0f), 1.0f) << "50 units at 100 per second";
    EXPECT_FLOAT_EQ(Presenter().PlayEffect(Effect(), m_Far, m_From, 0.5f), 3.5f) << "300 units after half a second";
    std::vector<std::shared_ptr<CScenario>> clones = Clones();
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_FLOAT_EQ(clones[0]->GetDuration(), 1.0f);
    EXPECT_FLOAT_EQ(clones[1]->GetDuration(), 3.0f);
    EXPECT_TRUE(clones[0]->IsPlaying()) << "no delay, no wait";
    EXPECT_FALSE(clones[1]->IsPlaying());
    float key = 0.0f;
    EXPECT_TRUE(m_Hints->IsBusy(key)) << "a scheduled flight keeps the system busy";
    m_Hints->Update(0.4f);
    EXPECT_FALSE(clones[1]->IsPlaying());
    m_Hints->Update(0.2f);
    EXPECT_TRUE(clones[1]->IsPlaying());
    EXPECT_FALSE(m_Hints->IsBusy(key));
    EXPECT_FALSE(m_Effect->IsPlaying()) << "the authored effect itself never plays";
}

TEST_F(HintEffects, WithoutFloatingEveryEffectStartsAtOnce)
{
    EXPECT_FLOAT_EQ(Presenter().PlayEffect(Effect(), m_Near, m_From, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Presenter().PlayEffect(Effect(), m_Far, nullptr, 2.0f), 0.0f);
    std::vector<std::shared_ptr<CScenario>> clones = Clones();
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_TRUE(clones[0]->IsPlaying());
    EXPECT_TRUE(clones[1]->IsPlaying());
    EXPECT_FALSE(Presenter().HasScheduled());
}

TEST_F(HintEffects, RefreshingTheHintDropsAScheduledStartAndStopsTheFlights)
{
    SetField(m_Hints, "Floating Hint Effect", "true");
    Presenter().PlayEffect(Effect(), m_Near, m_From, 0.0f);
    Presenter().PlayEffect(Effect(), m_Far, m_From, 1.0f);
    ASSERT_TRUE(Presenter().HasScheduled());
    m_Hints->RefreshHintLogic();
    EXPECT_FALSE(Presenter().HasScheduled());
    for (const std::shared_ptr<CScenario>& clone : Clones())
        EXPECT_FALSE(clone->IsPlaying());
}

TEST_F(HintEffects, FinishingAnimationsStartsEveryScheduledFlight)
{
    SetField(m_Hints, "Floating Hint Effect", "true");
    Presenter().PlayEffect(Effect(), m_Far, m_From, 5.0f);
    m_Hints->FinishAnimations();
    EXPECT_FALSE(Presenter().HasScheduled());
    ASSERT_EQ(Clones().size(), 1u);
    EXPECT_TRUE(Clones()[0]->IsPlaying());
}

TEST_F(HintEffects, AnInPlaceEffectFollowsItsTarget)
{
    std::shared_ptr<CHierarchyObject> clone = Presenter().PlayEffectInPlace(Effect(), m_Near, nullptr);
    ASSERT_TRUE(clone);
    auto standIn = std::dynamic_pointer_cast<CHierarchyObject2D>(
        std::dynamic_pointer_cast<CScenario>(clone)->GetTrack(0)->GetTargetObject());
    ASSERT_TRUE(standIn);
    m_Near->SetPosition({70.0f, 20.0f});
    m_Hints->Update(0.0f);
    EXPECT_EQ(standIn->GetGlobalPosition(), vec2(70.0f, 20.0f));
}

// A mark in the scene, 48 units square, played on a target by the screen's
// edge moves in to show whole, also while it is drawn larger; one on a target
// inside the screen stays on it.
TEST_F(HintEffects, AnInPlaceMarkAtTheScreensEdgeMovesInToShowWhole)
{
    auto screen = Make<CNonWideScene2D>("Screen", "CNonWideScene2D");
    ASSERT_TRUE(screen);
    m_Far->SetPosition({1000.0f, 740.0f});
    struct SCase
    {
        std::shared_ptr<CWidget> target;
        vec2 scale;
        vec2 drawnAt;
    };
    const SCase cases[] = {{m_Near, {1.0f, 1.0f}, {30.0f, 40.0f}},
                           {m_Far, {1.0f, 1.0f}, {976.0f, 720.0f}},
                           {m_Far, {1.5f, 1.5f}, {952.0f, 696.0f}}};
    int made = 0;
    for (const SCase& row : cases) {
        const std::string name = "Mark" + std::to_string(++made);
        auto mark = Make<CWidget>(name, "CWidget", screen);
        auto scenario = Make<CScenario>(name + "Scenario", "CScenario");
        auto track = Make<CTrack>("Track", "CTrack", scenario);
        ASSERT_TRUE(mark && scenario && track);
        mark->SetWidth(48.0f);
        mark->SetHeight(48.0f);
        mark->SetScale(row.scale);
        track->SetTargetObject(mark->GetGUID());
        SetField(track, "Property", "Visible");
        ASSERT_TRUE(Presenter().PlayEffectInPlace(reference_ptr<IHierarchyObject>(scenario), row.target, nullptr));
        m_Hints->Update(0.0f);
        const vec2 at = mark->GetGlobalPosition();
        EXPECT_TRUE(at == row.drawnAt) << row.target->GetName() << " at scale " << row.scale.x << ": drawn at "
                                       << at.x << "," << at.y << ", not " << row.drawnAt.x << "," << row.drawnAt.y;
    }
}

TEST_F(HintEffects, AHintPlaysTheEffectOfItsKind)
{
    Refer(m_Hints, "AE hint scenario", m_Effect);
    m_Hints->ShowHint();
    ASSERT_EQ(Clones().size(), 1u);
    EXPECT_TRUE(Clones()[0]->IsPlaying());
    ASSERT_FALSE(m_Hints->GetLastHint().empty());
    EXPECT_EQ(m_Hints->GetLastHint().back()->m_Kind, SHintData::KIND_USE_OBJECT);
}

// A way to another location shows its hint picture at the switcher: keys of
// a track that moves the mark keep to the switcher's place, while a track of
// another field (the mark growing from its tip) keeps its own keys.
TEST_F(HintEffects, ALocationSwitchersHintPutsOnlyPlaceKeysOnTheSwitcher)
{
    auto exit = Make<CHintTestLocationSwitcher>("Exit", "CHintTestLocationSwitcher");
    ASSERT_TRUE(exit);
    exit->SetPosition({300.0f, 200.0f});
    SetField(exit, "Hint Image", "exit.png");
    const struct
    {
        const char* property;
        vec2 first;
        vec2 last;
        vec2 firstAfter;
        vec2 lastAfter;
    } cases[] = {
        {"Scale", {1.6f, 1.6f}, {1.0f, 1.0f}, {1.6f, 1.6f}, {1.0f, 1.0f}},
        {"Position", {0.0f, 0.0f}, {10.0f, 10.0f}, {300.0f, 200.0f}, {300.0f, 200.0f}},
    };
    for (const auto& entry : cases) {
        const std::string name = std::string("Show") + entry.property;
        auto scenario = Make<CScenario>(name, "CScenario");
        auto mark = Make<CPanel>(name + "Mark", "CPanel", scenario);
        auto track = Make<CTrack>("Track", "CTrack", scenario);
        ASSERT_TRUE(scenario && mark && track);
        track->SetTargetObject(mark->GetGUID());
        SetField(track, "Property", entry.property);
        for (const auto& [time, value] : {std::pair{0.0f, entry.first}, std::pair{1.0f, entry.last}}) {
            auto key = Make<CKeyVec2>("Key" + std::to_string(time), "CKeyVec2", track);
            ASSERT_TRUE(key);
            key->SetTimeOffset(time);
            key->FindProperty("Position", "")->SetVec2(value);
        }
        Refer(m_Hints, "Location switcher hint scenario", scenario);
        auto step = std::make_shared<SHintData>();
        step->m_Kind = SHintData::KIND_HIERARCHY_SWITCHER;
        step->m_HierarchySwitcher = exit;
        Presenter().Present({step}, nullptr);
        m_Hints->Update(0.0f);
        std::vector<std::shared_ptr<CScenario>> clones = Clones();
        ASSERT_FALSE(clones.empty()) << entry.property;
        std::shared_ptr<CTrack> shown = clones.back()->GetTrack(0);
        auto shownMark = std::dynamic_pointer_cast<CPanel>(shown->GetTargetObject());
        ASSERT_TRUE(shownMark) << entry.property;
        EXPECT_EQ(shownMark->GetTextureName(), "exit.png") << entry.property;
        vec2 first, last;
        ASSERT_TRUE(shown->GetKeyVec2(0, first) && shown->GetKeyVec2(1, last)) << entry.property;
        EXPECT_EQ(first, entry.firstAfter) << entry.property;
        EXPECT_EQ(last, entry.lastAfter) << entry.property;
        if (std::string(entry.property) == "Scale") {
            EXPECT_EQ(shownMark->GetGlobalPosition(), exit->GetGlobalPosition()) << "the mark stands on the switcher";
        }
        m_Hints->RefreshHintLogic();
    }
}

TEST_F(HintEffects, AnItemInTheInventoryIsShownOnItsSlotThenOnTheObject)
{
    m_Lamp->m_Use = false;
    auto bag = Make<CInventory>("Bag", "CInventory");
    auto slot = Make<CInventorySlot>("Slot", "CInventorySlot", bag);
    auto coin = Make<CItem>("Coin", "CItem");
    auto till = Make<CHintTestObject>("Till", "CHintTestObject");
    ASSERT_TRUE(bag && slot && coin && till);
    ASSERT_TRUE(slot->AssignItem(coin));
    slot->SetPosition({300.0f, 20.0f});
    till->SetPosition({500.0f, 400.0f});
    till->m_Wanted = coin;
    Refer(m_Hints, "Item in Inv hint scenario", MakeEffectScenario("InInventory"));
    Refer(m_Hints, "AE hint scenario", m_Effect);
    AddAction(bag, "OnHint", "BagShowsItsItem");
    m_Hints->ShowHint();
    ASSERT_FALSE(m_Hints->GetLastHint().empty());
    const SHintData& step = *m_Hints->GetLastHint().back();
    EXPECT_EQ(step.m_Kind, SHintData::KIND_USE_ITEM);
    EXPECT_EQ(step.m_Item, coin);
    EXPECT_EQ(step.m_Object, till);
    EXPECT_TRUE(bag->IsMoving()) << "the bar opens to show the item";
    EXPECT_EQ(TakeJournal(), "BagShowsItsItem msg 6 6 Hint invoked") << "the bar runs its hint list";

    std::vector<std::shared_ptr<CScenario>> clones = Clones();
    ASSERT_EQ(clones.size(), 2u);
    m_Hints->Update(0.0f);
    const std::shared_ptr<CHierarchyObject2D> targets[] = {slot, till};
    for (size_t i = 0; i < 2; ++i) {
        auto standIn = std::dynamic_pointer_cast<CHierarchyObject2D>(clones[i]->GetTrack(0)->GetTargetObject());
        ASSERT_TRUE(standIn);
        EXPECT_EQ(standIn->GetGlobalPosition(), targets[i]->GetGlobalPosition()) << i;
    }
    EXPECT_EQ(clones[0]->GetName().find("InInventory"), 0u) << "the slot shows the inventory's effect first";
}

TEST_F(HintEffects, AnItemOfTheSecondSystemIsShownOnItsWidgetThenOnTheObjectItIsUsedOn)
{
    auto definition = Make<CItemV2Def>("KeyDefinition", "CItemV2Def");
    auto instance = Make<CItemV2Instance>("KeyInstance", "CItemV2Instance");
    ASSERT_TRUE(definition && instance && instance->SetDefinition(definition));
    std::shared_ptr<CItemV2Widget> widget = instance->GetWidget(true);
    auto till = Make<CHintTestObject>("Till", "CHintTestObject");
    ASSERT_TRUE(widget && till);
    widget->SetPosition({300.0f, 20.0f});
    till->SetPosition({500.0f, 400.0f});
    Refer(m_Hints, "Item hint scenario", MakeEffectScenario("OnItem"));
    Refer(m_Hints, "AE hint scenario", m_Effect);
    auto step = [](int32_t kind, const std::shared_ptr<CItemV2Instance>& item,
                   const std::shared_ptr<CGameObject>& object) {
        auto made = std::make_shared<SHintData>();
        made->m_Kind = kind;
        made->m_ItemV2 = item;
        made->m_Object = object;
        return HintSteps{made};
    };
    // The targets of the effects each step adds, in order.
    struct SCase
    {
        int32_t kind;
        std::shared_ptr<CItemV2Instance> item;
        std::vector<std::shared_ptr<CHierarchyObject2D>> targets;
    } cases[] = {
        {SHintData::KIND_USE_ITEM_V2, instance, {widget, till}},
        {SHintData::KIND_USE_ITEM_V2, nullptr, {}},
        {SHintData::KIND_PICK_UP_ITEM_V2, instance, {widget}},
        {SHintData::KIND_PICK_UP_ITEM_V2, nullptr, {}},
    };
    size_t shown = 0;
    for (const SCase& entry : cases) {
        Presenter().Present(step(entry.kind, entry.item, till), m_From);
        m_Hints->Update(0.0f);
        std::vector<std::shared_ptr<CScenario>> clones = Clones();
        ASSERT_EQ(clones.size(), shown + entry.targets.size()) << entry.kind << " " << (entry.item != nullptr);
        for (size_t i = 0; i < entry.targets.size(); ++i) {
            std::shared_ptr<CScenario> clone = clones[shown + i];
            auto standIn = std::dynamic_pointer_cast<CHierarchyObject2D>(clone->GetTrack(0)->GetTargetObject());
            ASSERT_TRUE(standIn);
            EXPECT_EQ(standIn->GetGlobalPosition(), entry.targets[i]->GetGlobalPosition()) << entry.kind << " " << i;
        }
        if (!entry.targets.empty()) {
            EXPECT_EQ(clones[shown]->GetName().find("OnItem"), 0u) << "the item's widget shows first";
        }
        shown = clones.size();
    }
}

// ---- the compass ----

class HintCompassTest : public HintSystemTest
{
protected:
    void SetUp() override
    {
        HintSystemTest::SetUp();
        m_Compass = Make<CHintCompass>("Compass", "CHintCompass");
        m_Arrow = Make<CPanel>("Arrow", "CPanel", m_Compass);
        ASSERT_TRUE(m_Compass && m_Arrow);
        m_Compass->SetPosition({100.0f, 100.0f});
        Refer(m_Compass, "Arrow panel", m_Arrow);
    }
    // Updates in steps of a tenth of a second.
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f)
            m_Compass->Update(0.1f);
    }

    std::shared_ptr<CHintCompass> m_Compass;
    std::shared_ptr<CPanel> m_Arrow;
};

TEST_F(HintCompassTest, TheArrowTurnsAtItsSpeedTowardsTheTarget)
{
    struct SCase
    {
        vec2 target;
        float turn;
        float duration;
    } cases[] = {
        {{200.0f, 100.0f}, kHalfPi, 1.25f},
        {{100.0f, 300.0f}, std::numbers::pi_v<float>, 2.5f},
        {{0.0f, 100.0f}, -kHalfPi, 1.25f},
    };
    for (const SCase& entry : cases) {
        m_Arrow->SetRotation(0.0f);
        m_Compass->PointAt(entry.target);
        EXPECT_NEAR(m_Compass->GetTurnAngle(), entry.turn, 1e-5f);
        EXPECT_NEAR(m_Compass->GetTurnDuration(), entry.duration, 1e-5f);
        Run(entry.duration);
        EXPECT_NEAR(m_Arrow->GetRotation(), entry.turn, 1e-4f);
    }
}

TEST_F(HintCompassTest, ANegativeStandStillTimeKeepsTheArrowStillAndOtherwiseItTrembles)
{
    SetField(m_Compass, "Stand still time", "-1");
    m_Compass->PointAt({200.0f, 100.0f});
    Run(5.0f);
    EXPECT_NEAR(m_Arrow->GetRotation(), kHalfPi, 1e-4f);

    SetField(m_Compass, "Stand still time", "0.5");
    m_Compass->PointAt({200.0f, 100.0f});
    Run(3.0f);
    EXPECT_NE(m_Arrow->GetRotation(), kHalfPi) << "after standing still the arrow trembles";
}

TEST_F(HintCompassTest, HintsWithoutATargetLeaveTheArrowAlone)
{
    m_Arrow->SetRotation(0.3f);
    for (int32_t kind : {9, 10, 11}) {
        auto step = std::make_shared<SHintData>();
        step->m_Kind = kind;
        step->m_Object = m_Lamp;
        m_Compass->PointAtHint(step);
        EXPECT_FLOAT_EQ(m_Compass->GetTurnDuration(), 0.0f) << kind;
    }
    Refer(m_Hints, "Hint compass", m_Compass);
    m_Lamp->SetPosition({100.0f, 300.0f});
    m_Hints->ShowHint();
    EXPECT_NEAR(m_Compass->GetTurnAngle(), std::numbers::pi_v<float> - 0.3f, 1e-4f) << "the hint points the compass";
}

// ---- glimmering ----

class HintGlimmer : public HintSystemTest
{
protected:
    void SetUp() override
    {
        HintSystemTest::SetUp();
        // A gathered candidate glimmers once even when it cannot: only A, B and C are left.
        m_Map->RemoveObject(m_Lamp);
        Refer(m_Hints, "Glimmering scenario", MakeEffectScenario("Glimmer"));
        for (const char* name : {"A", "B", "C"}) {
            auto holder = Make<CWidget>(std::string("Holder") + name, "CWidget");
            m_Holders.push_back(holder);
            Make<CHintTestObject>(name, "CHintTestObject", holder);
        }
    }
    // The glimmers played next to each object so far.
    std::vector<int> Glimmers() const
    {
        std::vector<int> counts;
        for (const std::shared_ptr<CWidget>& holder : m_Holders) {
            int count = 0;
            for (int i = 0; i < holder->GetChildCount(); ++i)
                count += std::dynamic_pointer_cast<CScenario>(holder->GetChild(i)) ? 1 : 0;
            counts.push_back(count);
        }
        return counts;
    }

    std::vector<std::shared_ptr<CWidget>> m_Holders;
};

TEST_F(HintGlimmer, EveryObjectGlimmersOnceBeforeAnyGlimmersTwice)
{
    m_Hints->Update(4.9f);
    EXPECT_EQ(Glimmers(), (std::vector<int>{0, 0, 0}));
    m_Hints->Update(0.1f);
    m_Hints->Update(5.0f);
    m_Hints->Update(5.0f);
    EXPECT_EQ(Glimmers(), (std::vector<int>{1, 1, 1}));
    m_Hints->Update(5.0f);
    std::vector<int> counts = Glimmers();
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 4);
}

TEST_F(HintGlimmer, APickUpOfTheSecondItemSystemGlimmersInTurnWhileItCanBePicked)
{
    auto coin = Make<CItemV2Def>("CoinDef", "CItemV2Def");
    auto holder = Make<CWidget>("HolderD", "CWidget");
    auto pickup = Make<CItemV2Pickup>("D", "CItemV2Pickup", holder);
    ASSERT_TRUE(coin && holder && pickup);
    Refer(pickup, "Definition", coin);
    // Entering the map readies the pick-up.
    m_Map->Activate();
    ASSERT_TRUE(pickup->CanPick());
    m_Holders.push_back(holder);
    for (int tick = 0; tick < 4; ++tick)
        m_Hints->GlimmerRandomObject();
    EXPECT_EQ(Glimmers(), (std::vector<int>{1, 1, 1, 1}));

    // Switched off, it may glimmer once more as the next round is gathered;
    // the round's other ticks leave it out.
    pickup->SetActive(false);
    m_Hints->GlimmerRandomObject();
    const std::vector<int> gathered = Glimmers();
    for (int tick = 0; tick < 2; ++tick)
        m_Hints->GlimmerRandomObject();
    const std::vector<int> counts = Glimmers();
    EXPECT_EQ(counts[3], gathered[3]);
    EXPECT_EQ(counts[0] + counts[1] + counts[2], gathered[0] + gathered[1] + gathered[2] + 2);
}

TEST_F(HintGlimmer, OnlyTheEasiestDifficultyGlimmersAndDisablingStopsIt)
{
    for (int32_t difficulty : {1, 2, 3}) {
        SetDifficulty(difficulty);
        m_Hints->GlimmerRandomObject();
    }
    CallHints("Disable");
    SetDifficulty(0);
    m_Hints->Update(20.0f);
    CallHints("Enable");
    m_Hints->SetGlimmeringEnabled(false);
    m_Hints->Update(20.0f);
    EXPECT_EQ(Glimmers(), (std::vector<int>{0, 0, 0}));
    m_Hints->SetGlimmeringEnabled(true);
    EXPECT_TRUE(m_Hints->IsEnabled());
    EXPECT_TRUE(m_Hints->IsGlimmeringEnabled());
    m_Hints->GlimmerRandomObject();
    std::vector<int> counts = Glimmers();
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 1);
}

} // namespace
} // namespace Kelvo::test
