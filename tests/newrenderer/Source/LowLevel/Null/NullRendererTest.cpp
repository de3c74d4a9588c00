#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"

#include "core/base/Log.h"
#include "newrenderer/Source/LowLevel/Null/NullTexture.h"
#include "newrenderer/Source/TextureFiles/EngineTexture.h"
#include "tests/support/GfxFilesCore.h"
#include "tests/newrenderer/Source/TextureFiles/TextureFileBuilders.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class NullRendererTest : public ::testing::Test
{
protected:
    NullRendererTest()
    {
        SetLogSink([this](const std::string& line) { log.push_back(line); });
        renderer.Init({}, 1024, 768);
    }
    ~NullRendererTest() override { SetLogSink({}); }

    void PutPng(const std::string& name, int width, int height)
    {
        const std::string png = EncodePng(width, height, 4, Bytes(std::size_t(width) * height * 4, 0x80));
        core.Put(name, Bytes(png.begin(), png.end()));
    }

    std::vector<std::string> log;
    GfxFilesCore core;
    cNullRenderer renderer;
};

TEST_F(NullRendererTest, InitSetsTheCapabilitiesAndTheMainWindow)
{
    EXPECT_EQ(cRendererCommon::GetInstance(), &renderer);
    EXPECT_EQ(renderer.GetRendererType(), RendererType::Null);
    EXPECT_EQ(renderer.GetMaxTextureSize(), 16384u);
    EXPECT_EQ(renderer.GetStageCount(), 8);
    EXPECT_TRUE(renderer.IsNonPow2Supported());
    EXPECT_TRUE(renderer.IsHardwareTnLSupported());
    EXPECT_TRUE(renderer.IsVSyncSupported());
    EXPECT_TRUE(renderer.IsLowResCursorSupported());
    EXPECT_TRUE(renderer.IsColorCursorSupported());
    renderer.SetMinFilter(7, TextureFilter::Point);
    EXPECT_EQ(renderer.GetState().minFilter[7], TextureFilter::Point) << "stage 7 is settable";
    const auto window = renderer.GetMainRenderWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window, renderer.GetRenderTarget());
    EXPECT_EQ(window->GetWidth(), 1024);
    EXPECT_EQ(window->GetHeight(), 768);
    EXPECT_EQ(window->GetResourceType(), ResourceKind::RenderWindow);
    EXPECT_EQ(renderer.GetRegistrySize(), 0u) << "the main window is not registered";
    matrix4 identity;
    EXPECT_EQ(renderer.GetWorldTransform(), identity);
    EXPECT_NE(renderer.GetProjTransform(), identity);
    EXPECT_NE(renderer.GetViewTransform(), identity);
    EXPECT_NE(std::find(log.begin(), log.end(), "Null renderer initialized"), log.end());
}

