// Actions as a map runs them: written with the map writer, loaded through the
// project's flow, fired from the loaded map and carried on by real frames.
#include "logic/actions/DelayAction.h"
#include "game/objects/ActiveElement.h"
#include "logic/actions/ObjectStateActions.h"
#include "tests/game/project/ProjectFlowTestSupport.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class MapActionFrames : public ProjectFlowTest
{
protected:
    // root: Panel (widget), Holder/Wait (delay action) whose "Actions" list
    // holds a hide action aimed at Panel.
    void WriteDelayMap(float delay, bool looped)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        std::shared_ptr<CHierarchyObject> root = map->GetRoot();
        auto panel = std::dynamic_pointer_cast<CWidget>(map->CreateObjectEx("Panel", "CWidget", root));
        ASSERT_TRUE(panel);
        auto holder = map->CreateObjectEx("Holder", "CHierarchyObject", root);
        auto wait = map->CreateObjectEx("Wait", "CDelayAction", holder);
        ASSERT_TRUE(wait);
        wait->FindProperty("Delay", "")->SetFloat(delay);
        if (looped)
            wait->FindProperty("Looped", "")->SetBool(true);
        auto list = map->CreateObjectEx("Actions", "CHierarchyObject", wait);
        auto hide = std::dynamic_pointer_cast<CHideAction>(map->CreateObjectEx("HidePanel", "CHideAction", list));
        ASSERT_TRUE(hide);
        hide->m_Targets.push_back(reference_ptr<CWidget>(panel));
        const std::vector<uint8_t> bytes = WriteMapForm(*map, EMapForm::Source);
        map->Clear();
        Data("room.meskmap", std::string(bytes.begin(), bytes.end()));
        m_FileSystem->RebuildFileMap(nullptr);
    }
    std::shared_ptr<CHierarchyObject> Find(const std::string& path) const
    {
        std::shared_ptr<IHierarchy> map = m_Project->GetCurrentHierarchy();
        return map ? map->FindObjectByPath(path) : nullptr;
    }
};

TEST_F(MapActionFrames, DelayActionFiresItsListAfterItsDelayInFramesOfTheLoadedMap)
{
    WriteDelayMap(0.5f, false);
    SetStart(Node<CProject_Hierarchy>("Room", "CProject_Hierarchy", m_Project, "room.meskmap"));
    Start();
    auto panel = std::dynamic_pointer_cast<CWidget>(Find("Panel"));
    auto wait = std::dynamic_pointer_cast<CActionLogic>(Find("Holder.Wait"));
    ASSERT_TRUE(panel);
    ASSERT_TRUE(wait);
    Frame();
    ASSERT_TRUE(panel->IsVisibleInTree());

    ASSERT_TRUE(wait->Fire());
    for (int i = 0; i < 4; ++i)
        Frame(0.1);
    EXPECT_TRUE(panel->IsVisibleInTree()) << "0.4 s of 0.5 s";
    Frame(0.1);
    Frame(0.1);
    EXPECT_FALSE(panel->IsVisibleInTree()) << "the delay ran out in the map's frames";
}

TEST_F(MapActionFrames, APendingDelayIsSavedWithTheGameAndFiresAfterTheLoad)
{
    WriteDelayMap(0.5f, false);
    auto kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "room.meskmap");
    m_Main->BuildMapTable();
    Player();
    m_Main->Load(false);
    std::shared_ptr<IHierarchy> map = m_Main->GetMapFor(kitchen);
    ASSERT_TRUE(map);
    auto wait = std::dynamic_pointer_cast<CActionLogic>(map->FindObjectByPath("Holder.Wait"));
    ASSERT_TRUE(wait);
    ASSERT_TRUE(wait->Fire());
    map->Update(0.3f);
    ASSERT_TRUE(map->FindObjectByPath("Panel")->IsVisibleInTree());
    ASSERT_TRUE(m_Main->Save(false));

    m_Main->Unload();
    m_Main->Load(true);
    map = m_Main->GetMapFor(kitchen);
    ASSERT_TRUE(map);
    auto panel = map->FindObjectByPath("Panel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->IsVisibleInTree());
    map->Update(0.1f);
    EXPECT_TRUE(panel->IsVisibleInTree()) << "0.4 s of 0.5 s";
    map->Update(0.15f);
    EXPECT_FALSE(panel->IsVisibleInTree()) << "the rest of the delay ran after the load";
}

// Actions of a loaded map reach the game's own active element through their
// seams: its cursor type, its state, its input and its glimmering.
TEST_F(MapActionFrames, ActionsOfALoadedMapSteerTheGamesActiveElement)
{
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        std::shared_ptr<CHierarchyObject> root = map->GetRoot();
        auto door = std::dynamic_pointer_cast<CWidget>(map->CreateObjectEx("Door", "CActiveElement", root));
        ASSERT_TRUE(door);
        auto refer = [&](const char* name, const char* className,
                         const char* field) -> std::shared_ptr<CHierarchyObject> {
            auto action = map->CreateObjectEx(name, className, root);
            action->FindProperty(field, "")->SetId(door->GetGUID());
            return action;
        };
        refer("Cursor", "CChangeAETypeAction", "Active Element")->FindProperty("Cursor type", "")->SetString("Talk");
        refer("Default", "CSetStateAction", "Target");
        refer("Missing", "CSetStateAction", "Target")->FindProperty("State", "")->SetString("Missing");
        refer("NoGlimmer", "CToggleGlimmeringAction", "Target Object");
        auto off = std::dynamic_pointer_cast<CDeactivateAction>(map->CreateObjectEx("Off", "CDeactivateAction", root));
        auto on = std::dynamic_pointer_cast<CActivateAction>(map->CreateObjectEx("On", "CActivateAction", root));
        ASSERT_TRUE(off && on);
        off->m_Targets.push_back(reference_ptr<CWidget>(door));
        on->m_Targets.push_back(reference_ptr<CWidget>(door));
        const std::vector<uint8_t> bytes = WriteMapForm(*map, EMapForm::Source);
        map->Clear();
        Data("room.meskmap", std::string(bytes.begin(), bytes.end()));
        m_FileSystem->RebuildFileMap(nullptr);
    }
    SetStart(Node<CProject_Hierarchy>("Room", "CProject_Hierarchy", m_Project, "room.meskmap"));
    Start();
    Frame();
    auto door = std::dynamic_pointer_cast<CActiveElement>(Find("Door"));
    ASSERT_TRUE(door);
    auto fire = [&](const char* name) {
        auto action = std::dynamic_pointer_cast<CActionLogic>(Find(name));
        EXPECT_TRUE(action) << name;
        return action && action->Fire();
    };

    EXPECT_TRUE(fire("Cursor"));
    EXPECT_EQ(door->GetCursorType(), "Talk");
    EXPECT_TRUE(fire("Default"));
    EXPECT_EQ(door->GetCurrentState(), "Default");
    EXPECT_FALSE(fire("Missing")) << "a state the element lacks";
    EXPECT_TRUE(fire("NoGlimmer"));
    EXPECT_NE(door->GetObjectFlags() & OBJECT_FLAG_NO_GLIMMERING, 0u);
    EXPECT_TRUE(fire("Off"));
    EXPECT_FALSE(door->IsActive());
    EXPECT_TRUE(fire("On"));
    EXPECT_TRUE(door->IsActive());
}

} // namespace
} // namespace Kelvo::Test
