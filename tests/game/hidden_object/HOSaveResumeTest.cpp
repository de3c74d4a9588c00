// A hidden-object scene saved in the middle and loaded again: the project
// settles the map before it writes it (the running effects end, the scene is
// left), the map is written compiled and read into a new map of the same
// project, and entering that map resumes the scene with the selection it had.
#include "tests/game/hidden_object/HOEffectsTestSupport.h"

#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ChunkReader.h"
#include "game/hidden_object/HOFrog.h"
#include "platform/input/InputEvent.h"
#include "tests/support/MapForms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Kelvo::test {
namespace {

class HOSaveResumeTest : public HOEffectsTest
{
protected:
    void TearDown() override
    {
        if (m_Loaded) {
            m_Loaded->Deactivate();
            m_Loaded->Clear();
        }
        HOEffectsTest::TearDown();
    }
    // A scene of a key, a cup and a vase whose found items fly to the list.
    void StartWithFlights()
    {
        PrepareScene({"Key", "Cup", "Vase"});
        Refer(m_List, "Item found scenario", MakeEffectScenario("Found"));
        SetField(m_List, "Item fly to inventory", "1");
        for (const char* list : {"OnHOStart", "OnHOResume", "OnStarted", "OnHOStop", "OnFinished"})
            AddAction(m_Scene, list, list);
        AddAction(m_List, "OnHoFinished", "OnHoFinished");
        StartScene();
    }
    // What the project does before a save: the map's animations end and the
    // map is left.
    static void Settle(IHierarchy& map)
    {
        map.FinishAnimations(2);
        map.Deactivate();
        map.FinishAnimations(4);
    }
    // The map written compiled, then read into a new map of the same project;
    // the old map is gone as a loaded save replaces it. The scene's items
    // are found again by their names.
    void SaveAndLoad()
    {
        CHierarchy& saved = m_Loaded ? *m_Loaded : *m_Map;
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(saved, Kelvo::Test::EMapForm::Compiled);
        ASSERT_FALSE(bytes.empty());
        std::vector<std::string> names;
        for (const auto& item : m_Items)
            names.push_back(item->GetName());
        saved.Clear();
        m_Lists.clear();
        m_List.reset();
        m_Scene.reset();
        m_Items.clear();
        m_Loaded = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled, false, m_Project);
        m_List = std::dynamic_pointer_cast<CHOInventory>(m_Loaded->FindObjectByPath("List"));
        m_Scene = std::dynamic_pointer_cast<CHOInstance>(m_Loaded->FindObjectByPath("Scene2D.SceneRoot.Scene"));
        m_Area = std::dynamic_pointer_cast<CWidget>(m_Loaded->FindObjectByPath("List.Area"));
        ASSERT_TRUE(m_List && m_Scene && m_Area);
        m_Lists.push_back(m_List);
        for (const std::string& name : names) {
            m_Items.push_back(std::dynamic_pointer_cast<CHOItemBase>(m_Scene->FindChild(name)));
            ASSERT_TRUE(m_Items.back()) << name;
        }
    }
    CHierarchy& Map() { return m_Loaded ? *m_Loaded : *m_Map; }
    void Play(float seconds)
    {
        for (long frame = std::lround(seconds * 10.0f); frame > 0; --frame) {
            m_Input->ProcessInput(m_Loaded ? m_Loaded : m_Map);
            Map().Update(0.1f);
        }
    }
    // A frog scene whose found pieces fly to the list: one element of the
    // given number of pieces per entry, under groups "A", "B", ... of a
    // shelf; elements named by the entries' names (so that two may share a
    // short name); the pieces 100 x 100 in a row in the scene.
    void StartFrogs(const std::vector<std::pair<std::string, int>>& elements)
    {
        PrepareScene({}, true);
        int pieces = 0;
        for (const auto& element : elements)
            pieces += element.second;
        SetField(m_Scene, "HO Required Items count", std::to_string(pieces));
        Refer(m_List, "Item found scenario", MakeEffectScenario("Found"));
        SetField(m_List, "Item fly to inventory", "1");
        auto shelf = Make<CWidget>("Shelf", "CWidget");
        std::vector<std::shared_ptr<CHierarchyObject>> loaded;
        for (size_t k = 0; k < elements.size(); ++k) {
            auto group = Make<CWidget>(std::string(1, static_cast<char>('A' + k)), "CWidget", shelf);
            auto element = Make<CFrogElement>(elements[k].first, "CFrogElement", group);
            element->SetWidth(100.0f);
            element->SetHeight(50.0f);
            auto completed = Make<CPanel>("Done", "CPanel", element);
            Refer(element, "Completed image", completed);
            loaded.push_back(element);
            for (int j = 0; j < elements[k].second; ++j) {
                auto image = Make<CPanel>("Image" + std::to_string(j), "CPanel", element);
                image->SetPosition({10.0f * static_cast<float>(j), 5.0f});
                const size_t at = m_Items.size();
                auto frog = Make<CFrogItem>("P" + std::to_string(at), "CFrogItem", m_Scene);
                frog->SetPosition({150.0f * static_cast<float>(at), 400.0f});
                frog->SetWidth(100.0f);
                frog->SetHeight(100.0f);
                Refer(frog, "Frog element image", image);
                m_Items.push_back(frog);
            }
        }
        for (const auto& element : loaded)
            element->OnLoad();
        for (const auto& frog : m_Items)
            frog->OnLoad();
        StartScene();
    }
    // A click on the piece, then the frames of its flight.
    void ClickPiece(size_t piece, float seconds)
    {
        Click(m_Items[piece]->GetGlobalPosition() + vec2{50.0f, 50.0f}, MOUSE_LEFT);
        Play(seconds);
    }
    // The frog pieces anywhere in the map that no scene counts.
    size_t CopiesOfPieces()
    {
        std::vector<std::shared_ptr<CFrogItem>> pieces;
        Map().GetRoot()->CollectDescendants(pieces);
        return static_cast<size_t>(std::count_if(pieces.begin(), pieces.end(),
                                                 [](const auto& piece) { return !piece->GetHOInstance(); }));
    }

