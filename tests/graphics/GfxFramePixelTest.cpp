// Whole frames through the facade on the headless Direct3D 9 back end: a
// picture in a window, and the same picture letterboxed in fullscreen.
#include "graphics/GfxRendererFrame.h"

#include "core/base/MatrixMath.h"
#include "graphics/GfxScene2D.h"
#include "graphics/GfxWideImage2D.h"
#include "platform/sys/d3d9/D3D9Control.h"
#include "graphics/interface/IGfxRenderTexture.h"
#include "tests/graphics/GfxAnimationTestSupport.h"
#include "tests/graphics/GfxPixelTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Kelvo::GfxTests {
namespace {

class GfxFramePixelTest : public GfxPixelTest
{
protected:
    // The main window's pixels after one frame of the scene, blue, green,
    // red, x per pixel.
    std::vector<std::uint8_t> DrawFrame(const std::shared_ptr<IGfxScene2D>& scene, std::uint32_t& width,
                                        std::uint32_t& height)
    {
        EXPECT_TRUE(m_Renderer->AddRenderPass(nullptr, nullptr, std::shared_ptr<IGfxScene>(scene)));
        EXPECT_TRUE(m_Renderer->Render());
        const std::shared_ptr<IRenderTarget> window = m_Renderer->GetLowLevelRenderer()->GetMainRenderWindow();
        width = window->GetWidth();
        height = window->GetHeight();
        std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
        EXPECT_TRUE(window->ReadPixels(pixels.data(), static_cast<std::uint32_t>(pixels.size())));
        return pixels;
    }

    // Every pixel is red inside the rectangle and the viewport's black outside;
    // pixels within `soft` of the rectangle's edges, which a scaled picture
    // blends, are left out.
    static void ExpectRedRectangle(const std::vector<std::uint8_t>& pixels, std::uint32_t width,
                                   std::uint32_t height, int left, int top, int right, int bottom, int soft = 0)
    {
        const auto near = [soft](int value, int edge) { return value >= edge - soft && value < edge + soft; };
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < width; ++x) {
                if (near(int(x), left) || near(int(x), right) || near(int(y), top) || near(int(y), bottom))
                    continue;
                const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
                const bool inside = int(x) >= left && int(x) < right && int(y) >= top && int(y) < bottom;
                const int red = inside ? 255 : 0;
                ASSERT_NEAR(p[2], red, 2) << "pixel " << x << "," << y;
                ASSERT_NEAR(p[1], 0, 2) << "pixel " << x << "," << y;
                ASSERT_NEAR(p[0], 0, 2) << "pixel " << x << "," << y;
            }
        }
    }
};

TEST_F(GfxFramePixelTest, APictureIsDrawnInTheWindowAndLetterboxedInFullscreen)
{
    PutPicture("red.png", 4, 4, [](int, int) { return Rgba{255, 0, 0, 255}; });
    const std::shared_ptr<IGfxScene2D> scene = m_Renderer->CreateScene2D();
    const std::shared_ptr<CGfxImage2D> image = MakeImage("red.png");
    // The picture covers the game's whole 1024 x 768 picture but its first
    // 100 columns and 50 rows.
    image->SetScale(924.0f, 718.0f);
    image->SetTransform(MatrixTranslation(vec3(100.0f, 50.0f, 0.0f)));
    ASSERT_TRUE(scene->AddObject(image));

    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> pixels = DrawFrame(scene, width, height);
    ASSERT_EQ(width, 1024u);
    ASSERT_EQ(height, 768u);
    ExpectRedRectangle(pixels, width, height, 100, 50, 1024, 768);

    // On a 1280 x 1024 display the picture keeps its shape: bars above and below.
    ASSERT_TRUE(m_Renderer->SetResolution(1280, 1024, 1024, 768));
    ASSERT_TRUE(m_Renderer->SetFullscreen(true));
    pixels = DrawFrame(scene, width, height);
    ASSERT_EQ(width, 1280u);
    ASSERT_EQ(height, 1024u);
    const SGfxLetterbox fit = FitPicture(1024, 768, 1280, 1024, true);
    ASSERT_EQ(fit, (SGfxLetterbox{1280, 960, 0.0f, 32.0f}));
    // 1.25 times larger: the picture's 100 x 50 offset becomes 125 x 62.5;
    // the bars stay black.
    ExpectRedRectangle(pixels, width, height, 125, 32 + 63, 1280, 32 + 960, 1);
    for (std::uint32_t x = 0; x < width; x += 7) {
        EXPECT_EQ(pixels[(std::size_t(31) * width + x) * 4 + 2], 0) << "bar above, column " << x;
        EXPECT_EQ(pixels[(std::size_t(992) * width + x) * 4 + 2], 0) << "bar below, column " << x;
    }
    ASSERT_TRUE(m_Renderer->SetFullscreen(false));
}


