#include "core/engine/IProjectMap.h"
#include "core/engine/Mesk.h"
#include "core/engine/MeskServices.h"
#include "core/reflection/ClassRegistration.h"
#include "core/reflection/RttiClass.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/core/reflection/TestClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

// Stands in for the game's project class under its name when the game is not
// built into the program.
class CProjectStandIn : public CRttiClass
{
    KELVO_DECLARE_CLASS(CProjectStandIn, CRttiClass)
};

const std::shared_ptr<CClassTypeInfo>& CProjectStandIn::GetStaticTypeInfo()
{
    static const std::shared_ptr<CClassTypeInfo> s_Type =
        Registration::MakeClassRecord<CProjectStandIn>("CProject", 0);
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
    if (std::shared_ptr<CClassTypeInfo> type = FindClassByName("CProject"))
        return type;
    const std::shared_ptr<CClassTypeInfo>& standIn = CProjectStandIn::GetStaticTypeInfo();
    CollectTypes();
    return standIn;
}

// A map whose content appears once a file is loaded into it; it notes what
// project loading asked of it.
class FakeProjectMap : public IProjectMap
{
public:
    void SetOption(bool option) override { m_Calls.push_back(std::string("option ") + (option ? "1" : "0")); }
    void LoadCompiled(const std::string& fileName) override { Load("compiled " + fileName); }
    void LoadSource(const std::string& fileName) override { Load("source " + fileName); }
    std::shared_ptr<CRttiClass> GetRoot() override { return m_Loaded ? m_Root : nullptr; }
    size_t CountObjectsOfClass(const std::shared_ptr<CClassTypeInfo>& type) override
    {
        if (!m_Loaded)
            return 0;
        return std::count_if(m_Objects.begin(), m_Objects.end(),
                             [&](const std::shared_ptr<CRttiClass>& object) { return object->IsKindOfType(type); });
    }

    std::shared_ptr<CRttiClass> m_Root;
    // The root included.
    std::vector<std::shared_ptr<CRttiClass>> m_Objects;
    std::vector<std::string> m_Calls;

private:
    void Load(const std::string& call)
    {
        m_Calls.push_back(call);
        m_Loaded = true;
    }

    bool m_Loaded = false;
};

class LoadProject : public Test::CoreWithFiles
{
protected:
    LoadProject()
    {
        Kelvo::Test::CollectTestTypes();
        MeskFactories().m_CreateProjectMap = [this](bool mapFlag) -> std::shared_ptr<IProjectMap> {
            m_MapFlags.push_back(mapFlag);
            return m_Map;
        };
        MeskFactories().m_SetProjectOption = [this](CRttiClass& project, bool option) {
            m_ProjectOptions.emplace_back(&project, option);
        };
    }

    std::shared_ptr<CRttiClass> Make(const std::shared_ptr<CClassTypeInfo>& type)
    {
        std::shared_ptr<CRttiClass> object = type->CreateInstance(nullptr, nullptr);
        EXPECT_TRUE(object);
        return object;
    }

    // A map of a project root with the given objects below it.
    void ProjectMap(std::vector<std::shared_ptr<CClassTypeInfo>> below = {})
    {
        m_Map->m_Root = Make(ProjectClass());
        m_Map->m_Objects = {m_Map->m_Root};
        for (const auto& type : below)
            m_Map->m_Objects.push_back(Make(type));
    }

    std::shared_ptr<FakeProjectMap> m_Map = std::make_shared<FakeProjectMap>();
    std::vector<bool> m_MapFlags;
    std::vector<std::pair<CRttiClass*, bool>> m_ProjectOptions;
};

TEST_F(LoadProject, TheCompiledFormWinsWhenBothAreMapped)
{
    Data("vorlenta.meskproject", "source");
    Data("vorlenta.meskbinproj", "compiled");
    Start();
    ProjectMap({Kelvo::Test::CTestOther::GetStaticTypeInfo()});

    std::shared_ptr<CRttiClass> project = m_Core.LoadProject("vorlenta.meskproject", true, false);
    EXPECT_EQ(project, m_Map->m_Root);
    EXPECT_EQ(m_Map->m_Calls, (std::vector<std::string>{"option 1", "compiled vorlenta.meskbinproj"}));
    EXPECT_EQ(m_MapFlags, std::vector<bool>{false});
    ASSERT_EQ(m_ProjectOptions.size(), 1u);
    EXPECT_EQ(m_ProjectOptions[0], std::make_pair(project.get(), true));
}

TEST_F(LoadProject, TheSourceFormLoadsWhenItIsAlone)
{
    Data("vorlenta.meskproject", "source");
    Start();
    ProjectMap();

    EXPECT_EQ(m_Core.LoadProject("vorlenta.meskproject", false, true), m_Map->m_Root);
    EXPECT_EQ(m_Map->m_Calls, (std::vector<std::string>{"option 0", "source vorlenta.meskproject"}));
    EXPECT_EQ(m_MapFlags, std::vector<bool>{true});
    ASSERT_EQ(m_ProjectOptions.size(), 1u);
    EXPECT_FALSE(m_ProjectOptions[0].second);
}

TEST_F(LoadProject, MapsThatAreNoSingleProjectGiveNothing)
{
    Data("game.meskbinproj", "compiled");
    Start();
    const std::shared_ptr<CClassTypeInfo> other = Kelvo::Test::CTestOther::GetStaticTypeInfo();

    // A second project somewhere below the root.
    ProjectMap({other, ProjectClass()});
    EXPECT_FALSE(m_Core.LoadProject("game.meskproject", false, false));
    EXPECT_EQ(m_Map->m_Calls.back(), "compiled game.meskbinproj");

    // A root that is no project, even with one project below it.
    m_Map = std::make_shared<FakeProjectMap>();
    m_Map->m_Root = Make(other);
    m_Map->m_Objects = {m_Map->m_Root, Make(ProjectClass())};
    EXPECT_FALSE(m_Core.LoadProject("game.meskproject", false, false));

    // A file that is not there leaves the map without a root.
    m_Map = std::make_shared<FakeProjectMap>();
    EXPECT_FALSE(m_Core.LoadProject("missing.meskproject", false, false));
    EXPECT_EQ(m_Map->m_Calls.back(), "source missing.meskproject");
    EXPECT_TRUE(m_ProjectOptions.empty());
}

TEST_F(LoadProject, NamesTooShortForTheCompiledFormLoadNothing)
{
    Start();
    ProjectMap();
    for (const char* path : {"", "a", "projec"})
        EXPECT_FALSE(m_Core.LoadProject(path, false, false)) << path;
    EXPECT_TRUE(m_MapFlags.empty());

    // Seven characters are just enough.
    EXPECT_EQ(m_Core.LoadProject("project", false, false), m_Map->m_Root);
    EXPECT_EQ(m_Map->m_Calls.back(), "source project");
}

TEST_F(LoadProject, WithoutMapsOrFilesTheSourceFormIsAsked)
{
    MeskFactories().m_CreateProjectMap = nullptr;
    EXPECT_FALSE(m_Core.LoadProject("vorlenta.meskproject", false, false));

    // No file system: nothing is known to be compiled.
    MeskFactories().m_CreateProjectMap = [this](bool) -> std::shared_ptr<IProjectMap> { return m_Map; };
    ProjectMap();
    EXPECT_EQ(m_Core.LoadProject("vorlenta.meskproject", false, false), m_Map->m_Root);
    EXPECT_EQ(m_Map->m_Calls.back(), "source vorlenta.meskproject");
}

} // namespace
} // namespace Kelvo