TEST_F(NullRendererTest, PresentationAnswersSuccessAndChangesNothing)
{
    std::vector<SDisplayMode> modes;
    EXPECT_TRUE(renderer.GetDisplayModes(modes));
    EXPECT_TRUE(modes.empty());
    EXPECT_TRUE(renderer.SetFullscreen(true));
    EXPECT_FALSE(renderer.IsFullscreen());
    EXPECT_TRUE(renderer.SetDisplayMode(true, 640, 480));
    EXPECT_EQ(renderer.GetMainRenderWindow()->GetWidth(), 1024);
    EXPECT_TRUE(renderer.EnableVSync(true));
    EXPECT_TRUE(renderer.EnableHalfPixelOffset(true));
    EXPECT_TRUE(renderer.BeginScene());
    renderer.Clear(true, true);
    renderer.Render(PrimitiveType::TriangleList, 0, 1000);
    renderer.Render(static_cast<PrimitiveType>(77));
    renderer.RenderIndexed(PrimitiveType::LineList, 5, 5, 5, 5);
    renderer.RenderIndexed(PrimitiveType::LineList, 0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_TRUE(renderer.EndScene());
    EXPECT_FALSE(renderer.RenderToBitmap(16, 16));
    EXPECT_FALSE(renderer.DrawBitmapToWindow());
}

TEST_F(NullRendererTest, CreatedTexturesNeedPixelsAndGetDynamicNames)
{
    for (const std::uint32_t format : {0u, 2u, 7u})
        EXPECT_FALSE(renderer.CreateTexture(64, 32, nullptr, format)) << format;
    EXPECT_EQ(renderer.GetRegistrySize(), 0u);
    const std::vector<std::uint32_t> pixels(64 * 32);
    EXPECT_FALSE(renderer.CreateTexture(0, 32, pixels.data(), 0));
    const std::string next = renderer.MakeDynamicName();
    const auto texture = renderer.CreateTexture(64, 32, pixels.data(), 2);
    ASSERT_TRUE(texture);
    const std::string expected = "##DYN##RES##000" + std::to_string(next.back() - '0' + 1);
    EXPECT_EQ(texture->GetName(), expected);
    EXPECT_EQ(texture->GetWidth(), 64);
    EXPECT_EQ(texture->GetHeight(), 32);
    EXPECT_EQ(texture->GetDataSize(), 0u);
    EXPECT_EQ(texture->GetFormat(), 0u) << "the format is not kept";
    EXPECT_EQ(renderer.FindResourceByName(expected), texture);
    EXPECT_EQ(renderer.CreateTextureDefault(4, 4, pixels.data())->GetDataSize(), 0u);
    std::uint16_t pitch = 7;
    EXPECT_EQ(texture->Lock(pitch), nullptr);
    EXPECT_FALSE(texture->Unlock());
}

TEST_F(NullRendererTest, RenderTexturesOwnARenderableTexture)
{
    const auto target = renderer.CreateRenderTexture(128, 64, "");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->GetResourceType(), ResourceKind::RenderTexture);
    EXPECT_FALSE(target->IsDynamic());
    EXPECT_TRUE(target->EnableBackup(true));
    EXPECT_FALSE(target->ReadPixels(nullptr, 0));
    const auto texture = target->GetTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetName().rfind("##DYN##RES##", 0), 0u);
    EXPECT_EQ(texture->GetDataSize(), 128u * 64 * 4);
    EXPECT_FALSE(texture->IsDynamic()) << "not lockable";
    EXPECT_EQ(renderer.FindResourceByName(texture->GetName()), texture);

    EXPECT_TRUE(target->Resize(32, 16));
    EXPECT_EQ(target->GetWidth(), 32);
    EXPECT_EQ(texture->GetDataSize(), 32u * 16 * 4);
    EXPECT_TRUE(target->Resize(32, 16));
    EXPECT_FALSE(target->Resize(0, 16));

    const auto named = renderer.CreateRenderTexture(8, 8, "shadow");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->GetTexture()->GetName(), "shadow");
    target->Release();
    EXPECT_EQ(texture->GetDataSize(), 0u);
}

TEST_F(NullRendererTest, WindowsResizeOnlyToRealSizes)
{
    const auto window = renderer.CreateRenderWindow({});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetWidth(), 0);
    EXPECT_FALSE(window->GetTexture());
    EXPECT_TRUE(window->Resize(300, 200));
    EXPECT_EQ(window->GetWidth(), 300);
    EXPECT_FALSE(window->Resize(300, 0));
    EXPECT_EQ(window->GetHeight(), 200);
    EXPECT_TRUE(window->EnableBackup(false));
}

TEST_F(NullRendererTest, BuffersKeepWhatIsWritten)
{
    const auto vertices = renderer.CreateVertexBufferForFormat(0x15, 4);
    ASSERT_TRUE(vertices);
    EXPECT_EQ(vertices->GetStride(), 24u);
    EXPECT_EQ(vertices->GetCount(), 4u);
    EXPECT_EQ(vertices->GetElementOffset(VF_TEXCOORD1), 16u);
    std::uint8_t two[48];
    for (int i = 0; i < 48; ++i)
        two[i] = static_cast<std::uint8_t>(i);
    EXPECT_TRUE(vertices->Write(2, 2, two));
    auto* locked = static_cast<std::uint8_t*>(vertices->Lock(3, 1));
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked[0], 24);
    EXPECT_EQ(vertices->Lock(3, 2), nullptr) << "past the end";
    EXPECT_FALSE(vertices->Write(0xFFFFFFFF, 2, two)) << "a range that wraps";
    EXPECT_FALSE(renderer.CreateVertexBuffer(nullptr, 4));
    vertices->Release();
    EXPECT_EQ(vertices->GetCount(), 0u);
    EXPECT_EQ(vertices->Lock(0, 0), nullptr);

    const auto indices = renderer.CreateIndexBuffer(6, false);
    ASSERT_TRUE(indices);
    EXPECT_EQ(indices->GetIndexSize(), 2);
    const std::uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
    EXPECT_TRUE(indices->Write16(0, 6, quad));
    EXPECT_EQ(indices->Lock16(5, 1)[0], 3);
    EXPECT_EQ(indices->Lock32(0, 1), nullptr) << "wrong index size";
    EXPECT_FALSE(indices->Write16(5, 2, quad));
    const auto wide = renderer.CreateIndexBuffer(2, true);
    const std::uint32_t big[2] = {70000, 80000};
    EXPECT_FALSE(wide->Write32(1, 2, big));
    EXPECT_TRUE(wide->Write32(0, 2, big));
    EXPECT_EQ(wide->Lock32(1, 1)[0], 80000u);
    EXPECT_EQ(wide->Lock16(0, 1), nullptr);
    EXPECT_EQ(renderer.GetRegistrySize(), 3u);
    EXPECT_EQ(renderer.CreateVertexDef(0x15), vertices->GetVertexDef());
    EXPECT_TRUE(vertices->GetVertexDef()->Apply(0));
}

