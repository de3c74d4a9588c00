#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/XMLNodeEx.h"
#include "core/engine/interface/MeskServices.h"
#include "effects/particles/EffectInstance2D.h"
#include "effects/particles/EffectState.h"
#include "effects/particles/EmitterDesc.h"
#include "graphics/GfxRenderer.h"
#include "graphics/GfxResource.h"
#include "graphics/GfxStopMotionPanel.h"
#include "resources/interface/MeskImageParser.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Kelvo::Fuzz {
namespace {

// Frames of a game running at 60 per second, then a few long ones as after a
// stall, then frames again: several seconds in all.
const std::vector<float>& PlaybackSteps()
{
    static const std::vector<float> steps = [] {
        std::vector<float> made(120, 1.0f / 60.0f);
        made.insert(made.end(), {0.5f, 2.0f, 0.0f});
        made.insert(made.end(), 60, 1.0f / 30.0f);
        return made;
    }();
    return steps;
}

// A one-pixel 24-bit bitmap: every image a description names loads.
std::vector<uint8_t> PixelBitmap()
{
    std::vector<uint8_t> bmp(58, 0);
    const auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 58);
    put32(10, 54);
    put32(14, 40);
    put32(18, 1);
    put32(22, 1);
    bmp[26] = 1;
    bmp[28] = 24;
    put32(34, 4);
    bmp[54] = 0x40;
    return bmp;
}

// One run's budget. The emitters together keep at most one emitter's cap
// alive: those past it are left out (the first always plays, so one emitter
// still meets the cap alone). The warm-up runs at most a few seconds: a
// longer one only repeats the same slices.
constexpr int64_t kMostParticlesPerRun = CEffectInstance2D::kMostLiveParticles;
constexpr float kLongestWarmUp = 5.0f;

// The most particles an emitter may hold: its own cap within the engine's,
// and the one its window's opening gives past it. A slice that ends exactly
// on the start offset opens the window, and so does the next, which begins
// there (the opening test is strict on its start side only): two then.
size_t EmitterCap(const SEmitterDesc& emitter)
{
    const int64_t cap = std::min<int64_t>(emitter.m_MaxParticles, CEffectInstance2D::kMostLiveParticles);
    return static_cast<size_t>(std::max<int64_t>(cap, 0)) + 2;
}

void KeepWithinBudget(CEffectInstance2D& definition)
{
    int kept = 0;
    int64_t budget = kMostParticlesPerRun;
    for (; kept < definition.GetEmitterCount(); ++kept) {
        budget -= static_cast<int64_t>(EmitterCap(*definition.GetEmitter(kept)));
        if (budget < 0 && kept > 0)
            break;
    }
    definition.SetEmitterCount(kept);
    if (definition.GetStartOffset() > kLongestWarmUp)
        definition.SetStartOffset(kLongestWarmUp);
}

size_t CountLiveAndCheckCaps(const CEffectInstance2D& definition, const SEffectState& state)
{
    size_t live = 0;
    for (size_t i = 0; i < state.m_Emitters.size(); ++i) {
        const size_t drawn = state.m_Emitters[i].m_Drawn.size();
        if (drawn > EmitterCap(*definition.GetEmitter(static_cast<int>(i))) ||
            state.m_Emitters[i].m_Motion.size() != drawn)
            __builtin_trap();
        live += drawn;
    }
    return live;
}

} // namespace

// A compiled effect read into a definition, then played as the effect object
// plays it: started alive as a restart does, warmed up to its start offset and
// advanced frame by frame for several seconds, the emitters stopped for the
// last two. No emitter ever holds more particles than its cap.
SEffectPlaybackRun PlayEffectFile(const uint8_t* data, size_t size)
{
    SEffectPlaybackRun run;
    const std::shared_ptr<IStreamReader> stream = BytesStream(data, size, "fuzz.kelvoeffect");
    CEffectInstance2D definition;
    if (!definition.Read(*stream))
        return run;
    run.read = true;
    KeepWithinBudget(definition);
    const matrix4 world = matrix4::Identity();
    SEffectState state;
    definition.ResetState(state, world);
    state.m_EmittersStopped = false;
    state.m_Alive = true;
    definition.WarmUp(state, world);
    run.mostLive = CountLiveAndCheckCaps(definition, state);
    const std::vector<float>& steps = PlaybackSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i + 60 == steps.size())
            state.m_EmittersStopped = true;
        definition.Advance(state, world, steps[i]);
        run.mostLive = std::max(run.mostLive, CountLiveAndCheckCaps(definition, state));
    }
    return run;
}

int FuzzEffectPlayback(const uint8_t* data, size_t size)
{
    PlayEffectFile(data, size);
    return 0;
}

// An image description (".meskimage") played by a stop-motion element on the
// null back end, looped then once, with seeks between, for several seconds.
// Every image it names is a one-pixel bitmap.
int FuzzStopMotionPlayback(const uint8_t* data, size_t size)
{
    CFuzzFiles files;
    files.Put("fuzz.meskimage", data, size);
    SMeskFactories& factories = MeskFactories();
    auto savedXml = std::exchange(factories.m_LoadXMLNode, [](std::shared_ptr<IStreamReader> stream) {
        auto node = std::make_shared<CXMLNodeEx>();
        node->Load(stream, 0);
        return std::shared_ptr<IXMLNode>(node);
    });
    auto savedParser = std::exchange(factories.m_CreateImageParser, [] { return std::make_shared<CMeskImageParser>(); });
    {
        CMeskImageParser description;
        if (description.Parse("fuzz.meskimage")) {
            static const std::vector<uint8_t> pixel = PixelBitmap();
            for (const std::string& source : description.GetSources())
                files.Put(source, pixel.data(), pixel.size());
        }
        std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::Create(nullptr, &files.GetCore(), -1);
        if (facade) {
            if (std::shared_ptr<CGfxStopMotionPanel> panel = CreateStopMotionPanel("fuzz.meskimage");
                panel && panel->Activate()) {
                const std::vector<float>& steps = PlaybackSteps();
                for (const bool loop : {true, false}) {
                    panel->Play(loop);
                    for (size_t i = 0; i < steps.size(); ++i) {
                        panel->Tick(steps[i]);
                        if (i % 50 == 49)
                            panel->SetPosition(panel->GetPositionAtTime(steps[i] * static_cast<float>(i)));
                        panel->MakeQuads();
                    }
                    panel->Stop();
                }
            }
            facade->Shutdown();
        }
        facade.reset();
        ClearGraphicsShutdown();
    }
    factories.m_CreateImageParser = std::move(savedParser);
    factories.m_LoadXMLNode = std::move(savedXml);
    return 0;
}

} // namespace Kelvo::Fuzz
