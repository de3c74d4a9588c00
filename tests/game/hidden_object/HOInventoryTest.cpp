#include "tests/support/HOTestSupport.h"

#include "game/hidden_object/HOMechanics.h"
#include "game/objects/ActiveElement.h"
#include "game/objects/HUD.h"
#include "game/zoom/SceneSwitchers.h"
#include "core/reflection/Property.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <gmock/gmock.h>

namespace Kelvo::test {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A running scene whose root holds an item, an active element and a plain
// widget, each 100 x 100 in a row.
class HOInventoryTest : public HOTest
{
protected:
    void SetUp() override
    {
        HOTest::SetUp();
        m_List = MakeList();
        m_SceneRoot = Make<CWidget>("SceneRoot", "CWidget");
        m_Scene = MakeScene("Scene", 5, m_SceneRoot);
        Refer(m_Scene, "HO Scene Root", m_SceneRoot);
        for (const char* name : {"A", "B", "C", "D", "E"})
            m_Items.push_back(MakeItem(name, name, m_Scene, {0.0f, 0.0f}));
        m_Scene->OnLoad();
        m_Element = Make<CActiveElement>("Door", "CActiveElement", m_SceneRoot);
        m_Plain = Make<CWidget>("Wall", "CWidget", m_SceneRoot);
        AddAction(m_List, "OnHoPunish", "OnHoPunish");
        AddAction(m_List, "OnHoPunishEnd", "OnHoPunishEnd");
        m_Map->Activate();
        m_Scene->StartHoGame();
        HOJournal().clear();
    }

    void Miss(float seconds)
    {
        m_List->OnTap(m_Plain, {10.0f, 10.0f});
        m_List->Update(seconds);
    }

    // How many misses, each the interval after the last, until a punishment; 0 for none in 40.
    int MissesToPunish(float interval)
    {
        for (int miss = 1; miss <= 40; ++miss) {
            Miss(interval);
            if (m_List->IsPunishing())
                return miss;
        }
        return 0;
    }

