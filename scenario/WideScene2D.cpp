#include "scenario/WideScene2D.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxRenderer.h"
#include "graphics/interface/IGfxScene2D.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/IScene2DProject.h"
#include "widgets/WidgetImage.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CWideScene2D, 0)

namespace {

constexpr float kMinimumAspect = 1.3333334f;
// Render orders the frame draws from the renderer before the scene's own.
constexpr int kReservedObjectIds = 4;

std::shared_ptr<IGfxRenderer> CurrentRenderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

} // namespace

bool CWideScene2D::DeclareClass(CClassDeclaration<CWideScene2D>& c)
{
    using C = CWideScene2D;
    using R = SZoomRectangle;
    c.Group("Zooming options");
    c.Field<&RecordField<C, &C::m_WideRect, &R::m_MaxZoom>>("Max zoom").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&RecordField<C, &C::m_WideRect, &R::m_MaxZoomFactor>>("Max zoom factor");
    c.Field<&RecordField<C, &C::m_WideRect, &R::m_AllowUserDragging>>("Allow user dragging");
    c.Field<&RecordField<C, &C::m_WideRect, &R::m_AllowUserZooming>>("Allow user zooming");
    c.Group("");
    c.Field<&C::m_BackgroundTexture>("Background Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .Flags(FIELD_FLAG_TEXTURE)
        .FileFilter(kWidgetImageFilter)
        .Describe("A filename of the texture to use as the scene's background.");
    c.Field<&C::m_AlternativeBackground>("Alternative Background")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .Flags(FIELD_FLAG_TEXTURE)
        .FileFilter(kWidgetImageFilter)
        .Describe("A filename of the texture to use as the scene's alternative background.");
    c.Field<&C::m_CurrentBackground>("Current Background");
    return true;
}

void CWideScene2D::ResetWideRect()
{
    m_WideRect.SetRect(SViewRect::FromCorners({}, GetSceneSize()));
}

void CWideScene2D::FitNarrowRect()
{
    m_NarrowRect = m_WideRect;
    const vec2 screen = IsDesktopDevice() ? vec2{1024.0f, 768.0f} : GetInputSourceClientSize();
    const vec2 design = GetSceneSize();
    float aspect = design.x / design.y;
    if (screen.x > 0.0f && screen.y > 0.0f)
        aspect = std::min(aspect, screen.x / screen.y);
    SViewRect rect = m_NarrowRect.GetRect();
    rect.FitAspect(std::max(aspect, kMinimumAspect), false);
    rect.topLeft = {std::round(rect.topLeft.x), std::round(rect.topLeft.y)};
    rect.bottomRight = {std::round(rect.bottomRight.x), std::round(rect.bottomRight.y)};
    m_NarrowRect.SetRect(rect);
}

void CWideScene2D::CreateBackgroundImage()
{
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    m_Background = renderer ? renderer->CreateWideImage2D() : nullptr;
    if (!m_Background)
        return;
    if (m_Hierarchy && m_Hierarchy->AreObjectsStarted())
        m_Background->Activate();
    m_Background->SetParent(SelfAs<CWideScene2D>());
    if (std::shared_ptr<IGfxScene2D> scene = GetGfxScene())
        scene->AddObject(m_Background);
}

void CWideScene2D::UpdateBackground()
{
    const std::string& name = m_CurrentBackground != 0 ? m_AlternativeBackground : m_BackgroundTexture;
    if (name.empty()) {
        m_Background.reset();
        return;
    }
    if (!m_Background)
        CreateBackgroundImage();
    if (!m_Background)
        return;
    m_Background->SetImage(name);
    const vec2 size = GetSceneSize();
    m_Background->SetSize(size.x, size.y);
    m_Background->SetRenderOrder(0);
}

void CWideScene2D::SetCurrentBackground(int32_t index)
{
    m_CurrentBackground = index;
    NotifyPropertyChanged(FieldOf<&CWideScene2D::m_CurrentBackground>());
}

void CWideScene2D::ToggleBackground()
{
    SetCurrentBackground(m_CurrentBackground == 0 ? 1 : 0);
}

void CWideScene2D::ShowGraphicObjects()
{
    CBaseScene2D::ShowGraphicObjects();
    if (m_Background)
        m_Background->Activate();
}

void CWideScene2D::HideGraphicObjects()
{
    CBaseScene2D::HideGraphicObjects();
    if (m_Background)
        m_Background->Deactivate();
}

void CWideScene2D::PrepareRender()
{
    if (std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer())
        for (int i = 0; i < kReservedObjectIds; ++i)
            renderer->NextObjectId();
    CBaseScene2D::PrepareRender();
}

void CWideScene2D::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CBaseScene2D::SetHierarchy(hierarchy);
    // The design size is known once the scene's map, and so its project, is.
    ResetWideRect();
    if (IsForTools()) {
        m_UseWide = true;
        return;
    }
    if (IScene2DProject* project = GetScene2DProject())
        m_UseWide = project->IsWidescreenActive();
    if (!IsDesktopDevice())
        m_UseWide = false;
}

void CWideScene2D::Destroy()
{
    m_Background.reset();
    CBaseScene2D::Destroy();
}

void CWideScene2D::PreloadResources(bool fromFile)
{
    CBaseScene2D::PreloadResources(fromFile);
    if (fromFile)
        return;
    FitNarrowRect();
    UpdateBackground();
}

void CWideScene2D::OnLoad()
{
    CBaseScene2D::OnLoad();
    FitNarrowRect();
    UpdateBackground();
    ResetZoom(0.0f);
}

void CWideScene2D::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    using C = CWideScene2D;
    CBaseScene2D::OnPropertyChanged(field);
    if (IsField<&C::m_CurrentBackground>(field)) {
        m_CurrentBackground = std::clamp(m_CurrentBackground, 0, 1);
        UpdateBackground();
    } else if (IsField<&C::m_BackgroundTexture>(field) || IsField<&C::m_AlternativeBackground>(field)) {
        UpdateBackground();
    } else if (IsField<&RecordField<C, &C::m_WideRect, &SZoomRectangle::m_MaxZoom>>(field)) {
        FitNarrowRect();
    }
}

} // namespace Kelvo
