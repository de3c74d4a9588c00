// Frames of 100, 2,000 and 10,000 atlas images made and drawn through the
// renderer facade, on the null back end and on the headless Direct3D 9
// device. Prints CPU microseconds per frame and per image, the device's draw
// calls per frame (Direct3D 9 layer call log) and the 2,000-image frame's
// share of a 2 ms budget. Drawables are not batched: one draw call each.
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/IHost.h"
#include "core/engine/interface/MeskServices.h"
#include "graphics/GfxImage2D.h"
#include "graphics/GfxRenderQueue.h"
#include "graphics/GfxRenderer.h"
#include "graphics/GfxResource.h"
#include "graphics/GfxScene2D.h"
#include "newrenderer/Source/LowLevel/MatrixBuilders.h"
#include "platform/sys/d3d9/D3D9Control.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"
#include "resources/interface/IMeskAtlasManager.h"
#include "tests/support/GfxFilesCore.h"
#include "tests/support/StbImage.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
// One 256 x 256 page of 8 x 8 icons of 32 x 32.
constexpr int kPageSide = 256;
constexpr int kIconSide = 32;
constexpr int kIconsPerRow = kPageSide / kIconSide;
constexpr int kIconCount = kIconsPerRow * kIconsPerRow;
constexpr const char* kPageName = "atlas/page.png";

std::string IconName(int index)
{
    return "atlas/icon" + std::to_string(index % kIconCount) + ".png";
}

// Icons "atlas/iconN.png" in rows on one page; every other icon is turned.
class IconAtlas : public IMeskAtlasManager
{
public:
    void Init() override {}
    void Clear() override {}
    bool Contains(const std::string& imageName) override { return Index(imageName) >= 0; }
    const std::string& GetAtlasTextureName(const std::string&) override { return m_Page; }
    const AtlasRect& GetAtlasRect(const std::string&) override { return m_Whole; }
    const AtlasRect& MapTexCoords(AtlasRect& out, const std::string&, const AtlasRect& in) override
    {
        out = in;
        return out;
    }
    std::shared_ptr<uv_transformer> GetEntryInfo(const std::string&) override { return nullptr; }
    bool IsRotated(const std::string& imageName) override { return Index(imageName) % 2 == 1; }
    bool FindEntry(const std::string& imageName, std::string& textureName, AtlasRect& rect, bool& rotated,
                   int& width, int& height, int& originalWidth, int& originalHeight) override
    {
        const int index = Index(imageName);
        if (index < 0)
            return false;
        const float step = float(kIconSide) / float(kPageSide);
        const float left = float(index % kIconsPerRow) * step;
        const float top = float(index / kIconsPerRow) * step;
        textureName = m_Page;
        rect = {left, top, left + step, top + step};
        rotated = index % 2 == 1;
        width = height = originalWidth = originalHeight = kIconSide;
        return true;
    }
    void LoadAtlases() override {}
    int GetImageKind(const std::string& imageName) override { return Contains(imageName) ? 1 : 0; }
    bool GetImagePart(const std::string&, int, std::string (&)[3], AtlasRect (&)[3], int&, int&) override
    {
        return false;
    }

private:
    static int Index(const std::string& name)
    {
        for (int index = 0; index < kIconCount; ++index)
            if (name == IconName(index))
                return index;
        return -1;
    }

    std::string m_Page = kPageName;
    AtlasRect m_Whole{0.0f, 0.0f, 1.0f, 1.0f};
};

class BenchHost : public IHost
{
public:
    HWND GetWindowHandle() override { return m_Window; }
    int GetWidth() override { return kWindowWidth; }
    int GetHeight() override { return kWindowHeight; }

    HWND m_Window = nullptr;
};

