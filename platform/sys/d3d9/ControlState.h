// Inside the Direct3D 9 layer only: the state behind D3D9Control.h.
#pragma once

#include "platform/sys/d3d9/D3D9Control.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>

namespace Kelvo::D3D9Layer {

struct AdapterOverride
{
    std::optional<std::string> deviceName;
    std::optional<std::string> description;
    std::optional<HMONITOR> monitor;
    std::optional<std::vector<D3DDISPLAYMODE>> modes;
};

struct ControlState
{
    std::mutex lock;
    bool failLibrary = false;
    bool failExport = false;
    bool failCreate = false;
    bool logCalls = false;
    std::vector<std::string> calls;
    std::deque<HRESULT> cooperativeAnswers;
    std::deque<HRESULT> resetResults;
    std::optional<UINT> adapterCount;
    std::map<UINT, AdapterOverride> adapters;
    std::optional<D3DCAPS9> caps;
    UINT pitchPadding = 0;
    std::vector<std::thread::id> glDeletions;
};

ControlState& Control();

// Appends to the call log when it is on.
void LogCall(const char* name);
// The next scripted answer, if any.
std::optional<HRESULT> NextScripted(std::deque<HRESULT> ControlState::*queue);
D3DCAPS9 CurrentCaps();
UINT PitchPadding();
void NoteGlDeletion();

// Every object of the layer counts itself here while alive.
std::atomic<int>& LiveObjects();

} // namespace Kelvo::D3D9Layer
