#include "widgets/input/Cursor.h"

#include "RecordingRenderer.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/IHost.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "game_module/Subsystems.h"
#include "platform/input/NewInput.h"
#include "platform/sys/window/Cursor.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"
#include "resources/interface/ImageData.h"
#include "resources/ResourceFactories.h"
#include "resources/interface/MeskImageParser.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/ScopedImageDecoders.h"
#include "tests/support/StbImage.h"
#include "widgets/input/CursorImpl.h"
#include "widgets/input/CursorObject.h"
#include "widgets/input/CursorPreset.h"
#include "widgets/input/WidgetInputFactories.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

LRESULT CursorTestProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

class CWindowHost : public IHost
{
public:
    HWND GetWindowHandle() override { return m_Window; }
    int GetWidth() override { return 800; }
    int GetHeight() override { return 600; }
    HWND m_Window = nullptr;
};

// A description of frames cut side by side out of one texture.
class CStripParser : public CMeskImageParser
{
public:
    bool Parse(const std::string& fileName) override { return fileName == "anim.meskimage"; }
    const std::vector<std::string>& GetSources() override { return m_Textures; }
    const std::vector<SImageFrameRecord>& GetFrames() override { return m_Frames; }

    std::vector<std::string> m_Textures{"strip.png"};
    std::vector<SImageFrameRecord> m_Frames;
};

class CursorServiceTest : public Kelvo::Test::CoreWithFiles
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SelectWindowBackend(WindowBackend::Headless);
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = &CursorTestProcedure;
        windowClass.lpszClassName = "CursorGame";
        ASSERT_NE(RegisterClass(&windowClass), 0);
        m_WindowHost.m_Window = CreateWindowEx(0, "CursorGame", "Game", WS_CAPTION, 0, 0, 800, 600, nullptr,
                                                nullptr, nullptr, nullptr);
        ASSERT_NE(m_WindowHost.m_Window, nullptr);
        MeskServices().m_Host = &m_WindowHost;
        MeskServices().m_Renderer = m_Renderer;
        m_Renderer->m_ImageSizes["hot.png"] = {32, 24};

        Data("hand32.png", Kelvo::Test::EncodePng(32, 32, 4, Kelvo::Test::Solid(32, 32, {200, 100, 50, 255})));
        Data("big64.png", Kelvo::Test::EncodePng(64, 64, 4, Kelvo::Test::Solid(64, 64, {1, 2, 3, 255})));
        Data("strip.png", Kelvo::Test::EncodePng(96, 32, 4, Kelvo::Test::Solid(96, 32, {9, 9, 9, 255})));
        Data("cursor.gif", "GIF89a");
        Data("parsed.meskimage", "<animatedimage fps=\"10\" width=\"32\" height=\"32\">"
                                 "<frame source=\"strip.png\" right=\"0.3333333\"/>"
                                 "<frame source=\"strip.png\" left=\"0.3333333\" right=\"0.6666667\"/>"
                                 "<frame source=\"strip.png\" left=\"0.6666667\"/></animatedimage>");
        Start();
        InstallSubsystems();
        MeskFactories().m_CreateImageParser = [this] { return m_Parser; };
        m_Cursor = std::static_pointer_cast<CCursor>(EngineHooks().m_CreateCursor());
        MeskServices().m_Cursor = m_Cursor;
        m_Map->GetRoot();
    }
    void TearDown() override
    {
        m_Map->Clear();
        MeskServices().m_Cursor.reset();
        m_Cursor.reset();
        Kelvo::Test::ClearInstalledSlots();
        SelectWindowBackend(WindowBackend::Sdl);
    }

    HCURSOR ClassCursor() { return reinterpret_cast<HCURSOR>(GetClassLongPtr(m_WindowHost.m_Window, GCLP_HCURSOR)); }
    POINT HotSpotShown()
    {
        ICONINFO info{};
        EXPECT_TRUE(GetIconInfo(ClassCursor(), &info));
        return POINT{LONG(info.xHotspot), LONG(info.yHotspot)};
    }
    // A custom preset (the kind the service starts with) offered as its map loads it.
    std::shared_ptr<CCursorPreset> Preset(bool custom = true)
    {
        auto preset = std::dynamic_pointer_cast<CCursorPreset>(
            m_Map->CreateObject("Preset", CCursorPreset::GetStaticTypeInfo(), nullptr));
        preset->SetCustom(custom);
        preset->Entry(2).m_ImageName = "hand32.png";
        preset->Entry(2).m_HotSpotType = 1;
        preset->OnLoad();
        return preset;
    }
    std::shared_ptr<CCursorObject> DrawnCursor()
    {
        auto object = std::dynamic_pointer_cast<CCursorObject>(
            m_Map->CreateObject("Cursor", CCursorObject::GetStaticTypeInfo(), nullptr));
        m_Cursor->SetCursorDrawObject(object);
        return object;
    }
    void Strip(std::vector<float> durations)
    {
        for (size_t i = 0; i < durations.size(); ++i) {
            SImageFrameRecord frame;
            frame.duration = durations[i];
            frame.left = float(i) / 3.0f;
            frame.right = float(i + 1) / 3.0f;
            m_Parser->m_Frames.push_back(frame);
        }
    }

    Kelvo::Test::ScopedImageDecoders m_Decoders;
    CWindowHost m_WindowHost;
    std::shared_ptr<CRecordingRenderer> m_Renderer = std::make_shared<CRecordingRenderer>();
    std::shared_ptr<CStripParser> m_Parser = std::make_shared<CStripParser>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CCursor> m_Cursor;
};

