// Texture files loaded by the null back end through the engine's file system
// from a real data folder: missing, a folder in the way, cut at every
// length, and named bare from a sub-folder. A file that does not load gives
// no texture and registers nothing; one that loads has the size its header
// gives.
#include "core/base/Log.h"
#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/newrenderer/Source/TextureFiles/TextureFileBuilders.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace Kelvo::Test {
namespace {

struct STextureFile
{
    const char* name;
    Bytes bytes;
    int width;
    int height;
};

void PrintTo(const STextureFile& file, std::ostream* out)
{
    *out << file.name;
}

STextureFile Pvr()
{
    PvrSpec spec;
    spec.width = 16;
    spec.height = 8;
    return {"picture.pvr", MakePvr(spec, 16 * 8 * 4), 16, 8};
}

STextureFile Pkm()
{
    return {"picture.pkm", MakePkm(16, 8), 16, 8};
}

STextureFile Dds()
{
    DdsSpec spec;
    spec.code = "DXT1";
    spec.width = 16;
    spec.height = 8;
    return {"picture.dds", MakeDds(spec), 16, 8};
}

STextureFile Png()
{
    const std::string png = EncodePng(9, 5, 4, Bytes(9 * 5 * 4, 0x80));
    return {"picture.png", Bytes(png.begin(), png.end()), 9, 5};
}

class TextureFilesOnDisk : public CoreWithFiles, public ::testing::WithParamInterface<STextureFile>
{
protected:
    TextureFilesOnDisk()
    {
        SetLogSink([](const std::string&) {});
        // The file system opens nothing while its file map is empty.
        Data("marker.txt", "data");
        m_Renderer.Init({}, 64, 64);
    }
    ~TextureFilesOnDisk() override { SetLogSink({}); }

    void Write(const std::string& name, const Bytes& bytes, size_t length)
    {
        const std::filesystem::path path = m_Folder / ("Game/" + name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
    }
    // Loads the name: no texture and nothing registered, or a texture of the
    // file's size. Answers whether it loaded.
    bool Load(const std::string& name)
    {
        std::shared_ptr<ITexture> texture = m_Renderer.LoadTexture(name);
        if (!texture) {
            EXPECT_EQ(m_Renderer.GetRegistrySize(), 0u);
            return false;
        }
        EXPECT_EQ(texture->GetWidth(), GetParam().width);
        EXPECT_EQ(texture->GetHeight(), GetParam().height);
        return true;
    }

    cNullRenderer m_Renderer;
};

TEST_P(TextureFilesOnDisk, AFileThatCannotBeReadGivesNoTexture)
{
    const std::string name = GetParam().name;
    std::filesystem::create_directories(m_Folder / ("Game/in_the_way_" + name + "/inside"));
    Write("empty_" + name, {}, 0);
    Start();
    for (const std::string& missing : {"missing_" + name, "in_the_way_" + name, "empty_" + name}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(Load(missing));
    }
}

TEST_P(TextureFilesOnDisk, AFileCutAtAnyLengthLoadsAtItsSizeOrNotAtAll)
{
    const std::string name = GetParam().name;
    const Bytes& whole = GetParam().bytes;
    Write(name, whole, whole.size());
    Start();
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(::testing::Message() << "cut at " << length << " of " << whole.size());
        Write(name, whole, length);
        Load(name);
        ASSERT_FALSE(HasFailure());
    }
    Write(name, whole, whole.size());
    EXPECT_TRUE(Load(name));
}

TEST_P(TextureFilesOnDisk, AFileInASubFolderLoadsByItsBareName)
{
    Write(std::string("art/deep/") + GetParam().name, GetParam().bytes, GetParam().bytes.size());
    Start();
    EXPECT_TRUE(Load(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Files, TextureFilesOnDisk, ::testing::Values(Pvr(), Pkm(), Dds(), Png()),
                         [](const ::testing::TestParamInfo<STextureFile>& info) {
                             std::string name = info.param.name;
                             return name.substr(name.find('.') + 1);
                         });

} // namespace
} // namespace Kelvo::Test
