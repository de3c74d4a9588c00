// The texture information manager as engine creation makes it, over the
// engine's own file system in a temporary folder.
#include "core/base/Paths.h"
#include "core/base/Utf8.h"
#include "core/engine/EngineServices.h"
#include "core/engine/creation/MeskEngine.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/hierarchy/MapFileServices.h"
#include "resources/info/TextureInformationInstall.h"
#include "resources/info/TextureInformationManager.h"
#include "tests/resources/info/TextureInformationTestSupport.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowlessHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Kelvo::Test {
namespace {

class TextureInformationEngine : public ::testing::Test
{
protected:
    TextureInformationEngine()
    {
        InstallEngineServices();
        InstallMapFileServices();
        InstallTextureInformation();
        m_Folder.Write("engine.mesk", "<?xml version=\"1.0\"?>\n<CONFIGURATION>\n"
                                      "<OPTION NAME=\"FileSystem.NoPacks\">1</OPTION>\n</CONFIGURATION>\n");
        m_Folder.Write("Game/images/tree.png", "png");
        m_Folder.Write("Game/images/spare.jpg", "jpeg!");
        m_Folder.Write("Game/notes.txt", "text");
    }
    ~TextureInformationEngine() override
    {
        DestroyMeskEngine();
        ClearInstalledSlots();
        MeskServices() = SMeskServices();
    }

    TempFolder m_Folder;
    WindowlessHost m_Host;
    std::string m_ConfigBase = m_Folder / "engine";
    std::string m_RootPath = m_Folder / "Game";
};

TEST_F(TextureInformationEngine, CreationKeepsTheOneManagerWhichScansTheDataFolders)
{
    SMeskEngineRecord record;
    record.m_Host = &m_Host;
    record.m_ConfigFileName = m_ConfigBase.c_str();
    record.m_RootPaths = m_RootPath.c_str();
    IMesk* core = CreateMeskEngine(record);
    ASSERT_NE(core, nullptr);
    const std::shared_ptr<CTextureInformationManager> manager = core->GetTextureInformationManager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager, CTextureInformationManager::GetInstance());

    std::shared_ptr<IHierarchy> project = core->CreateHierarchy(true);
    ASSERT_TRUE(project);
    auto user = std::dynamic_pointer_cast<CTextureUser>(
        project->CreateObject("Splash", CTextureUser::GetStaticTypeInfo(), project->GetRoot()));
    ASSERT_TRUE(user);
    // The engine maps data files by their bare names.
    user->m_Image = "TREE.png";

    EXPECT_TRUE(manager->GatherTextureInformation(project));

    EXPECT_EQ(manager->GetTextureState("tree.png"), 0);
    EXPECT_EQ(manager->GetTextureState("spare.jpg"), 1);
    const TextureDescriptorPtr spare = manager->FindTexture("spare.jpg");
    ASSERT_TRUE(spare);
    EXPECT_EQ(spare->m_FileSize, 5);
    EXPECT_EQ(spare->m_Location, m_RootPath);

    manager->WriteUsedTextures(nullptr);
    // A relative folder lies beside the program.
    const std::filesystem::path dumps = std::filesystem::path(WideToUtf8(GetExecutableFolder())) / "dumps";
    std::stringstream text;
    text << std::ifstream(dumps / "texturesDump.html", std::ios::binary).rdbuf();
    std::error_code ignored;
    std::filesystem::remove(dumps / "texturesDump.html", ignored);
    std::filesystem::remove(dumps, ignored);
    EXPECT_NE(text.str().find("<ul><li>spare.jpg</li></ul>"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("<ul><li>tree.png</li></ul>"), std::string::npos) << text.str();
    project->Clear();
}

} // namespace
} // namespace Kelvo::Test
