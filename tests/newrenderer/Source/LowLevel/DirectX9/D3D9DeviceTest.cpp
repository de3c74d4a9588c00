// Creation with its fallbacks, display modes, the frame bracket, lost devices,
// resets and the adapter check of the Direct3D 9 back end.
#include "tests/newrenderer/Source/LowLevel/DirectX9/D3D9RendererTestSupport.h"

#include "core/base/Log.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9RenderTargets.h"
#include "newrenderer/Source/LowLevel/Factory/LowLevelRendererFactory.h"
#include "platform/sys/d3d9/Device.h"

#include <string>
#include <thread>
#include <vector>

namespace Kelvo::D3D9RendererTests {
namespace {

TEST_F(D3D9RendererTest, FactoryBuildsTheBackEndForDirect3DKinds)
{
    for (const std::int32_t kind : {0, 6, 7}) {
        const std::shared_ptr<IRenderer> renderer = CreateLowLevelRenderer(kind);
        ASSERT_TRUE(renderer) << kind;
        EXPECT_NE(dynamic_cast<cD3D9Renderer*>(renderer.get()), nullptr) << kind;
        EXPECT_EQ(renderer->GetRendererType(), RendererType::DirectX9);
        EXPECT_EQ(cRendererCommon::GetInstance(), nullptr) << "not initialised";
    }
}

TEST_F(D3D9RendererTest, WithoutTheLibraryNoBackEndIsMade)
{
    SetD3D9ModuleFailures(true, false, false);
    EXPECT_FALSE(CreateD3D9Renderer());
    for (const std::int32_t kind : {0, 6, 7})
        EXPECT_FALSE(CreateLowLevelRenderer(kind)) << kind;
}

struct StartFailure
{
    bool exportLookup;
    bool create;
    const char* line;
};

TEST_F(D3D9RendererTest, InitFailsWhenTheRuntimeCannotBeReached)
{
    const StartFailure cases[] = {
        {true, false, "Failed to import \"Direct3DCreate9\" from d3d9.dll module."},
        {false, true, nullptr},
    };
    for (const StartFailure& failure : cases) {
        m_Lines.clear();
        SetD3D9ModuleFailures(false, failure.exportLookup, failure.create);
        auto renderer = Make();
        ASSERT_TRUE(renderer);
        OsWinData window;
        window.window = m_Window;
        EXPECT_FALSE(renderer->Init(window, 64, 48));
        if (failure.line) {
            EXPECT_TRUE(Logged(failure.line));
        }
        EXPECT_FALSE(renderer->GetDevice());
        EXPECT_EQ(cRendererCommon::GetInstance(), nullptr);
    }
}

TEST_F(D3D9RendererTest, InitNeedsAWindow)
{
    auto renderer = Make();
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->Init(OsWinData{}, 64, 48));
}

TEST_F(D3D9RendererTest, EveryDeviceKindIsTriedBeforeInitGivesUp)
{
    auto renderer = Make();
    ASSERT_TRUE(renderer);
    EnableD3D9CallLog(true);
    OsWinData window;
    window.window = m_Window;
    // No device can have a back buffer this large.
    EXPECT_FALSE(renderer->Init(window, 20000, 20000));
    EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "CreateDevice"), 3);
    const int hardware = FindLine("CreateDevice with 00000044 , 0 , 20000x20000 , Format 0x00000016 , 00000001");
    const int software = FindLine("CreateDevice with 00000020 , 0 , 20000x20000 , Format 0x00000016 , 00000001");
    const int reference = FindLine("CreateDevice with 00000020 , 0 , 20000x20000 , Format 0x00000016 , 00000002");
    ASSERT_GE(hardware, 0);
    EXPECT_GT(software, hardware);
    EXPECT_GT(reference, software);
    EXPECT_GT(FindLine("Failed to create device "), reference);
    EXPECT_FALSE(renderer->GetDevice());
}

TEST_F(D3D9RendererTest, WithoutHardwareTransformTheDeviceUsesSoftwareProcessing)
{
    D3DCAPS9 caps = DefaultD3D9Caps();
    caps.DevCaps = 0;
    SetD3D9Caps(caps);
    auto renderer = MakeReady();
    EXPECT_TRUE(Logged("Driver does'n support hardware T&L - using software mode"));
    EXPECT_GE(FindLine("CreateDevice with 00000024 , 0 , 64x48"), 0);
    EXPECT_FALSE(renderer->IsHardwareTnLSupported());
}

