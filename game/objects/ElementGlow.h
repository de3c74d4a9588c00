// What active and passive elements share under the pointer: a glow of the
// element's own texture that fades in and out by the timings of the class's
// highlight settings, and the cursor-context text shown while hovered.
#pragma once

#include "game/objects/ObjectHighlightSettings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CPanel;
class IGfxImage2D;

enum EGlowFade : int32_t
{
    GLOW_FADING_IN = 0,
    GLOW_FADING_OUT = 1,
    GLOW_STEADY = 2,
};

class CElementGlow
{
public:
    // Fade times below this count as this, so a zero time ends in one frame.
    static constexpr float kMinFadeTime = 0.0001f;
    // The glow adds its picture over the element.
    static constexpr int32_t kBlendMode = 2;

    explicit CElementGlow(CObjectHighlightSettings::EKind kind) : m_Kind(kind) {}

    // Fades in; the first hover makes the glow, when the settings enable it
    // and the element has a texture.
    void Enter(CPanel& element);
    // Fades out when the glow exists; it is kept for the next hover.
    void Leave();
    // The fade and the colour; nothing without the settings.
    void Step(CPanel& element, float seconds);
    // The element's effective colour, its alpha times level and intensity.
    void ApplyColor(CPanel& element);
    void Resize(float width, float height);

    const std::shared_ptr<IGfxImage2D>& GetImage() const { return m_Image; }
    float GetLevel() const { return m_Level; }
    int32_t GetFade() const { return m_Fade; }

private:
    CObjectHighlightSettings::EKind m_Kind;
    std::shared_ptr<IGfxImage2D> m_Image;
    float m_Level = 0.0f;
    int32_t m_Fade = GLOW_STEADY;
};

// Shows or hides the text in the HUD's cursor-context label; nothing for an
// empty text or without a HUD.
void ShowElementCursorContext(const std::string& textKey, bool hovered);

} // namespace Kelvo
