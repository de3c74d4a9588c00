// The node classes of the project tree: what each kind answers, a project
// file holding every kind loads whole, the dashboard node's registration and
// the classes' place in the start-up list.
#include "core/engine/creation/EngineClasses.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/IPlatformService.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/Property.h"
#include "game/project/CutSceneNodes.h"
#include "game/project/DashboardNode.h"
#include "game/project/HierarchyNodes.h"
#include "game/project/Project.h"
#include "game/project/GameContent.h"
#include "game/project/ProjectHooks.h"
#include "game/project/ZoomNode.h"
#include "tests/game/project/ProjectTestSupport.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

class ProjectNodes : public ProjectMapsTest
{
protected:
    std::shared_ptr<CHierarchyObject> Make(const std::string& name, const std::string& className,
                                           const std::shared_ptr<CHierarchyObject>& parent)
    {
        std::shared_ptr<CHierarchyObject> node = m_ProjectMap->CreateObjectEx(name, className, parent);
        EXPECT_TRUE(node) << name;
        return node;
    }
    static void Set(CHierarchyObject& object, const std::string& name, const std::string& text,
                    const std::string& group = "")
    {
        std::shared_ptr<IProperty> property = object.FindProperty(name, group);
        ASSERT_TRUE(property) << object.GetName() << "." << name;
        property->SetText(text);
    }
    static std::string Get(CHierarchyObject& object, const std::string& name, const std::string& group = "")
    {
        std::shared_ptr<IProperty> property = object.FindProperty(name, group);
        EXPECT_TRUE(property) << object.GetName() << "." << name;
        return property ? property->GetText() : std::string();
    }
};

TEST_F(ProjectNodes, EachKindAnswersForItsMap)
{
    auto location = std::dynamic_pointer_cast<CProject_Hierarchy>(Make("Hall", "CProject_Location", m_Project));
    auto zoom = std::dynamic_pointer_cast<CProject_Hierarchy>(Make("Desk", "CProject_Zoom", location));
    auto guide = std::dynamic_pointer_cast<CProject_Hierarchy>(Make("Guide", "CProject_StrategyGuide", m_Project));
    auto cutscene = std::dynamic_pointer_cast<CProject_Hierarchy>(Make("Intro", "CProject_CutScene", m_Project));
    ASSERT_TRUE(location && zoom && guide && cutscene);

    EXPECT_TRUE(location->IsInGameMenuEnabled());
    Set(*location, "Disable InGameMenu", "1", "Customize");
    EXPECT_FALSE(location->IsInGameMenuEnabled());
    EXPECT_TRUE(cutscene->IsInGameMenuEnabled()) << "only a location may refuse it";

    EXPECT_FALSE(zoom->GetZoomOption());
    Set(*zoom, "Use Own Res Group", "1");
    EXPECT_TRUE(zoom->GetZoomOption());
    EXPECT_FALSE(location->GetZoomOption());

    EXPECT_TRUE(guide->IsOverlay());
    EXPECT_FALSE(cutscene->IsOverlay());
    EXPECT_FALSE(location->IsOverlay());

    Set(*location, "Filename", "Maps/hall.meskmap");
    Set(*location, "Is Main Menu", "1");
    Set(*location, "No Res Group", "1");
    Set(*location, "CE_Only", "1", "Editor Only");
    EXPECT_EQ(location->GetFileName(), "Maps/hall.meskmap");
    EXPECT_TRUE(location->IsMainMenu());
    EXPECT_TRUE(location->IsNoResGroup());
    EXPECT_TRUE(location->IsCEOnly());
    EXPECT_FALSE(cutscene->IsMainMenu());
    EXPECT_FALSE(cutscene->IsCEOnly());

    auto group = std::dynamic_pointer_cast<CProject_Group>(Make("Bonus", "CProject_Group", m_Project));
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->IsCEOnly());
    Set(*group, "CE_Only", "1", "Editor Only");
    EXPECT_TRUE(group->IsCEOnly());
}

TEST_F(ProjectNodes, ANodeKnowsItsProjectOnlyInTheProjectsMap)
{
    auto node = std::dynamic_pointer_cast<CProject_Hierarchy>(Make("Hall", "CProject_Location", m_Project));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetContextObject(), m_Project);
    std::shared_ptr<CHierarchy> map = NewMap();
    auto root = map->CreateObject("Root", CHierarchyRoot::GetStaticTypeInfo(), nullptr);
    auto stray = std::dynamic_pointer_cast<CProject_Hierarchy>(map->CreateObjectEx("Hall", "CProject_Location", root));
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->GetContextObject(), nullptr);
}

// A project file with a node of every kind, the way the editor writes one.
class ProjectFile : public ProjectNodes, public ::testing::WithParamInterface<Kelvo::Test::EMapForm>
{
};