// A picture drawn into a render texture and shown through the image of its
// name, as a scene's render-to-texture action does; after the back end is
// replaced (the console's disable and enable) the next request draws it again.
TEST_F(GfxFramePixelTest, ARenderTextureDrawsAgainAfterABackEndSwitch)
{
    PutPicture("red.png", 4, 4, [](int, int) { return Rgba{255, 0, 0, 255}; });
    const std::shared_ptr<IGfxScene2D> inner = m_Renderer->CreateScene2D();
    const std::shared_ptr<CGfxImage2D> red = MakeImage("red.png");
    red->SetScale(64.0f, 64.0f);
    ASSERT_TRUE(inner->AddObject(red));
    const std::shared_ptr<IGfxRenderTexture> texture = m_Renderer->CreateRenderTexture("shown", 64, 64, true);
    ASSERT_TRUE(texture->Create());
    const std::shared_ptr<IGfxScene2D> outer = m_Renderer->CreateScene2D();
    const std::shared_ptr<CGfxImage2D> shown = MakeImage("shown");
    shown->SetScale(200.0f, 100.0f);
    ASSERT_TRUE(outer->AddObject(shown));
    for (const char* when : {"before the switch", "after the switch"}) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(m_Renderer->AddRenderPass(texture, nullptr, std::shared_ptr<IGfxScene>(inner)));
        ASSERT_TRUE(texture->RequestRender());
        std::uint32_t width = 0, height = 0;
        const std::vector<std::uint8_t> pixels = DrawFrame(outer, width, height);
        ExpectRedRectangle(pixels, width, height, 0, 0, 200, 100, 1);
        ASSERT_TRUE(m_Renderer->SetRendererType(-1));
        ASSERT_TRUE(m_Renderer->SetRendererType(0));
        ASSERT_TRUE(IsDirect3D9(m_Renderer->GetLowLevelRenderer()));
    }
}


// In fullscreen the border object (the pointer) is drawn as a copy over the
// letterboxed picture. An animated pointer keeps one sequence in its copy:
// the description is not read again, nor its pictures reloaded, every frame.
TEST_F(GfxFramePixelTest, AnAnimatedBorderObjectIsCopiedWithoutReadingItsSequenceEveryFrame)
{
    PutPicture("cursor/a.png", 4, 4, [](int, int) { return Rgba{255, 0, 0, 255}; });
    PutPicture("cursor/b.png", 4, 4, [](int, int) { return Rgba{0, 255, 0, 255}; });
    const auto parser = std::make_shared<Kelvo::Test::StandInImageParser>();
    parser->knownName = "cursor/arrow.meskimage";
    parser->sources = {"cursor/a.png", "cursor/b.png"};
    for (int frame = 0; frame < 2; ++frame) {
        SImageFrameRecord record;
        record.source = frame;
        record.duration = 0.25f;
        parser->frames.push_back(record);
    }
    MeskFactories().m_CreateImageParser = [parser] { return parser; };
    const std::shared_ptr<void> restoreParser(nullptr, [](void*) { MeskFactories().m_CreateImageParser = nullptr; });

    const std::shared_ptr<IGfxScene2D> game = m_Renderer->CreateScene2D();
    const std::shared_ptr<CGfxImage2D> pointer = MakeImage("cursor/arrow.meskimage");
    pointer->SetScale(4.0f, 4.0f);
    ASSERT_TRUE(pointer->PlayAnimation(true));
    ASSERT_TRUE(game->AddObject(pointer));
    m_Renderer->SetBorderObject(pointer);
    ASSERT_TRUE(m_Renderer->SetResolution(1280, 1024, 1024, 768));
    ASSERT_TRUE(m_Renderer->SetFullscreen(true));
    const std::shared_ptr<IGfxImage2D> copy = m_Renderer->GetBorderCopy();
    ASSERT_TRUE(copy);

    std::uint32_t width = 0, height = 0;
    DrawFrame(game, width, height);
    const int parsesAfterFirstFrame = parser->parses;
    const auto element = std::dynamic_pointer_cast<CGfxImage2D>(copy)->GetAnimatedElement();
    ASSERT_TRUE(element) << "the copy shows the pointer's sequence";
    for (int frame = 0; frame < 3; ++frame) {
        pointer->Update(0.25f);
        DrawFrame(game, width, height);
    }
    EXPECT_EQ(parser->parses, parsesAfterFirstFrame);
    EXPECT_EQ(std::dynamic_pointer_cast<CGfxImage2D>(copy)->GetAnimatedElement(), element);
    EXPECT_EQ(copy->GetAnimationPosition(), pointer->GetAnimationPosition()) << "the copy follows the pointer";

    ASSERT_TRUE(m_Renderer->SetFullscreen(false));
    m_Renderer->SetBorderObject(nullptr);
}


