// One textured rectangle in a map, without input or events: it follows its
// object's place, size, visibility and colour, and shows the part of its
// image between its texture coordinates.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CTextureOverlay : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CTextureOverlay, CHierarchyObject2D)

public:
    CTextureOverlay();
    ~CTextureOverlay() override;

    // Size, image, visibility, blend mode, texture rectangle and colour onto the drawable.
    void ApplyFields();
    // Pulses the colour: one phase shared by every texture overlay moves on
    // by 0.05, and every channel becomes |sin(phase)|.
    void FadeTest();
    static float GetFadeTestPhase();

    const std::shared_ptr<IGfxImage2D>& GetImageDrawable() const { return m_Image; }

    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    void ApplyTexRect();

    std::string m_TextureName;
    int32_t m_AlphaBlendMode = 0;
    // Kept and shown in the editor only.
    std::string m_ColorTexture;
    // The texture rectangle in the order the drawable takes it.
    float m_CoordLeft = 0.0f;
    float m_CoordTop = 0.0f;
    float m_CoordRight = 1.0f;
    float m_CoordBottom = 1.0f;
    std::shared_ptr<IGfxImage2D> m_Image;
};

} // namespace Kelvo
