#include "graphics/GfxImage.h"

#include "graphics/GfxImageManager.h"
#include "tests/graphics/GfxImageTestSupport.h"
#include "tests/newrenderer/Source/TextureFiles/TextureFileBuilders.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using ImageTest = GfxImageFixture;

std::shared_ptr<CGfxImage> ReadImage(const std::string& name, bool expectKnown = true)
{
    auto image = std::make_shared<CGfxImage>();
    image->SetOwnerReference(image);
    EXPECT_EQ(image->ReadInfo(name), expectKnown) << name;
    return image;
}

TEST(ImageAlphaName, GoesBeforeTheLastDotAnywhereInTheName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"pics/door.png", "pics/door_alpha.png"},
        {"a/b.c/d", "a/b_alpha.c/d"},
        {"noext", "noext_alpha"},
        {"a.b.c", "a.b_alpha.c"},
        {".png", "_alpha.png"},
        {"", "_alpha"},
    };
    for (const auto& [name, alpha] : cases)
        EXPECT_EQ(CGfxImage::MakeAlphaName(name), alpha) << name;
}

TEST_F(ImageTest, FileSizesComeFromTheHeaderAndThePngDensity)
{
    struct SCase
    {
        const char* what;
        std::vector<std::uint8_t> file;
        std::uint32_t width, height, pixelWidth, pixelHeight;
    };
    const SCase cases[] = {
        {"2835 per metre is 72 dpi, shown at 100", MakePng(200, 100, 2835, 2835), 278, 139, 200, 100},
        {"no pHYs", MakePng(200, 100), 200, 100, 200, 100},
        {"100 dpi stays", MakePng(200, 100, 3937, 3937), 200, 100, 200, 100},
        {"each axis its own density", MakePng(200, 100, 3937, 7874), 200, 50, 200, 100},
        {"one density of 0 rescales nothing", MakePng(200, 100, 2835, 0), 200, 100, 200, 100},
        {"a PVR texture", MakePvr({}, 8192), 64, 32, 64, 32},
        {"an ETC1 texture", MakePkm(64, 32), 64, 32, 64, 32},
        {"a DXT5 DDS texture", MakeDds(DdsSpec{}), 256, 128, 256, 128},
        {"a 32-bit DDS texture", MakeDds([] {
             DdsSpec spec;
             spec.width = 6;
             spec.height = 4;
             spec.pixelFlags = 0x41;
             return spec;
         }()),
         6, 4, 6, 4},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        files.Put("pics/image.bin", c.file);
        const auto image = ReadImage("pics/image.bin");
        EXPECT_EQ(image->GetWidth(), c.width);
        EXPECT_EQ(image->GetHeight(), c.height);
        EXPECT_EQ(image->GetOriginalWidth(), c.pixelWidth);
        EXPECT_EQ(image->GetOriginalHeight(), c.pixelHeight);
        EXPECT_FALSE(image->IsInAtlas());
        EXPECT_FALSE(image->IsRotated());
        EXPECT_EQ(image->GetName(), "pics/image.bin");
    }
}

TEST_F(ImageTest, NamesWithoutAReadableSizeAreNotKnown)
{
    files.Put("notes.txt", {'h', 'e', 'l', 'l', 'o'});
    files.Put("empty.png", {});
    for (const char* name : {"", "missing.png", "notes.txt", "empty.png"}) {
        const auto image = ReadImage(name, false);
        EXPECT_EQ(image->GetOriginalWidth(), 0u) << name;
        EXPECT_FALSE(image->IsInAtlas()) << name;
    }
}

