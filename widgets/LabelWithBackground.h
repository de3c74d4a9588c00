// A captioned label with an image behind its text: one for the whole label
// or one per line, as wide as the label or as the text, with a margin on
// every side and the label's colour at a reduced alpha.
#pragma once

#include "widgets/Label.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

enum : uint32_t
{
    OBJECT_FLAG_BACKGROUND_FITS_TEXT = 0x100000,
    OBJECT_FLAG_BACKGROUND_PER_LINE = 0x200000,
};

class CLabelWithBackground : public CLabel
{
    KELVO_DECLARE_CLASS(CLabelWithBackground, CLabel)

public:
    CLabelWithBackground();
    ~CLabelWithBackground() override;

    // Through the field, so that the background is laid out again.
    void SetBackgroundTexture(const std::string& name);
    const std::string& GetBackgroundTexture() const { return m_BackgroundTexture; }
    bool EnsureBackgroundImages(size_t count);
    void LayoutBackground();
    const std::vector<std::shared_ptr<IGfxImage2D>>& GetBackgroundImages() const { return m_Backgrounds; }

    void Destroy() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void ApplyColorToGfxObjects() override;
    void OnLinesPositioned() override;

private:
    color BackgroundColor();

    std::string m_BackgroundTexture;
    vec2 m_BackgroundOffset{30.0f, 10.0f};
    float m_BackgroundAlpha = 0.6f;
    std::vector<std::shared_ptr<IGfxImage2D>> m_Backgrounds;
};

} // namespace Kelvo
