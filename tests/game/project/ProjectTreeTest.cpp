// The project's lookups over its tree: compiled map names, game-content
// membership, the maps loaded for nodes, their file names and templates with
// edition suffixes.
#include "core/reflection/Property.h"
#include "game/project/HierarchyNodes.h"
#include "game/project/Project.h"
#include "game/project/GameContent.h"
#include "tests/game/project/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

TEST(ProjectMapNames, OnlyASourceMapNameTurnsIntoItsCompiledName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a.meskmap", "a.meskbin"},
        {"Maps/Kitchen/kitchen.meskmap", "Maps/Kitchen/kitchen.meskbin"},
        {"Maps\\HALL.MESKMAP", "Maps\\HALL.MESKbin"},
        {"a.png", "a.png"},
        {"a.meskbin", "a.meskbin"},
        // ".meskmap" inside a name is no extension.
        {"a.meskmap.png", "a.meskmap.png"},
        {"meskmap", "meskmap"},
        {"", ""},
    };
    for (const auto& [name, compiled] : cases)
        EXPECT_EQ(CProject::GetCompiledMapName(name), compiled) << name;
}

// A project tree:
//   Game
//     Menu (map node)
//     Main (game content, type 0)
//       Act1 (group)
//         Street (group)
//           Kitchen (location)
//       Bonus (game content, type 1)
//         Cellar (location)
//     Extras (group)
//       Gallery (cut-scene)
class ProjectTree : public ProjectMapsTest
{
protected:
    void SetUp() override
    {
        ProjectMapsTest::SetUp();
        m_Menu = Node<CProject_Hierarchy>("Menu", "CProject_Hierarchy", m_Project);
        m_Main = Node<CProject_GameContent>("Main", "CProject_GameContent", m_Project);
        auto act = Node<CHierarchyObject>("Act1", "CProject_Group", m_Main);
        auto street = Node<CHierarchyObject>("Street", "CProject_Group", act);
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", street);
        m_Bonus = Node<CProject_GameContent>("Bonus", "CProject_GameContent", m_Main);
        m_Bonus->FindProperty("Content Type", "")->SetInt(1);
        m_Cellar = Node<CProject_Hierarchy>("Cellar", "CProject_Location", m_Bonus);
        m_Extras = Node<CHierarchyObject>("Extras", "CProject_Group", m_Project);
        m_Gallery = Node<CProject_Hierarchy>("Gallery", "CProject_CutScene", m_Extras);
    }

    template <class T>
    std::shared_ptr<T> Node(const std::string& name, const std::string& className,
                            const std::shared_ptr<CHierarchyObject>& parent)
    {
        auto node = std::dynamic_pointer_cast<T>(m_ProjectMap->CreateObjectEx(name, className, parent));
        EXPECT_TRUE(node) << name;
        return node;
    }

    std::shared_ptr<CProject_Hierarchy> m_Menu;
    std::shared_ptr<CProject_GameContent> m_Main;
    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::shared_ptr<CProject_GameContent> m_Bonus;
    std::shared_ptr<CProject_Hierarchy> m_Cellar;
    std::shared_ptr<CHierarchyObject> m_Extras;
    std::shared_ptr<CProject_Hierarchy> m_Gallery;
};

