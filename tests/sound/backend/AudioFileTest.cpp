#include "sound/backend/Audio2File.h"
#include "sound/backend/AudioFile.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/AudioFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Kelvo {
namespace {

const std::vector<uint8_t> kTenBytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

std::string WriteTen(const Kelvo::Test::TempFolder& folder)
{
    const std::string path = folder.Path() + "/ten.bin";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(kTenBytes.data()), 10);
    return path;
}

TEST(Audio2File, SeeksAndSkipsOnlyInsideTheFile)
{
    const auto file = Kelvo::Test::MemoryFile(kTenBytes, "ten.bin");
    EXPECT_TRUE(file->IsOpen());
    EXPECT_EQ(10, file->GetSize());
    EXPECT_STREQ("ten.bin", file->GetName());

    EXPECT_EQ(1, file->SeekSet(4));
    EXPECT_EQ(0, file->SeekSet(11));
    EXPECT_EQ(4, file->Tell());
    EXPECT_EQ(0, file->SeekSet(-1));
    EXPECT_EQ(4, file->Tell());
    EXPECT_EQ(1, file->SeekSet(10));
    EXPECT_EQ(10, file->Tell());

    file->SeekSet(4);
    EXPECT_FALSE(file->Skip(7));
    EXPECT_EQ(4, file->Tell());
    EXPECT_TRUE(file->Skip(6));
    EXPECT_EQ(10, file->Tell());
}

TEST(Audio2File, SeekOriginsAndReads)
{
    const auto file = Kelvo::Test::MemoryFile(kTenBytes);
    const struct
    {
        int64_t start;
        int64_t offset;
        int origin;
        int answer;
        int64_t position;
    } cases[] = {
        {5, 3, 0, 1, 3}, {5, 3, 1, 1, 8}, {5, -2, 1, 1, 3}, {5, 0, 2, 1, 10},
        {5, 4, 2, 1, 6}, {5, 6, 1, 0, 5}, {5, 1, 7, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " from origin " << c.origin);
        file->SeekSet(c.start);
        EXPECT_EQ(c.answer, file->Seek(c.offset, c.origin));
        EXPECT_EQ(c.position, file->Tell());
    }
    file->SeekSet(7);
    uint8_t bytes[8] = {};
    EXPECT_EQ(3, file->Read(bytes, 8));
    EXPECT_EQ(9, bytes[2]);
}

TEST(Audio2File, WithoutAStreamAnswersNothing)
{
    CAudio2File file(nullptr);
    uint8_t byte = 0;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_STREQ("", file.GetName());
    EXPECT_EQ(0, file.GetSize());
    EXPECT_EQ(0, file.Tell());
    EXPECT_EQ(0, file.Read(&byte, 1));
    EXPECT_FALSE(file.Skip(0));
    EXPECT_EQ(0, file.Seek(0, 0));
    EXPECT_EQ(0, file.SeekSet(0));
}

TEST(Audio2FileSystem, OpensThroughTheEngineFileSystem)
{
    auto files = std::make_shared<Kelvo::Test::CMemoryFileSystem>();
    files->File("sounds/ten.wav") = kTenBytes;
    CAudio2FileSystem audioFiles(files);
    const auto file = audioFiles.Open("sounds/ten.wav");
    ASSERT_TRUE(file);
    EXPECT_EQ(10, file->GetSize());
    EXPECT_EQ((std::vector<std::string>{"sounds/ten.wav"}), files->m_Opened);
    EXPECT_FALSE(audioFiles.Open("sounds/missing.wav"));
    EXPECT_FALSE(CAudio2FileSystem(nullptr).Open("sounds/ten.wav"));
}

TEST(AudioFile, OpensPlainFilesAndMeasuresThem)
{
    Kelvo::Test::TempFolder folder;
    const std::string path = WriteTen(folder);
    cAudioFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(10, file.GetSize());
    EXPECT_EQ(0, file.Tell());
    EXPECT_EQ(path, file.GetName());

    uint8_t bytes[4] = {};
    EXPECT_EQ(0, file.SeekSet(3));
    EXPECT_EQ(4, file.Read(bytes, 4));
    EXPECT_EQ(6, bytes[3]);
    EXPECT_FALSE(file.Skip(4));
    EXPECT_EQ(7, file.Tell());
    EXPECT_TRUE(file.Skip(3));
    EXPECT_EQ(0, file.Seek(-2, 2));
    EXPECT_EQ(8, file.Tell());
    EXPECT_EQ(2, file.Read(bytes, 4));

    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(0, file.GetSize());
    EXPECT_STREQ("", file.GetName());
    EXPECT_EQ(-1, file.SeekSet(0));
    EXPECT_EQ(0, file.Read(bytes, 4));
    EXPECT_FALSE(file.Skip(0));
}

TEST(AudioFile, AMissingFileLeavesItClosed)
{
    Kelvo::Test::TempFolder folder;
    cAudioFile file;
    ASSERT_TRUE(file.Open(WriteTen(folder).c_str()));
    EXPECT_FALSE(file.Open((folder.Path() + "/missing.wav").c_str()));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_STREQ("", file.GetName());
    EXPECT_EQ(0, file.GetSize());

    cAudioFileSystem files;
    EXPECT_FALSE(files.Open((folder.Path() + "/missing.wav").c_str()));
    const auto opened = files.Open(WriteTen(folder).c_str());
    ASSERT_TRUE(opened);
    EXPECT_EQ(10, opened->GetSize());
}

} // namespace
} // namespace Kelvo