TEST_F(D3D9RendererTest, InitReadsTheCapabilitiesAndPublishesTheBackEnd)
{
    D3DCAPS9 caps = DefaultD3D9Caps();
    caps.MaxTextureWidth = 4096;
    caps.MaxTextureHeight = 2048;
    caps.TextureCaps = D3DPTEXTURECAPS_NONPOW2CONDITIONAL;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE;
    caps.CursorCaps = D3DCURSORCAPS_LOWRES;
    SetD3D9Caps(caps);
    auto renderer = MakeReady(80, 60);
    EXPECT_EQ(cRendererCommon::GetInstance(), renderer.get());
    EXPECT_EQ(renderer->GetMaxTextureSize(), 2048u);
    EXPECT_FALSE(renderer->IsNonPow2Supported());
    EXPECT_FALSE(renderer->IsVSyncSupported());
    EXPECT_FALSE(renderer->IsVSyncEnabled());
    EXPECT_TRUE(renderer->IsLowResCursorSupported());
    EXPECT_FALSE(renderer->IsColorCursorSupported());
    EXPECT_EQ(renderer->GetPresentParams().PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_TRUE(Logged("Device created !"));
    EXPECT_TRUE(Logged("  Max texture width:  4096"));
    EXPECT_FALSE(renderer->EnableVSync(true)) << "without the capability nothing changes";
    EXPECT_FALSE(renderer->IsVSyncEnabled());

    auto main = std::dynamic_pointer_cast<cD3D9RenderWindow>(renderer->GetMainRenderWindow());
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->IsDefaultWindow());
    EXPECT_EQ(main->GetWidth(), 80);
    EXPECT_EQ(main->GetHeight(), 60);
    EXPECT_EQ(renderer->GetRenderTarget(), renderer->GetMainRenderWindow());
    renderer.reset();
}

TEST_F(D3D9RendererTest, ModesAreListedByRateThenSize)
{
    SetD3D9AdapterModes(0, {{1024, 768, 60, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_X8R8G8B8},
                               {800, 600, 75, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_X8R8G8B8}});
    auto renderer = MakeReady();
    const auto& modes = renderer->GetModeList();
    ASSERT_EQ(modes.size(), 4u) << "equal modes all stay";
    const std::uint16_t expected[4][3] = {{800, 600, 75}, {800, 600, 60}, {800, 600, 60}, {1024, 768, 60}};
    for (std::size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(modes[i].width, expected[i][0]) << i;
        EXPECT_EQ(modes[i].height, expected[i][1]) << i;
        EXPECT_EQ(modes[i].refresh, expected[i][2]) << i;
    }
    EXPECT_TRUE(Logged("  800x600 @75"));
    std::vector<SDisplayMode> listed;
    EXPECT_TRUE(renderer->GetDisplayModes(listed));
    ASSERT_GE(listed.size(), 4u);
    EXPECT_EQ(listed[0].width, 800);
    EXPECT_EQ(listed[3].width, 1024);
}

struct ModeSearch
{
    std::vector<D3DDISPLAYMODE> modes;
    UINT width, height;
};

TEST_F(D3D9RendererTest, GoingFullscreenTakesTheLargest60HzModeWithinTheRequest)
{
    const ModeSearch cases[] = {
        {{{800, 600, 75, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_X8R8G8B8}, {1024, 768, 60, D3DFMT_X8R8G8B8},
             {640, 480, 60, D3DFMT_X8R8G8B8}},
            800, 600},
        {{{960, 540, 60, D3DFMT_X8R8G8B8}, {960, 700, 60, D3DFMT_X8R8G8B8}, {800, 700, 60, D3DFMT_X8R8G8B8}}, 960,
            700},
        {{{1024, 768, 60, D3DFMT_X8R8G8B8}, {800, 600, 75, D3DFMT_X8R8G8B8}}, 1000, 700},
    };
    for (const ModeSearch& search : cases) {
        SetD3D9AdapterModes(0, search.modes);
        auto renderer = MakeReady();
        EXPECT_FALSE(renderer->SetDisplayMode(true, 1000, 700)) << "was windowed";
        EXPECT_EQ(renderer->GetPresentParams().BackBufferWidth, search.width);
        EXPECT_EQ(renderer->GetPresentParams().BackBufferHeight, search.height);
        EXPECT_TRUE(renderer->IsFullscreen());

        EnableD3D9CallLog(true);
        EXPECT_TRUE(renderer->SetDisplayMode(true, 640, 480)) << "already fullscreen";
        EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "Reset"), 0);
        EXPECT_EQ(renderer->GetPresentParams().BackBufferWidth, search.width);
        EnableD3D9CallLog(false);
        renderer.reset();
    }
}

