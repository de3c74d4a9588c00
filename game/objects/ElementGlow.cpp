#include "game/objects/ElementGlow.h"

#include "graphics/interface/IGfxObject.h"
#include "widgets/CursorContextDisplay.h"
#include "widgets/Panel.h"

#include <algorithm>

namespace Kelvo {

namespace {

const color kContextWhite{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

void CElementGlow::Enter(CPanel& element)
{
    std::shared_ptr<CObjectHighlightSettings> settings = CObjectHighlightSettings::GetInstance();
    if (!settings || !settings->GetSettings(m_Kind).m_Enabled || element.GetTextureName().empty())
        return;
    if (!m_Image) {
        m_Image = element.CreateImage2D();
        if (!m_Image)
            return;
        m_Image->SetBlendMode(kBlendMode);
        m_Image->SetImage(element.GetTextureName());
        m_Image->SetScale(element.GetWidth(), element.GetHeight());
        m_Image->SetColor(color{0.0f, 0.0f, 0.0f, 1.0f});
        m_Image->SetVisible(true);
    }
    m_Fade = GLOW_FADING_IN;
}

void CElementGlow::Leave()
{
    if (m_Image)
        m_Fade = GLOW_FADING_OUT;
}

void CElementGlow::Step(CPanel& element, float seconds)
{
    std::shared_ptr<CObjectHighlightSettings> settings = CObjectHighlightSettings::GetInstance();
    if (!settings)
        return;
    const SHighlightSettings& timing = settings->GetSettings(m_Kind);
    if (m_Fade == GLOW_FADING_IN) {
        m_Level += seconds / std::max(timing.m_FadeInTime, kMinFadeTime);
        if (m_Level >= 1.0f) {
            m_Level = 1.0f;
            m_Fade = GLOW_STEADY;
        }
    } else if (m_Fade == GLOW_FADING_OUT) {
        m_Level -= seconds / std::max(timing.m_FadeOutTime, kMinFadeTime);
        if (m_Level <= 0.0f) {
            m_Level = 0.0f;
            m_Fade = GLOW_STEADY;
        }
    }
    ApplyColor(element);
}

void CElementGlow::ApplyColor(CPanel& element)
{
    std::shared_ptr<CObjectHighlightSettings> settings = CObjectHighlightSettings::GetInstance();
    if (!settings || !m_Image)
        return;
    color tint = element.GetGlobalColor();
    tint.a *= m_Level * settings->GetSettings(m_Kind).m_Intensity;
    m_Image->SetColor(tint);
}

void CElementGlow::Resize(float width, float height)
{
    if (m_Image)
        m_Image->SetScale(width, height);
}

void ShowElementCursorContext(const std::string& textKey, bool hovered)
{
    if (textKey.empty())
        return;
    std::shared_ptr<ICursorContextDisplay> hud = GetCursorContextDisplay();
    if (!hud)
        return;
    if (hovered)
        hud->ShowCursorContext(textKey, kContextWhite, "");
    else
        hud->HideCursorContext();
}

} // namespace Kelvo
