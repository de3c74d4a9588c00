// The game's flow with a HUD whose inventory comes along into the room, and
// the player's pointer in the input service's real queue: the frames are the
// project's own.
#pragma once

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
#include <string>
#include <vector>

namespace Kelvo::Test {

class ItemFlowTest : public ProjectFlowTest
{
protected:
    using MapBuilder = std::function<void(CHierarchy&, const std::shared_ptr<CHierarchyObject>&)>;

    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    // The room's objects and the bar's beside the "Bag" inventory under the
    // HUD's scene come from the builders.
    void SetUpFlow(const MapBuilder& room, const MapBuilder& bar)
    {
        m_Menu = Node<CProject_Hierarchy>("Menu", "CProject_Hierarchy", m_Project, "flowmenu.meskmap");
        SetBool(m_Menu, "Is Main Menu", true);
        m_Room = Node<CProject_Hierarchy>("Room", "CProject_Location", m_Main, "flowroom.meskmap");
        Node<CProject_HUD>("HUD", "CProject_HUD", m_Main, "flowhud.meskmap");
        WriteFlowMap("flowmenu.meskmap", {{"Play", m_Room}});
        WriteBuiltMap("flowhud.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
            std::shared_ptr<CHierarchyObject> scene = map.CreateObjectEx("HUDScene", "CHierarchyObject2D", root);
            ASSERT_TRUE(scene);
            std::shared_ptr<CHierarchyObject> bag = map.CreateObjectEx("Bag", "CInventory", scene);
            ASSERT_TRUE(bag);
            bar(map, bag);
        });
        WriteBuiltMap("flowroom.meskmap", [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
            Refer(map.CreateObjectEx("ToMenu", "CHierarchySwitcher", root), "Target", m_Menu);
            room(map, root);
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

    // A widget of that class at the rectangle.
    static std::shared_ptr<CWidget> Place(CHierarchy& map, const std::shared_ptr<CHierarchyObject>& parent,
                                          const std::string& name, const std::string& className, const vec2& at,
                                          const vec2& size)
    {
        auto widget = std::dynamic_pointer_cast<CWidget>(map.CreateObjectEx(name, className, parent));
        EXPECT_TRUE(widget) << name;
        if (widget) {
            widget->SetPosition(at);
            widget->SetWidth(size.x);
            widget->SetHeight(size.y);
        }
        return widget;
    }
    // An item object at the rectangle showing a new item of that name.
    static std::shared_ptr<CItem> PlaceItem(CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root,
                                            const std::string& holder, const std::string& name, const vec2& at,
                                            bool collectable)
    {
        std::shared_ptr<CWidget> stand = Place(map, root, holder, "CItemObject", at, {100.0f, 100.0f});
        auto item = std::dynamic_pointer_cast<CItem>(map.CreateObjectEx(name, "CItem", stand));
        EXPECT_TRUE(stand && item) << name;
        if (!item)
            return nullptr;
        item->FindProperty("Collectable", "")->SetBool(collectable);
        item->SetNoInput(true);
        Refer(stand, "Item reference", item);
        return item;
    }

    CLowLevelInput& Queue() { return *static_cast<CNewInput&>(*m_NewInput).GetQueue(); }
    void PointAt(const vec2& at)
    {
        Queue().OnMouseMove(at, 0);
        Frame();
    }
    void Click(const vec2& at)
    {
        PointAt(at);
        Queue().OnMouseDown(at, MOUSE_LEFT, 0);
        Frame();
        Queue().OnMouseUp(at, MOUSE_LEFT, 0);
        Frame();
    }
    // Frames of 0.02 s over the seconds.
    void Frames(float seconds)
    {
        for (float spent = 0.0f; spent < seconds; spent += 0.02f)
            Frame(0.02);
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
    void StartInRoom()
    {
        SetStart(m_Menu);
        Start();
        Player();
        EnterRoom();
    }

    std::shared_ptr<test::FakeSource> m_Source = std::make_shared<test::FakeSource>();
    std::shared_ptr<IInput> m_NewInput = CNewInput::Create();
    std::shared_ptr<CProject_Hierarchy> m_Menu;
    std::shared_ptr<CProject_Hierarchy> m_Room;
};

} // namespace Kelvo::Test