TEST_F(D3D9RendererTest, VSyncResetsTheDeviceEvenWhenUnchanged)
{
    auto renderer = MakeReady();
    ASSERT_TRUE(renderer->IsVSyncEnabled());
    EnableD3D9CallLog(true);
    EXPECT_TRUE(renderer->EnableVSync(true));
    EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "Reset"), 1);
    EXPECT_TRUE(renderer->EnableVSync(false));
    EXPECT_EQ(renderer->GetPresentParams().PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_FALSE(renderer->IsVSyncEnabled());
}

TEST_F(D3D9RendererTest, AFrameOpensAndClosesAScene)
{
    auto renderer = MakeReady();
    EnableD3D9CallLog(true);
    const std::uint32_t frame = renderer->GetFrameCounter();
    ASSERT_TRUE(renderer->BeginScene());
    EXPECT_TRUE(renderer->IsInScene());
    EXPECT_EQ(renderer->GetFrameCounter(), frame + 1);
    EXPECT_TRUE(renderer->EndScene());
    EXPECT_FALSE(renderer->IsInScene());
    const auto calls = TakeD3D9CallLog();
    EXPECT_EQ(CountCalls(calls, "BeginScene"), 1);
    EXPECT_EQ(CountCalls(calls, "EndScene"), 1);
    EXPECT_EQ(CountCalls(calls, "Present"), 1);
    EXPECT_FALSE(renderer->EndScene()) << "no scene is open";
}

TEST_F(D3D9RendererTest, TheFrameHoldsTheLockUntilItEnds)
{
    auto renderer = MakeReady();
    ASSERT_TRUE(renderer->BeginScene());
    bool entered = false;
    std::thread other([&] {
        renderer->Lock();
        entered = true;
        renderer->Unlock();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered) << "another thread waits for the frame";
    EXPECT_TRUE(renderer->EndScene());
    other.join();
    EXPECT_TRUE(entered);
}

TEST_F(D3D9RendererTest, ALostDeviceGivesAFrameWithoutScene)
{
    auto renderer = MakeReady();
    ScriptCooperativeLevel({D3DERR_DEVICELOST});
    EXPECT_TRUE(renderer->BeginScene());
    EXPECT_FALSE(renderer->IsInScene());
    EXPECT_FALSE(renderer->IsDeviceReady());
    EXPECT_FALSE(renderer->EndScene());
    // The lock was left: another thread can take it.
    bool entered = false;
    std::thread other([&] {
        renderer->Lock();
        entered = true;
        renderer->Unlock();
    });
    other.join();
    EXPECT_TRUE(entered);

    EXPECT_TRUE(renderer->BeginScene()) << "the device answers again";
    EXPECT_TRUE(renderer->IsInScene());
    EXPECT_TRUE(renderer->EndScene());
}

TEST_F(D3D9RendererTest, FailingResetsAreTriedFiveTimesAFrame)
{
    auto renderer = MakeReady();
    const std::vector<HRESULT> notReset(5, D3DERR_DEVICENOTRESET);
    ScriptCooperativeLevel(notReset);
    ScriptResetResults(std::vector<HRESULT>(5, D3DERR_INVALIDCALL));
    EnableD3D9CallLog(true);
    EXPECT_FALSE(renderer->BeginScene());
    EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "Reset"), 5);
    EXPECT_FALSE(renderer->IsInScene());

    EXPECT_TRUE(renderer->BeginScene()) << "the next frame resets again";
    EXPECT_GE(CountCalls(TakeD3D9CallLog(), "Reset"), 1);
    EXPECT_TRUE(renderer->IsDeviceReady());
    auto main = std::dynamic_pointer_cast<cD3D9RenderWindow>(renderer->GetMainRenderWindow());
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->GetColorSurface()) << "the main window was made again";
    EXPECT_TRUE(renderer->EndScene());
}

