#include "core/engine/Mesk.h"
#include "core/engine/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/ClassRegistration.h"
#include "tests/core/engine/CoreWithFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

// Stands in for the game's project class under its name when the game is not
// built into the program. A project is the root of its map.
class CProjectStandIn : public CHierarchyRoot
{
    KELVO_DECLARE_CLASS(CProjectStandIn, CHierarchyRoot)
};

const std::shared_ptr<CClassTypeInfo>& CProjectStandIn::GetStaticTypeInfo()
{
    static const std::shared_ptr<CClassTypeInfo> s_Type =
        Registration::MakeClassRecord<CProjectStandIn>("CProject", CLASS_FLAG_ROOT);
    return s_Type;
}

std::shared_ptr<CClassTypeInfo> CProjectStandIn::GetTypeInfo() const
{
    return GetStaticTypeInfo();
}

bool CProjectStandIn::DeclareClass(const std::shared_ptr<CClassTypeInfo>&)
{
    return true;
}

// The project class of the program: the game's when it is built in.
std::shared_ptr<CClassTypeInfo> ProjectClass()
{
    CollectTypes();
    if (std::shared_ptr<CClassTypeInfo> type = FindClassByName("CProject"))
        return type;
    const std::shared_ptr<CClassTypeInfo>& standIn = CProjectStandIn::GetStaticTypeInfo();
    CollectTypes();
    return standIn;
}

// Real maps; the map loader is a stand-in that notes what it was asked to
// read and fills the map with the test's content.
class LoadProject : public Test::CoreWithFiles
{
protected:
    LoadProject()
    {
        m_ProjectClass = ProjectClass();
        MeskFactories().m_CreateHierarchy = [this](bool flag) -> std::shared_ptr<IHierarchy> {
            std::shared_ptr<CHierarchy> map = CHierarchy::Create(flag);
            m_Maps.push_back(map);
            return map;
        };
        MeskFactories().m_LoadMapFile = [this](IHierarchy& map, const std::string& fileName, bool compiled) {
            m_Loads.push_back((compiled ? "compiled " : "source ") + fileName + " layer " +
                              std::to_string(map.GetLayerFlag()) + (map.IsEditorHierarchy() ? " editor" : ""));
            if (m_Content)
                m_Content(map);
        };
        MeskFactories().m_SetProjectOption = [this](CHierarchyObject& project, bool option) {
            m_ProjectOptions.emplace_back(&project, option);
        };
    }
    ~LoadProject() override
    {
        for (const std::shared_ptr<CHierarchyObject>& project : m_Projects)
            project->GetHierarchy()->Clear();
    }

    std::shared_ptr<CHierarchyObject> Load(const std::string& path, bool option = false, bool mapFlag = false)
    {
        std::shared_ptr<CHierarchyObject> project = m_Core.LoadProject(path, option, mapFlag);
        if (project)
            m_Projects.push_back(project);
        return project;
    }

    // A project root with a plain object and, when asked, a second project below it.
    std::function<void(IHierarchy&)> ProjectMap(bool secondProject = false)
    {
        return [this, secondProject](IHierarchy& map) {
            std::shared_ptr<CHierarchyObject> root = map.CreateObject("Project", m_ProjectClass, nullptr);
            std::shared_ptr<CHierarchyObject> level =
                map.CreateObject("Level", CHierarchyObject::GetStaticTypeInfo(), root);
            if (secondProject)
                map.CreateObject("Nested", m_ProjectClass, level);
        };
    }

    bool AllMapsReleased() const
    {
        for (const std::weak_ptr<CHierarchy>& map : m_Maps)
            if (!map.expired())
                return false;
        return true;
    }

    std::shared_ptr<CClassTypeInfo> m_ProjectClass;
    std::function<void(IHierarchy&)> m_Content;
    std::vector<std::weak_ptr<CHierarchy>> m_Maps;
    std::vector<std::string> m_Loads;
    std::vector<std::pair<CHierarchyObject*, bool>> m_ProjectOptions;
    std::vector<std::shared_ptr<CHierarchyObject>> m_Projects;
};

