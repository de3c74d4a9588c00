// A map button that keeps its images shown and fades its over image in while
// the pointer is over it, and out when it leaves, growing towards its over
// scale at the same pace. Clicks, caption, sounds and events are the button's.
#pragma once

#include "widgets/Button.h"

namespace Kelvo {

class CVorlentaMapButton : public CButton
{
    KELVO_DECLARE_CLASS(CVorlentaMapButton, CButton)

public:
    CVorlentaMapButton();
    ~CVorlentaMapButton() override;

    void Update(float seconds) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void ApplyColorToGfxObjects() override;
    // No image is chosen by state: the shown ones follow the button's visibility.
    void SelectStateTexture() override;

    float GetOverPhase() const { return m_OverPhase; }

private:
    void ApplyOverImageAlpha();

    float m_OverPhase = 0.0f;
    float m_FadeTime = 0.3f;
    float m_OverScale = 1.0f;
};

} // namespace Kelvo