// A lost device that is reset when a frame's first target begins (a player
// coming back to a fullscreen game) makes the pictures give their vertex
// ranges back and take new ones after the frame prepared them; they are still
// drawn with their own quads in that frame.
TEST_F(GfxFramePixelTest, PicturesKeepTheirOwnQuadsInAFrameWhoseDeviceIsReset)
{
    PutPicture("red.png", 4, 4, [](int, int) { return Rgba{255, 0, 0, 255}; });
    PutPicture("green.png", 4, 4, [](int, int) { return Rgba{0, 255, 0, 255}; });
    const std::shared_ptr<IGfxScene2D> scene = m_Renderer->CreateScene2D();
    // Red at full strength and green at half, side by side, as images and as
    // wide images; their ranges are taken against the order in which the
    // device events reach them, so new ranges differ from the old ones.
    std::vector<std::shared_ptr<CGfxObject>> pictures;
    for (int i = 0; i < 8; ++i) {
        const bool green = i % 2 != 0;
        const color tint = green ? color(0.5f, 0.5f, 0.5f, 1.0f) : color(1.0f, 1.0f, 1.0f, 1.0f);
        const matrix4 place = MatrixTranslation(vec3(120.0f * float(i), 0.0f, 0.0f));
        std::shared_ptr<CGfxObject> picture;
        if (i < 4) {
            auto image = std::static_pointer_cast<CGfxImage2D>(m_Renderer->CreateImage2D());
            image->SetImage(green ? "green.png" : "red.png");
            image->SetScale(100.0f, 100.0f);
            image->SetColor(tint);
            picture = image;
        } else {
            auto wide = std::static_pointer_cast<CGfxWideImage2D>(m_Renderer->CreateWideImage2D());
            wide->SetImage(green ? "green.png" : "red.png");
            wide->SetSize(100.0f, 100.0f);
            wide->SetColor(tint);
            picture = wide;
        }
        picture->SetTransform(place);
        ASSERT_TRUE(scene->AddObject(std::dynamic_pointer_cast<IGfxObject>(picture)));
        pictures.push_back(picture);
    }
    std::vector<std::shared_ptr<CGfxObject>> byAddress = pictures;
    std::sort(byAddress.begin(), byAddress.end());
    for (auto it = byAddress.rbegin(); it != byAddress.rend(); ++it)
        ASSERT_TRUE((*it)->Activate());

    for (const char* frame : {"before", "reset", "after"}) {
        SCOPED_TRACE(frame);
        if (std::string(frame) == "reset")
            ScriptCooperativeLevel({D3DERR_DEVICENOTRESET});
        std::uint32_t width = 0, height = 0;
        const std::vector<std::uint8_t> pixels = DrawFrame(scene, width, height);
        for (int i = 0; i < 8; ++i) {
            const std::uint8_t* p = &pixels[(std::size_t(50) * width + std::size_t(120 * i + 50)) * 4];
            EXPECT_EQ(p[2], i % 2 ? 0 : 255) << "picture " << i;
            EXPECT_NEAR(p[1], i % 2 ? 127 : 0, 2) << "picture " << i;
        }
    }
    ResetD3D9Control();
}

} // namespace
} // namespace Kelvo::GfxTests
