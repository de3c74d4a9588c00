// Project loading hands the layer it loaded the project on to the game's
// project, through what the project subsystem installs.
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/Project.h"
#include "game_module/Subsystems.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/support/InstalledSlots.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

class ProjectLoading : public Test::CoreWithFiles
{
protected:
    ProjectLoading()
    {
        CollectTypes();
        InstallSubsystems();
    }
    ~ProjectLoading() override { Kelvo::Test::ClearInstalledSlots(); }
};

TEST_F(ProjectLoading, TheProjectKeepsTheLayerItWasLoadedOn)
{
    std::shared_ptr<CHierarchy> source = CHierarchy::Create(false);
    ASSERT_TRUE(source->CreateObject("Demo", CProject::GetStaticTypeInfo(), nullptr));
    auto writer = std::make_shared<CMemoryStreamWriter>();
    ASSERT_TRUE(source->SaveXmlDocument(writer));
    source->Clear();
    Data("game.meskproject", std::string(writer->GetData().begin(), writer->GetData().end()));
    Start();

    for (const bool layer : {true, false}) {
        std::shared_ptr<CHierarchyObject> loaded = m_Core.LoadProject("game.meskproject", layer, false);
        auto* project = dynamic_cast<CProject*>(loaded.get());
        ASSERT_NE(project, nullptr) << layer;
        EXPECT_EQ(project->GetMapLayerFlag(), layer);
        EXPECT_EQ(loaded->GetHierarchy()->GetLayerFlag(), layer ? 1 : 0);
        loaded->GetHierarchy()->Clear();
    }
}

} // namespace
} // namespace Kelvo
