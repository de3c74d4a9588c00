#include "game/map/ClipWindow.h"

#include "core/base/MatrixMath.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "graphics/interface/IGfxObject.h"

#include <algorithm>
#include <array>

namespace Kelvo {

KELVO_REGISTER_CLASS(CClipWindow, 0)

namespace {

struct SClipRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

// All zeros when the two do not overlap.
SClipRect Intersect(const SClipRect& a, const SClipRect& b)
{
    const SClipRect cut{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                        std::min(a.bottom, b.bottom)};
    if (cut.left >= cut.right || cut.top >= cut.bottom)
        return {};
    return cut;
}

SClipRect Span(vec2 a, vec2 b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace

bool CClipWindow::DeclareClass(CClassDeclaration<CClipWindow>& c)
{
    using C = CClipWindow;
    c.Field<&C::m_Panel1>("Panel 1");
    c.Field<&C::m_Panel2>("Panel 2");
    return true;
}

CClipWindow::CClipWindow() = default;
CClipWindow::~CClipWindow() = default;

void CClipWindow::SetupClipImage(std::shared_ptr<IGfxImage2D>& image, const std::shared_ptr<CPanel>& panel)
{
    if (!image)
        image = CreateImage2D();
    if (!image)
        return;
    if (!panel) {
        image->SetVisible(false);
        return;
    }
    image->SetBlendMode(panel->GetAlphaBlendMode());
    image->SetColor(panel->GetGlobalColor());
    image->SetScale(GetWidth(), GetHeight());
    image->SetImage(panel->GetTextureName());
    const std::array<float, 4> rect = GetUVRect();
    image->SetTexRect(rect[0], rect[1], rect[2], rect[3]);
    image->SetVisible(IsVisibleFlagSet());
    image->SetAnimationPosition(0);
    image->SetRenderOrder(GetRenderIndex());
}

void CClipWindow::OnLoad()
{
    CPanel::OnLoad();
    SetupClipImage(m_Image1, m_Panel1.Get());
    SetupClipImage(m_Image2, m_Panel2.Get());
}

void CClipWindow::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (IsField<&CClipWindow::m_Panel1>(field)) {
        if (std::shared_ptr<CPanel> panel = m_Panel1.Get())
            SetupClipImage(m_Image1, panel);
    } else if (IsField<&CClipWindow::m_Panel2>(field)) {
        if (std::shared_ptr<CPanel> panel = m_Panel2.Get())
            SetupClipImage(m_Image2, panel);
    } else if (IsSizeField(field)) {
        ResizeImages();
    }
}

void CClipWindow::ResizeImages()
{
    for (const std::shared_ptr<IGfxImage2D>& image : {m_Image1, m_Image2})
        if (image)
            image->SetScale(GetWidth(), GetHeight());
}

void CClipWindow::SetWidth(float width)
{
    CPanel::SetWidth(width);
    ResizeImages();
}

void CClipWindow::SetHeight(float height)
{
    CPanel::SetHeight(height);
    ResizeImages();
}

void CClipWindow::OnVisibilityChanged()
{
    CPanel::OnVisibilityChanged();
    const bool shown = IsVisibleInTree();
    if (m_Image1)
        m_Image1->SetVisible(shown && m_Panel1.Get());
    if (m_Image2)
        m_Image2->SetVisible(shown && m_Panel2.Get());
}

void CClipWindow::Update(float seconds)
{
    CPanel::Update(seconds);
    if (m_Image1)
        ClipPanel(m_Image1, m_Panel1.Get());
    if (m_Image2)
        ClipPanel(m_Image2, m_Panel2.Get());
}

void CClipWindow::ClipPanel(const std::shared_ptr<IGfxImage2D>& image, const std::shared_ptr<CPanel>& panel)
{
    // Only an axis-aligned cut is possible: a turned panel waits until it lines up again.
    if (!panel || panel->GetGlobalRotation() != GetGlobalRotation())
        return;
    image->SetVisible(IsVisibleInTree());

    const std::array<vec2, 4> corners = panel->GetGlobalRect();
    const SClipRect local = Span(GlobalToLocal(corners[0], true), GlobalToLocal(corners[3], true));
    const SClipRect visible = Intersect(local, {0.0f, 0.0f, GetWidth(), GetHeight()});
    if (visible.Width() == 0.0f || visible.Height() == 0.0f) {
        image->SetVisible(false);
        return;
    }
    image->SetTransform(MatrixTranslation({visible.left, visible.top, 0.0f}));
    image->SetScale(visible.Width(), visible.Height());

    const vec2 from = panel->GlobalToLocal(LocalToGlobal({visible.left, visible.top}, true), true);
    const vec2 to = panel->GlobalToLocal(LocalToGlobal({visible.right, visible.bottom}, true), true);
    const SClipRect texture = Span(from, to);
    const float width = panel->GetWidth();
    const float height = panel->GetHeight();
    if (width == 0.0f || height == 0.0f)
        return;
    image->SetTexRect(texture.left / width, texture.top / height, texture.right / width, texture.bottom / height);
}

} // namespace Kelvo
