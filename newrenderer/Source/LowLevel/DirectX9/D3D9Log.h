// Where the Direct3D 9 back end reports: the engine log, by severity.
#pragma once

#include "platform/sys/d3d9/D3D9Types.h"

#include <functional>
#include <string>

namespace Kelvo {

// 0: loss and reset progress (every frame while lost), 1: start-up and other
// progress information, both written in debug builds only; 2: data warning,
// 3: error, always written.
void D3D9Log(int severity, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Takes every record, severity and formatted text, in place of the engine
// log (tests watch the severities here); an empty function restores it.
using D3D9LogHook = std::function<void(int severity, const std::string& text)>;
void SetD3D9LogHook(D3D9LogHook hook);

// True when the result is not a failure; otherwise logs the function, line
// and file at severity 3.
bool CheckDXCall(HRESULT result, const char* function, int line, const char* file);

inline constexpr const char* kD3D9BaseFile = "../Source/LowLevel/DirectX9/D3D9BaseRenderer";
inline constexpr const char* kD3D9RendererFile = "../Source/LowLevel/DirectX9/D3D9Renderer";
inline constexpr const char* kD3D9TargetFile = "../Source/LowLevel/DirectX9/D3D9RendererTarget";

} // namespace Kelvo
