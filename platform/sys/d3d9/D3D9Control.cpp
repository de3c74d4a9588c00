#include "platform/sys/d3d9/D3D9Control.h"

#include "platform/sys/d3d9/ControlState.h"

#include <utility>

namespace Kelvo {

namespace D3D9Layer {

ControlState& Control()
{
    static ControlState state;
    return state;
}

std::atomic<int>& LiveObjects()
{
    static std::atomic<int> count{0};
    return count;
}

void LogCall(const char* name)
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    if (state.logCalls)
        state.calls.push_back(name);
}

std::optional<HRESULT> NextScripted(std::deque<HRESULT> ControlState::*queue)
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    std::deque<HRESULT>& answers = state.*queue;
    if (answers.empty())
        return std::nullopt;
    HRESULT answer = answers.front();
    answers.pop_front();
    return answer;
}

D3DCAPS9 CurrentCaps()
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    return state.caps ? *state.caps : DefaultD3D9Caps();
}

UINT PitchPadding()
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    return state.pitchPadding;
}

void NoteGlDeletion()
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    state.glDeletions.push_back(std::this_thread::get_id());
}

} // namespace D3D9Layer

using namespace D3D9Layer;

void ResetD3D9Control()
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    state.failLibrary = false;
    state.failExport = false;
    state.failCreate = false;
    state.logCalls = false;
    state.calls.clear();
    state.cooperativeAnswers.clear();
    state.resetResults.clear();
    state.adapterCount.reset();
    state.adapters.clear();
    state.caps.reset();
    state.pitchPadding = 0;
    state.glDeletions.clear();
}

void SetD3D9ModuleFailures(bool library, bool exportLookup, bool create)
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    state.failLibrary = library;
    state.failExport = exportLookup;
    state.failCreate = create;
}

void EnableD3D9CallLog(bool on)
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    state.logCalls = on;
}

std::vector<std::string> TakeD3D9CallLog()
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    return std::exchange(state.calls, {});
}

void ScriptCooperativeLevel(const std::vector<HRESULT>& answers)
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    state.cooperativeAnswers.assign(answers.begin(), answers.end());
}

void ScriptResetResults(const std::vector<HRESULT>& results)
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    state.resetResults.assign(results.begin(), results.end());
}

void SetD3D9AdapterCount(std::optional<UINT> count)
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    state.adapterCount = count;
}

void SetD3D9AdapterName(UINT adapter, const std::string& deviceName, const std::string& description)
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    state.adapters[adapter].deviceName = deviceName;
    state.adapters[adapter].description = description;
}

void SetD3D9AdapterMonitor(UINT adapter, HMONITOR monitor)
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    state.adapters[adapter].monitor = monitor;
}

void SetD3D9AdapterModes(UINT adapter, const std::vector<D3DDISPLAYMODE>& modes)
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    state.adapters[adapter].modes = modes;
}

D3DCAPS9 DefaultD3D9Caps()
{
    // What the OpenGL 4.5 compatibility profile gives every implementation:
    // any texture size up to 8192, eight fixed-function units, a constant
    // colour per unit, hardware transform and lighting.
    D3DCAPS9 caps;
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
    caps.CursorCaps = D3DCURSORCAPS_COLOR | D3DCURSORCAPS_LOWRES;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    caps.PrimitiveMiscCaps = D3DPMISCCAPS_PERSTAGECONSTANT;
    caps.TextureCaps = 0;
    caps.MaxTextureWidth = 8192;
    caps.MaxTextureHeight = 8192;
    caps.MaxTextureAspectRatio = 8192;
    caps.MaxTextureBlendStages = 8;
    caps.MaxSimultaneousTextures = 8;
    caps.MaxActiveLights = 8;
    caps.MaxStreams = 1;
    caps.MaxPrimitiveCount = 0xFFFFFF;
    caps.MaxVertexIndex = 0xFFFFFF;
    caps.NumSimultaneousRTs = 1;
    return caps;
}

void SetD3D9Caps(const D3DCAPS9& caps)
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    state.caps = caps;
}

void SetD3D9PitchPadding(UINT bytes)
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    state.pitchPadding = bytes;
}

int CountLiveD3D9Objects()
{
    return LiveObjects().load();
}

std::vector<std::thread::id> TakeGlDeletionThreads()
{
    ControlState& state = Control();
    std::lock_guard lock(state.lock);
    return std::exchange(state.glDeletions, {});
}

} // namespace Kelvo
