// A panel that shows a chosen rectangle of its texture, tiling the texture
// when asked and the rectangle reaches past it.
#pragma once

#include "widgets/Panel.h"

namespace Kelvo {

class CUVPanel : public CPanel
{
    KELVO_DECLARE_CLASS(CUVPanel, CPanel)

public:
    CUVPanel();
    ~CUVPanel() override;

    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    std::array<float, 4> GetUVRect() const override { return {m_Left, m_Top, m_Right, m_Bottom}; }
    bool GetTextureWrap() const override { return m_NoTextureClamp; }
    // Whether the field is one of the four "Coords" or "No Texture Clamp", for subclasses.
    static bool IsCoordsField(const std::shared_ptr<CClassField>& field);
    static bool IsNoTextureClampField(const std::shared_ptr<CClassField>& field);

private:
    float m_Left = 0.0f;
    float m_Top = 0.0f;
    float m_Right = 1.0f;
    float m_Bottom = 1.0f;
    bool m_NoTextureClamp = false;
};

} // namespace Kelvo