    std::shared_ptr<CHierarchy> m_Loaded;
};

TEST_F(HOSaveResumeTest, ASceneSavedWhileAnItemFliesResumesWithItsSelectionAndIsWon)
{
    StartWithFlights();
    ASSERT_EQ(m_Scene->GetRealItemsToFind(), 3);
    m_Items[0]->PickItem();
    Play(0.3f);
    ASSERT_FALSE(m_Items[0]->IsInInventory()) << "the key still flies";

    Settle(*m_Map);
    EXPECT_TRUE(m_Items[0]->IsInInventory()) << "settling ends the flight";
    EXPECT_EQ(m_Scene->GetFoundItems(), 1);
    EXPECT_EQ(m_Scene->GetPendingItems(), 0);
    EXPECT_FALSE(m_Scene->IsActive());
    EXPECT_TRUE(m_Scene->IsLaunchOnEnter());
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    HOJournal().clear();

    EXPECT_FALSE(m_Scene->IsActive());
    EXPECT_TRUE(m_Scene->IsLaunchOnEnter());
    EXPECT_EQ(m_Scene->GetFoundItems(), 1);
    EXPECT_TRUE(m_Items[0]->IsItemFound() && m_Items[0]->IsInInventory());
    m_Loaded->Activate();
    EXPECT_TRUE(m_Scene->IsActive()) << "entering the loaded map resumes the scene";
    EXPECT_FALSE(m_Scene->IsLaunchOnEnter());
    EXPECT_EQ(TakeEvents(), "msg 1 5 msg 3 5 OnHOResume OnStarted") << "a resume, not a first start";
    EXPECT_EQ(m_List->GetItems().size(), 3u) << "the stored selection comes back";
    EXPECT_EQ(m_Scene->GetRealItemsToFind(), 3);
    EXPECT_FALSE(m_Items[0]->IsVisibleFlagSet());

    m_Items[1]->PickItem();
    Play(1.5f);
    m_Items[2]->PickItem();
    Play(1.5f);
    EXPECT_EQ(m_Scene->GetFoundItems(), 3);
    EXPECT_FALSE(m_Scene->IsActive());
    EXPECT_THAT(TakeEvents(), ::testing::HasSubstr("OnHoFinished"));
}

// How a frog element shows its completion: the completed picture fades in,
// or the list's completion scenario plays on it.
struct SFrogCompletionCase
{
    const char* what;
    bool scenario;
};

class HOFrogSaveResumeTest : public HOSaveResumeTest, public ::testing::WithParamInterface<SFrogCompletionCase>
{
};

