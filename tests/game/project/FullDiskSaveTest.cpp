// Saving on a full disk: a profile save, a content save and a backup copy
// whose file cannot grow to its size answer false, say which file failed and
// why, and leave every file the player had exactly as it was.
#include "tests/game/project/GameContentTestSupport.h"

#include "core/filesystem/PackageFormat.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>

namespace Kelvo::Test {
namespace {

// What the disk refuses: the system's text for a write past the size limit.
const std::string kTooLarge = std::strerror(EFBIG);

enum class EWrite
{
    Profiles,
    Content,
    Backup,
};

struct SFullDiskCase
{
    const char* name;
    EWrite write;
    // The file the log must name.
    const char* failedFile;
};

void PrintTo(const SFullDiskCase& row, std::ostream* out)
{
    *out << row.name;
}

class FullDiskSave : public GameContentTest, public ::testing::WithParamInterface<SFullDiskCase>
{
protected:
    void SetUp() override
    {
        GameContentTest::SetUp();
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "kitchen.meskmap");
        Node<CProject_Hierarchy>("Hall", "CProject_Location", m_Main, "hall.meskmap");
        m_Main->BuildMapTable();
    }

    // Makes the player's files as the game makes them.
    void Prepare(EWrite write)
    {
        switch (write) {
        case EWrite::Profiles:
            Player();
            break;
        case EWrite::Content:
            Player();
            m_Main->Load(false);
            ASSERT_TRUE(m_Main->Save(false));
            break;
        case EWrite::Backup:
            Player();
            m_Main->Load(false);
            ASSERT_TRUE(m_Main->Save(false));
            // A later save whose backup copy failed: the backup is older than the save.
            ChangeKitchen();
            std::filesystem::create_directories(SaveFile("Save_01_bak_tmp"));
            ASSERT_TRUE(m_Main->Save(false));
            std::filesystem::remove(SaveFile("Save_01_bak_tmp"));
            ASSERT_NE(TempFolder::Read(SaveFile("Save_01")), TempFolder::Read(SaveFile("Save_01_bak")));
            break;
        }
    }
    // The write that meets the full disk.
    bool Write(EWrite write)
    {
        switch (write) {
        case EWrite::Profiles:
            m_Manager->GetActiveProfile()->SetSoundVolume(0.25f);
            return m_Manager->SaveProfiles();
        case EWrite::Content:
            ChangeKitchen();
            return m_Main->Save(false);
        case EWrite::Backup:
            return m_FileSystem->CopyPackage(SavePath("Save_01"), SavePath("Save_01_bak"));
        }
        return false;
    }

    void ChangeKitchen()
    {
        std::shared_ptr<IHierarchy> map = m_Main->GetMapFor(m_Kitchen);
        ASSERT_TRUE(map);
        map->CreateObjectEx("Cake", "CHierarchyObject", map->GetRoot());
    }
    std::string SavePath(const std::string& name) const { return m_Manager->GetProfileFolder() + name; }
    std::string SaveFile(const std::string& name) const { return ProfileFile(name + kPackageExtension); }

    // Every file of the profile folder with its bytes.
    std::map<std::string, std::string> ProfileFiles() const
    {
        std::map<std::string, std::string> files;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(ProfileFolder(), ignored))
            files[entry.path().filename().string()] =
                entry.is_regular_file() ? TempFolder::Read(entry.path().string()) : std::string("(folder)");
        return files;
    }

    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
};

TEST_P(FullDiskSave, AnswersFalseAndKeepsEveryPreviousFile)
{
    KELVO_FULL_DISK_TEST();
    const SFullDiskCase& row = GetParam();
    Prepare(row.write);
    const std::map<std::string, std::string> before = ProfileFiles();
    ASSERT_FALSE(before.empty());
    // Half the smallest file: none of them could be written again.
    size_t smallest = SIZE_MAX;
    for (const auto& [name, bytes] : before)
        smallest = std::min(smallest, bytes.size());

    const SLimitedRun run = RunWithFileSizeLimit(smallest / 2, [&] { return Write(row.write); });
    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(run.answer);
    EXPECT_TRUE(LogNames(run.log, row.failedFile, kTooLarge)) << ::testing::PrintToString(run.log);
    EXPECT_EQ(ProfileFiles(), before);
}

const SFullDiskCase kFullDiskCases[] = {
    {"ProfileSave", EWrite::Profiles, "Profile_01.prf"},
    {"ContentSave", EWrite::Content, "Save_01"},
    {"BackupCopy", EWrite::Backup, "Save_01_bak"},
};

INSTANTIATE_TEST_SUITE_P(Writes, FullDiskSave, ::testing::ValuesIn(kFullDiskCases),
                         [](const ::testing::TestParamInfo<SFullDiskCase>& info) { return info.param.name; });

} // namespace
} // namespace Kelvo::Test
