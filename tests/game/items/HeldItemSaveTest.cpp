// An item in the player's hand across a save and a load of the game's flow:
// the lever is picked in the room through the input queue, the player walks
// to the main menu (which saves) and enters the room again (which loads the
// save).
#include "core/reflection/GuidUtils.h"
#include "game/items/Inventory.h"
#include "game/items/Item.h"
#include "game/items/ItemObject.h"
#include "platform/input/LowLevelInput.h"
#include "platform/input/NewInput.h"
#include "tests/game/project/ProjectFlowTestSupport.h"
#include "widgets/input/WidgetInputFactories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace Kelvo::Test {
namespace {

class HeldItemSave : public ProjectFlowTest
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        ProjectFlowTest::SetUp();
        m_Menu = Node<CProject_Hierarchy>("Menu", "CProject_Hierarchy", m_Project, "heldmenu.meskmap");
        SetBool(m_Menu, "Is Main Menu", true);
        m_Room = Node<CProject_Hierarchy>("Room", "CProject_Location", m_Main, "heldroom.meskmap");
        Node<CProject_HUD>("HUD", "CProject_HUD", m_Main, "heldhud.meskmap");
        WriteFlowMap("heldmenu.meskmap", {{"Play", m_Room}});
        WriteBuiltMap("heldhud.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
            std::shared_ptr<CHierarchyObject> scene = map.CreateObjectEx("HUDScene", "CHierarchyObject2D", root);
            ASSERT_TRUE(scene);
            std::shared_ptr<CHierarchyObject> bag = map.CreateObjectEx("Bag", "CInventory", scene);
            ASSERT_TRUE(bag);
            ASSERT_TRUE(map.CreateObjectEx("Slot", "CInventorySlot", bag));
        });
        // The lever stands in the room, a static item the player carries to
        // where it is used.
        WriteBuiltMap("heldroom.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
            Refer(map.CreateObjectEx("ToMenu", "CHierarchySwitcher", root), "Target", m_Menu);
            auto stand = std::dynamic_pointer_cast<CItemObject>(map.CreateObjectEx("Stand", "CItemObject", root));
            ASSERT_TRUE(stand);
            stand->SetPosition(kLever - vec2{50.0f, 50.0f});
            stand->SetWidth(100.0f);
            stand->SetHeight(100.0f);
            std::shared_ptr<CHierarchyObject> lever = map.CreateObjectEx("Lever", "CItem", stand);
            ASSERT_TRUE(lever);
            lever->FindProperty("Collectable", "")->SetBool(false);
            std::dynamic_pointer_cast<CWidget>(lever)->SetNoInput(true);
            Refer(stand, "Item reference", lever);
        });
        m_Source->clientSize = {1024.0f, 768.0f};
        m_NewInput->SetLowLevelInputSource(m_Source);
        MeskServices().m_Input = m_NewInput;
    }
    void TearDown() override
    {
        m_NewInput->SetLowLevelInputSource(nullptr);
        ProjectFlowTest::TearDown();
    }

    void WriteBuiltMap(const std::string& fileName,
                       const std::function<void(CHierarchy&, const std::shared_ptr<CHierarchyObject>&)>& build)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        build(*map, map->GetRoot());
        const std::vector<uint8_t> bytes = WriteMapForm(*map, EMapForm::Source);
        map->Clear();
        Data(fileName, std::string(bytes.begin(), bytes.end()));
        m_FileSystem->RebuildFileMap(nullptr);
    }
    static void Refer(const std::shared_ptr<CHierarchyObject>& object, const char* field,
                      const std::shared_ptr<CHierarchyObject>& target)
    {
        ASSERT_TRUE(object && target) << field;
        object->FindProperty(field, "")->SetString(GuidToString(target->GetGUID()));
    }
    CLowLevelInput& Queue() { return *static_cast<CNewInput&>(*m_NewInput).GetQueue(); }
    void Click(const vec2& at)
    {
        Queue().OnMouseMove(at, 0);
        Frame();
        Queue().OnMouseDown(at, MOUSE_LEFT, 0);
        Frame();
        Queue().OnMouseUp(at, MOUSE_LEFT, 0);
        Frame();
    }
    // Into the room from the menu, as the player's "Play" does.
    void EnterRoom()
    {
        Activate("Play");
        Frame();
        ASSERT_EQ(CurrentName(), "Room");
        Frame();
    }
    // Out to the menu, which saves the game.
    void LeaveRoom()
    {
        Activate("ToMenu");
        Frame();
        ASSERT_EQ(CurrentName(), "Menu");
        ASSERT_TRUE(std::filesystem::exists(SaveFile("Save_01")));
    }
    std::shared_ptr<CItem> Lever() { return std::dynamic_pointer_cast<CItem>(Current("Stand.Lever")); }
    std::shared_ptr<CItemObject> Stand() { return std::dynamic_pointer_cast<CItemObject>(Current("Stand")); }

    const vec2 kLever{300.0f, 300.0f};
    std::shared_ptr<test::FakeSource> m_Source = std::make_shared<test::FakeSource>();
    std::shared_ptr<IInput> m_NewInput = CNewInput::Create();
    std::shared_ptr<CProject_Hierarchy> m_Menu;
    std::shared_ptr<CProject_Hierarchy> m_Room;
};

// Every save of the flow first lets go of the held item (the map is left
// with its animations finished), so the lever is back on its stand in the
// loaded game, where the player takes it again.
TEST_F(HeldItemSave, AStaticItemInTheHandWhenTheGameIsSavedIsBackOnItsStandAfterLoading)
{
    SetStart(m_Menu);
    Start();
    Player();
    EnterRoom();
    ASSERT_TRUE(CInventory::GetInstance());
    ASSERT_TRUE(Lever());
    Click(kLever);
    ASSERT_EQ(CInventory::GetInstance()->GetHeldCItem(), Lever()) << "the click takes the lever into the hand";
    ASSERT_FALSE(Stand()->IsVisibleFlagSet());

    LeaveRoom();
    EnterRoom();
    std::shared_ptr<CInventory> bag = CInventory::GetInstance();
    ASSERT_TRUE(bag);
    ASSERT_TRUE(Lever());
    EXPECT_FALSE(bag->GetHeldCItem());
    EXPECT_EQ(Lever()->GetObjectState(), ITEM_STATE_IN_WORLD);
    EXPECT_TRUE(Stand()->IsVisibleFlagSet()) << "the lever stands where the player found it";
    EXPECT_FALSE(Stand()->IsNoInput());
    Click(kLever);
    EXPECT_EQ(bag->GetHeldCItem(), Lever()) << "the player takes it again";
}

} // namespace
} // namespace Kelvo::Test