std::vector<std::uint8_t> PagePng()
{
    std::vector<std::uint8_t> pixels(std::size_t(kPageSide) * kPageSide * 4);
    for (int y = 0; y < kPageSide; ++y) {
        for (int x = 0; x < kPageSide; ++x) {
            std::uint8_t* p = &pixels[(std::size_t(y) * kPageSide + std::size_t(x)) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>((x / kIconSide + y / kIconSide) * 16);
            p[3] = static_cast<std::uint8_t>(128 + (x + y) % 128);
        }
    }
    const std::string png = Test::EncodePng(kPageSide, kPageSide, 4, pixels);
    return {png.begin(), png.end()};
}

// A facade on one back end with a scene of `count` activated atlas images,
// spread over the window with varied colours and modes.
struct SFrameScene
{
    Test::GfxFilesCore files;
    CMesk core;
    BenchHost host;
    std::shared_ptr<CGfxRenderer> facade;
    std::shared_ptr<CGfxScene2D> scene = std::make_shared<CGfxScene2D>();
    std::vector<std::shared_ptr<IGfxImage2D>> images;

    SFrameScene(std::int32_t kind, int count)
    {
        SelectWindowBackend(WindowBackend::Headless);
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = &DefWindowProc;
        windowClass.lpszClassName = "ImageFrameBench";
        RegisterClass(&windowClass);
        host.m_Window = CreateWindowEx(0, "ImageFrameBench", "Bench", WS_CAPTION, 0, 0, kWindowWidth, kWindowHeight,
                                       nullptr, nullptr, nullptr, nullptr);
        files.Put(kPageName, PagePng());
        MeskServices().m_AtlasManager = std::make_shared<IconAtlas>();
        ClearGraphicsShutdown();
        facade = CGfxRenderer::Create(&host, &core, kind);
        if (!facade)
            return;
        for (int i = 0; i < count; ++i) {
            std::shared_ptr<IGfxImage2D> image = facade->CreateImage2D();
            image->SetImage(IconName(i));
            image->SetScale(float(kIconSide), float(kIconSide));
            matrix4 place;
            place.m[3][0] = float((i * 37) % (kWindowWidth - kIconSide));
            place.m[3][1] = float((i * 53) % (kWindowHeight - kIconSide));
            image->SetTransform(place);
            image->SetColor(color(1.0f, float(i % 7) / 6.0f, 1.0f, 1.0f));
            image->SetBlendMode(i % 5);
            image->SetRenderOrder(i);
            image->Activate();
            scene->AddObject(image);
            images.push_back(std::move(image));
        }
    }
    ~SFrameScene()
    {
        images.clear();
        scene.reset();
        if (facade)
            facade->Shutdown();
        facade.reset();
        ClearGraphicsShutdown();
        MeskServices().m_AtlasManager.reset();
        if (host.m_Window)
            DestroyWindow(host.m_Window);
    }

    bool IsDirect3D9() const
    {
        const std::shared_ptr<IRenderer> backEnd = facade->GetLowLevelRenderer();
        return backEnd && backEnd->GetRendererType() == RendererType::DirectX9;
    }

    // Whether the facade's Render draws queued passes: drawing prepares the
    // drawables, which rebuilds their dirty vertices.
    bool FacadeDrawsPasses()
    {
        images.front()->SetColor(color(1.0f, 1.0f, 1.0f, 1.0f));
        facade->AddRenderPass(nullptr, nullptr, scene);
        facade->Render();
        const auto* first = dynamic_cast<CGfxImage2D*>(images.front().get());
        return first && !first->GetVertexBlock().IsDirty();
    }

    // The frame the facade draws for one pass of the scene on the main target.
    void FacadeFrame()
    {
        facade->AddRenderPass(nullptr, nullptr, scene);
        facade->Render();
    }

    // The same pass drawn here, while the facade's Render draws no passes:
    // the scene collected into a queue, sorted, prepared and drawn.
    void OwnFrame(CGfxRenderQueue& queue)
    {
        const std::shared_ptr<IRenderer> backEnd = facade->GetLowLevelRenderer();
        if (!backEnd->BeginScene())
            return;
        backEnd->Clear(true, false);
        queue.Clear();
        scene->CollectObjects(queue);
        queue.Sort();
        queue.Prepare(backEnd);
        queue.Draw(backEnd);
        backEnd->EndScene();
    }
};

bool& OwnFramesUsed()
{
    static bool used = false;
    return used;
}

void ImageFrame(benchmark::State& state, std::int32_t kind)
{
    const int count = static_cast<int>(state.range(0));
    SFrameScene frame(kind, count);
    if (!frame.facade || (kind == 0 && !frame.IsDirect3D9())) {
        state.SkipWithError("the back end did not come up");
        return;
    }
    const std::shared_ptr<IRenderer> backEnd = frame.facade->GetLowLevelRenderer();
    matrix4 projection;
    BuildOrthoProjection(projection, float(kWindowWidth), float(kWindowHeight), -1.0f, 1.0f);
    backEnd->SetProjTransform(projection);
    backEnd->EnableHalfPixelOffset(true);
    backEnd->EnableAlphaBlend(true);
    const bool facadeDraws = frame.FacadeDrawsPasses();
    OwnFramesUsed() = OwnFramesUsed() || !facadeDraws;
    CGfxRenderQueue queue;
    queue.Reserve(std::size_t(count));
    const auto drawFrame = [&] {
        if (facadeDraws)
            frame.FacadeFrame();
        else
            frame.OwnFrame(queue);
    };
    drawFrame();

    {
        Bench::CPageFaults faults(state);
        for (auto _ : state)
            drawFrame();
    }

    if (frame.IsDirect3D9()) {
        EnableD3D9CallLog(true);
        drawFrame();
        EnableD3D9CallLog(false);
        int draws = 0;
        for (const std::string& call : TakeD3D9CallLog())
            draws += call == "DrawPrimitive" || call == "DrawIndexedPrimitive";
        state.counters["draws"] = draws;
    }
    state.counters["images"] = count;
}

void NullImageFrame(benchmark::State& state)
{
    ImageFrame(state, -1);
}

void D3D9ImageFrame(benchmark::State& state)
{
    ImageFrame(state, 0);
}

BENCHMARK(NullImageFrame)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(D3D9ImageFrame)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    return Kelvo::Bench::RunAndSummarise(argc, argv, [](const Kelvo::Bench::CRatioReporter& reporter) {
        constexpr double kBudgetMicroseconds = 2000.0;
        std::printf("\n%s\n", Kelvo::OwnFramesUsed()
                                  ? "Frames drawn by the benchmark's own pass: the facade's Render draws no passes yet."
                                  : "Frames drawn by the facade's Render.");
        std::printf("%-24s %14s %14s %16s\n", "frame", "us per frame", "us per image", "draws per frame");
        for (const char* kind : {"NullImageFrame", "D3D9ImageFrame"}) {
            for (const int count : {100, 2000, 10000}) {
                const std::string name = std::string(kind) + "/" + std::to_string(count);
                const double us = reporter.Time(name);
                if (us <= 0)
                    continue;
                const double draws = reporter.Counter(name, "draws");
                char drawText[32] = "-";
                if (std::string(kind) == "D3D9ImageFrame")
                    std::snprintf(drawText, sizeof drawText, "%.0f", draws);
                std::printf("%-24s %14.1f %14.3f %16s\n", name.c_str(), us, us / count, drawText);
            }
            const double twoThousand = reporter.Time(std::string(kind) + "/2000");
            if (twoThousand > 0)
                std::printf("%s: 2,000 images take %.2f of the 2 ms frame budget\n", kind,
                            twoThousand / kBudgetMicroseconds);
        }
    });
}
