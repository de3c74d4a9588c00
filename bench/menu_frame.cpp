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

void MenuFrames(benchmark::State& state, bool cheaperState)
{
    SMenu& menu = *Menu();
    if (!menu.AtTheMenu()) {
        state.SkipWithError("the demo does not reach its main menu on the Direct3D 9 layer");
        return;
    }
    menu.TakeCheaperState(cheaperState);
    double cpuMs = 0.0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        const double start = ProcessCpuMs();
        menu.Frame();
        cpuMs += ProcessCpuMs() - start;
    }
    state.counters["process_cpu_ms"] = benchmark::Counter(cpuMs / double(state.iterations()));
    menu.TakeCheaperState(true);
}

void MenuFrame(benchmark::State& state)
{
    MenuFrames(state, true);
}

// The reference: every draw with the state it names.
void MenuFrameNamedState(benchmark::State& state)
{
    MenuFrames(state, false);
}

// Process CPU time: llvmpipe's threads are counted.
BENCHMARK(MenuFrameNamedState)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(120);
BENCHMARK(MenuFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(120);

void PrintRatios(const Bench::CRatioReporter& reporter)
{
    const double frame = reporter.Counter("MenuFrame/iterations:120/process_time", "process_cpu_ms");
    const double named = reporter.Counter("MenuFrameNamedState/iterations:120/process_time", "process_cpu_ms");
    if (frame > 0.0 && named > 0.0)
        std::printf("With each draw's named state: %.2f ms a frame; with cheaper state giving the same pixels: "
                    "%.2f ms (%.2fx)\n",
                    named, frame, named / frame);
    if (frame > 0.0)
        std::printf("Still main menu, 1024 x 768 on the Direct3D 9 layer: %.2f ms of process CPU a frame, %.0f%% of "
                    "a core at 60 frames a second (goal: under %.1f ms)\n",
                    frame, frame * 60.0 / 10.0, kBudgetMs);
    Menu().reset();
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatios);
}
