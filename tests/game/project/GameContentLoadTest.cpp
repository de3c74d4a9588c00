// A game content's maps: the table built from its nodes, loading from the
// project files, the resume node and the HUD map, the game-started mark and
// the game events, play time, and releasing the content.
#include "tests/game/project/GameContentTestSupport.h"

#include "game/project/ZoomNode.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class ContentLoading : public GameContentTest
{
protected:
    void SetUp() override
    {
        GameContentTest::SetUp();
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "kitchen.meskmap");
        m_Hud = Node<CProject_HUD>("HUD", "CProject_HUD", m_Main, "hud.meskmap");
    }

    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::shared_ptr<CProject_HUD> m_Hud;
};

TEST_F(ContentLoading, TheTableListsTheMapNodesBelowTheContentButCloseUpsAndTheDiary)
{
    auto group = Node<CHierarchyObject>("Act1", "CProject_Group", m_Main);
    auto hall = Node<CProject_Hierarchy>("Hall", "CProject_Location", group, "hall.meskmap");
    auto closeUp = Node<CProject_Hierarchy>("CloseUp", "CProject_Zoom", m_Kitchen, "kitchen.meskmap");
    auto diary = Node<CProject_Hierarchy>("Diary", "CProject_Diary", m_Main, "diary.meskmap");
    auto unnamed = Node<CProject_Hierarchy>("Empty", "CProject_MiniGame", m_Main);
    m_Main->BuildMapTable();

    const CMapTable& table = m_Main->GetMapTable();
    EXPECT_EQ(table.GetSize(), 2u);
    for (const auto& node : {m_Kitchen, hall}) {
        const SMapTableRecord* record = table.Find(node);
        ASSERT_NE(record, nullptr) << node->GetName();
        EXPECT_TRUE(record->m_Listed);
        EXPECT_EQ(record->m_FileName, node->GetFileName());
        EXPECT_EQ(record->m_Map, nullptr);
    }
    for (const auto& node : {closeUp, diary, unnamed, std::static_pointer_cast<CProject_Hierarchy>(m_Hud)})
        EXPECT_EQ(table.Find(node), nullptr) << node->GetName();
    EXPECT_EQ(m_Main->GetHUDNode(), m_Hud);
    EXPECT_EQ(m_Main->GetHUDFileName(), "hud.meskmap");
}

TEST_F(ContentLoading, AHUDFileThatDoesNotExistIsNotKept)
{
    m_Hud->FindProperty("Filename", "")->SetString("missing.meskmap");
    m_Main->BuildMapTable();
    EXPECT_EQ(m_Main->GetHUDNode(), m_Hud);
    EXPECT_EQ(m_Main->GetHUDFileName(), "");
}

TEST_F(ContentLoading, TheMapThatHoldsTheHUDSceneIsWhereThePlayerResumes)
{
    auto hall = Node<CProject_Hierarchy>("Hall", "CProject_Location", m_Main, "hall.meskmap");
    m_Main->BuildMapTable();
    EXPECT_EQ(m_Main->Load(false), hall);

    EXPECT_TRUE(m_Main->IsLoaded());
    EXPECT_FLOAT_EQ(m_Main->GetProgress(), 1.0f);
    EXPECT_EQ(RootChildren(m_Main->GetMapFor(m_Kitchen)), std::vector<std::string>{"Table"});
    std::shared_ptr<IHierarchy> hallMap = m_Main->GetMapFor(hall);
    EXPECT_EQ(RootChildren(hallMap), (std::vector<std::string>{"HUDScene", "Door"}));
    ASSERT_TRUE(m_Main->GetHUDScene());
    EXPECT_EQ(m_Main->GetHUDScene()->GetHierarchy(), hallMap);
    // A HUD scene in a loaded map: the HUD file is not read.
    EXPECT_EQ(m_Main->GetHUDMap(), nullptr);
    EXPECT_EQ(m_Project->GetMapLayerFlag() ? 1 : 0, hallMap->GetLayerFlag());

    // Loaded already: the same node at once, nothing read again.
    EXPECT_EQ(m_Main->Load(true), hall);
    EXPECT_EQ(m_Main->GetMapFor(hall), hallMap);
}