class EventOrder : public IRendererCallback
{
public:
    void OnRendererEvent(std::int32_t event) override
    {
        events.push_back(event);
        auto main = std::dynamic_pointer_cast<cD3D9RenderWindow>(renderer->GetMainRenderWindow());
        mainReady.push_back(main && main->GetColorSurface());
        otherReady.push_back(other->GetSwapChain() != nullptr);
    }

    cD3D9Renderer* renderer = nullptr;
    cD3D9RenderWindow* other = nullptr;
    std::vector<std::int32_t> events;
    std::vector<bool> mainReady;
    std::vector<bool> otherReady;
};

TEST_F(D3D9RendererTest, AResetTellsTheCallbackBetweenTheMainAndTheOtherWindows)
{
    auto renderer = MakeReady();
    auto window = MakeSecondWindow(*renderer);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->GetSwapChain());
    auto callback = std::make_shared<EventOrder>();
    callback->renderer = renderer.get();
    callback->other = window.get();
    renderer->SetCallback(callback);

    ScriptCooperativeLevel({D3DERR_DEVICENOTRESET});
    ASSERT_TRUE(renderer->BeginScene());
    ASSERT_EQ(callback->events, std::vector<std::int32_t>{1});
    EXPECT_TRUE(callback->mainReady[0]);
    EXPECT_FALSE(callback->otherReady[0]);
    EXPECT_TRUE(window->GetSwapChain()) << "made again after the callback";
    EXPECT_TRUE(renderer->EndScene());
    window.reset();
}

TEST_F(D3D9RendererTest, AChangedMonitorAsksForANewBackEnd)
{
    auto renderer = MakeReady();
    EXPECT_EQ(renderer->ValidateAdapter(), 0u);
    EXPECT_FALSE(renderer->IsRecreateNeeded());

    SetD3D9AdapterMonitor(0, reinterpret_cast<HMONITOR>(std::uintptr_t(77)));
    EXPECT_EQ(renderer->ValidateAdapter(), 1u);
    EXPECT_TRUE(renderer->IsRecreateNeeded());
    EXPECT_TRUE(Logged("Video adapter isn't valid anymore !"));
    ResetD3D9Control();
    EXPECT_EQ(renderer->ValidateAdapter(), 1u) << "final until a reset succeeds";
    EXPECT_FALSE(renderer->BeginScene()) << "the facade must rebuild";
}

TEST_F(D3D9RendererTest, ARenamedAdapterOrNoAdapterIsNoticed)
{
    {
        auto renderer = MakeReady();
        SetD3D9AdapterName(0, "\\\\.\\DISPLAY9", "Other");
        EXPECT_EQ(renderer->ValidateAdapter(), 1u);
    }
    ResetD3D9Control();
    {
        auto renderer = MakeReady();
        SetD3D9AdapterCount(0);
        EXPECT_EQ(renderer->ValidateAdapter(), 2u);
        EXPECT_FALSE(renderer->IsRecreateNeeded());
        EXPECT_TRUE(Logged("There is no available video adapters"));
        SetD3D9AdapterCount(std::nullopt);
    }
}

TEST_F(D3D9RendererTest, AFailedSceneCloseLetsTheNextFrameBegin)
{
    auto renderer = MakeReady();
    ASSERT_TRUE(renderer->BeginScene());
    // Closing the device's scene behind the back end makes its close fail.
    ASSERT_EQ(renderer->GetDevice()->EndScene(), D3D_OK);
    EXPECT_FALSE(renderer->EndScene());
    EXPECT_FALSE(renderer->IsInScene());
    EXPECT_TRUE(renderer->BeginScene());
    EXPECT_TRUE(renderer->EndScene());
}