TEST_F(ImageTest, AnAtlasEntryGivesPageRectangleAndSizesWithoutReadingAFile)
{
    atlas->Add("pics/icon.png", {"atlas/page0.png", {0.25f, 0.5f, 0.75f, 1.0f}, true, 32, 64, 16, 32});
    PutPng("atlas/page0.png", 64, 128);
    PutPng("atlas/page0_alpha.png", 64, 128);
    const auto image = ReadImage("Pics/Icon.PNG");
    EXPECT_TRUE(image->IsInAtlas());
    EXPECT_TRUE(image->IsRotated());
    EXPECT_EQ(image->GetName(), "atlas/page0.png");
    EXPECT_EQ(image->GetOriginalWidth(), 32u);
    EXPECT_EQ(image->GetOriginalHeight(), 64u);
    EXPECT_EQ(image->GetWidth(), 16u);
    EXPECT_EQ(image->GetHeight(), 32u);
    EXPECT_EQ(image->GetTexRect(), (CGfxImage::SRect{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_TRUE(image->HasAlphaCompanion()) << "the companion is the page's";

    // Loading takes the page and its companion; the rectangle stays the entry's.
    image->Load();
    EXPECT_EQ(renderer->loads, (std::vector<std::string>{"atlas/page0.png", "atlas/page0_alpha.png"}));
    EXPECT_TRUE(image->IsReady());
    EXPECT_TRUE(image->GetAlphaTexture());
    EXPECT_EQ(image->GetTexRect(), (CGfxImage::SRect{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(ImageTest, TextureCoordinatesFollowTheRectangleAndTheRotation)
{
    atlas->Add("turned.png", {"page.png", {0.25f, 0.5f, 0.75f, 1.0f}, true, 8, 8, 8, 8});
    atlas->Add("upright.png", {"page.png", {0.25f, 0.5f, 0.75f, 1.0f}, false, 8, 8, 8, 8});
    struct SCase
    {
        const char* name;
        vec2 in, out;
    };
    const SCase cases[] = {
        {"turned.png", {0, 0}, {0.75f, 0.5f}},   // right, top
        {"turned.png", {1, 1}, {0.25f, 1.0f}},   // left, bottom
        {"turned.png", {1, 0}, {0.75f, 1.0f}},   // right, bottom
        {"turned.png", {0.5f, 0.25f}, {0.625f, 0.75f}},
        {"upright.png", {0, 0}, {0.25f, 0.5f}},  // left, top
        {"upright.png", {1, 1}, {0.75f, 1.0f}},  // right, bottom
        {"upright.png", {0.5f, 0.25f}, {0.5f, 0.625f}},
    };
    for (const SCase& c : cases) {
        const auto image = ReadImage(c.name);
        vec2 out;
        image->MapTexCoords(out, c.in);
        EXPECT_EQ(out, c.out) << c.name << " at " << c.in.x << ", " << c.in.y;
        vec2 points[2] = {c.in, c.in};
        image->MapTexCoordsArray(points, 2);
        EXPECT_EQ(points[0], c.out);
        EXPECT_EQ(points[1], c.out);
    }
}

TEST_F(ImageTest, LoadingAFileShowsOnlyThePictureOfAPaddedTexture)
{
    PutPng("pics/door.png", 200, 100);
    renderer->padded["pics/door.png"] = {256, 128};
    const auto image = ReadImage("pics/door.png");
    EXPECT_FALSE(image->HasAlphaCompanion());
    EXPECT_EQ(image->GetTexture(), placeholder) << "no texture before loading";
    EXPECT_FALSE(image->IsReady());

    image->Load();
    ASSERT_TRUE(image->IsReady());
    EXPECT_NE(image->GetTexture(), placeholder);
    EXPECT_EQ(image->GetTexRect(), (CGfxImage::SRect{0.0f, 0.0f, 200.0f / 256.0f, 100.0f / 128.0f}));
    EXPECT_FALSE(image->GetAlphaTexture());
    EXPECT_EQ(renderer->loads, std::vector<std::string>{"pics/door.png"});

    image->Unload();
    EXPECT_FALSE(image->IsReady());
    EXPECT_EQ(image->GetTexture(), placeholder);
}

TEST_F(ImageTest, AnAlphaCompanionIsLoadedBesideTheTextureAndSurvivesAReset)
{
    PutPng("pics/door.png", 20, 10);
    PutPng("pics/door_alpha.png", 20, 10);
    const auto image = ReadImage("pics/door.png");
    ASSERT_TRUE(image->HasAlphaCompanion());
    image->Load();
    EXPECT_EQ(renderer->loads, (std::vector<std::string>{"pics/door.png", "pics/door_alpha.png"}));
    ASSERT_TRUE(image->GetAlphaTexture());

    EXPECT_TRUE(image->ResetContent());
    EXPECT_FALSE(image->IsReady());
    EXPECT_TRUE(image->GetAlphaTexture()) << "a reset keeps the alpha texture";
    EXPECT_EQ(image->GetWidth(), 0u);
    EXPECT_EQ(image->GetOriginalHeight(), 0u);
    EXPECT_FALSE(image->HasContent());
    EXPECT_EQ(image->GetTexRect(), CGfxImage::SRect{});
}

TEST_F(ImageTest, AFailedLoadLeavesThePlaceholderAndNoAlphaLoad)
{
    PutPng("pics/broken.png", 8, 8);
    renderer->failing.insert("pics/broken.png");
    PutPng("pics/broken_alpha.png", 8, 8);
    const auto image = ReadImage("pics/broken.png");
    image->Load();
    EXPECT_FALSE(image->IsReady());
    EXPECT_EQ(image->GetTexture(), placeholder);
    EXPECT_FALSE(image->GetAlphaTexture());
    EXPECT_EQ(renderer->loads, std::vector<std::string>{"pics/broken.png"});
}

TEST_F(ImageTest, WithoutABackEndLoadingDoesNothing)
{
    PutPng("pics/door.png", 20, 10);
    const auto image = ReadImage("pics/door.png");
    SetGfxImageServices({});
    SetGfxLowLevelRendererSource(nullptr);
    image->Load();
    EXPECT_FALSE(image->IsReady());
    EXPECT_FALSE(image->GetTexture()) << "no facade, no placeholder";
    EXPECT_TRUE(renderer->loads.empty());
}

TEST_F(ImageTest, AHandedInTextureSizesTheImageAndStaysThroughUnload)
{
    const std::uint32_t pixels[64 * 32] = {};
    const auto texture = renderer->CreateTexture(64, 32, pixels, 0);
    const auto image = CGfxImage::CreateWithTexture(texture, 48, 16);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetSelf(), image) << "its own owner";
    EXPECT_TRUE(image->IsExternalTexture());
    EXPECT_TRUE(image->HasContent());
    EXPECT_EQ(image->GetWidth(), 48u);
    EXPECT_EQ(image->GetOriginalHeight(), 16u);
    EXPECT_EQ(image->GetTexRect(), (CGfxImage::SRect{0.0f, 0.0f, 0.75f, 0.5f}));

    image->Unload();
    image->Load();
    EXPECT_EQ(image->GetTexture(), texture) << "handles never load or unload a handed-in texture";
    EXPECT_TRUE(renderer->loads.empty());

    // A back-end switch drops it, and reloading by name cannot bring it back.
    image->Release();
    image->Restore();
    EXPECT_FALSE(image->IsReady());

    EXPECT_FALSE(CGfxImage::CreateWithTexture(nullptr, 4, 4));
}

TEST_F(ImageTest, ARenderTextureLendsItsTextureAndSize)
{
    const auto target = renderer->CreateRenderTexture(128, 64, "rt/minimap");
    ASSERT_TRUE(target);
    const auto image = CGfxImage::CreatePlaceholder();
    EXPECT_TRUE(image->IsDynamic());
    EXPECT_FALSE(image->HasContent());
    ASSERT_TRUE(image->AttachRenderTexture(target));
    EXPECT_EQ(image->GetTexture(), target->GetTexture());
    EXPECT_EQ(image->GetWidth(), 128u);
    EXPECT_EQ(image->GetOriginalHeight(), 64u);
    EXPECT_TRUE(image->HasContent());
    EXPECT_EQ(image->GetTexRect(), (CGfxImage::SRect{0.0f, 0.0f, 1.0f, 1.0f}));

    const auto window = renderer->GetMainRenderWindow();
    const auto other = CGfxImage::CreatePlaceholder();
    EXPECT_FALSE(other->AttachRenderTexture(window)) << "a window has no texture";
    EXPECT_FALSE(other->AttachRenderTexture(nullptr));
    EXPECT_FALSE(other->HasContent());
}

} // namespace
} // namespace Kelvo::Test