TEST_F(ContentLoading, WithoutAHUDSceneInItsMapsTheContentBuildsTheHUDMapFromTheHUDFile)
{
    Node<CProject_Hierarchy>("Inventory", "CProject_Hierarchy", m_Hud, "inventory.meskmap");
    Node<CProject_Hierarchy>("Gone", "CProject_Hierarchy", m_Hud, "gone.meskmap");
    auto pages = Node<CProject_Hierarchy>("Pages", "CProject_Hierarchy", m_Hud, "diary.meskmap");
    // "Bar" of the HUD map, once it is loaded.
    pages->FindProperty("Target", "")->SetId(m_Ids["Bar"]);
    m_Main->BuildMapTable();
    EXPECT_EQ(m_Main->Load(false), nullptr);

    std::shared_ptr<IHierarchy> hud = m_Main->GetHUDMap();
    ASSERT_TRUE(hud);
    EXPECT_EQ(m_Main->GetHUDPath(), "hud.meskmap");
    // "TopScene2D" moved last among its siblings.
    EXPECT_EQ(RootChildren(hud), (std::vector<std::string>{"HUDScene", "Bar", "TopScene2D"}));
    std::shared_ptr<CHierarchyObject> scene = m_Main->GetHUDScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->GetHierarchy(), hud);
    // Without a "Target" a node's map loads under the HUD scene; a missing
    // file is skipped; with one, under the object it names.
    ASSERT_EQ(scene->GetChildCount(), 1);
    EXPECT_EQ(scene->GetChild(0)->GetName(), "Slots");
    std::shared_ptr<CHierarchyObject> bar = hud->FindObjectByPath("Bar");
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->GetChildCount(), 1);
    EXPECT_EQ(bar->GetChild(0)->GetName(), "Pages");

    // The project answers the HUD map while the content is current.
    EXPECT_EQ(m_Project->GetHUDScene(), nullptr);
    m_Project->SetCurrentGameContent(m_Main, true);
    EXPECT_EQ(m_Project->GetHUDScene(), hud);
}

TEST_F(ContentLoading, AHUDNodeWithoutAFileAndNoHUDSceneGiveNoHUD)
{
    m_Hud->FindProperty("Filename", "")->SetString("");
    m_Main->BuildMapTable();
    EXPECT_EQ(m_Main->Load(false), nullptr);
    EXPECT_EQ(m_Main->GetHUDMap(), nullptr);
    EXPECT_EQ(m_Main->GetHUDScene(), nullptr);
    m_Project->SetCurrentGameContent(m_Main, true);
    EXPECT_EQ(m_Project->GetHUDScene(), nullptr);
}

TEST_F(ContentLoading, AMissingMapFileLeavesAnEmptyMapThatStillCountsTowardsTheProgress)
{
    auto gone = Node<CProject_Hierarchy>("Gone", "CProject_Location", m_Main, "gone.meskmap");
    m_Main->BuildMapTable();
    m_Main->Load(false);
    ASSERT_TRUE(m_Main->GetMapFor(gone));
    EXPECT_TRUE(RootChildren(m_Main->GetMapFor(gone)).empty());
    EXPECT_FLOAT_EQ(m_Main->GetProgress(), 1.0f);
}

// --- The game-started mark, play time from the profile and the events ---

TEST_F(ContentLoading, TheFirstLoadStartsTheGameAndLaterLoadsOnlyEnter)
{
    std::shared_ptr<IProfile> player = Player();
    // What the profile stored before the game started counts for nothing.
    player->SetPlayedTime(0, 9000);
    m_Main->BuildMapTable();
    m_Main->Load(false);
    EXPECT_TRUE(player->IsGameStarted(0));
    EXPECT_EQ(m_Main->GetPlayTime(), 0u);
    EXPECT_EQ(player->GetPlayedTime(0), 0);
    EXPECT_EQ(m_Journal->Take(), (std::vector<std::string>{"1/4/Main/0.000000", "3/4/Main/0.000000"}));

    m_Main->Unload();
    EXPECT_EQ(m_Journal->Take(), std::vector<std::string>{"2/4/Main/none"});
    player->SetPlayedTime(0, 2500);
    m_Main->Load(false);
    EXPECT_EQ(m_Main->GetPlayTime(), 2500u);
    EXPECT_EQ(m_Journal->Take(), std::vector<std::string>{"1/4/Main/2.500000"});
}

TEST_F(ContentLoading, WithoutAProfileThePlayTimeStartsAtZeroAndOnlyEnterIsPosted)
{
    m_Main->BuildMapTable();
    m_Main->Load(true);
    EXPECT_EQ(m_Main->GetPlayTime(), 0u);
    EXPECT_EQ(m_Journal->Take(), std::vector<std::string>{"1/4/Main/0.000000"});
    EXPECT_EQ(m_Manager->GetActiveProfile(), nullptr);
}

TEST_F(ContentLoading, TheExtrasCountAsANewGameAtEveryLoad)
{
    SetInt(m_Main, "Content Type", 2);
    std::shared_ptr<IProfile> player = Player();
    for (int round = 0; round < 2; ++round) {
        m_Main->Load(false);
        EXPECT_EQ(m_Journal->Take(), (std::vector<std::string>{"1/4/Main/0.000000", "3/4/Main/0.000000"})) << round;
        m_Main->Unload();
        m_Journal->Take();
    }
}