TEST_F(D3D9RendererTest, AFailedModeSwitchKeepsTheWindowedFlag)
{
    auto renderer = MakeReady();
    ScriptResetResults({D3DERR_INVALIDCALL});
    EXPECT_FALSE(renderer->SetDisplayMode(true, 100, 80));
    EXPECT_FALSE(renderer->IsFullscreen());
    EXPECT_EQ(renderer->GetPresentParams().BackBufferWidth, 100u) << "the size stays";
    EXPECT_TRUE(renderer->BeginScene()) << "the next frame resets";
    EXPECT_TRUE(renderer->EndScene());
}

TEST_F(D3D9RendererTest, ResizingTheBackBufferMakesTheMainWindowAgain)
{
    auto renderer = MakeReady(64, 48);
    EnableD3D9CallLog(true);
    EXPECT_TRUE(renderer->ResizeBackBuffer(64, 48));
    EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "Reset"), 0) << "same size";
    EXPECT_TRUE(renderer->ResizeBackBuffer(100, 80));
    EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "Reset"), 1);
    auto main = std::dynamic_pointer_cast<cD3D9RenderWindow>(renderer->GetMainRenderWindow());
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetWidth(), 100);
    EXPECT_EQ(main->GetHeight(), 80);
    EXPECT_TRUE(main->GetColorSurface());
}

TEST_F(D3D9RendererTest, AFrameDrawsIntoTheChosenTarget)
{
    auto renderer = MakeReady();
    auto window = MakeSecondWindow(*renderer);
    ASSERT_TRUE(window);
    renderer->SetRenderTarget(window);
    EnableD3D9CallLog(true);
    ASSERT_TRUE(renderer->BeginScene());
    EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "SetRenderTarget"), 1);
    ASSERT_TRUE(renderer->EndScene());
    EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "Present"), 1) << "through the window's swap chain";

    window->Release();
    renderer->SetRenderTarget(renderer->GetMainRenderWindow());
    ASSERT_TRUE(renderer->BeginScene()) << "a released target falls back to the main window";
    EXPECT_TRUE(renderer->EndScene());
    window.reset();
}

TEST_F(D3D9RendererTest, AViewportLargerThanANewTargetGivesWayToTheTargetsFullSize)
{
    auto renderer = MakeReady(200, 150);
    auto window = MakeSecondWindow(*renderer);
    ASSERT_TRUE(window);
    std::vector<std::string> lines;
    SetLogSink([&lines](const std::string& line) {
        if (line.find("SetViewport") != std::string::npos)
            lines.push_back(line);
    });
    renderer->SetViewport(0, 0, 200, 150);
    ASSERT_TRUE(renderer->BeginScene());
    ASSERT_TRUE(renderer->EndScene());
    renderer->SetRenderTarget(window);
    ASSERT_TRUE(renderer->BeginScene());
    D3DVIEWPORT9 viewport{};
    ASSERT_EQ(renderer->GetDevice()->GetViewport(&viewport), D3D_OK);
    EXPECT_EQ(viewport.Width, static_cast<DWORD>(window->GetWidth()));
    EXPECT_EQ(viewport.Height, static_cast<DWORD>(window->GetHeight()));
    EXPECT_TRUE(renderer->EndScene());
    SetLogSink({});
    EXPECT_EQ(lines, std::vector<std::string>{}) << "no failed viewport is reported";
    renderer->SetRenderTarget(renderer->GetMainRenderWindow());
    window.reset();
}

TEST_F(D3D9RendererTest, ShutdownReleasesTheDeviceOnce)
{
    auto renderer = MakeReady();
    auto buffer = MakeColoredBuffer(*renderer, 3);
    EXPECT_TRUE(renderer->Shutdown());
    EXPECT_FALSE(renderer->GetDevice());
    EXPECT_EQ(cRendererCommon::GetInstance(), nullptr);
    EXPECT_EQ(buffer->GetCount(), 0u) << "its device data went with the device";
    EXPECT_TRUE(renderer->Shutdown());
    EXPECT_FALSE(renderer->BeginScene());
    buffer.reset();
    EXPECT_EQ(CountLiveD3D9Objects(), 0);
}

} // namespace
} // namespace Kelvo::D3D9RendererTests
