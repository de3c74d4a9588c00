#include "graphics/GfxViewport.h"

namespace Kelvo {

bool CGfxViewport::SetRect(float x, float y, float width, float height)
{
    m_X = x;
    m_Y = y;
    m_Width = width;
    m_Height = height;
    return true;
}

bool CGfxViewport::SetClearEnabled(bool clear)
{
    m_Clear = clear;
    return true;
}

bool CGfxViewport::SetClearColor(const color& clearColor)
{
    m_ClearColor = clearColor;
    return true;
}

} // namespace Kelvo