TEST_F(CursorServiceTest, HighestPriorityWinsAndTheInactiveArrowComesAndGoes)
{
    auto preset = Preset();
    EXPECT_TRUE(m_Cursor->SetCursor(10, "Hand"));
    EXPECT_EQ(m_Cursor->GetCurrentRequest().m_Kind, 1);
    EXPECT_EQ(m_Cursor->GetCurrentRequest().m_ImageName, "hand32.png");
    const HCURSOR hand = ClassCursor();
    EXPECT_NE(hand, LoadCursor(nullptr, IDC_ARROW));

    m_Cursor->SetCursor(650000, "system");
    EXPECT_EQ(ClassCursor(), LoadCursor(nullptr, IDC_ARROW));
    m_Cursor->RemoveRequest(650000);
    EXPECT_EQ(ClassCursor(), hand);

    // The core asks for the arrow while the application is inactive.
    m_Core.SetApplicationActive(false);
    EXPECT_EQ(ClassCursor(), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(m_Cursor->GetCurrentRequest().m_Priority, 650000);
    m_Core.SetApplicationActive(true);
    EXPECT_EQ(ClassCursor(), hand);
}

TEST_F(CursorServiceTest, EmptyNameRemovesAndNoRequestMeansAFreshArrowAtMinusOne)
{
    EXPECT_TRUE(m_Cursor->SetCursor(5, "hand32.png"));
    EXPECT_TRUE(m_Cursor->SetCursor(5, ""));
    const SCursorRequest current = m_Cursor->GetCurrentRequestCopy();
    EXPECT_EQ(current.m_Priority, -1);
    EXPECT_EQ(current.m_PresetName, "");
    EXPECT_EQ(current.m_Kind, 0);
    EXPECT_TRUE(m_Cursor->IsSystemCursor());
    EXPECT_EQ(m_Cursor->GetRequest(5).m_Priority, -1); // a fresh copy
}

TEST_F(CursorServiceTest, InvisibleRequestHidesTheCursor)
{
    m_Cursor->SetRequestVisible(5, false);
    EXPECT_FALSE(m_Cursor->IsRequestVisible(5));
    EXPECT_TRUE(m_Cursor->IsRequestVisible(6));
    EXPECT_EQ(m_Cursor->GetCurrentRequest().m_Priority, 5);
    EXPECT_FALSE(m_Cursor->GetPlatformCursor()->IsShown());
    EXPECT_NE(ClassCursor(), LoadCursor(nullptr, IDC_ARROW));
    m_Cursor->SetRequestVisible(5, true);
    EXPECT_EQ(ClassCursor(), LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(CursorServiceTest, PlatformCursorHotSpotIsCountedFromTheTopLeft)
{
    EXPECT_TRUE(m_Cursor->SetCursor(1, "hand32.png"));
    EXPECT_EQ(HotSpotShown().x, 15);
    EXPECT_EQ(HotSpotShown().y, 15);
    EXPECT_EQ(m_Cursor->GetCursorSize(), (vec2{32, 32}));
    // The top-left hot spot type would put it at (-1, -1): the layer keeps it on the image.
    EXPECT_TRUE(m_Cursor->SetCursorFull(1, "hand32.png", {1, 1}, {-16, -16}, 0.0f));
    EXPECT_EQ(HotSpotShown().x, 0);
}

TEST_F(CursorServiceTest, ScaledOrTooLargeImagesGoToTheDrawnCursor)
{
    auto object = DrawnCursor();
    EXPECT_TRUE(m_Cursor->SetCursorScaled(3, "hand32.png", {2, 2}));
    EXPECT_EQ(m_Cursor->GetCurrentRequest().m_Kind, 2);
    EXPECT_FALSE(m_Cursor->IsSystemCursor());
    ASSERT_FALSE(m_Renderer->m_Drawables.empty());
    auto drawable = m_Renderer->m_Drawables.back();
    EXPECT_EQ(m_Renderer->m_Border, drawable);
    EXPECT_EQ(drawable->m_Image, "hand32.png");
    EXPECT_TRUE(drawable->m_Visible);
    EXPECT_EQ(object->GetScale(), (vec2{2, 2}));
    EXPECT_EQ(object->GetPivot(), (vec2{16, 16}));
    EXPECT_FALSE(m_Cursor->GetPlatformCursor()->IsShown());

    EXPECT_TRUE(m_Cursor->SetCursor(3, "big64.png"));
    EXPECT_EQ(m_Cursor->GetCurrentRequest().m_Kind, 2);
    m_Cursor->OnPointerLeft();
    EXPECT_FALSE(object->IsCursorVisible());

    // Without a drawn cursor the arrow is all that is left.
    m_Map->RemoveObject(object);
    EXPECT_FALSE(m_Cursor->SetCursor(3, "big64.png"));
    EXPECT_EQ(m_Cursor->GetCurrentRequest().m_Kind, 0);
}

TEST_F(CursorServiceTest, DrawnCursorAttachedToAMapAsksForTheDefaultCursor)
{
    DrawnCursor();
    EXPECT_EQ(m_Cursor->GetRequest(-1).m_PresetName, "Default");
}

TEST_F(CursorServiceTest, OnlyTheFirstLivePresetOfAKindIsKept)
{
    auto first = Preset();
    auto second = Preset();
    second->Entry(2).m_ImageName = "big64.png";
    EXPECT_EQ(m_Cursor->ResolvePresetName("Hand"), "hand32.png");
    second->OnLoad();
    EXPECT_EQ(m_Cursor->ResolvePresetName("Hand"), "hand32.png");
    EXPECT_EQ(m_Cursor->ResolvePresetName("hand32.png"), "hand32.png");

    m_Map->RemoveObject(first);
    first.reset();
    second->OnLoad();
    EXPECT_EQ(m_Cursor->ResolvePresetName("Hand"), "big64.png");

    // A default preset is used only once the service is told to.
    auto fallback = Preset(false);
    fallback->Entry(2).m_ImageName = "strip.png";
    fallback->OnLoad();
    m_Cursor->SetCustomPresetActive(false);
    EXPECT_EQ(m_Cursor->ResolvePresetName("Hand"), "strip.png");
}

// Told the custom flag it already has, the service leaves the window's
// cursor alone: a profile dialog loading on the start-up thread applies the
// active player's settings again, and the window is not to be touched from
// there.
TEST_F(CursorServiceTest, TheCustomFlagItAlreadyHasLeavesTheWindowsCursorAlone)
{
    for (const bool custom : {true, false}) {
        m_Cursor->SetCustomPresetActive(custom);
        const HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
        SetClassLongPtr(m_WindowHost.m_Window, GCLP_HCURSOR, reinterpret_cast<intptr_t>(hand));
        m_Cursor->SetCustomPresetActive(custom);
        EXPECT_EQ(ClassCursor(), hand) << custom;
        m_Cursor->SetCustomPresetActive(!custom);
        EXPECT_NE(ClassCursor(), hand) << "a change is shown: " << custom;
    }
}

TEST_F(CursorServiceTest, HotSpotTypesUseTheImageSize)
{
    SCursorRequest request;
    request.m_PresetName = "hot.png";
    request.m_Priority = 2;
    request.m_HotSpotType = 6;
    m_Cursor->SetRequest(request);
    EXPECT_EQ(m_Cursor->GetRequest(2).m_HotSpot, (vec2{16, -12}));
    request.m_HotSpotType = 17;
    m_Cursor->SetRequest(request);
    EXPECT_EQ(m_Cursor->GetRequest(2).m_HotSpot, (vec2{-8, 6}));
    request.m_HotSpotType = 40;
    request.m_HotSpot = {3, 4};
    m_Cursor->SetRequest(request);
    EXPECT_EQ(m_Cursor->GetRequest(2).m_HotSpot, (vec2{3, 4}));
}

TEST_F(CursorServiceTest, DescriptionFramesAnimate)
{
    Strip({0.1f, 0.1f, 0.1f});
    EXPECT_TRUE(m_Cursor->SetCursor(1, "anim.meskimage"));
    ICursorImpl& impl = *m_Cursor->GetPlatformCursor();
    EXPECT_EQ(impl.GetFrameWidth(), 32);
    m_Cursor->Animate(0.25f);
    EXPECT_EQ(impl.GetFrameIndex(), 2);
    EXPECT_NEAR(impl.GetElapsed(), 0.05f, 1e-5f);
    m_Cursor->Animate(0.06f);
    EXPECT_EQ(impl.GetFrameIndex(), 0);
    // A pause of a day does not spin through the frames one by one.
    m_Cursor->Animate(86400.05f);
    EXPECT_LT(impl.GetElapsed(), 0.1f);
}

TEST_F(CursorServiceTest, ParsedDescriptionAnimates)
{
    InstallResourceFactories();
    EXPECT_TRUE(m_Cursor->SetCursor(1, "Parsed.meskimage"));
    ICursorImpl& impl = *m_Cursor->GetPlatformCursor();
    EXPECT_EQ(impl.GetFrameWidth(), 32);
    m_Cursor->Animate(0.25f);
    EXPECT_EQ(impl.GetFrameIndex(), 2);
    m_Cursor->Animate(0.1f);
    EXPECT_EQ(impl.GetFrameIndex(), 0);
}

TEST_F(CursorServiceTest, CurrentFrameWithoutDurationStopsTheAnimation)
{
    Strip({0.0f, 0.1f, 0.1f});
    EXPECT_TRUE(m_Cursor->SetCursor(1, "anim.meskimage"));
    m_Cursor->Animate(0.5f);
    EXPECT_EQ(m_Cursor->GetPlatformCursor()->GetFrameIndex(), 0);
}

TEST_F(CursorServiceTest, DescriptionWithoutFramesOrWithABadTextureFails)
{
    EXPECT_FALSE(m_Cursor->SetCursor(1, "anim.meskimage"));
    Strip({0.1f});
    m_Parser->m_Frames[0].source = 4;
    EXPECT_FALSE(m_Cursor->SetCursor(1, "anim.meskimage"));
    EXPECT_EQ(m_Cursor->GetPlatformCursor()->GetCacheSize(), 0u);
}

TEST_F(CursorServiceTest, EveryHotSpotOfAnImageHasItsOwnCacheEntry)
{
    m_Cursor->SetCursorFull(1, "hand32.png", {1, 1}, {0, 0}, 0.0f);
    m_Cursor->SetCursorFull(1, "hand32.png", {1, 1}, {4, 4}, 0.0f);
    m_Cursor->SetCursorFull(1, "hand32.png", {1, 1}, {0.4f, 0.2f}, 0.0f);
    EXPECT_EQ(m_Cursor->GetPlatformCursor()->GetCacheSize(), 2u);
}

TEST_F(CursorServiceTest, OnlyLowerCaseKnownExtensionsAreLoaded)
{
    EXPECT_NE(ICursorImpl::LoadCursorImage("hand32.png"), nullptr);
    EXPECT_EQ(ICursorImpl::LoadCursorImage("hand32.PNG"), nullptr);
    EXPECT_EQ(ICursorImpl::LoadCursorImage("cursor.gif"), nullptr);
    EXPECT_EQ(ICursorImpl::LoadCursorImage("missing.png"), nullptr);
    EXPECT_EQ(ICursorImpl::LoadCursorImage("hand32"), nullptr);
}

TEST_F(CursorServiceTest, TouchEmulationGetsTheStandInBackEnd)
{
    auto input = CNewInput::Create();
    MeskServices().m_Input = input;
    input->SetInputMode(0x22);
    m_Cursor->CreatePlatformCursor();
    EXPECT_EQ(ClassCursor(), LoadCursor(nullptr, IDC_HAND));
    EXPECT_TRUE(m_Cursor->SetCursor(1, "big64.png"));
    EXPECT_EQ(m_Cursor->GetCursorSize(), (vec2{64, 64}));
    EXPECT_EQ(ClassCursor(), LoadCursor(nullptr, IDC_HAND));
}

// Frame extraction on decoded pixels.
std::shared_ptr<SImageData> Image(int width, int height, int bytesPerPixel, std::vector<uint8_t> pixels)
{
    auto image = std::make_shared<SImageData>();
    image->width = width;
    image->height = height;
    image->bytesPerPixel = bytesPerPixel;
    image->dataSize = static_cast<int>(pixels.size());
    image->pixels = std::move(pixels);
    return image;
}

std::vector<uint8_t> Bytes(const SCursorFramePixels& frame)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(frame.pixels.data());
    return std::vector<uint8_t>(bytes, bytes + frame.pixels.size() * 4);
}

TEST(CursorFrameTest, PixelsBecomeRedGreenBlueAlphaAndAreTinted)
{
    SCursorFramePixels frame;
    ASSERT_TRUE(ICursorImpl::ExtractFrame(*Image(1, 1, 3, {10, 20, 30}), SImageFrameRecord(), color(), frame));
    EXPECT_EQ(Bytes(frame), (std::vector<uint8_t>{10, 20, 30, 255}));
    // Four bytes are alpha first: alpha moves to the back.
    ASSERT_TRUE(ICursorImpl::ExtractFrame(*Image(1, 1, 4, {40, 10, 20, 30}), SImageFrameRecord(), color(), frame));
    EXPECT_EQ(Bytes(frame), (std::vector<uint8_t>{10, 20, 30, 40}));
    ASSERT_TRUE(ICursorImpl::ExtractFrame(*Image(1, 1, 4, {200, 200, 200, 200}), SImageFrameRecord(),
                                          color(1.0f, 0.5f, 0.0f, 1.0f), frame));
    EXPECT_EQ(Bytes(frame), (std::vector<uint8_t>{199, 99, 0, 199}));
}

TEST(CursorFrameTest, FrameIsCutOutOfItsRectangle)
{
    SImageFrameRecord second;
    second.left = 0.5f;
    SCursorFramePixels frame;
    ASSERT_TRUE(ICursorImpl::ExtractFrame(*Image(2, 1, 3, {1, 1, 1, 2, 2, 2}), second, color(), frame));
    EXPECT_EQ(frame.width, 1);
    EXPECT_EQ(Bytes(frame), (std::vector<uint8_t>{2, 2, 2, 255}));
}

struct SBadImage
{
    const char* what;
    int width, height, dataSize;
    float left, right;
};

class CursorBadFrameTest : public ::testing::TestWithParam<SBadImage>
{
};

TEST_P(CursorBadFrameTest, ImagesWithoutSensiblePixelsAreRefused)
{
    const SBadImage c = GetParam();
    auto image = Image(c.width, c.height, 0, std::vector<uint8_t>(size_t(std::max(c.dataSize, 0)), 7));
    image->dataSize = c.dataSize;
    SImageFrameRecord record;
    record.left = c.left;
    record.right = c.right;
    SCursorFramePixels frame;
    EXPECT_FALSE(ICursorImpl::ExtractFrame(*image, record, color(), frame)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CursorBadFrameTest,
    ::testing::Values(SBadImage{"zero width", 0, 4, 48, 0, 1}, SBadImage{"zero height", 4, 0, 48, 0, 1},
                      SBadImage{"two bytes a pixel", 4, 4, 32, 0, 1}, SBadImage{"five bytes a pixel", 4, 4, 80, 0, 1},
                      SBadImage{"ragged size", 4, 4, 50, 0, 1}, SBadImage{"rectangle past the edge", 4, 4, 48, 0.5f, 1.5f},
                      SBadImage{"rectangle before the edge", 4, 4, 48, -0.5f, 0.5f},
                      SBadImage{"empty rectangle", 4, 4, 48, 0.5f, 0.5f}));

TEST(CursorNamesTest, IdsAndNamesMapBothWays)
{
    EXPECT_EQ(CursorNameById(0), "Default");
    EXPECT_EQ(CursorNameById(7), "Close Up");
    EXPECT_EQ(CursorNameById(23), "Gears");
    EXPECT_EQ(CursorNameById(24), "Unknown");
    EXPECT_EQ(CursorIdByName("Pick Up"), 8);
    EXPECT_EQ(CursorIdByName("pick up"), 25);
}

} // namespace
} // namespace Kelvo::test