TEST_F(ContentLoading, UnloadingAFinishedContentClearsTheMarkAndPostsFinishBeforeLeave)
{
    std::shared_ptr<IProfile> player = Player();
    m_Main->BuildMapTable();
    m_Main->Load(false);
    std::shared_ptr<IHierarchy> kitchen = m_Main->GetMapFor(m_Kitchen);
    m_Journal->Take();
    m_Main->MarkFinished();
    m_Main->Unload();

    EXPECT_FALSE(m_Main->IsLoaded());
    EXPECT_FALSE(m_Main->IsFinished());
    EXPECT_EQ(m_Main->GetMapFor(m_Kitchen), nullptr);
    EXPECT_TRUE(kitchen->IsEmpty());
    EXPECT_EQ(m_Main->GetHUDMap(), nullptr);
    EXPECT_EQ(m_Main->GetHUDScene(), nullptr);
    EXPECT_FLOAT_EQ(m_Main->GetProgress(), 0.0f);
    EXPECT_FALSE(player->IsGameStarted(0));
    EXPECT_EQ(m_Journal->Take(), (std::vector<std::string>{"4/4/Main/none", "2/4/Main/none"}));
}

TEST_F(ContentLoading, ReleasingTheCurrentContentUnloadsItOnlyWhenItWasLoadedBySwitching)
{
    m_Main->BuildMapTable();
    m_Main->Load(false);
    m_Project->SetCurrentGameContent(m_Main, false);
    m_Project->ReleaseGameContent();
    EXPECT_EQ(m_Project->GetCurrentGameContent(), m_Main);
    EXPECT_TRUE(m_Main->IsLoaded());

    m_Project->SetCurrentGameContent(m_Main, true);
    m_Project->ReleaseGameContent();
    EXPECT_EQ(m_Project->GetCurrentGameContent(), nullptr);
    EXPECT_FALSE(m_Project->IsContentLoaded());
    EXPECT_FALSE(m_Main->IsLoaded());
}

// --- Play time ---

TEST_F(ContentLoading, PlayTimeCountsOnlyForTheCurrentContentWhileTheWindowIsActive)
{
    auto bonus = Node<CProject_GameContent>("Bonus", "CProject_GameContent", m_Project);
    SetInt(bonus, "Content Type", 1);
    m_Main->SetTickReference(1000);
    m_Main->AdvancePlayTime(1400);
    EXPECT_EQ(m_Main->GetPlayTime(), 0u) << "not current";

    m_Project->SetCurrentGameContent(m_Main, true);
    m_Main->AdvancePlayTime(1500);
    EXPECT_EQ(m_Main->GetPlayTime(), 100u);
    EXPECT_EQ(m_Main->GetTickReference(), 1500u);

    m_Project->OnApplicationActivated(false);
    EXPECT_TRUE(m_Main->IsCountingOff());
    m_Main->AdvancePlayTime(2500);
    EXPECT_EQ(m_Main->GetPlayTime(), 100u) << "window inactive";
    EXPECT_TRUE(m_Project->TakeResetInput() == false);

    m_Project->OnApplicationActivated(true);
    EXPECT_FALSE(m_Main->IsCountingOff());
    EXPECT_TRUE(m_Project->TakeResetInput());
    const uint32_t resumed = m_Main->GetTickReference();
    m_Main->AdvancePlayTime(resumed + 40);
    EXPECT_EQ(m_Main->GetPlayTime(), 140u);

    m_Project->SetCurrentGameContent(bonus, true);
    m_Main->AdvancePlayTime(resumed + 1000);
    EXPECT_EQ(m_Main->GetPlayTime(), 140u) << "another content is current";
}

TEST_F(ContentLoading, PlayTimeSaturatesInsteadOfWrapping)
{
    m_Project->SetCurrentGameContent(m_Main, true);
    m_Main->SetPlayTime(CProject_GameContent::kMaxPlayTime - 10);
    m_Main->SetTickReference(4294967000u);
    // The tick count wraps; the difference still counts.
    m_Main->AdvancePlayTime(200);
    EXPECT_EQ(m_Main->GetPlayTime(), CProject_GameContent::kMaxPlayTime);
}

// --- The project's questions about contents ---

TEST_F(ContentLoading, TheContentTypeOfAnObjectIsThatOfTheContentItsNodeLiesIn)
{
    auto bonus = Node<CProject_GameContent>("Bonus", "CProject_GameContent", m_Project);
    SetInt(bonus, "Content Type", 1);
    auto cellar = Node<CProject_Hierarchy>("Cellar", "CProject_Location", bonus);
    auto menu = Node<CProject_Hierarchy>("Menu", "CProject_Hierarchy", m_Project);
    auto plain = Node<CHierarchyObject>("Plain", "CHierarchyObject", m_Main);
    const std::pair<std::shared_ptr<CHierarchyObject>, int32_t> cases[] = {
        {m_Kitchen, 0}, {cellar, 1}, {menu, 4}, {plain, 4}, {m_Main, 4}, {nullptr, 4},
    };
    for (const auto& [object, type] : cases)
        EXPECT_EQ(CProject::GetContentTypeOf(object), type) << (object ? object->GetName() : "none");

    int32_t type = -1;
    EXPECT_FALSE(m_Project->GetCurrentContentType(type));
    EXPECT_EQ(type, -1);
    m_Project->SetCurrentGameContent(bonus, true);
    EXPECT_TRUE(m_Project->GetCurrentContentType(type));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(m_Project->GetCurrentContentType(), 1);
}

} // namespace
} // namespace Kelvo::Test