TEST_F(ProjectTree, ANodeLiesInTheNearestGameContentAboveIt)
{
    struct Case
    {
        std::shared_ptr<CHierarchyObject> node;
        std::shared_ptr<CProject_GameContent> content;
    };
    const Case cases[] = {
        {m_Kitchen, m_Main},  // two groups deep
        {m_Cellar, m_Bonus},  // the nearest content
        {m_Bonus, m_Main},    // a content nested in another
        {m_Main, nullptr},    // the content itself is not tested
        {m_Gallery, nullptr}, // a plain group is no content
        {m_Menu, nullptr},
        {m_Project, nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const std::string name = c.node ? c.node->GetName() : "none";
        EXPECT_EQ(CProject::FindGameContent(c.node), c.content) << name;
        EXPECT_EQ(CProject::IsInGameContent(c.node), c.content != nullptr) << name;
        EXPECT_EQ(CProject::HasGameContentAncestor(c.node), c.content != nullptr) << name;
    }
}

TEST_F(ProjectTree, TheMapNodesAreCollectedEachBeforeItsChildren)
{
    auto close = Node<CProject_Hierarchy>("CloseUp", "CProject_Zoom", m_Kitchen);
    std::vector<std::shared_ptr<CProject_Hierarchy>> nodes;
    CProject::CollectHierarchyNodes(m_Project, nodes);
    const std::vector<std::shared_ptr<CProject_Hierarchy>> expected = {m_Menu, m_Kitchen, close, m_Cellar, m_Gallery};
    EXPECT_EQ(nodes, expected);
    nodes.clear();
    CProject::CollectHierarchyNodes(nullptr, nodes);
    EXPECT_TRUE(nodes.empty());
}

TEST_F(ProjectTree, ANodesMapComesFromTheProjectOrFromItsGameContent)
{
    std::shared_ptr<CHierarchy> menu = NewMap();
    std::shared_ptr<CHierarchy> kitchen = NewMap();
    std::shared_ptr<CHierarchy> cellar = NewMap();
    m_Project->GetLoadedMaps().Entry(m_Menu).m_Map = menu;
    m_Main->GetMapTable().Entry(m_Kitchen).m_Map = kitchen;
    // The project's own entry wins over a content's.
    m_Project->GetLoadedMaps().Entry(m_Cellar).m_Map = cellar;
    m_Bonus->GetMapTable().Entry(m_Cellar).m_Map = kitchen;

    EXPECT_EQ(m_Project->GetHierarchyInstance(m_Menu), menu);
    EXPECT_EQ(m_Project->GetHierarchyInstance(m_Kitchen), kitchen);
    EXPECT_EQ(m_Project->GetHierarchyInstance(m_Cellar), cellar);
    // Nothing was loaded for these, and nothing is loaded now.
    EXPECT_EQ(m_Project->GetHierarchyInstance(m_Gallery), nullptr);
    EXPECT_EQ(m_Project->GetHierarchyInstance(m_Extras), nullptr) << "no map node";
    EXPECT_EQ(m_Project->GetHierarchyInstance(nullptr), nullptr);
    EXPECT_EQ(m_Project->GetLoadedMaps().GetSize(), 2u);
}

TEST_F(ProjectTree, AMapsFileNameIsFoundInTheProjectThenInTheLiveContents)
{
    std::shared_ptr<CHierarchy> menu = NewMap();
    std::shared_ptr<CHierarchy> kitchen = NewMap();
    std::shared_ptr<CHierarchy> cellar = NewMap();
    SMapTableRecord& menuEntry = m_Project->GetLoadedMaps().Entry(m_Menu);
    menuEntry.m_Map = menu;
    menuEntry.m_FileName = "menu.meskmap";
    SMapTableRecord& kitchenEntry = m_Main->GetMapTable().Entry(m_Kitchen);
    kitchenEntry.m_Map = kitchen;
    kitchenEntry.m_FileName = "kitchen.meskmap";
    SMapTableRecord& cellarEntry = m_Bonus->GetMapTable().Entry(m_Cellar);
    cellarEntry.m_Map = cellar;
    cellarEntry.m_FileName = "cellar.meskmap";

    EXPECT_EQ(m_Project->GetHierarchyFileName(menu), "menu.meskmap");
    // A content the project does not hold in a slot is not asked.
    EXPECT_EQ(m_Project->GetHierarchyFileName(kitchen), "Unknown HO");
    m_Project->SetGameContent(m_Main);
    m_Project->SetGameContent(m_Bonus);
    EXPECT_EQ(m_Project->GetGameContent(0), m_Main);
    EXPECT_EQ(m_Project->GetGameContent(1), m_Bonus);
    EXPECT_EQ(m_Project->GetHierarchyFileName(kitchen), "kitchen.meskmap");
    EXPECT_EQ(m_Project->GetHierarchyFileName(cellar), "cellar.meskmap");
    EXPECT_EQ(m_Project->GetHierarchyFileName(NewMap()), "Unknown HO");
    EXPECT_EQ(m_Project->GetHierarchyFileName(nullptr), "Unknown HO");
}

TEST_F(ProjectTree, AContentOfAnUnknownTypeTakesNoSlot)
{
    m_Bonus->FindProperty("Content Type", "")->SetInt(5);
    m_Project->SetGameContent(m_Bonus);
    for (int32_t type : {-1, 0, 1, 2, 3, 5})
        EXPECT_EQ(m_Project->GetGameContent(type), nullptr) << type;
    // A later content of a type replaces the earlier one.
    m_Bonus->FindProperty("Content Type", "")->SetInt(0);
    m_Project->SetGameContent(m_Main);
    m_Project->SetGameContent(m_Bonus);
    EXPECT_EQ(m_Project->GetGameContent(0), m_Bonus);
}

class ProjectTemplates : public ProjectMapsTest
{
protected:
    void SetUp() override
    {
        ProjectMapsTest::SetUp();
        m_Templates = NewMap();
        m_Root = m_Templates->CreateObject("Templates", CHierarchyRoot::GetStaticTypeInfo(), nullptr);
        for (const char* name : {"Chest", "Chest_SE", "Chest_CE", "Chest_Extras", "Lamp", "Lamp_Extras", "Box_SE",
                                 "Box_CE", "Key", "Set"})
            m_Templates->CreateObject(name, CHierarchyObject::GetStaticTypeInfo(), m_Root);
        auto set = m_Root->FindChild("Set");
        m_Templates->CreateObject("Cup_SE", CHierarchyObject::GetStaticTypeInfo(), set);
        m_Project->SetTemplatesHierarchy(m_Templates);
    }

    std::string Found(const std::string& name, int32_t type)
    {
        std::shared_ptr<CHierarchyObject> found = m_Project->FindTemplateForContent(name, type);
        return found ? found->GetName() : "none";
    }

    std::shared_ptr<CHierarchy> m_Templates;
    std::shared_ptr<CHierarchyObject> m_Root;
};

TEST_F(ProjectTemplates, EachContentTypeTriesItsEditionsVariantsDownToThePlainName)
{
    struct Case
    {
        const char* name;
        int32_t type;
        const char* found;
    };
    const Case cases[] = {
        {"Chest", 2, "Chest_Extras"}, {"Chest", 1, "Chest_CE"}, {"Chest", 0, "Chest_SE"}, {"Chest", 4, "Chest"},
        {"Chest", 3, "Chest"},        {"Chest", -1, "Chest"},
        // Type 1 never takes an extras variant.
        {"Lamp", 1, "Lamp"},          {"Lamp", 2, "Lamp_Extras"},
        // Without a plain template the lower editions still serve.
        {"Box", 2, "Box_CE"},         {"Box", 0, "Box_SE"}, {"Box", 4, "none"},
        {"Key", 2, "Key"},            {"Key", 0, "Key"},
        // Dotted paths take the suffix on their last name.
        {"Set.Cup", 1, "Cup_SE"},     {"Set.Cup", 4, "none"},
        {"Missing", 2, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(c.name, c.type), c.found) << c.name << " " << c.type;
}

TEST_F(ProjectTemplates, OutsideTheGameContentsOnlyThePlainNameServes)
{
    EXPECT_EQ(m_Project->GetCurrentContentType(), 4);
    ASSERT_TRUE(m_Project->FindTemplate("Chest"));
    EXPECT_EQ(m_Project->FindTemplate("Chest")->GetName(), "Chest");
    EXPECT_EQ(m_Project->FindTemplate("Box"), nullptr);

    m_Project->SetTemplatesHierarchy(nullptr);
    EXPECT_EQ(m_Project->FindTemplate("Chest"), nullptr);
    EXPECT_EQ(Found("Chest", 2), "none");
}

TEST_F(ProjectTemplates, MapsInsertCopiesOfTheTemplates)
{
    std::shared_ptr<CHierarchy> map = NewMap();
    auto root = map->CreateObject("Root", CHierarchyRoot::GetStaticTypeInfo(), nullptr);
    // Kind 5: the current content, here none.
    auto plain = map->InsertObjectDefault("Copy", "Chest", root);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetName(), "Copy");
    EXPECT_EQ(map->InsertObjectDefault("Copy2", "Box", root), nullptr);
    auto edition = map->InsertObject("Bonus", "Box", root, 1);
    ASSERT_TRUE(edition);
    EXPECT_EQ(edition->GetName(), "Bonus");
    EXPECT_EQ(edition->GetParent(), root);
    // The templates stay where they were.
    EXPECT_TRUE(m_Root->FindChild("Box_CE"));
    EXPECT_TRUE(m_Root->FindChild("Chest"));
}

} // namespace
} // namespace Kelvo
