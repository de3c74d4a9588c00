#include "graphics/GfxInstall.h"

#include "core/engine/interface/EngineHooks.h"
#include "graphics/GfxRenderer.h"

namespace Kelvo {

void InstallGraphics()
{
    EngineHooks().m_CreateRenderer = [](IHost* host, IMesk* core, std::int32_t kind) -> std::shared_ptr<IGfxRenderer> {
        return CGfxRenderer::Create(host, core, kind);
    };
}

} // namespace Kelvo
