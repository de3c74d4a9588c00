// Image resources whose files lie in a real data folder in a temporary
// folder: missing, empty, a folder in the way of the name, cut at every
// length, and named bare from a sub-folder. A file whose size cannot be read
// is not known; one that is known but does not load draws with the
// placeholder texture.
#include "core/base/Log.h"
#include "core/filesystem/FileSystem.h"
#include "graphics/GfxImage.h"
#include "tests/core/filesystem/FileSystemTestHost.h"
#include "tests/graphics/GfxImageTestSupport.h"
#include "tests/newrenderer/Source/TextureFiles/TextureFileBuilders.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace Kelvo::Test {
namespace {

struct SImageFile
{
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::uint32_t width;
    std::uint32_t height;
};

void PrintTo(const SImageFile& file, std::ostream* out)
{
    *out << file.name;
}

SImageFile PngFile()
{
    return {"picture.png", MakePng(9, 5), 9, 5};
}

SImageFile PvrFile()
{
    PvrSpec spec;
    spec.width = 16;
    spec.height = 8;
    return {"picture.pvr", MakePvr(spec, 16 * 8 * 4), 16, 8};
}

SImageFile DdsFile()
{
    DdsSpec spec;
    spec.code = "DXT1";
    spec.width = 16;
    spec.height = 8;
    return {"picture.dds", MakeDds(spec), 16, 8};
}

class GfxImageFilesOnDisk : public GfxImageFixture, public ::testing::WithParamInterface<SImageFile>
{
protected:
    GfxImageFilesOnDisk()
    {
        SetLogSink([](const std::string&) {});
        m_Host->m_Config->m_Values["FileSystem.RootPaths"] = m_Game;
        Write("marker.txt", {}, 0);
    }
    ~GfxImageFilesOnDisk() override { SetLogSink({}); }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes, size_t length)
    {
        const std::filesystem::path path = std::filesystem::path(m_Game) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
    }
    // Maps what the test wrote; the images read through it.
    void Start()
    {
        m_FileSystem = std::make_shared<CFileSystem>(m_Host);
        ASSERT_TRUE(m_FileSystem->Initialize(false, false));
        MeskServices().m_FileSystem = m_FileSystem;
    }
    // Reads and loads the image: unknown, or known at the file's size and
    // then ready or drawing with the placeholder. Answers whether it is known.
    bool ReadAndLoad(const std::string& name)
    {
        auto image = std::make_shared<CGfxImage>();
        image->SetOwnerReference(image);
        if (!image->ReadInfo(name)) {
            EXPECT_EQ(image->GetOriginalWidth(), 0u);
            return false;
        }
        EXPECT_EQ(image->GetOriginalWidth(), GetParam().width);
        EXPECT_EQ(image->GetOriginalHeight(), GetParam().height);
        image->Load();
        if (!image->IsReady()) {
            EXPECT_EQ(image->GetTexture(), placeholder);
        }
        return true;
    }

    TempFolder m_Folder;
    const std::string m_Game = m_Folder / "Game";
    std::shared_ptr<CTestFileSystemHost> m_Host = std::make_shared<CTestFileSystemHost>();
    std::shared_ptr<CFileSystem> m_FileSystem;
};

TEST_P(GfxImageFilesOnDisk, AFileThatCannotBeReadIsNotKnown)
{
    const std::string name = GetParam().name;
    std::filesystem::create_directories(m_Game + "/in_the_way_" + name + "/inside");
    Write("empty_" + name, {}, 0);
    Start();
    for (const std::string& unread : {"missing_" + name, "in_the_way_" + name, "empty_" + name}) {
        SCOPED_TRACE(unread);
        EXPECT_FALSE(ReadAndLoad(unread));
    }
}

TEST_P(GfxImageFilesOnDisk, AFileCutAtAnyLengthIsKnownAtItsSizeOrNotAtAll)
{
    const std::string name = GetParam().name;
    const std::vector<std::uint8_t>& whole = GetParam().bytes;
    Write(name, whole, whole.size());
    Start();
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(::testing::Message() << "cut at " << length << " of " << whole.size());
        Write(name, whole, length);
        ReadAndLoad(name);
        ASSERT_FALSE(HasFailure());
    }
    Write(name, whole, whole.size());
    EXPECT_TRUE(ReadAndLoad(name));
}

TEST_P(GfxImageFilesOnDisk, AFileInASubFolderIsKnownByItsBareName)
{
    Write(std::string("pics/deep/") + GetParam().name, GetParam().bytes, GetParam().bytes.size());
    Start();
    EXPECT_TRUE(ReadAndLoad(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Files, GfxImageFilesOnDisk, ::testing::Values(PngFile(), PvrFile(), DdsFile()),
                         [](const ::testing::TestParamInfo<SImageFile>& info) {
                             std::string name = info.param.name;
                             return name.substr(name.find('.') + 1);
                         });

} // namespace
} // namespace Kelvo::Test