TEST_P(ProjectFile, ATreeOfEveryNodeKindLoadsWhole)
{
    const std::pair<const char*, const char*> kinds[] = {
        {"Main", "CProject_GameContent"},      {"Hall", "CProject_Location"},
        {"Desk", "CProject_Zoom"},             {"Seek", "CProject_HOGame"},
        {"Puzzle", "CProject_MiniGame"},       {"Items", "CProject_Items"},
        {"Diary", "CProject_Diary"},           {"Templates", "CProject_Templates"},
        {"Splash", "CProject_StartupMap"},     {"Dashboard", "CProject_Dashboard"},
        {"Intro", "CProject_CutScene"},        {"Loading", "CProject_CutSceneWorkingThread"},
        {"Guide", "CProject_StrategyGuide"},   {"Dialogs", "CProject_Dialogs"},
        {"Menu", "CProject_InGameMenu"},       {"HUD", "CProject_HUD"},
        {"Minigame", "CProject_CustomMap"},    {"Achievements", "CProject_Achievements"},
        {"Settings", "CProject_Settings"},     {"Taps", "CProject_TapSettings"},
        {"Porting", "CProject_PortingSettings"}, {"Group", "CProject_Group"},
        {"Plain", "CProject_Hierarchy"},
    };
    for (const auto& [name, className] : kinds)
        Make(name, className, m_Project);
    auto main = m_Project->FindChild("Main");
    auto hall = m_Project->FindChild("Hall");
    auto porting = m_Project->FindChild("Porting");
    ASSERT_TRUE(main && hall && porting);
    ASSERT_TRUE(m_ProjectMap->MoveObject(hall, main, false));
    auto binding = Make("Platform Groups Map_1", "CPlatformGroupBinding", porting);
    ASSERT_TRUE(binding);

    Set(*m_Project, "StartUp Hierarchy", GuidToString(hall->GetGUID()));
    Set(*m_Project, "Game name", "Vorlenta");
    Set(*m_Project, "Native Resolution", "2");
    Set(*m_Project, "is_ce", "0");
    Set(*main, "Content Type", "1");
    Set(*hall, "Filename", "Maps/hall.meskmap");
    Set(*hall, "Cheat", "hall");
    Set(*hall, "Zoom Root", GuidToString(hall->GetGUID()));
    Set(*hall, "Disable InGameMenu", "1", "Customize");
    Set(*m_Project->FindChild("Loading"), "Content", GuidToString(main->GetGUID()));
    Set(*m_Project->FindChild("Loading"), "Job Type", "1");
    Set(*m_Project->FindChild("Taps"), "Miss Tap Count In Game", "4");
    Set(*m_Project->FindChild("Desk"), "Use Own Res Group", "1");
    Set(*m_Project->FindChild("Achievements"), "Primary Type", "3");
    Set(*m_Project->FindChild("Dialogs"), "Content Type", "2");
    Set(*binding, "Platform", "windows");
    Set(*binding, "Groups", "desktop,pc");

    const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_ProjectMap, GetParam());
    ASSERT_FALSE(bytes.empty());
    // Nothing of the written tree may live on when it is read: the ids would clash.
    m_Project.reset();
    main.reset();
    hall.reset();
    porting.reset();
    binding.reset();
    m_ProjectMap->Clear();
    m_ProjectMap = Kelvo::Test::ReadMapForm(bytes, GetParam());

    m_Project = std::dynamic_pointer_cast<CProject>(m_ProjectMap->GetRoot());
    ASSERT_TRUE(m_Project);
    for (const auto& [name, className] : kinds) {
        if (std::string(name) == "Hall")
            continue;
        std::shared_ptr<CHierarchyObject> node = m_Project->FindChild(name);
        ASSERT_TRUE(node) << name;
        EXPECT_EQ(node->GetClassName(), className) << name;
    }
    main = m_Project->FindChild("Main");
    auto loadedHall = std::dynamic_pointer_cast<CProject_Location>(main->FindChild("Hall"));
    ASSERT_TRUE(loadedHall);
    EXPECT_EQ(m_Project->GetStartupHierarchy(), loadedHall);
    EXPECT_EQ(m_Project->GetGameName(), "Vorlenta");
    EXPECT_EQ(Get(*m_Project, "Native Resolution"), "2");
    EXPECT_FALSE(m_Project->IsCE());
    EXPECT_EQ(std::dynamic_pointer_cast<CProject_GameContent>(main)->GetContentType(), 1);
    EXPECT_EQ(loadedHall->GetFileName(), "Maps/hall.meskmap");
    EXPECT_EQ(loadedHall->GetCheat(), "hall");
    EXPECT_EQ(loadedHall->GetZoomRoot(), loadedHall);
    EXPECT_FALSE(loadedHall->IsInGameMenuEnabled());
    auto loading = std::dynamic_pointer_cast<CProject_CutSceneWorkingThread>(m_Project->FindChild("Loading"));
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->GetContent(), main);
    EXPECT_EQ(loading->GetJobType(), 1);
    EXPECT_EQ(Get(*m_Project->FindChild("Taps"), "Miss Tap Count In Game"), "4");
    EXPECT_EQ(Get(*m_Project->FindChild("Taps"), "Tap In Game"), "1") << "a default kept";
    EXPECT_TRUE(std::dynamic_pointer_cast<CProject_Zoom>(m_Project->FindChild("Desk"))->GetZoomOption());
    EXPECT_EQ(Get(*m_Project->FindChild("Achievements"), "Primary Type"), "3");
    EXPECT_EQ(Get(*m_Project->FindChild("Dialogs"), "Content Type"), "2");
    auto loadedBinding = m_Project->FindChild("Porting")->FindChild("Platform Groups Map_1");
    ASSERT_TRUE(loadedBinding);
    EXPECT_EQ(Get(*loadedBinding, "Platform"), "windows");
    EXPECT_EQ(Get(*loadedBinding, "Groups"), "desktop,pc");
    // The loaded project is the current one and its map's project.
    EXPECT_EQ(GetCurrentProject(), m_Project);
    EXPECT_EQ(m_ProjectMap->GetProject(), m_Project);
}

