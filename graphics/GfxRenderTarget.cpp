#include "graphics/GfxRenderTarget.h"

#include "graphics/GfxRenderer.h"

#include <algorithm>

namespace Kelvo {

namespace {

std::vector<CGfxRenderTarget*>& LiveTargetList()
{
    static std::vector<CGfxRenderTarget*> s_Targets;
    return s_Targets;
}

} // namespace

CGfxRenderTarget::CGfxRenderTarget()
{
    LiveTargetList().push_back(this);
}

CGfxRenderTarget::~CGfxRenderTarget()
{
    std::vector<CGfxRenderTarget*>& targets = LiveTargetList();
    targets.erase(std::remove(targets.begin(), targets.end(), this), targets.end());
}

std::vector<CGfxRenderTarget*> CGfxRenderTarget::LiveTargets()
{
    return LiveTargetList();
}

bool CGfxRenderTarget::SetOverlayTarget(bool overlay)
{
    m_Overlay = overlay;
    return true;
}

const matrix4& CGfxRenderTarget::GetViewMatrix()
{
    static const matrix4 s_Identity = matrix4::Identity();
    return s_Identity;
}

bool CGfxRenderTarget::RequestRenderImpl()
{
    std::shared_ptr<CGfxRenderer> renderer = CGfxRenderer::GetInstance();
    std::shared_ptr<CGfxRenderTarget> self = m_Self.lock();
    if (!renderer || !self)
        return false;
    renderer->RegisterRenderRequest(self);
    return true;
}

} // namespace Kelvo
