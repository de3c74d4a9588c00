#include "platform/input/InputDebug.h"

#include "core/engine/interface/IMesk.h"
#include "graphics/interface/IGfxRenderer.h"

#include <memory>

namespace Kelvo {

namespace {

bool g_InputDebugOn = false;

std::shared_ptr<IGfxRenderer> DebugRenderer()
{
    if (!g_InputDebugOn)
        return nullptr;
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

} // namespace

bool IsInputDebugOn()
{
    return g_InputDebugOn;
}

void SetInputDebugOn(bool on)
{
    g_InputDebugOn = on;
}

bool IsInputDebugShown()
{
    return DebugRenderer() != nullptr;
}

void DrawInputDebugLine(const std::string& text, const color& colour)
{
    if (std::shared_ptr<IGfxRenderer> renderer = DebugRenderer())
        renderer->DrawDebugText(text, colour);
}

} // namespace Kelvo