TEST_F(NullRendererTest, APngLoadsAtItsRealSizeWithoutPixels)
{
    PutPng("art/picture.png", 33, 17);
    const auto texture = renderer.LoadTexture("art/picture.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 33);
    EXPECT_EQ(texture->GetHeight(), 17);
    EXPECT_EQ(texture->GetDataSize(), 33u * 17 * 4);
    EXPECT_TRUE(texture->IsCached()) << "counted";
    EXPECT_TRUE(texture->IsDynamic()) << "lockable";
    EXPECT_EQ(texture->GetName(), "") << "loaded textures keep no name of their own";
    std::uint16_t pitch;
    EXPECT_EQ(texture->Lock(pitch), nullptr);
    EXPECT_EQ(renderer.GetFrameStats().texturesAlive.count, 1u);
    EXPECT_EQ(renderer.GetFrameStats().texturesAlive.bytes, 33u * 17 * 4);
    EXPECT_EQ(renderer.LoadTexture("art/picture.png"), texture) << "the live texture is answered";
    texture->Release();
    EXPECT_EQ(renderer.GetFrameStats().texturesAlive.count, 0u);
    EXPECT_EQ(renderer.GetFrameStats().texturesAlive.bytes, 0u);
}

TEST_F(NullRendererTest, TextureFilesAreSizedFromTheirHeaders)
{
    PvrSpec pvr;
    pvr.type = 25;
    pvr.bitsPerPixel = 4;
    pvr.alphaMask = 0;
    core.Put("a.pvr", MakePvr(pvr, 1024));
    core.Put("b.pkm", MakePkm(64, 64));
    DdsSpec mipped;
    mipped.code = "DXT1";
    mipped.width = 64;
    mipped.height = 32;
    mipped.flags |= 0x20000;
    mipped.mipMapCount = 7;
    core.Put("c.dds", MakeDds(mipped, 2048));

    const auto a = renderer.LoadTexture("a.pvr");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetWidth(), 64);
    EXPECT_EQ(a->GetDataSize(), 1024u);
    EXPECT_FALSE(a->HasAlpha());
    const auto b = renderer.LoadTexture("b.pkm");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetDataSize(), 2048u);
    EXPECT_FALSE(b->HasAlpha());
    const auto c = renderer.LoadTexture("c.dds");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetWidth(), 64);
    EXPECT_EQ(c->GetHeight(), 32);
    EXPECT_EQ(c->GetDataSize(), 1024u) << "the loader asks for the top level only";

    cNullTexture probe;
    EXPECT_TRUE(probe.TryLoadDXT("c.dds", true));
    // 64x32, 32x16, 16x8, 8x4, 4x2, 2x1, 1x1 in blocks of 8 bytes.
    EXPECT_EQ(probe.GetDataSize(), 1024u + 256 + 64 + 16 + 8 + 8 + 8);
    probe.Release();
    EXPECT_FALSE(probe.LoadPvr("a.pvr", true)) << "the null back end never decodes";
    EXPECT_FALSE(probe.LoadPkm("b.pkm", true));
    EXPECT_FALSE(probe.UpdateData(nullptr, 64, 64));
}

TEST_F(NullRendererTest, DdsProbeRefusesWhatItCannotSize)
{
    DdsSpec argb;
    argb.pixelFlags = 0x41;
    argb.width = 4;
    argb.height = 4;
    core.Put("argb.dds", MakeDds(argb));
    DdsSpec lying;
    lying.pitchOrLinearSize = 12345;
    core.Put("lying.dds", MakeDds(lying));
    DdsSpec unstated;
    core.Put("unstated.dds", MakeDds(unstated));
    StoreLittleEndian(0u, core.files->File("unstated.dds").data() + 20);
    DdsSpec shortFile;
    core.Put("short.dds", MakeDds(shortFile, 100));

    cNullTexture texture;
    EXPECT_FALSE(texture.TryLoadDXT("argb.dds", false)) << "32-bit files are not probed";
    EXPECT_FALSE(texture.TryLoadDXT("lying.dds", false)) << "stated size differs";
    EXPECT_FALSE(texture.TryLoadDXT("short.dds", false)) << "levels pass the end";
    EXPECT_FALSE(texture.TryLoadDXT("missing.dds", false));
    log.clear();
    EXPECT_TRUE(texture.TryLoadDXT("unstated.dds", false));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "There is no data size specified in 'unstated.dds' dds file");
    EXPECT_EQ(texture.GetDataSize(), 32768u);
}

