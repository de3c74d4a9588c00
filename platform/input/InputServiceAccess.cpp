#include "platform/input/InputServiceAccess.h"

#include "core/engine/interface/IMesk.h"
#include "platform/input/IInput.h"
#include "platform/input/InputEvent.h"
#include "platform/input/ILowLevelInputSource.h"
#include "platform/input/IWidgetsInputManager.h"

#include <memory>

namespace Kelvo {

namespace {

constexpr float kDesktopDpi = 96.0f;

std::shared_ptr<ILowLevelInputSource> CurrentSource()
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    return input ? input->GetLowLevelInputSource() : nullptr;
}

} // namespace

std::shared_ptr<IInput> GetCurrentInput()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetInput() : nullptr;
}

std::shared_ptr<ICursor> GetCurrentCursor()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetCursor() : nullptr;
}

uint32_t GetCurrentInputMode()
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    return input ? input->GetInputMode() : 0;
}

vec2 GetInputSourceClientSize()
{
    std::shared_ptr<ILowLevelInputSource> source = CurrentSource();
    return source ? source->GetClientSize() : vec2();
}

float GetInputSourceDpi()
{
    std::shared_ptr<ILowLevelInputSource> source = CurrentSource();
    const float dpi = source ? source->GetDpi() : kDesktopDpi;
    // A source without a sensible answer would make every gesture threshold zero.
    return dpi > 0.0f ? dpi : kDesktopDpi;
}

uint32_t GetInputModifiers()
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    return input ? input->GetModifiers() : 0;
}

vec2 GetInputPointerPosition()
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    return input ? input->GetPointerPosition() : vec2();
}

vec2 GetLastInputPosition()
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    return input ? input->GetLastInputPosition() : vec2();
}

std::string GetInputKeyCodeName(uint32_t keyCode)
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    return input ? input->KeyCodeToName(keyCode) : kUnknownKeyCodeName;
}

void EndWidgetPointer(int32_t pointerKey)
{
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
        widgets->EndPointer(pointerKey);
}

std::shared_ptr<IWidgetsInputManager> GetCurrentWidgetsInputManager()
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    return input ? input->GetWidgetsInputManager() : nullptr;
}

IActiveWidgetsFilter* GetCurrentActiveWidgetsFilter()
{
    std::shared_ptr<IWidgetsInputManager> manager = GetCurrentWidgetsInputManager();
    return manager ? &manager->GetActiveWidgetsFilter() : nullptr;
}

void SetCoreApplicationActive(bool active)
{
    if (IMesk* core = GetMeskInstance())
        core->SetApplicationActive(active);
}

void ReattachInputService()
{
    if (std::shared_ptr<IInput> input = GetCurrentInput())
        input->AttachToSource();
}

} // namespace Kelvo
