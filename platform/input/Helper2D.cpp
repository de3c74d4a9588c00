#include "platform/input/Helper2D.h"

namespace Kelvo {

void CHelper2D::SetVisible(bool) {}

void CHelper2D::SetPosition(const vec2&) {}

void CHelper2D::SetColor(const color&) {}

int CHelper2D::GetHelperKind()
{
    return kHelperKind;
}

void CHelper2D::SetParent(std::shared_ptr<IGfxObject> parent)
{
    m_Parent = parent;
}

void CHelper2D::SetRenderOrderBase(int) {}

void CHelper2D::AttachToScene(std::shared_ptr<IGfxScene>) {}

} // namespace Kelvo
