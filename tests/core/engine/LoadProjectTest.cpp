#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/ClassDeclaration.h"
#include "tests/core/engine/CoreWithFiles.h"

#include <gtest/gtest.h>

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

bool CProjectStandIn::DeclareClass(CClassDeclaration<CProjectStandIn>&)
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

enum class EForm
{
    Source,
    Compiled,
};

// Project files written with the maps' own writers into the data folder, and
// loaded through the core with real maps.
class LoadProject : public Test::CoreWithFiles
{
protected:
    LoadProject()
    {
        m_ProjectClass = ProjectClass();
        MeskFactories().m_CreateHierarchy = [this](bool forEditor) -> std::shared_ptr<IHierarchy> {
            std::shared_ptr<CHierarchy> map = CHierarchy::Create(forEditor);
            m_Maps.push_back(map);
            return map;
        };
        MeskFactories().m_SetProjectOption = [this](CHierarchyObject& project, bool layer) {
            m_ProjectOptions.emplace_back(&project, layer);
        };
    }
    ~LoadProject() override
    {
        for (const std::weak_ptr<CHierarchy>& map : m_Maps)
            if (std::shared_ptr<CHierarchy> live = map.lock())
                live->Clear();
    }

    // A map whose root is the project (or a plain root) with one object named
    // after the form, and a second project below it when asked.
    void WriteMap(const std::string& fileName, EForm form, bool projectRoot = true, bool secondProject = false)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        std::shared_ptr<CHierarchyObject> root = projectRoot ? map->CreateObject("Project", m_ProjectClass, nullptr)
                                                             : map->GetRoot();
        std::shared_ptr<CHierarchyObject> marker = map->CreateObject(
            form == EForm::Source ? "FromSource" : "FromCompiled", CHierarchyObject::GetStaticTypeInfo(), root);
        if (secondProject)
            map->CreateObject("Nested", m_ProjectClass, marker);
        auto writer = std::make_shared<CMemoryStreamWriter>();
        EXPECT_TRUE(form == EForm::Source ? map->SaveXmlDocument(writer) : map->SaveBinary(writer));
        map->Clear();
        Data(fileName, std::string(writer->GetData().begin(), writer->GetData().end()));
    }

    // The name of the project's first child, which tells the form read.
    static std::string FormRead(const std::shared_ptr<CHierarchyObject>& project)
    {
        return project && project->GetChildCount() > 0 ? project->GetChild(0)->GetName() : "<none>";
    }

    bool AllMapsReleased() const
    {
        for (const std::weak_ptr<CHierarchy>& map : m_Maps)
            if (!map.expired())
                return false;
        return true;
    }

    std::shared_ptr<CClassTypeInfo> m_ProjectClass;
    std::vector<std::weak_ptr<CHierarchy>> m_Maps;
    std::vector<std::pair<CHierarchyObject*, bool>> m_ProjectOptions;
};

TEST_F(LoadProject, TheCompiledFormWinsWhenBothAreMapped)
{
    WriteMap("vorlenta.meskproject", EForm::Source);
    WriteMap("vorlenta.meskbinproj", EForm::Compiled);
    Start();

    std::shared_ptr<CHierarchyObject> project = m_Core.LoadProject("vorlenta.meskproject", true, false);
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->IsKindOfType(m_ProjectClass));
    EXPECT_EQ(FormRead(project), "FromCompiled");
    std::shared_ptr<IHierarchy> map = project->GetHierarchy();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->GetRoot(), project);
    EXPECT_EQ(map->GetLayerFlag(), 1);
    EXPECT_FALSE(map->IsEditorHierarchy());
    ASSERT_EQ(m_ProjectOptions.size(), 1u);
    EXPECT_EQ(m_ProjectOptions[0], std::make_pair(project.get(), true));
}

