#include "core/filesystem/FileSystem.h"
#include "logic/actions/SoundtrackAction.h"
#include "tests/core/filesystem/FileSystemTestHost.h"
#include "tests/logic/actions/SoundTestDoubles.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>

namespace Kelvo::Test {
namespace {

TEST(SoundtrackCopyName, CustomNameTakesTheExtensionOfTheFileNamePart)
{
    const struct
    {
        const char* path;
        const char* custom;
        const char* name;
    } cases[] = {
        {"Music/theme.ogg", "Theme", "Theme.ogg"},
        {"Music/theme", "Theme", "Theme."},
        {"Music.old/theme", "Theme", "Theme."},
        {"Music.old\\theme", "Theme", "Theme."},
        {"Music\\theme.mp3.ogg", "Theme", "Theme.ogg"},
        {"theme.ogg", "Theme", "Theme.ogg"},
        {"theme.", "Theme", "Theme."},
        {"Music/theme.ogg", "", ""},
        {"", "Theme", "Theme."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundtrackCopyName(c.path, c.custom), c.name) << c.path << " " << c.custom;
}

// The real file system over a game folder, with the user's folders in the test folder.
class SoundtrackActionTest : public SoundActionTest
{
protected:
    void SetUp() override
    {
        SoundActionTest::SetUp();
        m_Host->m_Config->m_Values["FileSystem.RootPaths"] = m_Folder / "Game";
        m_Folder.Write("Game/Music/theme.ogg", "theme bytes");
        m_Folder.Write("Game/Music/intro", "intro bytes");
        std::filesystem::create_directories(m_Folder / "Desktop");
        std::filesystem::create_directories(m_Folder / "Documents");
        auto files = std::make_shared<CFileSystem>(m_Host);
        ASSERT_TRUE(files->Initialize(false, false));
        MeskServices().m_FileSystem = files;
    }

    bool Save(const std::string& file, const std::string& custom, bool toDesktop)
    {
        auto action = Make<CSaveSoundtrackAction>("Save");
        Property(action, "Soundtrack file")->SetString(file);
        Property(action, "Custom file name")->SetString(custom);
        Property(action, "Save to desktop")->SetBool(toDesktop);
        const bool result = Fire(action);
        m_Map->RemoveObject(action);
        return result;
    }
    std::string Written(const std::string& path) const
    {
        return std::filesystem::exists(m_Folder / path) ? TempFolder::Read(m_Folder / path) : "<none>";
    }

    TempFolder m_Folder;
    std::shared_ptr<CTestFileSystemHost> m_Host = std::make_shared<CTestFileSystemHost>();
    ScopedEnv m_Home{"HOME", m_Folder.Path()};
    ScopedEnv m_Desktop{"XDG_DESKTOP_DIR", m_Folder / "Desktop"};
    ScopedEnv m_Documents{"XDG_DOCUMENTS_DIR", m_Folder / "Documents"};
};

// The file system finds data files by their names, wherever they lie in the game folder.
TEST_F(SoundtrackActionTest, CopiesUnderTheCustomNameIntoTheChosenFolder)
{
    EXPECT_TRUE(Save("theme.ogg", "Theme", true));
    EXPECT_EQ(Written("Desktop/Theme.ogg"), "theme bytes");
    EXPECT_EQ(Written("Documents/Theme.ogg"), "<none>");
    EXPECT_TRUE(Save("intro", "Intro", false));
    EXPECT_EQ(Written("Documents/Intro."), "intro bytes");
}

TEST_F(SoundtrackActionTest, WithoutACustomNameTheCopyKeepsTheSoundtracksName)
{
    EXPECT_TRUE(Save("theme.ogg", "", false));
    EXPECT_EQ(Written("Documents/theme.ogg"), "theme bytes");
}

// A fresh account need not have its XDG Desktop or Documents folder yet: the
// copy makes it.
TEST_F(SoundtrackActionTest, AMissingUserFolderIsMadeForTheCopy)
{
    for (const bool toDesktop : {true, false}) {
        const std::string folder = toDesktop ? "Desktop" : "Documents";
        SCOPED_TRACE(folder);
        std::filesystem::remove_all(m_Folder / folder);
        EXPECT_TRUE(Save("theme.ogg", "Theme", toDesktop));
        EXPECT_EQ(Written(folder + "/Theme.ogg"), "theme bytes");
    }
}

TEST_F(SoundtrackActionTest, NamesLeavingTheUserFolderOrMissingSourcesCopyNothing)
{
    EXPECT_FALSE(Save("missing.ogg", "Theme", true));
    EXPECT_FALSE(Save("theme.ogg", "../Escape", true));
    EXPECT_FALSE(Save("theme.ogg", "/tmp/Escape", false));
    EXPECT_FALSE(Save("../Game/Music/theme.ogg", "", true));
    EXPECT_EQ(Written("Escape.ogg"), "<none>");
    EXPECT_EQ(Written("Desktop/Theme.ogg"), "<none>");

    MeskServices().m_FileSystem.reset();
    EXPECT_FALSE(Save("theme.ogg", "Theme", true));
}

// A file system that records where copies would go.
class CCopyRecorder : public CMemoryFileSystem
{
public:
    bool CopyToDesktop(const std::string& name, const std::string& target) override
    {
        m_Copies.push_back("desktop:" + name + ">" + target);
        return true;
    }
    bool CopyToDocuments(const std::string& name, const std::string& target) override
    {
        m_Copies.push_back("documents:" + name + ">" + target);
        return false;
    }

    std::vector<std::string> m_Copies;
};

TEST_F(SoundtrackActionTest, TheFolderPartOfThePathGoesToTheFileSystemUnchanged)
{
    auto recorder = std::make_shared<CCopyRecorder>();
    MeskServices().m_FileSystem = recorder;
    EXPECT_TRUE(Save("Music/theme.ogg", "Theme", true));
    EXPECT_TRUE(Save("Music/theme.ogg", "", true));
    EXPECT_FALSE(Save("Music.old/theme", "Theme", false)) << "the copy's own answer";
    EXPECT_EQ(recorder->m_Copies, (std::vector<std::string>{"desktop:Music/theme.ogg>Theme.ogg",
                                                            "desktop:Music/theme.ogg>",
                                                            "documents:Music.old/theme>Theme."}));
}

} // namespace
} // namespace Kelvo::Test