    std::shared_ptr<CHOInventory> m_List;
    std::shared_ptr<CWidget> m_SceneRoot;
    std::shared_ptr<CHOInstance> m_Scene;
    std::vector<std::shared_ptr<CHOItem>> m_Items;
    std::shared_ptr<CActiveElement> m_Element;
    std::shared_ptr<CWidget> m_Plain;
};

TEST_F(HOInventoryTest, RapidMissesPunishByTheProfilesDifficulty)
{
    SetField(m_List, "Click count to punish", "20", "Advanced mode");
    SetField(m_List, "Click time to punish", "0.5", "Advanced mode");
    SetField(m_List, "Click count to punish", "3", "Expert mode");
    SetField(m_List, "Click time to punish", "0.5", "Expert mode");
    SetField(m_List, "Punishment Time", "2");
    const struct
    {
        int32_t difficulty;
        int misses;
    } cases[] = {{0, 0}, {1, 20}, {2, 3}, {3, 3}};
    for (const auto& entry : cases) {
        SetDifficulty(entry.difficulty);
        m_List->EndPunishment();
        EXPECT_EQ(MissesToPunish(0.1f), entry.misses) << "difficulty " << entry.difficulty;
        m_List->Update(5.0f);
        EXPECT_FALSE(m_List->IsPunishing()) << "the punishment ends with its time";
    }
}

TEST_F(HOInventoryTest, APunishmentTakesInputAwayWithItsCursorAndEvent)
{
    SetDifficulty(1);
    SetField(m_List, "Click time to punish", "0.5", "Advanced mode");
    SetField(m_List, "Punishment Time", "1");
    for (int miss = 0; miss < 19; ++miss)
        Miss(0.1f);
    EXPECT_FALSE(m_List->IsPunishing());
    HOJournal().clear();
    Miss(0.1f);
    EXPECT_TRUE(m_List->IsPunishing());
    EXPECT_THAT(TakeJournal(), HasSubstr("msg 8 1280 2 cursor 2 22 OnHoPunish"));
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    ASSERT_TRUE(filter);
    EXPECT_FALSE(filter->IsObjectAllowed(m_Items[0])) << "items take no input while punished";

    // A tap on an item during the punishment is a miss; picking it does nothing.
    m_List->OnTap(m_Items[0], {});
    m_Items[0]->PickItem();
    m_List->Update(0.1f);
    EXPECT_FALSE(m_Items[0]->IsItemFound());
    EXPECT_THAT(TakeJournal(), HasSubstr("msg 8 1280 2"));

    m_List->Update(1.0f);
    EXPECT_FALSE(m_List->IsPunishing());
    EXPECT_THAT(TakeJournal(), HasSubstr("OnHoPunishEnd"));
    EXPECT_TRUE(filter->IsObjectAllowed(m_Items[0]));
}

TEST_F(HOInventoryTest, APauseLongerThanTheWindowOrAFindResetsTheCount)
{
    SetDifficulty(1);
    SetField(m_List, "Click time to punish", "0.5", "Advanced mode");
    SetField(m_List, "Punishment Time", "1");
    for (int miss = 0; miss < 19; ++miss)
        Miss(0.1f);
    m_List->Update(0.6f);
    EXPECT_EQ(m_List->GetMissCount(), 0);
    EXPECT_EQ(MissesToPunish(0.1f), 20);
    m_List->Update(5.0f);

    for (int miss = 0; miss < 19; ++miss)
        Miss(0.1f);
    m_Items[0]->PickItem();
    EXPECT_EQ(m_List->GetMissCount(), 0);
}

TEST_F(HOInventoryTest, WithTheDefaultWindowMissesNeverAddUp)
{
    SetDifficulty(2);
    EXPECT_EQ(MissesToPunish(0.01f), 0);
    EXPECT_LE(m_List->GetMissCount(), 1);
}

TEST_F(HOInventoryTest, TapsOnElementsPostTheirGameEvent)
{
    SetDifficulty(1);
    m_List->OnTap(m_Element, {});
    m_List->Update(0.0f);
    m_List->OnTap(m_Items[0], {});
    m_List->Update(0.0f);
    m_List->OnTap(m_Plain, {});
    m_List->Update(0.0f);
    m_List->OnTap(nullptr, {});
    m_List->Update(0.0f);
    EXPECT_THAT(TakeEvents(), HasSubstr("msg 8 2 indicator OnTap indicator OnTap msg 8 1280 2 indicator OnHOMissTap "
                                         "indicator OnTap"));

    SetField(m_List, "Click count to punish", "1", "Advanced mode");
    SetField(m_List, "Punishment Time", "5");
    Miss(0.0f);
    ASSERT_TRUE(m_List->IsPunishing());
    HOJournal().clear();
    m_List->OnTap(m_Element, {});
    m_List->Update(0.0f);
    EXPECT_THAT(TakeJournal(), HasSubstr("msg 8 1280 2"));
}

TEST_F(HOInventoryTest, AMouseClickMissIsCountedButShowsNoIndicator)
{
    SetDifficulty(1);
    SetField(m_List, "Click time to punish", "0.5", "Advanced mode");
    m_List->OnClickAnywhere(m_Plain, {10.0f, 10.0f}, 1, 0);
    m_List->Update(0.0f);
    EXPECT_EQ(m_List->GetMissCount(), 1);
    EXPECT_THAT(TakeJournal(), Not(HasSubstr("indicator")));
    m_List->OnClickAnywhere(m_Plain, {10.0f, 10.0f}, 2, 0);
    m_List->Update(0.0f);
    EXPECT_EQ(m_List->GetMissCount(), 1) << "a right click is no miss";

    m_Project->m_Tap.m_MissTapInHO = false;
    m_List->OnTap(m_Plain, {});
    m_List->Update(0.0f);
    EXPECT_THAT(TakeJournal(), HasSubstr("indicator OnTap")) << "without the miss indicator the tap one shows";
}

TEST_F(HOInventoryTest, TheHUDClosesAtTheLastFindOnly)
{
    auto hud = Make<CHUD>("HUD", "CHUD");
    hud->OnLoad();
    hud->Activate();
    SetField(m_Scene, "FoundItems", "2");
    m_Scene->AddPendingItem();
    m_List->GetSizeMechanics()->OnItemFound();
    EXPECT_FALSE(hud->IsNoInput()) << "found 2, pending 1 of 5";
    SetField(m_Scene, "FoundItems", "3");
    m_Scene->AddPendingItem();
    m_List->GetSizeMechanics()->OnItemFound();
    EXPECT_TRUE(hud->IsNoInput()) << "found 3, pending 2 of 5";
}

TEST_F(HOInventoryTest, AFinishedSceneLeavesThroughTheBackSwitcherUnlessBuiltIntoItsLocation)
{
    CollectTypes();
    auto back = Make<CBackSwitcher>("Back", "CBackSwitcher", m_List);
    ASSERT_TRUE(back);
    SetField(m_Scene, "Built in location", "1");
    m_Scene->FindAllItems();
    EXPECT_FALSE(back->IsSwitchActive());
    EXPECT_FALSE(m_List->IsVisibleFlagSet());

    auto other = MakeScene("Other", 1);
    MakeItem("F", "F", other);
    other->OnLoad();
    other->StartHoGame();
    other->FindAllItems();
    EXPECT_TRUE(back->IsSwitchActive()) << "the finished scene leaves through the back switcher";
}

TEST_F(HOInventoryTest, TheListFadesAtThePaceOfItsLongestBehaviour)
{
    auto behaviours = Make<CHierarchyObject>("Open Behavior", "CHierarchyObject", m_List);
    for (const char* time : {"0.5", "2"}) {
        auto behaviour = Make<CHierarchyObject>(std::string("Fade") + time, "CInvOpenBehaviorColor", behaviours);
        SetField(behaviour, "Time", time);
    }
    m_List->OnLoad();
    EXPECT_FLOAT_EQ(m_List->GetOpenSpeed(), 0.5f);
    m_Map->StartObjects();
    m_List->HideList();
    m_List->Update(1.0f);
    EXPECT_FLOAT_EQ(m_List->GetOpenProgress(), 0.5f);
    EXPECT_TRUE(m_List->IsFading());
    m_List->Update(1.0f);
    EXPECT_FLOAT_EQ(m_List->GetOpenProgress(), 0.0f);
    EXPECT_FALSE(m_List->IsFading());
    m_List->ShowList();
    m_List->Update(3.0f);
    EXPECT_FLOAT_EQ(m_List->GetOpenProgress(), 1.0f);
    m_List->ShowList();
    EXPECT_FALSE(m_List->IsFading()) << "an open list does not fade in";
}

TEST_F(HOInventoryTest, LineSpacingsStayOrderedWithinZeroToOne)
{
    SetField(m_List, "Min line spacing", "0.9");
    std::shared_ptr<IProperty> max = m_List->FindProperty("Max line spacing", {});
    ASSERT_TRUE(max);
    float value = 0.0f;
    max->GetFloat(value);
    EXPECT_FLOAT_EQ(value, 0.9f);
    SetField(m_List, "Max line spacing", "2");
    max->GetFloat(value);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(HOInventoryTest, AnUngroupedPunishmentValueLoadsIntoExpertMode)
{
    bool whole = true;
    EXPECT_EQ(m_List->GetLegacyField("Click count to punish", "", whole),
              m_List->GetTypeInfo()->FindField("Click count to punish", "Expert mode"));
    EXPECT_EQ(m_List->GetLegacyField("Click time to punish", "", whole),
              m_List->GetTypeInfo()->FindField("Click time to punish", "Expert mode"));
}

TEST_F(HOInventoryTest, TheFirstListOfAKindAnswersAndExpiredListsAreSkipped)
{
    auto second = MakeList("Second");
    EXPECT_EQ(CHOInventory::FindByKey(false, false), m_List);
    second->PreloadResources(false);
    m_List->PreloadResources(false);
    EXPECT_EQ(CHOInventory::FindByKey(false, false), m_List) << "a list registered again keeps its first place";
    auto mini = MakeList("Mini", true);
    EXPECT_EQ(CHOInventory::FindByKey(true, false), mini);
    m_Map->RemoveObject(mini);
    mini.reset();
    m_Lists.pop_back();
    EXPECT_EQ(CHOInventory::FindByKey(true, false), nullptr);
}

} // namespace
} // namespace Kelvo::test
