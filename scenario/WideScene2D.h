// A 2D scene designed at the project's native resolution, with one or two
// background textures drawn as a wide image and two zoom rectangles: A covers
// the whole wide design, B is A narrowed to the device screen's shape (never
// narrower than 4:3). The scene uses A where the project and the device allow
// wide screens, else B.
#pragma once

#include "scenario/BaseScene2D.h"

#include <memory>
#include <string>

namespace Kelvo {

class IGfxWideImage2D;

class CWideScene2D : public CBaseScene2D
{
    KELVO_DECLARE_CLASS(CWideScene2D, CBaseScene2D)

public:
    const SZoomRectangle& GetDefaultZoomRect() const override { return m_UseWide ? m_WideRect : m_NarrowRect; }
    const SZoomRectangle& GetWideRect() const { return m_WideRect; }
    const SZoomRectangle& GetNarrowRect() const { return m_NarrowRect; }
    bool IsUsingWideRect() const { return m_UseWide; }

    // Rectangle A: (0, 0) to the design size.
    virtual void ResetWideRect();
    // Rectangle B: A fitted to the device screen's aspect, centred, whole units.
    void FitNarrowRect();
    // Shows "Alternative Background" while "Current Background" is not 0,
    // else "Background Texture"; an empty name shows nothing.
    void UpdateBackground();
    // Through the field, so the change runs as an edit would.
    void SetCurrentBackground(int32_t index);
    void ToggleBackground();
    int32_t GetCurrentBackground() const { return m_CurrentBackground; }
    std::shared_ptr<IGfxWideImage2D> GetBackgroundImage() const { return m_Background; }

    void ShowGraphicObjects() override;
    void HideGraphicObjects() override;
    void PrepareRender() override;
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    void CreateBackgroundImage();

    SZoomRectangle m_WideRect;
    SZoomRectangle m_NarrowRect;
    bool m_UseWide = true;
    std::string m_BackgroundTexture;
    std::string m_AlternativeBackground;
    int32_t m_CurrentBackground = 0;
    std::shared_ptr<IGfxWideImage2D> m_Background;
};

} // namespace Kelvo
