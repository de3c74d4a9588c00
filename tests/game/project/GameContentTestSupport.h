// A project with game contents over a real file system: map files written by
// the engine's writer into the game's folder, the profile manager of the
// profile tests, and a journal of the game events the contents post.
#pragma once

#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/CustomMapNodes.h"
#include "game/project/CutSceneNodes.h"
#include "game/project/GameContent.h"
#include "game/project/HierarchyNodes.h"
#include "game/project/Project.h"
#include "tests/game/project/profiles/ProfileTestSupport.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// Stands in for the project as the maps' message queue: journals each game
// event as "action/object kind/subject name/time".
class CEventJournalProject : public CHierarchyObject, public IProjectHook, public IProjectMessageQueue
{
public:
    bool IsGamePaused() override { return false; }
    std::shared_ptr<IProjectMessageQueue> GetMessageQueue() override { return m_Self.lock(); }
    std::shared_ptr<CHierarchyObject> FindTemplate(const std::string&) override { return {}; }
    std::shared_ptr<CHierarchyObject> FindTemplateForContent(const std::string&, int32_t) override { return {}; }
    void AddPendingObject(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnModalPushed(bool) override {}
    void OnModalStackChanged(bool) override {}
    void PostEvent(const SGameEvent& message) override
    {
        m_Events.push_back(std::to_string(message.Action) + "/" + std::to_string(message.ObjectKind) + "/" +
                           (message.Subject ? message.Subject->GetName() : "-") + "/" +
                           (message.TimeGiven ? std::to_string(message.Time) : "none"));
    }
    std::vector<std::string> Take() { return std::exchange(m_Events, {}); }

    std::weak_ptr<CEventJournalProject> m_Self;
    std::vector<std::string> m_Events;
};

class GameContentTest : public ProfilesTest
{
protected:
    GameContentTest()
    {
        EXPECT_TRUE(CollectTypes());
        WriteMap("kitchen.meskmap", {"Table"});
        WriteMap("hall.meskmap", {"HUDScene", "Door"});
        WriteMap("hud.meskmap", {"TopScene2D", "HUDScene", "Bar"});
        WriteMap("inventory.meskmap", {"Slots"});
        WriteMap("diary.meskmap", {"Pages"});
        WriteMap("menu.meskmap", {"Buttons"});
    }
    void SetUp() override
    {
        ProfilesTest::SetUp();
        MeskFactories().m_CreateHierarchy = [](bool editor) -> std::shared_ptr<IHierarchy> {
            return CHierarchy::Create(editor);
        };
        m_Project = std::dynamic_pointer_cast<CProject>(
            m_ProjectMap->CreateObject("Game", CProject::GetStaticTypeInfo(), nullptr));
        ASSERT_TRUE(m_Project);
        // The contents post their events through the map's project link.
        m_Journal->m_Self = m_Journal;
        m_ProjectMap->SetProject(m_Journal);
        m_Main = Node<CProject_GameContent>("Main", "CProject_GameContent", m_Project);
    }
    void TearDown() override
    {
        for (int32_t type = 0; type < 3; ++type)
            if (std::shared_ptr<CProject_GameContent> content = m_Project->GetGameContent(type))
                content->WaitForJobs();
        if (m_Main)
            m_Main->Unload();
        m_Project.reset();
        m_ProjectMap->Clear();
        ProfilesTest::TearDown();
    }

    // A source map whose root holds empty objects of those names; their ids
    // are kept by name in m_Ids.
    void WriteMap(const std::string& fileName, std::initializer_list<const char*> children)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        std::shared_ptr<CHierarchyObject> root = map->GetRoot();
        for (const char* child : children)
            m_Ids[child] = map->CreateObjectEx(child, "CHierarchyObject", root)->GetGUID();
        const std::vector<uint8_t> bytes = WriteMapForm(*map, EMapForm::Source);
        map->Clear();
        Data(fileName, std::string(bytes.begin(), bytes.end()));
    }

    template <class T>
    std::shared_ptr<T> Node(const std::string& name, const std::string& className,
                            const std::shared_ptr<CHierarchyObject>& parent, const std::string& fileName = {})
    {
        auto node = std::dynamic_pointer_cast<T>(m_ProjectMap->CreateObjectEx(name, className, parent));
        EXPECT_TRUE(node) << name;
        if (node && !fileName.empty())
            node->FindProperty("Filename", "")->SetString(fileName);
        return node;
    }
    static void SetInt(const std::shared_ptr<CHierarchyObject>& object, const char* field, int32_t value)
    {
        object->FindProperty(field, "")->SetInt(value);
    }
    static void SetBool(const std::shared_ptr<CHierarchyObject>& object, const char* field, bool value)
    {
        object->FindProperty(field, "")->SetBool(value);
    }
    // The names of the root's children in the map, in order.
    static std::vector<std::string> RootChildren(const std::shared_ptr<IHierarchy>& map)
    {
        std::vector<std::string> names;
        std::shared_ptr<CHierarchyObject> root = map ? map->GetRoot() : nullptr;
        for (int i = 0; root && i < root->GetChildCount(); ++i)
            names.push_back(root->GetChild(i)->GetName());
        return names;
    }
    // The active profile, made when there is none.
    std::shared_ptr<IProfile> Player()
    {
        if (!m_Manager->GetActiveProfile())
            m_Manager->CreateProfile("Anna");
        return m_Manager->GetActiveProfile();
    }

    std::map<std::string, MESK_GUID> m_Ids;
    std::shared_ptr<CHierarchy> m_ProjectMap = CHierarchy::Create(false);
    std::shared_ptr<CProject> m_Project;
    std::shared_ptr<CEventJournalProject> m_Journal = std::make_shared<CEventJournalProject>();
    std::shared_ptr<CProject_GameContent> m_Main;
};

} // namespace Kelvo::Test
