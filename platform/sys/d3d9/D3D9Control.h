// Test control of the Direct3D 9 layer: what the tests script, fail and read
// back. Everything is off by default and ResetD3D9Control restores that.
#pragma once

#include "platform/sys/d3d9/D3D9Types.h"

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Kelvo {

class IDirect3DTexture9;

void ResetD3D9Control();

// The module table: the library, its export or Direct3DCreate9 fails.
void SetD3D9ModuleFailures(bool library, bool exportLookup, bool create);

// Names of the device calls made, in order ("CreateDevice", "Reset", "Clear", ...).
void EnableD3D9CallLog(bool on);
std::vector<std::string> TakeD3D9CallLog();

// Answers TestCooperativeLevel gives, one per call, before the device's own.
void ScriptCooperativeLevel(const std::vector<HRESULT>& answers);
// Results the next Reset calls give, one per call; a failure leaves the device
// waiting for a reset (D3DERR_DEVICENOTRESET).
void ScriptResetResults(const std::vector<HRESULT>& results);

// The adapters' count, identifier names and monitors, over the displays'.
void SetD3D9AdapterCount(std::optional<UINT> count);
void SetD3D9AdapterName(UINT adapter, const std::string& deviceName, const std::string& description);
void SetD3D9AdapterMonitor(UINT adapter, HMONITOR monitor);
// Modes of an adapter in place of its display's.
void SetD3D9AdapterModes(UINT adapter, const std::vector<D3DDISPLAYMODE>& modes);

// The capabilities every adapter reports.
D3DCAPS9 DefaultD3D9Caps();
void SetD3D9Caps(const D3DCAPS9& caps);

// Bytes added to every row of lockable surfaces made from now on, so that
// pitches differ from the row width.
void SetD3D9PitchPadding(UINT bytes);

// Objects of the layer alive now (the Direct3D object, devices, resources).
int CountLiveD3D9Objects();

// The threads that deleted OpenGL objects, one entry per deletion.
std::vector<std::thread::id> TakeGlDeletionThreads();

// The pixels OpenGL holds for a texture level (uploading what is pending
// first; the texture's context must be current on this thread): 4 bytes blue,
// green, red, alpha per pixel, or 1 byte per pixel for D3DFMT_A8, rows packed.
// Empty for textures without OpenGL storage.
std::vector<uint8_t> ReadGlTextureLevel(IDirect3DTexture9* texture, UINT level);

} // namespace Kelvo