// Three frog elements of one piece each: two found, the game saved while the
// second piece flies and loaded: the completions that ended before the save
// count nothing again, and the scene is won only by the third piece.
TEST_P(HOFrogSaveResumeTest, ASceneSavedWhileAPieceFliesCountsOnlyWhatWasFound)
{
    StartFrogs({{"Bird", 1}, {"Fish", 1}, {"Leaf", 1}});
    if (GetParam().scenario)
        Refer(m_List, "Frog element completed scenario", MakeEffectScenario("Completed"));
    ClickPiece(0, 3.0f);
    ASSERT_EQ(m_Scene->GetFoundItems(), 1) << "the first element completed and counted";
    ClickPiece(1, 0.3f);
    ASSERT_FALSE(m_Items[1]->IsInInventory()) << "the second piece still flies";

    Settle(Map());
    EXPECT_EQ(m_Scene->GetFoundItems(), 2) << "settling ends the flight and the completion";
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    EXPECT_EQ(CopiesOfPieces(), 0u) << "no flying copy is saved";
    m_Loaded->Activate();
    Play(3.0f);
    EXPECT_EQ(m_Scene->GetFoundItems(), 2);
    EXPECT_TRUE(m_Scene->IsActive()) << "the third piece is still to be found";

    // Saved and loaded once more after everything settled.
    Settle(Map());
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    m_Loaded->Activate();
    Play(3.0f);
    EXPECT_EQ(m_Scene->GetFoundItems(), 2);
    EXPECT_TRUE(m_Scene->IsActive());

    ClickPiece(2, 3.0f);
    EXPECT_EQ(m_Scene->GetFoundItems(), 3);
    EXPECT_FALSE(m_Scene->IsActive()) << "the scene is won";
}

INSTANTIATE_TEST_SUITE_P(Completion, HOFrogSaveResumeTest,
                         ::testing::Values(SFrogCompletionCase{"Fade", false}, SFrogCompletionCase{"Scenario", true}),
                         [](const ::testing::TestParamInfo<SFrogCompletionCase>& info) {
                             return std::string(info.param.what);
                         });

// The copy of a found piece flies to the list and is gone when it arrives:
// it never becomes a piece of the element, and no copy stays over the
// completed picture.
TEST_F(HOSaveResumeTest, AFrogPiecesFlyingCopyIsNoPieceAndLeavesWhenItArrives)
{
    StartFrogs({{"Bird", 2}, {"Fish", 1}});
    auto element = std::dynamic_pointer_cast<CFrogItem>(m_Items[0])->GetFrogElement();
    ASSERT_TRUE(element);
    ClickPiece(0, 0.3f);
    EXPECT_EQ(CopiesOfPieces(), 1u) << "the copy flies";
    EXPECT_EQ(element->GetItems().size(), 2u);
    Play(1.0f);
    EXPECT_TRUE(m_Items[0]->IsInInventory());
    EXPECT_EQ(CopiesOfPieces(), 0u) << "the copy has arrived";
    ClickPiece(1, 3.0f);
    EXPECT_EQ(element->GetItems().size(), 2u);
    EXPECT_EQ(CopiesOfPieces(), 0u);
    EXPECT_EQ(m_Scene->GetFoundItems(), 2);
    EXPECT_TRUE(element->GetCompletedImage()->IsVisibleFlagSet());

    Settle(Map());
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    EXPECT_EQ(CopiesOfPieces(), 0u);
    m_Loaded->Activate();
    Play(1.0f);
    element = std::dynamic_pointer_cast<CFrogItem>(m_Items[0])->GetFrogElement();
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetItems().size(), 2u) << "an element of two pieces reads two";
    EXPECT_EQ(m_Scene->GetFoundItems(), 2);
    EXPECT_TRUE(m_Scene->IsActive()) << "the fish is still to be found";
}

// Two elements named alike under different groups: both go into the list,
// and what the list names them stays as it was at load, through a save and
// a load.
TEST_F(HOSaveResumeTest, FrogElementsSharingAShortNameBothEnterTheListAndKeepTheirListNames)
{
    StartFrogs({{"Bird", 1}, {"Bird", 1}});
    std::vector<std::string> listed;
    for (const auto& item : m_Items) {
        auto element = std::dynamic_pointer_cast<CFrogItem>(item)->GetFrogElement();
        ASSERT_TRUE(element);
        EXPECT_EQ(element->GetParent(), m_Area) << element->GetFullName();
        listed.push_back(item->GetHOItemName());
    }
    EXPECT_NE(listed[0], listed[1]);
    ClickPiece(0, 3.0f);
    EXPECT_EQ(m_Scene->GetFoundItems(), 1);

    Settle(Map());
    for (const auto& item : m_Items) {
        auto element = std::dynamic_pointer_cast<CFrogItem>(item)->GetFrogElement();
        EXPECT_NE(element->GetParent(), m_Area) << "leaving puts it back in its group";
        EXPECT_EQ(element->GetName(), "Bird");
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    m_Loaded->Activate();
    Play(1.0f);
    for (size_t k = 0; k < m_Items.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(m_Items[k]->GetHOItemName(), listed[k]);
        auto element = std::dynamic_pointer_cast<CFrogItem>(m_Items[k])->GetFrogElement();
        ASSERT_TRUE(element);
        EXPECT_EQ(element->GetParent(), m_Area);
    }
    ClickPiece(1, 3.0f);
    EXPECT_EQ(m_Scene->GetFoundItems(), 2);
    EXPECT_FALSE(m_Scene->IsActive()) << "the scene is won";
}

} // namespace
} // namespace Kelvo::test
