#include "tests/support/HOTestSupport.h"

#include "game/objects/GameObjectServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/items/Inventory.h"
#include "logic/actions/MinigameTargets.h"
#include "logic/conditions/ConditionTargets.h"
#include "tests/support/MapForms.h"

#include <gmock/gmock.h>

namespace Kelvo::test {

// A close-up content that closes when asked and is active while shown.
class CHOTestCloseUp : public CLogicObject, public IZoomContentHook
{
    KELVO_DECLARE_CLASS(CHOTestCloseUp, CLogicObject)

public:
    bool IsActive() override { return IsVisibleInTree(); }
    void Hide() override
    {
        HOJournal().push_back("close-up closed");
        SetVisible(false);
    }
    void SetAssumeShown(bool) override {}
    bool IsAssumeShown() override { return false; }
    bool IsShown() override { return IsVisibleFlagSet(); }
};

KELVO_REGISTER_CLASS(CHOTestCloseUp, 0)

bool CHOTestCloseUp::DeclareClass(CClassDeclaration<CHOTestCloseUp>&)
{
    return true;
}

namespace {

// The journal's entries that are neither cursor requests nor messages.
std::string HOSceneEvents()
{
    std::string text;
    for (const std::string& entry : HOJournal())
        if (entry.rfind("cursor", 0) != 0 && entry.rfind("msg", 0) != 0)
            text += (text.empty() ? "" : " ") + entry;
    HOJournal().clear();
    return text;
}

// The open close-up is the one a test names.
class CHOOpenZoom : public IOpenZoomSource
{
public:
    std::shared_ptr<CHierarchyObject> GetOpenZoomContent() override { return m_Open.lock(); }
    std::weak_ptr<CHierarchyObject> m_Open;
};

class HOInstanceTest : public HOTest
{
protected:
    // A scene with one item of its own, its events noted under its name.
    std::shared_ptr<CHOInstance> MakeNotedScene(const std::string& name, const std::shared_ptr<CHierarchyObject>& root)
    {
        auto scene = MakeScene(name, 1, root);
        MakeItem(name + "Item", name + "Key", scene);
        scene->OnLoad();
        for (const char* list : {"OnHOStart", "OnHOResume", "OnStarted", "OnHOStop"})
            AddAction(scene, list, name + ":" + list);
        return scene;
    }
};

TEST_F(HOInstanceTest, ScenesOfOneRootStartInOrderNumberOrder)
{
    MakeList();
    auto root = Make<CWidget>("Root", "CWidget");
    auto second = MakeNotedScene("Second", root);
    auto first = MakeNotedScene("First", root);
    SetField(second, "Order Number", "2");
    SetField(first, "Order Number", "1");
    Refer(second, "HO Scene Root", root);
    Refer(first, "HO Scene Root", root);
    m_Map->Activate();
    HOJournal().clear();

    CHOInstance::AutoStartAll();
    EXPECT_TRUE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    EXPECT_EQ(HOSceneEvents(), "On HO Game Start First:OnHOStart");

    first->FindAllItems();
    EXPECT_TRUE(first->IsRequiredCountReached(false));
    HOJournal().clear();
    CHOInstance::AutoStartAll();
    EXPECT_TRUE(second->IsActive()) << "the second starts once the first is done";
}

TEST_F(HOInstanceTest, TheHUDsUpdateStartsTheScenes)
{
    MakeList();
    auto scene = MakeNotedScene("Scene", nullptr);
    m_Map->Activate();
    ASSERT_TRUE(GetHOInstancesUpdater());
    GetHOInstancesUpdater()->UpdateAllHOInstances();
    EXPECT_TRUE(scene->IsActive());
    EXPECT_EQ(GetRunningHOInstance(), scene) << "the conditions see the running scene";
}

TEST_F(HOInstanceTest, AnExtrasSceneStartsOnlyInTheExtras)
{
    MakeList();
    auto scene = MakeNotedScene("Scene", nullptr);
    SetField(scene, "Extras Instance", "1");
    m_Map->Activate();
    CHOInstance::AutoStartAll();
    EXPECT_FALSE(scene->IsActive());
    m_Project->m_ContentType = 2;
    CHOInstance::AutoStartAll();
    EXPECT_TRUE(scene->IsActive());
}

TEST_F(HOInstanceTest, UnmetConditionsHoldTheAutomaticStart)
{
    MakeList();
    auto scene = MakeNotedScene("Scene", nullptr);
    auto conditions = Make<CHierarchyObject>("Conditions", "CHierarchyObject", scene);
    auto condition = Make<CHOTestCondition>("Gate", "CHOTestCondition", conditions);
    m_Map->Activate();
    CHOInstance::AutoStartAll();
    EXPECT_FALSE(scene->IsActive());
    condition->m_Holds = true;
    CHOInstance::AutoStartAll();
    EXPECT_TRUE(scene->IsActive());
}

// The room on screen holds the inventory bar; the scene's map is loaded but
// not shown.
TEST_F(HOInstanceTest, ASceneWhoseMapIsNotShownWaitsForItsEntryAndLeavesTheBarAlone)
{
    std::shared_ptr<CHierarchy> room = CHierarchy::Create(false);
    room->SetProject(m_Project);
    auto bar = std::dynamic_pointer_cast<CInventory>(room->CreateObjectEx("Bar", "CInventory", nullptr));
    auto hide = room->CreateObjectEx("FullHide", "CScenario", nullptr);
    ASSERT_TRUE(bar && hide);
    ASSERT_EQ(CInventory::GetInstance(), bar);
    Refer(bar, "Full Hide effect scenario", hide);
    room->Activate();
    auto list = MakeList();
    auto scene = MakeNotedScene("Scene", nullptr);
    HOJournal().clear();

    for (int frame = 0; frame < 3; ++frame)
        GetHOInstancesUpdater()->UpdateAllHOInstances();
    EXPECT_FALSE(scene->IsActive()) << "its map is not the one shown";
    EXPECT_TRUE(scene->IsRunningOrPending()) << "the start waits for the entry";
    EXPECT_EQ(CHOInventory::GetActive(), nullptr);
    EXPECT_FALSE(bar->IsInventoryHidden()) << "the bar stays with the room";
    EXPECT_EQ(HOSceneEvents(), "");

    room->Deactivate();
    m_Map->Activate();
    EXPECT_TRUE(scene->IsActive()) << "entering its map starts it";
    EXPECT_FALSE(scene->IsLaunchOnEnter());
    EXPECT_EQ(CHOInventory::GetActive(), list);
    EXPECT_TRUE(bar->IsInventoryHidden()) << "its list takes the bar";
    EXPECT_EQ(HOSceneEvents(), "On HO Game Start Scene:OnHOStart");
    room->Clear();
}

TEST_F(HOInstanceTest, AStartWithoutAListWaitsForTheNextEntry)
{
    auto scene = MakeNotedScene("Scene", nullptr);
    m_Map->Activate();
    scene->StartHoGame();
    EXPECT_FALSE(scene->IsActive());
    EXPECT_TRUE(scene->IsLaunchOnEnter());
    CHOInstance::AutoStartAll();
    EXPECT_FALSE(scene->IsActive()) << "a pending launch is left to the entry";

    MakeList();
    m_Map->Deactivate();
    m_Map->Activate();
    EXPECT_TRUE(scene->IsActive());
    EXPECT_FALSE(scene->IsLaunchOnEnter());
}

TEST_F(HOInstanceTest, FirstStartAndResumeRaiseTheirOwnEvents)
{
    MakeList();
    auto scene = MakeNotedScene("Scene", nullptr);
    Hear(scene, "On HO Instance Started");
    Hear(scene, "On HO Instance Paused");
    m_Map->Activate();
    scene->StartHoGame();
    EXPECT_EQ(HOSceneEvents(), "On HO Game Start On HO Instance Started Scene:OnHOStart");
    scene->StartHoGame();
    EXPECT_EQ(HOSceneEvents(), "") << "a running scene does not start again";

    m_Map->Deactivate();
    EXPECT_FALSE(scene->IsActive());
    EXPECT_TRUE(scene->IsLaunchOnEnter());
    EXPECT_EQ(HOSceneEvents(), "On HO Game Paused On HO Instance Paused Scene:OnHOStop");

    m_Map->Activate();
    EXPECT_TRUE(scene->IsActive());
    EXPECT_FALSE(scene->IsLaunchOnEnter());
    EXPECT_EQ(HOSceneEvents(), "On HO Game Start Scene:OnHOResume Scene:OnStarted");
}

TEST_F(HOInstanceTest, PausingAndFinishingPostTheirMessages)
{
    MakeList();
    auto scene = MakeNotedScene("Scene", nullptr);
    m_Map->Activate();
    scene->StartHoGame();
    HOJournal().clear();
    scene->PauseHoGame();
    EXPECT_THAT(TakeJournal(), ::testing::StartsWith("msg 4 768 5 msg 2 5"));
}

TEST_F(HOInstanceTest, AResetWhileRunningWaitsForTheSuspend)
{
    MakeList();
    auto scene = MakeNotedScene("Scene", nullptr);
    Hear(scene, "On HO Instance Started");
    m_Map->Activate();
    scene->StartHoGame();
    auto item = std::dynamic_pointer_cast<CHOItemBase>(scene->GetChild(0));
    ASSERT_TRUE(item);
    EXPECT_TRUE(ResetHOInstancesOfHierarchy(m_Map)) << "the reset action reaches the scene";
    EXPECT_TRUE(scene->IsResetPending());
    EXPECT_TRUE(scene->IsActive());

    m_Map->Deactivate();
    EXPECT_FALSE(scene->IsResetPending());
    EXPECT_FALSE(scene->IsLaunchOnEnter()) << "the reset clears the pending launch";
    EXPECT_TRUE(scene->IsFirstTimeStarted());
    EXPECT_EQ(item->GetHOInstance(), scene) << "its own items are linked again";
    EXPECT_TRUE(item->IsNoInput());
    HOJournal().clear();
    m_Map->Activate();
    scene->StartHoGame();
    EXPECT_THAT(HOSceneEvents(), ::testing::HasSubstr("On HO Instance Started Scene:OnHOStart"));
}

TEST_F(HOInstanceTest, AWonSceneOutsideItsLocationOwesItsFinishEventsUntilSuspended)
{
    MakeList();
    auto scene = MakeNotedScene("Scene", nullptr);
    Hear(scene, "OnWin");
    Hear(scene, "On HO Instance Finished");
    m_Map->Activate();
    scene->StartHoGame();
    HOJournal().clear();
    scene->FindAllItems();
    EXPECT_THAT(HOSceneEvents(), ::testing::Not(::testing::HasSubstr("On HO Instance Finished")));
    m_Map->Deactivate();
    EXPECT_EQ(HOSceneEvents(), "On HO Instance Finished");
}

TEST_F(HOInstanceTest, AMiniSceneRunsWhileItsCloseUpIsOpenAndFinishingClosesIt)
{
    auto zooms = std::make_shared<CHOOpenZoom>();
    SetOpenZoomSource(zooms);
    auto list = MakeList("MiniList", true);
    auto content = Make<CHOTestCloseUp>("Content", "CHOTestCloseUp");
    content->SetVisible(false);
    auto scene = MakeScene("Mini", 1, content);
    SetField(scene, "Mini HO Instance", "1");
    auto item = MakeItem("Item", "Cup", scene);
    scene->OnLoad();
    ASSERT_TRUE(item->HasOwnerObject());

    scene->StartHoGame();
    EXPECT_FALSE(scene->IsActive()) << "its close-up is shut";
    EXPECT_TRUE(scene->IsLaunchOnEnter());
    m_Map->Activate();
    EXPECT_FALSE(scene->IsActive()) << "entering the location does not start a mini scene";

    content->SetVisible(true);
    zooms->m_Open = content;
    scene->OnContentShown();
    EXPECT_TRUE(scene->IsActive());
    EXPECT_FALSE(scene->IsLaunchOnEnter());
    EXPECT_EQ(CHOInventory::GetActive(), list);
    content->SetVisible(false);
    EXPECT_EQ(CHOInventory::GetActive(), nullptr) << "a hidden close-up stops the list at once";
    content->SetVisible(true);

    HOJournal().clear();
    item->PickItem();
    EXPECT_FALSE(scene->IsActive());
    EXPECT_THAT(TakeEvents(), ::testing::HasSubstr("close-up closed")) << "the finished scene closes its close-up";
    SetOpenZoomSource({});
}

TEST_F(HOInstanceTest, RandomRemainingItemsRunOutWithTheScene)
{
    MakeList();
    auto scene = MakeScene("Scene", 2);
    MakeItem("A", "A", scene);
    MakeItem("B", "B", scene);
    scene->OnLoad();
    m_Map->Activate();
    scene->StartHoGame();
    EXPECT_TRUE(CHOInventory::FindRandomRemainingItem());
    EXPECT_TRUE(scene->PickRandomItemForHint(true));
    EXPECT_TRUE(CHOInventory::FindRandomRemainingItem());
    EXPECT_EQ(scene->FindRandomRemainingItem(), nullptr);
    EXPECT_EQ(scene->PickRandomItemForHint(false), nullptr);
}

TEST_F(HOInstanceTest, TextKeysOfTheSwitcherHintAndTheItemNames)
{
    auto scene = MakeScene("Scene", 1);
    auto item = MakeItem("Item", "Cup", scene);
    std::vector<std::string> keys;
    EXPECT_TRUE(scene->CollectTextKeys("Hint text on switcher", 1, keys));
    EXPECT_TRUE(item->CollectTextKeys("HO Item name", 1, keys));
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], "BlackBar" + GetEditionSuffix(1));
    EXPECT_EQ(keys[1], "HOItemList" + GetEditionSuffix(1));
}