TEST_F(LoadProject, TheSourceFormLoadsWhenItIsAlone)
{
    WriteMap("vorlenta.meskproject", EForm::Source);
    Start();

    std::shared_ptr<CHierarchyObject> project = m_Core.LoadProject("vorlenta.meskproject", false, true);
    ASSERT_TRUE(project);
    EXPECT_EQ(FormRead(project), "FromSource");
    EXPECT_EQ(project->GetHierarchy()->GetLayerFlag(), 0);
    EXPECT_TRUE(project->GetHierarchy()->IsEditorHierarchy());
    ASSERT_EQ(m_ProjectOptions.size(), 1u);
    EXPECT_FALSE(m_ProjectOptions[0].second);

    // Without its map the project goes too.
    std::weak_ptr<CHierarchyObject> watch = project;
    project->GetHierarchy()->Clear();
    project.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(LoadProject, MapsThatAreNoSingleProjectGiveNothingAndAreReleased)
{
    WriteMap("nested.meskbinproj", EForm::Compiled, true, true);
    WriteMap("level.meskproject", EForm::Source, false, true);
    Data("broken.meskbinproj", "not a compiled map");
    Data("broken2.meskproject", "<HIERARCHY><OBJECT");
    Start();

    EXPECT_FALSE(m_Core.LoadProject("nested.meskproject", false, false));
    EXPECT_FALSE(m_Core.LoadProject("level.meskproject", false, false));
    EXPECT_FALSE(m_Core.LoadProject("broken.meskproject", false, false));
    EXPECT_FALSE(m_Core.LoadProject("broken2.meskproject", false, false));
    EXPECT_FALSE(m_Core.LoadProject("missing.meskproject", false, false));
    EXPECT_EQ(m_Maps.size(), 5u);
    EXPECT_TRUE(AllMapsReleased());
    EXPECT_TRUE(m_ProjectOptions.empty());
}

// A project file cut at any length, in either form, gives a project or
// nothing; what gives nothing releases its map.
TEST_F(LoadProject, AProjectFileCutAtAnyLengthGivesAProjectOrNothing)
{
    for (const EForm form : {EForm::Source, EForm::Compiled}) {
        const char* extension = form == EForm::Source ? ".meskproject" : ".meskbinproj";
        WriteMap(std::string("whole") + extension, form);
        const std::string whole = Kelvo::Test::TempFolder::Read(m_Folder / ("Game/whole" + std::string(extension)));
        ASSERT_GT(whole.size(), 0u);
        for (size_t length = 0; length < whole.size(); ++length)
            Data("cut" + std::to_string(length) + extension, whole.substr(0, length));
        Start();
        for (size_t length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE(std::string(extension) + " cut to " + std::to_string(length) + " bytes");
            m_Maps.clear();
            std::shared_ptr<CHierarchyObject> project =
                m_Core.LoadProject("cut" + std::to_string(length) + ".meskproject", false, false);
            if (project) {
                EXPECT_TRUE(project->IsKindOfType(m_ProjectClass));
                project->GetHierarchy()->Clear();
                continue;
            }
            EXPECT_TRUE(AllMapsReleased());
        }
        EXPECT_TRUE(m_Core.LoadProject(std::string("whole") + ".meskproject", false, false));
    }
}

TEST_F(LoadProject, NamesTooShortForTheCompiledFormLoadNothing)
{
    WriteMap("project", EForm::Source);
    Start();
    for (const char* path : {"", "a", "projec"})
        EXPECT_FALSE(m_Core.LoadProject(path, false, false)) << path;
    EXPECT_TRUE(m_Maps.empty());

    // Seven characters are just enough.
    EXPECT_EQ(FormRead(m_Core.LoadProject("project", false, false)), "FromSource");
}

TEST_F(LoadProject, WithoutAMapMakerNothingLoads)
{
    WriteMap("vorlenta.meskproject", EForm::Source);
    Start();
    MeskFactories().m_CreateHierarchy = nullptr;
    EXPECT_FALSE(m_Core.LoadProject("vorlenta.meskproject", false, false));
}

} // namespace
} // namespace Kelvo