INSTANTIATE_TEST_SUITE_P(Forms, ProjectFile, ::testing::Values(Kelvo::Test::EMapForm::Source, Kelvo::Test::EMapForm::Compiled));

// The platform's dashboard, journalling what the node hands it.
class CFakeDashboard : public IPlatformDashboard
{
public:
    void SetLeaveGameCallback(std::function<void()> callback) override
    {
        m_Callback = std::move(callback);
        ++m_Sets;
    }

    std::function<void()> m_Callback;
    int m_Sets = 0;
};

class CFakePlatform : public IPlatformService
{
public:
    std::shared_ptr<IPlatformDashboard> GetDashboard() override { return m_Dashboard; }

    std::shared_ptr<CFakeDashboard> m_Dashboard = std::make_shared<CFakeDashboard>();
};

TEST_F(ProjectNodes, TheDashboardNodeRegistersWhileItLives)
{
    CMesk core;
    SetMeskInstance(&core);
    auto platform = std::make_shared<CFakePlatform>();
    core.SetPlatformService(platform);
    CFakeDashboard& dashboard = *platform->m_Dashboard;

    // Made by code, the node's resources are preloaded at once, not from a file.
    auto node = std::dynamic_pointer_cast<CProject_Dashboard>(Make("Dashboard", "CProject_Dashboard", m_Project));
    ASSERT_TRUE(node);
    EXPECT_EQ(dashboard.m_Sets, 1);
    ASSERT_TRUE(dashboard.m_Callback);
    node->PreloadResources(true);
    EXPECT_EQ(dashboard.m_Sets, 1) << "a preload from the file waits for the load";
    node->OnLoad();
    EXPECT_EQ(dashboard.m_Sets, 2) << "a new callable replaces the old";
    ASSERT_TRUE(dashboard.m_Callback);
    // The platform may call it; the project leaves for the main menu.
    dashboard.m_Callback();

    m_ProjectMap->RemoveObject(node);
    EXPECT_EQ(dashboard.m_Sets, 3);
    EXPECT_FALSE(dashboard.m_Callback) << "removed, the node registers none";
    node.reset();

    // Without platform services nothing is registered anywhere.
    core.SetPlatformService(nullptr);
    auto other = std::dynamic_pointer_cast<CProject_Dashboard>(Make("Other", "CProject_Dashboard", m_Project));
    ASSERT_TRUE(other);
    other->OnLoad();
    EXPECT_EQ(dashboard.m_Sets, 3);
    EXPECT_FALSE(dashboard.m_Callback);
    SetMeskInstance(nullptr);
}

TEST(ProjectInstall, TheTreeClassesJoinTheStartUpListOnce)
{
    InstallProjectHooks();
    InstallProjectHooks();
    Kelvo::Test::ClearInstalledSlots();
    const std::vector<TypeRecordAccessor>& list = GetEngineClassList();
    auto count = [&](const std::string& name) {
        return std::count_if(list.begin(), list.end(),
                             [&](TypeRecordAccessor accessor) { return accessor()->GetName() == name; });
    };
    for (const char* name :
         {"CProject", "CProject_Achievements", "CProject_CutScene", "CProject_StartupMap",
          "CProject_CutSceneWorkingThread", "CProject_CustomMap", "CProject_Group", "CProject_GameContent",
          "CProject_Hierarchy", "CProject_HOGame", "CProject_HUD", "CProject_InGameMenu", "CProject_Location",
          "CProject_Items", "CProject_MiniGame", "CProject_ResourcesRoot", "CProject_Resources",
          "CProject_TextureResources", "CProject_TextureResourcesUsed", "CProject_TextureResourcesUnused",
          "CProject_Resource", "CProject_TextureResource", "CProject_FontResource", "CProject_SoundResource",
          "CProject_VideoResource", "CProject_Zoom", "CProject_Diary", "CProject_PortingSettings",
          "CProject_StrategyGuide", "CProject_Dialogs", "CProject_Templates", "CProject_TapSettings",
          "CProject_Settings", "CProject_Dashboard"})
        EXPECT_EQ(count(name), 1) << name;
    // Not in the start-up order: registered by its static initialiser only.
    EXPECT_EQ(count("CPlatformGroupBinding"), 0);
    EXPECT_TRUE(FindClassByName("CPlatformGroupBinding"));
}

} // namespace
} // namespace Kelvo