// A header of no pixels sizes no texture, as the Direct3D 9 back end makes
// none of it either.
TEST_F(NullRendererTest, FilesOfNoPixelsDoNotLoad)
{
    PvrSpec narrow;
    narrow.width = 0;
    core.Put("narrow.pvr", MakePvr(narrow, 0));
    core.Put("empty.pkm", MakePkm(0, 0));
    core.Put("flat.pkm", MakePkm(8, 0));
    DdsSpec flat;
    flat.height = 0;
    core.Put("flat.dds", MakeDds(flat, 64));
    for (const char* name : {"narrow.pvr", "empty.pkm", "flat.pkm", "flat.dds"})
        EXPECT_FALSE(renderer.LoadTexture(name)) << name;
    EXPECT_EQ(renderer.GetFrameStats().texturesAlive.count, 0u);
}

TEST_F(NullRendererTest, ContainersAndUnknownFilesDoNotLoad)
{
    std::vector<std::uint8_t> kvtf;
    ASSERT_TRUE(ConvertTextureStream(View(MakeDds({})), false, kvtf));
    core.Put("shipped.tex", kvtf);
    core.Put("noise.bin", Pattern(300));
    core.Put("empty.png", {});
    EXPECT_FALSE(renderer.LoadTexture("shipped.tex"));
    EXPECT_FALSE(renderer.LoadTexture("noise.bin"));
    EXPECT_FALSE(renderer.LoadTexture("empty.png"));
    EXPECT_FALSE(renderer.LoadTexture("missing.png"));
    EXPECT_EQ(renderer.GetRegistrySize(), 0u);
    EXPECT_EQ(renderer.GetFrameStats().texturesAlive.count, 0u);
}

TEST(NullRenderer, ResourcesNeedANullRendererInstance)
{
    GfxFilesCore core;
    cNullRenderer renderer;
    const std::vector<std::uint32_t> pixels(16);
    EXPECT_FALSE(renderer.CreateTexture(4, 4, pixels.data(), 0)) << "before Init";
    EXPECT_FALSE(renderer.CreateIndexBuffer(4, false));
    EXPECT_FALSE(renderer.CreateVertexBufferForFormat(0x15, 4));
    EXPECT_FALSE(renderer.CreateRenderTexture(4, 4, ""));
    EXPECT_FALSE(renderer.CreateRenderWindow({}));
    cNullTexture texture;
    EXPECT_FALSE(texture.CreateRenderable(4, 4));
    EXPECT_TRUE(renderer.Init({}, 640, 480));
    EXPECT_TRUE(renderer.CreateTexture(4, 4, pixels.data(), 0));
    EXPECT_TRUE(texture.CreateRenderable(4, 4));
    EXPECT_EQ(renderer.GetMainRenderWindow()->GetWidth(), 640);
    renderer.CreateMainRenderWindow(10, 10);
    EXPECT_EQ(renderer.GetMainRenderWindow()->GetWidth(), 640) << "made once";
}

TEST(NullRenderer, ShutdownReleasesResourcesThatOutliveIt)
{
    GfxFilesCore core;
    std::shared_ptr<IRenderTarget> target;
    std::shared_ptr<IVertexBuffer> vertices;
    {
        cNullRenderer renderer;
        renderer.Init({}, 64, 64);
        target = renderer.CreateRenderTexture(16, 16, "keep");
        vertices = renderer.CreateVertexBufferForFormat(0x5, 3);
        EXPECT_EQ(target->GetTexture()->GetDataSize(), 16u * 16 * 4);
    }
    EXPECT_EQ(cRendererCommon::GetInstance(), nullptr);
    EXPECT_EQ(target->GetTexture()->GetDataSize(), 0u);
    EXPECT_EQ(target->GetWidth(), 16) << "an empty shell still answers its size";
    EXPECT_EQ(vertices->GetCount(), 0u);
    EXPECT_FALSE(target->Resize(8, 8)) << "no renderer to make it again";
}

TEST(NullRenderer, DestroyingAnotherRendererKeepsTheInstance)
{
    cNullRenderer live;
    live.Init({}, 64, 64);
    {
        cNullRenderer other;
    }
    EXPECT_EQ(cRendererCommon::GetInstance(), &live);
}

} // namespace
} // namespace Kelvo::Test
