#include "game/diary/VorlentaMapButton.h"

#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxObject.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CVorlentaMapButton, 0)

bool CVorlentaMapButton::DeclareClass(CClassDeclaration<CVorlentaMapButton>& c)
{
    using C = CVorlentaMapButton;
    c.Group("");
    c.Field<&C::m_FadeTime>("Fade time");
    c.Field<&C::m_OverScale>("Scale (over)");
    return true;
}

CVorlentaMapButton::CVorlentaMapButton() = default;

CVorlentaMapButton::~CVorlentaMapButton() = default;

void CVorlentaMapButton::Update(float seconds)
{
    CButton::Update(seconds);
    const float target = IsHovered() ? 1.0f : 0.0f;
    if (m_FadeTime <= 0.0f) {
        // No meaningful step: the look switches at once.
        m_OverPhase = target;
    } else {
        const float step = seconds / m_FadeTime;
        m_OverPhase = IsHovered() ? std::min(m_OverPhase + step, 1.0f) : std::max(m_OverPhase - step, 0.0f);
    }
    ApplyOverImageAlpha();
    const float scale = (m_OverScale - 1.0f) * m_OverPhase + 1.0f;
    SetScale(vec2{scale, scale});
}

void CVorlentaMapButton::ApplyOverImageAlpha()
{
    const std::shared_ptr<IGfxImage2D>& over = GetOverImage();
    if (!over)
        return;
    color tint = over->GetColor();
    tint.a = m_OverPhase * GetGlobalColor().a;
    over->SetColor(tint);
}

void CVorlentaMapButton::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CButton::OnPropertyChanged(field);
    // An edited colour keeps the over image's faded alpha.
    ApplyOverImageAlpha();
}

void CVorlentaMapButton::ApplyColorToGfxObjects()
{
    CButton::ApplyColorToGfxObjects();
    ApplyOverImageAlpha();
}

void CVorlentaMapButton::SelectStateTexture()
{
    const bool shown = IsVisibleInTree();
    if (const std::shared_ptr<IGfxText2D>& caption = GetCaptionText())
        caption->SetVisible(shown);
    // An image hidden here stays hidden; the 2D layer shows them all again with the button.
    for (const std::shared_ptr<IGfxImage2D>& image : {GetUpImage(), GetDownImage(), GetOverImage()})
        if (image && image->IsVisible())
            image->SetVisible(shown);
}

} // namespace Kelvo
