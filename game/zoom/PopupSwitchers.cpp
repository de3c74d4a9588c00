#include "game/zoom/PopupSwitchers.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/zoom/ZoomContent.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CPopupSwitcher, 0)
KELVO_REGISTER_CLASS(CSGPopupSwitcher, 0)

namespace {

constexpr const char* kThumbMark = "_thumb";

bool IsToolsMap(const CHierarchyObject& object)
{
    std::shared_ptr<IHierarchy> map = object.GetHierarchy();
    return map && map->IsEditorHierarchy();
}

} // namespace

bool CPopupSwitcher::DeclareClass(CClassDeclaration<CPopupSwitcher>& c)
{
    using C = CPopupSwitcher;
    c.DefaultCategory("Logic");
    c.Group("Zoom Params");
    c.Field<&C::m_HideTarget>("Hide Target");
    c.Field<&C::m_StartRotation>("Start Rotation").Precision(2).Step(0.01f);
    c.Field<&C::m_StartWidth>("Start Width");
    c.Field<&C::m_StartHeight>("Start Height");
    c.Field<&C::m_UseCustomSize>("Use Custom Size");
    c.Group("Logic");
    c.Field<&C::m_FadeOnPick>("Fade On Pick");
    c.Field<&C::m_Cursor>("Cursor").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Group("");
    c.DefaultCategory("");
    return true;
}

bool CSGPopupSwitcher::DeclareClass(CClassDeclaration<CSGPopupSwitcher>& c)
{
    c.Field<&CSGPopupSwitcher::m_PopupTextureName>("Popup Texture Name")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("PNG (*.png);; JPG (*.jpg *.jpeg);; DDS (*.dds);; MESK image (*.meskimage);;All image formats "
                    "(*.dds *.jpg *.jpeg *.png)")
        .Describe("Name of the image file to be used as a texture for this popUp.");
    return true;
}

CPopupSwitcher::CPopupSwitcher() = default;

CPopupSwitcher::~CPopupSwitcher() = default;

CSGPopupSwitcher::CSGPopupSwitcher() = default;

CSGPopupSwitcher::~CSGPopupSwitcher() = default;

void CPopupSwitcher::OpenZoomContent()
{
    // No test of the content's visibility: a shown pop-up is shown again.
    if (std::shared_ptr<CZoomContent> content = GetTargetContent().Get())
        ShowTarget(content);
    if (m_FadeOnPick)
        FadeOut(GetFadeTime());
}

void CPopupSwitcher::FillZoomOpenParams(SZoomOpenParams& params)
{
    if (std::shared_ptr<CWidget> target = m_HideTarget.Get()) {
        params.HasEndPosition = true;
        params.EndPosition = target->GetGlobalPosition();
    }
    params.HideOpener = false;
    params.ScaleFromOpener = true;
    if (m_UseCustomSize) {
        params.HasOpenerSize = true;
        params.OpenerSize = {m_StartWidth, m_StartHeight};
    }
    params.HasRotation = true;
    params.Rotation = m_StartRotation;
    params.ShowPopUpParticles = true;
    params.ScaleToOpener = true;
}

void CPopupSwitcher::TestUseObject()
{
    if (GetTargetContent().Get())
        FireActionList("OnCloseUp");
}

void CPopupSwitcher::PreloadResources(bool fromFile)
{
    CZoomSwitcher::PreloadResources(fromFile);
    if (!fromFile)
        m_ObjectFlags |= OBJECT_FLAG_GLIMMER_OFF_AFTER_VISIT;
    if (IsToolsMap(*this))
        RequestMechanicsSound("Piece_of_Evidence_Finding");
}

std::string CSGPopupSwitcher::DerivePopupTextureName(const std::string& textureName)
{
    std::string name = textureName;
    const size_t at = name.rfind(kThumbMark);
    if (at != std::string::npos)
        name.erase(at, std::char_traits<char>::length(kThumbMark));
    return name;
}

void CSGPopupSwitcher::OnLoad()
{
    CPopupSwitcher::OnLoad();
    if (m_PopupTextureName.empty() || IsToolsMap(*this))
        m_PopupTextureName = DerivePopupTextureName(GetTextureName());
    LoadTexture();
}

void CSGPopupSwitcher::OpenZoomContent()
{
    if (std::shared_ptr<CZoomContent> content = GetTargetContent().Get())
        content->SetTextureName(m_PopupTextureName);
    CPopupSwitcher::OpenZoomContent();
}

} // namespace Kelvo
