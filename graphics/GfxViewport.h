// The area of a target a render pass draws into, and its clearing.
#pragma once

#include "graphics/interface/IGfxViewport.h"

namespace Kelvo {

class CGfxViewport : public IGfxViewport
{
public:
    float GetX() override { return m_X; }
    float GetY() override { return m_Y; }
    float GetWidth() override { return m_Width; }
    float GetHeight() override { return m_Height; }
    bool SetRect(float x, float y, float width, float height) override;
    bool IsClearEnabled() override { return m_Clear; }
    bool SetClearEnabled(bool clear) override;
    const color& GetClearColor() override { return m_ClearColor; }
    bool SetClearColor(const color& clearColor) override;

private:
    color m_ClearColor{0.0f, 0.0f, 0.0f, 1.0f};
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Width = 1.0f;
    float m_Height = 1.0f;
    bool m_Clear = true;
};

} // namespace Kelvo