TEST_F(HOInstanceTest, ASceneConfiguredForTheEditorTakesNoInput)
{
    auto scene = MakeScene("Scene", 1);
    ASSERT_FALSE(scene->IsNoInput());
    scene->ConfigureEditorFields();
    EXPECT_TRUE(scene->IsNoInput());
}

// An ordinary and an extras scene of one map both name a vase as a required
// item: the scene of the content being played owns it, whichever loads last.
TEST_F(HOInstanceTest, AnItemNamedByAnOrdinaryAndAnExtrasSceneBelongsToTheRunningContentsScene)
{
    auto vase = MakeItem("Vase", "Vase", m_Root);
    auto ordinary = MakeScene("Ordinary", 1);
    auto extras = MakeScene("Extras", 1);
    SetField(extras, "Extras Instance", "1");
    Refer(ordinary, "Required item 1", vase);
    Refer(extras, "Required item 1", vase);
    using Kelvo::Test::EMapForm;
    for (EMapForm form : {EMapForm::Source, EMapForm::Compiled}) {
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, form);
        ASSERT_FALSE(bytes.empty());
        for (int32_t content : {0, 2}) {
            m_Project->m_ContentType = content;
            std::shared_ptr<CHierarchy> loaded = Kelvo::Test::ReadMapForm(bytes, form, false, m_Project);
            auto item = std::dynamic_pointer_cast<CHOItemBase>(loaded->FindObjectByPath("Vase"));
            ASSERT_TRUE(item);
            std::shared_ptr<CHOInstance> owner = item->GetHOInstance();
            ASSERT_TRUE(owner) << content;
            EXPECT_EQ(owner->GetName(), content == 2 ? "Extras" : "Ordinary") << static_cast<int>(form);
            CHOInstance::ResetInstancesOfMap(loaded);
            owner = item->GetHOInstance();
            ASSERT_TRUE(owner);
            EXPECT_EQ(owner->GetName(), content == 2 ? "Extras" : "Ordinary") << "after the map's scenes are reset";
            loaded->Clear();
        }
    }
}

} // namespace
} // namespace Kelvo::test
