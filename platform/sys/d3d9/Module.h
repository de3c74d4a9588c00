// Run-time libraries as the engine loads them: a table of the modules this
// layer stands in for ("d3d9.dll" with its export "Direct3DCreate9"). Any
// other name is not found.
#pragma once

#include "platform/sys/window/WindowTypes.h"

namespace Kelvo {

using HMODULE = struct HMODULE__*;
using FARPROC = void (*)();

constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

// Names ignore ASCII case. Each load counts; the module goes at the last FreeLibrary.
HMODULE LoadLibraryA(const char* name);
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);

} // namespace Kelvo
