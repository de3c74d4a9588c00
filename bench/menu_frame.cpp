// The bundled demo's main menu, still, drawn frame after frame by the program
// on the Direct3D 9 layer over software OpenGL (llvmpipe on a surfaceless EGL
// display, as the pixel tests draw). Prints the process's CPU time per frame,
// every thread counted (llvmpipe rasterises on threads of its own), against
// the budget of half a core at 60 frames a second, and against the same frame
// drawn with the state each draw names (no cheaper state standing in).
#include "core/engine/creation/MeskEngine.h"
#include "core/hierarchy/IHierarchy.h"
#include "game/project/HierarchyNodes.h"
#include "game/project/Project.h"
#include "game_module/Subsystems.h"
#include "graphics/GfxImage2D.h"
#include "graphics/GfxObject.h"
#include "graphics/GfxRenderer.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9BaseRenderer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"
#include "platform/sys/d3d9/Device.h"
#include "platform/sys/window/WindowBackend.h"
#include "platform/win32/Application.h"
#include "platform/win32/ApplicationHooks.h"
#include "tests/game/DemoNames.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace Kelvo {
namespace {

constexpr double kBudgetMs = 1000.0 / 60.0 / 2.0;
// A menu that stands still costs next to nothing.
constexpr double kStillBudgetMs = 2.0;

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The program started on the demo, its frames on a clock of its own (30
// ticks a second), taken to the main menu.
struct SMenu
{
    std::string config = std::string(KELVO_DEMO_FOLDER) + "/" + Demo::kConfigBase;
    std::string root = std::string(KELVO_DEMO_FOLDER) + "/Game";
    std::string home;
    std::shared_ptr<Application> application;
    std::shared_ptr<std::int64_t> ticks = std::make_shared<std::int64_t>(0);

    SMenu()
    {
        // The profile list and the single-instance lock go to a folder of the run's own.
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            home = pattern;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
        SelectWindowBackend(WindowBackend::Headless);
        InstallSubsystems();
        ApplicationHooks().m_AdjustEngineRecord = [this](SMeskEngineRecord& record) {
            record.m_ConfigFileName = config.c_str();
            record.m_RootPaths = root.c_str();
        };
        application = CreateApplication(nullptr, "");
        if (!application)
            return;
        const auto clock = ticks;
        application->GetFrameTimer() = CFrameTimer([clock] { return *clock; }, 30);
        application->GetFrameTimer().Start();
        for (int frame = 0; frame < 90; ++frame)
            Frame();
    }
    ~SMenu()
    {
        if (application)
            if (const std::shared_ptr<CProject>& project = application->GetProject())
                if (std::shared_ptr<IHierarchy> map = project->GetHierarchy())
                    map->Clear();
        application.reset();
        std::error_code ignored;
        if (!home.empty())
            std::filesystem::remove_all(home, ignored);
    }

    void Frame()
    {
        ++*ticks;
        application->Frame();
    }

    // Lets the layer draw with cheaper state that gives the same pixels, or not.
    void TakeCheaperState(bool on)
    {
        const std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::GetInstance();
        auto* backEnd = renderer ? dynamic_cast<cD3D9BaseRenderer*>(renderer->GetLowLevelRenderer().get()) : nullptr;
        if (backEnd && backEnd->GetDevice())
            backEnd->GetDevice()->TakeCheaperState(on);
    }

    bool AtTheMenu() const
    {
        const std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::GetInstance();
        const std::shared_ptr<IRenderer> backEnd = renderer ? renderer->GetLowLevelRenderer() : nullptr;
        return application && backEnd && backEnd->GetRendererType() == RendererType::DirectX9 &&
               application->GetProject() && application->GetProject()->GetCurrentNode() &&
               application->GetProject()->GetCurrentNode()->GetName() == "MainMenu";
    }
};

std::unique_ptr<SMenu>& Menu()
{
    static std::unique_ptr<SMenu> menu;
    if (!menu)
        menu = std::make_unique<SMenu>();
    return menu;
}

// What changes between the measured frames.
enum class EMenuFrames { Still, Full, Changing };

// One of the menu's pictures, tinted a little differently every frame, as a
// fading button is; the menu keeps it alive while the frames run.
CGfxImage2D* FadingElement()
{
    CGfxImage2D* found = nullptr;
    ForEachActiveGfxObject([&](CGfxObject& object) {
        auto* image = dynamic_cast<CGfxImage2D*>(&object);
        if (!found && image && image->IsVisible())
            found = image;
    });
    return found;
}

void MenuFrames(benchmark::State& state, bool cheaperState, EMenuFrames frames = EMenuFrames::Full)
{
    SMenu& menu = *Menu();
    if (!menu.AtTheMenu()) {
        state.SkipWithError("the demo does not reach its main menu on the Direct3D 9 layer");
        return;
    }
    menu.TakeCheaperState(cheaperState);
    const std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::GetInstance();
    CGfxImage2D* fading = frames == EMenuFrames::Changing ? FadingElement() : nullptr;
    if (frames == EMenuFrames::Changing && !fading) {
        state.SkipWithError("the menu shows no picture to fade");
        return;
    }
    const color tint = fading ? fading->GetColor() : color{};
    double cpuMs = 0.0;
    const std::uint64_t drawnBefore = renderer->GetDrawnFrames();
    Bench::CPageFaults faults(state);
    int frame = 0;
    for (auto _ : state) {
        const double start = ProcessCpuMs();
        if (frames == EMenuFrames::Full)
            renderer->RequestFullFrame();
        if (fading)
            fading->SetColor(color{tint.r, tint.g, tint.b, tint.a * (0.5f + 0.5f * float(++frame % 2))});
        menu.Frame();
        cpuMs += ProcessCpuMs() - start;
    }
    if (fading)
        fading->SetColor(tint);
    state.counters["process_cpu_ms"] = benchmark::Counter(cpuMs / double(state.iterations()));
    state.counters["drawn_share"] =
        benchmark::Counter(double(renderer->GetDrawnFrames() - drawnBefore) / double(state.iterations()));
    menu.TakeCheaperState(true);
}

// Today's frame: drawn and presented in full though nothing changed.
void MenuFrame(benchmark::State& state)
{
    MenuFrames(state, true);
}

// The still menu as the program runs it: kept frames neither drawn nor presented.
void MenuFrameStill(benchmark::State& state)
{
    MenuFrames(state, true, EMenuFrames::Still);
}

// One element of the menu fading: every frame is drawn.
void MenuFrameChanging(benchmark::State& state)
{
    MenuFrames(state, true, EMenuFrames::Changing);
}

// The reference: every draw with the state it names.
void MenuFrameNamedState(benchmark::State& state)
{
    MenuFrames(state, false);
}

// Process CPU time: llvmpipe's threads are counted.
BENCHMARK(MenuFrameNamedState)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(120);
BENCHMARK(MenuFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(120);
BENCHMARK(MenuFrameStill)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(120);
BENCHMARK(MenuFrameChanging)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(120);

void PrintRatios(const Bench::CRatioReporter& reporter)
{
    const double frame = reporter.Counter("MenuFrame/iterations:120/process_time", "process_cpu_ms");
    const double named = reporter.Counter("MenuFrameNamedState/iterations:120/process_time", "process_cpu_ms");
    if (frame > 0.0 && named > 0.0)
        std::printf("With each draw's named state: %.2f ms a frame; with cheaper state giving the same pixels: "
                    "%.2f ms (%.2fx)\n",
                    named, frame, named / frame);
    if (frame > 0.0)
        std::printf("Main menu drawn in full every frame, 1024 x 768 on the Direct3D 9 layer: %.2f ms of process CPU "
                    "a frame, %.0f%% of a core at 60 frames a second (goal: under %.1f ms)\n",
                    frame, frame * 60.0 / 10.0, kBudgetMs);
    const double still = reporter.Counter("MenuFrameStill/iterations:120/process_time", "process_cpu_ms");
    const double changing = reporter.Counter("MenuFrameChanging/iterations:120/process_time", "process_cpu_ms");
    if (frame > 0.0 && still > 0.0)
        std::printf("Still main menu, its frames kept: %.2f ms of process CPU a frame, %.0f%% of a core at 60 "
                    "frames a second (goal: under %.1f ms); %.3fx the full frame\n",
                    still, still * 60.0 / 10.0, kStillBudgetMs, still / frame);
    if (frame > 0.0 && changing > 0.0)
        std::printf("Main menu with one element fading, every frame drawn: %.2f ms of process CPU a frame; %.3fx the "
                    "full frame (goal: at most 1.10x)\n",
                    changing, changing / frame);
    Menu().reset();
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatios);
}
