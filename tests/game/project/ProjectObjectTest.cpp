// The project object: its fields as a project file gives them, the current
// project and the map link, pause, forwarded objects, tap settings, the
// random seed and the switchers of the current map.
#include "core/base/Random.h"
#include "core/engine/Config.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/project/Project.h"
#include "game/project/SettingsNodes.h"
#include "tests/game/project/ProjectTestSupport.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// A switcher whose touch highlight the test sees.
class CHighlightedSwitcher : public CHierarchySwitcher
{
    KELVO_DECLARE_CLASS(CHighlightedSwitcher, CHierarchySwitcher)

public:
    void HideHint() override { ++m_Hidden; }
    bool IsActive() override { return m_Active; }

    int m_Hidden = 0;
    bool m_Active = true;
};

KELVO_REGISTER_CLASS(CHighlightedSwitcher, 0)

bool CHighlightedSwitcher::DeclareClass(CClassDeclaration<CHighlightedSwitcher>&)
{
    return true;
}

namespace {

std::string FieldText(CHierarchyObject& object, const std::string& name)
{
    std::shared_ptr<IProperty> property = object.FindProperty(name, "");
    EXPECT_TRUE(property) << name;
    return property ? property->GetText() : std::string();
}

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(ProjectFile, AProjectThatSetsNoFieldHasTheDefaults)
{
    CollectTypes();
    std::shared_ptr<CHierarchy> map = Kelvo::Test::ReadMapForm(
        Bytes("<HIERARCHY><OBJECT CLASSNAME=\"CProject\" GUID=\"7:0:0:0:0:0:0:0:0:0:1\" NAME=\"Game\"/></HIERARCHY>"),
        Kelvo::Test::EMapForm::Source);
    auto project = std::dynamic_pointer_cast<CProject>(map->GetRoot());
    ASSERT_TRUE(project);
    const std::pair<const char*, const char*> defaults[] = {
        {"Game name", "UNKNOWN_GAME_NAME"},
        {"Company name", "Orbanik"},
        {"Version", "0.1"},
        {"In Game Menu Class Name", "CInGameMenuDialog"},
        {"is_ce", "1"},
        {"Native Resolution", "1"},
        {"Survey", "0"},
        {"Widescreen Project", "0"},
        {"Default Credentials", "0"},
    };
    for (const auto& [name, text] : defaults)
        EXPECT_EQ(FieldText(*project, name), text) << name;
    EXPECT_EQ(project->GetGameName(), "UNKNOWN_GAME_NAME");
    EXPECT_EQ(project->GetCompanyName(), "Orbanik");
    EXPECT_EQ(project->GetInGameMenuClassName(), "CInGameMenuDialog");
    EXPECT_TRUE(project->IsCE());
    EXPECT_FALSE(project->GetStartupHierarchy());
    EXPECT_FALSE(project->GetCommonZoomScene());
    EXPECT_FALSE(project->IsGamePaused());
    map->Clear();
}

class ProjectObject : public ProjectMapsTest
{
};

TEST_F(ProjectObject, PausingSetsBothPauseBytes)
{
    EXPECT_FALSE(m_Project->IsPauseRequested());
    m_Project->PauseGame();
    EXPECT_TRUE(m_Project->IsGamePaused());
    EXPECT_TRUE(m_Project->IsPauseRequested());
    // The maps see it through what they ask of their project.
    auto* hook = dynamic_cast<IProjectHook*>(m_ProjectMap->GetProject().get());
    ASSERT_NE(hook, nullptr);
    EXPECT_TRUE(hook->IsGamePaused());
}

TEST_F(ProjectObject, TheProjectAttachedLastIsCurrentAndItsMapsProject)
{
    EXPECT_EQ(GetCurrentProject(), m_Project);
    EXPECT_EQ(m_ProjectMap->GetProject(), m_Project);

    std::shared_ptr<CHierarchy> other = CHierarchy::Create(false);
    auto second = std::dynamic_pointer_cast<CProject>(other->CreateObject("Other", CProject::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(second);
    EXPECT_EQ(GetCurrentProject(), second);
    EXPECT_EQ(m_ProjectMap->GetProject(), m_Project);
    other->Clear();
    second.reset();
    EXPECT_EQ(GetCurrentProject(), nullptr) << "the pointer is weak";
}

TEST_F(ProjectObject, ItsNodesFindItOnlyWhenTheRootIsExactlyAProject)
{
    auto node = m_ProjectMap->CreateObject("Node", FindClassByName("CProject_Location"), m_Project);
    ASSERT_TRUE(node);
    EXPECT_EQ(CProject::OfNode(*node), m_Project);
    EXPECT_EQ(CProject::OfNode(*m_Project), m_Project);

    std::shared_ptr<CHierarchy> map = NewMap();
    auto root = map->CreateObject("Root", CHierarchyRoot::GetStaticTypeInfo(), nullptr);
    auto stray = map->CreateObject("Node", FindClassByName("CProject_Location"), root);
    ASSERT_TRUE(stray);
    EXPECT_EQ(CProject::OfNode(*stray), nullptr);
    CHierarchyObject detached;
    EXPECT_EQ(CProject::OfNode(detached), nullptr);
}

TEST_F(ProjectObject, SavingIsDisabledUnlessTheConfigurationAsksForSaves)
{
    // Without an engine core nothing is read.
    EXPECT_FALSE(m_Project->IsSavingDisabled());
    struct Case
    {
        const char* value; // null: the key is absent
        bool disabled;
    };
    const Case cases[] = {{"1", false}, {"0", true}, {nullptr, true}};
    for (const Case& c : cases) {
        CMesk core;
        auto config = std::make_shared<CConfig>("/nonexistent/kelvo-project-object-test");
        if (c.value)
            config->SetString("USE_SAVE", c.value);
        MeskServices().m_Config = config;
        SetMeskInstance(&core);
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        auto project = std::dynamic_pointer_cast<CProject>(map->CreateObject("P", CProject::GetStaticTypeInfo(), nullptr));
        ASSERT_TRUE(project);
        EXPECT_EQ(project->IsSavingDisabled(), c.disabled) << (c.value ? c.value : "absent");
        map->Clear();
        SetMeskInstance(nullptr);
        MeskServices().m_Config.reset();
    }
}

TEST_F(ProjectObject, TheProjectIsNeverPicked)
{
    m_ProjectMap->CreateObject("Child", CHierarchyObject::GetStaticTypeInfo(), m_Project);
    bool found = true;
    EXPECT_EQ(m_Project->FindObjectAt({10.0f, 10.0f}, false, found), nullptr);
    EXPECT_FALSE(found);
}

TEST_F(ProjectObject, ObjectsForwardedByItsMapsAreKeptInOrder)
{
    std::shared_ptr<CHierarchy> map = NewMap();
    auto first = map->CreateObject("First", CHierarchyObject::GetStaticTypeInfo(), nullptr);
    auto second = map->CreateObject("Second", CHierarchyObject::GetStaticTypeInfo(), first);
    map->ForwardToProject(first);
    map->ForwardToProject(second);
    ASSERT_EQ(m_Project->GetForwardedObjects().size(), 2u);
    EXPECT_EQ(m_Project->GetForwardedObjects()[0].lock(), first);
    EXPECT_EQ(m_Project->GetForwardedObjects()[1].lock(), second);
}

TEST_F(ProjectObject, TheFirstLiveTapSettingsStay)
{
    auto type = CProject_TapSettings::GetStaticTypeInfo();
    auto first = std::dynamic_pointer_cast<CProject_TapSettings>(m_ProjectMap->CreateObject("A", type, m_Project));
    auto second = std::dynamic_pointer_cast<CProject_TapSettings>(m_ProjectMap->CreateObject("B", type, m_Project));
    EXPECT_EQ(m_Project->GetTapSettings(), nullptr);
    m_Project->SetTapSettings(first);
    m_Project->SetTapSettings(second);
    EXPECT_EQ(m_Project->GetTapSettings(), first);
    // Once the first has gone, another takes its place.
    m_ProjectMap->RemoveObject(first);
    first.reset();
    EXPECT_EQ(m_Project->GetTapSettings(), nullptr);
    m_Project->SetTapSettings(second);
    EXPECT_EQ(m_Project->GetTapSettings(), second);
}

TEST_F(ProjectObject, TheSeedGoesToTheReproducibleGenerator)
{
    EXPECT_TRUE(m_Project->SetRandomSeed(1234));
    EXPECT_EQ(GetEngineRandomSeed(), 1234);
    SetEngineRandomSeed(0);
}

TEST_F(ProjectObject, AGestureHidesTheHighlightsOfTheOtherActiveSwitchers)
{
    std::shared_ptr<CHierarchy> map = NewMap();
    auto root = map->CreateObject("Root", CHierarchyRoot::GetStaticTypeInfo(), nullptr);
    map->CreateObject("Other", CHierarchyObject::GetStaticTypeInfo(), root);
    std::vector<std::shared_ptr<CHighlightedSwitcher>> switchers;
    for (const char* name : {"Door", "Path", "Arrow"}) {
        switchers.push_back(std::dynamic_pointer_cast<CHighlightedSwitcher>(
            map->CreateObject(name, CHighlightedSwitcher::GetStaticTypeInfo(), root)));
        ASSERT_TRUE(switchers.back()) << name;
    }
    switchers[1]->FindProperty("Active", "")->SetBool(true);
    m_Project->CollectSwitchers(map);
    ASSERT_EQ(m_Project->GetSwitchers().size(), 3u);
    EXPECT_EQ(m_Project->GetSwitchers()[0].lock(), switchers[0]);
    EXPECT_FALSE(switchers[1]->IsSwitchActive()) << "a due switch met while collecting is cleared";

    switchers[2]->m_Active = false;
    m_Project->OnDragStart(switchers[0], nullptr);
    EXPECT_EQ(switchers[0]->m_Hidden, 0) << "the source keeps its highlight";
    EXPECT_EQ(switchers[1]->m_Hidden, 1);
    EXPECT_EQ(switchers[2]->m_Hidden, 0) << "inactive";
    m_Project->OnGesture(nullptr, nullptr);
    EXPECT_EQ(switchers[0]->m_Hidden, 1);
}

} // namespace
} // namespace Kelvo