TEST_F(LoadProject, TheCompiledFormWinsWhenBothAreMapped)
{
    Data("vorlenta.meskproject", "source");
    Data("vorlenta.meskbinproj", "compiled");
    Start();
    m_Content = ProjectMap();

    std::shared_ptr<CHierarchyObject> project = Load("vorlenta.meskproject", true, false);
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->IsKindOfType(m_ProjectClass));
    EXPECT_EQ(project, project->GetHierarchy()->GetRoot());
    EXPECT_EQ(m_Loads, std::vector<std::string>{"compiled vorlenta.meskbinproj layer 1"});
    ASSERT_EQ(m_ProjectOptions.size(), 1u);
    EXPECT_EQ(m_ProjectOptions[0], std::make_pair(project.get(), true));
    // The project holds its map.
    EXPECT_FALSE(AllMapsReleased());
}

TEST_F(LoadProject, TheSourceFormLoadsWhenItIsAlone)
{
    Data("vorlenta.meskproject", "source");
    Start();
    m_Content = ProjectMap();

    ASSERT_TRUE(Load("vorlenta.meskproject", false, true));
    EXPECT_EQ(m_Loads, std::vector<std::string>{"source vorlenta.meskproject layer 0 editor"});
    ASSERT_EQ(m_ProjectOptions.size(), 1u);
    EXPECT_FALSE(m_ProjectOptions[0].second);
}

TEST_F(LoadProject, MapsThatAreNoSingleProjectGiveNothingAndAreReleased)
{
    Data("game.meskbinproj", "compiled");
    Start();

    // A second project somewhere below the root.
    m_Content = ProjectMap(true);
    EXPECT_FALSE(Load("game.meskproject"));
    EXPECT_EQ(m_Loads.back(), "compiled game.meskbinproj layer 0");

    // A root that is no project, with one project below it.
    m_Content = [this](IHierarchy& map) {
        std::shared_ptr<CHierarchyObject> level =
            map.CreateObject("Level", CHierarchyObject::GetStaticTypeInfo(), nullptr);
        map.CreateObject("Project", m_ProjectClass, level);
    };
    EXPECT_FALSE(Load("game.meskproject"));

    // A file the loader cannot read leaves the map empty.
    m_Content = nullptr;
    EXPECT_FALSE(Load("missing.meskproject"));
    EXPECT_EQ(m_Loads.back(), "source missing.meskproject layer 0");

    EXPECT_EQ(m_Maps.size(), 3u);
    EXPECT_TRUE(AllMapsReleased());
    EXPECT_TRUE(m_ProjectOptions.empty());
}

TEST_F(LoadProject, NamesTooShortForTheCompiledFormLoadNothing)
{
    Start();
    m_Content = ProjectMap();
    for (const char* path : {"", "a", "projec"})
        EXPECT_FALSE(Load(path)) << path;
    EXPECT_TRUE(m_Maps.empty());

    // Seven characters are just enough.
    EXPECT_TRUE(Load("project"));
    EXPECT_EQ(m_Loads.back(), "source project layer 0");
}

TEST_F(LoadProject, WithoutMapsOrFilesTheSourceFormIsAsked)
{
    m_Content = ProjectMap();
    MeskFactories().m_CreateHierarchy = nullptr;
    EXPECT_FALSE(Load("vorlenta.meskproject"));
    EXPECT_TRUE(m_Loads.empty());

    // No file system: nothing is known to be compiled.
    MeskFactories().m_CreateHierarchy = [](bool flag) -> std::shared_ptr<IHierarchy> {
        return CHierarchy::Create(flag);
    };
    EXPECT_TRUE(Load("vorlenta.meskproject"));
    EXPECT_EQ(m_Loads.back(), "source vorlenta.meskproject layer 0");
}

} // namespace
} // namespace Kelvo
